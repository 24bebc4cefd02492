/*
 * Drives the ticket sheet as a user would, in English and in Arabic, against a loopback backend
 * and a fake clock. Taps and keys go to the widgets, the bloc sends requests through the real data
 * source, the answers change its state and the sheet rebuilds; tests check the widgets, the bloc's
 * state and the calls the backend recorded. Network answers are awaited with `waitUntil`, while
 * delays and fades move only when a test advances the clock. Because panes are rebuilt, widgets
 * are looked up again after a change unless a test means to show that one survives. A few tests of
 * plain geometry and colour need none of this.
 */
#include "features/tickets/view/page/ticket_page.h"
#include "ticket_fixtures.h"

#include "features/tickets/data/datasources/tickets_data_source.h"
#include "features/tickets/data/repositories/ticket_chat_repository_impl.h"

#include "core/constant/session_view.h"
#include "core/networking/api_routes.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/drop_down.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/pagination/app_pagination_scroll_controller.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/tickets_routes.h"
#include "support/fake_time.h"
#include "support/ink_columns.h"
#include "support/wait.h"

#include <QGraphicsOpacityEffect>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QtMath>

#include <gtest/gtest.h>

namespace tavrin::tickets {
namespace {

using tavrin::testing::TicketsBackendState;
using tavrin::testing::waitUntil;

// The sheet takes 49 % of the window's width and three quarters of its height: 1000 x 800 gives
// 490 x 600. It stands 10 px from the edge it starts at; in Arabic that is the right one, so its
// left is 1000 - 10 - 490 = 500. The top, 800 - 714.29, is rounded to 86.
TEST(TicketSheet, SitsAtItsShareOfTheWindowFromTheStartInEnglishAndTheMiddleInArabic)
{
    const QSize window(1000, 800);
    const QRect en = chatSheetRect(window, false);
    const QRect ar = chatSheetRect(window, true);
    EXPECT_EQ(en.size(), QSize(490, 600));
    EXPECT_EQ(ar.size(), QSize(490, 600));
    EXPECT_EQ(en.left(), 10);
    EXPECT_EQ(ar.left(), 500);
    EXPECT_EQ(en.top(), 86); // 800 - 800 / 1.12
    EXPECT_EQ(ar.top(), en.top());
}

TEST(TicketSheet, StatusTonesByStatusAndGreyForAnyOther)
{
    // The match is by exact spelling: "Open" with a capital gets the grey of an unknown status, as
    // the empty string does, and "closed" is grey as well.
    const struct {
        const char* status;
        QRgb tone;
    } cases[] = {{"complete", 0xFF009688}, {"open", 0xFF448AFF}, {"processing", 0xFFFFC107},
                 {"closed", 0xFF9E9E9E},   {"Open", 0xFF9E9E9E}, {"", 0xFF9E9E9E}};
    for (const auto& c : cases)
        EXPECT_EQ(ticketStatusTone(QString::fromLatin1(c.status)).rgba(), c.tone) << c.status;
}

// Opens the sheet in the language of the test parameter, over two tickets: a quiet one without
// messages and one with a question from support and the user's answer. The sheet is already open
// when a test body starts, but no answer has been awaited, so a test can still change the
// backend's state before its first list is served.
class TicketPageTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.listen());
        // Needs the port, so it comes after the backend listens.
        rest.emplace(tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test")),
                     tavrin::testing::loopbackSession(DeviceMode::personal));
        rest->dio->setUserToken(QStringLiteral("USER-TOKEN"));
        net::ApiRoutes::install({{net::ApiRoute::ticket, "/api/tickets"}, {net::ApiRoute::employee_list, "/api/employees"}});
        state.actorId = 1;
        state.people = {{1, "Me"}, {2, "Support Sara"}};
        TicketsBackendState::Ticket quiet;
        quiet.title = QStringLiteral("Quiet ticket");
        quiet.participantIds = {1, 2};
        quietId = state.addTicket(quiet).id;
        TicketsBackendState::Ticket talk;
        talk.title = QStringLiteral("Drawer <b>stuck</b>");
        talk.status = QStringLiteral("processing");
        talk.creatorId = 1;
        talk.participantIds = {1, 2};
        talkId = state.addTicket(talk).id;
        // Support's message is unread for user 1, which gives this ticket an unread badge while
        // the quiet one has none.
        state.addChat(talkId, {0, 2, QStringLiteral("How can we help?"), false, 0});
        state.addChat(talkId, {0, 1, QStringLiteral("The drawer is stuck"), false, 0});
        tavrin::testing::installTicketsRoutes(backend, state);

        // Three kinds of category: one with two types, one with a single type, and "Other" with an
        // empty list, for which the type field has nothing to offer.
        state.metadata = QJsonObject{
            {"categories", QJsonArray{QJsonObject{{"category", "Hardware"},
                                                  {"types", QJsonArray{QJsonObject{{"name", "Printer"}, {"id", 11}},
                                                                       QJsonObject{{"name", "Drawer"}, {"id", 12}}}}},
                                      QJsonObject{{"category", "Billing"},
                                                  {"types", QJsonArray{QJsonObject{{"name", "Refund"}, {"id", 21}}}}},
                                      QJsonObject{{"category", "Other"}, {"types", QJsonArray{}}}}},
            {"statuses", QJsonArray{"open"}},
            {"severities", QJsonArray{"medium"}}};
        source = std::make_shared<TicketsDataSourceImpl>(rest->api);
        auto repository = std::make_shared<TicketChatRepositoryImpl>(source);
        TicketsUseCases u = tavrin::tickets::testing::useCasesOver(repository);
        TicketsCollaborators c;
        // No session ends in these tests, so registering for a reset does nothing.
        c.registerResettable = [](session::SessionResettable*) {};
        c.unregisterResettable = [](session::SessionResettable*) {};
        // Local ids are numbered instead of random, so runs are repeatable.
        c.newId = [this] { return QStringLiteral("local-%1").arg(++uuids); };
        // The bloc takes the fake clock for both of its time arguments, and the kit environment
        // below takes the same one, so one `advance` moves them together.
        bloc = std::make_shared<TicketChatBloc>(std::move(u), std::move(c), time, time);

