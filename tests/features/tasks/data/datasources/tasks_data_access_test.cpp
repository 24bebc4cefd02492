// The task calls: the address and body each sends, and that every failure, an undecodable answer
// included, reaches the caller as a Failure with its icon.
#include "../../task_fixtures.h"

#include "features/tasks/application/tasks_use_cases.h"
#include "features/tasks/data/datasources/remote_tasks_source.h"
#include "features/tasks/data/repositories/tasks_repository_impl.h"
#include "features/tasks/view/state/tasks_bloc.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_dio.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tasks;
using namespace tavrin::tasks::testing;
using tavrin::testing::FakeDio;
using tavrin::testing::runTask;
using net::ApiRoute;

namespace {

// Wires the real source and repository to a recording dio, so a use case runs down to the request
// and back through the decoder without a network. The members are initialised in the order they
// are declared: the source takes dio and the repository takes the source, so reordering these
// three lines would pass on a null pointer.
struct Harness {
    std::shared_ptr<FakeDio> dio = std::make_shared<FakeDio>();
    std::shared_ptr<RemoteTasksSourceImpl> remote = std::make_shared<RemoteTasksSourceImpl>(dio);
    std::shared_ptr<TasksRepositoryImpl> repository = std::make_shared<TasksRepositoryImpl>(remote);

    // The route table is installed through a static call and does not belong to the harness.
    // Building a harness therefore overwrites whatever table was there before, and a test that
    // wants another table has to install it after this constructor has run.
    Harness()
    {
        net::ApiRoutes::install({
            {ApiRoute::tasks_user_list, "/api/tasks/user"},
            {ApiRoute::tasks_team_list, "/api/tasks/team"},
            {ApiRoute::tasks_reporter_list, "/api/tasks/reporter"},
            {ApiRoute::tasks_show, "/api/tasks/show"},
            {ApiRoute::tasks_info, "/api/tasks/info"},
            {ApiRoute::tasks_update, "/api/tasks/update"},
            {ApiRoute::tasks_list_comments, "/api/tasks/comments"},
            {ApiRoute::tasks_add_comment, "/api/tasks/comment"},
        });
    }
    // Gives an empty string both when nothing was sent to the route and when the request had no
    // address, so a comparison with an expected address fails plainly instead of dereferencing
    // null.
    [[nodiscard]] QString urlOf(ApiRoute route) const
    {
        const auto* sent = dio->last(route);
        return sent && sent->options.url ? *sent->options.url : QString();
    }
};

// The success envelope around one task. Showing and updating a task are both answered with it.
QJsonObject showReply(qint64 id)
{
    return {{"status", "success"}, {"message", QJsonObject{{"en", "ok"}}}, {"data", taskJson(id)}};
}

TEST(TasksDataAccess, EachCallGoesToItsRouteAndSuffix)
{
    Harness h;
    // Answers are keyed by route, so all four can be set before the first call, whatever order the
    // calls take.
    h.dio->answer(ApiRoute::tasks_show, showReply(42));
    h.dio->answer(ApiRoute::tasks_update, showReply(42));
    h.dio->answer(ApiRoute::tasks_add_comment, QJsonObject{{"comment", commentJson(5)}});
    h.dio->answer(ApiRoute::tasks_list_comments,
                  QJsonObject{{"data", QJsonObject{{"comments", QJsonArray{commentJson(5)}},
                                                   {"pagination", pagination(QStringLiteral("n2"), true)}}}});

    ASSERT_TRUE(runTask(ShowTaskUsecase(h.repository)("/42")).has_value());
    EXPECT_EQ(h.urlOf(ApiRoute::tasks_show), QStringLiteral("/api/tasks/show/42"));
    EXPECT_EQ(h.dio->last(ApiRoute::tasks_show)->method, net::HttpMethod::get);

    // The id and the priority are the two fields set here, and the body check below compares the
    // whole object, so one extra key would fail it.
    TaskParams p;
    p.taskId = 42;
    p.priority = QStringLiteral("high");
    const auto updated = runTask(UpdateTaskUsecase(h.repository)(p));
    ASSERT_TRUE(updated.has_value());
    EXPECT_EQ(updated->task.id, 42);
    EXPECT_EQ(h.urlOf(ApiRoute::tasks_update), QStringLiteral("/api/tasks/update/42"));
    EXPECT_EQ(h.dio->last(ApiRoute::tasks_update)->method, net::HttpMethod::put);
    // The outer parentheses keep the preprocessor from splitting the braced list into macro
    // arguments at its commas.
    EXPECT_EQ(h.dio->last(ApiRoute::tasks_update)->body, (QJsonObject{{"task_id", 42}, {"priority", "high"}}));

    // The task id 42 travels twice: in the path, where /api/tasks/comment gains /42/comments, and
    // in the body as task_id.
    const auto created = runTask(AddCommentUsecase(h.repository)(CommentParams{42, "hi", {7}}));
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->id, 5);
    EXPECT_EQ(h.urlOf(ApiRoute::tasks_add_comment), QStringLiteral("/api/tasks/comment/42/comments"));
    EXPECT_EQ(h.dio->last(ApiRoute::tasks_add_comment)->body.value("task_id"), QJsonValue(42));

