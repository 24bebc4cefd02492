// The support road on the running app: signed in on the demo store, the ticket sheet opened from
// the landing's footer chat and walked through its widgets against the loopback backend's ticket
// routes, support's side pushed through the Pusher-protocol server, then another user.
#include "app/composition/network_composition.h"
#include "core/networking/api_routes.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/drop_down.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "features/tickets/view/page/ticket_page.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/tickets_routes.h"

#include "../../../app/sign_in_to_landing/sign_in_to_landing_steps.h"

#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;

namespace {

constexpr const char* kStoreChannel = "presence-demo";

// Runs the app against two loopback servers: the app's own backend, which gets the ticket routes
// over `desk`, and `pusher` for live frames. A test changes `desk` to play support's side, then
// pushes a frame built from it. Members are destroyed in reverse order, so the pusher goes first,
// then the app, then the state.
class TicketsEndToEnd : public ::testing::Test {
protected:
    // The backend's state outlives the app, whose last requests it still answers as the app stops.
    TicketsBackendState desk;
    SignInToLandingApp app;
    FakePusherServer pusher{kLoopbackRealtimeKey, kLoopbackRealtimeSecret};

    void SetUp() override
    {
        furnish(*app.state);
        // The second account shares the first one's tenants, so that user meets the same store and
        // channel. `front()` needs an account to be in the list already, so this has to follow the
        // line above.
        app.state->accounts.append({QStringLiteral("second@tavrin.test"), QStringLiteral("+966500000003"),
                                    QStringLiteral("second1234"),
                                    QJsonObject{{"id", 3}, {"name", "Second User"}, {"email", "second@tavrin.test"},
                                                {"phone_number", "+966500000003"}},
                                    app.state->accounts.front().tenants});
        net::ApiRoutes::install(composition::configuredApiRoutes());
        // The demo tenant's user is user 1; support is user 2.
        desk.actorId = 1;
        desk.people = {{1, QStringLiteral("Demo User")}, {2, QStringLiteral("Support Sara")}, {3, QStringLiteral("Second User")}};
        // Eleven plain tickets and the printer one below make twelve, so the list comes as a page
        // of ten and a page of two. The second user takes part in none of them.
        for (int i = 0; i < 11; ++i) {
            TicketsBackendState::Ticket t;
            t.title = QStringLiteral("Till ticket %1").arg(i);
            t.creatorId = 1;
            t.participantIds = {1, 2};
            desk.addTicket(t);
        }
        TicketsBackendState::Ticket printer;
        printer.title = QStringLiteral("Printer & paper");
        printer.creatorId = 1;
        printer.participantIds = {1, 2};
        desk.addTicket(printer);
        desk.metadata = QJsonObject{
            {"categories", QJsonArray{QJsonObject{{"category", "Hardware"},
                                                  {"types", QJsonArray{QJsonObject{{"name", "Printer"}, {"id", 11}}}}}}},
            {"statuses", QJsonArray{"open"}},
            {"severities", QJsonArray{"medium"}}};
        installTicketsRoutes(app.backend, desk);

        ASSERT_TRUE(pusher.listen());
        app.backend.enableChannelAuth({kLoopbackRealtimeKey, kLoopbackRealtimeSecret, QStringLiteral("/api/broadcasting/auth"), {}});
        // The port is known once the server listens, and it is copied into the callback, which the
        // app uses for its network setup after SetUp has returned. Hence this must stay after
        // listen() and before app.start().
        const quint16 pusherPort = pusher.port();
        app.network = [pusherPort](net::NetworkConfig& config) { mapLoopbackRealtime(config, pusherPort); };
    }
    // Moves the app's time on while the window still exists, so that timers due within that span
    // run before the members are destroyed.
    void TearDown() override { app.time->skip(tavrin::testing::kFlashGoneMs); }

