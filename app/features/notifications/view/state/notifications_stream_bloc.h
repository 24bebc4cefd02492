#pragma once

#include "core/app_session/domain/session_resettable.h"
#include "core/services/web_socket/realtime_targets.h"
#include "core/state/bloc.h"
#include "core/time/clock.h"
#include "features/notifications/application/notification_use_cases.h"
#include "features/notifications/view/state/notification_operations_bloc.h"
#include "features/notifications/view/state/notifications_stream_state.h"

#include <QPointer>

#include <memory>

namespace tavrin::notifications {

// The signed-in user's inbox and history, page by page, with live arrivals in front and the
// unread count the bells show. An answered notification is marked read and moved to the history
// (informative) or both lists are loaded again (other kinds). A session reset forgets everything,
// so the next user at a shared till starts from nothing.
class NotificationsStramBloc : public Bloc<NotificationsStreamEvent::Variant, NotificationsFeatureState>,
                               public session::SessionResettable,
                               public realtime::NotificationsRealtimeSink {
public:
    static constexpr int kLiveUpdatePauseMs = 1000;

    NotificationsStramBloc(std::shared_ptr<GetNotificationsListUseCase> getList,
                           std::shared_ptr<NotificationOperationsBloc> operations, std::shared_ptr<TimerFactory> timers,
                           std::shared_ptr<const Clock> clock, QObject* parent = nullptr);
    ~NotificationsStramBloc() override;

    void onSessionReset(bool hasActiveSession) override;
    // A live frame's notification; an unknown kind or one that does not decode is dropped.
    void realTimeUpdate(const QJsonObject& notification, bool isInsert) override;

private:
    struct ListData {
        QList<NotificationPtr> items;
        std::optional<QString> nextPageUrl;
        bool reachedEnd = false;
    };
    QCoro::Task<> loadPage(bool inbox, Emitter emit);
    QCoro::Task<> onRealTime(NotificationsStreamEvent::RealTimeUpdate event, Emitter emit);
    void onAnswer();

    std::shared_ptr<GetNotificationsListUseCase> m_getList;
    std::shared_ptr<NotificationOperationsBloc> m_operations;
    std::shared_ptr<TimerFactory> m_timers;
    std::shared_ptr<const Clock> m_clock;
    QMetaObject::Connection m_operationsWatch;
    ListData m_inbox;
    ListData m_history;
    // Raised by a session reset: work begun before it no longer lands.
    quint64 m_generation = 0;
};

} // namespace tavrin::notifications
