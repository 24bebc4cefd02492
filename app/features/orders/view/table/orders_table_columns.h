#pragma once

#include "core/utils/widgets/data_grid/grid_column.h"
#include "features/orders/domain/entities/order_config_entity.h"
#include "features/orders/domain/entities/order_entities.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/view/state/orders_view_types.h"

#include <QStringList>

#include <functional>

namespace tavrin::orders {

// A main order and a sub-order may share an id; the row key tells them apart ("42:order").
[[nodiscard]] QString orderRowKey(qint64 id, const QString& typeName);
[[nodiscard]] QString orderRowKey(const OrderEntity& order);
// "order" or "subOrder", as the row keys and the "_type" cell name a kind.
[[nodiscard]] QString orderTypeName(OrderType t);

// The order a grid row stands for (looked up through its "_id" and "_type" cells).
using OrderOfRow = std::function<OrderPtr(const ui::GridRow& row)>;

// The fourteen columns of the orders table: two hidden identity cells, then twelve visible ones.
[[nodiscard]] QList<ui::GridColumn> buildOrderColumns(const FormatContext& ctx, const OrderConfigEntity* config,
                                                      OrderOfRow itemOf);
// One row per order, in the orders' order.
[[nodiscard]] QList<ui::GridRow> buildOrderRows(const FormatContext& ctx, const QList<OrderPtr>& orders,
                                                const OrderConfigEntity* config);
// The columns kept while the detail pane narrows the table.
[[nodiscard]] QStringList compactOrderFields(OrderDataset dataset);

} // namespace tavrin::orders
