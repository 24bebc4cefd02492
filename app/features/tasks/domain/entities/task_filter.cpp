/*
 * Turns the four filter choices into a percent-encoded server query, applies the same choices
 * locally to a single task, and finds the place of a task in an ordered list. The value
 * constructor drops duplicates, and copyWith and applyFilters both build their result through it.
 * copyWith carries the old query and counter along, so applyFilters has to follow it before the
 * query reflects the new choices.
 */
#include "features/tasks/domain/entities/task_filter.h"

#include <QUrl>

namespace tavrin::tasks {

namespace {

QStringList distinct(QStringList values)
{
    values.removeDuplicates();
    return values;
}

// Keeps the first user of each id in the given order. Users without an id compare equal to each
// other, so at most one of them stays.
QList<User> distinctById(const QList<User>& users)
{
    QList<User> out;
    for (const User& u : users)
        if (std::ranges::none_of(out, [&](const User& o) { return o.id == u.id; }))
            out << u;
    return out;
}

// The key is encoded too: "filters[type][]" with "In Progress" becomes
// "filters%5Btype%5D%5B%5D=In%20Progress".
QString entry(const QString& key, const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=')
           + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

TaskFilter::TaskFilter(QStringList typesFilter, QStringList priorityFilter, QStringList statusFilter, QList<User> team,
                       std::optional<QString> query, int counter)
    : m_types(distinct(std::move(typesFilter))), m_priorities(distinct(std::move(priorityFilter))),
      m_statuses(distinct(std::move(statusFilter))), m_team(distinctById(team)), m_query(std::move(query)),
      m_counter(counter)
{
}

TaskFilter TaskFilter::copyWith(std::optional<QStringList> typesFilter, std::optional<QStringList> priorityFilter,
                                std::optional<QStringList> statusFilter, std::optional<QList<User>> team) const
{
    return TaskFilter(typesFilter.value_or(m_types), priorityFilter.value_or(m_priorities),
                      statusFilter.value_or(m_statuses), team.value_or(m_team), m_query, m_counter);
}

TaskFilter TaskFilter::applyFilters() const
{
    QStringList entries;
    for (const QString& v : m_priorities)
        entries << entry(QStringLiteral("filters[priority][]"), v);
    for (const QString& v : m_statuses)
        entries << entry(QStringLiteral("filters[status][]"), v);
    for (const QString& v : m_types)
        entries << entry(QStringLiteral("filters[type][]"), v);
    // A member without an id cannot be sent, so it adds no entry and is not counted.
    for (const User& u : m_team)
        if (u.id)
            entries << entry(QStringLiteral("filters[assigned][]"), QString::number(*u.id));
    // Without entries the query stays unset instead of becoming empty text. Two priorities and one
    // status give three entries and a counter of 3.
    std::optional<QString> query;
    if (!entries.isEmpty())
        query = entries.join(QLatin1Char('&'));
    return TaskFilter(m_types, m_priorities, m_statuses, m_team, std::move(query), static_cast<int>(entries.size()));
}

bool TaskFilter::matchesFilter(const TaskEntity& task) const
{
    // Values within one choice are alternatives, while the choices must all hold together; an
    // empty choice does not restrict.
    if (m_types.isEmpty() && m_priorities.isEmpty() && m_statuses.isEmpty() && m_team.isEmpty())
        return true;
    if (!m_priorities.isEmpty() && !m_priorities.contains(task.priority))
        return false;
    if (!m_statuses.isEmpty() && !m_statuses.contains(task.status))
        return false;
    if (!m_types.isEmpty() && !m_types.contains(task.type))
        return false;
    if (m_team.isEmpty())
        return true;
    if (!task.responsible || !task.responsible->id)
        return false;
    return std::ranges::any_of(m_team, [&](const User& u) { return u.id == task.responsible->id; });
}

qsizetype findTaskInsertIndex(const TaskList& list, const TaskEntity& task)
{
    const auto completed = [](const TaskEntity& t) { return t.status == QLatin1String("Completed"); };
    const bool taskDone = completed(task);
    // With open tasks due March 1 and March 5, an undated open one and then a completed one, an
    // open task due March 3 goes to index 1, and an undated open task goes to index 3, before the
    // completed one. Equal due dates do not stop the search, so a new task lands after those
    // already there.
    for (qsizetype i = 0; i < list.size(); ++i) {
        const TaskEntity& e = list.at(i);
        const bool entryDone = completed(e);
        if (taskDone && !entryDone)
            continue;
        if (!taskDone && entryDone)
            return i;
        if (e.dueDate && task.dueDate && *e.dueDate > *task.dueDate)
            return i;
    }
    return list.size();
}

} // namespace tavrin::tasks
