/*
 * Removes repeated people from a roster by user id: the ids 4, 7, 4 come out as 4, 7.
 */
#include "features/tickets/domain/people_present.h"

#include <QSet>

namespace tavrin::tickets {

QList<PersonPresent> distinctPeople(const QList<PersonPresent>& roster)
{
    QList<PersonPresent> out;
    QSet<qint64> seen;
    for (const PersonPresent& p : roster)
        if (!seen.contains(p.userId)) {
            seen.insert(p.userId);
            out << p;
        }
    return out;
}

} // namespace tavrin::tickets
