/*
 * Joins the notification containers in the service locator to the kit's hooks, in both directions.
 * The stream's unread count flows out to the kit environment, once at binding and again at each
 * state change. Requests flow back in: asking for the inbox becomes a stream event, and opening
 * the list passes on dependencies gathered here. The optional services are looked up during this
 * call, so one registered later is not picked up.
 */
#include "features/notifications/view/notifications_kit_binding.h"

#include "core/di/service_locator.h"
#include "core/networking/document_fetcher.h"
#include "core/platform/photo_source.h"
#include "core/routing/navigator.h"
#include "core/time/clock.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/notifications/view/list/notification_list_page.h"
#include "features/notifications/view/state/notification_operations_bloc.h"
#include "features/notifications/view/state/notifications_stream_bloc.h"
#include "features/notifications/view/state/upload_notification_handler_bloc.h"

#include <QPointer>

namespace tavrin::notifications {

void bindNotificationsToKit(ui::KitEnvironment& env, Navigator& navigator, ServiceLocator& sl)
{
    if (!sl.isRegistered<NotificationsStramBloc>())
        return;
    auto stream = sl.get<NotificationsStramBloc>();
    QPointer<ui::KitEnvironment> envPtr(&env);
    // The stream is held weakly because this closure is stored in the stream's own connection,
    // where a strong pointer would keep it alive for good.
    auto push = [envPtr, weak = std::weak_ptr(stream)] {
        auto s = weak.lock();
        if (envPtr && s)
            envPtr->setUnreadCount(static_cast<int>(s->state().unreadCount));
    };
    // The signal tells only of later changes, so a count already held has to be pushed by hand.
    push();
    QObject::connect(stream.get(), &BlocBase::stateChanged, &env, push);
    env.hooks.requestInbox = [weak = std::weak_ptr(stream)] {
        if (auto s = weak.lock())
            s->add(NotificationsStreamEvent::GetInboxNotifications{});
    };
    NotificationListDeps deps{stream, sl.get<NotificationOperationsBloc>(), sl.get<Clock>(), sl.get<UploadNotificationHandlerBloc>(), {}, {}, {}};
    if (sl.isRegistered<TimerFactory>())
        deps.timers = sl.get<TimerFactory>();
    if (sl.isRegistered<FilePicker>())
        deps.pickFiles = [picker = sl.get<FilePicker>()](QWidget* from, const QStringList& types) {
            return picker->pickFiles(ui::tx(from, "Choose files", "اختر الملفات"), types);
        };
    if (sl.isRegistered<net::DocumentFetcher>())
        deps.fetchFile = [fetcher = sl.get<net::DocumentFetcher>()](QUrl link) { return fetcher->fetch(std::move(link)); };
    env.hooks.openNotificationList = [deps](QWidget* from) { showNotificationList(from, deps); };
    QPointer<Navigator> nav(&navigator);
    // A message needs the navigator to show on and the environment for its language; once either
    // is gone it is dropped.
    sl.get<NotificationOperationsBloc>()->setToast([nav, envPtr](const L10nText& text, bool isError) {
        if (nav && envPtr)
            ui::AppFlash::show(nav, isError ? ui::AppFlashStatus::error : ui::AppFlashStatus::success,
                               text.resolve(envPtr->languageCode()));
    });
}

} // namespace tavrin::notifications