    const auto page = runTask(FetchCommentUseCase(h.repository)(ApiPaginationParams{"/42/comments?cursor=a b&c"}));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->pagination.nextCursor, QStringLiteral("n2"));
    // The answer set above has no message key; that absence decodes to an empty text and does not
    // fail the page.
    EXPECT_TRUE(page->localeMsg.isEmpty());
    // The cursor is encoded: a server-given text cannot add parameters.
    EXPECT_EQ(h.urlOf(ApiRoute::tasks_list_comments), QStringLiteral("/api/tasks/comments/42/comments?cursor=a%20b&c="));
}

TEST(TasksDataAccess, ListQueriesArePercentEncoded)
{
    Harness h;
    h.dio->answer(ApiRoute::tasks_user_list, tasksPage(QJsonArray{taskJson(1)}));
    const auto page = runTask(UserTasksUsecase(h.repository)(ApiPaginationParams{TasksBloc::landingQuery()}));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->tasksList.tasks.size(), 1);
    // Brackets leave as %5B and %5D and the space as %20. The same key appears once for each
    // status, so neither value may replace the other.
    EXPECT_EQ(h.urlOf(ApiRoute::tasks_user_list),
              QStringLiteral("/api/tasks/user?filters%5Bstatus%5D%5B%5D=To%20Do&filters%5Bstatus%5D%5B%5D=In%20Progress"
                             "&per_page=5"));
}

TEST(TasksDataAccess, DropdownsSendAnEmptyBodyForTheClientToFill)
{
    Harness h;
    // The smallest answer that decodes: a false status, an empty message and all five dropdown
    // lists, four of them empty.
    h.dio->answer(ApiRoute::tasks_info,
                  QJsonObject{{"status", false},
                              {"message", QJsonObject{}},
                              {"dropdowns", QJsonObject{{"statuses", QJsonArray{QJsonObject{{"en", "To Do"}}}},
                                                        {"priorities", QJsonArray{}}, {"types", QJsonArray{}},
                                                        {"categories", QJsonArray{}}, {"department_members", QJsonArray{}}}}});
    const auto r = runTask(TaskDropdownsUsecase(h.repository)());
    ASSERT_TRUE(r.has_value()) << "a false status is still a success";
    EXPECT_EQ(r->dropdowns.statuses.size(), 1);
    // A null pointer here means that no request was recorded for the route, so it is ruled out
    // before the body is read.
    const auto* sent = h.dio->last(ApiRoute::tasks_info);
    ASSERT_NE(sent, nullptr);
    EXPECT_TRUE(std::holds_alternative<QJsonObject>(sent->options.body));
    EXPECT_EQ(h.urlOf(ApiRoute::tasks_info), QStringLiteral("/api/tasks/info"));
}

// Three kinds of failure go through one repository: no connection, a refusal by the backend with
// 422, and an answer that arrives but cannot be decoded.
TEST(TasksDataAccess, FailuresCarryTheirIcons)
{
    Harness h;
    h.dio->refuse(ApiRoute::tasks_user_list, RestClientException::connection({"offline", "offline"}, std::nullopt, "down"));
    h.dio->refuse(ApiRoute::tasks_team_list,
                  RestClientException::customBackend({"no", "لا"}, 422, QJsonObject{{"message", "no"}}));
    QJsonObject noPagination = tasksPage(QJsonArray{});
    // toObject returns a copy, so the inner object is taken out, changed and stored back; removing
    // the key from the copy alone would leave the page intact.
    QJsonObject data = noPagination["data"].toObject();
    data.remove("pagination");
    noPagination["data"] = data;
    h.dio->answer(ApiRoute::tasks_reporter_list, noPagination);

    const auto offline = runTask(h.repository->getUserTasks({}));
    ASSERT_FALSE(offline.has_value());
    EXPECT_EQ(offline.error().icon, FailureIcon::NetworkCheck);
    const auto refused = runTask(h.repository->getTeamTasks({}));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().icon, FailureIcon::Error);
    // The transport succeeds for this call and the failure arises in decoding, which is why it is
    // recognised by the kind of its exception.
    const auto broken = runTask(h.repository->getReporterTasks({}));
    ASSERT_FALSE(broken.has_value()) << "an undecodable answer is a failure, not a thrown error";
    EXPECT_EQ(broken.error().exception.kind(), RestClientException::Kind::WrongResponseType);
}

TEST(TasksDataAccess, AnUnconfiguredRouteIsRefusedBeforeSending)
{
    Harness h;
    // This must follow the harness, whose constructor installs the full table. Tests that build a
    // harness afterwards get the full table back.
    net::ApiRoutes::install({});
    // The real delegate refuses a route without a path; the recording one sees no address.
    h.dio->otherwise = Result<QJsonValue>(QJsonValue(showReply(1)));
    (void)runTask(h.repository->showTask("/1"));
    ASSERT_NE(h.dio->last(ApiRoute::tasks_show), nullptr);
    EXPECT_FALSE(h.dio->last(ApiRoute::tasks_show)->options.url.has_value());
    // Without a configured path the result is empty, not the bare suffix /1.
    EXPECT_FALSE(RemoteTasksSourceImpl::address(ApiRoute::tasks_show, "/1").has_value());
}

} // namespace
