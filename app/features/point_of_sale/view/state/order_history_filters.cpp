#include "features/point_of_sale/view/state/order_history_filters.h"

#include "features/point_of_sale/domain/services/money_rules.h"
#include "features/point_of_sale/domain/services/receipt_data_builder.h"
#include "features/point_of_sale/domain/services/zatca_tlv_encoder.h"

namespace tavrin::pos {

OrderStatusType OrderHistoryRules::statusFor(const PosOrderEntity& order)
{
    return order.status.toLower() == QLatin1String("completed") ? OrderStatusType::completed : OrderStatusType::inProgress;
}

std::vector<PosOrderEntity> OrderHistoryRules::apply(const std::vector<PosOrderEntity>& orders, OrderFilter filter,
                                                     const QString& query, std::optional<qint64> currentSessionId)
{
    const QString q = query.trimmed().toLower();
    auto contains = [&q](const std::optional<QString>& field) { return field && field->toLower().contains(q); };
    std::vector<PosOrderEntity> out;
    for (const PosOrderEntity& o : orders) {
        if (!q.isEmpty()) {
            const bool hit = (o.customer && (contains(o.customer->fullName.isEmpty() ? std::nullopt : std::optional(o.customer->fullName))
                                             || contains(o.customer->phoneNumber)))
                             || contains(o.referenceNumber);
            if (!hit)
                continue;
        }
        bool pass = true;
        switch (filter) {
        case OrderFilter::all: break;
        case OrderFilter::currentSession: pass = currentSessionId && o.posSessionId == currentSessionId; break;
        case OrderFilter::onProcess: pass = statusFor(o) == OrderStatusType::inProgress; break;
        case OrderFilter::completed: pass = statusFor(o) == OrderStatusType::completed; break;
        }
        if (pass)
            out.push_back(o);
    }
    return out;
}

QString OrderHistoryRules::lineName(const QJsonObject& names)
{
    const QString en = names.value(QLatin1String("en")).toString();
    if (!en.isEmpty())
        return en;
    if (!names.isEmpty()) {
        const QString first = names.begin().value().toString();
        if (!first.isEmpty())
            return first;
    }
    return QStringLiteral("--");
}

std::vector<ReceiptTender> OrderHistoryRules::receiptTenders(const PosOrderEntity& order, const std::vector<TenderEntity>& tenders,
                                                             bool arabic)
{
    std::vector<ReceiptTender> out;
    for (const TenderEntity& t : tenders)
        if (t.status == TenderStatus::idle || t.status == TenderStatus::approved)
            out.push_back(ReceiptTender{t.method, t.amount, t.cardScheme, t.approvalCode});
    if (out.empty()) {
        const QString none = arabic ? QStringLiteral("لايوجد") : QStringLiteral("Not Provided");
        const QString method = order.paymentMethod && !order.paymentMethod->isEmpty() ? *order.paymentMethod : none;
        out.push_back(ReceiptTender{method, order.totalDue, std::nullopt, std::nullopt});
    }
    return out;
}

ReceiptData OrderHistoryRules::receiptFor(const PosOrderEntity& order, const std::vector<PosOrderDetailsEntity>& lines,
                                          const std::vector<TenderEntity>& tenders, const PosSessionContext& session,
                                          const std::optional<QString>& cashier, bool arabic)
{
    ReceiptData r;
    r.sellerNameAr = session.companyNameAr.value_or(QString());
    r.sellerNameEn = session.companyNameEn.value_or(QString());
    r.vatNumber = session.vatNumber;
    r.commercialRegistration = session.commercialRegistration;
    r.address = session.locationAddress;
    r.phone = session.locationTelephone;
    r.branchCode = session.locationStoreCode;
    const QString named = cashier.value_or(QString()).trimmed();
    r.cashierName = named.isEmpty() ? QStringLiteral("Cashier") : named;
    r.referenceNumber = order.referenceNumber.value_or(QString());
    r.issuedAt = order.createdAt;
    std::vector<double> rates;
    for (const PosOrderDetailsEntity& l : lines) {
        r.lineItems.push_back(ReceiptLineItem{lineName(l.name), l.quantity, l.priceInclTax, l.rowTotalInclTax});
        rates.push_back(l.taxPercent);
    }
    r.vatRatePercent = ReceiptDataBuilder::vatRateOf(rates);
    r.subtotal = order.subtotal;
    r.discount = order.discountAmount;
    r.taxableAmount = fromHalalas(toHalalas(order.subtotal) - toHalalas(order.discountAmount));
    r.vatAmount = order.taxAmount;
    r.total = order.totalPrice;
    r.tenders = receiptTenders(order, tenders, arabic);
    r.change = 0;
    r.qrData = order.qrCodeData && !order.qrCodeData->isEmpty()
                   ? *order.qrCodeData
                   : ZatcaTlvEncoder::encode(session.qrSellerName(), order.createdAt, session.vatNumber.value_or(QString()),
                                             order.totalPrice, order.taxAmount);
    return r;
}

} // namespace tavrin::pos
