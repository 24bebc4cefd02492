#include "features/point_of_sale/domain/services/receipt_data_builder.h"

#include "core/utils/scalar_text.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "features/point_of_sale/domain/services/money_rules.h"

#include <cmath>

namespace tavrin::pos {

std::optional<double> ReceiptDataBuilder::vatRateOf(const std::vector<double>& lineRates)
{
    std::optional<double> rate;
    for (double r : lineRates) {
        if (r <= 0)
            continue;
        if (rate && *rate != r)
            return std::nullopt;
        rate = r;
    }
    return rate.value_or(0.0);
}

QString ReceiptDataBuilder::printedName(const QString& storedName)
{
    const QJsonDocument doc = QJsonDocument::fromJson(storedName.toUtf8());
    if (!doc.isObject() || !doc.object().contains(QLatin1String("en")))
        return storedName;
    const QJsonValue en = doc.object().value(QLatin1String("en"));
    return en.isNull() ? QString() : scalarText(en, NonScalarText::json);
}

ReceiptData ReceiptDataBuilder::build(const ReceiptSeller& seller, const QDateTime& issuedAt,
                                      const std::vector<PosCartLineEntity>& lines, const QString& referenceNumber,
                                      const QString& qrData, const std::vector<TenderEntity>& tenders, double discount,
                                      double subtotal, double tax, double total)
{
    ReceiptData r;
    r.sellerNameAr = seller.sellerNameAr;
    r.sellerNameEn = seller.sellerNameEn;
    r.vatNumber = seller.vatNumber;
    r.commercialRegistration = seller.commercialRegistration;
    r.address = seller.address;
    r.phone = seller.phone;
    r.branchCode = seller.branchCode;
    r.cashierName = seller.cashierName;
    r.referenceNumber = referenceNumber;
    r.issuedAt = issuedAt;
    std::vector<double> rates;
    for (const auto& l : lines) {
        r.lineItems.push_back({printedName(l.name), l.quantity, l.unitPriceInclTax(), l.lineTotalInclTax()});
        rates.push_back(l.taxPercent);
    }
    r.vatRatePercent = vatRateOf(rates);
    double paid = 0;
    for (const auto& t : tenders) {
        if (t.status != TenderStatus::approved && t.method.toLower() != QLatin1String("cash"))
            continue;
        r.tenders.push_back({t.method, roundHalala(t.amount), t.cardScheme, t.approvalCode});
        paid += t.amount;
    }
    r.change = changeDue(total, paid);
    r.subtotal = roundHalala(subtotal);
    r.discount = roundHalala(discount);
    r.taxableAmount = fromHalalas(toHalalas(subtotal) - toHalalas(discount));
    r.vatAmount = roundHalala(tax);
    r.total = roundHalala(total);
    r.qrData = qrData;
    return r;
}

} // namespace tavrin::pos
