#pragma once

#include "features/tasks/domain/entities/task_entities.h"
#include "features/tasks/domain/entities/task_list.h"

#include <QStringList>

#include <optional>

namespace tavrin::tasks {

// A task list's filter: the four choices, the server query made of them and how many entries
// that query holds (the board's count of active filters).
class TaskFilter {
public:
    TaskFilter() = default;
    TaskFilter(QStringList typesFilter, QStringList priorityFilter, QStringList statusFilter, QList<User> team,
               std::optional<QString> query = std::nullopt, int counter = 0);

    [[nodiscard]] const QStringList& typesFilter() const { return m_types; }
    [[nodiscard]] const QStringList& priorityFilter() const { return m_priorities; }
    [[nodiscard]] const QStringList& statusFilter() const { return m_statuses; }
    [[nodiscard]] const QList<User>& team() const { return m_team; }
    [[nodiscard]] const std::optional<QString>& query() const { return m_query; }
    [[nodiscard]] int counter() const { return m_counter; }

    // The four choices changed, the query and counter kept.
    [[nodiscard]] TaskFilter copyWith(std::optional<QStringList> typesFilter, std::optional<QStringList> priorityFilter,
                                      std::optional<QStringList> statusFilter,
                                      std::optional<QList<User>> team) const;
    [[nodiscard]] static TaskFilter resetFilters() { return {}; }
    // The query of the four choices, keys and values percent-encoded, and its entry count.
    [[nodiscard]] TaskFilter applyFilters() const;
    [[nodiscard]] bool matchesFilter(const TaskEntity& task) const;

    bool operator==(const TaskFilter&) const = default;

private:
    QStringList m_types;
    QStringList m_priorities;
    QStringList m_statuses;
    QList<User> m_team;
    std::optional<QString> m_query;
    int m_counter = 0;
};

// Where a task goes in a list: open tasks before completed ones, and within a group before the
// first task due strictly later; a task without a due date at its group's end.
[[nodiscard]] qsizetype findTaskInsertIndex(const TaskList& list, const TaskEntity& task);

} // namespace tavrin::tasks
