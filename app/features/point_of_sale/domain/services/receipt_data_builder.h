#pragma once

#include "core/failures/failure.h"
#include "features/point_of_sale/domain/entities/cart_entities.h"
#include "features/point_of_sale/domain/entities/receipt_data.h"

#include <vector>

namespace tavrin::pos {

// Who sells: the active tenant, the bound location and the signed-in user as the session shows
// them at the moment of the sale. Absent parts stay empty.
struct ReceiptSeller {
    QString sellerNameAr;
    QString sellerNameEn;
    std::optional<QString> vatNumber;
    std::optional<QString> commercialRegistration;
    std::optional<QString> address;
    std::optional<QString> phone;
    std::optional<QString> branchCode;
    std::optional<QString> cashierName;
};

class ReceiptDataBuilder {
public:
    // The figures are the sums of the lines' own rounded figures, so the printed lines, the
    // subtotal, discount and VAT always add up to the printed total. Prints approved tenders and
    // every cash tender; the change is what they exceed the total by, worked out as the payment
    // pane works it out. Refuses a tax QR payload whose total or VAT is not what the receipt
    // prints (or that is no payload at all): the code would tell the tax authority other figures.
    [[nodiscard]] static Result<ReceiptData> build(const ReceiptSeller& seller, const QDateTime& issuedAt,
                                                   const std::vector<PosCartLineEntity>& lines,
                                                   const QString& referenceNumber, const QString& qrData,
                                                   const std::vector<TenderEntity>& tenders);

    // Whether `qrData` is a tax QR payload carrying the receipt's printed total and VAT.
    [[nodiscard]] static bool qrAgrees(const QString& qrData, const ReceiptData& receipt);
    // The failure of a receipt whose payload does not agree.
    [[nodiscard]] static Failure qrDisagrees(const QString& qrData, const ReceiptData& receipt);

    // Sets subtotal, discount, taxable amount, VAT and total from the sums of the printed lines'
    // figures, in halalas: the total is subtotal - discount + VAT, which is what the lines sum to.
    static void setFigures(ReceiptData& receipt, qint64 subtotalHalalas, qint64 discountHalalas, qint64 vatHalalas);

    // The rate the VAT label shows for lines of these rates: the one rate of the taxed lines, 0 when
    // none is taxed, none when they differ.
    [[nodiscard]] static std::optional<double> vatRateOf(const std::vector<double>& lineRates);

    // The English name of a stored name text, else the text as stored.
    [[nodiscard]] static QString printedName(const QString& storedName);
};

} // namespace tavrin::pos
