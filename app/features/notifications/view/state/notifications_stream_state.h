/*
 * Holds the values that pass through the notification stream: slices and the unread count going
 * out to views, events coming in. They are plain comparable values, built through the slice's
 * factories and replaced as a whole rather than edited in place.
 */
#pragma once

#include "core/failures/failure_ref.h"
#include "features/notifications/domain/entities/notification_entities.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace tavrin::notifications {

// One list's slice: nothing asked yet, loading (with the list held, if any), loaded, or failed.
class NotificationsStreamState {
public:
    enum class Kind { initial, loading, loaded, error };
    static NotificationsStreamState initial() { return {}; }
    static NotificationsStreamState loading(std::optional<QList<NotificationPtr>> notifications);
    static NotificationsStreamState loaded(QList<NotificationPtr> notifications, bool hasReachedMax);
    static NotificationsStreamState error(Failure failure);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool is(Kind k) const { return m_kind == k; }
    // The list held: loaded, or loading over a list; none otherwise.
    [[nodiscard]] const std::optional<QList<NotificationPtr>>& notifications() const { return m_notifications; }
    // True only in a loaded slice whose last page has come. It is false while loading, even over a
    // complete list, so read it together with the kind.
    [[nodiscard]] bool hasReachedMax() const { return m_hasReachedMax; }
    // Null unless the kind is error; the slice shares ownership, so the pointer should not outlive
    // it.
    [[nodiscard]] const Failure* failure() const { return m_failure.get(); }
    [[nodiscard]] QString toString() const;
    // Lists compare element by element (the same notifications), failures by identity.
    bool operator==(const NotificationsStreamState&) const = default;

private:
    Kind m_kind = Kind::initial;
    // Absent and empty differ: absent in initial, error and a first load, empty when a list was
    // loaded or held with nothing in it.
    std::optional<QList<NotificationPtr>> m_notifications;
    bool m_hasReachedMax = false;
    session::FailureRef m_failure;
};

// The inbox (unread), the history (read) and the unread count the bells show.
struct NotificationsFeatureState {
    NotificationsStreamState inBoxNotifications;
    NotificationsStreamState historyNotifications;
    // Signed, so that taking one from zero gives -1, which can then be raised back to zero; an
    // unsigned count would wrap to a huge number.
    qint64 unreadCount = 0;

    [[nodiscard]] QString toString() const;
    bool operator==(const NotificationsFeatureState&) const = default;
};

struct NotificationsStreamEvent {
    // One notification to place in the lists. A null notification is ignored by the handler.
    struct RealTimeUpdate {
        NotificationPtr notification;
        // True puts it at the front of the inbox; false means it was answered and moves it to the
        // history, lowering the count.
        bool isInsert = true;
        bool operator==(const RealTimeUpdate&) const = default;
        [[nodiscard]] QString toString() const;
    };
    // Asks for the first page or the next, depending on what the container already holds; the
    // event itself carries no page.
    struct GetInboxNotifications {
        bool operator==(const GetInboxNotifications&) const = default;
        [[nodiscard]] QString toString() const { return QStringLiteral("NotificationsStreamEvent.getInboxNotifications()"); }
    };
    struct GetHistNotifications {
        bool operator==(const GetHistNotifications&) const = default;
        [[nodiscard]] QString toString() const { return QStringLiteral("NotificationsStreamEvent.getHistNotifications()"); }
    };
    // Empties both lists and loads each from its first page.
    struct Initialize {
        bool operator==(const Initialize&) const = default;
        [[nodiscard]] QString toString() const { return QStringLiteral("NotificationsStreamEvent.initialize()"); }
    };
    using Variant = std::variant<RealTimeUpdate, GetInboxNotifications, GetHistNotifications, Initialize>;
};

} // namespace tavrin::notifications
