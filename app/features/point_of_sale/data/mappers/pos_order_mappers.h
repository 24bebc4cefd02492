#pragma once

#include "core/components/database/src/daos/orders_dao.h"
#include "features/point_of_sale/domain/entities/pos_order_entities.h"

namespace tavrin::pos {

// Stored orders, lines and tenders as the till's entities.
struct OrderWithCustomerToEntity {
    // An order without a creation time reads as created at `now`.
    [[nodiscard]] static PosOrderEntity toEntity(const db::OrderWithCustomer& record, const QDateTime& now);
};
struct OrderItemToPosEntity {
    [[nodiscard]] static PosOrderDetailsEntity toEntity(const db::OrderItemWithCatalogName& record);
    // Absent or empty: {"en": "--"}; a JSON object: itself; anything else: the text in both languages.
    [[nodiscard]] static QJsonObject parseNameMap(const std::optional<QString>& text);
};
struct OrderTenderToEntity {
    [[nodiscard]] static TenderEntity toEntity(const db::OrderTender& row);
    // Case-insensitive; any status the till does not know reads as idle.
    [[nodiscard]] static TenderStatus parseTenderStatus(const QString& text);
};

} // namespace tavrin::pos
