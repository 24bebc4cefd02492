/*
 * Checks how JSON bodies turn into tasks, comments, pages and dropdowns, and how request
 * parameters turn into JSON and paths. The bodies come from shared builders with valid defaults; a
 * test overrides or removes single keys, so a failing check points at that key. Missing required
 * keys raise DecodeError, while lenient fields fall back to an empty optional or a placeholder.
 * The decoders are called directly, without a repository, so the error is seen here as a thrown
 * exception.
 */
#include "../../task_fixtures.h"

#include "core/failures/decode_error.h"
#include "features/tasks/domain/entities/task_params.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tasks;
using namespace tavrin::tasks::testing;

namespace {

// The paged form of a task's comments, with its own data wrapper around list and pagination. A
// task may carry this or a bare array.
QJsonObject pageObject(std::optional<QString> next, bool more)
{
    return {{"data", QJsonObject{{"comments", QJsonArray{commentJson(1)}}, {"pagination", pagination(next, more)}}}};
}

TEST(TaskModels, ABareCommentListBecomesOneLastPageOfTen)
{
    // The comments are a bare array here, so there is no pagination to read: the task's flag
    // supplies the "more" and no cursor can exist.
    const TaskEntity t = taskFromMap(taskJson(1, {{"comments", QJsonArray{commentJson(5)}}, {"has_more_comments", true}}));
    ASSERT_EQ(t.comments.comments.size(), 1);
    // The task's own flag wins over the made-up page.
    EXPECT_TRUE(t.comments.pagination.hasMorePages);
    EXPECT_FALSE(t.comments.pagination.nextCursor.has_value());

    // Decoded without a task around it, a bare list has no flag to consult and counts as the last
    // page.
    const Comments bare = commentsResponseFromMap(QJsonArray{commentJson(5)});
    EXPECT_FALSE(bare.pagination.hasMorePages);
    EXPECT_EQ(kBareCommentPageSize, 10);
}

TEST(TaskModels, TheTasksOwnFlagDecidesAndACursorSurvivesOnlyWithIt)
{
    struct Case {
        const char* name;
        QJsonValue flag;
        bool more;
        std::optional<QString> cursor;
    };
    // The page inside the task says the same in every case, more to come with cursor c2; the flag
    // alone varies. With a false flag, for example, the page's own "true" is overruled and c2 is
    // dropped as well.
    const Case cases[] = {
        {"absent flag", QJsonValue(QJsonValue::Undefined), false, std::nullopt},
        {"null flag", QJsonValue(), false, std::nullopt},
        {"false flag", false, false, std::nullopt},
        {"true flag", true, true, QStringLiteral("c2")},
    };
    for (const Case& c : cases) {
        QJsonObject extra{{"comments", pageObject(QStringLiteral("c2"), true)}};
        // An undefined value stands for "leave the key out", which is a different input from the
        // null of the second case.
        if (!c.flag.isUndefined())
            extra.insert("has_more_comments", c.flag);
        const TaskEntity t = taskFromMap(taskJson(1, extra));
        EXPECT_EQ(t.comments.pagination.hasMorePages, c.more) << c.name;
        EXPECT_EQ(t.comments.pagination.nextCursor, c.cursor) << c.name;
    }
}

TEST(TaskModels, RequiredKeysFailTheWholeBody)
{
    // Comments are tried both absent and null, because the two reach the decoder differently and
    // both have to fail.
    QJsonObject noComments = taskJson(1);
    noComments.remove("comments");
    QJsonObject nullComments = taskJson(1, {{"comments", QJsonValue()}});
    QJsonObject noApproval = taskJson(1);
    noApproval.remove("is_approval");
    QJsonObject nullStatus = taskJson(1, {{"status", QJsonValue()}});
    for (const QJsonObject& broken : {noComments, nullComments, noApproval, nullStatus})
        EXPECT_THROW((void)taskFromMap(broken), DecodeError) << QJsonDocument(broken).toJson().toStdString();

    // One broken task fails its page.
    EXPECT_THROW((void)tasksResponseFromMap(tasksPage(QJsonArray{taskJson(1), nullStatus})), DecodeError);
    // The task in this page is valid; the missing pagination is enough to fail the body.
    QJsonObject noPagination = tasksPage(QJsonArray{taskJson(1)});
    QJsonObject data = noPagination["data"].toObject();
    data.remove("pagination");
    noPagination["data"] = data;
    EXPECT_THROW((void)tasksResponseFromMap(noPagination), DecodeError);
}

TEST(TaskModels, TaskTimesAreLenientCommentTimesStrict)
{
    // A date without a time is read as midnight in local time, not in UTC, so the calendar day
    // stays the one that was sent.
    const TaskEntity plain = task(1, {{"due_date", "2025-03-01"}});
    ASSERT_TRUE(plain.dueDate.has_value());
    EXPECT_EQ(plain.dueDate->date(), QDate(2025, 3, 1));
    EXPECT_EQ(plain.dueDate->time(), QTime(0, 0));
    EXPECT_EQ(plain.dueDate->timeSpec(), Qt::LocalTime);

    const TaskEntity spaced = task(1, {{"due_date", "2025-03-01 14:05:09"}});
    ASSERT_TRUE(spaced.dueDate.has_value());
    EXPECT_EQ(spaced.dueDate->time(), QTime(14, 5, 9));
    // The offset is honoured and the fraction kept: 14:05:09.5 at +02:00 is 12:05:09 and 500 ms in
    // UTC.
    const TaskEntity zoned = task(1, {{"due_date", "2025-03-01T14:05:09.5+02:00"}});
    ASSERT_TRUE(zoned.dueDate.has_value());
    EXPECT_EQ(zoned.dueDate->toUTC().time(), QTime(12, 5, 9, 500));

    // An unreadable due date leaves the field empty and the task still decodes, whereas the
    // unreadable comment time below throws.
    EXPECT_FALSE(task(1, {{"due_date", "tomorrow"}}).dueDate.has_value());

    EXPECT_THROW((void)commentFromMap(commentJson(1, "x", {{"created_at", "yesterday"}})), DecodeError);
    // A number is taken as milliseconds since the epoch, so 1000.0 is one second after it.
    const CommentEntity fromMs = commentFromMap(commentJson(1, "x", {{"created_at", 1000.0}}));
    EXPECT_EQ(fromMs.createdAt.toMSecsSinceEpoch(), 1000);
}

TEST(TaskModels, ScalarsReadByTheHouseRules)
{
    // A numeric id becomes text. For the read flags the number 1 counts as true, but the text "1"
    // does not.
    const CommentEntity c = commentFromMap(commentJson(1, "x", {{"commentator_id", 42}, {"is_read_web", 1}, {"is_read_app", "1"}}));
    EXPECT_EQ(c.commentatorId, QStringLiteral("42"));
    EXPECT_EQ(c.isReadWeb, true);
    EXPECT_EQ(c.isReadApp, false);

    // Wrapped and bare comments decode alike.
    EXPECT_EQ(commentFromMap(QJsonObject{{"comment", commentJson(3)}}), commentFromMap(commentJson(3)));
}

TEST(TaskModels, UsersAttachmentsAndStatuses)
{
    // A user with an id and no name gets the placeholder "--"; an empty name, as for user 9 below,
    // is treated the same way.
    const TaskEntity t = task(1, {{"reporter", QJsonObject{{"id", 4}}}, {"responsible", user(7, "Sara")}});
    ASSERT_TRUE(t.reporter.has_value());
    EXPECT_EQ(t.reporter->name, QStringLiteral("--"));
    EXPECT_EQ(t.responsible->id, 7);
    EXPECT_TRUE(t.attachedFile.isEmpty());
    EXPECT_FALSE(t.creator.has_value());

    // A dropdown answer carries a boolean status, a list answer a text one; neither fails on the other's.
    const QJsonObject dropdowns{{"status", "yes"},
                                {"message", QJsonObject{{"en", "ok"}}},
                                {"dropdowns", QJsonObject{{"statuses", QJsonArray{}}, {"priorities", QJsonArray{}},
                                                          {"types", QJsonArray{}}, {"categories", QJsonArray{}},
                                                          {"department_members", QJsonArray{user(9, "")}}}}};
    const TaskDropdownResults d = taskDropdownResponseFromMap(dropdowns);
    ASSERT_EQ(d.dropdowns.departmentMembers.size(), 1);
    EXPECT_EQ(d.dropdowns.departmentMembers[0].name, QStringLiteral("--"));
    QJsonObject boolStatus = tasksPage(QJsonArray{});
    boolStatus["status"] = true;
    EXPECT_NO_THROW((void)tasksResponseFromMap(boolStatus));
    // The type of status is not enforced in a dropdown answer, since "yes" passed above, but the
    // key itself has to be there.
    QJsonObject noStatus = dropdowns;
    noStatus.remove("status");
    EXPECT_THROW((void)taskDropdownResponseFromMap(noStatus), DecodeError);
}

TEST(TaskParams, TheUpdateBodyHoldsOnlyTheSetFieldsInOrder)
{
    TaskParams priority;
    priority.taskId = 42;
    priority.priority = QStringLiteral("high");
    EXPECT_EQ(priority.toJson(), (QJsonObject{{"task_id", 42}, {"priority", "high"}}));
    EXPECT_EQ(priority.urlPath(), QStringLiteral("/42"));

    // The fields are set in a mixed order on purpose, so that keys() has to produce its own fixed
    // order. It is checked there because a QJsonObject sorts its keys and would hide the
    // difference.
    TaskParams all;
    all.taskId = 1;
    all.isApproved = false;
    all.dueDate = QStringLiteral("2025-03-01 09:00:00");
    all.type = QStringLiteral("Bug");
    all.description = QStringLiteral("d");
    all.reporterId = 3;
    all.assignedTo = 2;
    all.priority = QStringLiteral("low");
    all.status = QStringLiteral("Completed");
    EXPECT_EQ(all.keys(), (QStringList{"task_id", "status", "priority", "assigned_to", "reporter_id", "description",
                                       "type", "due_date", "is_approved"}));
    // A false approval is a set value and must be sent; being unset is what leaves a field out.
    EXPECT_EQ(all.toJson().value("is_approved"), QJsonValue(false));

    const CommentParams comment{42, QStringLiteral("hi"), {}};
    EXPECT_EQ(comment.urlPath(), QStringLiteral("/42/comments"));
    // Without mentions the body still holds the key, with an empty array.
    EXPECT_EQ(comment.toJson().value("mentioned_user_ids"), QJsonValue(QJsonArray{}));
}

} // namespace
