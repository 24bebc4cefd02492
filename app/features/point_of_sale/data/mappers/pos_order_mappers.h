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
// The rows of one sale at `at`: what the local-first writer stores.
struct SaleToRows {
    [[nodiscard]] static db::OrdersCompanion orderRow(const CreateOrderParams& sale, const QDateTime& at);
    [[nodiscard]] static db::OrderItemsCompanion lineRow(const PosCartLineEntity& line, const QDateTime& at);
    [[nodiscard]] static db::OrderTendersCompanion tenderRow(const TenderEntity& tender, const QDateTime& at);
    [[nodiscard]] static std::vector<db::OrderItemsCompanion> lineRows(const CreateOrderParams& sale, const QDateTime& at);
    [[nodiscard]] static std::vector<db::OrderTendersCompanion> tenderRows(const CreateOrderParams& sale, const QDateTime& at);
    // {"transaction_uuid", "approval_code", "status", "receipt_data"} in this order, compact.
    [[nodiscard]] static QString tenderMeta(const TenderEntity& tender);
};

} // namespace tavrin::pos
