/*
 * Turns raw websocket frames into DeliveryRealtimeMessage values and hands them to the registered
 * listeners. A frame passes through ingest in a fixed order: the hold count, unpacking of "data",
 * the check for the body object, decoding through wire, then publish. A frame that fails one of
 * these steps is logged and dropped, so listeners get only fully decoded messages. The hold count
 * and the listener map are separate: a listener hears nothing while nobody holds the service.
 */
#include "features/delivery/data/realtime/delivery_realtime_service.h"

#include "core/failures/decode_error.h"
#include "features/delivery/data/delivery_log.h"
#include "core/services/web_socket/web_socket_notification_service.h"
#include "core/utils/scalar_text.h"
#include "features/delivery/data/models/delivery_wire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace tavrin::delivery {

namespace {

// The frame's "data" as an object, whether it came as one or as JSON text of one.
std::optional<QJsonObject> payloadOf(const QJsonObject& frame)
{
    const QJsonValue data = frame.value(QLatin1String("data"));
    if (data.isObject())
        return data.toObject();
    if (!data.isString())
        return std::nullopt;
    try {
        // decodePayload may throw on text it can't read; here that becomes "no payload", so ingest
        // drops the frame through the same branch as one without a body.
        return realtime::decodePayload(frame);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString keysOf(const std::optional<QJsonObject>& payload)
{
    return payload ? QStringLiteral("[") + payload->keys().join(QStringLiteral(", ")) + QStringLiteral("]") : QStringLiteral("null");
}

} // namespace

session::Subscription DeliveryRealtimeService::listen(Listener listener)
{
    const quint64 id = m_nextId++;
    m_listeners.emplace(id, std::make_shared<Listener>(std::move(listener)));
    // The subscription may end after the service is gone; the QPointer is then null and the erase
    // is skipped.
    QPointer<DeliveryRealtimeService> self(this);
    return session::Subscription([self, id] {
        if (self)
            self->m_listeners.erase(id);
    });
}

void DeliveryRealtimeService::publish(const DeliveryRealtimeMessage& message)
{
    // Listeners may subscribe or unsubscribe while being called, so the loop below runs over a
    // snapshot and not over the map. The snapshot is weak: a listener removed by an earlier one no
    // longer locks and is skipped, while the lock keeps a listener that removes itself alive until
    // its call returns.
    std::vector<std::weak_ptr<Listener>> present;
    for (const auto& [id, l] : m_listeners)
        present.push_back(l);
    for (const auto& weak : present)
        if (auto l = weak.lock())
            (*l)(message);
}

void DeliveryRealtimeService::ingest(const QJsonObject& frame, bool subOrder)
{
    const QString label = subOrder ? QStringLiteral("sub-order") : QStringLiteral("order");
    if (m_holds == 0) {
        deliveryWsLog()([&] { return label + QStringLiteral(" frame dropped: no delivery screen holds the service"); });
        return;
    }
    const std::optional<QJsonObject> payload = payloadOf(frame);
    deliveryWsLog()([&] {
        const QByteArray text = payload ? QJsonDocument(*payload).toJson(QJsonDocument::Compact)
                                        : QJsonDocument(frame).toJson(QJsonDocument::Compact);
        return label + QStringLiteral(" FULL payload ") + QString::fromUtf8(text);
    });
    const char* bodyKey = subOrder ? "sub_order" : "order";
    if (!payload || !payload->value(QLatin1String(bodyKey)).isObject()) {
        deliveryWsLog()([&] {
            return label + QStringLiteral(" payload DROPPED (no %1 body) keys=").arg(QLatin1String(bodyKey)) + keysOf(payload);
        });
        return;
    }
    DeliveryRealtimeMessage message{Order{}, scalarText(payload->value(QLatin1String("type"))), subOrder,
                                    scalarText(payload->value(QLatin1String("old_status"))), true};
    try {
        const QJsonValue body = payload->value(QLatin1String(bodyKey));
        const QDateTime now = m_clock->now();
        if (subOrder) {
            message.order = wire::subOrder(body, now);
            const QJsonValue flag = payload->value(QLatin1String("order-with-action"));
            // Absent or null keeps the default of true set above; another non-boolean value drops
            // the whole frame, although the sub-order itself was decoded.
            if (flag.isBool())
                message.orderWithAction = flag.toBool();
            else if (!flag.isUndefined() && !flag.isNull())
                throw DecodeError(QStringLiteral("\"order-with-action\" is not a boolean"));
        } else {
            message.order = wire::order(body, now);
        }
    } catch (const std::exception& e) {
        deliveryWsLog()([&] { return label + QStringLiteral(" frame dropped: ") + QString::fromUtf8(e.what()); });
        return;
    }
    deliveryWsLog()([&] { return label + QStringLiteral(" #%1 %2").arg(idOf(message.order)).arg(message.type); });
    publish(message);
}

} // namespace tavrin::delivery
