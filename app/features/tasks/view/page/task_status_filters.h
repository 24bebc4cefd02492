#pragma once

#include "core/constant/enums/api_constants_enum.h"
#include "features/tasks/domain/entities/task_filter.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin::tasks {

// The chip a tab's filter lights: "All Tasks" with nothing chosen, a status's own chip with just
// that status, else "Filter".
[[nodiscard]] TaskStatusEnum litStatusChip(const TaskFilter& filter);

// What choosing a chip other than "Filter" sends for a tab holding `current`: nothing when the
// chip is already the lit one, an empty filter for "All Tasks", else that one status alone (any
// other choice of the tab is dropped).
[[nodiscard]] std::optional<TaskFilter> filterForStatusChip(TaskStatusEnum chosen, const TaskFilter& current);

// The board's row of status chips: Filter, All Tasks, To Do, In Progress, Completed. It scrolls
// sideways; on a wide window it stands in a surface box with a thin outline, `plain` (narrow)
// without one.
class TaskStatusFilters : public QWidget {
public:
    TaskStatusFilters(TaskStatusEnum lit, std::function<void(TaskStatusEnum)> onChosen, bool plain = false,
                      QWidget* parent = nullptr);
    [[nodiscard]] TaskStatusEnum lit() const { return m_lit; }
    [[nodiscard]] bool isPlain() const { return m_plain; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TaskStatusEnum m_lit;
    bool m_plain;
};

} // namespace tavrin::tasks
