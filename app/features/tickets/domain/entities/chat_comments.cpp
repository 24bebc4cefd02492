/*
 * Looks up, extends and compares a thread's messages through shared handles.
 */
#include "features/tickets/domain/entities/chat_comments.h"

namespace tavrin::tickets {

qsizetype ChatComments::indexOf(qint64 id) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i)->id == id)
            return i;
    return -1;
}

void ChatComments::append(const QList<Chat>& chats)
{
    // Only the new chats are copied, once each; the messages already held keep their addresses.
    m_entries.reserve(m_entries.size() + chats.size());
    for (const Chat& c : chats)
        m_entries.append(std::make_shared<const Chat>(c));
}

bool ChatComments::operator==(const ChatComments& o) const
{
    if (m_entries.size() != o.m_entries.size())
        return false;
    if (m_entries.isSharedWith(o.m_entries))
        return true;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry& a = m_entries.at(i);
        const Entry& b = o.m_entries.at(i);
        // The same handle needs no look inside. Different handles fall back to Chat's equality,
        // which compares ids only, so a changed text under the same id still counts as equal.
        if (a != b && !(*a == *b))
            return false;
    }
    return true;
}

} // namespace tavrin::tickets
