#pragma once

#include <QList>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>

namespace tavrin {

// A list whose entries are each held once and shared: a copy of the list (a state a container
// publishes, the list on screen) shares every entry, and a change to one entry or one place
// copies the handles only, never the other entries. An entry is never changed where it is
// shared (edit() gives the list one of its own), so two lists tell an unchanged entry by its
// address. Entries are known by their `id`.
template <class T>
class SharedList {
public:
    using Entry = std::shared_ptr<const T>;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = qsizetype;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        explicit const_iterator(typename QList<Entry>::const_iterator it) : m_it(it) {}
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
        typename QList<Entry>::const_iterator m_it;
    };
    using value_type = T;

    SharedList() = default;
    SharedList(const QList<T>& items) { append(items); }
    SharedList(std::initializer_list<T> items) { append(QList<T>(items)); }

    [[nodiscard]] qsizetype size() const { return m_entries.size(); }
    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }
    [[nodiscard]] const T& at(qsizetype i) const { return *m_entries.at(i); }
    [[nodiscard]] const T& operator[](qsizetype i) const { return at(i); }
    [[nodiscard]] const T& first() const { return *m_entries.first(); }
    [[nodiscard]] const T& last() const { return *m_entries.last(); }
    // The i-th entry, or an empty one past the end.
    [[nodiscard]] T value(qsizetype i) const { return i >= 0 && i < m_entries.size() ? *m_entries.at(i) : T{}; }
    [[nodiscard]] const_iterator begin() const { return const_iterator(m_entries.cbegin()); }
    [[nodiscard]] const_iterator end() const { return const_iterator(m_entries.cend()); }
    // The shared entries, for a list that shows them without copying any.
    [[nodiscard]] const QList<Entry>& entries() const { return m_entries; }
    [[nodiscard]] const Entry& entryAt(qsizetype i) const { return m_entries.at(i); }
    [[nodiscard]] bool isSharedWith(const SharedList& o) const { return m_entries.isSharedWith(o.m_entries); }

    [[nodiscard]] qsizetype indexOf(qint64 id) const
    {
        for (qsizetype i = 0; i < m_entries.size(); ++i)
            if (m_entries.at(i)->id == id)
                return i;
        return -1;
    }
    [[nodiscard]] bool contains(const T& item) const { return indexOf(item.id) >= 0; }
    [[nodiscard]] SharedList mid(qsizetype pos, qsizetype length = -1) const
    {
        SharedList out;
        out.m_entries = m_entries.mid(pos, length);
        return out;
    }
    [[nodiscard]] QList<T> toList() const
    {
        QList<T> out;
        out.reserve(m_entries.size());
        for (const Entry& e : m_entries)
            out << *e;
        return out;
    }

    void reserve(qsizetype n) { m_entries.reserve(n); }
    void clear() { m_entries.clear(); }
    // Grows with empty entries or drops the last ones.
    void resize(qsizetype n)
    {
        if (n < m_entries.size())
            m_entries.resize(n);
        while (m_entries.size() < n)
            append(T{});
    }
    void append(T item) { m_entries.append(std::make_shared<const T>(std::move(item))); }
    void append(const QList<T>& items)
    {
        m_entries.reserve(m_entries.size() + items.size());
        for (const T& item : items)
            m_entries.append(std::make_shared<const T>(item));
    }
    void append(const SharedList& items) { m_entries.append(items.m_entries); }
    // An entry another list holds, shared as it is.
    void append(Entry entry) { m_entries.append(std::move(entry)); }
    void prepend(T item) { m_entries.prepend(std::make_shared<const T>(std::move(item))); }
    SharedList& operator<<(T item)
    {
        append(std::move(item));
        return *this;
    }
    SharedList& operator<<(Entry entry)
    {
        append(std::move(entry));
        return *this;
    }
    SharedList& operator+=(const QList<T>& items)
    {
        append(items);
        return *this;
    }
    [[nodiscard]] SharedList operator+(const SharedList& o) const
    {
        SharedList out = *this;
        out.append(o);
        return out;
    }
    void insert(qsizetype i, T item) { m_entries.insert(i, std::make_shared<const T>(std::move(item))); }
    void replace(qsizetype i, T item) { m_entries.replace(i, std::make_shared<const T>(std::move(item))); }
    void removeAt(qsizetype i) { m_entries.removeAt(i); }
    qsizetype removeIf(const std::function<bool(const T&)>& pred)
    {
        return m_entries.removeIf([&](const Entry& e) { return pred(*e); });
    }
    // The i-th entry to change in place: it becomes a copy of its own, other lists keep theirs.
    [[nodiscard]] T& edit(qsizetype i)
    {
        auto own = std::make_shared<T>(*m_entries.at(i));
        T& item = *own;
        m_entries.replace(i, std::move(own));
        return item;
    }

    // Entry by entry as the entries compare, an entry shared by both without comparing it.
    bool operator==(const SharedList& o) const
    {
        if (m_entries.size() != o.m_entries.size())
            return false;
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

private:
    QList<Entry> m_entries;
};

} // namespace tavrin
