#pragma once

#include "core/common/shared_list.h"
#include "core/common/user_model.h"

#include <QString>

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
// handles only, never the other messages, so a thread tells an unchanged message by its address.
using ChatComments = SharedList<Chat>;

} // namespace tavrin::tickets
