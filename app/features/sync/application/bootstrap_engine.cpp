/*
 * Fills the local database with categories, items and customers, fetched page by page, and can
 * resume where an earlier run stopped. run() checks the stored phase, takes the datasets in order
 * through download(), then seeds the pull cursor and marks the phase completed. Inside download()
 * a page passes through readEnvelope(), decodePage() on a pool thread, a growing Batch and
 * writeBatch(), with at most one write under way. The sync ids seen on the pages are shared by all
 * datasets of a run. Coroutines hold their own handle on m_life, since the engine may be destroyed
 * while they are suspended.
 */
#include "features/sync/application/bootstrap_engine.h"

#include "core/components/database/database.h"
#include "core/logging/dev_log.h"
#include "core/utils/scalar_text.h"
#include "features/sync/data/bulk_upsert.h"
#include "features/sync/data/sync_records.h"
#include "features/sync/data/sync_remote_data_source.h"

#include <QJsonDocument>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <algorithm>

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
    // run() works through this list from top to bottom and finishes one dataset before it starts
    // the next.
    static const std::vector<Dataset> sets{
        {QStringLiteral("categories"), QStringLiteral("categories"), QStringLiteral("/categories"), QStringLiteral("total_categories_rows"), 1000, 1000},
        {QStringLiteral("items"), QStringLiteral("items"), QStringLiteral("/items"), QStringLiteral("total_items_rows"), 100, 1000},
        {QStringLiteral("customers"), QStringLiteral("customers"), QStringLiteral("/customers"), QStringLiteral("total_customers_rows"), 1000, 5000},
    };
    return sets;
}

// A suspended coroutine sees this flag through its own copy of the shared handle when it resumes,
// and returns without touching the members that are gone.
BootstrapEngine::~BootstrapEngine() { m_life->alive = false; }

BootstrapEngine::BootstrapEngine(db::AppDatabase& db, db::SyncDao& sync, SyncRemoteDataSource& remote,
                                 std::shared_ptr<ItemImageCache> images)
    : m_db(db), m_sync(sync), m_remote(remote), m_images(std::move(images))
{
}

// The id of the run's first page wins over that of the last. With a start of 500 and an end of 520
// the seed is "500", so changes numbered while the pages were coming in still lie ahead of the
// cursor.
std::optional<QString> BootstrapEngine::syncCursorSeed() const
{
    if (m_startSyncId)
        return QString::number(*m_startSyncId);
    if (m_endSyncId)
        return QString::number(*m_endSyncId);
    return std::nullopt;
}

QCoro::Task<Result<BootstrapEngine::Outcome>> BootstrapEngine::run(std::function<bool()> cancelled)
{
    // Copied before the first co_await, because this may no longer be valid when the coroutine
    // resumes. The alive check therefore has to come before any use of a member after a wait.
    const auto life = m_life;
    const auto phase = co_await m_sync.getBootstrapPhase();
    if (!life->alive)
        co_return Outcome::cancelled;
    if (!phase)
        co_return syncError(phase.error().toString());
    blog()([&] { return QStringLiteral("[Bootstrap] run() — current phase=") + *phase; });
    // The phase alone does not end the run: the datasets must be complete too. If one is not, the
    // run carries on below, and download() skips those already finished.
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
    // Stored before the first dataset, with "completed" written only at the end, so an interrupted
    // run leaves "in_progress" behind and the next one goes through the datasets again.
    const auto started = co_await m_sync.setBootstrapPhase(QStringLiteral("in_progress"));
    if (!life->alive)
        co_return Outcome::cancelled;
    if (!started)
        co_return syncError(started.error().toString());
    for (const Dataset& set : datasets()) {
        if (cancelled())
            co_return Outcome::cancelled;
        // An error means the dataset failed, false that it was stopped by cancellation or by the
        // engine's end, and true that it is complete.
        const auto ran = co_await download(set, cancelled);
        if (!life->alive)
            co_return Outcome::cancelled;
        if (!ran) {
            blog()([&] { return QStringLiteral("[Bootstrap] ✗ Bootstrap FAILED: ") + failureText(ran.error()); });
            // A failure travels back as a value, so its trace is the frames it came up through.
            blog()([&] {
                return QStringLiteral("[Bootstrap] stacktrace: BootstrapEngine::download(\"%1\")\nBootstrapEngine::run()").arg(set.name);
            });
            co_return fail(ran.error());
        }
        if (!*ran)
            co_return Outcome::cancelled;
    }
    // The ids come from pages fetched in this run. If all datasets were skipped as complete there
    // is no seed, and the stored cursor is left alone.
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
    // The catalogue search's index is rebuilt once, now, rather than by the first search; the
    // run does not wait for it.
    (void)m_db.run<void>([](db::Executor& ex) { ex.itemSearchIndex().prepare(ex); });
    blog()([&] {
        return QStringLiteral("[Bootstrap] ✅ Bootstrap completed successfully (syncIdStart=%1, syncIdEnd=%2)")
            .arg(orNone(m_startSyncId), orNone(m_endSyncId));
    });
    co_return Outcome::ran;
}

