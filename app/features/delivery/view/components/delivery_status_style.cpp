/*
 * Turns delivery values into what the screens show: statuses into a colour, glyph and label, time
 * differences into an urgency and a clock text, shipping methods into names. The functions are
 * stateless and build on each other: statusStyle goes through toneColor, subOrderTrailingIcon
 * falls back on statusStyle, and urgencyBackground tints the colour of urgencyForeground.
 */
#include "features/delivery/view/components/delivery_status_style.h"

namespace tavrin::delivery {

namespace {

struct Named {
    OrderStatus status;
    const char* en;
    const char* ar;
    ui::AppIcon icon;
};

// A status without a row here keeps the default glyph of OrderStatusStyle and shows its wire text,
// so a new status needs a row to get a translated label.
const Named kNamed[] = {
    {OrderStatus::pickedUp, "Picked Up", "تم الاستلام", ui::AppIcon::package},
    {OrderStatus::onTheWay, "On The Way", "في الطريق", ui::AppIcon::truck},
    {OrderStatus::readyForPickup, "Ready For Pickup", "جاهز للاستلام", ui::AppIcon::packageMoving},
    {OrderStatus::complete, "Delivered", "تم التسليم", ui::AppIcon::checkCircle},
    {OrderStatus::holded, "Holded", "المعلقة", ui::AppIcon::warning},
    {OrderStatus::canceled, "Canceled", "ملغى", ui::AppIcon::errorCircle},
    {OrderStatus::processing, "Processing", "جارٍ المعالجة", ui::AppIcon::clockRefresh},
};

} // namespace

QColor toneColor(OrderChipTone tone)
{
    switch (tone) {
    case OrderChipTone::pending: return QColor(0xFFC98A1B);
    case OrderChipTone::processing: return QColor(0xFFE5793B);
    case OrderChipTone::ready: return QColor(0xFF2F6BFF);
    case OrderChipTone::complete: return QColor(0xFF2BA55B);
    case OrderChipTone::canceled: return QColor(0xFFE5484D);
    case OrderChipTone::neutral: break;
    }
    return QColor(0xFF64748B);
}

OrderStatusStyle statusStyle(const QString& language, const std::optional<QString>& label,
                             const std::optional<QString>& status)
{
    const OrderStatus parsed = orderStatusFromWire(status.value_or(QString()));
    OrderStatusStyle style;
    // The label is settled in rising priority: the wire text, then the table's text, then the
    // caller's label. A caller's label replaces the text alone; colour and glyph still come from
    // the status. A label that is present but empty also wins.
    style.color = toneColor(chipToneForStatus(parsed));
    style.label = status ? *status : QStringLiteral("—");
    for (const auto& n : kNamed) {
        if (n.status != parsed)
            continue;
        style.icon = n.icon;
        style.label = language == QLatin1String("ar") ? QString::fromUtf8(n.ar) : QString::fromUtf8(n.en);
        break;
    }
    if (label)
        style.label = *label;
    return style;
}

ui::AppIcon subOrderTrailingIcon(const std::optional<QString>& status)
{
    switch (orderStatusFromWire(status.value_or(QString()))) {
    case OrderStatus::complete: return ui::AppIcon::checkCircle;
    case OrderStatus::readyForPickup: return ui::AppIcon::qrScanner;
    case OrderStatus::processing: return ui::AppIcon::clockRefresh;
    default: break;
    }
    // Just the glyph is read from the style, so the language passed here has no effect.
    return statusStyle(QStringLiteral("en"), std::nullopt, status).icon;
}

QString toString(TimerUrgency u)
{
    switch (u) {
    case TimerUrgency::normal: return QStringLiteral("TimerUrgency.normal");
    case TimerUrgency::warning: return QStringLiteral("TimerUrgency.warning");
    case TimerUrgency::overdue: break;
    }
    return QStringLiteral("TimerUrgency.overdue");
}

// The edges matter: exactly 0 ms left is still a warning, and exactly 30 minutes is already
// normal.
TimerUrgency timerUrgencyFor(qint64 differenceMs)
{
    if (differenceMs < 0)
        return TimerUrgency::overdue;
    if (differenceMs < 30LL * 60 * 1000)
        return TimerUrgency::warning;
    return TimerUrgency::normal;
}

// Works on the absolute value, cut to whole seconds. 3,725,000 ms is 3725 seconds and reads
// "1:02:05"; -90,000 ms reads "Delayed 01:30"; 25 hours reads "25:00:00". The prefix looks at the
// signed input, so -500 ms reads "Delayed 00:00".
QString timeLeftText(qint64 differenceMs, bool arabic)
{
    const qint64 totalSeconds = (differenceMs < 0 ? -differenceMs : differenceMs) / 1000;
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = (totalSeconds / 60) % 60;
    const qint64 seconds = totalSeconds % 60;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString clock = hours > 0 ? QString::number(hours) + QLatin1Char(':') + two(minutes) + QLatin1Char(':') + two(seconds)
                              : two(minutes) + QLatin1Char(':') + two(seconds);
    if (differenceMs < 0)
        clock.prepend(arabic ? QStringLiteral("متأخر ") : QStringLiteral("Delayed "));
    return clock;
}

QColor urgencyForeground(TimerUrgency u, bool dark, const QColor& neutral)
{
    switch (u) {
    case TimerUrgency::overdue: return dark ? QColor(0xFFF87171) : QColor(0xFFDC2626);
    case TimerUrgency::warning: return dark ? QColor(0xFFFBBF24) : QColor(0xFFD97706);
    case TimerUrgency::normal: break;
    }
    return neutral;
}

// The foreground colour made translucent, for the normal case too: whatever alpha `neutral` had is
// replaced.
QColor urgencyBackground(TimerUrgency u, bool dark, const QColor& neutral)
{
    QColor c = urgencyForeground(u, dark, neutral);
    c.setAlphaF(dark ? 0.18f : 0.10f);
    return c;
}

QString shippingMethodLabel(ShippingMethod m, bool arabic)
{
    const auto pick = [arabic](const char* en, const char* ar) { return QString::fromUtf8(arabic ? ar : en); };
    switch (m) {
    case ShippingMethod::onSiteDelivery:
        return pick("On-site Delivery", "توصيل في الموقع");
    case ShippingMethod::storePickup:
        return pick("Store Pickup", "استلام من المتجر");
    case ShippingMethod::shipping:
        return pick("Shipping", "شحن");
    case ShippingMethod::subOrder:
        return pick("Sub-Order", "طلب فرعي");
    case ShippingMethod::homeDelivery:
        break;
    }
    return pick("Home Delivery", "توصيل للمنزل");
}

} // namespace tavrin::delivery
