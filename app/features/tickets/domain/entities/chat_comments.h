#pragma once

#include "core/common/user_model.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <iterator>
#include <memory>

namespace tavrin::tickets {

// One chat message of a ticket. Chats are the same message when their ids are.
struct Chat {
    qint64 id = 0;
    QString originalText;
    qint64 commentableId = 0; // the ticket's id
    QString createdAt;        // as shown
    qint64 isReadApp = 0;     // 0: not read
    User commentator;

    bool operator==(const Chat& o) const { return id == o.id; }
};

// The server's messages of one thread, each held once and shared: a copy (every state that
// carries the ticket, the thread on screen) shares every message, and a new message copies the
// handles only, never the other messages. A message is never changed in place, so a thread can
// tell an unchanged message by its address.
class ChatComments {
public:
    using Entry = std::shared_ptr<const Chat>;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Chat;
        using difference_type = qsizetype;
        using pointer = const Chat*;
        using reference = const Chat&;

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
    using value_type = Chat;

    ChatComments() = default;
    ChatComments(const QList<Chat>& chats) { append(chats); }
    ChatComments(std::initializer_list<Chat> chats) { append(QList<Chat>(chats)); }

    [[nodiscard]] qsizetype size() const { return m_entries.size(); }
    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }
    [[nodiscard]] const Chat& at(qsizetype i) const { return *m_entries.at(i); }
    [[nodiscard]] const Chat& operator[](qsizetype i) const { return at(i); }
    [[nodiscard]] const Chat& first() const { return *m_entries.first(); }
    [[nodiscard]] const Chat& last() const { return *m_entries.last(); }
    [[nodiscard]] const_iterator begin() const { return const_iterator(m_entries.cbegin()); }
    [[nodiscard]] const_iterator end() const { return const_iterator(m_entries.cend()); }
    // The shared messages, for a thread that shows them without copying any.
    [[nodiscard]] const QList<Entry>& entries() const { return m_entries; }
    [[nodiscard]] bool isSharedWith(const ChatComments& o) const { return m_entries.isSharedWith(o.m_entries); }

    [[nodiscard]] qsizetype indexOf(qint64 id) const;
    [[nodiscard]] bool contains(const Chat& chat) const { return indexOf(chat.id) >= 0; }

    void append(Chat chat) { m_entries.append(std::make_shared<const Chat>(std::move(chat))); }
    void append(const QList<Chat>& chats);
    void append(const ChatComments& chats) { m_entries.append(chats.m_entries); }
    void prepend(Chat chat) { m_entries.prepend(std::make_shared<const Chat>(std::move(chat))); }
    void removeAt(qsizetype i) { m_entries.removeAt(i); }
    ChatComments& operator<<(Chat chat)
    {
        append(std::move(chat));
        return *this;
    }
    [[nodiscard]] ChatComments operator+(const ChatComments& o) const
    {
        ChatComments out = *this;
        out.append(o);
        return out;
    }

    // By the messages' ids, as the messages compare.
    bool operator==(const ChatComments& o) const;

private:
    QList<Entry> m_entries;
};

} // namespace tavrin::tickets
