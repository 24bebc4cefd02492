/*
 * Applies server changes to the local database in two ways: page by page from a stored cursor, and
 * one at a time as they arrive. A page's rows and its new cursor are written in one transaction,
 * and the in-memory cursor and image cache follow only once that has succeeded, so a failed page
 * is fetched again by a later pull. A record that cannot be converted is counted, logged and
 * passed over in a page, while the single-change path returns the failure to its caller. Both
 * paths share the helpers for deletion flags, ids and soft deletes. Coroutines hold their own
 * reference to the engine's life flags and check them after a suspension before touching members.
 */
#include "features/sync/application/pull_engine.h"

#include "core/components/database/database.h"
#include "core/logging/dev_log.h"
#include "core/logging/log.h"
#include "core/utils/scalar_text.h"
#include "features/sync/data/bulk_upsert.h"
#include "features/sync/data/sync_records.h"
#include "features/sync/data/sync_remote_data_source.h"

#include <cmath>

namespace tavrin::sync {

namespace {

// Accepts both JSON true and the number 1 as a deletion flag; a missing flag, null, 0 or the text
// "1" counts as not deleted.
bool isDeleted(const QJsonObject& o)
{
    const QJsonValue v = o.value(QLatin1String("is_deleted"));
    return (v.isBool() && v.toBool()) || (v.isDouble() && v.toDouble() == 1.0);
}

// JSON numbers are read as doubles, so a whole value is required: 5 and 5.0 give 5, while 5.5, "5"
// or a missing key give nullopt.
std::optional<qint64> integerId(const QJsonObject& o, const char* key = "id")
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isDouble() && std::floor(v.toDouble()) == v.toDouble())
        return qint64(v.toDouble());
    return std::nullopt;
}

// For log lines only: a missing or empty id shows as "?", so a malformed record can still be
// reported.
QString idText(const QJsonValue& v)
{
    const QString text = scalarText(v);
    return text.isEmpty() ? QStringLiteral("?") : text;
}

// The table name becomes part of the SQL text because an identifier cannot be bound as a
// parameter, so callers must pass only fixed names. An id that is not stored matches no row and is
// not an error.
void softDelete(db::Executor& ex, const QString& table, qint64 id)
{
    ex.execute(QStringLiteral("UPDATE %1 SET deleted_at = ? WHERE id = ?").arg(table), {db::toSql(ex.now()), id});
    ex.markWritten(table);
}

// The record may be something other than an object; toObject() then yields an empty one and the id
// is logged as "?". The reason is cut to 120 characters.
void skipped(int& count, const char* entity, const QJsonValue& record, const QString& why)
{
    ++count;
    qCWarning(lcApp).noquote() << "sync: skipped a" << entity << "record, id" << idText(record.toObject().value(QLatin1String("id")))
                               << "-" << why.left(120);
}

// An absent or null list means no changes of that kind. Any other non-list throws, which abandons
// the page's transaction body before the cursor update is reached.
QJsonArray listOrFail(const QJsonObject& data, const char* key)
{
    const QJsonValue v = data.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isArray())
        throw db::DbException(db::DbError::Kind::InvalidData, QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key)));
    return v.toArray();
}

// Maps the feed's entity names to their tables. Categories are absent because their rows are
// removed outright, and a name not found here makes a deletion a no-op.
const QHash<QString, QString>& softDeletedTables()
{
    static const QHash<QString, QString> tables{{QStringLiteral("item"), QStringLiteral("items")},
                                                {QStringLiteral("customer"), QStringLiteral("customers")},
                                                {QStringLiteral("order"), QStringLiteral("orders")},
                                                {QStringLiteral("pos_session"), QStringLiteral("pos_sessions")}};
    return tables;
}

QList<std::pair<qint64, std::optional<QString>>> singleImage(qint64 id, const QString& url)
{
    QList<std::pair<qint64, std::optional<QString>>> one;
    one.append(std::make_pair(id, std::optional<QString>(url)));
    return one;
}

} // namespace

// The references are kept, not owned, so the database, DAOs and remote source must outlive the
// engine. The image cache may be null, and each use checks for that.
PullEngine::PullEngine(db::AppDatabase& db, db::SyncDao& sync, db::SessionDao& sessions, SyncRemoteDataSource& remote,
                       std::shared_ptr<ItemImageCache> images)
    : m_db(db), m_sync(sync), m_sessions(sessions), m_remote(remote), m_images(std::move(images))
{
}

// Suspended coroutines share ownership of this object, so they can still read the flag after the
// engine is gone and leave without using its members.
PullEngine::~PullEngine() { m_life->alive = false; }

