// Pictures of the ticket sheet over a window: the list (loaded, empty, searching) beside the
// create form, the chat of a ticket with every message state, and its details, in both languages
// and both themes, compact and wide.
#include "ticket_fixtures.h"

#include "core/constant/session_view.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "features/tickets/data/models/ticket_models.h"
#include "features/tickets/view/page/ticket_page.h"
#include "support/artifact_writer.h"
#include "support/fake_time.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "support/kit_motion.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QAbstractScrollArea>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QtMath>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tickets;
using namespace tavrin::tickets::testing;

namespace {

// The order and content matter to the tests below. The first entry, ticket 41, is the one with
// messages, which most chat pictures open through first(). Ticket 42 at index 1 is given no
// comments and serves the picture without messages. The four entries carry four different
// statuses, so one picture of the list shows them all.
QJsonArray sampleTickets()
{
    // Newest first: message 2 stands before message 1. User 1 is also the session's user in Shot,
    // so the thread holds one message of the reader's own and one from somebody else.
    const QJsonArray comments{chatJson(2, 41, "Thanks, we have sent a technician.", 1, user(2, "Sara Ali")),
                              chatJson(1, 41, "It stops after every order since this morning.", 1, user(1, "Demo User"))};
    return {ticketJson(41, 2, {{"title", "Receipt printer stops after every order"}, {"status", "processing"},
                               {"description", "The receipt printer at the front till stops after each order."},
                               {"responsible_user", user(2, "Sara Ali")},
                               {"comments", QJsonObject{{"data", comments}, {"has_more_page", false}}},
                               {"participants", QJsonArray{user(1, "Demo User"), user(2, "Sara Ali")}}}),
            ticketJson(42, 0, {{"title", "Card reader"}, {"status", "complete"}}),
            ticketJson(43, 0, {{"title", "New shelf labels"}, {"status", "open"}}),
            ticketJson(44, 0, {{"title", "Refund question"}, {"status", "on hold"}})};
}

// Answers as the backend would, from fixed data.
class PictureRepository final : public TicketsDataSource {
public:
    // Both flags are read on each fetch, so they have to be set before the sheet opens to affect
    // the first load. picture() has its `before` step for that.
    bool empty = false;
    // The first ticket's older pages always have more behind them, and the third fails: its
    // spinner stays at the top.
    bool endlessChat = false;
    // Builds plain JSON and runs it through ticketChatFromMap, so the pictures depend on the model
    // parsing as well as on the widgets.
    QCoro::Task<Result<TicketChat>> fetchTicket(TicketPageParams params) override
    {
        QJsonArray list = empty ? QJsonArray{} : sampleTickets();
        // Any query that contains "search" gets ticket 41 alone, whatever text was typed. This
        // check comes after the one for `empty` and overrides it.
        if (params.query.contains(QLatin1String("search")))
            list = QJsonArray{sampleTickets().at(0)};
        // Needs a list with at least one entry, because replace(0, ...) requires an existing
        // element; do not combine it with `empty`. Qt's JSON objects are values, so the changed
        // `comments` has to be put back into `first`, and `first` back into the list.
        if (endlessChat) {
            QJsonObject first = list.at(0).toObject();
            QJsonObject comments = first.value(QStringLiteral("comments")).toObject();
            comments.insert(QStringLiteral("has_more_page"), true);
            first.insert(QStringLiteral("comments"), comments);
            list.replace(0, first);
        }
        co_return ticketChatFromMap(ticketPageJson(list));
    }
    QCoro::Task<Result<ChatList>> fetchChats(TicketPageParams params) override
    {
        if (endlessChat) {
            // The text after "cursor=" must be a bare number, since toInt gives 0 for anything
            // else. Traced: no number gives ids 100 to 107 and next cursor "1"; cursor 1 gives ids
            // 200 to 207 and next cursor "2"; cursor 2 fails. Two pages of 8 make the 16 messages
            // that the older-pages test waits for.
            const int cursor = params.query.section(QStringLiteral("cursor="), 1).toInt(); // "null" reads 0
            // Past two pages the next one fails, which changes nothing: the reader stays at the top.
            if (cursor >= 2)
                co_return std::unexpected(Failure::serverError());
            QJsonArray older;
            for (int i = 0; i < 8; ++i) {
                const int id = (cursor + 1) * 100 + i;
                older.append(chatJson(id, 41, QStringLiteral("Older message %1 about the printer").arg(id), 1,
                                      i % 2 ? user(1, "Demo User") : user(2, "Sara Ali")));
            }
            co_return chatListFromMap(chatPageJson(older, QString::number(cursor + 1), true));
        }
        // The same two messages, with the same ids, as those embedded in ticket 41. They are
        // returned for every ticket, as the params are not looked at here.
        const QJsonArray comments{chatJson(2, 41, "Thanks, we have sent a technician.", 1, user(2, "Sara Ali")),
                                  chatJson(1, 41, "It stops after every order since this morning.", 1, user(1, "Demo User"))};
        co_return chatListFromMap(chatPageJson(comments));
    }
    // Sending always fails here. The chat picture gets its pending, sending and failed bubbles
    // from UpdateLocaleMsg events instead.
    QCoro::Task<Result<Chat>> sendChat(SendChatParams) override { co_return std::unexpected(Failure::serverError()); }
    QCoro::Task<Result<ApiResponse>> chatMarkRead(qint64) override { co_return ApiResponse{}; }
    QCoro::Task<Result<ApiResponse>> createTicket(CreateTicketParams) override { co_return ApiResponse{}; }
    QCoro::Task<Result<TenantEmployeeSearchResult>> searchEmployee(TicketPageParams) override
    {
        co_return TenantEmployeeSearchResult{};
    }
    QCoro::Task<Result<TicketFieldsResponse>> getFieldsData() override { co_return TicketFieldsResponse{}; }
};

// One sheet over one window for a single look. Members are destroyed in reverse order, so the
// window and its child widgets go first, while the bloc, the repository, the kit environment and
// the time line still exist. Keep `window` below them when adding members.
struct Shot {
    std::shared_ptr<tavrin::testing::FakeTime> time = std::make_shared<tavrin::testing::FakeTime>();
    ui::KitEnvironment env;
    ui::KitTimeLease kitTime{env, *time, *time}; // one time line for the container and the kit
    std::shared_ptr<PictureRepository> repo = std::make_shared<PictureRepository>();
    std::shared_ptr<TicketChatBloc> bloc;
    QWidget window;
    int ids = 0;