        env.setLanguage(QString::fromLatin1(GetParam()));
        env.setTimeSource(time.get(), time.get());
        SessionView session;
        session.userId = 1;
        // A store device makes the form show its employee field; the personal case is tested by
        // setting another session.
        session.deviceMode = DeviceMode::store;
        env.setSession(session);
        // The environment is attached before anything is built in the window, so the sheet finds
        // its language, clock and session from the start.
        ui::setKitEnv(&window, &env);
        window.resize(1280, 860);
        window.show();
        // Comes last because opening the sheet starts its loads: routes, metadata, language and
        // session must be in place by then.
        overlay = ChatModal::show(&window, deps());
    }
    // Makes a fresh set of dependencies at each call, over the same bloc and data source, so that
    // tests can build further forms beside the sheet's own.
    TicketSheetDeps deps()
    {
        TicketSheetDeps d{bloc, {}};
        d.loads.fields = [s = source] { return s->getFieldsData(); };
        // Counts at every call how often the roster is asked for. The body never suspends, and
        // QCoro starts a task when it is called, so the roster is ready by the time the call
        // returns.
        d.loads.people = [this]() -> QCoro::Task<Result<QList<PersonPresent>>> {
            ++rosterCalls;
            QList<PersonPresent> copy = roster; // a member named in co_return is moved from under g++ 12
            co_return copy;
        };
        return d;
    }
    // Closes the bloc's work while the backend, the client and the window still exist; the members
    // are destroyed after this.
    void TearDown() override { bloc->closeTickets(); }

    // Looked up anew at each call; null when the window holds no sheet.
    TicketPageContent* page() const { return window.findChild<TicketPageContent*>(); }
    static void tap(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // False, not a crash, while the sheet or its list is absent, so it can be polled with
    // `waitUntil` during a rebuild.
    bool rowsShown(int n) const { return page() && page()->list() && page()->list()->rows().size() == n; }
    // Compares the label's whole text, markup characters included. The list must be present:
    // unlike `rowsShown`, this does not check for it.
    QWidget* rowTitled(const QString& title) const
    {
        for (QWidget* r : page()->list()->rows())
            for (QLabel* l : r->findChildren<QLabel*>())
                if (l->text() == title)
                    return r;
        return nullptr;
    }
    // Waits for exactly the two seeded tickets before tapping, so it does not fit a test that has
    // added more or narrowed the list by a search. Null when the rows or the chat do not appear in
    // time.
    ChatPanel* openChat(const QString& title)
    {
        if (!waitUntil([&] { return rowsShown(2); }))
            return nullptr;
        tap(rowTitled(title));
        waitUntil([&] { return page()->chat() != nullptr; });
        return page()->chat();
    }
    // A tapped ticket's details: beside its chat in two panes, from the chat's menu in one.
    TicketDetails* openDetails(const QString& title)
    {
        tap(rowTitled(title));
        if (!waitUntil([&] { return page()->chat() && (page()->onePane() || page()->details()); }))
            return nullptr;
        // With one pane the tap leads to the chat alone, so the details need the menu's second
        // entry (index 1) and its delay on the fake clock.
        if (page()->onePane()) {
            page()->chat()->chooseMenu(1);
            time->advance(ChatPanel::kMenuDelayMs);
        }
        waitUntil([&] { return page()->details() != nullptr; });
        tavrin::testing::settle();
        return page()->details();
    }
    // Null while a chat takes the form's place.
    CreateTicketForm* form() const { return page() ? page()->form() : nullptr; }
    // Opens the field's list and taps the entry with that label; false when it is not offered.
    static bool pick(ui::DropDownCustom* field, const QString& label)
    {
        tap(field);
        // Waits for any state other than loading, so an empty or failed menu ends the wait as
        // well, and the label is then simply not found.
        if (!waitUntil([&] { return field->menuState() != QLatin1String("loading"); }))
            return false;
        for (QPushButton* b : field->menu()->findChildren<QPushButton*>())
            if (b->text() == label) {
                b->click();
                return true;
            }
        return false;
    }
    // Lists what an opened field shows: entries by their text, plain lines in square brackets. A
    // field with a Printer entry gives "Printer", one with a hint gives "[No data found]", so a
    // test can tell a choice from a message.
    static QStringList offered(ui::DropDownCustom* field)
    {
        tap(field);
        waitUntil([&] { return field->menuState() != QLatin1String("loading"); });
        QStringList out;
        for (QPushButton* b : field->menu()->findChildren<QPushButton*>())
            out << b->text();
        for (QLabel* l : field->menu()->findChildren<QLabel*>())
            out << QStringLiteral("[%1]").arg(l->text());
        // The menu is hidden again so that the next tap opens it instead of meeting it open.
        field->menu()->hide();
        return out;
    }
    static void type(ui::AppInput* field, const QString& text)
    {
        QWidget* editor = field->editor();
        editor->setFocus();
        QTest::keyClicks(editor, text);
    }
    // Counts exact matches of the query; the comparison adds 0 or 1 per recorded call.
    int callsTo(const QString& query) const
    {
        int n = 0;
        for (const auto& c : state.callsTo(QStringLiteral("ticket")))
            n += c.query == query;
        return n;
    }
    // Tells a ticket creation from the other POSTs by its body: list and chat requests travel as a
    // POST wrapping a `query`, while a creation carries the ticket's fields directly. Gives the
    // first one found, or nothing when none was sent.
    std::optional<QJsonObject> createBody() const
    {
        for (const auto& c : state.callsTo(QStringLiteral("ticket")))
            if (!c.body.contains(QStringLiteral("query")) && c.method == "POST")
                return c.body;
        return std::nullopt;
    }
    // Compares the bubble's centre with the middle of the chat panel, both in the panel's
    // coordinates. In a panel 400 px wide, a bubble from 250 with a width of 100 has its centre at
    // 299, so it is on the right.
    bool isRight(const MsgBubble* b) const
    {
        const QRect r(b->bubble()->mapTo(page()->chat(), QPoint(0, 0)), b->bubble()->size());
        return r.center().x() > page()->chat()->width() / 2;
    }

    tavrin::testing::FakeBackend backend;
    TicketsBackendState state;
    std::optional<tavrin::testing::LoopbackRestClient> rest;
    std::shared_ptr<tavrin::testing::FakeTime> time = std::make_shared<tavrin::testing::FakeTime>();
    std::shared_ptr<TicketsDataSourceImpl> source;
    std::shared_ptr<TicketChatBloc> bloc;
    // Omar is listed twice under one id, so the employee field has a repetition to drop.
    QList<PersonPresent> roster{{7, "Omar"}, {8, "Lina"}, {7, "Omar"}};
    int rosterCalls = 0;
    // Declared before the window, so the window and the widgets in it are destroyed first, while
    // the environment they use still exists.
    ui::KitEnvironment env;
    QWidget window;
    ui::KitOverlay* overlay = nullptr;
    qint64 quietId = 0, talkId = 0;
    int uuids = 0;
};

TEST_P(TicketPageTest, TheSheetListsTheTicketsWithTheirStatusAndOpensTheChatOfATappedOne)
{
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->panel()->geometry(), chatSheetRect(window.size(), env.isAr()));
    // Before the first answer: four placeholder rows.
    auto* placeholders = page()->list()->findChild<QWidget*>(QStringLiteral("ticketPlaceholders"));
    // Looked for before any wait, because the placeholders go as soon as the list's answer is
    // handled.
    ASSERT_NE(placeholders, nullptr);
    EXPECT_EQ(placeholders->findChildren<ui::SkeletonBox*>().size(), 4);
    ASSERT_TRUE(waitUntil([&] { return rowsShown(2); }));
    tavrin::testing::settle();
    int listCalls = 0;
    // A query that starts with a slash concerns one ticket or the metadata; the others ask for the
    // list. Opening the sheet must cost one of those, not one per widget that needs it.
    for (const auto& c : state.callsTo(QStringLiteral("ticket")))
        listCalls += !c.query.startsWith(QLatin1Char('/'));
    EXPECT_EQ(listCalls, 1) << "one list request for one opening";
    QWidget* row = rowTitled(QStringLiteral("Drawer <b>stuck</b>"));
    // The title holds tags on purpose: a label that read them as markup would still hold this
    // text, but the message box and bubbles are fed such text too, and the row is found by the
    // literal characters.
    ASSERT_NE(row, nullptr) << "the title shows its characters";
    auto* chip = row->findChild<ui::AppStatusChip*>();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->toneColor().rgba(), 0xFFFFC107u);
    EXPECT_EQ(page()->chat(), nullptr);

    tap(row);
    // Waits for the bubbles as well as the panel, since the panel appears before its messages are
    // in.
    ASSERT_TRUE(waitUntil([&] { return page()->chat() && page()->chat()->bubbles().size() == 2; }));
    tavrin::testing::settle();
    const QList<MsgBubble*> bubbles = page()->chat()->bubbles();
    // Top to bottom: Sara's question, then my answer, the newest.
    EXPECT_EQ(bubbles.at(0)->data().message, QStringLiteral("How can we help?"));
    EXPECT_FALSE(bubbles.at(0)->data().isSender);
    EXPECT_EQ(bubbles.at(0)->data().senderName, QStringLiteral("Support Sara"));
    EXPECT_TRUE(bubbles.at(1)->data().isSender);
    EXPECT_TRUE(bubbles.at(1)->data().delivered);
    // Own messages on the right, others on the left, in Arabic too.
    EXPECT_FALSE(isRight(bubbles.at(0)));
    EXPECT_TRUE(isRight(bubbles.at(1)));
}

// The send button stands at the message box's end: a paper plane in the theme's primary colour,
// flying that way (right in English, left in Arabic), its wide tail behind it.
TEST_P(TicketPageTest, TheSendPlaneIsInThePrimaryColourAndFliesToTheMessageBoxsEndSide)
{
    ChatPanel* chat = openChat(QStringLiteral("Quiet ticket"));
    ASSERT_NE(chat, nullptr);
    tavrin::testing::settle();
    QWidget* send = chat->sendButton();
    ASSERT_NE(send, nullptr);
    const bool rtl = env.isAr();
    const QRect box(chat->messageBox()->mapTo(chat, QPoint(0, 0)), chat->messageBox()->size());
    const QRect button(send->mapTo(chat, QPoint(0, 0)), send->size());
    // The button lies wholly beyond the box, on its left in Arabic and on its right in English.
    if (rtl)
        EXPECT_LE(button.right(), box.left());
    else
        EXPECT_GE(button.left(), box.right());

    // The button's picture over the page behind it: the plane is what is in the primary colour.
    const QImage picture = send->grab().toImage();
    const QColor primary = env.theme().scheme.primary;
    double startInk = 0, endInk = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // A pixel counts as plane when its three channel differences add up to less than 24: 7
            // off in each gives 21 and counts, 8 off in each gives 24 and does not. This takes in
            // slightly blended pixels and leaves the background out.
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - primary.red()) + std::abs(c.green() - primary.green())
                    + std::abs(c.blue() - primary.blue()) < 24)
                (x < picture.width() / 2 ? startInk : endInk) += 1;
        }
    // Without enough coloured pixels the comparison of the halves would say nothing about a plane.
    ASSERT_GT(startInk + endInk, 60) << "a plane in the primary colour";
    // The tail is the wide part: behind the plane, on the side it flies from.
    if (rtl)
        EXPECT_GT(endInk, startInk);
    else
        EXPECT_GT(startInk, endInk);
}

