#pragma once

#include "core/components/database/src/migrations/migration_manager.h"

namespace tavrin {
class SentryClient;
}

namespace tavrin::db {

// The upgrade's breadcrumb and failure report, sent to the app's error-tracking client.
class ErrorTrackingMigrationReporter final : public MigrationReporter {
public:
    explicit ErrorTrackingMigrationReporter(SentryClient& client) : m_client(client) {}

    QCoro::Task<void> addBreadcrumb(QString category, QString message) override;
    // An exception event whose context "migration" holds from_version, to_version and
    // failed_at_version.
    QCoro::Task<void> captureError(QString error, QMap<QString, qint64> context) override;

private:
    SentryClient& m_client;
};

} // namespace tavrin::db
