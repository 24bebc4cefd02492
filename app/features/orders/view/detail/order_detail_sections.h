#pragma once

#include "features/orders/view/detail/order_detail_env.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace tavrin::orders {

// The customer of a main order.
[[nodiscard]] QWidget* detailClientSection(const CustomerEntity& customer, bool isModal, const DetailContext& ctx);
// The driver and route of an order or sub-order: a driver card and a shipping card.
[[nodiscard]] QWidget* detailDriverSection(const OrderPtr& order, const DetailContext& ctx);

struct DetailNoteSection {
    // The order's note trimmed, none when it is absent or blank.
    [[nodiscard]] static std::optional<QString> noteOf(const OrderEntity& order);
    // None when the order has no note.
    [[nodiscard]] static QWidget* build(const OrderEntity& order, bool isModal, const DetailContext& ctx);
};

// Items, creator, status and slot or parent (wide); the longer list on compact layouts.
[[nodiscard]] QWidget* detailOrderInfoSection(const OrderEntity& order, const std::optional<OrderStatusDef>& statusDef,
                                              const DetailContext& ctx);
// The field elements two per row; an odd last one beside an empty half.
[[nodiscard]] QWidget* fieldGrid(const QList<QWidget*>& fields);

// The parent of a sub-order; none without a parent summary.
[[nodiscard]] QWidget* subOrderParentSection(const OrderEntity& subOrder, const DetailContext& ctx);

// The figures of a main order's financial summary, as shown.
struct PricingFigures {
    QString subTotal, discount, tax, total;
    QString taxPercent; // "15", "7.5"
};
[[nodiscard]] PricingFigures pricingFigures(const MainOrderDetails& details, const QList<OrderItemEntity>& items);
// "15" for 15.0, "7.5" for 7.5.
[[nodiscard]] QString percentText(double value);
[[nodiscard]] QWidget* detailPricingFooter(const MainOrderDetails& details, const QList<OrderItemEntity>& items,
                                           bool isModal, const DetailContext& ctx);

[[nodiscard]] QWidget* detailSubOrdersSection(const std::vector<OrderPtr>& subOrders, bool isModal, bool canOpenDetail,
                                              const DetailContext& ctx);
// None when the sub-order has no waybill link.
[[nodiscard]] QWidget* subOrderWaybillSection(const OrderPtr& subOrder, const DetailContext& ctx);
// None when the order has no QR data.
[[nodiscard]] QWidget* orderPickupQrSection(const OrderPtr& order, const DetailContext& ctx);

} // namespace tavrin::orders
