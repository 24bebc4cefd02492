#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace tavrin::pos {

struct ReceiptLineItem {
    QString name;
    int quantity = 0;
    double unitPriceInclTax = 0;
    double lineTotalInclTax = 0;
};

struct ReceiptTender {
    QString method;
    double amount = 0;
    std::optional<QString> cardScheme;
    std::optional<QString> approvalCode;
};

// Everything a tax receipt shows. A plain value: whoever holds it owns it, and containers compare
// it by identity.
struct ReceiptData {
    QString sellerNameAr;
    QString sellerNameEn;
    std::optional<QString> vatNumber;
    std::optional<QString> commercialRegistration;
    std::optional<QString> address;
    std::optional<QString> phone;
    std::optional<QString> branchCode;
    QString referenceNumber;
    QDateTime issuedAt;
    std::vector<ReceiptLineItem> lineItems;
    double subtotal = 0;
    double discount = 0;
    double taxableAmount = 0;
    double vatAmount = 0;
    // The one rate of every taxed line (0 when no line is taxed); none when the lines' rates differ.
    std::optional<double> vatRatePercent = 0.0;
    double total = 0;
    std::vector<ReceiptTender> tenders;
    double change = 0;
    QString qrData;
    std::optional<QString> cashierName;
};

} // namespace tavrin::pos
