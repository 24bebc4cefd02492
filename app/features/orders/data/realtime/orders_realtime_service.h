#pragma once

#include "core/app_session/support/subscription.h"
#include "core/services/web_socket/realtime_targets.h"
#include "features/orders/domain/entities/order_entities.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>

namespace tavrin::orders {

// One live change of the location's orders, as a frame announced it.
struct OrderRealtimeMessage {
    QString type;      // e.g. "flutter-order-updated"; empty when the frame had none
    QString oldStatus; // empty when missing
    OrderPtr order;    // none for a deletion
    std::optional<qint64> orderId;
    std::optional<StatusCounts> statusCounts;
};

// Reads one "order-management" (subOrderFrame false) or "suborder-management" frame; none when
// the frame is to be dropped.
[[nodiscard]] std::optional<OrderRealtimeMessage> parseOrderFrame(const QJsonObject& frame, bool subOrderFrame);

// Turns the websocket's order frames into messages and broadcasts them. Lives for the whole run;
// a frame that arrives while nobody listens is dropped unread (the next screen loads fresh).
class OrdersRealtimeService final : public QObject, public realtime::OrdersRealtimeIngest {
public:
    using Listener = std::function<void(const OrderRealtimeMessage&)>;

    explicit OrdersRealtimeService(QObject* parent = nullptr) : QObject(parent) {}

    void ingestOrder(const QJsonObject& frame) override { ingest(frame, false); }
    void ingestSubOrder(const QJsonObject& frame) override { ingest(frame, true); }

    // Messages reach the listener in a later turn of the event loop, in the order they came.
    [[nodiscard]] session::Subscription listen(Listener listener);
    [[nodiscard]] bool hasListeners() const { return !m_listeners.empty(); }
    void emitMessage(const OrderRealtimeMessage& message);

private:
    void ingest(const QJsonObject& frame, bool subOrderFrame);

    std::map<quint64, std::shared_ptr<Listener>> m_listeners;
    quint64 m_nextId = 1;
};

} // namespace tavrin::orders
