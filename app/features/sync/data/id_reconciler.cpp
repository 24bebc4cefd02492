/*
 * Turns the backend's answer to a pushed order or customer into local rows and puts them in place
 * of the rows stored under the till's own id. A reconcile call first finds the backend id, then
 * converts the answer through Strict, so a checked field of the wrong kind ends the call before
 * the database is touched. One transaction then reads what has to survive from the local rows,
 * deletes them, inserts the server's version, records the id pair and acknowledges the outbox
 * entry. The reads must come before the deletes, because uuids and tender details are carried over
 * from the old rows.
 */
#include "features/sync/data/id_reconciler.h"

#include "core/components/database/database.h"
#include "core/logging/dev_log.h"
#include "core/utils/scalar_text.h"
#include "features/sync/data/sync_records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>
#include <memory>

namespace tavrin::sync {

namespace {

// Carries a conversion failure out of nested row building. The reconcile methods catch it only
// around the conversion that precedes their transaction, so code running inside the transaction
// must not be able to throw it.
struct StrictError {
    QString message;
};

// The strict value rules of a push answer; throw StrictError naming the key.
class Strict {
public:
    explicit Strict(const QJsonObject& o) : m_o(o) {}

    // Absent and null both give none, which lets callers choose between a default (value_or) and
    // an empty column. A number is refused rather than turned into text; textForm is the lenient
    // counterpart.
    std::optional<QString> text(const char* key) const
    {
        const QJsonValue v = m_o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isString())
            bad(key, "a text");
        return v.toString();
    }
    std::optional<qint64> integer(const char* key) const
    {
        const QJsonValue v = m_o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        // Accepts 3 and 3.0 but refuses 3.5 and the text "3". The bound is 2^63 as a double: at or
        // beyond it the cast to qint64 would be undefined behaviour, so the range is tested before
        // the cast.
        if (!v.isDouble() || std::floor(v.toDouble()) != v.toDouble() || std::abs(v.toDouble()) >= 9223372036854775808.0)
            bad(key, "an integer");
        return qint64(v.toDouble());
    }
    std::optional<double> number(const char* key) const
    {
        auto r = IdReconciler::toDouble(m_o.value(QLatin1String(key)), QLatin1String(key));
        if (!r)
            throw StrictError{failureText(r.error())};
        return *r;
    }
    // For ids stored as text, such as payment_id and parent_id: the value need not be a JSON
    // string, so a numeric id does not fail the whole answer.
    std::optional<QString> textForm(const char* key) const
    {
        const QJsonValue v = m_o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        return scalarText(v, NonScalarText::json);
    }
    // Does not throw, unlike its neighbours. 1 gives true and 0 gives false; an absent key, a text
    // or a fraction such as 0.5 reads as false.
    bool boolean(const char* key) const
    {
        const QJsonValue v = m_o.value(QLatin1String(key));
        if (v.isBool())
            return v.toBool();
        if (v.isDouble() && std::floor(v.toDouble()) == v.toDouble())
            return v.toDouble() != 0.0;
        return false;
    }
    // Present: must be text, an unparsable one gives none. Absent: `absent`.
    std::optional<QDateTime> dateTime(const char* key, std::optional<QDateTime> absent) const
    {
        const QJsonValue v = m_o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return absent;
        if (!v.isString())
            bad(key, "a date-time text");
        return parseDateTime(v.toString());
    }

private:
    // Being noreturn, it lets the readers above go straight on to the conversion after the kind
    // check, knowing the value has the right kind.
    [[noreturn]] static void bad(const char* key, const char* kind)
    {
        throw StrictError{QStringLiteral("The value of \"%1\" is not %2").arg(QLatin1String(key), QLatin1String(kind))};
    }
    // A reference, not a copy: the JSON object must outlive the Strict. That is why orderRows
    // names each line's object before wrapping it.
    const QJsonObject& m_o;
};

// A server id is a positive integer that a JSON number holds exactly (below 2^53); zero, a
// negative id (another sale's temporary one) or anything larger is no server id.
constexpr qint64 maxServerId = (qint64(1) << 53) - 1;

// Accepts an id as a number or as a decimal text and applies the same range to both. 5120 and
// "5120" give 5120; 0, -7, 12.5 and "9007199254740992" (2^53) give none. The number is
// range-checked before the cast, the text after parsing.
std::optional<qint64> idOf(const QJsonValue& v)
{
    std::optional<qint64> id;
    if (v.isDouble() && std::floor(v.toDouble()) == v.toDouble() && std::abs(v.toDouble()) <= double(maxServerId))
        id = qint64(v.toDouble());
    if (v.isString()) {
        bool ok = false;
        const qint64 parsed = v.toString().toLongLong(&ok);
        if (ok)
            id = parsed;
    }
    if (id && *id > 0 && *id <= maxServerId)
        return id;
    return std::nullopt;
}

// An absent key or a value that is not an array gives an empty array, so the loops over it simply
// do not run.
QJsonArray listOf(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toArray(); }

// The server's creation time; none given, the slot is left for the database's clock to stamp
// when the row is written.
db::Value<QDateTime> createdAtOf(const QJsonObject& r, const Strict& s)
{
    const QJsonValue v = r.value(QLatin1String("created_at"));
    if (v.isUndefined() || v.isNull())
        return db::Value<QDateTime>::absent();
    return db::Value<QDateTime>(s.dateTime("created_at", std::nullopt));
}

// Runs inside the transaction because the time comes from the executor's clock. The row is taken
// by value, so the converted row held by the caller stays unstamped.
template <class Row>
Row stamped(Row row, const db::Executor& ex)
{
    if (!row.createdAt.present)
        row.createdAt = db::Value<QDateTime>(ex.now());
    return row;
}

// Payments stay raw JSON while the order and its lines are already converted: gaps in a payment
// are filled by key from the local tenders, which can be read only inside the transaction.
struct OrderRows {
    db::OrdersCompanion order;
    std::vector<db::OrderItemsCompanion> lines;
    std::vector<QJsonObject> payments;
};

// Called twice for a payment: once on the raw object as a check, and once inside the transaction
// after the gaps are filled. The order id comes from the argument and not from the answer. The id
// is set only when the server names one.
db::OrderTendersCompanion tenderRow(const QJsonObject& p, qint64 backendId)
{
    Strict s(p);
    db::OrderTendersCompanion t;
    if (auto id = s.integer("id"))
        t.id = *id;
    t.orderId = backendId;
    t.method = s.text("payment_method").value_or(QString());
    t.amount = s.number("amount").value_or(0.0);
    // On the second call a local tender's status has already been filled in, so this default
    // matters for payments that have no local counterpart.
    t.status = s.text("status").value_or(QStringLiteral("approved"));
    t.transactionUuid = db::Value<QString>(s.text("transaction_uuid"));
    t.approvalCode = db::Value<QString>(s.text("approval_code"));
    t.cardScheme = db::Value<QString>(s.text("card_scheme"));
    t.receiptData = db::Value<QString>(s.text("receipt_data"));
    t.meta = db::Value<QString>(s.text("meta"));
    t.createdAt = db::Value<QDateTime>(s.dateTime("created_at", std::nullopt));
    return t;
}

// Converts the entire answer without touching the database, so a bad value in the last payment
// still leaves the local sale as it was. Throws StrictError. The order's lines take the given
// backend id whatever order id they carry themselves.
OrderRows orderRows(const QJsonObject& r, qint64 backendId)
{
    Strict s(r);
    OrderRows out;
    db::OrdersCompanion& o = out.order;
    o.id = backendId;
    o.uuid = s.text("uuid").value_or(QString());
    o.status = s.text("status").value_or(QStringLiteral("completed"));
    o.referenceNumber = db::Value<QString>(s.text("reference_number"));
    o.onlineReferenceNumber = db::Value<QString>(s.text("online_reference_number"));
    o.magentoReferenceNumber = db::Value<QString>(s.text("magento_reference_number"));
    o.paymentMethod = db::Value<QString>(s.text("payment_method"));
    o.source = db::Value<QString>(s.text("source"));
    o.placedBy = db::Value<QString>(s.text("placed_by"));
    o.type = db::Value<QString>(s.text("type"));
    o.note = db::Value<QString>(s.text("note"));
    o.memberReferenceNumber = db::Value<QString>(s.text("member_reference_number"));
    o.invoiceFileName = db::Value<QString>(s.text("invoice_file_name"));
    o.qrcodeFileName = db::Value<QString>(s.text("qrcode_file_name"));
    o.qrCodeData = db::Value<QString>(s.text("pos_order_qr_code"));
    o.shippingCost = db::Value<double>(s.number("shipping_cost"));
    o.deductibleAmount = db::Value<double>(s.number("deductible_amount"));
    o.subtotal = db::Value<double>(s.number("subtotal"));
    o.taxableAmount = db::Value<double>(s.number("taxable_amount"));
    o.totalPrice = db::Value<double>(s.number("total_price"));
    o.totalDue = db::Value<double>(s.number("total_due"));
    o.subtotalInclTax = db::Value<double>(s.number("subtotal_incl_tax"));
    o.taxAmount = db::Value<double>(s.number("tax_amount"));
    o.discountAmount = db::Value<double>(s.number("discount_amount"));
    o.paymentId = db::Value<QString>(s.textForm("payment_id"));
    o.requestTypeId = db::Value<qint64>(s.integer("request_type_id"));
    o.customerId = db::Value<qint64>(s.integer("customer_id"));
    o.posSessionId = db::Value<qint64>(s.integer("pos_session_id"));
    o.sendToPos = s.boolean("send_to_pos");
    o.createdAt = createdAtOf(r, s);
    o.updatedAt = db::Value<QDateTime>(s.dateTime("updated_at", std::nullopt));

    for (const QJsonValue& v : listOf(r, "order_items")) {
        const QJsonObject li = v.toObject();
        Strict ls(li);
        db::OrderItemsCompanion l;
        if (auto id = ls.integer("id"))
            l.id = *id;
        l.orderId = backendId;
        l.itemId = db::Value<qint64>(ls.integer("item_id"));
        l.name = db::Value<QString>(ls.text("name"));
        l.price = db::Value<double>(ls.number("price"));
        l.priceInclTax = db::Value<double>(ls.number("price_incl_tax"));
        l.taxPercent = db::Value<double>(ls.number("tax_percent"));
        l.taxAmount = db::Value<double>(ls.number("tax_amount"));
        l.subtotal = db::Value<double>(ls.number("subtotal"));
        l.discountAmount = db::Value<double>(ls.number("discount_amount"));
        l.taxableAmount = db::Value<double>(ls.number("taxable_amount"));
        l.rowTotal = db::Value<double>(ls.number("row_total"));
        l.rowTotalInclTax = db::Value<double>(ls.number("row_total_incl_tax"));
        // A line without a quantity counts as one piece. A quantity of 2.0 is read as 2, while 1.5
        // fails the conversion.
        l.quantity = ls.integer("quantity").value_or(1);
        l.standardCode = db::Value<QString>(ls.text("standard_code"));
        l.parentId = db::Value<QString>(ls.textForm("parent_id"));
        l.itemSnapshot = db::Value<QString>(ls.text("item_snapshot"));
        l.createdAt = db::Value<QDateTime>(ls.dateTime("created_at", std::nullopt));
        l.updatedAt = db::Value<QDateTime>(ls.dateTime("updated_at", std::nullopt));
        out.lines.push_back(l);
    }
    for (const QJsonValue& v : listOf(r, "payments")) {
        out.payments.push_back(v.toObject());
        (void)tenderRow(v.toObject(), backendId); // checks the kinds before the transaction
    }
    return out;
}

// Leaves the uuid unset on purpose of order: which uuid applies depends on the stored rows, so
// reconcileCustomer sets it inside its transaction before the insert.
db::CustomersCompanion customerRowOf(const QJsonObject& r, qint64 backendId)
{
    Strict s(r);
    db::CustomersCompanion c;
    c.id = backendId;
    c.globalId = s.text("global_id").value_or(QString());
    c.fullName = s.text("full_name").value_or(QString());
    c.phoneNumber = s.text("phone_number").value_or(QString());
    c.firstName = db::Value<QString>(s.text("first_name"));
    c.lastName = db::Value<QString>(s.text("last_name"));
    c.email = db::Value<QString>(s.text("email"));
    c.language = db::Value<QString>(s.text("language"));
    c.type = db::Value<QString>(s.text("type"));
    c.gender = db::Value<QString>(s.text("gender"));
    c.dateOfBirth = db::Value<QDateTime>(s.dateTime("date_of_birth", std::nullopt));
    c.nationalId = db::Value<qint64>(s.integer("national_id"));
    c.mainLocationId = db::Value<qint64>(s.integer("main_location_id"));
    c.isActive = s.boolean("is_active");
    c.points = s.integer("points").value_or(0);
    c.createdAt = createdAtOf(r, s);
    c.updatedAt = db::Value<QDateTime>(s.dateTime("updated_at", std::nullopt));
    return c;
}

// Removes the children before the order they point to. The statements are plain SQL, so the tables
// are marked as written by hand; without that, watchers of these tables would not hear of the
// deletion. Must run inside the caller's transaction.
void deleteOrderRows(db::Executor& ex, qint64 id)
{
    ex.execute(QStringLiteral("DELETE FROM order_tenders WHERE order_id = ?"), {id});
    ex.execute(QStringLiteral("DELETE FROM order_items WHERE order_id = ?"), {id});
    ex.execute(QStringLiteral("DELETE FROM orders WHERE id = ?"), {id});
    for (const char* t : {"order_tenders", "order_items", "orders"})
        ex.markWritten(QLatin1String(t));
}

// A stored order under the backend id is this sale's own copy when it carries the sale's uuid
// (the realtime feed may deliver it before the push's answer), or no uuid and no other local
// sale maps to it: that copy gives way. Anything else is a different sale and stays.
void giveWayOrRefuse(db::Executor& ex, qint64 localId, qint64 id, const QString& answerUuid)
{
    // The id map stores both ids as text, hence the conversions. The mapping is checked before the
    // stored rows, since an id mapped to another local sale is refused even if no order row exists
    // under it.
    const auto held = ex.select(QStringLiteral("SELECT local_id FROM id_map WHERE entity_type = 'order' AND backend_id = ? AND local_id <> ?"),
                                {QString::number(id), QString::number(localId)});
    if (!held.empty())
        throw db::DbException(db::DbError::Kind::InvalidData,
                              QStringLiteral("The backend id %1 already belongs to local order %2").arg(id).arg(db::readText(held.front().value(QStringLiteral("local_id")))));
    const auto existing = ex.selectRows(QStringLiteral("SELECT * FROM orders WHERE id = ?"), {id}, &db::OrdersTable::map);
    if (existing.empty())
        return;
    // The local row must still exist here to lend its uuid, so this function has to run before the
    // local order is deleted.
    const auto mine = ex.selectRows(QStringLiteral("SELECT * FROM orders WHERE id = ?"), {localId}, &db::OrdersTable::map);
    const QString stored = existing.front().uuid;
    // With local order -7 and backend id 5120: if the row under 5120 has uuid "a1", it gives way
    // when either the answer or row -7 also has "a1". If both carry something else, the
    // reconciliation is refused and row 5120 is kept.
    const bool same = stored.isEmpty() || stored == answerUuid || (!mine.empty() && stored == mine.front().uuid);
    if (!same)
        throw db::DbException(db::DbError::Kind::InvalidData,
                              QStringLiteral("The backend id %1 is held by another stored order").arg(id));
    deleteOrderRows(ex, id);
}

} // namespace

