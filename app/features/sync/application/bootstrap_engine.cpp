#include "features/sync/application/bootstrap_engine.h"

#include "core/components/database/database.h"
#include "core/logging/dev_log.h"
#include "features/sync/data/sync_records.h"
#include "features/sync/data/sync_remote_data_source.h"

#include <QJsonDocument>

#include <cmath>

namespace tavrin::sync {

namespace {

const DevChannelLog& blog()
{
    static const DevChannelLog log = DevLog::channel(QStringLiteral("bootstrap"));
    return log;
}

QString keysText(const QJsonObject& o) { return QLatin1Char('[') + o.keys().join(QStringLiteral(", ")) + QLatin1Char(']'); }
QString orNone(const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("null"); }
QString orNone(const std::optional<QString>& v) { return v ? *v : QStringLiteral("null"); }

bool isInteger(const QJsonValue& v) { return v.isDouble() && std::floor(v.toDouble()) == v.toDouble(); }

} // namespace

const std::vector<BootstrapEngine::Dataset>& BootstrapEngine::datasets()
{
    static const std::vector<Dataset> sets{
        {QStringLiteral("categories"), QStringLiteral("categories"), QStringLiteral("/categories"), QStringLiteral("total_categories_rows"), 1000},
        {QStringLiteral("items"), QStringLiteral("items"), QStringLiteral("/items"), QStringLiteral("total_items_rows"), 100},
        {QStringLiteral("customers"), QStringLiteral("customers"), QStringLiteral("/customers"), QStringLiteral("total_customers_rows"), 1000},
    };
    return sets;
}

BootstrapEngine::~BootstrapEngine() { m_life->alive = false; }

BootstrapEngine::BootstrapEngine(db::AppDatabase& db, db::SyncDao& sync, SyncRemoteDataSource& remote,
                                 std::shared_ptr<ItemImageCache> images)
    : m_db(db), m_sync(sync), m_remote(remote), m_images(std::move(images))
{
}

std::optional<QString> BootstrapEngine::syncCursorSeed() const
{
    if (m_startSyncId)
        return QString::number(*m_startSyncId);
    if (m_endSyncId)
        return QString::number(*m_endSyncId);
    return std::nullopt;
}

QCoro::Task<SyncResult<BootstrapEngine::Outcome>> BootstrapEngine::run(std::function<bool()> cancelled)
{
    const auto life = m_life;
    const auto phase = co_await m_sync.getBootstrapPhase();
    if (!life->alive)
        co_return Outcome::cancelled;
    if (!phase)
        co_return syncError(phase.error().toString());
    blog()([&] { return QStringLiteral("[Bootstrap] run() — current phase=") + *phase; });
    if (*phase == QLatin1String("completed")) {
        const auto done = co_await m_sync.isBootstrapComplete();
        if (!life->alive)
            co_return Outcome::cancelled;
        if (!done)
            co_return syncError(done.error().toString());
        blog()([&] { return QStringLiteral("[Bootstrap] Already completed. allDone=") + (*done ? QStringLiteral("true") : QStringLiteral("false")); });
        if (*done)
            co_return Outcome::alreadyComplete;
    }
    // A new run seeds the cursor from its own start, never from an earlier run of this program.
    m_startSyncId.reset();
    m_endSyncId.reset();
    const auto started = co_await m_sync.setBootstrapPhase(QStringLiteral("in_progress"));
    if (!life->alive)
        co_return Outcome::cancelled;
    if (!started)
        co_return syncError(started.error().toString());
    for (const Dataset& set : datasets()) {
        if (cancelled())
            co_return Outcome::cancelled;
        const auto ran = co_await download(set, cancelled);
        if (!life->alive)
            co_return Outcome::cancelled;
        if (!ran) {
            blog()([&] { return QStringLiteral("[Bootstrap] ✗ Bootstrap FAILED: ") + ran.error(); });
            co_return syncError(ran.error());
        }
        if (!*ran)
            co_return Outcome::cancelled;
    }
    if (const auto seed = syncCursorSeed()) {
        const auto stored = co_await m_sync.updateCursor(*seed);
        if (!life->alive)
            co_return Outcome::cancelled;
        if (!stored)
            co_return syncError(stored.error().toString());
        blog()([&] {
            return QStringLiteral("[Bootstrap] Seeded pull cursor: %1 (start=%2, end=%3)").arg(*seed, orNone(m_startSyncId), orNone(m_endSyncId));
        });
    }
    const auto completed = co_await m_sync.setBootstrapPhase(QStringLiteral("completed"));
    if (!life->alive)
        co_return Outcome::cancelled;
    if (!completed)
        co_return syncError(completed.error().toString());
    blog()([&] {
        return QStringLiteral("[Bootstrap] ✅ Bootstrap completed successfully (syncIdStart=%1, syncIdEnd=%2)")
            .arg(orNone(m_startSyncId), orNone(m_endSyncId));
    });
    co_return Outcome::ran;
}

QCoro::Task<SyncResult<bool>> BootstrapEngine::download(const Dataset& set, const std::function<bool()>& cancelled)
{
    const auto life = m_life;
    const auto progress = co_await m_sync.getDatasetProgress(set.name);
    if (!life->alive)
        co_return false;
    if (!progress)
        co_return syncError(progress.error().toString());
    if (*progress && (*progress)->isComplete) {
        blog()([&] { return QStringLiteral("[Bootstrap] Dataset \"%1\" already complete — skipping").arg(set.name); });
        co_return true;
    }
    std::optional<QString> cursor;
    qint64 downloaded = 0;
    std::optional<qint64> total;
    if (*progress) {
        cursor = (*progress)->lastCursor;
        if (cursor && cursor->isEmpty())
            cursor.reset();
        downloaded = (*progress)->downloadedRecords;
        total = (*progress)->totalRecords;
    }
    bool first = !cursor && !m_startSyncId;
    blog()([&] {
        return QStringLiteral("[Bootstrap] Starting dataset \"%1\" (resumeCursor=%2, downloaded=%3, isFirstRequest=%4)")
            .arg(set.name, orNone(cursor)).arg(downloaded).arg(first ? QStringLiteral("true") : QStringLiteral("false"));
    });
    for (int pageNo = 1;; ++pageNo) {
        if (cancelled())
            co_return false;
        std::optional<QStringList> tables;
        if (first)
            tables = db::SyncDao::bootstrapDatasets;
        const auto page = co_await m_remote.fetchBootstrapBatch(cursor, set.pageSize, set.path, tables);
        if (!life->alive)
            co_return false;
        if (!page)
            co_return syncError(page.error());
        const QJsonValue status = page->value(QLatin1String("status"));
        if (!status.isUndefined() && !status.isNull() && !status.isString())
            co_return syncError(QStringLiteral("\"status\" is not a text"));
        if (status.toString() == QLatin1String("error")) {
            const QString type = page->value(QLatin1String("type")).toString(QStringLiteral("unknown"));
            const QString message = page->value(QLatin1String("message")).toString(QStringLiteral("Unknown error"));
            blog()([&] { return QStringLiteral("[Bootstrap] ✗ API error on [%1] page %2: type=%3, message=%4").arg(set.name).arg(pageNo).arg(type, message); });
            co_return syncError(QStringLiteral("Bootstrap API error (") + type + QStringLiteral("): ") + message);
        }
        const QJsonValue latest = page->value(QLatin1String("latest_sync_id"));
        if (!latest.isUndefined() && !latest.isNull()) {
            if (!isInteger(latest))
                co_return syncError(QStringLiteral("\"latest_sync_id\" is not an integer"));
            if (!m_startSyncId) {
                m_startSyncId = qint64(latest.toDouble());
                blog()([&] { return QStringLiteral("[Bootstrap] sync_id_at_start = %1").arg(*m_startSyncId); });
            }
            m_endSyncId = qint64(latest.toDouble());
        }
        const QJsonValue dataValue = page->value(QLatin1String("data"));
        if (!dataValue.isUndefined() && !dataValue.isNull() && !dataValue.isObject())
            co_return syncError(QStringLiteral("\"data\" is not an object"));
        const QJsonObject data = dataValue.toObject();
        const QJsonValue listValue = data.value(set.listKey);
        if (!listValue.isUndefined() && !listValue.isNull() && !listValue.isArray())
            co_return syncError(QStringLiteral("\"%1\" is not a list").arg(set.listKey));
        const QJsonArray records = listValue.toArray();
        const QJsonValue paginationValue = data.value(QLatin1String("pagination"));
        if (!paginationValue.isUndefined() && !paginationValue.isNull() && !paginationValue.isObject())
            co_return syncError(QStringLiteral("\"pagination\" is not an object"));
        const QJsonObject pagination = paginationValue.toObject();
        const QJsonValue nextCursor = pagination.value(QLatin1String("next_cursor"));
        if (!nextCursor.isUndefined() && !nextCursor.isNull() && !nextCursor.isString())
            co_return syncError(QStringLiteral("\"next_cursor\" is not a text"));
        const QJsonValue hasMoreValue = pagination.value(QLatin1String("has_more_pages"));
        if (!hasMoreValue.isUndefined() && !hasMoreValue.isNull() && !hasMoreValue.isBool())
            co_return syncError(QStringLiteral("\"has_more_pages\" is not a flag"));
        const bool hasMore = hasMoreValue.toBool(false);
        std::optional<QString> next = nextCursor.isString() && !nextCursor.toString().isEmpty()
            ? std::optional<QString>(nextCursor.toString()) : std::nullopt;
        const QJsonValue totalValue = pagination.value(set.totalKey);
        if (!totalValue.isUndefined() && !totalValue.isNull()) {
            if (!isInteger(totalValue))
                co_return syncError(QStringLiteral("\"%1\" is not an integer").arg(set.totalKey));
            if (!total) {
                total = qint64(totalValue.toDouble());
                blog()([&] { return QStringLiteral("[Bootstrap] [%1] totalRecords=%2").arg(set.name).arg(*total); });
            }
        }
        blog()([&] {
            return QStringLiteral("[Bootstrap] [%1] page %2 — records=%3, hasMore=%4, nextCursor=%5, responseDataKeys=%6")
                .arg(set.name).arg(pageNo).arg(records.size())
                .arg(hasMore ? QStringLiteral("true") : QStringLiteral("false"), orNone(next), keysText(data));
        });
        if (records.isEmpty() && !data.contains(set.listKey))
            blog()([&] {
                return QStringLiteral("[Bootstrap] ⚠ WARNING: entityKey \"%1\" not found in response[\"data\"]. Available keys: %2")
                    .arg(set.listKey, keysText(data));
            });
        // More pages announced without a cursor would ask for the first page again for ever.
        if (hasMore && !records.isEmpty() && !next)
            co_return syncError(QStringLiteral("The \"%1\" page announces more pages but carries no cursor").arg(set.name));
        if (!records.isEmpty()) {
            const auto written = co_await writePage(set, records);
            if (!life->alive)
                co_return false;
            if (!written)
                co_return syncError(written.error());
        }
        const bool complete = !hasMore || records.isEmpty();
        downloaded += records.size();
        const auto stored = co_await m_sync.updateDatasetProgress(set.name, downloaded, complete, next, total);
        if (!life->alive)
            co_return false;
        if (!stored)
            co_return syncError(stored.error().toString());
        cursor = next;
        if (cancelled())
            co_return false;
        blog()([&] {
            return QStringLiteral("[Bootstrap] [%1] page %2 — totalDownloaded=%3, isComplete=%4")
                .arg(set.name).arg(pageNo).arg(downloaded).arg(complete ? QStringLiteral("true") : QStringLiteral("false"));
        });
        if (complete) {
            blog()([&] { return QStringLiteral("[Bootstrap] ✓ Dataset \"%1\" finished — %2 records total").arg(set.name).arg(downloaded); });
            co_return true;
        }
        first = false;
    }
}

QCoro::Task<SyncResult<void>> BootstrapEngine::writePage(const Dataset& set, QJsonArray records)
{
    const auto life = m_life;
    if (set.name == QLatin1String("categories")) {
        blog()([&] { return QStringLiteral("[Bootstrap] Upserting %1 categories").arg(records.size()); });
        std::vector<db::CategoriesCompanion> rows;
        rows.reserve(size_t(records.size()));
        for (const QJsonValue& v : records) {
            auto row = categoryRow(v.toObject());
            if (!row)
                co_return syncError(row.error());
            rows.push_back(std::move(*row));
        }
        auto doneTask = m_db.transaction<void>([rows = std::move(rows)](db::Executor& ex) { db::CatalogDao::upsertCategories(ex, rows); });
        auto done = co_await std::move(doneTask);
        if (!life->alive)
            co_return syncError(QStringLiteral("The sync engine stopped"));
        if (!done)
            co_return syncError(done.error().toString());
    } else if (set.name == QLatin1String("items")) {
        blog()([&] { return QStringLiteral("[Bootstrap] Processing %1 items").arg(records.size()); });
        std::vector<db::ItemWithCategories> rows;
        rows.reserve(size_t(records.size()));
        QList<std::pair<qint64, std::optional<QString>>> images;
        for (const QJsonValue& v : records) {
            auto row = preparedItem(v.toObject(), false);
            if (!row)
                co_return syncError(row.error());
            rows.push_back(std::move(*row));
            const QJsonValue id = v.toObject().value(QLatin1String("id"));
            if (!isInteger(id))
                co_return syncError(QStringLiteral("An item id is not an integer"));
            const QJsonValue url = v.toObject().value(QLatin1String("image_view_url"));
            images.append(std::make_pair(qint64(id.toDouble()), std::optional<QString>(url.isString() ? url.toString() : QString())));
        }
        auto doneTask = m_db.transaction<void>(
            [rows = std::move(rows)](db::Executor& ex) { db::CatalogDao::upsertItemsWithCategories(ex, rows); });
        auto done = co_await std::move(doneTask);
        if (!life->alive)
            co_return syncError(QStringLiteral("The sync engine stopped"));
        if (!done)
            co_return syncError(done.error().toString());
        blog()([&] { return QStringLiteral("[Bootstrap] ✓ %1 items upserted with categories").arg(records.size()); });
        if (m_images)
            m_images->preWarm(images);
    } else {
        blog()([&] { return QStringLiteral("[CustomerSync] [Bootstrap] Upserting %1 customers").arg(records.size()); });
        std::vector<db::CustomersCompanion> rows;
        rows.reserve(size_t(records.size()));
        for (const QJsonValue& v : records) {
            auto row = customerRow(v.toObject());
            if (!row)
                co_return syncError(row.error());
            rows.push_back(std::move(*row));
        }
        auto doneTask = m_db.transaction<void>([rows = std::move(rows)](db::Executor& ex) {
            for (const auto& r : rows)
                ex.upsert(db::CustomersTable::info(), r);
        });
        auto done = co_await std::move(doneTask);
        if (!life->alive)
            co_return syncError(QStringLiteral("The sync engine stopped"));
        if (!done)
            co_return syncError(done.error().toString());
        blog()([&] { return QStringLiteral("[CustomerSync] [Bootstrap] ✓ %1 customers upserted").arg(records.size()); });
    }
    co_return {};
}

} // namespace tavrin::sync