// Returns true once the dataset's last rows and its completed progress are committed, or were so
// earlier, and false when it stopped early. What was committed before a stop or a failure stays
// and is where the next run resumes.
QCoro::Task<Result<bool>> BootstrapEngine::download(const Dataset& set, const std::function<bool()>& cancelled)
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
        // An empty stored cursor counts as none, so the request goes out as one for the first
        // page.
        if (cursor && cursor->isEmpty())
            cursor.reset();
        // The count goes on from the stored one: 3000 records kept earlier and a page of 1000 are
        // reported as 4000, not 1000.
        downloaded = (*progress)->downloadedRecords;
        total = (*progress)->totalRecords;
    }
    // True just for the opening request of a run that starts without a cursor. Once any page has
    // delivered a sync id, later datasets send no table list, even on their own first page.
    bool first = !cursor && !m_startSyncId;
    blog()([&] {
        return QStringLiteral("[Bootstrap] Starting dataset \"%1\" (resumeCursor=%2, downloaded=%3, isFirstRequest=%4)")
            .arg(set.name, orNone(cursor)).arg(downloaded).arg(first ? QStringLiteral("true") : QStringLiteral("false"));
    });
    // Pipelined: the next page is asked for as soon as this one names its cursor, its records
    // are decoded on a pool thread, and rows are committed about a thousand at a time together
    // with the progress row of the last page they hold, so a stored cursor never runs ahead of
    // the rows behind it.
    Pipeline pipe{Batch(set.name), std::nullopt};
    std::optional<QStringList> tables;
    if (first)
        tables = db::SyncDao::bootstrapDatasets;
    // Started ahead of the loop so that each pass finds a request in flight. A pass consumes that
    // one and, unless the dataset ends there, issues the next.
    auto fetching = m_remote.fetchBootstrapBatch(cursor, set.pageSize, set.path, tables);
    for (int pageNo = 1;; ++pageNo) {
        if (cancelled()) {
            // Pages gathered but not yet committed are written before stopping, so the next run
            // resumes after them. The answer to the request in flight is not used.
            const auto kept = co_await flushAll(pipe);
            if (!life->alive)
                co_return false;
            if (!kept)
                co_return fail(kept.error());
            co_return false;
        }
        blog()([&] {
            return QStringLiteral("[Bootstrap] [%1] page %2 — cursor=%3, sendSyncTables=%4")
                .arg(set.name).arg(pageNo).arg(orNone(cursor), first ? QStringLiteral("true") : QStringLiteral("false"));
        });
        const auto page = co_await std::move(fetching);
        if (!life->alive)
            co_return false;
        if (!page)
            {
            auto failed = co_await failAfterFlush(pipe, page.error());
            co_return failed;
        }
        const auto envelope = readEnvelope(set, *page);
        if (!envelope)
            {
            auto failed = co_await failAfterFlush(pipe, envelope.error());
            co_return failed;
        }
        if (envelope->status == QLatin1String("error")) {
            blog()([&] {
                return QStringLiteral("[Bootstrap] ✗ API error on [%1] page %2: type=%3, message=%4")
                    .arg(set.name).arg(pageNo).arg(envelope->errorType, envelope->errorMessage);
            });
            auto failed = co_await failAfterFlush(
                pipe, Failure::local(QStringLiteral("Bootstrap API error (") + envelope->errorType + QStringLiteral("): ")
                               + envelope->errorMessage));
            co_return failed;
        }
        blog()([&] {
            return QStringLiteral("[Bootstrap] [%1] page %2 — latest_sync_id=%3, response keys=%4")
                .arg(set.name).arg(pageNo).arg(orNone(envelope->latestSyncId), keysText(*page));
        });
        // The start id is set once per run, by the first page that carries one, while the end id
        // follows each later page. Pages with 500, 510 and 520 leave 500 and 520.
        if (envelope->latestSyncId) {
            if (!m_startSyncId) {
                m_startSyncId = envelope->latestSyncId;
                blog()([&] { return QStringLiteral("[Bootstrap] sync_id_at_start = %1").arg(*m_startSyncId); });
            }
            m_endSyncId = envelope->latestSyncId;
        }
        const QJsonArray& records = envelope->records;
        const bool hasMore = envelope->hasMore;
        const std::optional<QString> next = envelope->nextCursor;
        // The first known total is kept, so one stored by an earlier run takes precedence over
        // what the pages say now.
        if (!total && envelope->total) {
            total = envelope->total;
            blog()([&] { return QStringLiteral("[Bootstrap] [%1] totalRecords=%2").arg(set.name).arg(*total); });
        }
        blog()([&] {
            return QStringLiteral("[Bootstrap] [%1] page %2 — records=%3, hasMore=%4, nextCursor=%5, responseDataKeys=%6")
                .arg(set.name).arg(pageNo).arg(records.size())
                .arg(hasMore ? QStringLiteral("true") : QStringLiteral("false"), orNone(next), keysText(envelope->data));
        });
        if (records.isEmpty() && !envelope->data.contains(set.listKey))
            blog()([&] {
                return QStringLiteral("[Bootstrap] ⚠ WARNING: entityKey \"%1\" not found in response[\"data\"]. Available keys: %2. Full response: %3")
                    .arg(set.listKey, keysText(envelope->data),
                         QString::fromUtf8(QJsonDocument(*page).toJson(QJsonDocument::Compact)));
            });
        // More pages announced without a cursor would ask for the first page again for ever.
        if (hasMore && !records.isEmpty() && !next) {
            auto failed = co_await failAfterFlush(
                pipe, Failure::local(QStringLiteral("The \"%1\" page announces more pages but carries no cursor").arg(set.name)));
            co_return failed;
        }
        // An empty page ends the dataset even if it announces more, which keeps the loop from
        // running on without progress.
        const bool complete = !hasMore || records.isEmpty();
        if (!complete) {
            first = false;
            tables.reset();
            // Asked for before this page is decoded, so the network wait overlaps with decoding
            // and writing. The table list was cleared just above and goes out with the first
            // request only.
            fetching = m_remote.fetchBootstrapBatch(next, set.pageSize, set.path, tables);
        }
        if (!records.isEmpty()) {
            if (set.name == QLatin1String("customers"))
                for (const QJsonValue& v : records)
                    blog()([&] {
                        const QJsonObject o = v.toObject();
                        return QStringLiteral("[CustomerSync] [Bootstrap] Parsing customer id=%1, phone=%2, name=%3")
                            .arg(scalarText(o.value(QLatin1String("id"))), o.value(QLatin1String("phone_number")).toString(),
                                 o.value(QLatin1String("full_name")).toString());
                    });
            // QtConcurrent copies the arguments and decodePage() uses no member, so the pool
            // thread can finish its work even if the engine is destroyed meanwhile.
            auto decodedFuture = QtConcurrent::run(&BootstrapEngine::decodePage, set.name, records);
            auto decoded = co_await std::move(decodedFuture);
            if (!life->alive)
                co_return false;
            if (decoded.error) {
                auto failed = co_await failAfterFlush(pipe, *decoded.error);
                co_return failed;
            }
            pipe.batch.append(std::move(decoded));
        }
        downloaded += records.size();
        // Replaced for each page, so it describes the last page in the batch, and must be set
        // after that page's rows are appended. The cursor is the one for the following page, which
        // is where a resumed run begins. An empty last page sets it as well, so completion is
        // recorded even without rows.
        pipe.batch.progress = Progress{downloaded, complete, next, total};
        // With a threshold of 1000 and full pages of 100 records, the tenth page triggers the
        // write. The last page commits whatever has gathered, however little.
        if (pipe.batch.rows() >= set.rowsPerCommit || complete || cancelled()) {
            // The earlier write must have succeeded before the next one starts. Otherwise a later
            // progress row could be stored over rows that never were.
            const auto earlier = co_await settle(pipe);
            if (!life->alive)
                co_return false;
            if (!earlier)
                co_return fail(earlier.error());
            // The task starts at once and is not awaited here, so the loop can take up the next
            // page while the rows are written. The exchange leaves a fresh batch for the same
            // dataset.
            pipe.writing = writeBatch(std::exchange(pipe.batch, Batch(set.name)));
        }
        cursor = next;
        if (cancelled() || complete) {
            // Waits for the write just started, because returning true promises that the rows are
            // stored and a failed write must still be reported.
            const auto kept = co_await settle(pipe);
            if (!life->alive)
                co_return false;
            if (!kept)
                co_return fail(kept.error());
            if (!complete)
                co_return false;
        }
        blog()([&] {
            return QStringLiteral("[Bootstrap] [%1] page %2 — totalDownloaded=%3, isComplete=%4")
                .arg(set.name).arg(pageNo).arg(downloaded).arg(complete ? QStringLiteral("true") : QStringLiteral("false"));
        });
        if (complete) {
            blog()([&] { return QStringLiteral("[Bootstrap] ✓ Dataset \"%1\" finished — %2 records total").arg(set.name).arg(downloaded); });
            co_return true;
        }
    }
}