Result<std::optional<double>> IdReconciler::toDouble(const QJsonValue& v, const QString& key)
{
    if (v.isUndefined() || v.isNull())
        return std::optional<double>();
    if (v.isDouble())
        return std::optional<double>(v.toDouble());
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        // Qt parses "inf" and "nan" successfully, so the finite check is needed besides ok. "
        // 12.50 " gives 12.5 after trimming; a blank text or "1,250" fails.
        if (!ok || !std::isfinite(d))
            return syncError(QStringLiteral("The value of \"%1\" is not a number").arg(key));
        return std::optional<double>(d);
    }
    // Booleans, arrays and objects end here and count as no value instead of an error.
    return std::optional<double>();
}

// Tries the top level, then "data", then the object named after the entity, and takes the first
// usable id. An unusable one does not stop the search: {"id": 0, "data": {"id": 5120}} gives 5120.
// The error lists only the answer's top-level keys, not its values.
Result<qint64> IdReconciler::extractId(const QJsonObject& response, const QString& entityType)
{
    if (auto id = idOf(response.value(QLatin1String("id"))))
        return *id;
    const QJsonValue data = response.value(QLatin1String("data"));
    if (data.isObject())
        if (auto id = idOf(data.toObject().value(QLatin1String("id"))))
            return *id;
    const QJsonValue nested = response.value(entityType);
    if (nested.isObject())
        if (auto id = idOf(nested.toObject().value(QLatin1String("id"))))
            return *id;
    return syncError(QStringLiteral("No backend ID found in response for ") + entityType + QStringLiteral(". Keys: [")
                     + response.keys().join(QStringLiteral(", ")) + QLatin1Char(']'));
}

