#pragma once

#include "features/point_of_sale/domain/entities/cart_entities.h"
#include "features/point_of_sale/domain/entities/pos_entities.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

namespace tavrin::pos {

// One stored sale as the history and details screens show it. No value equality: two are the
// same only when they are one object.
struct PosOrderEntity {
    qint64 id = 0; // negative while the sale is only local
    QString status;
    std::optional<QString> paymentMethod;
    double subtotal = 0;
    double taxAmount = 0;
    double discountAmount = 0;
    double totalPrice = 0;
    double totalDue = 0;
    QDateTime createdAt;
    std::optional<PosCustomerEntity> customer;
    std::optional<QString> qrCodeData;
    std::optional<qint64> posSessionId;
    std::optional<QString> referenceNumber;

    // Teal for exactly "completed", amber otherwise (ARGB).
    [[nodiscard]] quint32 setLabelColor() const { return status == QLatin1String("completed") ? 0xFF009688u : 0xFFFFB300u; }
};

// One stored order line.
struct PosOrderDetailsEntity {
    qint64 id = 0;
    std::optional<qint64> itemId;
    QJsonObject name; // names by language code
    int quantity = 0;
    double price = 0;
    double priceInclTax = 0;
    double taxPercent = 0;
    double taxAmount = 0;
    double discountAmount = 0;
    double rowTotalInclTax = 0;
};

// What one finished sale hands to the order write.
struct CreateOrderParams {
    qint64 posSessionId = 0;
    QString paymentMethod;
    double subtotal = 0;
    double taxAmount = 0;
    double discountAmount = 0;
    double totalPrice = 0;
    double totalDue = 0;
    std::vector<PosCartLineEntity> cartLines;
    std::vector<TenderEntity> tenders;
    std::optional<qint64> customerId;
    std::optional<QString> qrCodeData;
    std::optional<QString> referenceNumber;
};

} // namespace tavrin::pos