// A field that is absent or null takes its default, whereas one of the wrong type fails the whole
// page. The type and message of an error reply are the exception: anything but text falls back to
// a fixed wording.
Result<BootstrapEngine::Envelope> BootstrapEngine::readEnvelope(const Dataset& set, const QJsonObject& page)
{
    Envelope e;
    const QJsonValue status = page.value(QLatin1String("status"));
    if (!status.isUndefined() && !status.isNull() && !status.isString())
        return syncError(QStringLiteral("\"status\" is not a text"));
    e.status = status.toString();
    // Returns before the data is looked at, so an error reply without records is not taken for an
    // empty page, which would mark the dataset complete.
    if (e.status == QLatin1String("error")) {
        e.errorType = page.value(QLatin1String("type")).toString(QStringLiteral("unknown"));
        e.errorMessage = page.value(QLatin1String("message")).toString(QStringLiteral("Unknown error"));
        return e;
    }
    const QJsonValue latest = page.value(QLatin1String("latest_sync_id"));
    if (!latest.isUndefined() && !latest.isNull()) {
        if (!isInteger(latest))
            return syncError(QStringLiteral("\"latest_sync_id\" is not an integer"));
        e.latestSyncId = qint64(latest.toDouble());
    }
    const QJsonValue dataValue = page.value(QLatin1String("data"));
    if (!dataValue.isUndefined() && !dataValue.isNull() && !dataValue.isObject())
        return syncError(QStringLiteral("\"data\" is not an object"));
    e.data = dataValue.toObject();
    const QJsonValue listValue = e.data.value(set.listKey);
    if (!listValue.isUndefined() && !listValue.isNull() && !listValue.isArray())
        return syncError(QStringLiteral("\"%1\" is not a list").arg(set.listKey));
    e.records = listValue.toArray();
    const QJsonValue paginationValue = e.data.value(QLatin1String("pagination"));
    if (!paginationValue.isUndefined() && !paginationValue.isNull() && !paginationValue.isObject())
        return syncError(QStringLiteral("\"pagination\" is not an object"));
    const QJsonObject pagination = paginationValue.toObject();
    const QJsonValue nextCursor = pagination.value(QLatin1String("next_cursor"));
    if (!nextCursor.isUndefined() && !nextCursor.isNull() && !nextCursor.isString())
        return syncError(QStringLiteral("\"next_cursor\" is not a text"));
    // An empty cursor is treated as none, so download() can detect a page that announces more
    // without saying where to go on.
    if (nextCursor.isString() && !nextCursor.toString().isEmpty())
        e.nextCursor = nextCursor.toString();
    const QJsonValue hasMoreValue = pagination.value(QLatin1String("has_more_pages"));
    if (!hasMoreValue.isUndefined() && !hasMoreValue.isNull() && !hasMoreValue.isBool())
        return syncError(QStringLiteral("\"has_more_pages\" is not a flag"));
    // Without the flag the page counts as the last one.
    e.hasMore = hasMoreValue.toBool(false);
    const QJsonValue totalValue = pagination.value(set.totalKey);
    if (!totalValue.isUndefined() && !totalValue.isNull()) {
        if (!isInteger(totalValue))
            return syncError(QStringLiteral("\"%1\" is not an integer").arg(set.totalKey));
        e.total = qint64(totalValue.toDouble());
    }
    return e;
}

