// The ticket container over the real proxy source and a scripted delegate, on fake time: what it
// asks the backend, what it shows and what it drops.
#include "ticket_fixtures.h"

#include "features/tickets/data/datasources/tickets_data_source.h"
#include "features/tickets/data/repositories/ticket_chat_repository_impl.h"
#include "features/tickets/view/state/ticket_chat_bloc.h"
#include "core/services/web_socket/web_socket_notification_service.h"
#include "support/fake_dio.h"
#include "support/fake_time.h"
#include "support/wait.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tickets;
using namespace tavrin::tickets::testing;
using tavrin::testing::FakeDio;
using tavrin::testing::settle;
using net::ApiRoute;
using E = TicketChatEvent;

namespace {

// A missing list and an empty one both give an empty result, so a test that cares about the
// difference checks has_value itself. Order and repeated ids are kept, which lets one comparison
// catch a wrong position or a duplicate.
QList<qint64> idsOf(const std::optional<TicketChat>& chat)
{
    QList<qint64> ids;
    if (chat)
        for (const Ticket& t : chat->tickets)
            ids << t.id;
    return ids;
}

// The statuses of the ticket's local copies, in list order. The server's own messages are in
// msgs.comments and do not appear here.
QList<MessageStatus> statusesOf(const Ticket& t)
{
    QList<MessageStatus> out;
    for (const LocalMessage& m : t.msgs.localeMsg)
        out << m.status;
    return out;
}

// Drives a real bloc, repository and data source; what is faked is the HTTP client and the clock.
// A test scripts the backend function, sends events through run() and then reads state(), the
// recorded requests or both.
class TicketChatBlocTest : public ::testing::Test {
protected:
    // One clock serves the bloc and, in tests that set dio->timers, the answers' latency too, so a
    // single advance() moves both.
    std::shared_ptr<tavrin::testing::FakeTime> time = std::make_shared<tavrin::testing::FakeTime>();
    std::shared_ptr<FakeDio> dio = std::make_shared<FakeDio>();
    // The ticket proxy's answer by the request's "query" (or next-page address); none: refused.
    std::function<std::optional<QJsonValue>(const QString& query)> backend;
    // Filled and emptied by the two callbacks given to the bloc. It is declared before the bloc
    // and so destroyed after it, which keeps it valid should the bloc unregister during its own
    // destruction.
    std::vector<session::SessionResettable*> registry;
    std::shared_ptr<TicketChatBloc> bloc;
    // A copy of the state at every change signal, in order, so that a passing state such as
    // loading can still be checked after the event has settled.
    std::vector<TicketChatFeatureState> seen;
    // Incremented before use, so the first local id in a test is local-1.
    int uuids = 0;

    void SetUp() override
    {
        net::ApiRoutes::install({{ApiRoute::ticket, "/api/tickets"}});
        // The handler captures the fixture and reads backend anew for each request, so a test can
        // swap the script at any point without installing the route again.
        dio->routes.insert(ApiRoute::ticket, [this](const FakeDio::Request& r) -> FakeDio::Answer {
            // A next-page request carries its whole address in the options, while the others put
            // their query in the proxied body. Folding both into one string lets a script match
            // either kind the same way.
            const QString query = r.options.url ? *r.options.url : r.body.value("query").toString();
            // Calling an empty std::function throws, so this check is what lets a test write
            // backend = nullptr to mean that the server is down. A script returning nullopt ends
            // in the same connection error.
            if (backend)
                if (auto answer = backend(query))
                    return *answer;
            return RestClientException::connection({"offline", "offline"}, std::nullopt, "down");
        });
        auto repository = std::make_shared<TicketChatRepositoryImpl>(std::make_shared<TicketsDataSourceImpl>(dio));
        TicketsUseCases u = tavrin::tickets::testing::useCasesOver(repository);
        TicketsCollaborators c;
        c.registerResettable = [this](session::SessionResettable* r) { registry.push_back(r); };
        c.unregisterResettable = [this](session::SessionResettable* r) { std::erase(registry, r); };
        c.newId = [this] { return QStringLiteral("local-%1").arg(++uuids); };
        bloc = std::make_shared<TicketChatBloc>(std::move(u), std::move(c), time, time);
        QObject::connect(bloc.get(), &BlocBase::stateChanged, [this] { seen.push_back(bloc->state()); });
    }
    // Runs before the fixture's members are destroyed, so the client, the clock and the state log
    // are still there for whatever closing sets off.
    void TearDown() override { bloc->closeTickets(); }

