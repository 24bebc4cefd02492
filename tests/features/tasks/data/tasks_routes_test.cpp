// The task calls through the real REST client against the loopback backend's task routes: what
// the backend receives and keeps, and what comes back decoded.
#include "features/tasks/data/datasources/remote_tasks_source.h"
#include "features/tasks/data/repositories/tasks_repository_impl.h"
#include "features/tasks/domain/entities/task_filter.h"

#include "core/networking/api_routes.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_backend/tasks_routes.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavrin::tasks {
namespace {

using tavrin::testing::runTask;
using tavrin::testing::TasksBackendState;

// Runs the repository over the loopback REST client against a backend whose tasks live in a state
// object the tests can read and change. The client is optional because it can be built only once
// the backend has a port.
class TasksRoutesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Listening comes first, since the client below is built with the port it yields.
        ASSERT_TRUE(backend.listen());
        rest.emplace(tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test")),
                     tavrin::testing::loopbackSession(DeviceMode::personal));
        rest->dio->setUserToken(QStringLiteral("USER-TOKEN"));
        net::ApiRoutes::install({
            {net::ApiRoute::tasks_user_list, "/api/tasks/user"},
            {net::ApiRoute::tasks_team_list, "/api/tasks/team"},
            {net::ApiRoute::tasks_reporter_list, "/api/tasks/reporter"},
            {net::ApiRoute::tasks_show, "/api/tasks/show"},
            {net::ApiRoute::tasks_info, "/api/tasks/info"},
            {net::ApiRoute::tasks_update, "/api/tasks/update"},
            {net::ApiRoute::tasks_list_comments, "/api/tasks/comments"},
            {net::ApiRoute::tasks_add_comment, "/api/tasks/comment"},
        });
        state.actorId = 1;
        state.members = {{1, "Me"}, {2, "Sara"}, {3, "Omar"}};
        // User 1 is responsible for three tasks, so a page size of 2 forces a second page.
        state.pageSize = 2;
        // Fills in the fields that decide which list a task appears in. By default a task is open
        // and asks for no approval, which the refused approval further down relies on.
        auto add = [this](const char* name, qint64 responsible, qint64 reporter, const char* status = "To Do",
                          bool approval = false) {
            TasksBackendState::Task t;
            t.name = QString::fromUtf8(name);
            t.responsibleId = responsible;
            t.reporterId = reporter;
            t.status = QString::fromUtf8(status);
            t.isApproval = approval;
            state.addTask(t);
        };
        // Seen from user 1, three of these are their own tasks, two are reported by them ("Fix
        // door" and "Sara's") and one belongs to somebody else. The list sizes in the tests follow
        // from these numbers.
        add("Count stock", 1, 2);
        add("Fix door", 1, 1, "In Progress");
        add("Clean", 1, 3);
        add("Sara's", 2, 1, "To Do", true);
        tavrin::testing::installTasksRoutes(backend, state);
        repo = std::make_shared<TasksRepositoryImpl>(std::make_shared<RemoteTasksSourceImpl>(rest->api));
    }

    // Members are destroyed in reverse order, so the repository and the client go before the state
    // and the backend they talk to.
    tavrin::testing::FakeBackend backend;
    TasksBackendState state;
    std::optional<tavrin::testing::LoopbackRestClient> rest;
    std::shared_ptr<TasksRepositoryImpl> repo;
};

