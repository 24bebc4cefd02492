#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace tavrin::pos {

// What the session picture and the logo cache give the report; the caller resolves them.
struct XReportContext {
    std::optional<QString> locationNameEn;
    std::optional<QString> deviceName;
    std::optional<QByteArray> logoBytes;
};

// The figures the close-session flow shows before closing and the shift report reads: the
// backend summary of the session when it could be fetched, else local totals.
struct CloseSessionData {
    qint64 sessionId = 0;
    int openingCashAmount = 0;
    double cashPaymentsTotal = 0;
    double cardPaymentsTotal = 0;
    int totalSalesCount = 0;
    double grossSalesAmount = 0;
    QString cashierName;
    QString cashierEmployeeId;
    QDateTime openedAt;

    bool operator==(const CloseSessionData&) const = default;
};

struct XReportLineItem {
    QString code;
    QString name;
    int qty = 0;
    double amount = 0;
    std::optional<QString> discountLabel; // "Disc: 12.5%"
};

struct XReportCategorySection {
    QString name;
    int qty = 0;
    double amount = 0;
    std::vector<XReportLineItem> lineItems;
};

struct XReportPaymentLine {
    QString label;
    double amount = 0;
};

// One till session's shift (X) report.
struct XReportData {
    QString sessionLabel;
    QString cashierName;
    QString cashierId;
    QDateTime openedAt;
    QDateTime printedAt;
    std::optional<QByteArray> logoBytes;
    std::vector<XReportCategorySection> sections;
    int totalQuantity = 0;
    double totalAmount = 0;
    double taxRatePercent = 15;
    double taxAmount = 0;
    std::vector<XReportPaymentLine> payments;
    double paymentsTotal = 0;
    int discountCount = 0;
    double discountTotal = 0;
    int transactionCount = 0;
    double grossSales = 0;
    double vatTotal = 0;
    double cashTotal = 0;
    double cardTotal = 0;
};

} // namespace tavrin::pos
