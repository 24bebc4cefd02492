#include "features/point_of_sale/data/repositories/pos_order_repository_impl.h"

#include "features/point_of_sale/data/mappers/pos_mappers.h"
#include "features/point_of_sale/domain/services/money_rules.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavrin::pos {

namespace {

// One JSON value as compact text (a text escaped and quoted, none as null).
QString jsonText(const std::optional<QString>& v)
{
    if (!v)
        return QStringLiteral("null");
    const QByteArray array = QJsonDocument(QJsonArray{*v}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The stored form of a status: its bare name.
QString statusName(TenderStatus s)
{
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

QString PosOrderRepositoryImpl::tenderMeta(const TenderEntity& t)
{
    // Built by hand: a JSON object here would sort its keys, and the order is part of the record.
    return QStringLiteral("{\"transaction_uuid\":%1,\"approval_code\":%2,\"status\":%3,\"receipt_data\":%4}")
        .arg(jsonText(t.transactionUuid), jsonText(t.approvalCode), jsonText(statusName(t.status)), jsonText(t.receiptData));
}

db::OrderTendersCompanion PosOrderRepositoryImpl::tenderRow(const TenderEntity& t, const QDateTime& at)
{
    db::OrderTendersCompanion c;
    c.method = t.method;
    c.amount = t.amount;
    c.status = statusName(t.status);
    c.transactionUuid = t.transactionUuid;
    c.approvalCode = t.approvalCode;
    c.cardScheme = t.cardScheme;
    c.receiptData = t.receiptData;
    c.meta = tenderMeta(t);
    c.createdAt = at;
    return c;
}

db::OrderItemsCompanion PosOrderRepositoryImpl::lineRow(const PosCartLineEntity& line, const QDateTime& at)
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

db::OrdersCompanion PosOrderRepositoryImpl::orderRow(const CreateOrderParams& p, const QDateTime& at)
{
    db::OrdersCompanion c;
    c.status = QStringLiteral("completed");
    c.referenceNumber = p.referenceNumber;
    c.paymentMethod = p.paymentMethod;
    c.source = QStringLiteral("pos");
    c.subtotal = p.subtotal;
    c.totalPrice = p.totalPrice;
    c.totalDue = p.totalDue;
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

QCoro::Task<std::expected<qint64, QString>> PosOrderRepositoryImpl::createOrder(CreateOrderParams params)
{
    const QDateTime at = m_now();
    std::vector<db::OrderTendersCompanion> tenders;
    for (const auto& t : params.tenders)
        tenders.push_back(tenderRow(t, at));
    std::vector<db::OrderItemsCompanion> lines;
    for (const auto& l : params.cartLines)
        lines.push_back(lineRow(l, at));
    // A tax invoice without its QR payload is not a valid sale: refuse it rather than store it.
    if (!params.qrCodeData || params.qrCodeData->isEmpty())
        co_return std::unexpected(kMissingQr);
    auto task = m_writer->createOrder(orderRow(params, at), std::move(lines), std::move(tenders));
    co_return co_await std::move(task);
}

QCoro::Task<std::expected<PosCustomerEntity, QString>> PosOrderRepositoryImpl::createCustomer(std::optional<QString> email,
                                                                                           QString firstName, QString lastName,
                                                                                           QString phoneNumber)
{
    auto task = m_writer->createCustomer(std::move(email), std::move(firstName), std::move(lastName), std::move(phoneNumber));
    auto row = co_await std::move(task);
    if (!row)
        co_return std::unexpected(row.error());
    co_return CustomerToPosEntity::toEntity(*row);
}

QCoro::Task<std::expected<std::vector<PosCustomerEntity>, QString>> PosOrderRepositoryImpl::searchCustomersRemote(QString text)
{
    auto task = m_writer->searchCustomersRemote(std::move(text));
    auto found = co_await std::move(task);
    if (!found)
        co_return std::unexpected(found.error());
    std::vector<PosCustomerEntity> out;
    for (const QJsonValue& v : *found) {
        if (!v.isObject())
            continue;
        auto customer = PosCustomerEntity::fromJson(v.toObject());
        if (!customer)
            co_return std::unexpected(customer.error());
        out.push_back(*customer);
    }
    co_return out;
}

} // namespace tavrin::pos
