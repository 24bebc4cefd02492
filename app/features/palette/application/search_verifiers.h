#pragma once

#include "core/failures/failure.h"
#include "features/palette/domain/search_command.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <any>
#include <functional>
#include <optional>

namespace tavrin::palette {

// The checks behind the text commands. Each is built over a function the composition makes from
// another area's use case, so the palette never names that area's types; none throws for a
// backend failure.

// The inventory's query string for one match: "?search_query=<q encoded>&per_page=1".
[[nodiscard]] QString inventorySearchQuery(const QString& q);

// `countItems` runs the inventory fetch with the query string and answers how many items came back.
using InventoryCount = std::function<QCoro::Task<Result<qsizetype>>(QString queryString)>;
[[nodiscard]] SearchVerifier inventoryVerifier(InventoryCount countItems);

// `searchRemote` searches customers by the phone key and answers how many matched; it may throw.
using CustomerSearch = std::function<QCoro::Task<qsizetype>(QString phoneKey)>;
[[nodiscard]] SearchVerifier customersVerifier(CustomerSearch searchRemote);

// The first orders page of a search: empty when it holds no orders, else the page itself, handed on
// to the orders screen.
struct OrdersPageFound {
    std::any page;
};
using OrdersFirstPage = std::function<QCoro::Task<Result<OrdersPageFound>>(QString search)>;
[[nodiscard]] SearchVerifier ordersVerifier(OrdersFirstPage firstPage);

} // namespace tavrin::palette
