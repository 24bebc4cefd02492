/*
 * Builds a receipt from a sale's cart lines and tenders, and refuses one whose tax QR payload
 * carries other amounts. build adds the lines up in whole halalas, and setFigures turns the sums
 * into the printed reals. Only then can the change be worked out and qrAgrees be called, since
 * both read those figures. Amounts are compared as two-decimal text, so the check covers what is
 * printed and not the binary reals.
 */
#include "features/point_of_sale/domain/services/receipt_data_builder.h"

#include "core/utils/scalar_text.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "features/point_of_sale/domain/services/money_rules.h"
#include "features/point_of_sale/domain/services/zatca_tlv_encoder.h"

#include <cmath>

namespace tavrin::pos {

// Untaxed lines do not count against a common rate: 15, 0, 15 gives 15, while 15, 5 gives none. An
// empty list gives 0. Rates are compared exactly, without a tolerance.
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
    // Plain text such as Tea is no JSON object and prints as stored, as does an object without
    // "en". A null "en" prints as an empty name, not as the JSON.
    if (!doc.isObject() || !doc.object().contains(QLatin1String("en")))
        return storedName;
    const QJsonValue en = doc.object().value(QLatin1String("en"));
    return en.isNull() ? QString() : scalarText(en, NonScalarText::json);
}

// Differences are taken on integers and divided by 100 last, so no binary error builds up: 1000,
// 100 and 135 give a taxable amount of 9.00 and a total of 10.35.
void ReceiptDataBuilder::setFigures(ReceiptData& r, qint64 subtotalHalalas, qint64 discountHalalas, qint64 vatHalalas)
{
    r.subtotal = fromHalalas(subtotalHalalas);
    r.discount = fromHalalas(discountHalalas);
    r.taxableAmount = fromHalalas(subtotalHalalas - discountHalalas);
    r.vatAmount = fromHalalas(vatHalalas);
    r.total = fromHalalas(subtotalHalalas - discountHalalas + vatHalalas);
}

bool ReceiptDataBuilder::qrAgrees(const QString& qrData, const ReceiptData& receipt)
{
    const auto fields = ZatcaTlvEncoder::decode(qrData);
    return fields && fields->total == ZatcaTlvEncoder::amountText(receipt.total)
           && fields->vat == ZatcaTlvEncoder::amountText(receipt.vatAmount);
}

Failure ReceiptDataBuilder::qrDisagrees(const QString& qrData, const ReceiptData& receipt)
{
    // Decoded again so that the cause can tell an unreadable payload from one with other amounts.
    const auto fields = ZatcaTlvEncoder::decode(qrData);
    const QString cause = fields ? QStringLiteral("The tax QR code carries the total %1 and VAT %2; the receipt prints %3 and %4")
                                       .arg(fields->total, fields->vat, ZatcaTlvEncoder::amountText(receipt.total),
                                            ZatcaTlvEncoder::amountText(receipt.vatAmount))
                                 : QStringLiteral("The tax QR code's text is not a tax invoice payload");
    const L10nText words{QStringLiteral("The receipt was not made: its tax QR code does not match its total and VAT."),
                         QStringLiteral("لم يُنشأ الإيصال: رمز QR الضريبي لا يطابق الإجمالي وضريبة القيمة المضافة.")};
    return Failure{RestClientException::client(words, cause), std::nullopt, FailureIcon::ErrorOutline, std::nullopt};
}

Result<ReceiptData> ReceiptDataBuilder::build(const ReceiptSeller& seller, const QDateTime& issuedAt,
                                              const std::vector<PosCartLineEntity>& lines, const QString& referenceNumber,
                                              const QString& qrData, const std::vector<TenderEntity>& tenders)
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
    qint64 subtotal = 0;
    qint64 discount = 0;
    qint64 vat = 0;
    for (const auto& l : lines) {
        r.lineItems.push_back({printedName(l.name), l.quantity, l.unitPriceInclTax(), l.lineTotalInclTax()});
        rates.push_back(l.taxPercent);
        subtotal += l.subtotalHalalas();
        discount += l.discountHalalas();
        vat += l.taxHalalas();
    }
    r.vatRatePercent = vatRateOf(rates);
    setFigures(r, subtotal, discount, vat);
    double paid = 0;
    for (const auto& t : tenders) {
        // Cash counts whatever its status and letter case; another tender that is not approved is
        // neither printed nor added to the sum paid.
        if (t.status != TenderStatus::approved && t.method.toLower() != QLatin1String("cash"))
            continue;
        r.tenders.push_back({t.method, roundHalala(t.amount), t.cardScheme, t.approvalCode});
        // The unrounded amounts are summed; changeDue rounds the sum once.
        paid += t.amount;
    }
    r.change = changeDue(r.total, paid);
    if (!qrAgrees(qrData, r))
        return fail(qrDisagrees(qrData, r));
    r.qrData = qrData;
    return r;
}

} // namespace tavrin::pos