TEST_P(TicketPageTest, ATicketWithoutMessagesSaysSoAndABlankMessageIsNotSent)
{
    ChatPanel* chat = openChat(QStringLiteral("Quiet ticket"));
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(waitUntil([&] { return chat->showsEmptyState(); }));
    EXPECT_TRUE(chat->bubbles().isEmpty());
    // Counts the messages sent, not the chat's other requests: the path must end in "/chats" and
    // the wrapped method must be "post", since reading a page uses the same path with a cursor
    // behind it.
    const auto sends = [&] {
        int n = 0;
        for (const auto& c : state.callsTo(QStringLiteral("ticket")))
            n += c.query.endsWith(QStringLiteral("/chats")) && c.body.value("method").toString() == QLatin1String("post");
        return n;
    };
    // Enter makes a new line; only the button sends.
    chat->messageBox()->setFocus();
    QTest::keyClicks(chat->messageBox(), QStringLiteral("a"));
    QTest::keyClick(chat->messageBox(), Qt::Key_Return);
    QTest::keyClicks(chat->messageBox(), QStringLiteral("b"));
    tavrin::testing::settle();
    EXPECT_EQ(chat->messageBox()->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(sends(), 0);
    // Spaces and a line break are blank as a message, so the tap sends nothing; the text stays in
    // the box as the user left it.
    chat->messageBox()->setPlainText(QStringLiteral("  \n  "));
    tap(chat->sendButton());
    tavrin::testing::settle();
    EXPECT_EQ(sends(), 0);
    EXPECT_EQ(chat->messageBox()->toPlainText(), QStringLiteral("  \n  "));
    EXPECT_TRUE(chat->showsEmptyState());
}

TEST_P(TicketPageTest, AFailedSendOffersResendAndTheResentMessageIsConfirmed)
{
    ChatPanel* chat = openChat(QStringLiteral("Quiet ticket"));
    ASSERT_NE(chat, nullptr);
    // Set once the chat is open, because opening it needs the list to be answered.
    state.failure = tavrin::testing::FakeResponse::json(QJsonObject{{"message", "down"}}, 500);
    // The blanks around the word are trimmed before it is sent: the bubble and the backend both
    // get "hello".
    chat->messageBox()->setPlainText(QStringLiteral("  hello  "));
    tap(chat->sendButton());
    // The box empties with the tap, before any answer; the text lives on in the bubble, from which
    // it can be resent.
    EXPECT_TRUE(chat->messageBox()->toPlainText().isEmpty());
    // The size check shows that the failure marks the message's own bubble and adds no second one.
    const bool failedShown = waitUntil([&] {
        const auto b = chat->bubbles();
        return b.size() == 1 && b.at(0)->resendLink() != nullptr;
    });
    ASSERT_TRUE(failedShown);
    MsgBubble* failed = chat->bubbles().at(0);
    EXPECT_EQ(failed->data().message, QStringLiteral("hello"));
    EXPECT_EQ(failed->data().error, env.tx(QStringLiteral("Error occurred  "), QStringLiteral("حدث خطأ")));
    // The new bubble is placed once the panel's layout has run.
    EXPECT_TRUE(waitUntil([&] { return isRight(failed); }));

    // The backend must answer again before the resend, which goes out with the tap.
    state.failure.reset();
    tap(failed->resendLink());
    // Still one bubble, now delivered: the resend confirms the same message instead of adding
    // another. The backend holds one chat as well, so the failed attempt left nothing there.
    ASSERT_TRUE(waitUntil([&] {
        const auto b = chat->bubbles();
        return b.size() == 1 && !b.at(0)->resendLink() && b.at(0)->data().delivered;
    }));
    EXPECT_EQ(chat->bubbles().at(0)->data().message, QStringLiteral("hello"));
    ASSERT_NE(state.ticket(quietId), nullptr);
    ASSERT_EQ(state.ticket(quietId)->chats.size(), 1);
    EXPECT_EQ(state.ticket(quietId)->chats.at(0).text, QStringLiteral("hello"));
}

TEST_P(TicketPageTest, TheCreateFormOffersTheTypesOfTheChosenCategoryAndSendsTheTicketAsTyped)
{
    // The fields fill from the metadata, so the test waits until its request has been recorded.
    ASSERT_TRUE(waitUntil([&] { return form() && callsTo(QStringLiteral("/metadata")) == 1; }));
    CreateTicketForm* f = form();
    EXPECT_EQ(rosterCalls, 1) << "both loads start with the form";
    EXPECT_FALSE(f->submitButton()->isEnabled());
    EXPECT_EQ(f->categoryField()->labelText(), env.tx(QStringLiteral("Select  category"), QStringLiteral("اختر  الفئة")));
    // Before a category is chosen the type field has no entries, just a hint.
    EXPECT_EQ(offered(f->typeField()), QStringList{QStringLiteral("[select category first]")});

    ASSERT_TRUE(pick(f->categoryField(), QStringLiteral("Hardware")));
    EXPECT_EQ(offered(f->typeField()), (QStringList{QStringLiteral("Printer"), QStringLiteral("Drawer")}));
    ASSERT_TRUE(pick(f->typeField(), QStringLiteral("Drawer")));
    type(f->titleField(), QStringLiteral(" Drawer  "));
    EXPECT_FALSE(f->submitButton()->isEnabled()) << "the description is still empty";
    type(f->descriptionField(), QStringLiteral("It sticks"));
    EXPECT_TRUE(f->submitButton()->isEnabled());

    // Another category clears the type: the button waits for one of its types.
    ASSERT_TRUE(pick(f->categoryField(), QStringLiteral("Billing")));
    // A type belongs to its category. If "Drawer" stayed chosen under "Billing", the ticket would
    // carry a type that its category does not have.
    EXPECT_FALSE(f->typeField()->selected().has_value());
    EXPECT_FALSE(f->submitButton()->isEnabled());
    ASSERT_TRUE(pick(f->typeField(), QStringLiteral("Refund")));
    ASSERT_TRUE(f->submitButton()->isEnabled());

    tap(f->submitButton());
    // The bloc's state tells that the answer has come back, so the request body is sure to be
    // recorded by now.
    ASSERT_TRUE(waitUntil([&] { return bloc->state().createTicket.isLoaded(); }));
    const auto body = createBody();
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(body->value("title").toString(), QStringLiteral(" Drawer  ")) << "as typed, not trimmed";
    EXPECT_EQ(body->value("description").toString(), QStringLiteral("It sticks"));
    EXPECT_EQ(body->value("category").toString(), QStringLiteral("Billing"));
    EXPECT_EQ(body->value("type").toString(), QStringLiteral("Refund"));
    // The id comes from the metadata entry behind the label: Refund is 21.
    EXPECT_EQ(body->value("ticket_type_id").toInteger(), 21);
    // The key must be present and null when nobody was chosen. The first check is needed because
    // reading a missing key gives an undefined value, which is a different thing from null.
    ASSERT_TRUE(body->contains("created_for_user_id"));
    EXPECT_TRUE(body->value("created_for_user_id").isNull());
    EXPECT_EQ(state.tickets.front().title, QStringLiteral(" Drawer  "));

    // The check mark stays 500 ms, then the form is empty again.
    tavrin::testing::settle();
    EXPECT_TRUE(f->buttonLabel().isEmpty());
    // Stops one millisecond short of the delay to show that the text is still there, then takes
    // the last one.
    time->advance(499);
    EXPECT_EQ(f->titleField()->lineEdit()->text(), QStringLiteral(" Drawer  "));
    time->advance(1);
    ASSERT_TRUE(waitUntil([&] { return bloc->state().createTicket.isInitial(); }));
    EXPECT_TRUE(f->titleField()->lineEdit()->text().isEmpty());
    EXPECT_TRUE(f->descriptionField()->textEdit()->toPlainText().isEmpty());
    EXPECT_FALSE(f->categoryField()->selected().has_value());
    EXPECT_FALSE(f->typeField()->selected().has_value());
    EXPECT_FALSE(f->submitButton()->isEnabled());
    EXPECT_EQ(f->buttonLabel(), env.tx(QStringLiteral("Submit"), QStringLiteral("إرسال")));
}

TEST_P(TicketPageTest, TheCreateFormAsksForThePeoplePresentAtEveryOpeningListsEachOnceAndSendsTheChoice)
{
    ASSERT_TRUE(waitUntil([&] { return form() && callsTo(QStringLiteral("/metadata")) == 1; }));
    CreateTicketForm* f = form();
    ASSERT_NE(f->employeeField(), nullptr) << "a store device names whom the ticket is for";
    EXPECT_EQ(offered(f->employeeField()), (QStringList{QStringLiteral("Omar"), QStringLiteral("Lina")}));
    // One roster request came with the form and one with this opening; the `pick` below opens the
    // field again and makes it three.
    EXPECT_EQ(rosterCalls, 2);
    ASSERT_TRUE(pick(f->employeeField(), QStringLiteral("Lina")));
    EXPECT_EQ(rosterCalls, 3);
    ASSERT_TRUE(pick(f->categoryField(), QStringLiteral("Hardware")));
    ASSERT_TRUE(pick(f->typeField(), QStringLiteral("Printer")));
    type(f->titleField(), QStringLiteral("Paper jam"));
    type(f->descriptionField(), QStringLiteral("Again"));
    tap(f->submitButton());
    ASSERT_TRUE(waitUntil([&] { return bloc->state().createTicket.isLoaded(); }));
    ASSERT_TRUE(createBody().has_value());
    // Lina's id from the roster, not her place in the list.
    EXPECT_EQ(createBody()->value("created_for_user_id").toInteger(), 8);

    // On a personal device there is no one else to name.
    SessionView personal;
    personal.userId = 1;
    personal.deviceMode = DeviceMode::personal;
    env.setSession(personal);
    // The sheet's form was built for the store session, so a new one is made to see the personal
    // case. Being on the stack, it is destroyed before the window that is its parent.
    CreateTicketForm own(bloc, deps().loads, &window);
    EXPECT_EQ(own.employeeField(), nullptr);
    tavrin::testing::settle();
    EXPECT_EQ(rosterCalls, 3) << "a personal form asks for no roster";
}

TEST_P(TicketPageTest, AFailedCreateShowsTheBackendsMessageAndKeepsWhatWasTyped)
{
    ASSERT_TRUE(waitUntil([&] { return form() && callsTo(QStringLiteral("/metadata")) == 1; }));
    CreateTicketForm* f = form();
    ASSERT_TRUE(pick(f->categoryField(), QStringLiteral("Hardware")));
    ASSERT_TRUE(pick(f->typeField(), QStringLiteral("Printer")));
    // One space is text for the form; this backend refuses it.
    type(f->titleField(), QStringLiteral(" "));
    type(f->descriptionField(), QStringLiteral("x"));
    // The form checks for emptiness without trimming, so a single space enables the button and the
    // refusal is left to the backend.
    ASSERT_TRUE(f->submitButton()->isEnabled());
    tap(f->submitButton());
    ASSERT_TRUE(waitUntil([&] { return bloc->state().createTicket.isError(); }));
    tavrin::testing::settle();
    EXPECT_EQ(f->submitError(), env.tx(QStringLiteral("The title is required"), QStringLiteral("العنوان مطلوب")));
    EXPECT_EQ(f->buttonLabel(), env.tx(QStringLiteral("Submit"), QStringLiteral("إرسال")));
    EXPECT_EQ(f->titleField()->lineEdit()->text(), QStringLiteral(" "));
    // The failed attempt keeps the chosen entry with its data, so the user can correct the title
    // and send again; 11 is the Printer type.
    EXPECT_EQ(f->typeField()->selected()->toMap().value("id").toInt(), 11);

    // An empty title is the form's to refuse: nothing is sent.
    const auto before = state.calls.size();
    f->titleField()->lineEdit()->setFocus();
    QTest::keyClick(f->titleField()->lineEdit(), Qt::Key_Backspace);
    ASSERT_TRUE(f->titleField()->lineEdit()->text().isEmpty());
    // Called directly because an empty title disables the button: this tests the form's own check
    // behind it.
    f->submit();
    tavrin::testing::settle();
    EXPECT_EQ(state.calls.size(), before);
    EXPECT_EQ(f->titleField()->shownError(), env.tx(QStringLiteral("input  Title"), QStringLiteral("input  العنوان")));
}

TEST_P(TicketPageTest, AFailedMetadataLoadShowsInTheListsAndTheCategoryFieldAsksAgain)
{
    // Set before this form exists, since building the form starts its metadata load.
    state.failure = tavrin::testing::FakeResponse::json(QJsonObject{{"message", "metadata down"}}, 500);
    CreateTicketForm f(bloc, deps().loads, &window);
    f.resize(500, 500);
    f.show();
    ASSERT_TRUE(waitUntil([&] { return !f.loadError().isEmpty(); }));
    EXPECT_TRUE(offered(f.typeField()).join(QString()).contains(QStringLiteral("metadata down")));
    // A base to count from: the sheet opened in SetUp has a form that asks for the metadata as
    // well, so absolute numbers would mix the two.
    const int asked = callsTo(QStringLiteral("/metadata"));
    state.failure.reset();
    // Opening the category field after a failed load starts a new one, and `offered` waits for its
    // answer. That accounts for exactly one more request and clears the error.
    EXPECT_EQ(offered(f.categoryField()), (QStringList{QStringLiteral("Hardware"), QStringLiteral("Billing"), QStringLiteral("Other")}));
    EXPECT_EQ(callsTo(QStringLiteral("/metadata")), asked + 1);
    EXPECT_TRUE(f.loadError().isEmpty());
    // A category without types leaves the type field with the same hint as no category at all.
    ASSERT_TRUE(pick(f.categoryField(), QStringLiteral("Other")));
    EXPECT_EQ(offered(f.typeField()), QStringList{QStringLiteral("[select category first]")});

    // The backend answers with the state of the moment, so the next form gets a good answer
    // without categories: an empty list with its own line, not an error.
    state.metadata[QStringLiteral("categories")] = QJsonArray{};
    CreateTicketForm bare(bloc, deps().loads, &window);
    ASSERT_TRUE(waitUntil([&] { return callsTo(QStringLiteral("/metadata")) == asked + 2; }));
    EXPECT_EQ(offered(bare.categoryField()), QStringList{QStringLiteral("[No data found]")});
}

TEST_P(TicketPageTest, ATappedTicketsDetailsReplaceTheListAndCollapseBackToItWithoutAReload)
{
    // A search first: the details and back keep its text.
    ASSERT_TRUE(waitUntil([&] { return rowsShown(2); }));
    // Typing needs the focus, and the search runs on Return, so the key is part of the step.
    page()->search()->setFocus();
    QTest::keyClicks(page()->search(), QStringLiteral("Drawer"));
    QTest::keyClick(page()->search(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return bloc->state().isSearch() && rowsShown(1); }));
    // Marks how many ticket calls there have been, so that the check further down looks at the
    // later ones alone.
    const int lists = static_cast<int>(state.callsTo(QStringLiteral("ticket")).size());

    tap(rowTitled(QStringLiteral("Drawer <b>stuck</b>")));
    ASSERT_TRUE(waitUntil([&] { return page()->details() && page()->chat(); }));
    EXPECT_EQ(page()->list(), nullptr);
    TicketDetails* d = page()->details();
    EXPECT_EQ(d->heading(), env.tx(QStringLiteral("Ticket Details ( %1 )"), QStringLiteral("تفاصيل التذكرة ( %1 )")).arg(talkId));
    EXPECT_EQ(d->valueUnder(env.tx(QStringLiteral("Assigned To"), QStringLiteral("تم التعيين لـ"))), QStringLiteral("--"));
    EXPECT_EQ(d->valueUnder(env.tx(QStringLiteral(" Title"), QStringLiteral(" العنوان"))), QStringLiteral("Drawer <b>stuck</b>"));
    // The names are those of the ticket's participants, joined with a comma in the order they were
    // given: user 1, then user 2.
    EXPECT_EQ(d->valueUnder(env.tx(QStringLiteral("  Participants"), QStringLiteral("المشاركون في المحادثة"))),
              QStringLiteral("Me, Support Sara"));
    EXPECT_EQ(d->valueUnder(env.tx(QStringLiteral("Ticket Status"), QStringLiteral("حالة التذكرة"))), QStringLiteral("processing"));

    tap(d->collapseButton());
    ASSERT_TRUE(waitUntil([&] { return page()->list() && !page()->details(); }));
    // Checked without a wait: the one row found by the search is back at once, from the state the
    // bloc kept.
    EXPECT_TRUE(rowsShown(1));
    EXPECT_NE(page()->chat(), nullptr) << "the chat stays open";
    EXPECT_EQ(page()->search()->text(), QStringLiteral("Drawer"));
    tavrin::testing::settle();
    // Only the chat's own calls (its page, mark read): no list or search request.
    for (const auto& c : state.callsTo(QStringLiteral("ticket")).mid(lists))
        EXPECT_TRUE(c.query.startsWith(QStringLiteral("/"))) << c.query.toStdString();

    // The chat's menu: details again, then back to the form, each 150 ms after the choice.
    ChatPanel* chat = page()->chat();
    chat->chooseMenu(1);
    // One millisecond short of the menu's 150 ms nothing may have changed; the next one opens the
    // details.
    time->advance(149);
    tavrin::testing::settle();
    EXPECT_EQ(page()->details(), nullptr);
    time->advance(1);
    ASSERT_TRUE(waitUntil([&] { return page()->details() != nullptr; }));
    // Entry 0 is "Create Ticket": it closes the chat and brings back both the form and the list.
    page()->chat()->chooseMenu(0);
    time->advance(150);
    ASSERT_TRUE(waitUntil([&] { return page()->chat() == nullptr && page()->form() && page()->list(); }));
}

