#pragma once

#include "core/app_session/support/subscription.h"
#include "core/services/web_socket/realtime_targets.h"
#include "core/time/clock.h"
#include "features/delivery/domain/entities/delivery_entities.h"

#include <QJsonObject>
#include <QObject>

#include <functional>
#include <map>
#include <memory>

namespace tavrin::delivery {

// One live change of a driver's order or sub-order.
struct DeliveryRealtimeMessage {
    OrderOrSub order;
    QString type;      // the payload's "type"; empty when absent
    bool isSubOrder = false;
    QString oldStatus; // the payload's "old_status"; empty when absent
    bool orderWithAction = true;
    bool operator==(const DeliveryRealtimeMessage&) const = default;
};

// Carries the websocket's driver frames to the delivery container while a delivery screen holds
// it; with no hold every frame is dropped before it is read. Bad frames are dropped, never thrown.
class DeliveryRealtimeService final : public QObject, public realtime::DeliveryRealtimeIngest {
public:
    using Listener = std::function<void(const DeliveryRealtimeMessage&)>;

    explicit DeliveryRealtimeService(std::shared_ptr<Clock> clock, QObject* parent = nullptr)
        : QObject(parent), m_clock(std::move(clock))
    {
    }

    void hold() { ++m_holds; }
    void release()
    {
        if (m_holds > 0)
            --m_holds;
    }
    [[nodiscard]] int holderCount() const override { return m_holds; }

    void ingestOrder(const QJsonObject& frame) override { ingest(frame, false); }
    void ingestSubOrder(const QJsonObject& frame) override { ingest(frame, true); }

    // Messages reach the listeners present when they are published, at once and in order.
    [[nodiscard]] session::Subscription listen(Listener listener);

private:
    void ingest(const QJsonObject& frame, bool subOrder);
    void publish(const DeliveryRealtimeMessage& message);

    std::shared_ptr<Clock> m_clock;
    int m_holds = 0;
    std::map<quint64, std::shared_ptr<Listener>> m_listeners;
    quint64 m_nextId = 1;
};

} // namespace tavrin::delivery
