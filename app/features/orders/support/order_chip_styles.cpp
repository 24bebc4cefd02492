/*
 * Chooses the text and colours of the small labels on order cards, and runs the shared tick that
 * keeps elapsed times fresh. flagForOrder reads the wire status, fills a plain status flag, then
 * replaces its text and colours if the order is live. The other helpers map an order or a single
 * value to a colour pair or label and keep no state. OrderFlagTicker creates its timer when the
 * first listener is added, and each timeout goes through tick to the listeners still registered.
 */
#include "features/orders/support/order_chip_styles.h"

#include "core/time/clock.h"
#include "core/utils/json_reader.h"

#include <QObject>

#include <cmath>
#include <vector>

namespace tavrin::orders {

namespace {

ChipColors pair(const char* fg, const char* bg) { return {QColor(QLatin1String(fg)), QColor(QLatin1String(bg))}; }

// These are the statuses flagForOrder emphasizes and words specially. One added here also needs a
// case in that function's switch, or it falls to the "Picked up" text.
bool isLive(OrderStatus s)
{
    switch (s) {
    case OrderStatus::placed:
    case OrderStatus::pending:
    case OrderStatus::processing:
    case OrderStatus::waitingForAssignment:
    case OrderStatus::readyForPickup:
    case OrderStatus::pickedUp:
        return true;
    default:
        return false;
    }
}

bool isNew(OrderStatus s) { return s == OrderStatus::pending || s == OrderStatus::placed; }

// The slot end as the server writes it: ISO 8601, or a date and time with a space; without an
// offset it is local time.
std::optional<QDateTime> parseSlotEnd(const std::optional<QString>& text)
{
    // A missing slot end stays empty, which makes flagForOrder skip its delay check.
    return text ? json::isoTime(*text, json::Zone::asWritten) : std::nullopt;
}

} // namespace

ChipColors toneColors(OrderChipTone tone)
{
    switch (tone) {
    case OrderChipTone::pending: return pair("#C98A1B", "#FBF3E2");
    case OrderChipTone::processing: return pair("#E5793B", "#FCEFE6");
    case OrderChipTone::ready: return pair("#2F6BFF", "#EAF1FF");
    case OrderChipTone::complete: return pair("#2BA55B", "#E7F6ED");
    case OrderChipTone::canceled: return pair("#E5484D", "#FDECEC");
    case OrderChipTone::neutral: break;
    }
    // Neutral breaks out of the switch to this pair, and so would a value outside the enum.
    return pair("#64748B", "#F1F5F9");
}

OrderFlag flagForOrder(const OrderEntity& order, const FormatContext& ctx)
{
    const OrderStatus status = orderStatusFromWire(order.status);
    OrderFlag flag;
    flag.statusLabel = localizedStatusLabel(std::nullopt, order.localizedStatus, ctx, order.status);
    flag.toneColors = toneColors(chipToneForStatus(status));
    // Elapsed time counts from the current status entry when it carries a time, otherwise from the
    // order's creation.
    const QDateTime statusTime = order.currentStatusEntry && order.currentStatusEntry->changedAt
                                     ? *order.currentStatusEntry->changedAt
                                     : order.createdAt;
    flag.elapsed = elapsedText(statusTime.secsTo(ctx.now), ctx.arabic);
    flag.text = flag.statusAndElapsed();
    flag.colors = flag.toneColors;
    // Other statuses stop here, unemphasized, with the label and elapsed time joined by a dot and
    // drawn in the tone colours.
    if (!isLive(status))
        return flag;

    flag.emphasized = true;
    if (const auto* main = order.mainDetails()) {
        // A delay outranks the status wording and is tested only for orders with main details.
        // With a slot end at 14:00 and now at 14:25 the text is "Delayed 25 min", while elapsed
        // still holds the time since the status change.
        if (auto end = parseSlotEnd(main->deliveryTimeSlot.end); end && ctx.now > *end) {
            flag.text = ctx.tx(QStringLiteral("Delayed "), QStringLiteral("متأخر ")) + elapsedText(end->secsTo(ctx.now), ctx.arabic);
            flag.colors = redChip();
            return flag;
        }
    }
    switch (status) {
    case OrderStatus::placed:
    case OrderStatus::pending:
    case OrderStatus::processing:
        // These statuses count from creation, replacing the value set above. A main order created
        // 40 minutes ago and moved to processing 5 minutes ago reads "Ordered 40 min ago".
        flag.elapsed = elapsedText(order.createdAt.secsTo(ctx.now), ctx.arabic);
        if (order.subDetails())
            flag.text = ctx.arabic ? QStringLiteral("تم الإنشاء منذ ") + flag.elapsed
                                   : QStringLiteral("Placed ") + flag.elapsed + QStringLiteral(" ago");
        else
            flag.text = ctx.arabic ? QStringLiteral("تم الطلب منذ ") + flag.elapsed
                                   : QStringLiteral("Ordered ") + flag.elapsed + QStringLiteral(" ago");
        flag.colors = blueChip();
        break;
    case OrderStatus::readyForPickup:
    case OrderStatus::waitingForAssignment:
        flag.text = ctx.arabic ? QStringLiteral("جاهز منذ ") + flag.elapsed
                               : QStringLiteral("Ready ") + flag.elapsed + QStringLiteral(" ago");
        flag.colors = amberChip();
        break;
    default: // picked up
        flag.text = ctx.arabic ? QStringLiteral("تم الاستلام منذ ") + flag.elapsed
                               : QStringLiteral("Picked up ") + flag.elapsed + QStringLiteral(" ago");
        flag.colors = greenChip();
        break;
    }
    return flag;
}

ChipColors kindColors(const OrderEntity& order)
{
    // Sub orders are tested first, so a pending one keeps the slate chip instead of the green of a
    // new order. orderKindLabel tests in the same sequence; change both together, or label and
    // colour disagree.
    if (order.subDetails())
        return slateChip();
    if (isNew(orderStatusFromWire(order.status)))
        return greenChip();
    return pair("#3B82F6", "#EAF1FF");
}

QString orderKindLabel(const OrderEntity& order, const FormatContext& ctx)
{
    if (order.subDetails())
        return ctx.tx(QStringLiteral("Sub Order"), QStringLiteral("طلب فرعي"));
    if (isNew(orderStatusFromWire(order.status)))
        return ctx.tx(QStringLiteral("New"), QStringLiteral("جديد"));
    return ctx.tx(QStringLiteral("Order"), QStringLiteral("طلب"));
}

ChipColors deliveryColors(const std::optional<QString>& shippingMethod)
{
    // Spaces around the wire value are dropped before matching; an absent method stays absent
    // instead of becoming an empty text.
    const auto trimmed = shippingMethod ? std::optional<QString>(shippingMethod->trimmed()) : std::nullopt;
    const ShippingMethod m = shippingMethodFromWire(trimmed);
    return m == ShippingMethod::storePickup || m == ShippingMethod::onSiteDelivery ? blueChip() : amberChip();
}

ChipColors paymentColors(const QString& paymentMethod)
{
    // After trimming, the match is exact in wording and case; other texts get the last pair.
    const QString t = paymentMethod.trimmed();
    if (t == QLatin1String("Pay At Location"))
        return pair("#7C3AED", "#F1ECFE");
    if (t == QLatin1String("Online Payment") || t == QLatin1String("External Online Payment")
        || t == QLatin1String("Paid with Tamara"))
        return greenChip();
    return pair("#6366F1", "#EEF0FF");
}

ChipColors itemTypeColors(const QString& itemType)
{
    // at(0) below needs at least one character.
    if (itemType.isEmpty())
        return slateChip();
    // The hue depends on the first UTF-16 unit alone, so types that start with the same letter in
    // the same case share a colour. For "simple", 's' is 115: 115 * 137.508 = 15813.42, which
    // leaves 333.42 after whole turns of 360.
    double hue = std::fmod(itemType.at(0).unicode() * 137.508, 360.0);
    if (hue < 0)
        hue += 360.0;
    return {QColor::fromHslF(float(hue / 360.0), 0.6f, 0.4f), QColor::fromHslF(float(hue / 360.0), 0.4f, 0.93f)};
}

QString itemTypeLabel(const QString& itemType, bool arabic)
{
    struct Kind {
        const char* key;
        const char* en;
        const char* ar;
    };
    static constexpr Kind kinds[] = {
        {"simple", "Simple", "بسيط"},           {"configurable", "Configurable", "قابل للتخصيص"},
        {"bundle", "Bundle", "حزمة"},           {"grouped", "Grouped", "مجمّع"},
        {"virtual", "Virtual", "افتراضي"},      {"downloadable", "Downloadable", "قابل للتنزيل"},
    };
    // Only the lookup key is trimmed and lowered: " Bundle " finds "bundle", while an unknown type
    // is returned with its own case and spaces.
    const QString key = itemType.trimmed().toLower();
    for (const Kind& k : kinds)
        if (key == QLatin1String(k.key))
            return QString::fromUtf8(arabic ? k.ar : k.en);
    return itemType;
}

OrderFlagTicker::OrderFlagTicker(TimerFactory& timers, const Clock& clock) : m_timers(timers), m_clock(clock) {}

// Defined here because the header only forward-declares Timer, and unique_ptr needs the full type
// to delete it.
OrderFlagTicker::~OrderFlagTicker() = default;

int OrderFlagTicker::addListener(Listener listener)
{
    // Ids rise from 1 and a removed one is not handed out again, so an old id cannot drop a newer
    // listener.
    const int id = m_nextId++;
    m_listeners.emplace(id, std::move(listener));
    // Later listeners join the running timer, so their first tick may come sooner than a full
    // interval.
    if (!m_timer) {
        m_timer = m_timers.create();
        m_timer->setSingleShot(false);
        QObject::connect(m_timer.get(), &Timer::timeout, [this] { tick(); });
        m_timer->start(kIntervalMs);
    }
    return id;
}

void OrderFlagTicker::removeListener(int id)
{
    m_listeners.erase(id);
    if (m_listeners.empty() && m_timer) {
        m_timer->stop();
        // The last listener may leave from inside a tick: the timer is then still emitting.
        if (m_ticking)
            m_timer.release()->deleteLater();
        else
            m_timer.reset();
    }
}

QDateTime OrderFlagTicker::now() const { return m_clock.now(); }

void OrderFlagTicker::tick()
{
    // A listener may remove itself (or another) while being told.
    m_ticking = true;
    // The ids are copied first because listeners may change the map during the loop. Each is
    // looked up again before its call, so one removed earlier in this tick is skipped, and one
    // added during it waits for the next.
    std::vector<int> ids;
    for (const auto& [id, _] : m_listeners)
        ids.push_back(id);
    for (int id : ids)
        if (auto it = m_listeners.find(id); it != m_listeners.end())
            it->second();
    m_ticking = false;
}

} // namespace tavrin::orders
