#pragma once

#include "core/l10n/l10n_text.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tavrin {

// A permission the tenant grants the signed-in user, held when the active tenant's
// permission list contains its key.
enum class KavPermission {
    changeDeviceLocation,
    viewLocationStock,
    addLocationStock,
    createMovingStockOrder,
    manageMyTeamTasks,
    manageAllTasks,
    createTickets,
    viewTasks,
    deliverOrders,
    scanCodes,
};
inline constexpr int kKavPermissionCount = 10;
[[nodiscard]] QString permissionKey(KavPermission p);
[[nodiscard]] QString toString(KavPermission p);
// Whether a tenant's permission list holds the permission.
[[nodiscard]] bool hasPermission(const QStringList& permissionKeys, KavPermission p);

// A solution (feature package) the tenant subscribes to, by its numeric wire id.
enum class KavSolution { orders, inventorySync, realTimeInventoryTracking, tickets, pos, tasks };
inline constexpr int kKavSolutionCount = 6;
[[nodiscard]] int solutionId(KavSolution s);
[[nodiscard]] QString toString(KavSolution s);

// The point-of-sale keypad's target field.
enum class KeypadMode { qty, price, discount };
[[nodiscard]] QString toString(KeypadMode m);

// The order history table's filter.
enum class OrderFilter { all, currentSession, onProcess, completed };
[[nodiscard]] QString toString(OrderFilter f);

// The order history's two-way status.
enum class OrderStatusType { inProgress, completed };
[[nodiscard]] QString toString(OrderStatusType t);

// A task's status with its wire text.
enum class TaskStatus { toDo, inProgress, completed };
[[nodiscard]] QString taskStatusValue(TaskStatus s);
[[nodiscard]] L10nText taskStatusLabel(TaskStatus s);
[[nodiscard]] QString localized(TaskStatus s, const QString& languageCode);
[[nodiscard]] QString toString(TaskStatus s);

// The status chip of a task list.
enum class TaskStatusEnum { filter, all, toDo, inProgress, completed };
[[nodiscard]] QString taskStatusEnumValue(TaskStatusEnum s);
[[nodiscard]] L10nText taskStatusEnumLabel(TaskStatusEnum s);
[[nodiscard]] QString localized(TaskStatusEnum s, const QString& languageCode);
[[nodiscard]] QString toString(TaskStatusEnum s);
// The chip a task list shows: `all` for an empty filter, the matching status when the filter
// holds exactly one status and nothing else (`filter` when none matches), else `filter`.
[[nodiscard]] TaskStatusEnum taskStatusChipFor(const QStringList& statuses, bool hasOtherCriteria);

// The task board's lists; the wire text is what realtime task frames carry in "related_to".
enum class TaskTab { reporter, assigned, leader };
[[nodiscard]] QString taskTabValue(TaskTab t);
[[nodiscard]] std::optional<TaskTab> taskTabFromValue(const QString& value);
[[nodiscard]] QString toString(TaskTab t);

// An attendance slot's status.
enum class SlotStatusEnum { absent, onTime, attended, timeOff, incomplete, missingCheckout, holiday, late };
[[nodiscard]] L10nText slotStatusLabel(SlotStatusEnum s);
[[nodiscard]] QString localized(SlotStatusEnum s, const QString& languageCode);
[[nodiscard]] QString toString(SlotStatusEnum s);
// Lower-cases the text and maps the known wire texts; anything else is `absent`.
[[nodiscard]] SlotStatusEnum toSlotStatus(const QString& text);

} // namespace tavrin
