/*
 * Drives the customer list's bloc through a fake use case and checks each state it emits. The list
 * arrives through a watch that the test pushes to, while remote searches wait at a gate until the
 * test opens it, so answers can come late or out of order. The state carries both the visible
 * customers and the full stored list, and the expected states are built with both. Events are
 * handled only once the loop has settled, so each step adds an event, settles, then looks.
 * Debouncing runs on fake time.
 */
#include "features/point_of_sale/view/state/pos_customers_bloc.h"

#include "support/bloc_recorder.h"
#include "support/fake_time.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <utility>

namespace tavrin::pos {
namespace {

using tavrin::testing::FakeTime;
using State = PosCustomersState;
namespace ev = customers_event;

PosCustomerEntity customer(int id, const char* name, const char* phone)
{
    return PosCustomerEntity{id, QString::fromUtf8(name), QString::fromUtf8(phone), std::nullopt};
}

// `s` as the container holds it: every stored customer and the search the list answers.
State at(State s, std::vector<PosCustomerEntity> every, QString search = {})
{
    // The state's own factories take only the visible customers, so the other two fields are
    // filled in here. They count in comparisons, and without them an expected state would not
    // match.
    s.everyCustomer = std::move(every);
    s.search = std::move(search);
    return s;
}

// An answer held back until the test releases it.
struct Gate {
    // Room for one waiter; each search gets a gate of its own.
    std::coroutine_handle<> waiting;
    bool open = false;
    void release()
    {
        open = true;
        // The handle is cleared before resuming, so a second release can't resume a coroutine that
        // may already have finished. Setting open first lets a wait that starts after the release
        // pass straight through.
        if (auto h = std::exchange(waiting, {}))
            h.resume();
    }
};
// Shares its gate, so a copy made on the way into co_await still waits on it.
struct GateAwaiter {
    // Shared ownership keeps the gate alive as long as either the suspended search or the list of
    // gates needs it.
    std::shared_ptr<Gate> gate;
    bool await_ready() const { return gate->open; }
    void await_suspend(std::coroutine_handle<> h) { gate->waiting = h; }
    void await_resume() const {}
};

// A use case whose list the test pushes and whose backend answers on the test's word.
class FakeCustomerUseCase final : public PosCustomerUseCase {
public:
    FakeCustomerUseCase() : PosCustomerUseCase(nullptr) {}

    pos::WatchHandle watchCustomers(QObject*, ListSink<PosCustomerEntity> sink) override
    {
        ++watches;
        // Only the newest sink is kept, so after a restart a push goes to the second watch.
        this->sink = std::move(sink);
        return {};
    }
    QCoro::Task<Result<std::vector<PosCustomerEntity>>> searchCustomersRemote(QString query) override
    {
        // The query and its gate are added together before suspending, so release(i) answers
        // searched[i].
        searched << query;
        auto gate = std::make_shared<Gate>();
        gates << gate;
        // Each answer waits until the test releases it, in any order.
        // Named, not built in the co_await: g++ 12 destroys an aggregate built there twice.
        GateAwaiter held{gate};
        co_await held;
        // The answer is looked up after the release. A query with no entry yields a default-made
        // result.
        co_return answers.value(query);
    }
    QCoro::Task<Result<PosCustomerEntity>> createCustomer(QString phone, QString first, QString last, std::optional<QString>) override
    {
        // The e-mail address isn't recorded, so these tests say nothing about how it is passed on.
        created << phone + QLatin1Char('|') + first + QLatin1Char('|') + last;
        if (createFails)
            co_return fail(Failure::local(QStringLiteral("database is locked")));
        // The returned customer is fixed, whatever was typed. It doesn't enter the list by itself;
        // a test has to push a new list, as the watch would.
        co_return customer(-1, "New", "0500");
    }

    // Needs a sink, so Started must have been handled first.
    void push(std::vector<PosCustomerEntity> list) { sink(list); }
    void release(int i) { gates[i]->release(); }

