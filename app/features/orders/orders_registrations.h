#pragma once

#include "core/l10n/l10n_text.h"

#include <QString>

#include <functional>
#include <optional>

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::orders {

// What the orders screens take from outside the slice; the composition fills it. Both are read
// at print time, so a print follows the tenant and binding of now.
struct OrdersCollaborators {
    // The signed-in tenant's company name, heading the tickets; none before a sign-in.
    std::function<std::optional<L10nText>()> companyName;
    // The bound location's code, telling whether an order was prepared elsewhere.
    std::function<std::optional<QString>()> boundLocationCode;
};

// The orders back office's services: the two remote data sources and repositories over the REST
// client, the use cases, the live-change service (filled into the realtime targets), the
// container (a new one per orders page), the minute ticker of the order flags, and what the
// pages take from outside the slice.
void registerOrders(ServiceLocator& sl, OrdersCollaborators collaborators);

} // namespace tavrin::orders