QCoro::Task<void> PullEngine::pull()
{
    // Copied into the coroutine frame before the first suspension; reading m_life after one would
    // already touch a possibly destroyed engine.
    const auto life = m_life;
    if (m_busy || life->halting)
        co_return;
    m_busy = true;
    m_skipped = 0;
    const auto stored = co_await m_sync.getLastCursor();
    if (!life->alive)
        co_return;
    // A failed read and a cursor that was never stored both leave nothing to fetch, but the pull
    // still ends normally below and notifies the listener.
    if (stored && *stored) {
        std::optional<QString> cursor = *stored;
        // Halting is checked between pages, so a page already being applied finishes with its
        // cursor stored.
        while (!life->halting) {
            const auto more = co_await pullPage(cursor);
            if (!life->alive)
                co_return;
            if (!more) {
                // No payload in a warning: the answer's text stays out of the log.
                qCWarning(lcApp) << "sync: a change-feed page could not be applied; the next pull resumes at the stored cursor";
                DevLog::channel(QStringLiteral("sync"))([&] { return QStringLiteral("pull ended: ") + failureText(more.error()); });
                break;
            }
            if (!*more)
                break;
        }
    }
    // Cleared before the listener runs, so a listener that starts another pull is not turned away
    // as busy.
    m_busy = false;
    if (m_onIdle)
        m_onIdle();
}

// Returns true to go on to another page, false to stop, or an error. The cursor argument is both
// the starting point and the result, and it moves only after the page has been committed.
QCoro::Task<Result<bool>> PullEngine::pullPage(std::optional<QString>& cursor)
{
    const auto life = m_life;
    const auto page = co_await m_remote.fetchChanges(cursor);
    if (!life->alive)
        co_return false;
    if (!page)
        co_return fail(page.error());
    const QJsonValue status = page->value(QLatin1String("status"));
    if (!status.isUndefined() && !status.isNull() && !status.isString())
        co_return syncError(QStringLiteral("\"status\" is not a text"));
    if (status.toString() == QLatin1String("error"))
        co_return syncError(QStringLiteral("Pull API error (") + page->value(QLatin1String("type")).toString(QStringLiteral("unknown"))
                            + QStringLiteral("): ") + page->value(QLatin1String("message")).toString(QStringLiteral("Unknown error")));
    // The id may arrive as text or as a number, and the cursor is kept as text. When it is absent,
    // the stored cursor is left as it was.
    const QJsonValue last = page->value(QLatin1String("last_sync_id"));
    std::optional<QString> next;
    if (!last.isUndefined() && !last.isNull())
        next = scalarText(last);
    const QJsonValue hasMore = page->value(QLatin1String("has_more"));
    if (!hasMore.isUndefined() && !hasMore.isNull() && !hasMore.isBool())
        co_return syncError(QStringLiteral("\"has_more\" is not a flag"));
    const bool more = hasMore.toBool(false);
    const QJsonObject data = page->value(QLatin1String("data")).toObject();

    // The transaction captures this pointer and copies of the page data rather than the engine
    // itself, so its body does not depend on the engine's members.
    auto* sessions = &m_sessions;
    auto appliedTask = m_db.transaction<std::pair<int, QJsonArray>>([data, next, sessions](db::Executor& ex) {
        const QJsonArray items = listOrFail(data, "items");
        const QJsonArray customers = listOrFail(data, "customers");
        const QJsonArray pos = listOrFail(data, "pos");
        int skips = 0;
        // The count -1 marks a page with no records, which a real skip count can never be. The
        // cursor is still stored, so such a page also records progress.
        if (items.isEmpty() && customers.isEmpty() && pos.isEmpty()) {
            if (next)
                db::SyncDao::updateCursor(ex, *next);
            return std::make_pair(-1, QJsonArray());
        }
        // Updates go out in one bulk write after the loop and deletions at once, so only the
        // last change of an id in the page counts: [update 5, delete 5] leaves 5 deleted.
        QHash<qint64, qsizetype> lastChange;
        // A later insert for the same id replaces the earlier index: for updates of item 5 at
        // positions 0 and 2, the map ends with 5 -> 2 and position 0 is passed over below. Records
        // without a whole-number id are not entered.
        for (qsizetype i = 0; i < items.size(); ++i)
            if (auto id = integerId(items.at(i).toObject()))
                lastChange.insert(*id, i);
        std::vector<db::ItemWithCategories> rows;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QJsonValue v = items.at(i);
            if (!v.isObject()) {
                skipped(skips, "item", v, QStringLiteral("not an object"));
                continue;
            }
            const QJsonObject o = v.toObject();
            // A superseded record is not counted as skipped, since a later one in the same page
            // replaces it.
            if (const auto id = integerId(o); id && lastChange.value(*id) != i)
                continue;
            if (isDeleted(o)) {
                if (auto id = integerId(o))
                    softDelete(ex, QStringLiteral("items"), *id);
                continue;
            }
            auto row = preparedItem(o, true);
            if (!row) {
                skipped(skips, "item", v, failureText(row.error()));
                continue;
            }
            rows.push_back(std::move(*row));
        }
        if (!rows.empty())
            writeCatalogRows(ex, {}, rows, {});
        // Customers are written one by one in feed order, deletions included, so the last change
        // of an id wins without the index map that items need.
        for (const QJsonValue& v : customers) {
            const QJsonObject o = v.toObject();
            if (!v.isObject()) {
                skipped(skips, "customer", v, QStringLiteral("not an object"));
                continue;
            }
            if (isDeleted(o)) {
                if (auto id = integerId(o))
                    softDelete(ex, QStringLiteral("customers"), *id);
                continue;
            }
            auto row = customerRow(preparedFeedCustomer(o));
            if (!row) {
                skipped(skips, "customer", v, failureText(row.error()));
                continue;
            }
            // Must come before the upsert, because it receives a pointer to the uuid inside the
            // row about to be written.
            if (!carriesUuid(o))
                keepStoredUuids(ex, QStringLiteral("customers"), {{*row->id.value, &row->uuid}});
            ex.upsert(db::CustomersTable::info(), *row);
        }
        for (const QJsonValue& v : pos) {
            const QJsonObject o = v.toObject();
            if (!v.isObject()) {
                skipped(skips, "pos_session", v, QStringLiteral("not an object"));
                continue;
            }
            if (isDeleted(o)) {
                if (auto id = integerId(o))
                    softDelete(ex, QStringLiteral("pos_sessions"), *id);
                continue;
            }
            auto row = posSessionRow(posSessionFromBackend(o));
            if (!row) {
                skipped(skips, "pos_session", v, failureText(row.error()));
                continue;
            }
            // Uses the overload that takes the executor, so the session row belongs to the same
            // transaction as the rest of the page.
            sessions->upsertRemoteSession(ex, *row);
        }
        // Skipped records do not hold the cursor back: a page with 50 records of which 2 cannot be
        // converted still moves past all 50.
        if (next)
            db::SyncDao::updateCursor(ex, *next);
        // The raw items go back to the caller because the image cache is updated only after the
        // transaction has succeeded.
        return std::make_pair(skips, items);
    });
    auto applied = co_await std::move(appliedTask);
    if (!life->alive)
        co_return false;
    if (!applied)
        co_return syncError(applied.error().toString());
    cursor = next;
    if (applied->first < 0)
        co_return false; // an empty page ends the pull whatever "has_more" said
    m_skipped += applied->first;
    if (!applied->second.isEmpty())
        preWarmItemImages(applied->second);
    co_return more;
}

