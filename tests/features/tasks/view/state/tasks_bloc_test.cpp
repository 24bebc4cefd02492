// The board container against a scripted repository on fake time: what it asks, what it shows
// and in which order.
#include "fake_tasks_repository.h"

#include "features/tasks/view/state/tasks_bloc.h"
#include "support/fake_time.h"
#include "support/wait.h"

#include <QDate>
#include <QUuid>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tasks;
using namespace tavrin::tasks::testing;
using tavrin::testing::settle;
using E = TasksEvent;

namespace {

// Keeps the list's order, so comparing the result with a literal list checks the sorting as well
// as the content.
QList<qint64> idsOf(const TaskList& tasks)
{
    QList<qint64> ids;
    for (const TaskEntity& t : tasks)
        ids << t.id;
    return ids;
}

QList<qint64> idsOf(const TasksState& slice) { return idsOf(slice.tasksOrEmpty()); }

// A task the fixture's actor is responsible for. The insert replaces any "responsible" passed in
// extra, so a task of somebody else has to be built with task() directly.
TaskEntity mine(qint64 id, QJsonObject extra = {})
{
    extra.insert("responsible", user(7, "Me"));
    return task(id, extra);
}

// Each test gets a fresh container wired to a fake clock, a scripted repository and a session made
// of lambdas over the fixture's own fields. Tests script the repository through its callbacks,
// send events with run(), move time with advance(), then read state() or the recorded states.
class TasksBlocTest : public ::testing::Test {
protected:
    std::shared_ptr<tavrin::testing::FakeTime> time = std::make_shared<tavrin::testing::FakeTime>();
    std::shared_ptr<FakeTasksRepository> repo = std::make_shared<FakeTasksRepository>();
    // Read through a lambda each time the container asks, so a change here takes effect without
    // building the container again. The 7 must match the user id that mine() puts in.
    std::optional<qint64> actor = 7;
    // Non-owning pointers, written by the register and unregister callbacks. Declared before bloc,
    // so it is destroyed after it and a late unregister still finds a live vector.
    std::vector<session::SessionResettable*> registry;
    std::shared_ptr<TasksBloc> bloc;
    // Copies of the state, one per stateChanged, oldest first. Comparing the size before and after
    // an event proves that nothing was emitted, and a state that is soon replaced can still be
    // found here. A second make() does not clear it.
    std::vector<TasksFeaturesState> seen;

    void SetUp() override { make(); }
    // Closes the container while the fields its callbacks capture are still alive. One test has
    // already closed it by then, so closeTasks has to accept a second call.
    void TearDown() override
    {
        if (bloc)
            bloc->closeTasks();
    }

