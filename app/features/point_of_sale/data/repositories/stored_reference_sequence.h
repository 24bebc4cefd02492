#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "core/failures/failure.h"
#include "features/point_of_sale/domain/services/reference_number_generator.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace tavrin::pos {

// The day's order references as the stored orders hold them: their uuid is the reference.
class StoredReferenceSequence {
public:
    // The highest sequence stored under the till's own prefix, or under the older prefix without
    // a device (references an older build made, its whole remainder digits); 0 when none. A
    // database failure is a local one.
    [[nodiscard]] static QCoro::Task<Result<qint64>> last(db::AppDatabase& database, ReferencePrefixes prefixes);
};

} // namespace tavrin::pos
