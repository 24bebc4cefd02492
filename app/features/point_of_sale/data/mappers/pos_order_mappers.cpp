/*
 * Translates stored order, line and tender rows into the till's entities and turns a finished sale
 * back into rows. Reading substitutes defaults for missing figures and unknown statuses instead of
 * reporting an error. Writing starts from one CreateOrderParams: orderRow takes the order's
 * totals, while lineRows and tenderRows apply the single-row builders to each cart line and tender
 * in sequence. The functions share no state, and the caller supplies the clock, so one `at` passed
 * to all three gives the whole sale one timestamp.
 */
#include "features/point_of_sale/data/mappers/pos_order_mappers.h"

#include "features/point_of_sale/domain/services/money_rules.h"

#include "features/point_of_sale/data/mappers/pos_mappers.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavrin::pos {

PosOrderEntity OrderWithCustomerToEntity::toEntity(const db::OrderWithCustomer& record, const QDateTime& now)
{
    const db::Order& o = record.order;
    PosOrderEntity e;
    e.id = o.id;
    e.status = o.status;
    e.paymentMethod = o.paymentMethod;
    // A missing amount becomes 0 here, so the entity cannot tell a figure that was never stored
    // from a stored zero.
    e.subtotal = o.subtotal.value_or(0);
    e.taxAmount = o.taxAmount.value_or(0);
    e.discountAmount = o.discountAmount.value_or(0);
    e.totalPrice = o.totalPrice.value_or(0);
    e.totalDue = o.totalDue.value_or(0);
    e.createdAt = o.createdAt.value_or(now);
    if (record.customer)
        e.customer = CustomerToPosEntity::toEntity(*record.customer);
    e.qrCodeData = o.qrCodeData;
    e.posSessionId = o.posSessionId;
    e.referenceNumber = o.referenceNumber;
    return e;
}

QJsonObject OrderItemToPosEntity::parseNameMap(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return QJsonObject{{QStringLiteral("en"), QStringLiteral("--")}};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8(), &error);
    // The parser also accepts a JSON array, hence the separate object test: "[1]" parses but is
    // treated as plain text. An object is returned without a check for its "en" or "ar" keys.
    if (error.error == QJsonParseError::NoError && doc.isObject())
        return doc.object();
    return QJsonObject{{QStringLiteral("en"), *text}, {QStringLiteral("ar"), *text}};
}

PosOrderDetailsEntity OrderItemToPosEntity::toEntity(const db::OrderItemWithCatalogName& record)
{
    const db::OrderItem& l = record.orderItem;
    PosOrderDetailsEntity e;
    e.id = l.id;
    e.itemId = l.itemId;
    // The catalogue's name wins over the one stored with the line, which is used only when the
    // catalogue supplies none.
    e.name = parseNameMap(record.catalogName ? record.catalogName : l.name);
    e.quantity = static_cast<int>(l.quantity);
    e.price = l.price.value_or(0);
    e.priceInclTax = l.priceInclTax.value_or(0);
    e.taxPercent = l.taxPercent.value_or(0);
    e.taxAmount = l.taxAmount.value_or(0);
    e.discountAmount = l.discountAmount.value_or(0);
    e.rowTotalInclTax = l.rowTotalInclTax.value_or(0);
    return e;
}

TenderStatus OrderTenderToEntity::parseTenderStatus(const QString& text)
{
    const QString s = text.toLower();
    if (s == QLatin1String("pending"))
        return TenderStatus::pending;
    if (s == QLatin1String("approved"))
        return TenderStatus::approved;
    if (s == QLatin1String("declined"))
        return TenderStatus::declined;
    if (s == QLatin1String("failed"))
        return TenderStatus::failed;
    return TenderStatus::idle;
}

TenderEntity OrderTenderToEntity::toEntity(const db::OrderTender& row)
{
    // The braces fill TenderEntity by position, so this list must follow the order in which its
    // fields are declared. The row id becomes text.
    return TenderEntity{QString::number(row.id), row.method,         row.amount,     parseTenderStatus(row.status),
                        row.transactionUuid,     row.approvalCode,   row.cardScheme, row.receiptData};
}

