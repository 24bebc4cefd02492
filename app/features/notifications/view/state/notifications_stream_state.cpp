/*
 * Builds the slices for one list and prints states and events as text. Each factory starts from an
 * initial slice and sets only the fields its kind uses, so nothing carries over from the slice
 * before.
 */
#include "features/notifications/view/state/notifications_stream_state.h"

#include "core/failures/failure_text.h"

namespace tavrin::notifications {

// An absent list means none has been held yet; an empty one means a list was held and is now being
// reloaded.
NotificationsStreamState NotificationsStreamState::loading(std::optional<QList<NotificationPtr>> notifications)
{
    NotificationsStreamState s;
    s.m_kind = Kind::loading;
    s.m_notifications = std::move(notifications);
    return s;
}

NotificationsStreamState NotificationsStreamState::loaded(QList<NotificationPtr> notifications, bool hasReachedMax)
{
    NotificationsStreamState s;
    s.m_kind = Kind::loaded;
    s.m_notifications = std::move(notifications);
    s.m_hasReachedMax = hasReachedMax;
    return s;
}

// The list is not carried into an error, so a view that reads only this slice has no items to show
// until the next loading or loaded one.
NotificationsStreamState NotificationsStreamState::error(Failure failure)
{
    NotificationsStreamState s;
    s.m_kind = Kind::error;
    s.m_failure = session::share(std::move(failure));
    return s;
}

QString NotificationsStreamState::toString() const
{
    // Worked out before the switch for the two kinds that print it: null for no list, 0 for an
    // empty one.
    const auto count = m_notifications ? QString::number(m_notifications->size()) : QStringLiteral("null");
    switch (m_kind) {
    case Kind::initial:
        return QStringLiteral("NotificationsStreamState.initial()");
    case Kind::loading:
        return QStringLiteral("NotificationsStreamState.loading(notifications: %1)").arg(count);
    case Kind::loaded:
        return QStringLiteral("NotificationsStreamState.loaded(notifications: %1, hasReachedMax: %2)")
            .arg(count, m_hasReachedMax ? QStringLiteral("true") : QStringLiteral("false"));
    case Kind::error:
        return QStringLiteral("NotificationsStreamState.error(failure: %1)").arg(m_failure ? failureText(*m_failure) : QString());
    }
    // Reached only by a value outside the enum, since each named kind returns above.
    return {};
}

QString NotificationsFeatureState::toString() const
{
    return QStringLiteral("NotificationsFeatureState(inBox: %1, history: %2, unreadCount: %3)")
        .arg(inBoxNotifications.toString(), historyNotifications.toString())
        .arg(unreadCount);
}

QString NotificationsStreamEvent::RealTimeUpdate::toString() const
{
    return QStringLiteral("NotificationsStreamEvent.realTimeUpdate(id: %1, isInsert: %2)")
        .arg(notification ? notification->id : QString(), isInsert ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace tavrin::notifications
