/*
 * Holds the copy, participant and comparison rules of tickets and local messages. No method
 * changes the object it is called on; each returns a new value.
 */
#include "features/tickets/domain/entities/ticket_entities.h"

#include "core/l10n/date_time_text.h"

#include <QDateTime>
#include <QStringList>

namespace tavrin::tickets {

LocalMessage LocalMessage::make(QString id, MessageStatus status, QString message, QString createdAt)
{
    LocalMessage m;
    m.id = std::move(id);
    m.status = status;
    m.message = std::move(message);
    m.createdAt = std::move(createdAt);
    m.isSender = true;
    return m;
}

QString LocalMessage::createdAtText(const QDateTime& at) { return dateTimeText(at, DateTimeForm::monthDayTime); }

// The id, text and time stay, so the message can still be matched by its id after its status
// changes.
LocalMessage LocalMessage::copyWith(MessageStatus newStatus) const
{
    LocalMessage m = *this;
    m.status = newStatus;
    m.isSender = true;
    return m;
}

Ticket Ticket::copyWithInfo(const Ticket& incoming) const
{
    // Starting from the incoming ticket means a field added later follows the live change by
    // default; only the messages are put back.
    Ticket t = incoming;
    t.msgs = msgs;
    return t;
}

QList<User> Ticket::updateParticipants(const User& user) const
{
    QList<User> out = participants;
    // With ids 1 and 2 present, adding 2 changes nothing, even under a new name, and adding 3
    // gives 1, 2, 3.
    if (std::ranges::none_of(participants, [&](const User& p) { return p.id == user.id; }))
        out << user;
    return out;
}

QString Ticket::getParticipants() const
{
    QStringList names;
    for (const User& u : participants)
        names << u.name;
    return names.join(QStringLiteral(", "));
}

bool Ticket::operator==(const Ticket& o) const
{
    // Written out by hand, so a new field counts only once it is added here. The lists come last,
    // so a difference in a plain field ends the comparison early.
    return id == o.id && title == o.title && description == o.description && status == o.status &&
           severity == o.severity && category == o.category && ticketType == o.ticketType &&
           createdAt == o.createdAt && rawCreatedAt == o.rawCreatedAt && creatorUser == o.creatorUser &&
           responsibleUser == o.responsibleUser && unreadComments == o.unreadComments &&
           participants == o.participants && msgs == o.msgs;
}

} // namespace tavrin::tickets
