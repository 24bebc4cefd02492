/*
 * Checks the rules that tasks and filters apply by themselves, without a backend: translated
 * labels, colours, dates, merging a changed task into a stored one, building a filter's query,
 * testing a task against a filter and finding where a task belongs in a list. Tasks are built from
 * fixture JSON with a few fields overridden, so what a test leaves out takes the fixture's
 * default. A filter offers two independent paths: applyFilters prepares the query and counter for
 * the server, while matchesFilter judges a task locally without that step.
 */
#include "../../task_fixtures.h"

#include "features/tasks/domain/entities/task_filter.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tasks;
using namespace tavrin::tasks::testing;

namespace {

TEST(TaskEntity, LocalizedValueMatchesEnglishCaseInsensitively)
{
    // The second entry has no Arabic text. Looked up in Arabic, "done" therefore gives the
    // fallback, not the English label, although the entry itself was found.
    const QJsonArray list{QJsonObject{{"en", "In Progress"}, {"ar", "قيد التنفيذ"}}, QJsonObject{{"en", "Done"}}};
    EXPECT_EQ(TaskEntity::getLocalizedValue("in progress", list, "fb", "ar"), QStringLiteral("قيد التنفيذ"));
    EXPECT_EQ(TaskEntity::getLocalizedValue("in progress", list, "fb", "en"), QStringLiteral("In Progress"));
    EXPECT_EQ(TaskEntity::getLocalizedValue("in progress", {}, "fb", "en"), QStringLiteral("fb"));
    EXPECT_EQ(TaskEntity::getLocalizedValue("done", list, "fb", "ar"), QStringLiteral("fb"));
    EXPECT_EQ(TaskEntity::getLocalizedValue("done", list, "fb", "en"), QStringLiteral("Done"));
}

TEST(TaskEntity, PriorityAndStatusColours)
{
    const TaskEntity t = task(1, {{"priority", "HIGH"}});
    EXPECT_EQ(t.priorityColorFor(false), QColor(0xFF, 0x52, 0x52));
    EXPECT_EQ(t.priorityColorFor(true), QColor(0xF4, 0x43, 0x36));
    // A priority passed in replaces the task's own, which is HIGH here. An unknown one gets the
    // same grey whatever the first argument is.
    EXPECT_EQ(t.priorityColorFor(false, QStringLiteral("urgent")), QColor(0x60, 0x7D, 0x8B));
    EXPECT_EQ(t.priorityColorFor(true, QStringLiteral("urgent")), QColor(0x60, 0x7D, 0x8B));
    EXPECT_EQ(t.priorityColorFor(true, QStringLiteral("low")), QColor(0x02, 0x67, 0x51));

    EXPECT_EQ(task(1, {{"status", "Completed"}}).statusTone(), StatusTone::primary);
    EXPECT_EQ(task(1, {{"status", "in progress"}}).statusTone(), StatusTone::tertiary);
    // A status without a tone of its own falls to the neutral one.
    EXPECT_EQ(task(1, {{"status", "Blocked"}}).statusTone(), StatusTone::onSurfaceVariant);
}

TEST(TaskEntity, DueDateReadsAsShortMonthDayYear)
{
    const TaskEntity t = task(1, {{"due_date", "2025-03-01"}});
    EXPECT_EQ(t.dueDateLocalized("en"), QStringLiteral("Mar 1, 2025"));
    // Only the month name is checked, which leaves the order and digits of the Arabic date open.
    EXPECT_TRUE(t.dueDateLocalized("ar").contains(QStringLiteral("مارس")));
}

TEST(TaskEntity, IterationTakesTheElevenFieldsAndKeepsTheRest)
{
    // The stored task has what the incoming one lacks: a comment, an attachment, a description and
    // a withheld edit right. These show what survives the merge.
    TaskEntity stored = task(1, {{"comments", QJsonArray{commentJson(3)}}, {"can_edit", false},
                                 {"description", "old"}, {"attached_file", QJsonArray{QJsonObject{
                                     {"file_name", "a.pdf"}, {"view_url", "u"}, {"download_url", "d"}}}}});
    const TaskEntity incoming = task(1, {{"status", "Completed"}, {"name", "New"}, {"priority", "high"},
                                         {"due_date", "2025-04-01"}, {"is_approved", true}});
    // The result is a new task and stored keeps its values, which the equality check at the end
    // builds on.
    const TaskEntity t = stored.iteratedWith(incoming);
    EXPECT_EQ(t.status, QStringLiteral("Completed"));
    EXPECT_EQ(t.name, QStringLiteral("New"));
    EXPECT_EQ(t.priority, QStringLiteral("high"));
    EXPECT_EQ(t.isApproved, true);
    EXPECT_EQ(t.dueDate->date(), QDate(2025, 4, 1));
    // Unset in the incoming task: kept.
    EXPECT_EQ(t.description, QStringLiteral("old"));
    EXPECT_EQ(t.comments.comments.size(), 1);
    EXPECT_EQ(t.attachedFile.size(), 1);
    EXPECT_EQ(t.canEdit, false);

    // The edit right is not part of a task's value.
    TaskEntity copy = stored;
    copy.canEdit = true;
    EXPECT_EQ(copy, stored);
}

TEST(TaskFilter, QueryIsBuiltInOrderAndEncoded)
{
    // With nothing chosen the query is absent, not an empty text, so callers have to test it
    // before dereferencing.
    EXPECT_FALSE(TaskFilter{}.applyFilters().query().has_value());
    EXPECT_EQ(TaskFilter{}.applyFilters().counter(), 0);

    // The counter counts chosen values, not groups: one status and two users make 3. Users are
    // sent by id, so 7 and 9 appear and their names do not.
    const TaskFilter f = TaskFilter({}, {}, {"To Do"}, {User{7, "A"}, User{9, "B"}}).applyFilters();
    EXPECT_EQ(f.counter(), 3);
    EXPECT_EQ(*f.query(), QStringLiteral("filters%5Bstatus%5D%5B%5D=To%20Do&filters%5Bassigned%5D%5B%5D=7"
                                         "&filters%5Bassigned%5D%5B%5D=9"));

    // The constructor takes types first, but the query begins with the priority and ends with the
    // type.
    const TaskFilter order = TaskFilter({"Bug"}, {"high"}, {"Done"}, {}).applyFilters();
    EXPECT_TRUE(order.query()->startsWith("filters%5Bpriority%5D"));
    EXPECT_TRUE(order.query()->endsWith("filters%5Btype%5D%5B%5D=Bug"));

    // A value cannot smuggle another parameter in.
    const TaskFilter sly = TaskFilter({"R&D=1"}, {}, {}, {}).applyFilters();
    EXPECT_EQ(*sly.query(), QStringLiteral("filters%5Btype%5D%5B%5D=R%26D%3D1"));
    EXPECT_EQ(sly.counter(), 1);
}

TEST(TaskFilter, LocalTest)
{
    const TaskEntity own = task(1, {{"responsible", user(7, "A")}, {"status", "To Do"}});
    const TaskEntity nobody = task(2);
    EXPECT_TRUE(TaskFilter{}.matchesFilter(nobody));
    const TaskFilter team({}, {}, {}, {User{7, "A"}});
    EXPECT_TRUE(team.matchesFilter(own));
    // A task with nobody responsible cannot match a filter on people, though it passes the empty
    // filter above.
    EXPECT_FALSE(team.matchesFilter(nobody));
    EXPECT_FALSE(TaskFilter({}, {}, {"Done"}, {}).matchesFilter(own));
    // Every group that has values must agree. The task sets no priority, so "normal" is the
    // fixture's default.
    EXPECT_TRUE(TaskFilter({}, {"normal"}, {"To Do"}, {}).matchesFilter(own));
    EXPECT_FALSE(TaskFilter({"Bug"}, {}, {}, {}).matchesFilter(own));
}

TEST(TaskFilter, InsertPositions)
{
    // One open task due 1 May, then a completed one due 2 May: open tasks stand before completed
    // ones, and each group runs by due date.
    const QList<TaskEntity> list{task(1, {{"due_date", "2025-05-01"}}),
                                 task(2, {{"due_date", "2025-05-02"}, {"status", "Completed"}})};
    struct Case {
        const char* name;
        QJsonObject fields;
        qsizetype at;
    };
    // A completed task due 1 May goes to 1, past the open task but before the completed one of 2
    // May; due 3 May it goes to 2. Without a date a task goes to the end of its own group, so an
    // open one lands at 1 and a completed one at 2.
    const Case cases[] = {
        {"open due later", {{"due_date", "2025-05-03"}}, 1},
        {"open without due", {}, 1},
        {"open due earlier", {{"due_date", "2025-04-01"}}, 0},
        {"open due the same day goes after", {{"due_date", "2025-05-01"}}, 1},
        {"completed due 1 May", {{"due_date", "2025-05-01"}, {"status", "Completed"}}, 1},
        {"completed due 3 May", {{"due_date", "2025-05-03"}, {"status", "Completed"}}, 2},
        {"completed without due", {{"status", "Completed"}}, 2},
        {"lower-case completed counts as open", {{"status", "completed"}}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findTaskInsertIndex(list, task(9, c.fields)), c.at) << c.name;
}

} // namespace