// Runs on a pool thread: touches nothing but its arguments.
BootstrapEngine::Decoded BootstrapEngine::decodePage(const QString& dataset, const QJsonArray& records)
{
    Decoded out;
    const auto failed = [&out](const Failure& error) {
        // Drops the rows decoded so far, so a page counts in full or not at all: one bad record
        // after 99 good ones leaves only the error.
        out = Decoded{};
        out.error = error;
        return out;
    };
    if (dataset == QLatin1String("categories")) {
        out.categories.reserve(size_t(records.size()));
        for (const QJsonValue& v : records) {
            auto row = categoryRow(v.toObject());
            if (!row)
                return failed(row.error());
            out.categories.push_back(std::move(*row));
        }
    } else if (dataset == QLatin1String("items")) {
        out.items.reserve(size_t(records.size()));
        for (const QJsonValue& v : records) {
            const QJsonObject o = v.toObject();
            auto row = preparedItem(o, false);
            if (!row)
                return failed(row.error());
            out.items.push_back(std::move(*row));
            const QJsonValue id = o.value(QLatin1String("id"));
            // The id is checked here as well because it becomes the key of the image entry. The
            // row already added above is discarded by failed().
            if (!isInteger(id))
                return failed(Failure::local(QStringLiteral("An item id is not an integer")));
            const QJsonValue url = o.value(QLatin1String("image_view_url"));
            out.images.append(std::make_pair(qint64(id.toDouble()), std::optional<QString>(url.isString() ? url.toString() : QString())));
        }
    } else {
        // Any name other than the two above is decoded as customers, so a new dataset needs its
        // own branch here.
        out.customers.reserve(size_t(records.size()));
        for (const QJsonValue& v : records) {
            auto row = customerRow(v.toObject());
            if (!row)
                return failed(row.error());
            out.customers.push_back(std::move(*row));
            // One flag per customer at the same index; writeRows() relies on both lists having
            // equal length and order.
            out.customerUuidGiven.push_back(carriesUuid(v.toObject()) ? 1 : 0);
        }
    }
    return out;
}

