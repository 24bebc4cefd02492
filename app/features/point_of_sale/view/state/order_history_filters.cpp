/*
 * Narrows a list of stored orders and rebuilds the receipt of one of them, without holding any
 * state between calls. Narrowing tests the text first and the filter second, with one shared rule
 * deciding what counts as completed. The receipt is filled in a fixed order: seller and order
 * details, then the lines and their sums, then the figures and tenders. The QR payload comes last
 * because it is checked against the figures already placed in the receipt.
 */
#include "features/point_of_sale/view/state/order_history_filters.h"

#include "features/point_of_sale/domain/services/money_rules.h"
#include "features/point_of_sale/domain/services/receipt_data_builder.h"
#include "features/point_of_sale/domain/services/zatca_tlv_encoder.h"

namespace tavrin::pos {

OrderStatusType OrderHistoryRules::statusFor(const PosOrderEntity& order)
{
    // Only case is ignored: "Completed" matches, while "completed " with a trailing space counts
    // as in progress.
    return order.status.toLower() == QLatin1String("completed") ? OrderStatusType::completed : OrderStatusType::inProgress;
}

std::vector<PosOrderEntity> OrderHistoryRules::apply(const std::vector<PosOrderEntity>& orders, OrderFilter filter,
                                                     const QString& query, std::optional<qint64> currentSessionId)
{
    // A query of blanks becomes empty here, and the text test below is then skipped, so the filter
    // alone decides.
    const QString q = query.trimmed().toLower();
    auto contains = [&q](const std::optional<QString>& field) { return field && field->toLower().contains(q); };
    std::vector<PosOrderEntity> out;
    for (const PosOrderEntity& o : orders) {
        if (!q.isEmpty()) {
            // An order without a customer can still match by its reference number. A missing field
            // matches nothing.
            const bool hit = (o.customer && (contains(o.customer->fullName.isEmpty() ? std::nullopt : std::optional(o.customer->fullName))
                                             || contains(o.customer->phoneNumber)))
                             || contains(o.referenceNumber);
            if (!hit)
                continue;
        }
        bool pass = true;
        switch (filter) {
        case OrderFilter::all: break;
        // The session is tested first because two empty optionals compare equal; with no current
        // session, no order passes.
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
    // A missing key and a value that is not a string both read as an empty string, so they fall
    // through to the next choice.
    const QString en = names.value(QLatin1String("en")).toString();
    if (!en.isEmpty())
        return en;
    if (!names.isEmpty()) {
        // `QJsonObject` keeps its keys sorted, so "first" means the lowest key, not the first one
        // written: with "ur" and "ar" present, "ar" is taken. No further key is tried if its text
        // is empty.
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
    // Reached without tenders and also when none of them is idle or approved, so the receipt still
    // shows one payment line.
    if (out.empty()) {
        const QString none = arabic ? QStringLiteral("لايوجد") : QStringLiteral("Not Provided");
        // A stored method that is empty is treated like a missing one.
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
    // Trimmed before the test, so a name made of blanks also prints as "Cashier".
    const QString named = cashier.value_or(QString()).trimmed();
    r.cashierName = named.isEmpty() ? QStringLiteral("Cashier") : named;
    r.referenceNumber = order.referenceNumber.value_or(QString());
    r.issuedAt = order.createdAt;
    std::vector<double> rates;
    // The figures are the sums of the printed lines', so a reprint adds up like the first print.
    qint64 subtotal = 0;
    qint64 discount = 0;
    qint64 vat = 0;
    for (const PosOrderDetailsEntity& l : lines) {
        // The reference is valid only until the next `emplace_back` may move the items, so it is
        // used within this pass alone.
        const ReceiptLineItem& printed =
            r.lineItems.emplace_back(ReceiptLineItem{lineName(l.name), l.quantity, roundHalala(l.priceInclTax),
                                                     roundHalala(l.rowTotalInclTax)});
        rates.push_back(l.taxPercent);
        const qint64 lineDiscount = toHalalas(l.discountAmount);
        const qint64 lineVat = toHalalas(l.taxAmount);
        // Works back to the amount before discount and VAT, in whole halalas so that no fractions
        // pile up. A line printed at 23.00 with 3.00 VAT and 5.00 discount gives 2300 - 300 + 500
        // = 2500; taking off the 500 and adding the 300 leads back to 2300. It starts from the
        // rounded line total, the one that is printed.
        subtotal += toHalalas(printed.lineTotalInclTax) - lineVat + lineDiscount;
        discount += lineDiscount;
        vat += lineVat;
    }
    r.vatRatePercent = ReceiptDataBuilder::vatRateOf(rates);
    ReceiptDataBuilder::setFigures(r, subtotal, discount, vat);
    r.tenders = receiptTenders(order, tenders, arabic);
    r.change = 0;
    // The stored payload is the sale's own (with its own time); one that does not carry the
    // printed total and VAT, or none, is made again from what the reprint prints, at the sale's time.
    const QString stored = order.qrCodeData.value_or(QString());
    // Has to follow `setFigures`: both the check and a newly encoded payload read the figures from
    // `r`.
    r.qrData = ReceiptDataBuilder::qrAgrees(stored, r)
                   ? stored
                   : ZatcaTlvEncoder::encode(session.qrSellerName(), order.createdAt, session.vatNumber.value_or(QString()),
                                             r.total, r.vatAmount);
    return r;
}

} // namespace tavrin::pos
