#include "features/orders/data/realtime/orders_realtime_service.h"

namespace tavrin::orders {

// Frames are not read yet: every frame is dropped.
std::optional<OrderRealtimeMessage> parseOrderFrame(const QJsonObject&, bool)
{
    return std::nullopt;
}

} // namespace tavrin::orders