    // Adds one event and lets the pending work finish. With a latency set on the client this
    // returns while the request is still in flight; the test must then advance the clock and
    // settle again to see the answer.
    void run(E::Variant e)
    {
        bloc->add(std::move(e));
        settle();
    }
    // Lists what was asked, in order, using the same choice between address and body as the route
    // handler, so the strings match those the scripts compare with.
    [[nodiscard]] QStringList queries() const
    {
        QStringList out;
        for (const auto& r : dio->requests)
            out << (r.options.url ? *r.options.url : r.body.value("query").toString());
        return out;
    }
    const TicketChatFeatureState& state() const { return bloc->state(); }
    // The main list loaded with these tickets, one page.
    void loadMain(const QJsonArray& tickets)
    {
        // The tickets are captured by value because the script stays installed after this call
        // returns. It knows the first page alone, so a test that expects other requests to succeed
        // must replace it.
        backend = [tickets](const QString& q) -> std::optional<QJsonValue> {
            if (q == "?per_page=10")
                return ticketPageJson(tickets);
            return std::nullopt;
        };
        run(E::Started{false, true});
        run(E::FetchTickets{true});
        // Forgets the loading request, so later checks on the request log count just what the test
        // itself caused.
        dio->requests.clear();
    }
};

// Page one holds tickets 1 and 2, page two holds 2 and 3. The repeated ticket 2 is merged, giving
// 1, 2, 3 instead of four entries.
TEST_F(TicketChatBlocTest, MainListPagesMergeRepeatedTicketsAndStopAtTheLastPage)
{
    const QString next = QStringLiteral("https://t.example.com/api/tickets?page=2");
    backend = [&](const QString& q) -> std::optional<QJsonValue> {
        if (q == "?per_page=10")
            return ticketPageJson(QJsonArray{ticketJson(1), ticketJson(2)}, next, 3);
        // The page size is added to the server's next address again, so this is the exact string
        // the second request must have.
        if (q == next + "&per_page=10")
            return ticketPageJson(QJsonArray{ticketJson(2), ticketJson(3)}, QJsonValue(), 3);
        return std::nullopt;
    };
    run(E::Started{false, true});
    run(E::FetchTickets{true});
    // The size is unsigned, so without this guard the index below would wrap around on a log with
    // fewer than two states. The entry before the last must be the loading state, the last one the
    // loaded page.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(seen.at(seen.size() - 2).streaming.isLoading());
    EXPECT_FALSE(state().streaming.hasReachedMax());
    run(E::FetchTickets{false});
    EXPECT_EQ(idsOf(state().tickets), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(idsOf(state().streaming.tickets()), (QList<qint64>{1, 2, 3}));
    EXPECT_TRUE(state().streaming.hasReachedMax());
    // Once the last page is in, a further fetch must end without a request; comparing the log's
    // size before and after shows that.
    const auto asked = dio->requests.size();
    run(E::FetchTickets{false});
    EXPECT_EQ(dio->requests.size(), asked);
}

// Unlike the main list, search pages are appended as they come: 4, 5 followed by 5 gives 4, 5, 5.
TEST_F(TicketChatBlocTest, SearchPagesAppendAndContinueTheStoredText)
{
    const QString next = QStringLiteral("https://t.example.com/api/tickets?page=2");
    backend = [&](const QString& q) -> std::optional<QJsonValue> {
        // The typed text is percent-encoded, so its ampersand becomes %26 and cannot be read as
        // the start of another query parameter.
        if (q == "?search=jam%20%26%20fix")
            return ticketPageJson(QJsonArray{ticketJson(4), ticketJson(5)}, next);
        // The next address does not contain the search text, so it is added again from the stored
        // query.
        if (q == next + "&search=jam%20%26%20fix")
            return ticketPageJson(QJsonArray{ticketJson(5)});
        return std::nullopt;
    };
    run(E::Started{false, true});
    run(E::SearchTickets{QStringLiteral("jam & fix")});
    // An event without text asks for the next page of the search already running.
    run(E::SearchTickets{});
    EXPECT_EQ(idsOf(state().streaming.tickets()), (QList<qint64>{4, 5, 5}));
    EXPECT_TRUE(state().isSearch());
    // Search results live in the streaming slice; the main list was not loaded here and must stay
    // unset.
    EXPECT_FALSE(state().tickets.has_value());
    EXPECT_EQ(bloc->searchQuery(), QStringLiteral("jam & fix"));
}

TEST_F(TicketChatBlocTest, SelectingMarksReadOnlyWithUnreadMessages)
{
    // The second argument is the unread count: ticket 1 has none, ticket 2 has three.
    loadMain(QJsonArray{ticketJson(1), ticketJson(2, 3)});
    backend = [](const QString& q) -> std::optional<QJsonValue> {
        if (q == "/2")
            return QJsonObject{{"message", "ok"}};
        return std::nullopt;
    };
    run(E::SelectTicket{state().tickets->tickets.at(0)});
    // With nothing unread there is nothing to mark, so opening the ticket costs no request.
    EXPECT_TRUE(dio->requests.empty());
    EXPECT_TRUE(state().showTicketInfo);

    run(E::SelectTicket{state().tickets->tickets.at(1)});
    EXPECT_EQ(queries(), QStringList{"/2"});
    // The selected ticket and the list's entry are both checked, because a count cleared in one of
    // them would leave the other showing unread messages.
    EXPECT_EQ(state().selectedTicket->unreadComments, 0);
    EXPECT_EQ(state().tickets->tickets.at(1).unreadComments, 0);
    EXPECT_FALSE(state().hasUnReadChats());
}

TEST_F(TicketChatBlocTest, AFailedMarkReadLeavesTheCounts)
{
    loadMain(QJsonArray{ticketJson(2, 3)});
    backend = nullptr;
    run(E::MarkAsRead{state().tickets->tickets.at(0)});
    // The request did go out and was refused, so the count of 3 below is kept because of the
    // failure and not because nothing was tried.
    EXPECT_EQ(queries(), QStringList{"/2"});
    EXPECT_EQ(state().tickets->tickets.at(0).unreadComments, 3);
    EXPECT_TRUE(state().hasUnReadChats());
}

// A refused creation shows in the createTicket slice while the loaded list stays usable. An
// accepted one puts the list's slice back to initial, and it is still initial once everything has
// settled.
TEST_F(TicketChatBlocTest, CreateFailsItsOwnSliceOrStartsTheListOver)
{
    loadMain(QJsonArray{ticketJson(1)});
    backend = nullptr;
    run(E::CreateTicket{CreateTicketParams{"Jam", "It jams", "Hardware", "Issue", 3, {}}});
    EXPECT_TRUE(state().createTicket.isError());
    EXPECT_TRUE(state().streaming.isLoaded());

    backend = [](const QString&) -> std::optional<QJsonValue> { return QJsonObject{{"message", "created"}}; };
    run(E::CreateTicket{CreateTicketParams{"Jam", "It jams", "Hardware", "Issue", 3, {}}});
    EXPECT_TRUE(state().createTicket.isLoaded());
    EXPECT_TRUE(state().streaming.isInitial());
}

// A message for ticket 2 turns the order 1, 2 into 2, 1, raises its unread count to 1 and adds the
// unknown sender to its participants.
TEST_F(TicketChatBlocTest, ALiveChatMovesItsTicketUpOnceAndFetchesAnUnlistedOne)
{
    loadMain(QJsonArray{ticketJson(1), ticketJson(2)});
    const QJsonObject newcomer = user(8, "Agent Eight");
    run(E::RecieveChat{chatFromMap(chatJson(70, 2, "hello", 0, newcomer)), "insert"});
    EXPECT_EQ(idsOf(state().tickets), (QList<qint64>{2, 1}));
    // This reference points into the current state and must not be used after the next event,
    // which is why the later checks read the state afresh.
    const Ticket& top = state().tickets->tickets.at(0);
    EXPECT_EQ(top.unreadComments, 1);
    EXPECT_EQ(top.msgs.comments.at(0).id, 70);
    EXPECT_EQ(top.participants.last().name, QStringLiteral("Agent Eight"));

    // The same message id delivered twice must count once: still one unread and one comment.
    run(E::RecieveChat{chatFromMap(chatJson(70, 2, "hello", 0, newcomer)), "insert"});
    EXPECT_EQ(state().tickets->tickets.at(0).unreadComments, 1);
    EXPECT_EQ(state().tickets->tickets.at(0).msgs.comments.size(), 1);

    backend = [](const QString& q) -> std::optional<QJsonValue> {
        if (q == "?search=9")
            return ticketPageJson(QJsonArray{ticketJson(9)});
        return std::nullopt;
    };
    // Ticket 9 is not in the list, so the bloc looks it up by searching for its id and places the
    // result on top. The expected log holds that one query, so the two earlier messages caused no
    // request while the clock stood still.
    run(E::RecieveChat{chatFromMap(chatJson(71, 9)), "insert"});
    EXPECT_EQ(queries(), QStringList{"?search=9"});
    EXPECT_EQ(idsOf(state().tickets), (QList<qint64>{9, 2, 1}));
}

TEST_F(TicketChatBlocTest, ALiveChatLeavesTheThreadsOtherMessagesAndTheStateBeforeAsTheyWere)
{
    QJsonObject comments{{"data", QJsonArray{chatJson(6, 1, "b", 1), chatJson(5, 1, "a", 1)}}};
    loadMain(QJsonArray{ticketJson(1, 0, {{"comments", comments}})});
    run(E::SelectTicket{state().tickets->tickets.at(0)});
    // Taken by value so that it outlives the state it came from; if an insertion changed the
    // shared messages in place, its size would no longer be 2 below.
    const ChatComments before = state().selectedTicket->msgs.comments;

    run(E::RecieveChat{chatFromMap(chatJson(7, 1, "c", 0)), "insert"});
    const ChatComments after = state().selectedTicket->msgs.comments;
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after.at(0).originalText, QStringLiteral("c"));
    EXPECT_EQ(before.size(), 2);
    // The messages it had are the very ones the state before held, not copies of them, and the
    // list shows the same ones.
    EXPECT_EQ(after.entries()[1], before.entries()[0]);
    EXPECT_EQ(after.entries()[2], before.entries()[1]);
    EXPECT_TRUE(state().tickets->tickets.at(0).msgs.comments.isSharedWith(after));

    // From 7, 6, 5 the middle message goes, leaving 7 and 5. The entries are compared with the
    // earlier lists to show that deleting does not copy the survivors either, and the list of
    // three keeps its size.
    run(E::DelChat{1, "6", "delete"});
    const ChatComments fewer = state().selectedTicket->msgs.comments;
    ASSERT_EQ(fewer.size(), 2);
    EXPECT_EQ(fewer.entries()[0], after.entries()[0]);
    EXPECT_EQ(fewer.entries()[1], before.entries()[1]);
    EXPECT_EQ(after.size(), 3);
}

// The server's count is 1 although two of the messages, 5 and 6, are unread, so deleting both
// would give -1 without a floor.
TEST_F(TicketChatBlocTest, DeletingAChatLowersTheUnreadCountNeverBelowZero)
{
    QJsonObject comments{{"data", QJsonArray{chatJson(5, 1, "a", 0), chatJson(6, 1, "b", 0), chatJson(7, 1, "c", 1)}}};
    loadMain(QJsonArray{ticketJson(1, 1, {{"comments", comments}}), ticketJson(2)});
    struct Case {
        QString chatId;
        qint64 unread;
        qsizetype messages;
    };
    // The cases run in order on one ticket. Deleting 7, already read, keeps the count at 1; 5
    // lowers it to 0; 6 leaves it at 0. An id that is not a number and one that is unknown change
    // nothing.
    for (const Case& c : {Case{"7", 1, 2}, Case{"5", 0, 1}, Case{"6", 0, 0}, Case{"abc", 0, 0}, Case{"99", 0, 0}}) {
        run(E::DelChat{1, c.chatId, "delete"});
        const Ticket& t = state().tickets->tickets.at(0);
        EXPECT_EQ(t.unreadComments, c.unread) << c.chatId.toStdString();
        EXPECT_EQ(t.msgs.comments.size(), c.messages) << c.chatId.toStdString();
    }
}

TEST_F(TicketChatBlocTest, LiveTicketChangesLeaveTheSearchListAlone)
{
    loadMain(QJsonArray{ticketJson(1), ticketJson(2)});
    const QString next = QStringLiteral("https://t.example.com/api/tickets?page=2");
    backend = [&](const QString& q) -> std::optional<QJsonValue> {
        if (q == "?search=x")
            return ticketPageJson(QJsonArray{ticketJson(2)}, next);
        if (q == next + "&search=x")
            return ticketPageJson(QJsonArray{ticketJson(3)});
        return std::nullopt;
    };
    // The main list stays in state().tickets through the restart and the search, so both lists
    // exist side by side when the live events arrive.
    run(E::Started{false, true});
    run(E::SearchTickets{QStringLiteral("x")});
    run(E::SelectTicket{state().streaming.tickets()->tickets.at(0)});

    run(E::UpdateTicket{ticket(2, 0, {{"status", "complete"}})});
    EXPECT_EQ(state().selectedTicket->status, QStringLiteral("complete"));
    // A ticket already listed replaces its entry.
    run(E::InsertTicket{ticket(1, 0, {{"title", "Renamed"}})});
    EXPECT_EQ(idsOf(state().tickets), (QList<qint64>{1, 2}));
    EXPECT_EQ(state().tickets->tickets.at(0).title, QStringLiteral("Renamed"));
    // The live events have put the main list back into the streaming slice, so the search results
    // are out of view here and must be brought back below.
    EXPECT_FALSE(state().isSearch());

    // Ticket 1 is not the selected one, so deleting it leaves the info pane open. Deleting the
    // selected ticket 2 clears the selection and closes the pane.
    run(E::DeletTicket{1});
    EXPECT_EQ(idsOf(state().tickets), QList<qint64>{2});
    EXPECT_TRUE(state().showTicketInfo);
    run(E::DeletTicket{2});
    EXPECT_FALSE(state().selectedTicket.has_value());
    EXPECT_FALSE(state().showTicketInfo);

    // The search list still holds what it found, unchanged by the live events.
    run(E::SearchTickets{});
    // Asking for the next page brings the stored search back: ticket 2 is still there and still
    // open, although the main list saw it completed and then deleted, and ticket 3 is appended.
    ASSERT_TRUE(state().isSearch());
    EXPECT_EQ(idsOf(state().streaming.tickets()), (QList<qint64>{2, 3}));
    EXPECT_EQ(state().streaming.tickets()->tickets.at(0).status, QStringLiteral("open"));
}

// Each message restarts a 300 ms wait. They arrive at 0, 100 and 200 ms, so the request is due at
// 500.
TEST_F(TicketChatBlocTest, ChatsCloseTogetherCauseOnePreviewRequest)
{
    loadMain(QJsonArray{ticketJson(1)});
    backend = [](const QString& q) -> std::optional<QJsonValue> {
        if (q == "?per_page=5")
            return ticketPageJson(QJsonArray{ticketJson(1), ticketJson(2), ticketJson(3), ticketJson(4), ticketJson(5),
                                             ticketJson(6)},
                                  QJsonValue(), 12);
        return std::nullopt;
    };
    for (qint64 id : {80, 81, 82}) {
        run(E::RecieveChat{chatFromMap(chatJson(id, 1)), "insert"});
        time->advance(100);
        settle();
    }
    // The preview counts as loading from the first message on, before a request exists.
    EXPECT_TRUE(bloc->landingTicketsLoading());
    EXPECT_TRUE(dio->requests.empty());
    // The loop ended at 300 ms; 199 more make 499, one short of the due time, and the next step
    // reaches 500.
    time->advance(199);
    settle();
    EXPECT_TRUE(dio->requests.empty());
    time->advance(1);
    settle();
    EXPECT_EQ(queries(), QStringList{"?per_page=5"});
    EXPECT_EQ(bloc->landingTickets().size(), 5);
    EXPECT_EQ(bloc->landingTicketsMeta(), (LandingTicketsMeta{true, 12}));
    EXPECT_FALSE(bloc->landingTicketsLoading());

    // The reset empties the preview and the main list. Advancing well past the wait shows that no
    // timer was left to send a second request.
    bloc->onSessionReset(false);
    settle();
    time->advance(1000);
    settle();
    EXPECT_TRUE(bloc->landingTickets().isEmpty());
    EXPECT_FALSE(bloc->landingTicketsLoading());
    EXPECT_EQ(dio->requests.size(), 1u);
    EXPECT_FALSE(state().tickets.has_value());
    EXPECT_TRUE(state().streaming.isInitial());
}

TEST_F(TicketChatBlocTest, AnswersBegunBeforeAResetAreDropped)
{
    // Makes the client answer on the fake clock, so the reset can fall between the request and its
    // answer.
    dio->timers = time.get();
    dio->latencyMs.insert(ApiRoute::ticket, 500);
    backend = [](const QString&) -> std::optional<QJsonValue> { return ticketPageJson(QJsonArray{ticketJson(1)}); };
    run(E::Started{false, true});
    run(E::FetchTickets{true});
    bloc->onSessionReset(false);
    settle();
    // Past the 500 ms latency, so the answer has really arrived and is seen to be dropped, not
    // merely late.
    time->advance(600);
    settle();
    EXPECT_FALSE(state().tickets.has_value());
    EXPECT_FALSE(state().streaming.isLoaded());
}

TEST_F(TicketChatBlocTest, ASendShowsAPendingCopyThatTurnsReceivedOrFailedAndResends)
{
    loadMain(QJsonArray{ticketJson(7)});
    run(E::SelectTicket{state().tickets->tickets.at(0)});
    // Set after the list is loaded and the ticket selected, because run() by itself would not wait
    // out a latency.
    dio->timers = time.get();
    dio->latencyMs.insert(ApiRoute::ticket, 100);
    qint64 serverIds = 500;
    // The script captures this flag by reference, so flipping it takes the server down or up
    // without replacing the script.
    bool up = true;
    backend = [&](const QString& q) -> std::optional<QJsonValue> {
        if (q == "/7/chats" && up)
            return chatJson(++serverIds, 7);
        return std::nullopt;
    };
    run(E::SendChat{SendChatParams{"hello", 7}});
    ASSERT_EQ(state().selectedTicket->msgs.localeMsg.size(), 1);
    EXPECT_EQ(state().selectedTicket->msgs.localeMsg.at(0).status, MessageStatus::pending);
    EXPECT_TRUE(state().sendChat.isLoading());
    time->advance(100);
    settle();
    EXPECT_EQ(statusesOf(*state().selectedTicket), QList<MessageStatus>{MessageStatus::recieved});
    // The counter is raised before use, so the first confirmed message has id 501. The listed
    // ticket must receive it as well as the selected one.
    EXPECT_EQ(state().selectedTicket->msgs.comments.at(0).id, 501);
    EXPECT_EQ(state().tickets->tickets.at(0).msgs.comments.size(), 1);
    const QJsonObject sentBody = dio->last(ApiRoute::ticket)->body;
    EXPECT_EQ(sentBody.value("message").toString(), QStringLiteral("hello"));

    up = false;
    run(E::SendChat{SendChatParams{"again", 7}});
    time->advance(100);
    settle();
    EXPECT_TRUE(state().sendChat.isError());
    // A copy, since the resend below replaces the state it was read from.
    const LocalMessage failed = state().selectedTicket->msgs.localeMsg.at(1);
    EXPECT_EQ(failed.status, MessageStatus::failed);

    up = true;
    // Sending the failed copy itself, instead of new parameters, reuses its entry: same place,
    // same id, and the status sending where a first attempt shows pending.
    run(E::SendChat{failed});
    EXPECT_EQ(state().selectedTicket->msgs.localeMsg.at(1).status, MessageStatus::sending);
    EXPECT_EQ(state().selectedTicket->msgs.localeMsg.at(1).id, failed.id);
    time->advance(100);
    settle();
    EXPECT_EQ(statusesOf(*state().selectedTicket),
              (QList<MessageStatus>{MessageStatus::recieved, MessageStatus::recieved}));
    EXPECT_EQ(dio->last(ApiRoute::ticket)->body.value("message").toString(), QStringLiteral("again"));
}

TEST_F(TicketChatBlocTest, ChatPagesReplaceTheEmbeddedMessagesThenAppendAndPruneConfirmedCopies)
{
    QJsonObject embedded{{"data", QJsonArray{chatJson(1, 7)}}, {"has_more_page", true}};
    loadMain(QJsonArray{ticketJson(7, 0, {{"comments", embedded}})});
    run(E::SelectTicket{state().tickets->tickets.at(0)});
    backend = [](const QString& q) -> std::optional<QJsonValue> {
        if (q == "/7/chats")
            return chatJson(q.size() + 600, 7);
        return std::nullopt;
    };
    // Two confirmed copies.
    backend = [n = 600](const QString& q) mutable -> std::optional<QJsonValue> {
        if (q == "/7/chats")
            return chatJson(++n, 7);
        if (q == "/7/chats?cursor=null")
            return chatPageJson(QJsonArray{chatJson(40, 7)}, "c2", true);
        if (q == "/7/chats?cursor=c2")
            return chatPageJson(QJsonArray{chatJson(30, 7), chatJson(29, 7), chatJson(28, 7), chatJson(27, 7),
                                           chatJson(26, 7)});
        return std::nullopt;
    };
    run(E::SendChat{SendChatParams{"a", 7}});
    run(E::SendChat{SendChatParams{"b", 7}});
    ASSERT_EQ(statusesOf(*state().selectedTicket),
              (QList<MessageStatus>{MessageStatus::recieved, MessageStatus::recieved}));
    dio->requests.clear();

    run(E::FetchChat{});
    // A single event led to both pages: the first brought one message with more to follow, and the
    // bloc went on to cursor c2 by itself.
    EXPECT_EQ(queries(), (QStringList{"/7/chats?cursor=null", "/7/chats?cursor=c2"}));
    QList<qint64> ids;
    for (const Chat& c : state().selectedTicket->msgs.comments)
        ids << c.id;
    // The embedded message 1 and the confirmed 601 and 602 gave way to the first page's 40; the
    // second page was then appended behind it.
    EXPECT_EQ(ids, (QList<qint64>{40, 30, 29, 28, 27, 26}));
    // The page of one dropped one copy, the page of five the other.
    EXPECT_TRUE(state().selectedTicket->msgs.localeMsg.isEmpty());
    EXPECT_FALSE(state().selectedTicket->msgs.pagination.hasMorePages);
    const auto asked = dio->requests.size();
    run(E::FetchChat{});
    EXPECT_EQ(dio->requests.size(), asked);
}

// The channel's frame holds its payload as JSON text inside data, not as a nested object, so a
// handler has to parse that string first.
QJsonObject frameOf(const QJsonObject& payload)
{
    return {{"data", QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact))}};
}