// The second pane cross-fades over 300 ms from the form to a chat, from one chat to another's and
// back to the form: the old content's picture fades out over the new one and goes, and the new
// one ends drawn as it is. Bringing the list back changes nothing there.
TEST_P(TicketPageTest, TheSecondPaneCrossFadesBetweenTheFormAndTheChats)
{
    ASSERT_TRUE(waitUntil([&] { return form() && rowsShown(2); }));
    tavrin::testing::settle();
    EXPECT_EQ(page()->fadingOut(), nullptr) << "the first content shows without a fade";
    // A widget without an opacity effect is drawn fully, so it counts as 1.0. A null widget gives
    // the same.
    auto opacityOf = [](const QWidget* w) {
        auto* fx = w ? qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect()) : nullptr;
        return fx ? fx->opacity() : 1.0;
    };
    // Must run right after the new content appeared and before the clock moves, because it expects
    // the fade at its very start. Its assertions leave just this lambda, so the test checks
    // HasFatalFailure() after it.
    auto fadesIn = [&](QWidget* incoming) {
        ASSERT_NE(incoming, nullptr);
        QWidget* ghost = page()->fadingOut();
        ASSERT_NE(ghost, nullptr) << "the old content stays in view while the new one comes";
        EXPECT_EQ(ghost->geometry(), incoming->parentWidget()->rect()) << "where the old content stood";
        EXPECT_DOUBLE_EQ(opacityOf(ghost), 1.0);
        EXPECT_DOUBLE_EQ(opacityOf(incoming), 0.0);
        // Halfway, both must be partly visible; no exact value is asked for, which leaves the
        // curve of the fade open.
        time->advance(TicketPageContent::kPaneFadeMs / 2);
        EXPECT_GT(opacityOf(ghost), 0.0);
        EXPECT_LT(opacityOf(ghost), 1.0);
        EXPECT_GT(opacityOf(incoming), 0.0);
        EXPECT_LT(opacityOf(incoming), 1.0);
        time->advance(TicketPageContent::kPaneFadeMs / 2);
        tavrin::testing::settle();
        EXPECT_EQ(page()->fadingOut(), nullptr);
        // The effect is removed at the end, not merely set to full opacity, so the content is
        // painted directly again.
        EXPECT_EQ(incoming->graphicsEffect(), nullptr) << "drawn as it is once shown";
        EXPECT_TRUE(incoming->isVisible());
        EXPECT_EQ(incoming->geometry(), incoming->parentWidget()->rect()) << "the whole pane";
    };

    tap(rowTitled(QStringLiteral("Quiet ticket")));
    ASSERT_TRUE(waitUntil([&] { return page()->chat() && page()->details(); }));
    fadesIn(page()->chat());
    if (HasFatalFailure())
        return;

    tap(page()->details()->collapseButton());
    ASSERT_TRUE(waitUntil([&] { return page()->list() && rowsShown(2); }));
    // Collapsing the details changes the first pane alone, so nothing may fade in the second.
    EXPECT_EQ(page()->fadingOut(), nullptr) << "the chat stays as it is";

    tap(rowTitled(QStringLiteral("Drawer <b>stuck</b>")));
    // The ticket's id is part of the condition because a chat is already open: without it the wait
    // would end at once with the quiet ticket's panel.
    ASSERT_TRUE(waitUntil([&] { return page()->chat() && page()->chat()->ticketId() == talkId; }));
    fadesIn(page()->chat());
    if (HasFatalFailure())
        return;

    page()->chat()->chooseMenu(0);
    time->advance(ChatPanel::kMenuDelayMs);
    ASSERT_TRUE(waitUntil([&] { return page()->chat() == nullptr && form(); }));
    fadesIn(form());
}

