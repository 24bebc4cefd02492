/*
 * Works on a list of shared handles to constant tasks: slicing and removing touch handles only,
 * while append and edit create new task objects. A task changed through edit is replaced in this
 * list alone, so other lists holding the old handle keep the old value.
 */
#include "features/tasks/domain/entities/task_list.h"

namespace tavrin::tasks {

qsizetype TaskList::indexOf(qint64 id) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i)->id == id)
            return i;
    return -1;
}

TaskList TaskList::mid(qsizetype pos, qsizetype length) const
{
    TaskList out;
    out.m_entries = m_entries.mid(pos, length);
    return out;
}

QList<TaskEntity> TaskList::toList() const
{
    QList<TaskEntity> out;
    out.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        out << *e;
    return out;
}

void TaskList::append(const QList<TaskEntity>& tasks)
{
    m_entries.reserve(m_entries.size() + tasks.size());
    for (const TaskEntity& t : tasks)
        m_entries.append(std::make_shared<const TaskEntity>(t));
}

qsizetype TaskList::removeIf(const std::function<bool(const TaskEntity&)>& pred)
{
    return m_entries.removeIf([&](const Entry& e) { return pred(*e); });
}

// Copies the task, puts the copy in its place and returns a reference to it, so `i` must be a
// valid index. Finish writing before the list is copied, because a copy shares this same object.
TaskEntity& TaskList::edit(qsizetype i)
{
    auto own = std::make_shared<TaskEntity>(*m_entries.at(i));
    TaskEntity& task = *own;
    m_entries.replace(i, std::move(own));
    return task;
}

bool TaskList::operator==(const TaskList& o) const
{
    if (m_entries.size() != o.m_entries.size())
        return false;
    // Shared storage, or the same handle at a position, proves equality without comparing fields.
    if (m_entries.isSharedWith(o.m_entries))
        return true;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry& a = m_entries.at(i);
        const Entry& b = o.m_entries.at(i);
        if (a != b && !(*a == *b))
            return false;
    }
    return true;
}

} // namespace tavrin::tasks