    explicit Shot(const tavrin::testing::Look& look)
    {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        // The look and the session go into the environment before open() builds the sheet's
        // widgets.
        tavrin::testing::dressForLook(window, env, look.dark, QString::fromLatin1(look.lang));
        SessionView session;
        // Matches user(1, "Demo User") in the sample data, which makes that user's messages the
        // reader's own.
        session.userId = 1;
        session.deviceMode = DeviceMode::store;
        env.setSession(session);
        TicketsCollaborators c;
        // Ids count up from "local-1" within each Shot, so they are the same on every run. The
        // lambda holds `this`, so the Shot has to stay at its address while the bloc may call it.
        c.newId = [this] { return QStringLiteral("local-%1").arg(++ids); };
        bloc = std::make_shared<TicketChatBloc>(useCasesOver(repo), std::move(c), time, time);
    }
    // Runs before any member is destroyed, so the tickets are closed while the window and the
    // repository are still there.
    ~Shot() { bloc->closeTickets(); }
    void open(int width)
    {
        window.resize(width, 760);
        window.show();
        TicketSheetDeps deps{bloc, {}};
        // The form's fields come straight from the repository, not through the bloc. The lambda
        // shares ownership of it.
        deps.loads.fields = [r = repo] { return r->getFieldsData(); };
        ChatModal::show(&window, deps);
        settle();
    }
    // Looks the page up again on each call, and gives null as long as the window has no such
    // child, so it is useful only after open().
    TicketPageContent* page() const { return window.findChild<TicketPageContent*>(); }
    // Handles pending events first and then moves the fake time by one page move, five times over.
    // A transition that starts only once an earlier one has finished still gets time in a later
    // round.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            tavrin::testing::settleAfterInput();
            time->advance(tavrin::testing::kPageMoveMs);
        }
    }
};

// Given to the writer as mayOverflow: only scroll areas count as widgets whose content may be
// larger than they are.
bool scrolls(const QWidget* w) { return qobject_cast<const QAbstractScrollArea*>(w) != nullptr; }

