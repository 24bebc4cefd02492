#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "core/failures/failure.h"
#include "features/point_of_sale/domain/repositories/sale_finalization_sources.h"
#include "features/point_of_sale/domain/services/reference_number_generator.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

namespace tavrin::pos {

// The day's order references as the stored orders hold them: their uuid is the reference. Every
// read takes the open file's code first, so a new file numbers under a prefix of its own. A
// database failure is a local one.
class StoredReferenceSequence final : public SaleReferenceSource {
public:
    StoredReferenceSequence(db::AppDatabase& database, std::shared_ptr<const ReferenceNumberGenerator> generator);

    // The highest sequence stored today under the till's own prefix, or under an older build's
    // prefixes (their whole remainder digits); 0 when none.
    QCoro::Task<Result<qint64>> last();
    QCoro::Task<Result<SaleReference>> take(qint64 tabNumber) override;

    // The highest sequence stored under `prefixes` (the query of last()).
    [[nodiscard]] static QCoro::Task<Result<qint64>> lastUnder(db::AppDatabase& database, ReferencePrefixes prefixes);

private:
    QCoro::Task<Result<qint64>> fileCode();

    db::AppDatabase& m_database;
    std::shared_ptr<const ReferenceNumberGenerator> m_generator;
};

} // namespace tavrin::pos