// Takes the response by value so that the coroutine owns it across the await. If any step of the
// transaction fails, the result is an error and the id pair and the acknowledgement are not stored
// either.
QCoro::Task<Result<qint64>> IdReconciler::reconcileOrder(qint64 localId, qint64 outboxId, QJsonObject response)
{
    const auto backendId = extractId(response, QStringLiteral("order"));
    if (!backendId)
        co_return fail(backendId.error());
    OrderRows rows;
    try {
        rows = orderRows(response, *backendId);
    } catch (const StrictError& e) {
        co_return syncError(e.message);
    }
    const qint64 id = *backendId;
    // Everything is captured by value, so the work on the database side does not depend on this
    // coroutine's locals.
    auto doneTask = m_db.transaction<void>([localId, outboxId, id, rows](db::Executor& ex) {
        // Read before deleteOrderRows removes these tenders; they are the source for the gaps
        // filled below.
        const auto local = db::OrdersDao::orderTenders(ex, localId);
        // When both ids are equal, the row under the backend id is the local sale itself, so there
        // is no other copy to judge and the ordinary deletion below covers it.
        if (id != localId)
            giveWayOrRefuse(ex, localId, id, rows.order.uuid.value.value_or(QString()));
        deleteOrderRows(ex, localId);
        // Plain inserts: a server line or tender whose id another stored row holds fails the
        // whole reconciliation instead of replacing that row.
        ex.insert(db::OrdersTable::info(), stamped(rows.order, ex), db::InsertMode::Plain);
        for (const auto& line : rows.lines)
            ex.insert(db::OrderItemsTable::info(), line, db::InsertMode::Plain);
        // Payments and local tenders are paired by position. With two local tenders and three
        // payments, the first two payments can be completed from local data and the third is
        // stored as the server sent it.
        for (size_t i = 0; i < rows.payments.size(); ++i) {
            QJsonObject p = rows.payments[i];
            if (i < local.size()) {
                const auto& t = local[i];
                // Only gaps are filled: a value the server did send wins over the local one. A
                // field missing on both sides is inserted as null, which the readers treat as
                // absent.
                const std::pair<const char*, QJsonValue> fills[] = {
                    {"transaction_uuid", t.transactionUuid ? QJsonValue(*t.transactionUuid) : QJsonValue()},
                    {"approval_code", t.approvalCode ? QJsonValue(*t.approvalCode) : QJsonValue()},
                    {"status", QJsonValue(t.status)},
                    {"receipt_data", t.receiptData ? QJsonValue(*t.receiptData) : QJsonValue()},
                };
                for (const auto& [key, value] : fills) {
                    const QJsonValue cur = p.value(QLatin1String(key));
                    if (cur.isUndefined() || cur.isNull())
                        p.insert(QLatin1String(key), value);
                }
            }
            auto tender = tenderRow(p, id);
            // Applied after the fill, so receipt data is redacted whether it came from the server
            // or from the local tender.
            if (tender.receiptData.value)
                tender.receiptData = db::OrdersDao::redactReceiptData(*tender.receiptData.value);
            ex.insert(db::OrderTendersTable::info(), tender, db::InsertMode::Plain);
        }
        // The mapping and the acknowledgement share the transaction with the rows. Were they
        // separate, an interruption could leave a re-keyed sale whose outbox entry still looks
        // unsent, or an acknowledged one that was never re-keyed.
        db::SyncDao::setBackendId(ex, QString::number(id), QStringLiteral("order"), QString::number(localId));
        db::SyncDao::markAcked(ex, outboxId);
    });
    auto done = co_await std::move(doneTask);
    if (!done)
        co_return syncError(done.error().toString());
    co_return id;
}

