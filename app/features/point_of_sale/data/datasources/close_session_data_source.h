#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "features/point_of_sale/data/datasources/pos_session_remote_data_source.h"
#include "features/point_of_sale/domain/repositories/close_session_source.h"

#include <memory>

namespace tavrin::pos {

// The close-session figures from the local database and the session gateway; a failed local
// read is a local failure.
class CloseSessionDataSource final : public CloseSessionSource {
public:
    CloseSessionDataSource(db::AppDatabase& database, std::shared_ptr<PosSessionRemoteDataSource> remote)
        : m_db(database), m_remote(std::move(remote))
    {
    }

    QCoro::Task<Result<std::optional<OpenSessionRecord>>> openSession() override;
    QCoro::Task<Result<LocalSessionTotals>> localTotals(qint64 sessionId) override;
    QCoro::Task<Result<QJsonObject>> backendSummary(std::optional<QString> accessToken) override;

private:
    db::AppDatabase& m_db;
    std::shared_ptr<PosSessionRemoteDataSource> m_remote;
};

} // namespace tavrin::pos
