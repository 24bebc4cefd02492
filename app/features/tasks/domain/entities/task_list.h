#pragma once

#include "features/tasks/domain/entities/task_entities.h"

#include <QList>

#include <compare>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>

namespace tavrin::tasks {

// The tasks of one list, each held once and shared: a copy of the list (the state it publishes,
// the list on screen) shares every task, and a change to one task or one place copies the
// handles only, never the other tasks. Two lists compare their shared tasks by address.
class TaskList {
public:
    using Entry = std::shared_ptr<const TaskEntity>;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TaskEntity;
        using difference_type = qsizetype;
        using pointer = const TaskEntity*;
        using reference = const TaskEntity&;

        const_iterator() = default;
        explicit const_iterator(QList<Entry>::const_iterator it) : m_it(it) {}
        reference operator*() const { return **m_it; }
        pointer operator->() const { return m_it->get(); }
        const_iterator& operator++()
        {
            ++m_it;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++m_it;
            return was;
        }
        difference_type operator-(const const_iterator& o) const { return m_it - o.m_it; }
        bool operator==(const const_iterator& o) const { return m_it == o.m_it; }

    private:
        QList<Entry>::const_iterator m_it;
    };
    using value_type = TaskEntity;

    TaskList() = default;
    TaskList(const QList<TaskEntity>& tasks) { append(tasks); }
    TaskList(std::initializer_list<TaskEntity> tasks) { append(QList<TaskEntity>(tasks)); }

    [[nodiscard]] qsizetype size() const { return m_entries.size(); }
    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }
    [[nodiscard]] const TaskEntity& at(qsizetype i) const { return *m_entries.at(i); }
    [[nodiscard]] const TaskEntity& operator[](qsizetype i) const { return at(i); }
    [[nodiscard]] const TaskEntity& first() const { return *m_entries.first(); }
    [[nodiscard]] const TaskEntity& last() const { return *m_entries.last(); }
    [[nodiscard]] const_iterator begin() const { return const_iterator(m_entries.cbegin()); }
    [[nodiscard]] const_iterator end() const { return const_iterator(m_entries.cend()); }
    // The shared tasks, for a list that shows them without copying any.
    [[nodiscard]] const QList<Entry>& entries() const { return m_entries; }
    [[nodiscard]] bool isSharedWith(const TaskList& o) const { return m_entries.isSharedWith(o.m_entries); }

    [[nodiscard]] qsizetype indexOf(qint64 id) const;
    [[nodiscard]] TaskList mid(qsizetype pos, qsizetype length = -1) const;
    [[nodiscard]] QList<TaskEntity> toList() const;

    void clear() { m_entries.clear(); }
    void append(TaskEntity task) { m_entries.append(std::make_shared<const TaskEntity>(std::move(task))); }
    void append(const QList<TaskEntity>& tasks);
    void append(const TaskList& tasks) { m_entries.append(tasks.m_entries); }
    TaskList& operator<<(TaskEntity task)
    {
        append(std::move(task));
        return *this;
    }
    TaskList& operator+=(const QList<TaskEntity>& tasks)
    {
        append(tasks);
        return *this;
    }
    void insert(qsizetype i, TaskEntity task) { m_entries.insert(i, std::make_shared<const TaskEntity>(std::move(task))); }
    void replace(qsizetype i, TaskEntity task) { m_entries.replace(i, std::make_shared<const TaskEntity>(std::move(task))); }
    void removeAt(qsizetype i) { m_entries.removeAt(i); }
    qsizetype removeIf(const std::function<bool(const TaskEntity&)>& pred);
    // The i-th task to change in place: it becomes a copy of its own, other lists keep theirs.
    [[nodiscard]] TaskEntity& edit(qsizetype i);

    bool operator==(const TaskList& o) const;

private:
    QList<Entry> m_entries;
};

} // namespace tavrin::tasks
