#pragma once

#include "core/constant/enums/api_constants_enum.h"
#include "features/tasks/view/state/tasks_bloc.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace tavrin::ui {
class AppMenuDropdown;
}

namespace tavrin::tasks {

// What the status line offers for a task.
struct StatusOffer {
    // The status whose value equals the task's exactly, or the last pick (see statusAfterUpdate).
    std::optional<TaskStatus> shown;
    // An approval still waiting for its decision cannot be completed yet.
    bool hideComplete = false;
    // The drop-down (else the read-only chip): a task the user may edit that asks no approval,
    // or any task whose responsible user is the signed-in user.
    bool dropDown = false;
    // The items offered, and whether they can be picked: a completed linked or approval task
    // cannot be moved back.
    QList<TaskStatus> items;
    bool itemsEnabled = true;
};
[[nodiscard]] std::optional<TaskStatus> statusOf(const std::optional<TaskEntity>& task);
[[nodiscard]] StatusOffer statusOfferFor(const std::optional<TaskEntity>& task, bool actionNeeded,
                                         std::optional<TaskStatus> shown);
// The status shown once an update arrived: the task's own, or the last pick while the task has
// no approval decision.
[[nodiscard]] std::optional<TaskStatus> statusAfterUpdate(const std::optional<TaskEntity>& task,
                                                          std::optional<TaskStatus> lastPick);

// The "Task Status" line of the details: a drop-down of To Do, In Progress and Completed where
// the status may change, else a read-only chip with the status's own text. A pick sends the one
// change to the container; what is shown follows the container's answer.
class StatusSection : public QWidget {
public:
    StatusSection(std::shared_ptr<TasksBloc> bloc, bool actionNeeded, bool embedded, QWidget* parent = nullptr);

    void setActionNeeded(bool actionNeeded);
    [[nodiscard]] const StatusOffer& offer() const { return m_offer; }
    [[nodiscard]] ui::AppMenuDropdown* dropDown() const { return m_dropDown; }
    [[nodiscard]] QLabel* readOnlyChip() const { return m_chip; }
    void pick(TaskStatus status);

private:
    void onState();
    void redraw();

    std::shared_ptr<TasksBloc> m_bloc;
    bool m_actionNeeded;
    bool m_embedded;
    std::optional<TaskEntity> m_task;
    std::optional<TaskStatus> m_lastPick;
    StatusOffer m_offer;
    QWidget* m_control = nullptr;
    ui::AppMenuDropdown* m_dropDown = nullptr;
    QLabel* m_chip = nullptr;
};

} // namespace tavrin::tasks