TEST_F(TasksRoutesTest, CursorPagesAndEncodedFiltersArriveWhole)
{
    // An empty suffix asks for the first page; the cursor in its answer is then handed back
    // unchanged to get the second. Three tasks arrive as 2 and 1, and the last page has no cursor.
    const auto first = runTask(repo->getUserTasks({""}));
    ASSERT_TRUE(first.has_value()) << first.error().toString().toStdString();
    EXPECT_EQ(first->tasksList.tasks.size(), 2);
    ASSERT_TRUE(first->tasksList.pagination.nextCursor.has_value());
    const auto second = runTask(repo->getUserTasks({"?cursor=" + *first->tasksList.pagination.nextCursor}));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->tasksList.tasks.size(), 1);
    EXPECT_FALSE(second->tasksList.pagination.nextCursor.has_value());

    // query() is filled by applyFilters, and is dereferenced here because a status has been
    // chosen.
    const TaskFilter f = TaskFilter({}, {}, {"In Progress"}, {}).applyFilters();
    const auto filtered = runTask(repo->getUserTasks({"?" + *f.query()}));
    ASSERT_TRUE(filtered.has_value());
    ASSERT_EQ(filtered->tasksList.tasks.size(), 1);
    EXPECT_EQ(filtered->tasksList.tasks[0].name, QStringLiteral("Fix door"));
    // Looks at what the backend received: once decoded, the space in the value is intact.
    EXPECT_EQ(state.calls.last().query.queryItems(QUrl::FullyDecoded).value(0).second, QStringLiteral("In Progress"));

    const auto reported = runTask(repo->getReporterTasks({"?is_reporter=true"}));
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(reported->tasksList.tasks.size(), 2);
    const auto team = runTask(repo->getTeamTasks({""}));
    ASSERT_TRUE(team.has_value());
    ASSERT_EQ(team->tasksList.tasks.size(), 1);
    EXPECT_EQ(team->tasksList.tasks[0].responsible->name, QStringLiteral("Sara"));
}

TEST_F(TasksRoutesTest, AnUpdateIsStoredAndARefusalIsAFailure)
{
    // The status is sent in lower case and the backend stores it as "Completed", so the answer and
    // the stored task differ in case from the recorded body.
    TaskParams p;
    p.taskId = 301;
    p.status = QStringLiteral("completed");
    const auto done = runTask(repo->updateTask(p));
    ASSERT_TRUE(done.has_value()) << done.error().toString().toStdString();
    EXPECT_EQ(done->task.status, QStringLiteral("Completed"));
    EXPECT_EQ(state.task(301)->status, QStringLiteral("Completed"));
    const QJsonObject body = state.callsTo("tasks_update").last().body;
    EXPECT_EQ(body.value("task_id"), QJsonValue(301));
    EXPECT_EQ(body.value("status"), QJsonValue("completed"));
    EXPECT_TRUE(body.contains("tenant")) << "the client adds the tenant";

    // Task 301 was added without the approval flag, so the backend turns this down and leaves the
    // client with an error value.
    TaskParams approve;
    approve.taskId = 301;
    approve.isApproved = true;
    const auto refused = runTask(repo->updateTask(approve));
    ASSERT_FALSE(refused.has_value()) << "a task that asks for no approval cannot be approved";
    EXPECT_EQ(refused.error().icon, FailureIcon::Error);

    // No task has the id 999, and the lookup ends as a failure, not as an empty task.
    const auto gone = runTask(repo->showTask("/999"));
    ASSERT_FALSE(gone.has_value());
}

TEST_F(TasksRoutesTest, CommentsArePostedUnderTheNextIdAndPaged)
{
    // Comment ids start at 7001 in this backend and count up, which lets the paging below tell the
    // two comments apart.
    const auto posted = runTask(repo->addComment(CommentParams{304, "Please check", {2}}));
    ASSERT_TRUE(posted.has_value()) << posted.error().toString().toStdString();
    EXPECT_EQ(posted->id, 7001);
    EXPECT_EQ(state.task(304)->comments.first().mentioned, (QList<qint64>{2}));
    const auto again = runTask(repo->addComment(CommentParams{304, "Second", {}}));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->id, 7002);
    // A text of blanks alone does not become a comment.
    EXPECT_FALSE(runTask(repo->addComment(CommentParams{304, "  ", {}})).has_value());

    // The routes read the state when a request arrives, so a size changed after they were
    // installed still applies. With one comment to a page the newest, 7002, comes first and its
    // cursor leads to 7001.
    state.commentPageSize = 1;
    const auto page = runTask(repo->getComments({"/304/comments"}));
    ASSERT_TRUE(page.has_value());
    ASSERT_EQ(page->comments.size(), 1);
    EXPECT_EQ(page->comments[0].id, 7002);
    ASSERT_TRUE(page->pagination.nextCursor.has_value());
    const auto next = runTask(repo->getComments({"/304/comments?cursor=" + *page->pagination.nextCursor}));
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->comments[0].id, 7001);
}

} // namespace
} // namespace tavrin::tasks