namespace {

// One JSON value as compact text (a text escaped and quoted, none as null).
QString jsonText(const std::optional<QString>& v)
{
    if (!v)
        return QStringLiteral("null");
    // QJsonDocument holds an array or an object, not a bare string, so the value is wrapped in an
    // array and the brackets are cut off. AB gives ["AB"], 6 bytes, and mid(1, 4) leaves "AB" with
    // its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{*v}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The stored form of a status: its bare name.
QString statusName(TenderStatus s)
{
    // These names must stay the lower-case words parseTenderStatus compares with, or a stored
    // status would read back as idle. A new enumerator needs an entry in both places.
    switch (s) {
    case TenderStatus::idle: return QStringLiteral("idle");
    case TenderStatus::pending: return QStringLiteral("pending");
    case TenderStatus::approved: return QStringLiteral("approved");
    case TenderStatus::declined: return QStringLiteral("declined");
    case TenderStatus::failed: return QStringLiteral("failed");
    }
    return QStringLiteral("idle");
}

} // namespace

// All four values go through one arg call, which substitutes in a single pass; chained calls would
// also replace a %2 occurring inside the receipt text. The placeholders have no quotes because
// jsonText adds them, and must not add them to null.
QString SaleToRows::tenderMeta(const TenderEntity& t)
{
    // Built by hand: a JSON object here would sort its keys, and the order is part of the record.
    return QStringLiteral("{\"transaction_uuid\":%1,\"approval_code\":%2,\"status\":%3,\"receipt_data\":%4}")
        .arg(jsonText(t.transactionUuid), jsonText(t.approvalCode), jsonText(statusName(t.status)), jsonText(t.receiptData));
}

db::OrderTendersCompanion SaleToRows::tenderRow(const TenderEntity& t, const QDateTime& at)
{
    db::OrderTendersCompanion c;
    c.method = t.method;
    c.amount = t.amount;
    c.status = statusName(t.status);
    c.transactionUuid = t.transactionUuid;
    c.approvalCode = t.approvalCode;
    c.cardScheme = t.cardScheme;
    c.receiptData = t.receiptData;
    // The meta text repeats four of the columns set above, so both are built from the same tender
    // to keep them in agreement.
    c.meta = tenderMeta(t);
    c.createdAt = at;
    return c;
}

db::OrderItemsCompanion SaleToRows::lineRow(const PosCartLineEntity& line, const QDateTime& at)
{
    // The line's figures as it priced them, each already to the halala, so the stored line adds up.
    const double s = line.lineSubtotal();
    const double k = line.lineDiscount();
    db::OrderItemsCompanion c;
    c.itemId = qint64(line.itemId);
    c.name = line.name;
    c.price = line.unitPrice;
    c.priceInclTax = line.unitPriceInclTax();
    c.quantity = qint64(line.quantity);
    c.taxPercent = line.taxPercent;
    c.subtotal = s;
    c.discountAmount = k;
    c.taxableAmount = line.lineTotal();
    c.rowTotal = line.lineTotal();
    c.taxAmount = line.lineTax();
    c.rowTotalInclTax = line.lineTotalInclTax();
    c.createdAt = at;
    c.updatedAt = at;
    return c;
}

db::OrdersCompanion SaleToRows::orderRow(const CreateOrderParams& p, const QDateTime& at)
{
    db::OrdersCompanion c;
    c.status = QStringLiteral("completed");
    c.referenceNumber = p.referenceNumber;
    c.paymentMethod = p.paymentMethod;
    c.source = QStringLiteral("pos");
    c.subtotal = p.subtotal;
    c.totalPrice = p.totalPrice;
    c.totalDue = p.totalDue;
    // The sum is made in whole halalas because adding the doubles directly can leave a binary
    // remainder. For 10.10 and 1.52 it is 1010 + 152 = 1162, stored as 11.62.
    c.subtotalInclTax = fromHalalas(toHalalas(p.subtotal) + toHalalas(p.taxAmount));
    c.taxAmount = p.taxAmount;
    c.discountAmount = p.discountAmount;
    c.qrCodeData = p.qrCodeData;
    c.sendToPos = true;
    c.customerId = p.customerId;
    c.posSessionId = p.posSessionId;
    c.createdAt = at;
    c.updatedAt = at;
    return c;
}

std::vector<db::OrderItemsCompanion> SaleToRows::lineRows(const CreateOrderParams& sale, const QDateTime& at)
{
    std::vector<db::OrderItemsCompanion> rows;
    for (const auto& l : sale.cartLines)
        rows.push_back(lineRow(l, at));
    return rows;
}

std::vector<db::OrderTendersCompanion> SaleToRows::tenderRows(const CreateOrderParams& sale, const QDateTime& at)
{
    std::vector<db::OrderTendersCompanion> rows;
    for (const auto& t : sale.tenders)
        rows.push_back(tenderRow(t, at));
    return rows;
}

} // namespace tavrin::pos