// Follows the same plan as reconcileOrder, with two differences: the uuid is chosen among up to
// three candidates, and orders that refer to the customer are moved to the new id.
QCoro::Task<Result<qint64>> IdReconciler::reconcileCustomer(qint64 localId, qint64 outboxId, QJsonObject response)
{
    const auto log = DevLog::channel(QStringLiteral("sync"));
    log([&] {
        return QStringLiteral("[CustomerSync] Reconciling customer — localId=%1, outboxOpId=%2").arg(localId).arg(outboxId);
    });
    log([&] { return QStringLiteral("[CustomerSync] Backend response keys: [") + response.keys().join(QStringLiteral(", ")) + QLatin1Char(']'); });
    const auto backendId = extractId(response, QStringLiteral("customer"));
    if (!backendId)
        co_return fail(backendId.error());
    const qint64 id = *backendId;
    log([&] { return QStringLiteral("[CustomerSync] Backend assigned id=%1 for localId=%2").arg(id).arg(localId); });
    db::CustomersCompanion row;
    try {
        row = customerRowOf(response, id);
    } catch (const StrictError& e) {
        co_return syncError(e.message);
    }
    const QJsonValue uuid = response.value(QLatin1String("uuid"));
    // The uuid is not part of the converted row, so its kind is checked here, still ahead of the
    // transaction.
    if (!uuid.isUndefined() && !uuid.isNull() && !uuid.isString())
        co_return syncError(QStringLiteral("The value of \"uuid\" is not a text"));
    const std::optional<QString> serverUuid = uuid.isString() ? std::optional<QString>(uuid.toString()) : std::nullopt;
    const QString phone = response.value(QLatin1String("phone_number")).toString();
    // The steps' lines are written once the transaction is back on this thread.
    auto steps = std::make_shared<QStringList>();
    auto doneTask = m_db.transaction<QString>([localId, outboxId, id, row, serverUuid, steps, phone](db::Executor& ex) mutable {
        // Hides the outer log inside the transaction: lines are collected in the shared list
        // instead of going to the log channel.
        const auto log = [&steps](auto line) { steps->append(line()); };
        auto local = ex.selectRows(QStringLiteral("SELECT * FROM customers WHERE id = ?"), {localId}, &db::CustomersTable::map);
        // Remembered before step 1 deletes the row, because it may be the uuid the new row gets.
        const QString kept = local.empty() ? QString() : local.front().uuid;
        log([&] { return QStringLiteral("[CustomerSync] Existing uuid=") + kept; });
        log([&] { return QStringLiteral("[CustomerSync] Step 1: Deleting local customer id=%1").arg(localId); });
        ex.deleteWhere(db::CustomersTable::info(), QStringLiteral("id = ?"), {localId});
        // A copy the change feed delivered under the backend id gives way; without a uuid of
        // the server's, the stored one of that copy stays.
        QString existingUuid;
        if (id != localId) {
            auto existing = ex.selectRows(QStringLiteral("SELECT * FROM customers WHERE id = ?"), {id}, &db::CustomersTable::map);
            if (!existing.empty())
                existingUuid = existing.front().uuid;
            ex.deleteWhere(db::CustomersTable::info(), QStringLiteral("id = ?"), {id});
        }
        // The server's uuid comes first, then the local row's, then that of the copy under the
        // backend id. Without a server uuid, local "a1" and copy "b2" give "a1"; only if the local
        // one is empty is "b2" used.
        const QString chosen = serverUuid ? *serverUuid : (kept.isEmpty() && !existingUuid.isEmpty() ? existingUuid : kept);
        row.uuid = chosen;
        log([&] { return QStringLiteral("[CustomerSync] Step 2: Inserting customer with backendId=%1, uuid=%2, phone=%3").arg(id).arg(chosen, phone); });
        ex.insert(db::CustomersTable::info(), stamped(row, ex), db::InsertMode::Plain);
        log([&] { return QStringLiteral("[CustomerSync] Step 3: Updating orders customer_id %1 → %2").arg(localId).arg(id); });
        // Sales made for the customer before the answer came still hold the local id: orders with
        // customer_id -4 become 318 when the backend assigns 318. Skipping this would leave them
        // pointing at a deleted row.
        ex.execute(QStringLiteral("UPDATE orders SET customer_id = ? WHERE customer_id = ?"), {id, localId});
        ex.markWritten(QStringLiteral("orders"));
        log([&] { return QStringLiteral("[CustomerSync] Step 4: Updating IdMap — localId=%1 → backendId=%2").arg(localId).arg(id); });
        db::SyncDao::setBackendId(ex, QString::number(id), QStringLiteral("customer"), QString::number(localId));
        log([&] { return QStringLiteral("[CustomerSync] Step 5: Marking outbox op %1 as acked").arg(outboxId); });
        db::SyncDao::markAcked(ex, outboxId);
        return chosen;
    });
    auto done = co_await std::move(doneTask);
    // Written before the result is checked, so after a failure the log still shows how far the
    // transaction got.
    for (const QString& line : *steps)
        log([&] { return line; });
    if (!done)
        co_return syncError(done.error().toString());
    log([&] { return QStringLiteral("[CustomerSync] ✓ Customer reconciled — localId=%1 → backendId=%2").arg(localId).arg(id); });
    co_return id;
}

} // namespace tavrin::sync