void BootstrapEngine::Batch::append(Decoded&& page)
{
    for (auto& r : page.categories)
        categories.push_back(std::move(r));
    for (auto& r : page.items)
        items.push_back(std::move(r));
    for (auto& r : page.customers)
        customers.push_back(std::move(r));
    // Appended in page order like the customers themselves: after a first page of 1000, the flags
    // of the second start at index 1000, as its rows do.
    customerUuidGiven.insert(customerUuidGiven.end(), page.customerUuidGiven.begin(), page.customerUuidGiven.end());
    images.append(page.images);
}

size_t BootstrapEngine::Batch::rows() const { return categories.size() + items.size() + customers.size(); }
// Judged by the progress and not by the rows, since a last page without records still has a
// completed state to store.
bool BootstrapEngine::Batch::empty() const { return !progress; }

// Runs inside one transaction, so the rows and the progress row are committed together or not at
// all. The batch must have its progress set, as it is dereferenced without a check.
void BootstrapEngine::writeRows(db::Executor& ex, Batch& batch)
{
    // Customers that came without a uuid, each with a pointer to its field in the batch. The
    // customers vector must not grow while these pointers are in use.
    std::vector<std::pair<qint64, db::Value<QString>*>> missing;
    for (size_t i = 0; i < batch.customers.size(); ++i)
        if (!batch.customerUuidGiven[i])
            missing.emplace_back(*batch.customers[i].id.value, &batch.customers[i].uuid);
    // Has to come before writeCatalogRows(), which takes the uuid fields these pointers lead to.
    keepStoredUuids(ex, QStringLiteral("customers"), missing);
    writeCatalogRows(ex, batch.categories, batch.items, batch.customers);
    const Progress& p = *batch.progress;
    db::SyncDao::updateDatasetProgress(ex, batch.dataset, p.downloaded, p.complete, p.cursor, p.total);
}

