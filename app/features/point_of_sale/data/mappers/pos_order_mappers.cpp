#include "features/point_of_sale/data/mappers/pos_order_mappers.h"

#include "features/point_of_sale/data/mappers/pos_mappers.h"

#include <QJsonDocument>

namespace tavrin::pos {

PosOrderEntity OrderWithCustomerToEntity::toEntity(const db::OrderWithCustomer& record, const QDateTime& now)
{
    const db::Order& o = record.order;
    PosOrderEntity e;
    e.id = o.id;
    e.status = o.status;
    e.paymentMethod = o.paymentMethod;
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
    return TenderEntity{QString::number(row.id), row.method,         row.amount,     parseTenderStatus(row.status),
                        row.transactionUuid,     row.approvalCode,   row.cardScheme, row.receiptData};
}

} // namespace tavrin::pos
