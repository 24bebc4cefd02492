// What the status line offers for a task: the drop-down or the read-only chip, Completed left out
// of an approval still waiting, the items a completed linked or approval task locks, and what is
// shown once an update arrives.
#include "features/tasks/view/details/task_status_section.h"

#include "../../task_fixtures.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tasks;
using namespace tavrin::tasks::testing;

namespace {

using S = TaskStatus;

// Only statusOfferFor() decides here: the status handed to it comes from statusOf() on the same
// task, so no row involves a pick the user has just made.
TEST(TaskStatusOffer, TheRulesOfTheDropDownItsItemsAndTheChip)
{
    const struct {
        const char* what;
        QJsonObject extra;
        // Passed beside the task because its JSON does not tell it. The second and third rows hold
        // the same JSON with can_edit false, and this flag alone turns the chip into the
        // drop-down.
        bool actionNeeded;
        // hideComplete and items must agree: where it is true, the list ends at inProgress.
        // enabled is false just in the two rows whose status is Completed; the chip row still
        // expects true, since the lock does not depend on can_edit.
        bool dropDown, hideComplete, enabled;
        QList<S> items;
    } cases[] = {
        {"an editable task", {{"status", "To Do"}}, false, true, false, true, {S::toDo, S::inProgress, S::completed}},
        {"not editable: the chip", {{"status", "To Do"}, {"can_edit", false}}, false, false, false, true, {S::toDo, S::inProgress, S::completed}},
        {"not editable, but the user's own", {{"status", "To Do"}, {"can_edit", false}}, true, true, false, true, {S::toDo, S::inProgress, S::completed}},
        {"an approval, someone else's", {{"status", "To Do"}, {"is_approval", true}}, false, false, true, true, {S::toDo, S::inProgress}},
        {"an approval waiting, the user's own", {{"status", "In Progress"}, {"is_approval", true}}, true, true, true, true, {S::toDo, S::inProgress}},
        {"an approval completed", {{"status", "Completed"}, {"is_approval", true}}, true, true, false, false, {S::toDo, S::inProgress, S::completed}},
        {"an approval decided", {{"status", "To Do"}, {"is_approval", true}, {"is_approved", false}}, true, true, false, true, {S::toDo, S::inProgress, S::completed}},
        {"a linked task completed", {{"status", "Completed"}, {"referenceable_id", 9}}, false, true, false, false, {S::toDo, S::inProgress, S::completed}},
        {"a linked task in progress", {{"status", "In Progress"}, {"referenceable_id", 9}}, false, true, false, true, {S::toDo, S::inProgress, S::completed}},
    };
    for (const auto& c : cases) {
        // EXPECT_EQ goes on after a mismatch, so the row's name is what tells one failing case
        // from the next.
        SCOPED_TRACE(c.what);
        const std::optional<TaskEntity> t = task(1, c.extra);
        const StatusOffer o = statusOfferFor(t, c.actionNeeded, statusOf(t));
        EXPECT_EQ(o.dropDown, c.dropDown);
        EXPECT_EQ(o.hideComplete, c.hideComplete);
        EXPECT_EQ(o.itemsEnabled, c.enabled);
        EXPECT_EQ(o.items, c.items);
    }
    // A status none of the three: nothing shown.
    EXPECT_EQ(statusOf(task(1, {{"status", "Blocked"}})), std::nullopt);
}

TEST(TaskStatusOffer, AfterAnUpdateTheLastPickShowsUnlessTheTaskCarriesADecision)
{
    // With no decision on the task the pick wins over the stored status: To Do is stored, In
    // Progress was picked, In Progress shows. Without a pick the stored status shows.
    const TaskEntity plain = task(1, {{"status", "To Do"}});
    EXPECT_EQ(statusAfterUpdate(plain, S::inProgress), S::inProgress);
    EXPECT_EQ(statusAfterUpdate(plain, std::nullopt), S::toDo);
    // is_approved turns the order round: the same pick of In Progress now loses to the stored To
    // Do.
    const TaskEntity decided = task(1, {{"status", "To Do"}, {"is_approval", true}, {"is_approved", true}});
    EXPECT_EQ(statusAfterUpdate(decided, S::inProgress), S::toDo);
    // With no task to read, the pick is the one source left.
    EXPECT_EQ(statusAfterUpdate(std::nullopt, S::completed), S::completed);
}

} // namespace