QCoro::Task<Result<void>> BootstrapEngine::writeBatch(Batch batch)
{
    const auto life = m_life;
    const size_t count = batch.rows();
    if (batch.dataset == QLatin1String("categories"))
        blog()([&] { return QStringLiteral("[Bootstrap] Upserting %1 categories").arg(count); });
    else if (batch.dataset == QLatin1String("items"))
        blog()([&] { return QStringLiteral("[Bootstrap] Processing %1 items").arg(count); });
    else
        blog()([&] { return QStringLiteral("[CustomerSync] [Bootstrap] Upserting %1 customers").arg(count); });
    // Shared between the transaction's lambda and this coroutine, so the batch lives as long as
    // either needs it and its images can still be read after the commit.
    auto shared = std::make_shared<Batch>(std::move(batch));
    auto doneTask = m_db.transaction<void>([shared](db::Executor& ex) { writeRows(ex, *shared); });
    auto done = co_await std::move(doneTask);
    if (!done)
        co_return syncError(done.error().toString());
    // The rows are committed by now, so the result is success even if the engine is gone; only the
    // steps that need its members are left out.
    if (!life->alive)
        co_return {};
    if (shared->dataset == QLatin1String("items")) {
        blog()([&] { return QStringLiteral("[Bootstrap] ✓ %1 items upserted with categories").arg(count); });
        // Images are warmed only after the commit, so a failed write triggers none of it. The
        // cache is optional and may be null.
        if (m_images && !shared->images.isEmpty())
            m_images->preWarm(shared->images);
    } else if (shared->dataset == QLatin1String("customers")) {
        blog()([&] { return QStringLiteral("[CustomerSync] [Bootstrap] ✓ %1 customers upserted").arg(count); });
    }
    co_return {};
}

QCoro::Task<Result<void>> BootstrapEngine::settle(Pipeline& pipe)
{
    if (!pipe.writing)
        co_return {};
    // Taken out and cleared before the wait, so the same write is never awaited twice. Its error
    // reaches only this caller; a second settle() finds nothing pending and reports success.
    auto task = std::move(*pipe.writing);
    pipe.writing.reset();
    co_return co_await std::move(task);
}

QCoro::Task<Result<void>> BootstrapEngine::flushAll(Pipeline& pipe)
{
    const auto life = m_life;
    const auto earlier = co_await settle(pipe);
    // After a failed write the gathered batch must stay unwritten, because its progress row would
    // move the cursor past rows that were not stored.
    if (!earlier || !life->alive || pipe.batch.empty())
        co_return earlier;
    const QString dataset = pipe.batch.dataset;
    auto task = writeBatch(std::exchange(pipe.batch, Batch(dataset)));
    co_return co_await std::move(task);
}

QCoro::Task<Result<bool>> BootstrapEngine::failAfterFlush(Pipeline& pipe, Failure error)
{
    // The pages gathered before the failing one are kept; the failing page writes nothing.
    const auto kept = co_await flushAll(pipe);
    // A failure to store the gathered pages takes precedence over the error passed in, which is
    // then dropped.
    if (!kept)
        co_return fail(kept.error());
    co_return fail(std::move(error));
}

} // namespace tavrin::sync
