/*
 * Turns order amounts, times, statuses and tab names into the text the screens show, in English or
 * Arabic as the FormatContext says. The date functions convert both the given time and the
 * context's now to local time before comparing calendar days, then share the small helpers for day
 * words, dates and clock times. The label functions try their sources in a fixed order and end in
 * a fallback. Nothing is stored between calls, and the current time comes only from the context or
 * from a caller's count of seconds.
 */
#include "features/orders/support/order_formatting.h"

#include "core/utils/json_reader.h"
#include "core/utils/scalar_text.h"

#include <QJsonValue>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tavrin::orders {

namespace {

// Each date is read in its value's own zone, so callers convert both times to local first.
bool sameDay(const QDateTime& a, const QDateTime& b) { return a.date() == b.date(); }

// Yesterday is the calendar day of one day's worth of seconds ago, as the wall clock reads it.
bool isYesterday(const QDateTime& local, const QDateTime& now) { return local.date() == now.addSecs(-86400).date(); }

// Day first and without padding: the fifth of March starts with "5-3-".
QString dmy(const QDate& d) { return QStringLiteral("%1-%2-%3").arg(d.day()).arg(d.month()).arg(d.year()); }

// Hour and minute with the day period; digits stay Western in both languages, as every date here.
QString timeOfDay(const QTime& t, bool arabic)
{
    // Hours 0 and 12 both leave 0 and are shown as 12, so 00:07 gives "12:07 AM" and 13:05 gives
    // "1:05 PM". The minute is padded to two digits.
    int h = t.hour() % 12;
    if (h == 0)
        h = 12;
    const QString clock = QStringLiteral("%1:%2").arg(h).arg(t.minute(), 2, 10, QLatin1Char('0'));
    const bool am = t.hour() < 12;
    if (arabic)
        return clock + QLatin1Char(' ') + (am ? QStringLiteral("ص") : QStringLiteral("م"));
    return clock + QLatin1Char(' ') + (am ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Division drops the part minute, so 119 seconds count as 1. The result is negative when `to` lies
// a minute or more before `from`.
qint64 wholeMinutes(const QDateTime& from, const QDateTime& to) { return from.secsTo(to) / 60; }

QString dayWordOrDate(const QDateTime& local, const FormatContext& ctx)
{
    const QDateTime now = ctx.now.toLocalTime();
    if (sameDay(local, now))
        return ctx.tx(QStringLiteral("Today"), QStringLiteral("اليوم"));
    if (isYesterday(local, now))
        return ctx.tx(QStringLiteral("Yesterday"), QStringLiteral("أمس"));
    return dmy(local.date());
}

std::optional<QString> textOf(const QJsonObject& map, const char* key)
{
    // An absent key and a JSON null both count as missing; an empty string is still a value.
    const QJsonValue v = map.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return scalarText(v, NonScalarText::json);
}

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

} // namespace

QString amountText(const QString& text)
{
    // Some answers group thousands with commas ("1,250.5").
    const auto v = json::toReal(QString(text).remove(QLatin1Char(',')));
    // Two decimals without grouping: "1,250.5" becomes "1250.50". Text that does not parse as a
    // number shows a dash.
    return v ? QString::number(*v, 'f', 2) : QStringLiteral("—");
}

QString amountText(const std::optional<QString>& text, const QString& missing)
{
    // The caller's `missing` text covers only absent or blank input; other text that is not a
    // number still gets the dash from the overload above.
    return text && !text->trimmed().isEmpty() ? amountText(*text) : missing;
}

QString orderRef(const OrderEntity& order, const FormatContext& ctx)
{
    const QString kind = order.mainDetails() ? ctx.tx(QStringLiteral("ORD"), QStringLiteral("طلب"))
                                             : ctx.tx(QStringLiteral("SUB"), QStringLiteral("فرعي"));
    return QStringLiteral("#%1-%2").arg(kind).arg(order.id);
}

QString orderDocumentTitle(const OrderEntity& order, const FormatContext& ctx)
{
    const QString kind = order.subDetails() ? ctx.tx(QStringLiteral("Sub Order"), QStringLiteral("طلب فرعي"))
                                            : ctx.tx(QStringLiteral("Order"), QStringLiteral("طلب"));
    return QStringLiteral("%1-%2-%3").arg(kind).arg(order.id).arg(ctx.tx(QStringLiteral("Waybill"), QStringLiteral("بوليصة الشحن")));
}

QString orderDate(const QDateTime& time, const FormatContext& ctx) { return dayWordOrDate(time.toLocalTime(), ctx); }

QString orderDateTime(const QDateTime& time, const FormatContext& ctx)
{
    const QDateTime local = time.toLocalTime();
    return dayWordOrDate(local, ctx) + QLatin1Char(' ') + timeOfDay(local.time(), ctx.arabic);
}

QString orderDayLabel(const QDateTime& time, const FormatContext& ctx)
{
    const QDateTime local = time.toLocalTime();
    const QDateTime now = ctx.now.toLocalTime();
    if (sameDay(local, now)) {
        // Minutes are rounded down to a few steps: 7 gives "5 min ago", 25 gives "10 min ago", 59
        // gives "30 min ago" and 135 gives "2 hr ago". A time later today yields a count below 5
        // and so reads "Now".
        const qint64 m = wholeMinutes(local, now);
        if (m < 5)
            return ctx.tx(QStringLiteral("Now"), QStringLiteral("الآن"));
        QString en, ar;
        if (m < 10) {
            en = QStringLiteral("5 min");
            ar = QStringLiteral("5 د");
        } else if (m < 30) {
            en = QStringLiteral("10 min");
            ar = QStringLiteral("10 د");
        } else if (m < 60) {
            en = QStringLiteral("30 min");
            ar = QStringLiteral("30 د");
        } else {
            en = QStringLiteral("%1 hr").arg(m / 60);
            ar = QStringLiteral("%1 س").arg(m / 60);
        }
        return ctx.arabic ? QStringLiteral("منذ ") + ar : en + QStringLiteral(" ago");
    }
    // The day word is decided by calendar day, not by hours passed: at 00:10, a time of 23:50
    // reads "Yesterday" although only 20 minutes have gone by.
    if (isYesterday(local, now))
        return ctx.tx(QStringLiteral("Yesterday"), QStringLiteral("أمس"));
    const QLocale locale(ctx.arabic ? QLocale::Arabic : QLocale::English);
    return locale.dayName(local.date().dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ') + dmy(local.date());
}

QString orderElapsedSince(const QDateTime& time, const FormatContext& ctx)
{
    // Unlike orderDayLabel, this keeps the exact minutes and never switches to days: 135 minutes
    // give "2 hr 15 min", 120 give "2 hr" and 1500 give "25 hr".
    const qint64 m = wholeMinutes(time.toLocalTime(), ctx.now.toLocalTime());
    if (m < 1)
        return ctx.tx(QStringLiteral("Now"), QStringLiteral("الآن"));
    const QString min = ctx.tx(QStringLiteral(" min"), QStringLiteral(" د"));
    const QString hr = ctx.tx(QStringLiteral(" hr"), QStringLiteral(" س"));
    if (m < 60)
        return QString::number(m) + min;
    const qint64 h = m / 60;
    const qint64 r = m - 60 * h;
    if (r == 0)
        return QString::number(h) + hr;
    return QString::number(h) + hr + QLatin1Char(' ') + QString::number(r) + min;
}

QString elapsedText(qint64 s, bool arabic)
{
    const auto pick = [arabic](const char* en, const char* ar) { return QString::fromUtf8(arabic ? ar : en); };
    // Zero and negative spans, such as a server time slightly ahead of this clock, are shown as 1
    // second.
    if (s < 60)
        return QString::number(std::max<qint64>(s, 1)) + pick(" sec", " ث");
    if (s / 60 < 60)
        return QString::number(s / 60) + pick(" min", " د");
    if (s / 3600 < 24)
        return QString::number(s / 3600) + pick(" hr", " س");
    // From here on the units are fixed lengths, a month of 30 days and a year of 365, not calendar
    // ones. Years are tested before months, so 400 days give "1 y" and not "13 mo", while 364 days
    // give "12 mo".
    const qint64 d = s / 86400;
    if (d < 30)
        return QString::number(d) + pick(" d", " ي");
    if (d > 364)
        return QString::number(d / 365) + pick(" y", " سنة");
    return QString::number(d / 30) + pick(" mo", " أشهر");
}

QString localizedMap(const std::optional<QJsonObject>& map, const FormatContext& ctx, const QString& fallback)
{
    if (!map)
        return fallback;
    const char* first = ctx.arabic ? "ar" : "en";
    const char* second = ctx.arabic ? "en" : "ar";
    // The context's language comes first and the other is tried only when the key is missing or
    // null; an empty string is returned as found.
    if (auto v = textOf(*map, first))
        return *v;
    if (auto v = textOf(*map, second))
        return *v;
    return fallback;
}

QString localizedStatusLabel(const std::optional<OrderStatusDef>& def, const std::optional<QJsonObject>& map,
                             const FormatContext& ctx, const QString& fallback)
{
    // A configured definition takes over completely: the order's own map is not read, even if the
    // definition has no labels and the fallback is used.
    if (def)
        return localizedMap(def->labels, ctx, fallback);
    // Here an empty result also leads to the fallback, which covers a map that holds an empty
    // string.
    const QString v = localizedMap(map, ctx);
    return v.isEmpty() ? fallback : v;
}

QString orderTabLabel(const OrderTabDef& tab, const FormatContext& ctx)
{
    // A configured label in the current language beats the built-in name. A value that is not a
    // string reads as empty, so it is passed over like a blank one.
    if (tab.labels) {
        const QString own = tab.labels->value(QLatin1String(ctx.arabic ? "ar" : "en")).toString();
        if (!blank(own))
            return own;
    }
    struct Builtin {
        const char* key;
        const char* en;
        const char* ar;
    };
    static const Builtin table[] = {
        {"all", "All", "الكل"},
        {"pending", "Pending", "قيد الانتظار"},
        {"processing", "Processing", "جارٍ المعالجة"},
        {"ready", "Ready For Pickup", "جاهز للاستلام"},
        {"delivered", "Delivered", "تم التسليم"},
        {"canceled", "Canceled", "ملغى"},
        {"pending_payment", "Pending Payment", "بإنتظار الدفع"},
        {"na", "N/A", "غير متوفر"},
        {"issue", "Issue", "مشكلة"},
    };
    // The tab's key goes through orderTabKeyForStatus before the lookup, so the table is matched
    // against the key that returns, not the raw one.
    const QString key = orderTabKeyForStatus(tab.key);
    for (const auto& b : table)
        if (key == QLatin1String(b.key))
            return QString::fromUtf8(ctx.arabic ? b.ar : b.en);
    // Reached only when no built-in name matches. A label in either language is preferred to
    // showing the raw key, which is the last resort.
    if (tab.labels) {
        for (const char* lang : {"en", "ar"}) {
            const QString v = tab.labels->value(QLatin1String(lang)).toString();
            if (!v.isEmpty())
                return v;
        }
    }
    return tab.key;
}

} // namespace tavrin::orders