// Priority and status show whole without scrolling: in the sheet of a narrow window, where the
// pane is too narrow for the two side by side and a long description fills it, and in a wider
// one, where they stand side by side (a sheet showing one pane at a time gives them its width).
TEST_P(TicketPageTest, TheDetailsShowPriorityAndStatusWholeInANarrowAndAWideWindow)
{
    // Changed before the first list is awaited, so the ticket arrives with the long text.
    state.ticket(talkId)->description = QStringLiteral(
        "The cash drawer does not open after a sale and the till beeps twice; a restart did not help and the key is lost.");
    const QString priority = env.tx(QStringLiteral("  Priority"), QStringLiteral("درجة الأهمية"));
    const QString status = env.tx(QStringLiteral("Ticket Status"), QStringLiteral("حالة التذكرة"));
    struct Case {
        QSize window;
        // The sheet gets 49 % of these widths: about 205, 294 and 627 px. The middle one can be
        // side by side where a two-pane sheet of that size could not, since it gives the details
        // its full width.
        bool sideBySide;
    } cases[] = {{{420, 760}, false}, {{600, 760}, true}, {{1280, 860}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width());
        window.resize(c.window);
        ASSERT_TRUE(waitUntil([&] { return page()->list() && rowsShown(2); }));
        TicketDetails* d = openDetails(QStringLiteral("Drawer <b>stuck</b>"));
        ASSERT_NE(d, nullptr);
        auto* scroll = d->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        QRect boxes[2];
        int i = 0;
        for (const QString& caption : {priority, status}) {
            SCOPED_TRACE(caption.toStdString());
            QWidget* box = d->boxUnder(caption);
            ASSERT_NE(box, nullptr);
            auto* value = box->findChild<QLabel*>(QStringLiteral("value"));
            ASSERT_NE(value, nullptr);
            // Mapped to the viewport, the visible part of the scroll area: a box inside its
            // rectangle is seen without scrolling.
            boxes[i++] = QRect(box->mapTo(scroll->viewport(), QPoint(0, 0)), box->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(boxes[i - 1]))
                << "box at " << boxes[i - 1].y() << "+" << boxes[i - 1].height() << " in a view of " << scroll->viewport()->height();
            const QRect text(value->mapTo(box, value->contentsRect().topLeft()), value->contentsRect().size());
            EXPECT_TRUE(box->rect().contains(text));
            // A label can lie within its box and still cut its text, so the text's own width is
            // compared with the room it has.
            EXPECT_GE(value->contentsRect().width(), value->fontMetrics().horizontalAdvance(value->text())) << "the value whole";
        }
        // Equal tops mean one row; different tops mean that one box stands under the other.
        EXPECT_EQ(boxes[0].top() == boxes[1].top(), c.sideBySide);
        tap(d->collapseButton());
        ASSERT_TRUE(waitUntil([&] { return page()->list() && !page()->details(); }));
    }
}

