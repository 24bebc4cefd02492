#pragma once

#include "core/failures/failure.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

namespace tavrin::tickets {

// One person with attendance at the bound location today, as the roster lists them.
struct PersonPresent {
    qint64 userId = 0;
    QString name;
    bool operator==(const PersonPresent&) const = default;
};

// The first roster page of today (another area owns it; the composition hands the call over).
using LoadPeoplePresent = std::function<QCoro::Task<Result<QList<PersonPresent>>>()>;

// The roster in its order, each person once: a repeated user id keeps its first record.
[[nodiscard]] QList<PersonPresent> distinctPeople(const QList<PersonPresent>& roster);

// What the composition hands the slice from other areas.
struct TicketsHooks {
    LoadPeoplePresent peoplePresent;
};

} // namespace tavrin::tickets
