#pragma once

#include "core/services/web_socket/realtime_targets.h"

#include <memory>
#include <stdexcept>

namespace tavrin {
class Clock;
}

namespace tavrin::realtime {

// Routes each application frame ("event", "channel", "data" with a JSON text) to a realtime
// service by the payload's feature_type. A frame whose payload is malformed ends its own
// handling only (the throw is caught by the websocket manager).
class WebSocketNotificationService {
public:
    // The targets are the locator's own: a sink a slice fills after this service was built is
    // read on the next frame.
    WebSocketNotificationService(std::shared_ptr<const RealtimeTargets> targets, const Clock& clock);
    WebSocketNotificationService(RealtimeTargets targets, const Clock& clock);

    void handleNotification(const QJsonObject& frame) const;

private:
    void routeOrderFrame(const QJsonObject& frame, const QString& type, bool subOrder) const;

    std::shared_ptr<const RealtimeTargets> m_targets;
    const Clock& m_clock;
};

namespace WebSocketTaskService {
void handleTasks(const QJsonObject& frame, TasksRealtimeSink* sink);
void handleTasksComments(const QJsonObject& frame, TasksRealtimeSink* sink);
} // namespace WebSocketTaskService

namespace WebSocketTicketChatsService {
void handleTickets(const QJsonObject& frame, TicketChatRealtimeSink* sink);
void handleChats(const QJsonObject& frame, TicketChatRealtimeSink* sink);
} // namespace WebSocketTicketChatsService

namespace WebSocketPosService {
void handleItemQuantity(const QJsonObject& frame, RealtimeChangeSink* pull, const Clock& clock);
} // namespace WebSocketPosService

namespace WebSocketLocationOrdersService {
void handleOrders(const QJsonObject& frame, OrdersRealtimeIngest* orders);
void handleSubOrders(const QJsonObject& frame, OrdersRealtimeIngest* orders);
} // namespace WebSocketLocationOrdersService

namespace WebSocketDeliveryOrdersService {
void handleOrders(const QJsonObject& frame, DeliveryRealtimeIngest* delivery);
void handleSubOrders(const QJsonObject& frame, DeliveryRealtimeIngest* delivery);
} // namespace WebSocketDeliveryOrdersService

// A payload that cannot be handled; ends the handling of its frame.
class FrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The frame's "data" text decoded as an object; throws FrameError otherwise.
QJsonObject decodePayload(const QJsonObject& frame);

} // namespace tavrin::realtime