// The details' values stand at the language's start edge whatever their script: Latin "medium"
// and "processing" sit at the right of their boxes in Arabic, as the captions above them do. The
// pair has room beside its text in a narrow window, where each box takes the pane's width.
TEST_P(TicketPageTest, TheDetailsValuesStartAtTheLanguagesStartEdgeWhateverTheirScript)
{
    const bool rtl = env.isAr();
    struct Case {
        int windowWidth;
        QString caption;
        QString value;
    } cases[] = {{420, env.tx(QStringLiteral("  Priority"), QStringLiteral("درجة الأهمية")), QStringLiteral("medium")},
                 {420, env.tx(QStringLiteral("Ticket Status"), QStringLiteral("حالة التذكرة")), QStringLiteral("processing")},
                 {1280, env.tx(QStringLiteral(" Title"), QStringLiteral(" العنوان")), QStringLiteral("Drawer <b>stuck</b>")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        window.resize(c.windowWidth, 760);
        ASSERT_TRUE(waitUntil([&] { return page()->list() && rowsShown(2); }));
        TicketDetails* d = openDetails(QStringLiteral("Drawer <b>stuck</b>"));
        ASSERT_NE(d, nullptr);
        QWidget* box = d->boxUnder(c.caption);
        ASSERT_NE(box, nullptr);
        auto* value = box->findChild<QLabel*>(QStringLiteral("value"));
        ASSERT_NE(value, nullptr);
        ASSERT_EQ(value->text(), c.value);
        // The width left over beside the text. If a value filled its label, start and end would
        // look the same, so at least 13 px are required.
        const int room = value->width() - value->fontMetrics().horizontalAdvance(c.value);
        ASSERT_GT(room, 12) << "room to tell one edge from the other";
        const auto [first, last] = tavrin::testing::inkColumns(value);
        ASSERT_GE(first, 0) << "drawn";
        // With a label 100 px wide and a 60 px text, `room` is 40. In Arabic the ink should run
        // from about 40 to 99, so it ends at 94 or later and starts after 20; in English it runs
        // from about 0 to 59, so it starts by 5 and ends before 80. The few pixels of slack allow
        // for the margins of the glyphs.
        if (rtl) {
            EXPECT_GE(last, value->width() - 6) << "at the right edge in Arabic";
            EXPECT_GT(first, room / 2);
        } else {
            EXPECT_LE(first, 5) << "at the left edge in English";
            EXPECT_LT(last, value->width() - room / 2);
        }
        tap(d->collapseButton());
        ASSERT_TRUE(waitUntil([&] { return page()->list() && !page()->details(); }));
    }
}

// A sheet too narrow for two panes shows one at a time: the list; a tapped ticket's chat, whose
// menu opens the details and whose way back closes the ticket; the form from the list's button
// or the chat's menu. Wide again, both panes stand side by side.
TEST_P(TicketPageTest, ANarrowSheetShowsOnePaneAtATimeAndLeadsBackToTheList)
{
    // Gives a sheet of about 294 px, too narrow for two panes.
    window.resize(600, 760);
    ASSERT_TRUE(waitUntil([&] { return rowsShown(2) && form(); }));
    tavrin::testing::settle();
    TicketPageContent* p = page();
    ASSERT_TRUE(p->onePane());
    // True when the given pane exists, is visible and is the one visible pane, and the way back
    // shows just where it should. Panes that do not exist are skipped, and a null argument gives
    // false, so two absent panes cannot match by accident.
    const auto shows = [&](QWidget* pane) {
        tavrin::testing::settle();
        const QList<QWidget*> panes{p->list(), p->details(), p->chat(), form()};
        for (QWidget* w : panes)
            if (w && w->isVisible() != (w == pane))
                return false;
        // The way back stands over the form and the chat only.
        return pane && p->backButton()->isVisible() == (pane == p->chat() || pane == form());
    };
    EXPECT_TRUE(shows(p->list()));
    QWidget* newTicket = p->list()->newTicketButton();
    EXPECT_TRUE(newTicket->isVisible());

    tap(rowTitled(QStringLiteral("Drawer <b>stuck</b>")));
    ASSERT_TRUE(waitUntil([&] { return p->chat() && p->chat()->isVisible(); }));
    EXPECT_TRUE(shows(p->chat()));
    // Selecting a ticket in a wide sheet opens its details too; here the flag stays off, so the
    // details do not count as open behind the chat.
    EXPECT_FALSE(bloc->state().showTicketInfo) << "the details are out of sight";

    p->chat()->chooseMenu(1);
    time->advance(ChatPanel::kMenuDelayMs);
    ASSERT_TRUE(waitUntil([&] { return p->details() != nullptr; }));
    EXPECT_TRUE(shows(p->details()));
    tap(p->details()->collapseButton());
    ASSERT_TRUE(waitUntil([&] { return !p->details(); }));
    EXPECT_TRUE(shows(p->chat())) << "the details close back to the chat";

    tap(p->backButton());
    // Going back also deselects the ticket in the bloc; hiding the panel alone would leave it
    // selected.
    ASSERT_TRUE(waitUntil([&] { return !bloc->state().selectedTicket && !p->chat(); }));
    EXPECT_TRUE(shows(p->list())) << "back to the list, the ticket closed";
    EXPECT_TRUE(rowsShown(2));

    tap(p->list()->newTicketButton());
    EXPECT_TRUE(shows(form()));
    tap(p->backLabel());
    EXPECT_TRUE(shows(p->list())) << "the bar's \"Tickets\" leads back as its chevron does";

    tap(rowTitled(QStringLiteral("Quiet ticket")));
    ASSERT_TRUE(waitUntil([&] { return p->chat() && p->chat()->isVisible(); }));
    // The menu's first entry leads from the chat straight to the form, without passing the list.
    p->chat()->chooseMenu(0);
    time->advance(ChatPanel::kMenuDelayMs);
    ASSERT_TRUE(waitUntil([&] { return !p->chat() && form(); }));
    EXPECT_TRUE(shows(form())) << "the chat's \"Create Ticket\" opens the form";

    // The same sheet adapts when the window grows: the pages are not opened again, and the
    // controls that lead from one pane to another disappear.
    window.resize(1280, 860);
    tavrin::testing::settle();
    EXPECT_FALSE(p->onePane());
    EXPECT_TRUE(p->list()->isVisible() && form()->isVisible());
    EXPECT_FALSE(p->backButton()->isVisible());
    EXPECT_FALSE(p->list()->newTicketButton()->isVisible());
}

// The empty list's line is whole inside the list pane at its narrowest: a 280 px window's
// sheet, where it takes two lines, and the narrowest sheet that still shows two panes.
TEST_P(TicketPageTest, TheEmptyListsLineWrapsWholeInsideTheListPaneAtItsNarrowest)
{
    ASSERT_TRUE(waitUntil([&] { return rowsShown(2); }));
    page()->search()->setFocus();
    QTest::keyClicks(page()->search(), QStringLiteral("nothing like it"));
    QTest::keyClick(page()->search(), Qt::Key_Return);
    const QString empty = env.tx(QStringLiteral("No items to display"), QStringLiteral("القائمة فارغة حاليا"));
    ASSERT_TRUE(waitUntil([&] { return page()->list()->statusText() == empty; }));
    // The narrowest window whose sheet still shows two panes. The sheet gets 49 % of the window,
    // so the limit is divided by 0.49 and rounded up; rounded down, the sheet could fall just
    // short of it.
    const int twoPanes = qCeil(TicketPageContent::kTwoPanesFrom / 0.49);
    for (const int width : {280, twoPanes}) {
        SCOPED_TRACE(width);
        window.resize(width, 760);
        tavrin::testing::settle();
        // Makes sure the two widths really fall on either side of the limit, so both layouts are
        // covered.
        ASSERT_EQ(page()->onePane(), width < twoPanes);
        QLabel* line = nullptr;
        for (QLabel* l : page()->list()->findChildren<QLabel*>())
            if (l->text() == empty && l->isVisible())
                line = l;
        ASSERT_NE(line, nullptr);
        QWidget* view = page()->list()->scrollArea()->viewport();
        // Mapped to the viewport because that is what clips the line.
        const QRect shown(line->mapTo(view, QPoint(0, 0)), line->size());
        EXPECT_GE(shown.left(), 0);
        EXPECT_LE(shown.right(), view->width() - 1) << "the line runs past the pane's edge";
        // Compares the height that the wrapped text needs at this width with the height the label
        // has; less would hide a line.
        EXPECT_LE(line->heightForWidth(line->width()), line->height()) << "a line of it is cut";
        if (width < twoPanes) {
            // Shows that the narrow case does test wrapping: on one line the text would not fit.
            EXPECT_GT(line->fontMetrics().horizontalAdvance(empty), view->width()) << "narrower than its text: it wraps";
        }
    }
}

TEST_P(TicketPageTest, TheListLoadsItsNextPageNearItsEndOnceAMovePastTheStepHasWaited)
{
    // With the two seeded tickets this makes 26, enough for two full pages of ten and a rest, so a
    // further page still exists at the end of the test.
    for (int i = 0; i < 24; ++i) {
        TicketsBackendState::Ticket t;
        t.title = QStringLiteral("Ticket %1").arg(i);
        t.creatorId = 1;
        state.addTicket(t);
    }
    ASSERT_TRUE(waitUntil([&] { return rowsShown(10); }));
    tavrin::testing::settle();
    QScrollBar* bar = page()->list()->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Counts the follow-up pages. The first page is sent as a POST with its query wrapped inside,
    // while a further one is fetched with a GET from the address the server gave; so the count
    // starts at 0.
    const auto pages = [&] {
        int n = 0;
        for (const auto& c : state.callsTo(QStringLiteral("ticket")))
            n += c.method == "GET";
        return n;
    };
    // A known range, so the 85 % mark is 850.
    bar->setRange(0, 1000);
    bar->setValue(840);
    EXPECT_FALSE(page()->list()->loadPending()) << "short of 85 %";
    bar->setValue(860);
    EXPECT_TRUE(page()->list()->loadPending());
    // A further move while a load is waiting must not add a second one.
    bar->setValue(1000);
    time->advance(499);

    tavrin::testing::settle();
    EXPECT_EQ(pages(), 0);
    time->advance(1);
    ASSERT_TRUE(waitUntil([&] { return rowsShown(20); }));
    EXPECT_EQ(pages(), 1) << "one load for the moves while it waited";
    tavrin::testing::settle();

    // The new rows changed the bar's range, so the known one is set again to keep the arithmetic
    // plain.
    bar->setRange(0, 1000);
    // The last load was asked for at 860, not at the 1000 the bar reached later. 955 is 95 away,
    // which is not enough; 956 is 96 away and starts the wait.
    bar->setValue(955);
    EXPECT_FALSE(page()->list()->loadPending()) << "95 px or less from where the last load was asked";
    bar->setValue(956);
    EXPECT_TRUE(page()->list()->loadPending());
}

TEST_P(TicketPageTest, AFailedListShowsRetryAndAToastOnEveryNewState)
{
    ASSERT_TRUE(waitUntil([&] { return rowsShown(2); }));
    state.failure = tavrin::testing::FakeResponse::json(QJsonObject{{"message", "list down"}}, 500);
    // Counts the window's direct children with this name, so several toasts at once are told
    // apart.
    const auto toasts = [&] {
        return window.findChildren<QWidget*>(QStringLiteral("tavrinToast"), Qt::FindDirectChildrenOnly).size();
    };
    // These two events together load the list again; the failure is set before them, so it meets
    // this load.
    bloc->add(TicketChatEvent::Started{false, true});
    bloc->add(TicketChatEvent::FetchTickets{true});
    ASSERT_TRUE(waitUntil([&] { return bloc->state().streaming.isError(); }));
    tavrin::testing::settle();
    EXPECT_EQ(page()->list()->statusText(), QStringLiteral("list down"));
    EXPECT_TRUE(page()->list()->rows().isEmpty()) << "the old list is not shown";
    EXPECT_NE(page()->list()->findChild<QWidget*>(QStringLiteral("retry")), nullptr);
    const auto first = toasts();
    EXPECT_GE(first, 1);
    // Neither event asks for the list. Each makes the bloc give a new state that still holds the
    // error, and that is enough for another toast.
    bloc->add(TicketChatEvent::TicketInfoShow{false});
    bloc->add(TicketChatEvent::DeselectTicket{});
    tavrin::testing::settle();
    EXPECT_GT(toasts(), first);
}

// Circles are 22 px wide and step by 19, so neighbours overlap by 3: three of them need 22 + 19 +
// 19 = 60 px. Right to left, the first stands at 60 - 22 = 38 and the others follow towards 0.
// Without people the width is 0 but the height stays, so a row keeps its height.
TEST(TicketAvatars, CirclesStepBySizeLessOverlapFromTheStartEdge)
{
    AvatarStack ltr({QStringLiteral("MA"), QStringLiteral("SS"), QStringLiteral("OK")});
    ltr.resize(ltr.sizeHint());
    EXPECT_EQ(ltr.sizeHint(), QSize(60, 22));
    AvatarStack rtl({QStringLiteral("MA"), QStringLiteral("SS"), QStringLiteral("OK")});
    rtl.setLayoutDirection(Qt::RightToLeft);
    rtl.resize(rtl.sizeHint());
    const int ltrX[] = {0, 19, 38};
    const int rtlX[] = {38, 19, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ltr.circleRect(i), QRect(ltrX[i], 0, 22, 22)) << i;
        EXPECT_EQ(rtl.circleRect(i), QRect(rtlX[i], 0, 22, 22)) << i;
    }
    EXPECT_EQ(AvatarStack({}).sizeHint(), QSize(0, 22));
}