TEST_F(TicketChatBlocTest, FramesFromTheChannelBecomeLiveChanges)
{
    loadMain(QJsonArray{ticketJson(1), ticketJson(2)});
    QJsonObject chat = chatJson(0, 2, "from support", 0);
    // On the channel a message's id comes as comment_id, so the plain id is removed to show that
    // the handler does not depend on it.
    chat.remove("id");
    chat.insert("feature_type", "ticket-comment");
    chat.insert("opt", "insert");
    chat.insert("comment_id", 77);
    realtime::WebSocketTicketChatsService::handleChats(frameOf(chat), bloc.get());
    settle();
    EXPECT_EQ(idsOf(state().tickets), (QList<qint64>{2, 1}));
    EXPECT_EQ(state().tickets->tickets.at(0).msgs.comments.at(0).id, 77);

    realtime::WebSocketTicketChatsService::handleChats(
        frameOf({{"feature_type", "ticket-comment"}, {"opt", "delete"}, {"ticket_id", 2}, {"comment_id", "77"}}), bloc.get());
    settle();
    EXPECT_TRUE(state().tickets->tickets.at(0).msgs.comments.isEmpty());
    EXPECT_EQ(state().tickets->tickets.at(0).unreadComments, 0);

    realtime::WebSocketTicketChatsService::handleTickets(
        frameOf({{"feature_type", "ticket-info"}, {"opt", "update"}, {"ticket", ticketJson(1, 0, {{"status", "complete"}})}}),
        bloc.get());
    // A ticket that does not decode is dropped.
    realtime::WebSocketTicketChatsService::handleTickets(
        frameOf({{"feature_type", "ticket-info"}, {"opt", "insert"}, {"ticket", QJsonObject{{"id", 5}}}}), bloc.get());
    settle();
    // An update changes ticket 1 where it stands, without moving it up as a message would, and the
    // undecodable ticket 5 has not been added.
    EXPECT_EQ(idsOf(state().tickets), (QList<qint64>{2, 1}));
    EXPECT_EQ(state().tickets->tickets.at(1).status, QStringLiteral("complete"));
}

} // namespace