// Each item with a usable id is evicted first, deleted ones included; those not deleted are then
// queued in one batch, with nullopt where the record has no text url.
void PullEngine::preWarmItemImages(const QJsonArray& items)
{
    if (!m_images)
        return;
    QList<std::pair<qint64, std::optional<QString>>> warm;
    for (const QJsonValue& v : items) {
        const QJsonObject o = v.toObject();
        const auto id = integerId(o);
        if (!id)
            continue;
        m_images->evict(*id);
        if (isDeleted(o))
            continue;
        const QJsonValue url = o.value(QLatin1String("image_view_url"));
        warm.append({*id, url.isString() ? std::optional<QString>(url.toString()) : std::nullopt});
    }
    if (!warm.isEmpty())
        m_images->preWarm(warm);
}

// Leaves the feed cursor, the busy flag and the skip count alone, so it can run beside a pull. An
// unknown entity type, or a change other than a deletion that has no data, succeeds without doing
// anything.
QCoro::Task<Result<void>> PullEngine::applyRealtimeChange(ChangeEntry entry)
{
    const auto life = m_life;
    const QString type = entry.entityType;
    const qint64 entityId = entry.entityId;
    // Deletions take the id from the entry itself and need no payload.
    if (entry.operation == QLatin1String("deleted")) {
        auto doneTask = m_db.run<void>([type, entityId](db::Executor& ex) {
            const QHash<QString, QString>& tables = softDeletedTables();
            if (type == QLatin1String("category")) {
                // The category and its item links go in one transaction, so no link is left
                // pointing at a removed category.
                ex.transaction([&] {
                    ex.execute(QStringLiteral("DELETE FROM categories WHERE id = ?"), {entityId});
                    ex.execute(QStringLiteral("DELETE FROM category_items WHERE category_id = ?"), {entityId});
                    ex.markWritten(QStringLiteral("categories"));
                    ex.markWritten(QStringLiteral("category_items"));
                });
            } else if (tables.contains(type)) {
                softDelete(ex, tables.value(type), entityId);
            }
        });
        auto done = co_await std::move(doneTask);
        if (!done)
            co_return syncError(done.error().toString());
        // The life flag is tested before m_images, because the engine may have been destroyed
        // while the write was pending.
        if (type == QLatin1String("item") && life->alive && m_images)
            m_images->evict(entityId);
        co_return {};
    }
    if (!entry.data)
        co_return {};
    const QJsonObject data = *entry.data;
    if (type == QLatin1String("category")) {
        auto row = categoryRow(data);
        if (!row)
            co_return fail(row.error());
        auto doneTask = m_db.run<void>([r = *row](db::Executor& ex) { ex.upsert(db::CategoriesTable::info(), r); });
        auto done = co_await std::move(doneTask);
        if (!done)
            co_return syncError(done.error().toString());
    } else if (type == QLatin1String("item")) {
        auto row = preparedItem(data, true);
        if (!row)
            co_return fail(row.error());
        auto doneTask = m_db.transaction<void>(
            [r = *row](db::Executor& ex) { db::CatalogDao::upsertItemsWithCategories(ex, {r}); });
        auto done = co_await std::move(doneTask);
        if (!done)
            co_return syncError(done.error().toString());
        if (life->alive && m_images) {
            if (auto id = integerId(data)) {
                m_images->evict(*id);
                const QJsonValue url = data.value(QLatin1String("image_view_url"));
                if (url.isString() && !url.toString().isEmpty())
                    m_images->preWarm(singleImage(*id, url.toString()));
            }
        }
    } else if (type == QLatin1String("customer")) {
        auto row = customerRow(preparedFeedCustomer(data));
        if (!row)
            co_return fail(row.error());
        // The lambda is mutable because the uuid is adjusted in its own captured copy of the row
        // before that copy is written.
        auto doneTask = m_db.transaction<void>([r = *row, keep = !carriesUuid(data)](db::Executor& ex) mutable {
            if (keep)
                keepStoredUuids(ex, QStringLiteral("customers"), {{*r.id.value, &r.uuid}});
            ex.upsert(db::CustomersTable::info(), r);
        });
        auto done = co_await std::move(doneTask);
        if (!done)
            co_return syncError(done.error().toString());
    } else if (type == QLatin1String("item_quantity")) {
        // The item's id is looked up under "item_id" first, then "id". With neither, or with a
        // quantity that is not a number, the change is ignored and reported as success.
        std::optional<qint64> itemId = integerId(data, "item_id");
        if (!itemId)
            itemId = integerId(data, "id");
        const QJsonValue q = data.value(QLatin1String("quantity"));
        if (itemId && q.isDouble()) {
            // Fractions are cut toward zero: 7.9 becomes 7 and -2.5 becomes -2.
            const qint64 quantity = qint64(std::trunc(q.toDouble()));
            auto doneTask = m_db.run<int>(
                [id = *itemId, quantity](db::Executor& ex) { return db::CatalogDao::applyRemoteStockUpdate(ex, id, quantity); });
            auto done = co_await std::move(doneTask);
            if (!done)
                co_return syncError(done.error().toString());
        }
    } else if (type == QLatin1String("order")) {
        // A numeric send_to_pos is turned into a flag before conversion, so 0 becomes false and 1
        // becomes true; other kinds of value pass through unchanged. The edit is made on a copy,
        // and the uuid check still reads the original.
        QJsonObject copy = data;
        const QJsonValue send = copy.value(QLatin1String("send_to_pos"));
        if (send.isDouble())
            copy.insert(QStringLiteral("send_to_pos"), send.toDouble() != 0.0);
        auto row = orderRow(copy);
        if (!row)
            co_return fail(row.error());
        auto doneTask = m_db.transaction<void>([r = *row, keep = !carriesUuid(data)](db::Executor& ex) mutable {
            if (keep)
                keepStoredUuids(ex, QStringLiteral("orders"), {{*r.id.value, &r.uuid}});
            db::OrdersDao::upsertRemoteOrder(ex, r);
        });
        auto done = co_await std::move(doneTask);
        if (!done)
            co_return syncError(done.error().toString());
    } else if (type == QLatin1String("pos_session")) {
        auto row = posSessionRow(posSessionFromBackend(data));
        if (!row)
            co_return fail(row.error());
        auto done = co_await m_sessions.upsertRemoteSession(*row);
        if (!done)
            co_return syncError(done.error().toString());
    }
    co_return {};
}

} // namespace tavrin::sync
