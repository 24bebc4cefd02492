#include "app/root/kit_environment_binding.h"

#include "core/app_session/domain/app_session_snapshot.h"
#include "core/di/service_locator.h"
#include "core/routing/navigator.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/settings/view/settings_scope.h"
#include "features/design_system/view/design_system_page.h"
#include "features/design_system/view/layout_showcase_page.h"
#include "core/networking/document_fetcher.h"
#include "core/platform/photo_source.h"
#include "core/time/clock.h"
#include "features/notifications/view/list/notification_list_page.h"
#include "features/notifications/view/state/notification_operations_bloc.h"
#include "features/notifications/view/state/notifications_stream_bloc.h"
#include "features/notifications/view/state/upload_notification_handler_bloc.h"
#include "features/palette/view/palette_pages.h"
#include "features/tickets/view/page/ticket_sheet_hook.h"

#include <QLocale>
#include <QPointer>

namespace tavrin::ui {

void bindSettings(KitEnvironment& env, SettingsScope& scope)
{
    auto pull = [&env, &scope] {
        env.setLanguage(scope.locale());
        env.setThemeModeState(scope.theme().themeMode);
    };
    pull();
    QObject::connect(&scope, &SettingsScope::themeChanged, &env, pull);
    QObject::connect(&scope, &SettingsScope::localeChanged, &env, pull);
    env.hooks.setLocale = [&scope](const QString& code) { scope.setLocale(QLocale(code)); };
    env.hooks.setThemeMode = [&scope](ThemeMode m) { scope.setThemeMode(m); };
}

void bindNavigator(KitEnvironment& env, Navigator& navigator)
{
    QPointer<Navigator> nav(&navigator);
    env.hooks.goLanding = [nav] {
        if (nav)
            nav->go(AppRoute::landing);
    };
    env.hooks.popPage = [nav](QWidget* from) {
        Navigator* n = from ? Navigator::of(from) : nullptr;
        if (!n)
            n = nav;
        return n && n->canPop() && n->pop();
    };
    env.hooks.rootNavigator = [nav]() -> Navigator* { return nav; };
    // Entries that lead to a route push it: its page, or the router's "not available yet" page
    // while the route has none. Features without a route of their own say the router's
    // "not available yet" text in a floating message.
    // Administrator settings: the route's page; the root puts the access guard in front when it
    // has the administrator's session.
    env.hooks.openAdminPanel = [nav](QWidget*) {
        if (nav)
            nav->push(AppRoute::adminPanel);
    };
    env.hooks.notAvailable = [nav, envPtr = &env](const QString& feature) {
        if (!nav)
            return;
        if (feature == QLatin1String("landing")) {
            nav->go(AppRoute::landing);
            return;
        }
        if (feature == QLatin1String("admin_panel")) {
            nav->push(AppRoute::adminPanel);
            return;
        }
        ui::AppFlash::show(nav, ui::AppFlashStatus::info, envPtr->text(Navigator::notAvailableText()));
    };
}

void bindNotifications(KitEnvironment& env, Navigator& navigator, ServiceLocator& sl)
{
    if (!sl.isRegistered<notifications::NotificationsStramBloc>())
        return;
    auto stream = sl.get<notifications::NotificationsStramBloc>();
    QPointer<KitEnvironment> envPtr(&env);
    auto push = [envPtr, weak = std::weak_ptr(stream)] {
        auto s = weak.lock();
        if (envPtr && s)
            envPtr->setUnreadCount(static_cast<int>(s->state().unreadCount));
    };
    push();
    QObject::connect(stream.get(), &BlocBase::stateChanged, &env, push);
    env.hooks.requestInbox = [weak = std::weak_ptr(stream)] {
        if (auto s = weak.lock())
            s->add(notifications::NotificationsStreamEvent::GetInboxNotifications{});
    };
    notifications::NotificationListDeps deps{stream, sl.get<notifications::NotificationOperationsBloc>(), sl.get<Clock>(),
                                             sl.get<notifications::UploadNotificationHandlerBloc>(), {}, {}};
    if (sl.isRegistered<FilePicker>())
        deps.pickFiles = [picker = sl.get<FilePicker>()](QWidget* from, const QStringList& types) {
            return picker->pickFiles(tx(from, "Choose files", "اختر الملفات"), types);
        };
    if (sl.isRegistered<net::DocumentFetcher>())
        deps.fetchFile = [fetcher = sl.get<net::DocumentFetcher>()](QUrl link) { return fetcher->fetch(std::move(link)); };
    env.hooks.openNotificationList = [deps](QWidget* from) { notifications::showNotificationList(from, deps); };
    QPointer<Navigator> nav(&navigator);
    sl.get<notifications::NotificationOperationsBloc>()->setToast([nav, envPtr](const L10nText& text, bool isError) {
        if (nav && envPtr)
            ui::AppFlash::show(nav, isError ? ui::AppFlashStatus::error : ui::AppFlashStatus::success,
                               text.resolve(envPtr->languageCode()));
    });
}

void bindTickets(KitEnvironment& env, ServiceLocator& sl)
{
    if (auto open = tickets::supportChatOpener(sl))
        env.hooks.openSupportChat = std::move(open);
}

void bindPalette(KitEnvironment& env, Navigator& navigator, ServiceLocator& sl)
{
    if (auto open = palette::paletteOpener(navigator, sl))
        env.hooks.openCommandPalette = std::move(open);
}

void registerDesignSystemPages(Navigator& navigator)
{
    navigator.registerPage(AppRoute::designSystem, [](const RouterState&) { return new design_system::DesignSystemPage; });
    navigator.registerPage(AppRoute::layoutShowcase, [](const RouterState&) { return new design_system::LayoutShowcasePage; });
}

} // namespace tavrin::ui