    ListSink<PosCustomerEntity> sink;
    int watches = 0;
    QStringList searched, created;
    QList<std::shared_ptr<Gate>> gates;
    QHash<QString, Result<std::vector<PosCustomerEntity>>> answers;
    bool createFails = false;
};

class PosCustomersBlocTest : public ::testing::Test {
protected:
    // Settling after Started lets the bloc open its watch before the list is pushed. The second
    // settle handles that list, so each test of this fixture begins with all three customers
    // loaded.
    void SetUp() override
    {
        bloc = std::make_unique<PosCustomersBloc>(useCase, time);
        bloc->add(ev::Started{});
        tavrin::testing::settle();
        useCase->push(all);
        tavrin::testing::settle();
    }
    FakeTime time;
    std::shared_ptr<FakeCustomerUseCase> useCase = std::make_shared<FakeCustomerUseCase>();
    std::unique_ptr<PosCustomersBloc> bloc;
    // The negative id belongs to a customer held only locally, which the backend's answers in
    // these tests don't contain.
    std::vector<PosCustomerEntity> all{customer(500, "Sara Ali", "+966500001000"), customer(501, "Omar Hassan", "0500001001"),
                                       customer(-3, "Sami Local", "0511")};
};

TEST_F(PosCustomersBlocTest, TheWatchFillsTheListAndARestartKeepsTheCachedList)
{
    EXPECT_EQ(bloc->state(), at(State::loaded(all), all));
    // A restart opens a second watch but shows the cached customers while loading, so the list
    // doesn't go blank.
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {ev::Started{}}, {at(State::loading(all), all)}));
    EXPECT_EQ(useCase->watches, 2);
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {ev::StreamFailed{QStringLiteral("disk I/O error")}},
                                              {at(State::error(QStringLiteral("disk I/O error"), all), all)}));
    // Later lists still arrive after a failure.
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {ev::Updated{{all[0]}}}, {at(State::loaded({all[0]}), {all[0]})}));
}

TEST_F(PosCustomersBlocTest, TypingIsDebouncedAndBlankingClearsAtOnce)
{
    bloc->searchDebounced(QStringLiteral("s"));
    time.advance(200);
    // Typing again restarts the wait of 400 ms. The first text would have been due 200 ms from
    // here, yet nothing goes out during the next 399, and the last millisecond sends only "sa".
    bloc->searchDebounced(QStringLiteral("sa"));
    time.advance(399);
    tavrin::testing::settle();
    EXPECT_TRUE(useCase->searched.isEmpty());
    time.advance(1);
    tavrin::testing::settle();
    EXPECT_EQ(useCase->searched, QStringList{QStringLiteral("sa")});
    EXPECT_TRUE(bloc->state().isSearching());

    bloc->searchDebounced(QStringLiteral("om"));
    // A blank text takes effect without any delay: it cancels the waiting "om" and leaves the
    // search for "sa", whose answer is still held back.
    bloc->searchDebounced(QStringLiteral("   "));
    tavrin::testing::settle();
    EXPECT_EQ(bloc->state(), at(State::loaded(all), all));
    time.advance(1000);
    tavrin::testing::settle();
    // The blanked search never went out.
    EXPECT_EQ(useCase->searched, QStringList{QStringLiteral("sa")});
}

TEST_F(PosCustomersBlocTest, TheBackendsAnswerComesFirstAndLocalOnlyMatchesFollowOnce)
{
    // Customer 500 is in both the stored list and the answer, and must appear once. 777 is known
    // only to the backend.
    useCase->answers.insert(QStringLiteral("AL"), std::vector{customer(500, "Sara Ali", "+966500001000"),
                                                              customer(777, "Sultan Remote", "0599")});
    bloc->add(ev::Searched{QStringLiteral(" AL ")});
    tavrin::testing::settle();
    // Local matches at once, case folded: name, phone or e-mail containing "al".
    EXPECT_EQ(useCase->searched, QStringList{QStringLiteral("AL")});
    // "al" is found in "Sara Ali" and "Sami Local" but not in "Omar Hassan". The query is trimmed
    // and keeps its capitals in the state.
    EXPECT_EQ(bloc->state(), at(State::searching({all[0], all[2]}, QStringLiteral("AL")), all, QStringLiteral("AL")));
    useCase->release(0);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !bloc->state().isSearching(); }));
    // The backend's order comes first, then -3, which it didn't return. These entries have blank
    // names and phones and still equal the real ones, so equality of customers depends on neither.
    // The comparisons of states here therefore prove which customers are shown and in what order,
    // not their texts.
    const std::vector<PosCustomerEntity> merged{customer(500, "", ""), customer(777, "", ""), customer(-3, "", "")};
    EXPECT_EQ(bloc->state(), at(State::loaded(merged), all, QStringLiteral("AL")));
}

