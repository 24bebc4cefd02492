/*
 * Parses websocket order frames into messages and queues each message once per registered
 * listener. The callback given to the Subscription removes its listener, so delivery and
 * cancelling meet at m_listeners.
 */
#include "features/orders/data/realtime/orders_realtime_service.h"

#include <QMetaObject>

namespace tavrin::orders {

session::Subscription OrdersRealtimeService::listen(Listener listener)
{
    const quint64 id = m_nextId++;
    m_listeners.emplace(id, std::make_shared<Listener>(std::move(listener)));
    // The guard lets the callback outlive the service: it then does nothing.
    QPointer<OrdersRealtimeService> self(this);
    return session::Subscription([self, id] {
        if (self)
            self->m_listeners.erase(id);
    });
}

void OrdersRealtimeService::emitMessage(const OrderRealtimeMessage& message)
{
    for (const auto& [id, listener] : m_listeners) {
        // A listener cancelled before the delivery turn gets nothing.
        std::weak_ptr<Listener> weak = listener;
        // Queuing keeps listeners from changing m_listeners while this loop walks it.
        QMetaObject::invokeMethod(
            this,
            [weak, message] {
                // The locked pointer keeps the function alive while it runs, even if it cancels
                // itself.
                if (auto l = weak.lock())
                    (*l)(message);
            },
            Qt::QueuedConnection);
    }
}

void OrdersRealtimeService::ingest(const QJsonObject& frame, bool subOrderFrame)
{
    if (!hasListeners())
        return;
    if (auto message = parseOrderFrame(frame, subOrderFrame))
        emitMessage(*message);
}

} // namespace tavrin::orders