tavrin::testing::ArtifactOptions options()
{
    auto o = tavrin::testing::atHeight(760);
    o.mayOverflow = scrolls;
    return o;
}

// Every look of one screen, the sheet brought to it by `prepare`.
void picture(const char* screen, const std::function<void(Shot&)>& prepare, const std::function<void(Shot&)>& before = {},
             std::initializer_list<bool> sizes = {false, true})
{
    // Comes before any Shot exists, so the widgets are built with the app's fonts available.
    tavrin::testing::useAppFonts();
    // Each size class gets a writer of its own, which captures only the looks of that class. A
    // test that makes sense in one class passes just that one, as the compact form does with
    // {true}.
    for (bool compact : sizes) {
        tavrin::testing::ArtifactWriter writer(QString::fromLatin1(screen), options());
        for (const auto& look : tavrin::testing::looks(600, 1280)) {
            if (look.compact() != compact)
                continue;
            SCOPED_TRACE(look.suffix().toStdString());
            Shot shot(look);
            // Has to run before open(), which sets off the first load; a repository flag changed
            // later would miss it.
            if (before)
                before(shot);
            shot.open(look.width);
            ASSERT_TRUE(tavrin::testing::waitUntil([&] { return shot.bloc->state().streaming.isLoaded(); }));
            // An ASSERT that fails inside `prepare` returns from that lambda only. The steps below
            // still run, and the picture is taken of whatever state was reached.
            prepare(shot);
            shot.settle();
            EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
        }
    }
}

} // namespace

TEST(TicketsViewArtifacts, TheSheetWithTheListAndTheCreateForm)
{
    // Runs for wide and compact alike, so the form and its title field must exist even when the
    // compact sheet is showing the list.
    picture("tickets_sheet", [](Shot& s) {
        // The field keeps a whole line for its text.
        auto* title = s.page()->form()->titleField()->lineEdit();
        EXPECT_GE(title->height(), title->fontMetrics().height());
    });
}

// The compact sheet shows one pane at a time: its create form, reached from the list, at its
// top and scrolled to its last fields.
TEST(TicketsViewArtifacts, TheCompactCreateForm)
{
    // Two runs under two names: the first captures the form as it opens, the second after
    // scrolling to the end.
    for (const bool end : {false, true})
        picture(
            end ? "tickets_create_form_end" : "tickets_create_form",
            [end](Shot& s) {
                ASSERT_TRUE(s.page()->onePane());
                QWidget* open = s.page()->list()->newTicketButton();
                ASSERT_TRUE(open && open->isVisible());
                QTest::mouseClick(open, Qt::LeftButton);
                // The move to the second pane has to finish and the form be laid out first,
                // because the scroll bar's maximum read below follows from the layout.
                s.settle();
                ASSERT_TRUE(s.page()->showsSecondPane());
                if (end) {
                    auto* fields = s.page()->form()->findChild<QAbstractScrollArea*>(QStringLiteral("ticketFormFields"));
                    ASSERT_TRUE(fields);
                    fields->verticalScrollBar()->setValue(fields->verticalScrollBar()->maximum());
                }
            },
            {}, {true});
}

TEST(TicketsViewArtifacts, TheEmptyList)
{
    // An empty list must still count as loaded, or the wait in picture() would fail before the
    // capture.
    picture("tickets_list_empty", [](Shot&) {}, [](Shot& s) { s.repo->empty = true; });
}

TEST(TicketsViewArtifacts, TheListSearching)
{
    // Drives the real field with key presses and Return, then waits for the bloc's state to turn
    // to search. The single result comes from the repository's "search" branch.
    picture("tickets_list_searching", [](Shot& s) {
        QLineEdit* search = s.page()->search();
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("printer"));
        QTest::keyClick(search, Qt::Key_Return);
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return s.bloc->state().isSearch(); }));
    });
}