// The chat's menu shows both entries whole at every window width, in both languages.
TEST_P(TicketPageTest, TheChatMenuShowsItsEntriesWholeAtEveryWidth)
{
    // The app's style draws the entries in its button font.
    ui::applyTheme(&window, env.theme());
    for (const int width : {1440, 1000, 900}) {
        SCOPED_TRACE(width);
        window.resize(width, 860);
        tavrin::testing::settle();
        // Each round starts without a chat, so `openChat` waits for a panel made at the new width
        // and does not take the one from the round before.
        bloc->add(TicketChatEvent::DeselectTicket{});
        ASSERT_TRUE(waitUntil([&] { return page()->chat() == nullptr; }));
        ChatPanel* chat = openChat(QStringLiteral("Quiet ticket"));
        ASSERT_NE(chat, nullptr);
        tavrin::testing::settle();
        tap(chat->menu());
        // The entries exist once the menu has reached this state; measuring earlier could find
        // none and pass without checking anything.
        ASSERT_TRUE(waitUntil([&] { return chat->menu()->menuState() == QLatin1String("items"); }));
        tavrin::testing::settle();
        QStringList texts;
        for (QPushButton* b : chat->menu()->menu()->findChildren<QPushButton*>()) {
            texts << b->text();
            // Whole: as wide as it asks, and inside the menu's frame.
            QWidget* frame = chat->menu()->menu();
            const QRect at(b->mapTo(frame, QPoint(0, 0)), b->size());
            EXPECT_GE(b->width(), b->sizeHint().width()) << "cut: " << b->text().toStdString();
            // The menu needs 12 px beyond its entry's own width, for the frame around it.
            EXPECT_GE(frame->width(), b->sizeHint().width() + 12) << "the menu narrower than " << b->text().toStdString();
            EXPECT_GE(at.left(), 0) << b->text().toStdString();
            EXPECT_LE(at.right(), frame->width() - 1) << "past the menu's edge: " << b->text().toStdString()
                                                      << " " << at.right() << " of " << frame->width();
        }
        // The order matters beyond its look: the first entry is the index 0 given to `chooseMenu`
        // elsewhere and the second is index 1.
        EXPECT_EQ(texts, (QStringList{env.tx(QStringLiteral("Create Ticket"), QStringLiteral("إنشاء تذكرة")),
                                      env.tx(QStringLiteral("Ticket Details"), QStringLiteral("تفاصيل التذكرة"))}));
        // Closed again so that the tap in the next round opens it.
        chat->menu()->menu()->hide();
    }
}

// A bubble's lines stand 1.7 times the text's size apart, as drawn.
TEST_P(TicketPageTest, ABubblesLinesStandAtOnePointSevenTimesTheTextSize)
{
    // A bare parent of fixed width stands in for the chat's thread; the window owns it and,
    // through it, the bubble.
    auto* thread = new QWidget(&window);
    thread->resize(360, 400);
    MsgBubble::Data d;
    d.isSender = true;
    d.time = QStringLiteral("Mar 5, 3:07 PM");
    d.message = QStringLiteral("The drawer is stuck again and the receipt printer will not feed paper at all today");
    auto* bubble = new MsgBubble(d, thread);
    // The height is asked for at this very width, since it depends on how the text wraps.
    bubble->resize(360, bubble->heightForWidth(360));
    bubble->show();
    tavrin::testing::settle();
    // Three lines give two gaps to measure.
    ASSERT_GE(bubble->textLineCount(), 3);
    const double size = env.theme().style(ui::TextRole::bodyMedium).size;
    EXPECT_DOUBLE_EQ(bubble->lineStep(), 1.7 * size);

    // Where each drawn line of white text starts, top to bottom.
    const QImage img = bubble->bubble()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // A line starts at the first row with white pixels after a row without any, so each entry is
    // the top of a drawn line.
    QList<int> starts;
    bool inLine = false;
    for (int y = 0; y < img.height(); ++y) {
        bool ink = false;
        // Inside the blue fill, clear of its rounded corners, the tail and the ticks.
        for (int x = img.width() / 8; x < img.width() / 2 && !ink; ++x) {
            const QColor c = img.pixelColor(x, y);
            // Nearly white in all three channels: this is the text and not the fill behind it,
            // whose blue alone would pass the last test.
            ink = c.red() > 200 && c.green() > 200 && c.blue() > 200;
        }
        if (ink && !inLine)
            starts << y;
        inLine = ink;
    }
    ASSERT_GE(starts.size(), 3);
    // The picture is in device pixels, so the step is scaled by its ratio: a 14 px text at ratio 2
    // should step by 1.7 * 14 * 2 = 47.6. The tolerance covers rounding to whole rows and lines
    // whose first tall letter starts a little lower.
    for (int i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts.at(i) - starts.at(i - 1), 1.7 * size * img.devicePixelRatio(), 2.5) << i;
}

// Each row leads with the round ticket avatar, its badge showing the unread count only when
// there is one; a list with more pages ends with a spinner row, a whole one without.
TEST_P(TicketPageTest, RowsLeadWithTheTicketAvatarAndAPagedListEndsWithASpinner)
{
    ASSERT_TRUE(waitUntil([&] { return rowsShown(2); }));
    tavrin::testing::settle();
    const auto& listed = bloc->state().tickets->tickets;
    bool someUnread = false;
    for (const Ticket& t : listed) {
        QWidget* row = rowTitled(t.title);
        ASSERT_NE(row, nullptr);
        auto* avatar = row->findChild<TicketAvatar*>();
        ASSERT_NE(avatar, nullptr) << t.title.toStdString();
        EXPECT_EQ(avatar->unread(), t.unreadComments);
        // The badge takes up space exactly when the count is above 0.
        EXPECT_EQ(avatar->badgeRect().isEmpty(), t.unreadComments == 0);
        // Guards the loop: if no ticket had unread messages, the badge would be checked in its
        // absent form alone.
        someUnread = someUnread || t.unreadComments > 0;
    }
    EXPECT_TRUE(someUnread) << "the fixture has a ticket with unread messages";
    EXPECT_EQ(page()->list()->findChild<QWidget*>(QStringLiteral("moreTickets")), nullptr) << "every ticket is in";

    // Now 26 tickets, so the first page of ten is not the whole list. The list is already loaded,
    // hence the reload below to see them.
    for (int i = 0; i < 24; ++i) {
        TicketsBackendState::Ticket t;
        t.title = QStringLiteral("Ticket %1").arg(i);
        t.creatorId = 1;
        state.addTicket(t);
    }
    bloc->add(TicketChatEvent::Started{false, true});
    bloc->add(TicketChatEvent::FetchTickets{true});
    ASSERT_TRUE(waitUntil([&] { return rowsShown(10); }));
    EXPECT_NE(page()->list()->findChild<QWidget*>(QStringLiteral("moreTickets")), nullptr);
}

// An empty list, a failed one and a thread without messages each play their animation.
TEST_P(TicketPageTest, EmptyFailedAndMessagelessViewsPlayTheirAnimations)
{
    // Takes the visible animation, as one from the view before may still be in the tree, hidden.
    const auto animation = [](QWidget* in, const QString& name) {
        for (auto* v : in->findChildren<ui::LottieView*>(name))
            if (v->isVisible())
                return v;
        return static_cast<ui::LottieView*>(nullptr);
    };
    ASSERT_TRUE(waitUntil([&] { return rowsShown(2); }));
    page()->search()->setFocus();
    QTest::keyClicks(page()->search(), QStringLiteral("nothing like it"));
    QTest::keyClick(page()->search(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return animation(page()->list(), QStringLiteral("listAnimation")) != nullptr; }));
    ui::LottieView* empty = animation(page()->list(), QStringLiteral("listAnimation"));
    EXPECT_EQ(empty->property("asset").toString(), QStringLiteral("assets/icons/empty_tickets.json"));
    EXPECT_TRUE(empty->isLoaded());

    state.failure = tavrin::testing::FakeResponse::json(QJsonObject{{"message", "list down"}}, 500);
    bloc->add(TicketChatEvent::Started{false, true});
    bloc->add(TicketChatEvent::FetchTickets{true});
    // The new animation shows in the turn after the list pane is rebuilt.
    ASSERT_TRUE(waitUntil([&] {
        // The text and the animation are awaited together: the old empty-list animation bears the
        // same object name, so the asset tells them apart.
        const ui::LottieView* shown = animation(page()->list(), QStringLiteral("listAnimation"));
        return page()->list()->statusText() == QLatin1String("list down") && shown &&
               shown->property("asset").toString() == QLatin1String("assets/icons/fail.json");
    }));
    ui::LottieView* failed = animation(page()->list(), QStringLiteral("listAnimation"));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->property("asset").toString(), QStringLiteral("assets/icons/fail.json"));
    EXPECT_TRUE(failed->isLoaded());

    // `openChat` waits for two rows, so this reload has to bring back the full list and not the
    // search's empty one.
    state.failure.reset();
    bloc->add(TicketChatEvent::Started{false, true});
    bloc->add(TicketChatEvent::FetchTickets{true});
    ChatPanel* chat = openChat(QStringLiteral("Quiet ticket"));
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(waitUntil([&] { return chat->showsEmptyState(); }));
    tavrin::testing::settle();
    ui::LottieView* start = animation(chat, QStringLiteral("noChatsAnimation"));
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isLoaded());
    EXPECT_FALSE(start->loops()) << "played once";
}

