#include "features/notifications/support/notification_display.h"

namespace tavrin::notifications {

PriorityStyle priorityStyleOf(const std::optional<QString>& priority)
{
    const QString text = priority ? priority->trimmed() : QString();
    if (text.isEmpty())
        return {QStringLiteral("Medium"), PriorityTone::orange};
    const QString key = text.toLower();
    if (key == QLatin1String("low"))
        return {text, PriorityTone::green};
    if (key == QLatin1String("critical"))
        return {text, PriorityTone::purple};
    if (key == QLatin1String("high"))
        return {text, PriorityTone::red};
    return {text, PriorityTone::orange};
}

QString localTimeText(const QString& iso)
{
    QDateTime t = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(iso, Qt::ISODate);
    if (!t.isValid())
        return {};
    return t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

bool asksForNextPage(int value, int maximum, qint64 nowMs, std::optional<qint64> lastAskMs)
{
    if (maximum - value > kPagingDistancePx)
        return false;
    return !lastAskMs || nowMs - *lastAskMs >= kPagingIntervalMs;
}

} // namespace tavrin::notifications