    // Looks the sheet up afresh at each call and takes the visible one, because the sheet is
    // opened again for the second user and an earlier one may still be in the widget tree. Null
    // while none shows.
    [[nodiscard]] tickets::TicketPageContent* sheet() const
    {
        for (auto* p : app.window()->findChildren<tickets::TicketPageContent*>())
            if (p->isVisible())
                return p;
        return nullptr;
    }
    // Gives -1 when there is no sheet or list, which keeps that case apart from a list that is
    // there and empty (0).
    [[nodiscard]] int rows() const { return sheet() && sheet()->list() ? static_cast<int>(sheet()->list()->rows().size()) : -1; }
    [[nodiscard]] QWidget* rowTitled(const QString& title) const
    {
        if (!sheet() || !sheet()->list())
            return nullptr;
        for (QWidget* r : sheet()->list()->rows())
            for (QLabel* l : r->findChildren<QLabel*>())
                if (l->text() == title)
                    return r;
        return nullptr;
    }
    // A failed ASSERT leaves this helper but not the test that called it, so callers check
    // HasFatalFailure() afterwards.
    void openSheet()
    {
        auto* footer = shownNamed<ui::AppWideFooter>(app.page(), QStringLiteral("landingFooter"));
        ASSERT_NE(footer, nullptr);
        click(footer->secondaryButton());
        ASSERT_TRUE(waitUntil([&] { return sheet() != nullptr; }, 10000));
    }
    // Opens the field, waits for its entries and presses the one with exactly this label. False
    // when the entries do not come in time or the label is not among them; the menu is then left
    // open.
    static bool pick(ui::DropDownCustom* field, const QString& label)
    {
        click(field);
        if (!waitUntil([&] { return field->menuState() == QLatin1String("items"); }, 10000))
            return false;
        for (QPushButton* b : field->menu()->findChildren<QPushButton*>())
            if (b->text() == label) {
                b->click();
                settle();
                return true;
            }
        return false;
    }
    void send(tickets::ChatPanel* chat, const QString& text)
    {
        chat->messageBox()->setFocus();
        QTest::keyClicks(chat->messageBox(), text);
        click(chat->sendButton());
    }
    [[nodiscard]] int chatsOn(qint64 ticketId) { return desk.ticket(ticketId) ? static_cast<int>(desk.ticket(ticketId)->chats.size()) : -1; }
};

// One long walk whose steps build on each other: the ticket created in the form is the one chatted
// on, answered by support and then looked for in vain by the next user.
TEST_F(TicketsEndToEnd, AUserPagesSearchesCreatesAndChatsAndTheNextUserSeesNoneOfIt)
{
    // The language is fixed because later steps compare shown English texts, such as "Ticket
    // Status" and "No items to display".
    app.start(QLocale(QLocale::English));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
    fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
    setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Support Desk"));
    if (HasFatalFailure())
        return;
    // Wide enough for the sheet to show two panes: the steps below need the form beside the list
    // and the details beside the chat.
    app.window()->resize(1440, 900);
    openSheet();
    if (HasFatalFailure())
        return;

    // The first page of ten, then the rest as the list is scrolled to its end.
    ASSERT_TRUE(waitUntil([&] { return rows() == 10; }, 10000)) << rows();
    QScrollBar* bar = sheet()->list()->scrollArea()->verticalScrollBar();
    // Until the layout has given the bar a range, its maximum is 0 and setting it would move
    // nothing, so no further page would be asked for.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    app.time->skip(tickets::TicketsList::kLoadDelayMs); // the kit's timers run on the test's time
    ASSERT_TRUE(waitUntil([&] { return rows() == 12; }, 10000)) << rows();

    // A search whose term holds "&" finds the one ticket; clearing it brings the list back.
    QLineEdit* search = sheet()->search();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("Printer"));
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return rows() == 1 && rowTitled(QStringLiteral("Printer & paper")); }, 10000)) << rows();
    typeInto(search, QString());
    ASSERT_TRUE(waitUntil([&] { return rows() == 12; }, 10000)) << rows();

    // A new ticket from the form beside the list.
    tickets::CreateTicketForm* form = nullptr;
    // The predicate also stores the form it finds, so the pointer is set once the wait succeeds.
    ASSERT_TRUE(waitUntil([&] { return (form = sheet()->form()) != nullptr; }));
    EXPECT_NE(form->employeeField(), nullptr) << "a shared store device names whom a ticket is for";
    // The category comes first: the types offered by the next field are those of the chosen
    // category.
    ASSERT_TRUE(pick(form->categoryField(), QStringLiteral("Hardware")));
    ASSERT_TRUE(pick(form->typeField(), QStringLiteral("Printer")));
    form->titleField()->editor()->setFocus();
    QTest::keyClicks(form->titleField()->editor(), QStringLiteral("Scanner offline"));
    form->descriptionField()->editor()->setFocus();
    QTest::keyClicks(form->descriptionField()->editor(), QStringLiteral("Since this morning"));
    click(form->submitButton());
    ASSERT_TRUE(waitUntil([&] { return desk.tickets.front().title == QStringLiteral("Scanner offline"); }, 10000));
    // The check mark, then the form empties itself.
    ASSERT_TRUE(waitUntil([&] { return !form->submitButton()->isBusy() && form->buttonLabel().isEmpty(); }, 10000));
    app.time->skip(tickets::CreateTicketForm::kResetDelayMs);
    ASSERT_TRUE(waitUntil([&] { return form->titleField()->lineEdit()->text().isEmpty(); }));
    // Taken while the new ticket is at the front; from here on it is found by its id.
    const qint64 created = desk.tickets.front().id;
    EXPECT_EQ(desk.tickets.front().status, QStringLiteral("open"));
    // The test asks for the list again itself, so it does not depend on the new ticket appearing
    // there unprompted.
    click(shownNamed(sheet(), QStringLiteral("refreshTickets")));
    ASSERT_TRUE(waitUntil([&] { return rowTitled(QStringLiteral("Scanner offline")) != nullptr; }, 10000));

    // Opened, two messages: the second one while the backend fails, then resent.
    click(rowTitled(QStringLiteral("Scanner offline")));
    ASSERT_TRUE(waitUntil([&] { return sheet()->chat() && sheet()->details(); }, 10000));
    tickets::ChatPanel* chat = sheet()->chat();
    send(chat, QStringLiteral("Any idea?"));
    // The first message must have reached the backend before the failure is switched on, or it
    // would fail along with the second.
    ASSERT_TRUE(waitUntil([&] { return chatsOn(created) == 1; }, 10000));
    desk.failure = FakeResponse::json(QJsonObject{{"message", "down"}}, 500);
    send(chat, QStringLiteral("Hello?"));
    auto failed = [&]() -> tickets::MsgBubble* {
        for (tickets::MsgBubble* b : sheet()->chat()->bubbles())
            if (b->resendLink())
                return b;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return failed() != nullptr; }, 10000));
    // The backend has to work again before the link is tapped, since the resend goes out at once
    // and would otherwise fail too.
    desk.failure.reset();
    click(failed()->resendLink());
    // Both halves matter: the backend holds the two messages, and no bubble offers a resend any
    // more.
    ASSERT_TRUE(waitUntil([&] { return chatsOn(created) == 2 && !failed(); }, 10000));
    EXPECT_EQ(desk.ticket(created)->chats.front().text, QStringLiteral("Hello?"));

    // Support answers and moves the ticket on, from their side.
    ASSERT_TRUE(waitUntil([&] { return pusher.subscribed().contains(QString::fromLatin1(kStoreChannel)); }, 10000))
        << pusher.subscribed().join(", ").toStdString();
    // The chat is stored before the push because the frame is built from `desk`, by the id the
    // stored chat was given.
    const auto& answer = desk.addChat(created, {0, 2, QStringLiteral("On our way"), false, 0});
    pushTicketFrame(pusher, QString::fromLatin1(kStoreChannel), ticketChatFramePayload(desk, "insert", created, answer.id));
    ASSERT_TRUE(waitUntil([&] {
        for (tickets::MsgBubble* b : sheet()->chat()->bubbles())
            if (b->data().message == QStringLiteral("On our way") && !b->data().isSender)
                return b->data().senderName == QStringLiteral("Support Sara");
        return false;
    }, 10000));
    // The same order again: the status changes on the backend first, then the frame carries it to
    // the app.
    desk.ticket(created)->status = QStringLiteral("processing");
    pushTicketFrame(pusher, QString::fromLatin1(kStoreChannel), ticketInfoFramePayload(desk, "update", created, 1));
    ASSERT_TRUE(waitUntil([&] {
        return sheet()->details() && sheet()->details()->valueUnder(QStringLiteral("Ticket Status")) == QStringLiteral("processing");
    }, 10000));

    // Signed out; the next user of this computer finds none of the first user's tickets.
    app.root->kitEnvironment()->logout();
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
    // The ticket routes answer for `actorId`, so it is changed to match the next account, and not
    // before the first user is back at the sign-in page.
    desk.actorId = 3;
    fillSignIn(app, english, QStringLiteral("second@tavrin.test"), QStringLiteral("second1234"));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing) && shownNamed(app.page(), "storeLandingView"); }, 10000));
    openSheet();
    if (HasFatalFailure())
        return;
    // Waits for the empty list's text before counting, because a list that has no answer yet also
    // has no rows.
    ASSERT_TRUE(waitUntil([&] {
        return sheet()->list() && sheet()->list()->statusText() == QStringLiteral("No items to display");
    }, 10000)) << rows();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(sheet()->chat(), nullptr) << "no ticket stays selected";
}

} // namespace
