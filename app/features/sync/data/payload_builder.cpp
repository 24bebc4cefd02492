#include "features/sync/data/payload_builder.h"

#include "core/components/database/database.h"
#include "core/utils/card_numbers.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavrin::sync {

namespace {

template <class T>
QJsonValue orNull(const std::optional<T>& v)
{
    return v ? QJsonValue(*v) : QJsonValue();
}
QJsonValue orNull(const std::optional<qint64>& v) { return v ? QJsonValue(qint64(*v)) : QJsonValue(); }

QString utcText(const QDateTime& t)
{
    const QDateTime utc = t.toUTC();
    return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

} // namespace

QString PayloadBuilder::extractLastFourDigits(const QString& method, const std::optional<QString>& receiptData)
{
    const QString none = QStringLiteral("0000");
    if (method.toLower() == QLatin1String("cash") || !receiptData || receiptData->isEmpty())
        return none;
    const QJsonDocument doc = QJsonDocument::fromJson(receiptData->toUtf8());
    if (!doc.isObject())
        return none;
    const QJsonObject o = doc.object();
    QJsonValue v;
    for (const char* key : {"pan", "card_number", "masked_pan"}) {
        v = o.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isNull())
            break;
    }
    if (!v.isString() || v.toString().size() < 4)
        return none;
    QString digits;
    for (const QChar c : v.toString())
        if (!c.isSpace() && c != QLatin1Char('*'))
            digits += c;
    return digits.size() >= 4 ? digits.right(4) : none;
}

std::optional<QJsonObject> PayloadBuilder::orderPayload(db::Executor& ex, qint64 orderId)
{
    auto orders = ex.selectRows(QStringLiteral("SELECT * FROM orders WHERE id = ?"), {orderId}, &db::OrdersTable::map);
    if (orders.empty())
        return std::nullopt;
    const db::Order& o = orders.front();
    QJsonValue customerId = orNull(o.customerId);
    if (o.customerId && *o.customerId < 0) {
        const auto backend = db::SyncDao::getBackendId(ex, QStringLiteral("customer"), QString::number(*o.customerId));
        bool ok = false;
        const qint64 id = backend ? backend->toLongLong(&ok) : 0;
        if (ok)
            customerId = qint64(id);
    }
    QJsonObject order{
        {QStringLiteral("uuid"), o.uuid},
        {QStringLiteral("reference_number"), orNull(o.referenceNumber)},
        {QStringLiteral("status"), o.status},
        {QStringLiteral("payment_method"), orNull(o.paymentMethod)},
        {QStringLiteral("total_price"), orNull(o.totalPrice)},
        {QStringLiteral("total_due"), orNull(o.totalDue)},
        {QStringLiteral("subtotal"), orNull(o.subtotal)},
        {QStringLiteral("subtotal_incl_tax"), orNull(o.subtotalInclTax)},
        {QStringLiteral("tax_amount"), orNull(o.taxAmount)},
        {QStringLiteral("discount_amount"), orNull(o.discountAmount)},
        {QStringLiteral("pos_order_qr_code"), orNull(o.qrCodeData)},
        {QStringLiteral("customer_id"), customerId},
        {QStringLiteral("pos_session_id"), orNull(o.posSessionId)},
        {QStringLiteral("source"), o.source.value_or(QStringLiteral("pos"))},
        {QStringLiteral("send_to_pos"), o.sendToPos},
        {QStringLiteral("note"), orNull(o.note)},
        {QStringLiteral("created_at"), o.createdAt ? QJsonValue(utcText(*o.createdAt)) : QJsonValue()},
    };
    QJsonArray lines;
    for (const auto& l : ex.selectRows(QStringLiteral("SELECT * FROM order_items WHERE order_id = ? ORDER BY id"), {orderId},
                                       &db::OrderItemsTable::map))
        lines.append(QJsonObject{
            {QStringLiteral("item_id"), orNull(l.itemId)},
            {QStringLiteral("name"), orNull(l.name)},
            {QStringLiteral("price"), orNull(l.price)},
            {QStringLiteral("price_incl_tax"), orNull(l.priceInclTax)},
            {QStringLiteral("quantity"), qint64(l.quantity)},
            {QStringLiteral("tax_percent"), orNull(l.taxPercent)},
            {QStringLiteral("tax_amount"), orNull(l.taxAmount)},
            {QStringLiteral("subtotal"), orNull(l.subtotal)},
            {QStringLiteral("discount_amount"), orNull(l.discountAmount)},
            {QStringLiteral("taxable_amount"), orNull(l.taxableAmount)},
            {QStringLiteral("row_total"), orNull(l.rowTotal)},
            {QStringLiteral("row_total_incl_tax"), orNull(l.rowTotalInclTax)},
            {QStringLiteral("standard_code"), orNull(l.standardCode)},
        });
    QJsonArray tenders;
    for (const auto& t : ex.selectRows(QStringLiteral("SELECT * FROM order_tenders WHERE order_id = ? ORDER BY id"), {orderId},
                                       &db::OrderTendersTable::map)) {
        const bool cash = t.method.toLower() == QLatin1String("cash");
        tenders.append(QJsonObject{
            {QStringLiteral("method"), t.method},
            {QStringLiteral("amount"), t.amount},
            {QStringLiteral("status"), t.status},
            {QStringLiteral("transaction_uuid"), orNull(t.transactionUuid)},
            {QStringLiteral("approval_code"), orNull(t.approvalCode)},
            {QStringLiteral("last_four_digits_of_card_number"), extractLastFourDigits(t.method, t.receiptData)},
            {QStringLiteral("card_scheme"), t.cardScheme ? QJsonValue(*t.cardScheme) : (cash ? QJsonValue(QStringLiteral("N/A")) : QJsonValue())},
            // Rows stored before every card-number shape was cut may still hold one.
            {QStringLiteral("meta"), t.meta ? QJsonValue(cutCardNumbers(*t.meta)) : QJsonValue()},
        });
    }
    return QJsonObject{{QStringLiteral("order"), order},
                       {QStringLiteral("order_lines"), lines},
                       {QStringLiteral("payment_tenders"), tenders}};
}