    // Binds a new container to whatever repo points at now. Scripts set on that object later still
    // take effect, but swapping the repo pointer itself needs another make().
    void make()
    {
        TasksUseCases u = useCasesOver(repo);
        TasksSession s;
        s.actorId = [this] { return actor; };
        s.registerResettable = [this](session::SessionResettable* r) { registry.push_back(r); };
        s.unregisterResettable = [this](session::SessionResettable* r) { std::erase(registry, r); };
        // The same fake time is passed as both timer factory and clock, so timers and time
        // readings cannot drift apart.
        bloc = std::make_shared<TasksBloc>(std::move(u), std::move(s), time, time);
        QObject::connect(bloc.get(), &BlocBase::stateChanged, [this] { seen.push_back(bloc->state()); });
    }
    // Settling runs what is queued but does not move the fake time. With a repository latency set,
    // the answer is therefore still outstanding when this returns, which is how tests look at
    // loading states.
    void run(TasksEvent::Variant e)
    {
        bloc->add(std::move(e));
        settle();
    }
    // Settles after the move, so that whatever the fired timers queued is done before the test
    // looks. A timer started by that work begins at the new time, which is why some tests move
    // time in two steps.
    void advance(qint64 ms)
    {
        time->advance(ms);
        settle();
    }
    // Installs a successful script and loads it at once. The script stays in place afterwards and
    // replaces an earlier one, such as a failing script. It holds its own copy of the members
    // because it runs after this call's arguments are gone.
    void withDropdownMembers(QList<User> members)
    {
        repo->dropdowns = [members] {
            TaskDropdownResults r;
            r.dropdowns.departmentMembers = members;
            return Result<TaskDropdownResults>(r);
        };
        run(E::GetDropdownValues{});
    }
    const TasksFeaturesState& state() const { return bloc->state(); }
};

// --- lists, filters, write-back

TEST_F(TasksBlocTest, ListQueriesPerTabAndPage)
{
    // The first page holds task 1 and cursor c1; a query with a cursor gets task 2 and no further
    // cursor. The list must therefore end as 1, 2 with no next page.
    repo->user = [](const QString& q) {
        return FakeTasksRepository::page({mine(q.contains("cursor") ? 2 : 1)},
                                          q.contains("cursor") ? std::nullopt : std::optional<QString>("c1"));
    };
    repo->reporter = [](const QString&) { return FakeTasksRepository::page({}, QStringLiteral("r1")); };

    run(E::GetReporterTasks{std::nullopt, false});
    run(E::GetReporterTasks{std::nullopt, true});
    run(E::GetTeamTasks{std::nullopt, false});
    run(E::GetUserTasks{QStringLiteral("q=1"), false, true});
    // The query given with a next-page request has no effect: the stored q=1 goes out again beside
    // the cursor.
    run(E::GetUserTasks{QStringLiteral("ignored"), true, true});
    run(E::GetUserTasks{std::nullopt, true, true});

    // Queries are compared as exact strings, so the order of parameters counts. The reporter list
    // carries its fixed parameter first, while a team list without a filter sends an empty string
    // rather than a lone question mark.
    EXPECT_EQ(repo->reporterQueries, (QStringList{"?is_reporter=true", "?is_reporter=true&cursor=r1"}));
    EXPECT_EQ(repo->teamQueries, (QStringList{""}));
    // A further page keeps the first page's query; without a cursor nothing more is asked.
    EXPECT_EQ(repo->userQueries, (QStringList{"?q=1", "?cursor=c1&q=1"}));
    EXPECT_EQ(idsOf(state().userTasks), (QList<qint64>{1, 2}));
    EXPECT_FALSE(state().userTasks.hasNext());
    EXPECT_EQ(bloc->queryOf(TaskTab::assigned), QStringLiteral("q=1"));
}

TEST_F(TasksBlocTest, AFailedPageShowsTheErrorAndTheNextPageBringsTheListBack)
{
    int calls = 0;
    // Call 1 gives task 1 and cursor c1, call 2 fails, call 3 gives task 3. A final list of 1, 3
    // shows that the error kept both the loaded tasks and the cursor needed to go on.
    repo->team = [&](const QString&) -> Result<TasksResult> {
        ++calls;
        if (calls == 2)
            return fail(Failure::serverError());
        return FakeTasksRepository::page({task(calls)}, QStringLiteral("c%1").arg(calls));
    };
    run(E::GetTeamTasks{std::nullopt, false});
    run(E::GetTeamTasks{std::nullopt, true});
    EXPECT_TRUE(state().teamTasks.isError());
    run(E::GetTeamTasks{std::nullopt, true});
    EXPECT_EQ(idsOf(state().teamTasks), (QList<qint64>{1, 3}));
}

TEST_F(TasksBlocTest, UpdateFilterStoresTheFilterAndLoadsItsList)
{
    const TaskFilter f = TaskFilter({}, {"high"}, {}, {}).applyFilters();
    // The two flags together choose the list: true, true is the leader's; false, true the
    // reporter's; false, false, used further down, the user's own.
    run(E::UpdateFilter{f, true, true});
    EXPECT_EQ(bloc->filterOf(TaskTab::leader), f);
    EXPECT_EQ(repo->teamQueries, (QStringList{"?" + *f.query()}));
    EXPECT_TRUE(repo->reporterQueries.isEmpty());

    run(E::UpdateFilter{f, false, true});
    EXPECT_EQ(repo->reporterQueries, (QStringList{"?is_reporter=true&" + *f.query()}));
}

TEST_F(TasksBlocTest, AnEditedTaskSortingPastALoadedPageIsLeftOut)
{
    // A cursor is left, so tasks that sort after 2 May may still be on the server. An edited task
    // due 1 June has no known place among the loaded ones and is taken out until its page is
    // loaded.
    repo->user = [](const QString&) {
        return FakeTasksRepository::page({mine(1, {{"due_date", "2025-05-01"}}), mine(2, {{"due_date", "2025-05-02"}})},
                                          QStringLiteral("more"));
    };
    repo->team = [](const QString&) { return FakeTasksRepository::page({mine(1, {{"due_date", "2025-05-01"}})}); };
    run(E::GetUserTasks{std::nullopt, false, true});
    // The team list has no next page: there the entry goes to the end.
    actor = 7;
    const TaskEntity later = mine(1, {{"due_date", "2025-06-01"}});
    run(E::SelectedTask{later, false, false});
    // Writes the selected task back into the lists. The selection holds the June date while the
    // list still holds the May one.
    run(E::UpdateTaskList{});
    EXPECT_EQ(idsOf(state().userTasks), (QList<qint64>{2}));

    // The same two tasks without a cursor: the list is complete, so the June task has a certain
    // place at the end and the result is 2, 1.
    repo->user = [](const QString&) {
        return FakeTasksRepository::page({mine(1, {{"due_date", "2025-05-01"}}), mine(2, {{"due_date", "2025-05-02"}})});
    };
    run(E::GetUserTasks{std::nullopt, false, true});
    // Loading the list again did not touch the selection, so the June version is still the one
    // written back.
    run(E::UpdateTaskList{});
    EXPECT_EQ(idsOf(state().userTasks), (QList<qint64>{2, 1}));
}

// --- edits

TEST_F(TasksBlocTest, AnEditShowsTheReloadedTaskWithTheKeptEditRight)
{
    repo->update = [](const TaskParams& p) {
        return Result<UpdateTaskResult>(UpdateTaskResult{MessageMap{{"en", "Saved"}}, mine(p.taskId, {{"can_edit", true}})});
    };
    // Both the update and the reload say can_edit is true, while the task selected before the edit
    // says false. The false expected below can only come from that earlier selection.
    repo->show = [](const QString&) { return Result<ShowTaskEntity>(ShowTaskEntity{mine(4, {{"status", "Done"}, {"can_edit", true}})}); };
    run(E::SelectedTask{mine(4, {{"can_edit", false}}), false, false});
    TaskParams p;
    p.taskId = 4;
    p.status = QStringLiteral("Done");
    // The last number is the request id. It comes back in taskActions, on success and on failure
    // alike, so the asker can tell its own answer from another's.
    run(E::EditTask{p, QStringLiteral("status"), 11});

    EXPECT_EQ(repo->shows, (QStringList{"/4"}));
    ASSERT_TRUE(state().selectedTask.has_value());
    EXPECT_EQ(state().selectedTask->status, QStringLiteral("Done"));
    EXPECT_EQ(state().selectedTask->canEdit, false);
    EXPECT_TRUE(state().taskActions.isLoaded());
    EXPECT_EQ(state().taskActions.requestId(), 11u);
    EXPECT_EQ(state().taskActions.message()->value("en").toString(), QStringLiteral("Saved"));
}

TEST_F(TasksBlocTest, AnEditWhoseReloadFailsShowsTheUpdatedTaskWithItsOwnRight)
{
    repo->update = [](const TaskParams& p) {
        return Result<UpdateTaskResult>(UpdateTaskResult{MessageMap{}, mine(p.taskId, {{"can_edit", true}, {"name", "U"}})});
    };
    // Nothing is selected beforehand, so there is no earlier edit right to keep and the one in the
    // update's answer stands.
    TaskParams p;
    p.taskId = 8;
    run(E::EditTask{p, QStringLiteral("priority"), 1});
    ASSERT_TRUE(state().selectedTask.has_value());
    EXPECT_EQ(state().selectedTask->id, 8);
    EXPECT_EQ(state().selectedTask->name, QStringLiteral("U"));
    EXPECT_EQ(state().selectedTask->canEdit, true);
}

TEST_F(TasksBlocTest, AFailedEditNamesItsRequest)
{
    TaskParams p;
    p.taskId = 8;
    run(E::EditTask{p, QStringLiteral("type"), 5});
    EXPECT_TRUE(state().taskActions.isError());
    EXPECT_EQ(state().taskActions.requestId(), 5u);
    EXPECT_FALSE(state().selectedTask.has_value());
}

// An error escaping one operation fails that operation's slice; the reporter list asked for
// meanwhile still arrives.
TEST_F(TasksBlocTest, AnEscapedErrorFailsOnlyTheSliceOfTheOperationItEscaped)
{
    using Slice = TasksState TasksFeaturesState::*;
    // One row per operation: how to make it throw, the event that starts it and the slice that
    // must show the error. The slice is a pointer to member, so one loop can check a different
    // field for each row.
    struct Row {
        const char* what;
        std::function<void(FakeTasksRepository&)> script;
        std::function<TasksEvent::Variant()> event;
        Slice failed;
    };
    const auto boom = [] { throw std::runtime_error("boom"); };
    const std::vector<Row> rows{
        {"an edit",
         [boom](FakeTasksRepository& r) {
             // boom() throws before the return is reached. The error seen in the slice thus comes
             // from an exception, not from a failure handed back as a result, which takes a
             // different path.
             r.update = [boom](const TaskParams&) -> Result<UpdateTaskResult> {
                 boom();
                 return fail(Failure::serverError());
             };
         },
         [] {
             TaskParams p;
             p.taskId = 8;
             return TasksEvent::Variant(E::EditTask{p, QStringLiteral("type"), 3});
         },
         &TasksFeaturesState::taskActions},
        {"the choice lists",
         [boom](FakeTasksRepository& r) {
             r.dropdowns = [boom]() -> Result<TaskDropdownResults> {
                 boom();
                 return fail(Failure::serverError());
             };
         },
         [] { return TasksEvent::Variant(E::GetDropdownValues{}); }, &TasksFeaturesState::taskDropdowns},
        {"a comment",
         [boom](FakeTasksRepository& r) {
             r.post = [boom](const CommentParams&) -> Result<CommentEntity> {
                 boom();
                 return fail(Failure::serverError());
             };
         },
         [] { return TasksEvent::Variant(E::AddComment{CommentParams{1, QStringLiteral("hi"), {}}}); },
         &TasksFeaturesState::comment},
        {"the team list",
         [boom](FakeTasksRepository& r) {
             r.team = [boom](const QString&) -> Result<TasksResult> {
                 boom();
                 return fail(Failure::serverError());
             };
         },
         [] { return TasksEvent::Variant(E::GetTeamTasks{std::nullopt, false}); }, &TasksFeaturesState::teamTasks},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The order matters. The old container is closed while it is still the current one, then
        // the repository is swapped, and only then is a new container built over it.
        bloc->closeTasks();
        repo = std::make_shared<FakeTasksRepository>();
        repo->timers = time.get();
        repo->latencyMs = 100;
        make();
        // The comment row needs an open task to attach its message to; the other rows are not
        // affected by it.
        run(E::SelectedTask{task(1), false, false});
        row.script(*repo);
        repo->reporter = [](const QString&) { return FakeTasksRepository::page({task(2)}); };
        // Counted from here with a latency of 100: the failing operation is due at 100, and the
        // reporter list, asked for at 50, at 150. The check at 110 falls between the two, and the
        // one at 210 comes after both.
        run(row.event());
        advance(50);
        run(E::GetReporterTasks{std::nullopt, false});
        advance(60);
        EXPECT_TRUE((state().*row.failed).isError());
        EXPECT_TRUE(state().reporterTasks.isLoading()) << "the list asked for meanwhile is still on its way";
        advance(100);
        EXPECT_EQ(idsOf(state().reporterTasks), (QList<qint64>{2}));
        // The list's arrival must not wipe the error of the other slice.
        EXPECT_TRUE((state().*row.failed).isError());
    }
}

TEST_F(TasksBlocTest, DropdownsAreEmptyUntilLoadedAndAfterAFailure)
{
    EXPECT_TRUE(state().dropdownsLists().departmentMembers.isEmpty());
    repo->dropdowns = [] { return Result<TaskDropdownResults>(fail(Failure::serverError())); };
    run(E::GetDropdownValues{});
    EXPECT_TRUE(state().taskDropdowns.isError());
    EXPECT_TRUE(state().dropdownsLists().departmentMembers.isEmpty());
    withDropdownMembers({User{3, "Ali"}});
    EXPECT_EQ(state().dropdownsLists().departmentMembers.size(), 1);
}

// --- session reset and the landing list

TEST_F(TasksBlocTest, ASessionResetClearsAllAndLoadsTheLandingListOnce)
{
    ASSERT_EQ(registry.size(), 1u);
    // Six tasks, one more than the landing list shows, so the cut to five and the "more" mark can
    // both be checked.
    repo->user = [](const QString&) { return FakeTasksRepository::page({mine(1), mine(2), mine(3), mine(4), mine(5), mine(6)}, "x"); };
    run(E::GetUserTasks{std::nullopt, false, true});
    repo->userQueries.clear();
    // Loading the user's list also schedules a landing fetch 500 ms later. It is run out here and
    // its query cleared, so that the count below holds only what the reset caused.
    advance(600);
    repo->userQueries.clear();

    bloc->onSessionReset(true);
    settle();
    EXPECT_TRUE(state().userTasks.isInitial());
    EXPECT_TRUE(bloc->landingPriorityTasks().isEmpty());
    // Nothing in this test asked for the choice lists before, so the one call comes from the
    // reset.
    EXPECT_EQ(repo->dropdownCalls, 1);
    // Loading is already reported during the wait, before any request has gone out.
    EXPECT_TRUE(bloc->landingPriorityLoading());
    // 499 and then 1 pin the delay at exactly 500 ms.
    advance(499);
    EXPECT_TRUE(repo->userQueries.isEmpty());
    advance(1);
    ASSERT_EQ(repo->userQueries.size(), 1);
    EXPECT_EQ(repo->userQueries[0], TasksBloc::landingQuery());
    EXPECT_EQ(bloc->landingPriorityTasks().size(), 5);
    EXPECT_TRUE(bloc->landingPriorityMeta().hasMore);
    EXPECT_FALSE(bloc->landingPriorityLoading());
}

TEST_F(TasksBlocTest, LandingRequestsWithin500msCollapse)
{
    int notified = 0;
    bloc->watchLanding([&] { ++notified; });
    bloc->refreshLandingPriority();
    advance(200);
    bloc->refreshLandingPriority();
    advance(200);
    // The requests come at 0, 200 and 400, and each one restarts the wait. The single fetch goes
    // out at 900, not at 500, so nothing may have been asked at 899.
    bloc->refreshLandingPriority();
    EXPECT_TRUE(bloc->landingPriorityLoading());
    advance(499);
    EXPECT_TRUE(repo->userQueries.isEmpty());
    advance(1);
    EXPECT_EQ(repo->userQueries.size(), 1);
    EXPECT_FALSE(bloc->landingPriorityLoading());
    // A lower bound, so extra notifications do not break the test.
    EXPECT_GE(notified, 4);
}

TEST_F(TasksBlocTest, AnAnswerBegunBeforeAResetIsDropped)
{
    repo->timers = time.get();
    repo->latencyMs = 100;
    repo->user = [](const QString&) { return FakeTasksRepository::page({mine(1)}); };
    repo->show = [](const QString&) { return Result<ShowTaskEntity>(ShowTaskEntity{mine(1)}); };
    run(E::GetUserTasks{std::nullopt, false, true});
    advance(100); // the page asks for the landing list
    // The page arrives at 100 and starts the 500 ms wait, so the landing fetch leaves at 600 and
    // is due at 700. A second page request joins it at 600, and the reset then catches both in
    // flight.
    advance(500); // the landing fetch is now in flight
    run(E::GetUserTasks{std::nullopt, false, true});
    bloc->onSessionReset(false);
    settle();
    // Passes 700, when both answers are due. It stays well short of 500 ms, and loading is false
    // afterwards, so this reset, given false, scheduled no new landing fetch.
    advance(200);
    EXPECT_TRUE(state().userTasks.isInitial()) << "the old user's page landed after the reset";
    EXPECT_TRUE(bloc->landingPriorityTasks().isEmpty());
    EXPECT_FALSE(bloc->landingPriorityLoading());
}

TEST_F(TasksBlocTest, UnselectRefreshesTheLandingOnlyAfterALandingSelection)
{
    // The last flag marks a selection made from the landing list. Only then does unselecting
    // schedule a refresh.
    run(E::SelectedTask{mine(1), false, true});
    run(E::UnSelectTask{false});
    EXPECT_TRUE(bloc->landingTimerPending());
    // Runs the first refresh out; otherwise its timer would still be pending and hide whether the
    // second unselect starts one.
    advance(600);
    run(E::UnSelectTask{true});
    EXPECT_FALSE(bloc->landingTimerPending());
    EXPECT_TRUE(state().taskSelection.isInitial());
}

TEST_F(TasksBlocTest, CloseLeavesTheRegistryAndStopsTheTimer)
{
    // Leaves a 500 ms timer waiting, so that closing has something to stop.
    bloc->refreshLandingPriority();
    bloc->closeTasks();
    EXPECT_TRUE(registry.empty());
    EXPECT_FALSE(bloc->landingTimerPending());
}

// --- live changes

TEST_F(TasksBlocTest, LiveInsertSkipsKnownIdsAndFailingFilters)
{
    repo->user = [](const QString&) { return FakeTasksRepository::page({mine(1)}, QStringLiteral("more")); };
    run(E::GetUserTasks{std::nullopt, false, true});
    const auto before = seen.size();
    // The incoming copy has a different name, yet the insert is still ignored: the id alone
    // decides, and changes to a known task come through TaskUpdate.
    run(E::TaskInsert{1, mine(1, {{"name", "dup"}}), std::nullopt});
    EXPECT_EQ(seen.size(), before) << "a known id emits nothing";

    // Shown even when it sorts past the loaded part of a paged list.
    run(E::TaskInsert{2, mine(2), std::nullopt});
    EXPECT_EQ(idsOf(state().userTasks), (QList<qint64>{1, 2}));
    EXPECT_TRUE(state().taskActions.isLoaded());

    // The stored filter is also applied to live inserts, not only sent to the server. Task 3 is
    // the user's own but not "high", so it stays out.
    run(E::UpdateFilter{TaskFilter({}, {"high"}, {}, {}).applyFilters(), false, false});
    run(E::TaskInsert{3, mine(3), std::nullopt});
    EXPECT_FALSE(idsOf(state().userTasks).contains(3));
    // Not the user's: no list.
    run(E::TaskInsert{4, task(4), std::nullopt});
    EXPECT_FALSE(idsOf(state().userTasks).contains(4));
}

TEST_F(TasksBlocTest, LiveUpdateCopiesTheFieldsOntoTheOpenTaskAndRefiltersTheLists)
{
    repo->user = [](const QString&) { return FakeTasksRepository::page({mine(1), mine(2)}); };
    run(E::GetUserTasks{std::nullopt, false, true});
    // The open task has a comment and may be edited; the update below says can_edit is false. Name
    // and status are copied over, while the loaded comments and the edit right stay with the open
    // task.
    TaskEntity open = mine(1, {{"comments", QJsonArray{commentJson(5)}}, {"can_edit", true}});
    run(E::SelectedTask{open, false, false});

    run(E::TaskUpdate{1, mine(1, {{"status", "In Progress"}, {"name", "Renamed"}, {"can_edit", false}}), std::nullopt, std::nullopt});
    ASSERT_TRUE(state().selectedTask.has_value());
    EXPECT_EQ(state().selectedTask->name, QStringLiteral("Renamed"));
    EXPECT_EQ(state().selectedTask->status, QStringLiteral("In Progress"));
    EXPECT_EQ(state().selectedTask->comments.comments.size(), 1);
    EXPECT_EQ(state().selectedTask->canEdit, true);

    // An update of another task leaves the open one alone.
    run(E::TaskUpdate{2, mine(2, {{"name", "Other"}}), std::nullopt, std::nullopt});
    EXPECT_EQ(state().selectedTask->name, QStringLiteral("Renamed"));

    run(E::UpdateFilter{TaskFilter({}, {}, {"To Do"}, {}).applyFilters(), false, false});
    repo->user = [](const QString&) { return FakeTasksRepository::page({mine(1), mine(2)}); };
    run(E::GetUserTasks{std::nullopt, false, true});
    // The scripted page ignores the filter, so task 2 starts out in the list. Its new status no
    // longer passes the stored "To Do" filter, and the update removes it.
    run(E::TaskUpdate{2, mine(2, {{"status", "Completed"}}), std::nullopt, std::nullopt});
    EXPECT_EQ(idsOf(state().userTasks), (QList<qint64>{1}));
}

TEST_F(TasksBlocTest, ALiveChangeTouchesOnlyItsTaskAndLeavesTheStateBeforeAsItWas)
{
    // Due a day apart, so the renamed task keeps its place.
    const auto dueOn = [](qint64 id, QJsonObject extra = {}) {
        // Task 1 is due on 2 January 2026 and task 3 on 4 January, so the order follows the ids
        // and a rename cannot move a task.
        extra.insert("due_date", QDate(2026, 1, 1).addDays(id).toString(Qt::ISODate));
        return mine(id, extra);
    };
    repo->user = [dueOn](const QString&) { return FakeTasksRepository::page({dueOn(1), dueOn(2), dueOn(3)}); };
    run(E::GetUserTasks{std::nullopt, false, true});
    const TaskList before = *state().userTasks.tasks();

    run(E::TaskUpdate{2, dueOn(2, {{"name", "Renamed"}}), std::nullopt, std::nullopt});
    const TaskList renamed = *state().userTasks.tasks();
    ASSERT_EQ(idsOf(renamed), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(renamed[1].name, QStringLiteral("Renamed"));
    EXPECT_NE(before[1].name, QStringLiteral("Renamed"));
    // The others are the very tasks the state before held, not copies of them.
    EXPECT_EQ(renamed.entries()[0], before.entries()[0]);
    EXPECT_EQ(renamed.entries()[2], before.entries()[2]);

    // Task 3 is not open, so the comment goes only to its list entry. The counts of 0 in the two
    // earlier lists show that the task was copied before it was changed, not written in place.
    run(E::ReceiveComment{3, 9, commentFromMap(commentJson(9, "hello")), "insert", std::nullopt});
    const TaskList commented = *state().userTasks.tasks();
    EXPECT_EQ(commented[2].comments.comments.size(), 1);
    EXPECT_EQ(renamed[2].comments.comments.size(), 0);
    EXPECT_EQ(before[2].comments.comments.size(), 0);
    EXPECT_EQ(commented.entries()[0], before.entries()[0]);
    // Compared with the renamed list, not the first one, because the rename already replaced the
    // entry of task 2.
    EXPECT_EQ(commented.entries()[1], renamed.entries()[1]);
}

TEST_F(TasksBlocTest, ACompletedUpdateLeavesTheLandingListAtOnce)
{
    repo->user = [](const QString&) { return FakeTasksRepository::page({mine(1), mine(2)}); };
    bloc->refreshLandingPriority();
    advance(500);
    ASSERT_EQ(bloc->landingPriorityTasks().size(), 2);
    repo->userQueries.clear();
    // Written in capitals, the status must still count as completed. The task goes before any time
    // passes, and the usual refresh follows 500 ms later.
    run(E::TaskUpdate{1, mine(1, {{"status", "COMPLETED"}}), std::nullopt, std::nullopt});
    EXPECT_EQ(idsOf(bloc->landingPriorityTasks()), (QList<qint64>{2}));
    advance(500);
    EXPECT_EQ(repo->userQueries, (QStringList{TasksBloc::landingQuery()}));
}

TEST_F(TasksBlocTest, LiveDeleteByRelatedTo)
{
    withDropdownMembers({User{9, "Team"}});
    // The same user is both responsible and reporter, so the task is in two lists and a delete can
    // be aimed at one of them.
    const TaskEntity both = task(1, {{"responsible", user(7, "Me")}, {"reporter", user(7, "Me")}});
    repo->user = [&](const QString&) { return FakeTasksRepository::page({both}); };
    repo->reporter = [&](const QString&) { return FakeTasksRepository::page({both}); };
    run(E::GetUserTasks{std::nullopt, false, true});
    run(E::GetReporterTasks{std::nullopt, false});

    run(E::TaskDelete{1, std::nullopt, QStringLiteral("reporter")});
    EXPECT_TRUE(idsOf(state().reporterTasks).isEmpty());
    EXPECT_EQ(idsOf(state().userTasks), (QList<qint64>{1}));

    const auto before = seen.size();
    run(E::TaskDelete{77, std::nullopt, std::nullopt});
    EXPECT_EQ(seen.size(), before) << "a task in no list emits nothing";

    // Without a relation named, the delete applies to whichever lists still hold the task.
    run(E::TaskDelete{1, std::nullopt, std::nullopt});
    EXPECT_TRUE(idsOf(state().userTasks).isEmpty());
}

TEST_F(TasksBlocTest, ALiveDeleteOfTheOpenTaskTellsTheDetailsOnlyForTheTabInFront)
{
    repo->user = [](const QString&) { return FakeTasksRepository::page({mine(1), mine(2)}); };
    run(E::GetUserTasks{std::nullopt, false, true});
    run(E::SelectedTask{mine(1), false, false});
    // The task is open but was loaded only into the user's own list. A delete aimed at the leader
    // list removes nothing, so the details stay open.
    run(E::TaskDelete{1, MessageMap{{"en", "Removed"}}, QStringLiteral("leader")});
    EXPECT_FALSE(state().openTaskDeleted.has_value());
    EXPECT_TRUE(state().selectedTask.has_value()) << "no list lost it";

    // This time the list in front loses the task: the selection is cleared, and its id and message
    // are left in openTaskDeleted.
    run(E::TaskDelete{1, MessageMap{{"en", "Removed"}}, QStringLiteral("assigned")});
    ASSERT_TRUE(state().openTaskDeleted.has_value());
    EXPECT_EQ(state().openTaskDeleted->taskId, 1);
    EXPECT_EQ(state().openTaskDeleted->message.value("en").toString(), QStringLiteral("Removed"));
    EXPECT_FALSE(state().selectedTask.has_value());
}

TEST_F(TasksBlocTest, TeamMembershipComesFromTheDropdownMembers)
{
    // With no members known, the task is dropped and not kept for later. That is why the same id
    // can be inserted again below and is not taken for a duplicate.
    run(E::TaskInsert{1, task(1, {{"responsible", user(9, "Team")}}), std::nullopt});
    EXPECT_TRUE(state().teamTasks.isInitial()) << "without dropdowns nobody is on the team";
    withDropdownMembers({User{9, "Team"}, User{7, "Me"}});
    run(E::TaskInsert{1, task(1, {{"responsible", user(9, "Team")}}), std::nullopt});
    EXPECT_EQ(idsOf(state().teamTasks), (QList<qint64>{1}));
    // User 7 is among the members loaded above, yet the actor's own task is still kept out of the
    // team list.
    run(E::TaskInsert{2, mine(2), std::nullopt});
    EXPECT_FALSE(idsOf(state().teamTasks).contains(2)) << "the user is not their own team";
}

// --- comments

TEST_F(TasksBlocTest, APostedCommentShowsPendingThenReceivedUnderTheServerId)
{
    repo->timers = time.get();
    // Holds the post back, so that the pending message can be seen before the answer.
    repo->latencyMs = 50;
    run(E::SelectedTask{mine(1), false, false});
    run(E::AddComment{CommentParams{1, QStringLiteral("Hello"), {3}}});
    ASSERT_EQ(state().selectedTask->comments.localeMsg.size(), 1);
    // A copy, because the state it comes from is replaced when the answer arrives. Until then the
    // message goes by a generated UUID, which the server's 900 replaces.
    const LocalMessage pending = state().selectedTask->comments.localeMsg[0];
    EXPECT_EQ(pending.status, MessageStatus::pending);
    EXPECT_FALSE(QUuid::fromString(pending.id).isNull());
    EXPECT_TRUE(pending.isSender);
    EXPECT_EQ(pending.notifiedUsers, (QList<qint64>{3}));
    EXPECT_TRUE(state().comment.isLoading());

    advance(50);
    const Comments& c = state().selectedTask->comments;
    ASSERT_EQ(c.localeMsg.size(), 1);
    EXPECT_EQ(c.localeMsg[0].status, MessageStatus::recieved);
    EXPECT_EQ(c.localeMsg[0].id, QStringLiteral("900"));
    ASSERT_FALSE(c.comments.isEmpty());
    EXPECT_EQ(c.comments[0].id, 900);
    EXPECT_TRUE(state().comment.isLoaded());

    // The server's echo of the same comment is not shown twice.
    run(E::ReceiveComment{1, 900, commentFromMap(commentJson(900, "Hello")), QStringLiteral("insert"), std::nullopt});
    EXPECT_EQ(state().selectedTask->comments.comments.size(), 1);
}

TEST_F(TasksBlocTest, AFailedPostCanBeResentOrRemoved)
{
    repo->post = [](const CommentParams&) { return Result<CommentEntity>(fail(Failure::serverError())); };
    run(E::SelectedTask{mine(1), false, false});
    run(E::AddComment{CommentParams{1, QStringLiteral("Hi @Sara"), {5}}});
    ASSERT_EQ(state().selectedTask->comments.localeMsg.size(), 1);
    const LocalMessage failed = state().selectedTask->comments.localeMsg[0];
    EXPECT_EQ(failed.status, MessageStatus::failed);
    // The slice goes back to loaded and does not stay in error; the failure is recorded on the
    // message itself.
    EXPECT_TRUE(state().comment.isLoaded()) << "Resend and Delete work again";

    // Without the failing script the post is answered by the fake itself, and the latency leaves
    // time to see the message as sending.
    repo->post = {};
    repo->timers = time.get();
    repo->latencyMs = 10;
    run(E::AddComment{failed});
    EXPECT_EQ(state().selectedTask->comments.localeMsg[0].status, MessageStatus::sending);
    ASSERT_EQ(repo->posts.size(), 2);
    // The request rebuilt from the failed message must equal the first one, notified users
    // included, or a resend would lose its mentions.
    EXPECT_EQ(repo->posts[1], (CommentParams{1, QStringLiteral("Hi @Sara"), {5}}));
    advance(10);

    // The true asks for removal of the message.
    run(E::UpdateLocaleMsg{state().selectedTask->comments.localeMsg[0], true});
    EXPECT_TRUE(state().selectedTask->comments.localeMsg.isEmpty());
}

TEST_F(TasksBlocTest, CommentPagesDropConfirmedLocalsAndFollowWithTheNextPage)
{
    // Marks the task as having more comments to load, which lets the first request go out.
    TaskEntity t = mine(1, {{"has_more_comments", true}});
    for (int i = 0; i < 3; ++i)
        t.comments.localeMsg << LocalMessage{QString::number(100 + i), "x", "", true, MessageStatus::recieved, {}};
    run(E::SelectedTask{t, false, false});
    // Page one brings two comments and cursor p2, page two brings two more and no cursor. The
    // local ids 100 to 102 match none of them, so confirmed locals cannot be dropped by id.
    repo->comments = [](const QString& q) {
        Comments page;
        page.comments << commentFromMap(commentJson(q.contains("cursor") ? 3 : 1)) << commentFromMap(commentJson(2));
        page.pagination = q.contains("cursor") ? CursorPagination{} : CursorPagination{QStringLiteral("p2"), true};
        return Result<Comments>(page);
    };
    // One event fetches both pages: the first page's cursor leads straight to the second request.
    run(E::GetComments{});
    EXPECT_EQ(repo->commentQueries, (QStringList{"/1/comments", "/1/comments?cursor=p2"}));
    const Comments& c = state().selectedTask->comments;
    QList<qint64> ids;
    for (const CommentEntity& k : c.comments)
        ids << k.id;
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 3, 2}));
    // Two dropped by the first page, the third by the second.
    EXPECT_TRUE(c.localeMsg.isEmpty());
    EXPECT_FALSE(c.pagination.hasMorePages);

    run(E::GetComments{});
    EXPECT_EQ(repo->commentQueries.size(), 2) << "no request once no pages remain";
}

