#pragma once

#include "core/failures/failure_ref.h"
#include "features/tasks/domain/entities/task_entities.h"
#include "features/tasks/domain/entities/task_list.h"

#include <optional>

namespace tavrin::tasks {

// One slice of the board's state: nothing yet, loading, loaded (with what the answer gave) or
// failed.
class TasksState {
public:
    enum class Kind { initial, loading, loaded, error };

    static TasksState initial() { return TasksState(Kind::initial); }
    static TasksState loading(std::optional<quint64> requestId = std::nullopt);
    static TasksState loaded(std::optional<MessageMap> message = std::nullopt,
                             std::optional<TaskList> tasks = std::nullopt,
                             std::optional<DropdownsLists> dropdowns = std::nullopt,
                             std::optional<bool> hasNext = std::nullopt, std::optional<quint64> requestId = std::nullopt);
    // The completion value of the comment, selection and live-change slices.
    static TasksState emptyLoaded() { return loaded(std::nullopt, TaskList{}); }
    static TasksState error(Failure failure, std::optional<quint64> requestId = std::nullopt);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool isInitial() const { return m_kind == Kind::initial; }
    [[nodiscard]] bool isLoading() const { return m_kind == Kind::loading; }
    [[nodiscard]] bool isLoaded() const { return m_kind == Kind::loaded; }
    [[nodiscard]] bool isError() const { return m_kind == Kind::error; }
    [[nodiscard]] const std::optional<MessageMap>& message() const { return m_message; }
    [[nodiscard]] const std::optional<TaskList>& tasks() const { return m_tasks; }
    [[nodiscard]] TaskList tasksOrEmpty() const { return m_tasks.value_or(TaskList{}); }
    [[nodiscard]] const std::optional<DropdownsLists>& dropdowns() const { return m_dropdowns; }
    [[nodiscard]] bool hasNext() const { return m_hasNext.value_or(false); }
    [[nodiscard]] const Failure* failure() const { return m_failure.get(); }
    [[nodiscard]] FailureIcon icon() const { return m_failure ? m_failure->icon : FailureIcon::Error; }
    // The edit whose progress or outcome this is (the task actions slice); none for anything else.
    [[nodiscard]] std::optional<quint64> requestId() const { return m_requestId; }

    // No task data: the text form may reach a log.
    [[nodiscard]] QString toString() const;
    bool operator==(const TasksState& o) const;

private:
    explicit TasksState(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::initial;
    std::optional<MessageMap> m_message;
    std::optional<TaskList> m_tasks;
    std::optional<DropdownsLists> m_dropdowns;
    std::optional<bool> m_hasNext;
    session::FailureRef m_failure;
    std::optional<quint64> m_requestId;
};

// A live deletion of the task open in the details: the details page closes itself on it.
struct OpenTaskDeleted {
    quint64 sequence = 0;
    qint64 taskId = 0;
    MessageMap message;
    bool operator==(const OpenTaskDeleted&) const = default;
};

struct TasksFeaturesState {
    std::optional<TaskEntity> selectedTask;
    TasksState userTasks = TasksState::initial();
    TasksState teamTasks = TasksState::initial();
    TasksState reporterTasks = TasksState::initial();
    TasksState taskActions = TasksState::initial();
    TasksState taskDropdowns = TasksState::initial();
    TasksState comment = TasksState::initial();
    TasksState taskSelection = TasksState::initial();
    std::optional<OpenTaskDeleted> openTaskDeleted;

    // The dropdown lists once loaded; empty before and after a failed load.
    [[nodiscard]] DropdownsLists dropdownsLists() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const TasksFeaturesState&) const = default;
};

} // namespace tavrin::tasks