std::optional<QJsonObject> PayloadBuilder::customerPayload(db::Executor& ex, qint64 customerId)
{
    auto rows = ex.selectRows(QStringLiteral("SELECT * FROM customers WHERE id = ?"), {customerId}, &db::CustomersTable::map);
    if (rows.empty())
        return std::nullopt;
    const db::Customer& c = rows.front();
    const QJsonValue dob = c.dateOfBirth
        ? QJsonValue(c.dateOfBirth->toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")))
        : QJsonValue();
    return QJsonObject{{QStringLiteral("customer"),
                        QJsonObject{
                            {QStringLiteral("phone_number"), c.phoneNumber},
                            {QStringLiteral("full_name"), c.fullName},
                            {QStringLiteral("first_name"), orNull(c.firstName)},
                            {QStringLiteral("last_name"), orNull(c.lastName)},
                            {QStringLiteral("email"), orNull(c.email)},
                            {QStringLiteral("language"), orNull(c.language)},
                            {QStringLiteral("gender"), orNull(c.gender)},
                            {QStringLiteral("date_of_birth"), dob},
                            {QStringLiteral("national_id"), orNull(c.nationalId)},
                            {QStringLiteral("type"), orNull(c.type)},
                            {QStringLiteral("main_location_id"), orNull(c.mainLocationId)},
                        }}};
}

QCoro::Task<Result<std::optional<QJsonObject>>> PayloadBuilder::build(QString entityId, QString type)
{
    if (type != QLatin1String("order") && type != QLatin1String("customer"))
        co_return std::optional<QJsonObject>();
    bool ok = false;
    const qint64 id = entityId.toLongLong(&ok);
    if (!ok)
        co_return syncError(QStringLiteral("The entity id \"%1\" is not an integer").arg(entityId));
    const bool order = type == QLatin1String("order");
    auto builtTask = m_db.run<std::optional<QJsonObject>>(
        [id, order](db::Executor& ex) { return order ? orderPayload(ex, id) : customerPayload(ex, id); });
    auto built = co_await std::move(builtTask);
    if (!built)
        co_return syncError(built.error().toString());
    co_return *built;
}

} // namespace tavrin::sync