TEST_F(TasksBlocTest, AFailedCommentPageShowsTheErrorThenLoadedAgain)
{
    run(E::SelectedTask{mine(1, {{"has_more_comments", true}}), false, false});
    repo->comments = [](const QString&) { return Result<Comments>(fail(Failure::serverError())); };
    run(E::GetComments{});
    // The error is soon followed by loaded, so only the recorded states can show that it was
    // there.
    EXPECT_TRUE(std::ranges::any_of(seen, [](const TasksFeaturesState& s) { return s.comment.isError(); }));
    EXPECT_TRUE(state().comment.isLoaded());
}

TEST_F(TasksBlocTest, ReceivedCommentsInsertAndDelete)
{
    repo->user = [](const QString&) { return FakeTasksRepository::page({mine(1)}); };
    run(E::GetUserTasks{std::nullopt, false, true});
    run(E::SelectedTask{mine(1), false, false});
    // The commentator id arrives as a string and is matched against the actor's 7 to decide whose
    // message it is.
    run(E::ReceiveComment{1, 5, commentFromMap(commentJson(5, "mine", {{"commentator_id", "7"}})), "insert", std::nullopt});
    ASSERT_EQ(state().selectedTask->comments.localeMsg.size(), 1);
    EXPECT_TRUE(state().selectedTask->comments.localeMsg[0].isSender);
    EXPECT_EQ(state().userTasks.tasksOrEmpty()[0].comments.comments.size(), 1);

    run(E::ReceiveComment{1, 6, commentFromMap(commentJson(6, "theirs", {{"commentator_id", "8"}})), "insert", std::nullopt});
    // Index 0 now holds the later comment, so received messages are put at the front.
    EXPECT_FALSE(state().selectedTask->comments.localeMsg[0].isSender);

    // Takes comment 5 out of both the comments and the local messages, leaving one of each.
    run(E::ReceiveComment{1, 5, std::nullopt, "delete", std::nullopt});
    EXPECT_EQ(state().selectedTask->comments.comments.size(), 1);
    EXPECT_EQ(state().selectedTask->comments.localeMsg.size(), 1);
    const auto before = seen.size();
    // Without a task id nothing is changed or emitted, even though comment 6 is present.
    run(E::ReceiveComment{std::nullopt, 6, std::nullopt, "delete", std::nullopt});
    EXPECT_EQ(seen.size(), before);
}

TEST_F(TasksBlocTest, RealtimeSinkDecodesFrames)
{
    repo->user = [](const QString&) { return FakeTasksRepository::page({}); };
    run(E::GetUserTasks{std::nullopt, false, true});
    QJsonObject t = taskJson(3, {{"responsible", user(7, "Me")}});
    // Calls the live entry point with raw JSON instead of an event, so the test has to settle by
    // itself.
    bloc->taskInsert(3, t, QJsonValue());
    settle();
    EXPECT_EQ(idsOf(state().userTasks), (QList<qint64>{3}));
    QJsonObject broken = t;
    // A task without its comments field fails to decode, and the frame must leave the list as it
    // was.
    broken.remove("comments");
    bloc->taskInsert(4, broken, QJsonValue());
    settle();
    EXPECT_EQ(idsOf(state().userTasks), (QList<qint64>{3})) << "an undecodable task is dropped";
    bloc->taskDelete(3, QJsonObject{{"en", "gone"}}, QJsonValue(QStringLiteral("assigned")));
    settle();
    EXPECT_TRUE(idsOf(state().userTasks).isEmpty());
}

} // namespace