TEST_F(PosCustomersBlocTest, AnOlderAnswerIsDroppedAndAFailedSearchShowsTheLocalMatches)
{
    useCase->answers.insert(QStringLiteral("sa"), std::vector{customer(900, "Sa Old", "1")});
    useCase->answers.insert(QStringLiteral("om"), fail(Failure::local(QStringLiteral("no connection"))));
    bloc->add(ev::Searched{QStringLiteral("sa")});
    tavrin::testing::settle();
    bloc->add(ev::Searched{QStringLiteral("om")});
    tavrin::testing::settle();
    // Attached after both searches have started, so it records only what the two answers cause.
    tavrin::testing::BlocRecorder<PosCustomersBloc> rec(*bloc);
    useCase->release(0); // "sa" answers late
    useCase->release(1);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !rec.states().empty(); }));
    tavrin::testing::settle();
    // Exactly one state is expected: the late "sa" adds none, and the failed "om" ends as loaded
    // with the local match instead of as an error.
    EXPECT_TRUE(tavrin::testing::sameStates(rec.states(), {at(State::loaded({all[1]}), all, QStringLiteral("om"))}));
}

TEST_F(PosCustomersBlocTest, ACustomerCreatedDuringASearchShowsOnlyOnceTheSearchIsCleared)
{
    bloc->add(ev::Searched{QStringLiteral("sara")});
    tavrin::testing::settle();
    // A copy, so the check doesn't depend on what the bloc does next.
    const State searching = bloc->state();
    ASSERT_TRUE(searching.isSearching());
    bloc->add(ev::CreateRequested{QStringLiteral("0500"), QStringLiteral("New"), QString(), std::nullopt});
    tavrin::testing::settle();
    EXPECT_EQ(useCase->created, QStringList{QStringLiteral("0500|New|")});
    auto withNew = all;
    withNew.push_back(customer(-1, "New", "0500"));
    // Plays the part of the stored list changing after the creation.
    useCase->push(withNew);
    tavrin::testing::settle();
    EXPECT_FALSE(std::any_of(bloc->state().customers.begin(), bloc->state().customers.end(),
                             [](const auto& c) { return c.id == -1; }));
    // The new list is held in the state while the search still answers "sara".
    EXPECT_EQ(bloc->state().everyCustomer, withNew);
    EXPECT_EQ(bloc->state().search, QStringLiteral("sara"));
    EXPECT_TRUE(tavrin::testing::expectStates(*bloc, {ev::SearchCleared{}}, {at(State::loaded(withNew), withNew)}));
    // Lets the held search run to its end instead of staying suspended; its query has been cleared
    // by now.
    useCase->release(0);
}

TEST_F(PosCustomersBlocTest, AFailedCreationKeepsTheListAndSaysWhy)
{
    useCase->createFails = true;
    // The list stays in both the creating and the error state, so a failed creation doesn't empty
    // the screen.
    EXPECT_TRUE(tavrin::testing::expectStates(
        *bloc, {ev::CreateRequested{QStringLiteral("0500"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("a@b.c")}},
        {at(State::creating(all), all), at(State::error(QStringLiteral("database is locked"), all), all)}));
}

TEST(PosCustomersValues, PhoneKeysAndTextForms)
{
    // Spaces, the plus sign, the country code with or without 00, and the leading 0 all fall away,
    // so four ways of writing one number share a key. Text without digits gives an empty key.
    const std::pair<const char*, const char*> keys[] = {{"+966 50 123 4567", "501234567"},
                                                        {"00966501234567", "501234567"},
                                                        {"0501234567", "501234567"},
                                                        {"966501234567", "501234567"},
                                                        {"no digits", ""}};
    for (const auto& [in, key] : keys)
        EXPECT_EQ(normalizePhoneKey(QString::fromUtf8(in)), QString::fromUtf8(key)) << in;
    // Only the length of the query is printed, so what was typed, perhaps a name or a phone
    // number, stays out of the text.
    EXPECT_EQ(describe(PosCustomersEvent(ev::Searched{QStringLiteral("sa")})), QStringLiteral("PosCustomersEvent.searched(query: <2ch>)"));
    EXPECT_EQ(State::searching({}, QStringLiteral("x")).toString(), QStringLiteral("PosCustomersState.searching(customers: [], query: <1ch>)"));
    EXPECT_EQ(State::error(QStringLiteral("m"), {}).toString(), QStringLiteral("PosCustomersState.error(message: m, customers: [])"));
    EXPECT_FALSE(State::loaded({}).isSearching());
    // The search and the stored count are added once they are set; the plain states above print
    // neither.
    EXPECT_EQ(at(State::loaded({}), {customer(1, "A", "1")}, QStringLiteral("sa")).toString(),
              QStringLiteral("PosCustomersState.loaded(customers: [], search: <2ch>, stored: 1)"));
    // Both lists are empty and only the search differs, which must be enough to make the states
    // unequal.
    EXPECT_NE(at(State::loaded({}), {}, QStringLiteral("sa")), State::loaded({}));
}

} // namespace
} // namespace tavrin::pos
