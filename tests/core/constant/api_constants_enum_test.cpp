/*
 * Pins the text forms, ids and localized labels of the constant enumerations, along with the
 * lookups that turn text back into a value. The expected values are literals, so a changed
 * spelling fails here. The lookups treat unmatched input differently: a task tab gives no value,
 * while a slot status falls back to absent.
 */
#include "core/constant/enums/api_constants_enum.h"

#include <gtest/gtest.h>

using namespace tavrin;

TEST(KavPermission, KeysAndTextForms)
{
    EXPECT_EQ(permissionKey(KavPermission::changeDeviceLocation), "change device location");
    EXPECT_EQ(permissionKey(KavPermission::createMovingStockOrder), "create moving stock order");
    EXPECT_EQ(permissionKey(KavPermission::scanCodes), "scan codes");
    EXPECT_EQ(toString(KavPermission::viewTasks), "KavPermission.viewTasks");
    EXPECT_TRUE(hasPermission({"view tasks", "scan codes"}, KavPermission::viewTasks));
    // Permission names compare case-sensitively, so capitals in the granted list do not match.
    EXPECT_FALSE(hasPermission({"View Tasks"}, KavPermission::viewTasks));
    QSet<QString> keys;
    for (int i = 0; i < kKavPermissionCount; ++i)
        keys.insert(permissionKey(static_cast<KavPermission>(i)));
    // A set drops duplicates, so two permissions with the same key would make it smaller than the
    // count. The casts in the loop rely on the enumerators running from 0 to kKavPermissionCount -
    // 1 without gaps.
    EXPECT_EQ(keys.size(), kKavPermissionCount);
}

TEST(KavSolution, Ids)
{
    // These pairs fix the id of each listed solution, so reordering the enumerators must leave the
    // numbers as they are.
    const std::pair<KavSolution, int> expected[] = {
        {KavSolution::orders, 1}, {KavSolution::inventorySync, 8}, {KavSolution::realTimeInventoryTracking, 36},
        {KavSolution::tickets, 48}, {KavSolution::pos, 65},        {KavSolution::tasks, 208}};
    for (auto [s, id] : expected)
        EXPECT_EQ(solutionId(s), id) << toString(s).toStdString();
    EXPECT_EQ(toString(KavSolution::realTimeInventoryTracking), "KavSolution.realTimeInventoryTracking");
}

TEST(TaskStatus, ValuesAndLabels)
{
    EXPECT_EQ(taskStatusValue(TaskStatus::inProgress), "In Progress");
    EXPECT_EQ(localized(TaskStatus::toDo, "ar"), QStringLiteral("للتنفيذ"));
    EXPECT_EQ(localized(TaskStatus::completed, "en"), "Completed");
    EXPECT_EQ(localized(TaskStatusEnum::filter, "en"), "Filter");
    EXPECT_EQ(localized(TaskStatusEnum::filter, "ar"), QStringLiteral("تصفية"));
    EXPECT_EQ(localized(TaskStatusEnum::all, "ar"), QStringLiteral("كل المهام"));
    EXPECT_EQ(taskStatusEnumValue(TaskStatusEnum::all), "All Tasks");
}

TEST(TaskStatusEnum, ChipForAFilter)
{
    // A chip can stand for one status at most. No status and no priority gives all, one known
    // status gives its own chip, and two statuses, an unknown one or the priority flag give
    // filter.
    EXPECT_EQ(taskStatusChipFor({}, false), TaskStatusEnum::all);
    EXPECT_EQ(taskStatusChipFor({"In Progress"}, false), TaskStatusEnum::inProgress);
    EXPECT_EQ(taskStatusChipFor({"In Progress"}, true), TaskStatusEnum::filter); // also by priority
    EXPECT_EQ(taskStatusChipFor({"To Do", "Completed"}, false), TaskStatusEnum::filter);
    EXPECT_EQ(taskStatusChipFor({"Archived"}, false), TaskStatusEnum::filter);
    EXPECT_EQ(taskStatusChipFor({}, true), TaskStatusEnum::filter);
}

TEST(TaskTab, WireValues)
{
    EXPECT_EQ(taskTabValue(TaskTab::leader), "leader");
    EXPECT_EQ(taskTabFromValue("assigned"), TaskTab::assigned);
    // Matching is exact, so a capital letter gives no tab rather than a default one.
    EXPECT_EQ(taskTabFromValue("Assigned"), std::nullopt);
}

TEST(SlotStatus, FromTextAndLabels)
{
    // Case is ignored but punctuation counts: ON-TIME is onTime, while the same words with a space
    // fall through to absent, as empty text does.
    const std::pair<QString, SlotStatusEnum> cases[] = {
        {"on-time", SlotStatusEnum::onTime},     {"ON-TIME", SlotStatusEnum::onTime},
        {"time-off", SlotStatusEnum::timeOff},   {"Late", SlotStatusEnum::late},
        {"attended", SlotStatusEnum::attended},  {"incomplete", SlotStatusEnum::incomplete},
        {"missing-checkout", SlotStatusEnum::missingCheckout}, {"holiday", SlotStatusEnum::holiday},
        {"", SlotStatusEnum::absent},            {"on time", SlotStatusEnum::absent},
        {"absent", SlotStatusEnum::absent},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(toSlotStatus(text), value) << text.toStdString();
    // The label has a hyphen that the input text lacks, so a label must not be taken for the text
    // that toSlotStatus reads.
    EXPECT_EQ(localized(SlotStatusEnum::incomplete, "en"), "in-complete");
    EXPECT_EQ(localized(SlotStatusEnum::timeOff, "en"), "Day Off");
    EXPECT_EQ(localized(SlotStatusEnum::missingCheckout, "ar"), QStringLiteral("تسجيل خروج مفقود"));
    EXPECT_EQ(toString(SlotStatusEnum::missingCheckout), "SlotStatusEnum.missingCheckout");
}

TEST(SmallEnumerations, TextForms)
{
    EXPECT_EQ(toString(KeypadMode::discount), "KeypadMode.discount");
    EXPECT_EQ(toString(OrderFilter::currentSession), "OrderFilter.currentSession");
    EXPECT_EQ(toString(OrderStatusType::inProgress), "OrderStatusType.inProgress");
    EXPECT_EQ(toString(TaskTab::reporter), "TaskTab.reporter");
}
