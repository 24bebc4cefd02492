/*
 * Turns one live frame of the orders feeds into an OrderRealtimeMessage, or into none when it
 * cannot be read. parseOrderFrame is the outer guard: parse and its helpers throw on the first
 * broken rule, and the guard logs the reason and drops the frame. A delete frame needs just an id,
 * while any other must hold an order that the wire readers accept.
 */
#include "core/logging/dev_log.h"
#include "core/utils/json_reader.h"
#include "features/orders/data/models/order_wire_models.h"
#include "features/orders/data/realtime/orders_realtime_service.h"

#include <QJsonDocument>

#include <cmath>
#include <exception>

namespace tavrin::orders {

namespace {

// A frame that breaks one of the reading rules; the whole frame is dropped.
struct DroppedFrame {
    // The type does not derive from std::exception, so parseOrderFrame needs a separate handler
    // for it.
    QString why;
};

const DevChannelLog& frameLog()
{
    static const DevChannelLog log = DevLog::channel(QStringLiteral("realtime"));
    return log;
}

bool absent(const QJsonValue& v) { return v.isUndefined() || v.isNull(); }

// The first of the keys that is present (not null).
QJsonValue firstPresent(const QJsonObject& o, const char* key, const char* fallback)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return absent(v) ? o.value(QLatin1String(fallback)) : v;
}

// Counts as the frame carries them; an empty or missing map is none, so the screen keeps its own.
std::optional<StatusCounts> coerceCounts(const QJsonValue& raw)
{
    // A map of another kind is none too, so bad counts do not cost the frame its order.
    if (!raw.isObject())
        return std::nullopt;
    StatusCounts counts = wire::statusCounts(raw);
    if (counts.isEmpty())
        return std::nullopt;
    return counts;
}

std::optional<qint64> deletedId(const QJsonObject& data)
{
    const QJsonValue v = firstPresent(data, "order_id", "sub_order_id");
    // A delete frame with neither id is still delivered, with no order id.
    if (absent(v))
        return std::nullopt;
    if (!v.isDouble())
        throw DroppedFrame{QStringLiteral("deleted id is not a number")};
    // The fraction is cut, so 12.9 gives 12. The limit of 9.0e18 lies below the qint64 maximum of
    // about 9.22e18, which keeps the cast defined.
    const double d = std::trunc(v.toDouble());
    if (!std::isfinite(d) || std::fabs(d) > 9.0e18)
        throw DroppedFrame{QStringLiteral("deleted id out of range")};
    return static_cast<qint64>(d);
}

OrderPtr frameOrder(const QJsonObject& data, bool subOrderFrame)
{
    QJsonValue order = data;
    if (subOrderFrame) {
        // A sub-order feed may wrap the order in "sub_order"; when that is missing or null, the
        // data object itself is read as the order.
        const QJsonValue sub = data.value(QLatin1String("sub_order"));
        if (!absent(sub)) {
            if (!sub.isObject())
                throw DroppedFrame{QStringLiteral("\"sub_order\" is not an object")};
            order = sub;
        }
    }
    const QJsonValue kind = order.toObject().value(QLatin1String("order_type"));
    if (!absent(kind) && !kind.isString())
        throw DroppedFrame{QStringLiteral("\"order_type\" is not a text")};
    // The order's own "order_type" picks the reader, not the feed it came from; a missing type
    // means a main order.
    const bool isSub = kind.toString() == QLatin1String("sub_order");
    Result<OrderPtr> decoded = isSub ? decodeSubOrderFrame(order) : decodeMainOrderFrame(order);
    if (!decoded)
        throw DroppedFrame{decoded.error().toString()};
    return *decoded;
}

QString typeName(OrderType t) { return t == OrderType::order ? QStringLiteral("order") : QStringLiteral("subOrder"); }

QString idText(const std::optional<qint64>& id) { return id ? QString::number(*id) : QStringLiteral("null"); }

qsizetype countEntries(const std::optional<StatusCounts>& counts) { return counts ? counts->size() : 0; }

OrderRealtimeMessage parse(const QJsonObject& frame, bool subOrderFrame)
{
    // The payload is JSON carried as text inside the frame's JSON, so it has to be parsed a second
    // time.
    const QJsonValue text = frame.value(QLatin1String("data"));
    if (!text.isString())
        throw DroppedFrame{QStringLiteral("\"data\" is not a text")};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw DroppedFrame{QStringLiteral("\"data\" is not a JSON object")};
    const QJsonObject data = doc.object();

    OrderRealtimeMessage m;
    const QJsonValue type = data.value(QLatin1String("type"));
    m.type = absent(type) ? QString() : json::anyText(type);
    const QJsonValue oldStatus = data.value(QLatin1String("old_status"));
    m.oldStatus = absent(oldStatus) ? QString() : json::anyText(oldStatus);
    m.statusCounts = coerceCounts(firstPresent(data, "order_statuses", "sub_order_statuses"));

    // Matched anywhere in the type and in lower case. This must come before frameOrder, which
    // would drop a delete frame that has just an id.
    if (m.type.contains(QLatin1String("delete"))) {
        m.orderId = deletedId(data);
        frameLog()([&] {
            return QStringLiteral("← ws ") + m.type + QStringLiteral(" #") + idText(m.orderId) + QStringLiteral(" (was: ")
                + m.oldStatus + QStringLiteral(", counts: ") + QString::number(countEntries(m.statusCounts))
                + QLatin1Char(')');
        });
        return m;
    }

    m.order = frameOrder(data, subOrderFrame);
    m.orderId = m.order->id;
    const QString received = m.type;
    bool remapped = false;
    // A sub-order feed announcing a main order speaks of that order's own change.
    if (subOrderFrame && m.order->type == OrderType::order) {
        // The 8 is the length of "suborder": a type "suborder_updated" becomes "order_updated".
        // The first match is replaced, and a type without it stays as it is.
        const qsizetype at = m.type.indexOf(QLatin1String("suborder"));
        if (at >= 0)
            m.type.replace(at, 8, QStringLiteral("order"));
        // The old status is replaced by the order's present one, so the message reports no status
        // change for the main order.
        m.oldStatus = m.order->status;
        remapped = m.type != received;
    }
    frameLog()([&] {
        QString line = QStringLiteral("← ws ") + m.type + QStringLiteral(" #") + idText(m.orderId) + QLatin1Char(' ')
            + typeName(m.order->type) + QLatin1Char(' ') + m.oldStatus + QStringLiteral(" → ") + m.order->status;
        if (remapped)
            line += QStringLiteral(" (remapped from ") + received + QLatin1Char(')');
        return line + QStringLiteral(" (counts: ") + QString::number(countEntries(m.statusCounts)) + QLatin1Char(')');
    });
    return m;
}

} // namespace

std::optional<OrderRealtimeMessage> parseOrderFrame(const QJsonObject& frame, bool subOrderFrame)
{
    std::optional<QString> why;
    // Bad input must not escape to the caller, so both the local failures and standard exceptions
    // end here as a reason text.
    try {
        return parse(frame, subOrderFrame);
    } catch (const DroppedFrame& e) {
        why = e.why;
    } catch (const std::exception& e) {
        why = QString::fromUtf8(e.what());
    }
    // The reason may quote the frame's values, so it stays on the development channel.
    frameLog()([&] { return subOrderFrame ? QStringLiteral("✗ ws suborder parse failed") : QStringLiteral("✗ ws order parse failed"); },
               why);
    return std::nullopt;
}

} // namespace tavrin::orders
