// The demo team's board: every list the demo user opens has tasks that the slice decodes, with
// the attachments and the approval the demo shows, and the saved day keeps what was changed.
#include "dev_routes.h"
#include "tasks_dev_routes.h"

#include "features/tasks/data/models/task_models.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using tavrin::testing::TasksBackendState;

namespace {

// Checks the demo board at the level of its state: tasks go through the slice's decoder, the
// installed session is searched for the team permission, and a changed board is written to JSON
// and read into a fresh one. Only the permission test installs the dev routes; the others call the
// board's functions directly.
TEST(TasksDemoBoard, OwnReportedAndTeamTasksDecode)
{
    const auto board = demoTasksBoard();
    int own = 0, reported = 0, team = 0, pdf = 0, image = 0, approvals = 0;
    // The counters overlap: a task the demo user reported for someone else adds to both reported
    // and team. A task with no responsible person adds to neither own nor team.
    for (const auto& t : board->tasks) {
        const tavrin::tasks::TaskEntity e = tavrin::tasks::taskFromMap(board->taskJson(t, "https://demo.tavrin.test"));
        own += e.responsible && e.responsible->id == board->actorId;
        reported += e.reporter && e.reporter->id == board->actorId;
        team += e.responsible && e.responsible->id != board->actorId;
        approvals += e.isApproval;
        // File kinds are told by the first bytes of the stored attachment, not by the decoded
        // entity.
        for (const auto& a : t.attachments) {
            pdf += a.bytes.startsWith("%PDF-");
            image += a.bytes.startsWith("\x89PNG");
        }
    }
    EXPECT_GE(own, 3);
    EXPECT_GE(reported, 2);
    EXPECT_GE(team, 2);
    EXPECT_EQ(pdf, 1);
    EXPECT_EQ(image, 1);
    EXPECT_EQ(approvals, 1);
}

TEST(TasksDemoBoard, TheDemoUserLeadsTheTeam)
{
    tavrin::testing::FakeBackend backend;
    tavrin::testing::FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    DevState state = installDevRoutes(backend, pusher);
    const QJsonArray permissions = state.session->permissions.value("permissions").toArray();
    // Exactly one, because the attendance install grants this permission as well and a repeated
    // entry would fail here.
    EXPECT_EQ(std::ranges::count(permissions, QJsonValue("manage my team tasks")), 1);
    EXPECT_TRUE(permissions.contains(QJsonValue("add location stock"))) << "the other slices' stay";
}

TEST(TasksDemoBoard, TheSavedDayKeepsChangesAndSequences)
{
    const auto board = demoTasksBoard();
    board->tasks.first().status = QStringLiteral("Completed");
    board->addComment(board->tasks.first().id, {0, 11, QStringLiteral("Done"), {12}, 5});
    const QJsonObject saved = tasksDayToJson(*board);

    // Starts as an unchanged demo board, so "Completed" and the mention of 12 can only come from
    // the saved JSON.
    const auto restored = demoTasksBoard();
    tasksDayFromJson(saved, *restored);
    ASSERT_EQ(restored->tasks.size(), board->tasks.size());
    EXPECT_EQ(restored->tasks.first().status, QStringLiteral("Completed"));
    EXPECT_EQ(restored->tasks.first().comments.first().mentioned, (QList<qint64>{12}));
    EXPECT_EQ(restored->tasks.first().attachments.size(), board->tasks.first().attachments.size());
    EXPECT_EQ(restored->nextCommentId, board->nextCommentId);
    EXPECT_EQ(restored->nextTaskId, board->nextTaskId);
}

} // namespace
