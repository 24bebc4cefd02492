#pragma once

#include "features/point_of_sale/domain/entities/cart_entities.h"
#include "features/point_of_sale/domain/entities/pos_entities.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace tavrin::pos {

// A tab's sale once it is stored: what its receipt shows, so a retry never writes it again.
struct WrittenSale {
    qint64 orderId = 0;
    QString referenceNumber;
    QString qrCodeData;
    QDateTime issuedAt;
    qint64 sequence = 0; // the number in the reference: the tab's, or the next free one
    bool operator==(const WrittenSale&) const = default;
    [[nodiscard]] QString toString() const;
};

// One tab as its sale is finalised: the lines, customer and tenders, the figures the tab shows
// (each a whole number of halalas), and the stored sale of an earlier attempt.
struct SaleTab {
    int id = 0;
    std::vector<PosCartLineEntity> items;
    std::optional<PosCustomerEntity> customer;
    std::vector<TenderEntity> tenders;
    std::optional<WrittenSale> writtenOrder;
    double subtotal = 0;
    double discount = 0;
    double tax = 0;
    double total = 0;
};

} // namespace tavrin::pos
