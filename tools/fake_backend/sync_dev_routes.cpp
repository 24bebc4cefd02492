/*
 * Installs the demo sync gateway and its till session, and keeps the gateway's id counters in a
 * JSON file between runs. The counters are restored before the routes exist, and the idsTaken
 * callback writes them back.
 */
#include "sync_dev_routes.h"

#include "pos_dev_routes.h"
#include "support/fake_backend/sync_gateway_routes.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The gateway's id sequences outlive a restart: the next ids are kept in a small file under
// the user's data folder, so a second run never hands out an order, line or payment id again.
QString sequencesPath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // QSaveFile does not create missing folders, so the folder has to exist before the first save.
    QDir().mkpath(dir);
    return dir + QStringLiteral("/sync_id_sequences.json");
}

void restoreSequences(tavrin::testing::SyncGatewayBackend& s, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    // Only ever raises a counter: at 500, a saved 480 leaves it and a saved 520 moves it to 520. A
    // missing key or unreadable JSON counts as 0.
    const auto take = [&o](const char* key, qint64& next) { next = qMax(next, qint64(o.value(QLatin1String(key)).toDouble())); };
    take("order", s.nextOrderId);
    take("customer", s.nextCustomerId);
    take("line", s.nextLineId);
    take("payment", s.nextPaymentId);
}

void storeSequences(const tavrin::testing::SyncGatewayBackend& s, const QString& path)
{
    // Replaces the old file only on commit(), so an interrupted write leaves the previous counters
    // intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("order"), s.nextOrderId},
                                         {QStringLiteral("customer"), s.nextCustomerId},
                                         {QStringLiteral("line"), s.nextLineId},
                                         {QStringLiteral("payment"), s.nextPaymentId}})
                   .toJson(QJsonDocument::Compact));
    file.commit();
}

} // namespace

void installSyncDevRoutes(tavrin::testing::FakeBackend& backend)
{
    auto gateway = tavrin::testing::demoSyncGateway();
    const QString path = sequencesPath();
    restoreSequences(*gateway, path);
    // Captures the path by value because the callback outlives this function.
    gateway->idsTaken = [path](const tavrin::testing::SyncGatewayBackend& s) { storeSequences(s, path); };
    installPosDevRoutes(*gateway);
    tavrin::testing::installSyncGatewayRoutes(backend, gateway);
}
