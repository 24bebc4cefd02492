#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "core/failures/failure.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace tavrin::pos {

// The day's order references as the stored orders hold them: their uuid is the reference.
class StoredReferenceSequence {
public:
    // The highest sequence stored under `prefix`, 0 when none; a database failure is a local one.
    [[nodiscard]] static QCoro::Task<Result<qint64>> last(db::AppDatabase& database, QString prefix);
};

} // namespace tavrin::pos