TEST(TicketsViewArtifacts, TheChatWithEveryMessageState)
{
    picture("tickets_chat", [](Shot& s) {
        // A copy, because the events added below may replace the state it was read from.
        const Ticket t = s.bloc->state().streaming.tickets()->tickets.first();
        s.bloc->add(TicketChatEvent::SelectTicket{t});
        // Waiting for the two stored messages first gives the later count a fixed base: 2 stored
        // plus 3 local ones make 5.
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return s.page()->chat() && s.page()->chat()->bubbles().size() == 2; }));
        // Selecting a ticket on the wide sheet also brings up its details, as the last test relies
        // on; this leaves the chat without them.
        s.bloc->add(TicketChatEvent::TicketInfoShow{false});
        for (auto [id, status, text] : {std::tuple{"a", MessageStatus::pending, "Is anyone there?"},
                                        std::tuple{"b", MessageStatus::sending, "Sending this again"},
                                        std::tuple{"c", MessageStatus::failed, "This one did not go"}})
            s.bloc->add(TicketChatEvent::UpdateLocaleMsg{
                LocalMessage::make(QString::fromLatin1(id), status, QString::fromLatin1(text), QStringLiteral("3:07 PM"))});
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return s.page()->chat() && s.page()->chat()->bubbles().size() == 5; }, 1000))
            << s.page()->chat()->bubbles().size();
        // The empty message box shows its hint whole inside the theme's padding, without a bar.
        s.settle();
        QPlainTextEdit* box = s.page()->chat()->messageBox();
        // The margin is fractional and is rounded up, so the check errs on the strict side. With a
        // margin of 4 and a viewport 200 px wide, the hint is wrapped at 192 px; two lines of 17
        // px then need 34 + 8 = 42 px of height. The 10000 only leaves the wrapped text room to
        // grow downwards.
        const int margin = qCeil(box->document()->documentMargin());
        const QRect hint = box->fontMetrics().boundingRect(QRect(0, 0, box->viewport()->width() - 2 * margin, 10000),
                                                           Qt::TextWordWrap, box->placeholderText());
        EXPECT_LE(hint.height() + 2 * margin, box->viewport()->height())
            << "the hint's " << hint.height() << " px of lines in a box showing " << box->viewport()->height();
        EXPECT_FALSE(box->verticalScrollBar()->isVisible()) << "an empty box scrolls";
    });
}

// A thread with older pages behind it, read up to its top: the spinner above the oldest message.
TEST(TicketsViewArtifacts, TheChatReadUpToItsOlderPages)
{
    picture(
        "tickets_chat_older",
        [](Shot& s) {
            const Ticket t = s.bloc->state().streaming.tickets()->tickets.first();
            s.bloc->add(TicketChatEvent::SelectTicket{t});
            s.bloc->add(TicketChatEvent::TicketInfoShow{false});
            // Both pages that succeed, 8 messages each, must be in before scrolling up, so that
            // only the failing page is left above them.
            ASSERT_TRUE(tavrin::testing::waitUntil([&] { return s.page()->chat() && s.page()->chat()->thread()->count() >= 16; }));
            s.settle();
            s.page()->chat()->thread()->scrollToStart();
            tavrin::testing::settleAfterInput();
            EXPECT_TRUE(s.page()->chat()->thread()->spinnerShown());
        },
        [](Shot& s) { s.repo->endlessChat = true; });
}

// A ticket without messages: the start-chat animation and its line.
TEST(TicketsViewArtifacts, TheChatWithoutMessages)
{
    picture("tickets_chat_empty", [](Shot& s) {
        // Ticket 42, whose sample entry names no comments.
        const Ticket t = s.bloc->state().streaming.tickets()->tickets.at(1);
        s.bloc->add(TicketChatEvent::SelectTicket{t});
        s.bloc->add(TicketChatEvent::TicketInfoShow{false});
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return s.page()->chat() && s.page()->chat()->showsEmptyState(); }));
    });
}

TEST(TicketsViewArtifacts, TheDetailsBesideTheChat)
{
    picture("tickets_details", [](Shot& s) {
        const Ticket t = s.bloc->state().streaming.tickets()->tickets.first();
        s.bloc->add(TicketChatEvent::SelectTicket{t});
        // The wide sheet shows the details on selection alone, so only the compact one needs the
        // steps below.
        if (s.page()->onePane()) {
            // One pane at a time: the details open from the chat's menu.
            ASSERT_TRUE(tavrin::testing::waitUntil([&] { return s.page()->chat() != nullptr; }));
            s.settle();
            s.page()->chat()->chooseMenu(1);
            // The menu's choice takes effect after a delay on the fake time line, so the time has
            // to be moved by that much.
            s.time->advance(ChatPanel::kMenuDelayMs);
        }
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return s.page()->details() && s.page()->chat(); }));
    });
}
