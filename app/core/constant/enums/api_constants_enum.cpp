#include "core/constant/enums/api_constants_enum.h"

#include <array>
#include <utility>

namespace tavrin {

namespace {

template <class E, size_t N>
QString nameOf(const char* type, E v, const std::array<const char*, N>& names)
{
    return QLatin1String(type) + QLatin1Char('.') + QLatin1String(names[static_cast<size_t>(v)]);
}

QString localize(const L10nText& label, const QString& languageCode)
{
    // Labels are complete in both languages; English unless the language is Arabic.
    return languageCode == QLatin1String("ar") ? label.ar : label.en;
}

} // namespace

// --- KavPermission

QString permissionKey(KavPermission p)
{
    static const std::array<const char*, kKavPermissionCount> keys{
        "change device location", "view location stock", "add location stock",
        "create moving stock order", "manage my team tasks", "manage all tasks",
        "create tickets", "view tasks", "deliver orders", "scan codes"};
    return QLatin1String(keys[static_cast<size_t>(p)]);
}

QString toString(KavPermission p)
{
    static const std::array<const char*, kKavPermissionCount> names{
        "changeDeviceLocation", "viewLocationStock", "addLocationStock", "createMovingStockOrder",
        "manageMyTeamTasks",    "manageAllTasks",    "createTickets",    "viewTasks",
        "deliverOrders",        "scanCodes"};
    return nameOf("KavPermission", p, names);
}

bool hasPermission(const QStringList& permissionKeys, KavPermission p)
{
    return permissionKeys.contains(permissionKey(p));
}

// --- KavSolution

int solutionId(KavSolution s)
{
    static constexpr std::array<int, kKavSolutionCount> ids{1, 8, 36, 48, 65, 208};
    return ids[static_cast<size_t>(s)];
}

QString toString(KavSolution s)
{
    static const std::array<const char*, kKavSolutionCount> names{
        "orders", "inventorySync", "realTimeInventoryTracking", "tickets", "pos", "tasks"};
    return nameOf("KavSolution", s, names);
}

// --- small enumerations

QString toString(KeypadMode m)
{
    static const std::array<const char*, 3> names{"qty", "price", "discount"};
    return nameOf("KeypadMode", m, names);
}

QString toString(OrderFilter f)
{
    static const std::array<const char*, 4> names{"all", "currentSession", "onProcess", "completed"};
    return nameOf("OrderFilter", f, names);
}

QString toString(OrderStatusType t)
{
    static const std::array<const char*, 2> names{"inProgress", "completed"};
    return nameOf("OrderStatusType", t, names);
}

// --- TaskStatus

QString taskStatusValue(TaskStatus s)
{
    static const std::array<const char*, 3> values{"To Do", "In Progress", "Completed"};
    return QLatin1String(values[static_cast<size_t>(s)]);
}

L10nText taskStatusLabel(TaskStatus s)
{
    switch (s) {
    case TaskStatus::toDo:
        return {QStringLiteral("To Do"), QStringLiteral("للتنفيذ")};
    case TaskStatus::inProgress:
        return {QStringLiteral("In Progress"), QStringLiteral("قيد التنفيذ")};
    case TaskStatus::completed:
        return {QStringLiteral("Completed"), QStringLiteral("مكتمل")};
    }
    return {};
}

QString localized(TaskStatus s, const QString& languageCode) { return localize(taskStatusLabel(s), languageCode); }

QString toString(TaskStatus s)
{
    static const std::array<const char*, 3> names{"toDo", "inProgress", "completed"};
    return nameOf("TaskStatus", s, names);
}

// --- TaskStatusEnum

QString taskStatusEnumValue(TaskStatusEnum s)
{
    static const std::array<const char*, 5> values{"Filter", "All Tasks", "To Do", "In Progress", "Completed"};
    return QLatin1String(values[static_cast<size_t>(s)]);
}

L10nText taskStatusEnumLabel(TaskStatusEnum s)
{
    switch (s) {
    case TaskStatusEnum::filter:
        return {QStringLiteral("Filter"), QStringLiteral("تصفية")};
    case TaskStatusEnum::all:
        return {QStringLiteral("All Tasks"), QStringLiteral("كل المهام")};
    case TaskStatusEnum::toDo:
        return taskStatusLabel(TaskStatus::toDo);
    case TaskStatusEnum::inProgress:
        return taskStatusLabel(TaskStatus::inProgress);
    case TaskStatusEnum::completed:
        return taskStatusLabel(TaskStatus::completed);
    }
    return {};
}

QString localized(TaskStatusEnum s, const QString& languageCode)
{
    return localize(taskStatusEnumLabel(s), languageCode);
}

QString toString(TaskStatusEnum s)
{
    static const std::array<const char*, 5> names{"filter", "all", "toDo", "inProgress", "completed"};
    return nameOf("TaskStatusEnum", s, names);
}

TaskStatusEnum taskStatusChipFor(const QStringList& statuses, bool hasOtherCriteria)
{
    if (statuses.isEmpty() && !hasOtherCriteria)
        return TaskStatusEnum::all;
    if (statuses.size() == 1 && !hasOtherCriteria) {
        for (auto v : {TaskStatusEnum::filter, TaskStatusEnum::all, TaskStatusEnum::toDo,
                       TaskStatusEnum::inProgress, TaskStatusEnum::completed}) {
            if (taskStatusEnumValue(v) == statuses.first())
                return v;
        }
    }
    return TaskStatusEnum::filter;
}

// --- TaskTab

QString taskTabValue(TaskTab t)
{
    static const std::array<const char*, 3> values{"reporter", "assigned", "leader"};
    return QLatin1String(values[static_cast<size_t>(t)]);
}

std::optional<TaskTab> taskTabFromValue(const QString& value)
{
    for (auto t : {TaskTab::reporter, TaskTab::assigned, TaskTab::leader})
        if (taskTabValue(t) == value)
            return t;
    return std::nullopt;
}

QString toString(TaskTab t)
{
    static const std::array<const char*, 3> names{"reporter", "assigned", "leader"};
    return nameOf("TaskTab", t, names);
}

// --- SlotStatusEnum

L10nText slotStatusLabel(SlotStatusEnum s)
{
    switch (s) {
    case SlotStatusEnum::absent:
        return {QStringLiteral("Absent"), QStringLiteral("غياب")};
    case SlotStatusEnum::onTime:
        return {QStringLiteral("On Time"), QStringLiteral("في الوقت")};
    case SlotStatusEnum::attended:
        return {QStringLiteral("Attended"), QStringLiteral("حاضر")};
    case SlotStatusEnum::timeOff:
        return {QStringLiteral("Day Off"), QStringLiteral("يوم عطلة")};
    case SlotStatusEnum::incomplete:
        return {QStringLiteral("in-complete"), QStringLiteral("غير مكتمل")};
    case SlotStatusEnum::missingCheckout:
        return {QStringLiteral("Missing Checkout"), QStringLiteral("تسجيل خروج مفقود")};
    case SlotStatusEnum::holiday:
        return {QStringLiteral("Holiday"), QStringLiteral("إجازة رسمية")};
    case SlotStatusEnum::late:
        return {QStringLiteral("Late"), QStringLiteral("متأخر")};
    }
    return {};
}

QString localized(SlotStatusEnum s, const QString& languageCode)
{
    return localize(slotStatusLabel(s), languageCode);
}

QString toString(SlotStatusEnum s)
{
    static const std::array<const char*, 8> names{"absent",     "onTime",          "attended", "timeOff",
                                                  "incomplete", "missingCheckout", "holiday",  "late"};
    return nameOf("SlotStatusEnum", s, names);
}

SlotStatusEnum toSlotStatus(const QString& text)
{
    static const std::array<std::pair<const char*, SlotStatusEnum>, 7> order{{
        {"on-time", SlotStatusEnum::onTime},
        {"time-off", SlotStatusEnum::timeOff},
        {"late", SlotStatusEnum::late},
        {"attended", SlotStatusEnum::attended},
        {"incomplete", SlotStatusEnum::incomplete},
        {"missing-checkout", SlotStatusEnum::missingCheckout},
        {"holiday", SlotStatusEnum::holiday},
    }};
    const QString lower = text.toLower();
    for (const auto& [wire, value] : order)
        if (lower == QLatin1String(wire))
            return value;
    return SlotStatusEnum::absent;
}

} // namespace tavrin
