#include "core/components/database/src/migrations/error_tracking_reporter.h"

#include "core/error_tracking/sentry_client.h"

#include <QJsonObject>

namespace tavrin::db {

QCoro::Task<void> ErrorTrackingMigrationReporter::addBreadcrumb(QString category, QString message)
{
    // No level of its own: the service's default for a breadcrumb.
    m_client.addBreadcrumb(Breadcrumb{QDateTime::currentDateTimeUtc(), std::move(category), QStringLiteral("info"), std::move(message)});
    co_return;
}

QCoro::Task<void> ErrorTrackingMigrationReporter::captureError(QString error, QMap<QString, qint64> context)
{
    QJsonObject migration;
    for (auto it = context.cbegin(); it != context.cend(); ++it)
        migration.insert(it.key(), it.value());
    // Built before the await: GCC 12 cannot keep string literals alive across it.
    SentryException exception{QString::fromLatin1("DbException"), std::move(error), std::nullopt};
    QJsonObject contexts;
    contexts.insert(QString::fromLatin1("migration"), migration);
    co_await m_client.captureException(std::move(exception), std::move(contexts));
}

} // namespace tavrin::db