// A ticket of 40 messages: three come with the ticket, the chat pages ten at a time.
class LongChatTest : public TicketPageTest {
protected:
    // The base opens the sheet without waiting for an answer, so a ticket added right after it is
    // still part of the first list: three rows. Message 0 is the oldest and 39 the newest; even
    // ones are from support and odd ones from the user, and none is unread.
    void SetUp() override
    {
        TicketPageTest::SetUp();
        TicketsBackendState::Ticket t;
        t.title = QStringLiteral("Long ticket");
        t.creatorId = 1;
        t.participantIds = {1, 2};
        longId = state.addTicket(t).id;
        for (int i = 0; i < 40; ++i)
            state.addChat(longId, {0, i % 2 ? 1 : 2, QStringLiteral("Message %1").arg(i), true, 0});
    }
    // Like `openChat`, but for the three rows this fixture has.
    ChatPanel* openLong()
    {
        if (!waitUntil([&] { return rowsShown(3); }))
            return nullptr;
        tap(rowTitled(QStringLiteral("Long ticket")));
        waitUntil([&] { return page()->chat() != nullptr; });
        return page()->chat();
    }
    // Counts the requests for pages of the long ticket's chat. The cursor in the prefix leaves out
    // sending and marking as read, which have other paths.
    int chatPages() const
    {
        int n = 0;
        for (const auto& c : state.callsTo(QStringLiteral("ticket")))
            n += c.query.startsWith(QStringLiteral("/%1/chats?cursor=").arg(longId));
        return n;
    }
    // Finds a bubble by its full text among those the panel has at the moment; null when that
    // message has no bubble now.
    static MsgBubble* bubbleSaying(ChatPanel* chat, const QString& text)
    {
        for (MsgBubble* b : chat->bubbles())
            if (b->data().message == text)
                return b;
        return nullptr;
    }
    qint64 longId = 0;
};

// The thread opens on the newest messages with a spinner at its top; the first pages come by
// themselves while the thread is too short to scroll, then each older page only once the reader
// has reached the top and the wait has run, landing above the reader without moving them.
TEST_P(LongChatTest, OlderPagesLoadNearTheTopAfterTheWaitInPlaceAboveTheReader)
{
    ChatPanel* chat = openLong();
    ASSERT_NE(chat, nullptr);
    ChatPanel::Thread* thread = chat->thread();
    // Two pages of ten, the newest messages 20 to 39.
    ASSERT_TRUE(waitUntil([&] { return thread->count() == 20; })) << thread->count();
    tavrin::testing::settle();
    EXPECT_EQ(chatPages(), 2) << "the first page, then the one after it at once";
    EXPECT_TRUE(thread->spinnerShown());
    EXPECT_TRUE(thread->atEnd()) << "opened on the newest message";
    ASSERT_NE(bubbleSaying(chat, QStringLiteral("Message 39")), nullptr);

    thread->scrollToStart();
    tavrin::testing::settle();
    // The oldest message in view, and where it stands.
    const QList<MsgBubble*> shown = chat->bubbles();
    ASSERT_FALSE(shown.isEmpty());
    MsgBubble* top = shown.first();
    const QString topText = top->data().message;
    EXPECT_EQ(topText, QStringLiteral("Message 20"));
    // The message's place in the visible area, to compare after the older page has gone in above
    // it.
    const int topY = top->mapTo(thread->viewport(), QPoint(0, 0)).y();
    const int madeBefore = thread->rowsMade();
    // Reaching the top starts the wait; one millisecond before its end there must still be two
    // page requests.
    time->advance(ui::AppPaginationScrollController::kDelayMs - 1);
    tavrin::testing::settle();
    EXPECT_EQ(chatPages(), 2) << "not before the wait has run";
    time->advance(1);
    ASSERT_TRUE(waitUntil([&] { return thread->count() == 30; }));
    tavrin::testing::settle();
    EXPECT_EQ(chatPages(), 3);
    MsgBubble* still = bubbleSaying(chat, topText);
    ASSERT_NE(still, nullptr) << "the message read stays in view";
    EXPECT_EQ(still->mapTo(thread->viewport(), QPoint(0, 0)).y(), topY) << "older messages land above the reader";
    // Inserting ten messages above may build ten rows, but must not rebuild those that are already
    // there.
    EXPECT_LE(thread->rowsMade() - madeBefore, 10) << "a page of ten makes at most its own rows";
    EXPECT_TRUE(thread->spinnerShown());

    thread->scrollToStart();
    tavrin::testing::settle();
    time->advance(ui::AppPaginationScrollController::kDelayMs);
    ASSERT_TRUE(waitUntil([&] { return thread->count() == 40; }));
    tavrin::testing::settle();
    EXPECT_FALSE(thread->spinnerShown()) << "no spinner once the oldest message is in";
    thread->scrollToStart();
    tavrin::testing::settle();
    EXPECT_EQ(chat->bubbles().first()->data().message, QStringLiteral("Message 0"));
    // The reader is at the top again, but the fourth page was the last, so even a full wait brings
    // no fifth request.
    time->advance(ui::AppPaginationScrollController::kDelayMs);
    tavrin::testing::settle();
    EXPECT_EQ(chatPages(), 4);
}

// Leaving the chat within the wait after reaching its top asks for nothing.
TEST_P(LongChatTest, ClosingTheChatWithinTheWaitAsksForNoOlderPage)
{
    ChatPanel* chat = openLong();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(waitUntil([&] { return chat->thread()->count() == 20; }));
    tavrin::testing::settle();
    chat->thread()->scrollToStart();
    tavrin::testing::settle();
    // Part of the wait has run when the chat closes. The full delay that follows is more than
    // enough for a leftover timer to fire, which would show as a third page request.
    time->advance(100);
    bloc->add(TicketChatEvent::DeselectTicket{});
    ASSERT_TRUE(waitUntil([&] { return page()->chat() == nullptr; }));
    time->advance(ui::AppPaginationScrollController::kDelayMs);
    tavrin::testing::settle();
    EXPECT_EQ(chatPages(), 2);
}

// A live message for the open ticket shows at the bottom of its open chat and costs one row;
// the rows already made stay; a width change lays the rows out again without making any.
TEST_P(LongChatTest, OneLiveChangeMakesOneRowInPlaceAndAWidthChangeMakesNone)
{
    ChatPanel* chat = openLong();
    ASSERT_NE(chat, nullptr);
    ChatPanel::Thread* thread = chat->thread();
    ASSERT_TRUE(waitUntil([&] { return thread->count() == 20; }));
    tavrin::testing::settle();
    // Keeps the bubbles themselves, to see below that they are the same objects and not new ones
    // with the same text.
    const QList<MsgBubble*> before = chat->bubbles();
    const int made = thread->rowsMade();
    const int rebound = thread->rowsRebound();

    // Hands the message to the bloc as a live frame would bring it, without a Pusher server. It is
    // from support and marked unread.
    bloc->receiveChat(tavrin::tickets::testing::chatJson(9900, longId, QStringLiteral("Live from support"), 0,
                                                         tavrin::tickets::testing::user(2, "Support Sara")),
                      QStringLiteral("insert"));
    ASSERT_TRUE(waitUntil([&] { return thread->count() == 21; }));
    tavrin::testing::settle();
    // One new row and no old one filled again: a thread rebuilt from scratch would raise one of
    // these counts by many.
    EXPECT_EQ(thread->rowsMade() - made, 1);
    EXPECT_EQ(thread->rowsRebound() - rebound, 0);
    MsgBubble* live = bubbleSaying(chat, QStringLiteral("Live from support"));
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(chat->bubbles().last(), live) << "the newest, at the bottom";
    EXPECT_TRUE(thread->viewport()->rect().contains(live->geometry())) << "the reader at the end sees it";
    for (MsgBubble* b : before)
        EXPECT_TRUE(chat->bubbles().contains(b)) << "a row made before is kept";

    const int madeBeforeWidth = thread->rowsMade();
    const int widthBefore = live->bubble()->width();
    // From 1280 to 1000 px, which narrows the sheet from about 627 to 490.
    window.resize(window.width() - 280, window.height());
    tavrin::testing::settle();
    ChatPanel* after = page()->chat();
    ASSERT_EQ(after, chat) << "the same panel";
    EXPECT_EQ(thread->rowsMade(), madeBeforeWidth);
    // Bubbles follow the new width: none may be wider than its share of the viewport, with 1 px
    // allowed for rounding.
    for (MsgBubble* b : chat->bubbles())
        EXPECT_LE(b->bubble()->width(), int(MsgBubble::kMaxShare * thread->viewport()->width()) + 1);
    EXPECT_GT(widthBefore, 0);
}

// A derived fixture needs its own instantiation; the one for its base below does not cover the
// tests written for this class.
INSTANTIATE_TEST_SUITE_P(Languages, LongChatTest, ::testing::Values("en", "ar"));

// Runs each test of the fixture twice, with the parameter that SetUp hands to the environment as
// its language.
INSTANTIATE_TEST_SUITE_P(Languages, TicketPageTest, ::testing::Values("en", "ar"));

} // namespace
} // namespace tavrin::tickets
