#include "app/root/app_root_view.h"
#include "core/app_session/view/app_session_scope.h"

#include "app/root/app_pages.h"
#include "app/root/app_shortcuts.h"
#include "app/root/auth_flow_progress_gate.h"
#include "app/root/screen_scale.h"
#include "app/root/auth_session_effects.h"
#include "app/root/kit_wiring.h"
#include "app/root/onscreen_keyboard_host.h"
#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/admin/view/admin_access_guard.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "app/root/session_bridges.h"
#include "core/app_session/data/session_network_links.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/config/env.h"
#include "core/helpers/launch_update_helper.h"
#include "core/helpers/update_check_dialog.h"
#include "core/l10n/localization.h"
#include "core/routing/navigation_service.h"
#include "core/routing/navigator.h"
#include "core/settings/view/settings_scope.h"
#include "core/utils/layout/theme.h"
#include "app/root/kit_environment_binding.h"
#include "core/printing/view/printing_kit_binding.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "features/landing/view/state/landing_bloc.h"
#include "features/notifications/view/notifications_kit_binding.h"
#include "features/palette/view/palette_pages.h"
#include "features/tickets/view/page/ticket_sheet_hook.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QVBoxLayout>

namespace tavrin {

namespace {

bool isArabicScript(const QLocale& locale)
{
    return locale.script() == QLocale::ArabicScript || locale.language() == QLocale::Arabic;
}

// Qt 6.4 has no colour-scheme hint: the platform palette's window colour tells.
bool isDarkPalette(const QPalette& p) { return p.color(QPalette::Window).lightness() < 128; }

constexpr int kThemeCrossFadeMs = 240;

} // namespace

ui::Theme buildDynamicTheme(const QWidget* context, const QLocale& locale, bool dark,
                            const session::AppSessionSnapshot* snapshot, bool applyTenantColors,
                            DensityPreference density)
{
    const bool arabic = isArabicScript(locale);
    ui::ThemeInputs in;
    const QWidget* w = context ? context->window() : nullptr;
    in.tier = ui::deviceClassForWidth(w && w->width() > 0 ? w->width() : 1280);
    in.inputKind = ui::InputKind::pointer;
    in.preference = density;
    in.fontFamily = ui::fontFamilyFor(arabic);
    in.fallback = ui::fallbackFontsFor(arabic);
    in.arabicScript = arabic;
    const auto brightness = dark ? ui::Brightness::dark : ui::Brightness::light;
    if (applyTenantColors && snapshot && snapshot->activeTenant)
        in.colors = ui::keyColorsFor(brightness, snapshot->activeTenant->primaryColor,
                                     snapshot->activeTenant->secondaryColor);
    else
        in.colors = ui::keyColorsFor(brightness, std::nullopt, std::nullopt);
    return ui::buildTheme(brightness, in);
}

AppRootView::AppRootView(ServiceLocator& locator, RootDependencies deps, QWidget* parent)
    : QWidget(parent),
      // The kit's components (page moves, flashes, shimmers) run on the app's clock and timers,
      // the ones every page and container is given.
      m_kitTime(std::make_unique<ui::KitTimeLease>(*ui::defaultKitEnv(), locator.get<Clock>(), locator.get<TimerFactory>())),
      m_providers(locator.get<SharedScope>()), m_deps(std::move(deps))
{
    // The root stands over the locator's session, as the composition hands it in.
    if (!m_deps.appSession)
        m_deps.appSession = locator.get<session::AppSessionBloc>();
    if (!m_deps.sessionView)
        m_deps.sessionView = locator.get<SessionViewSource>();
    setObjectName(QStringLiteral("appRoot"));
    setAutoFillBackground(true); // the theme's window colour behind every page
    m_platformPalette = QGuiApplication::palette();
    m_appPaletteBefore = m_platformPalette;
    if (m_deps.settings) {
        m_settingsScope = new SettingsScope(m_deps.settings, this);
        connect(m_settingsScope, &SettingsScope::themeChanged, this, &AppRootView::applySettings);
    }
    // Qt 6.4 tells nothing of the platform's reduce-motion wish: the kit's animations keep their
    // default (on).
    m_providers->provide(m_deps.appSession);
    // The one sign-in container the router and every screen share.
    auto auth = m_providers->read<authenticate::AuthBloc>();
    m_routerSession = new BlocRouterSession(auth, m_deps.appSession, m_deps.sessionView, this);
    installAuthGuard(locator, auth);
    // A tenant with other colours re-themes the window at once.
    connect(m_deps.appSession.get(), &BlocBase::stateChanged, this, &AppRootView::applyThemeNow);
    m_navigator = new Navigator(m_routerSession, this);
    registerAppPages(*m_navigator, locator);
    wireKitEnvironment(locator, auth);
    installModalRootPop();
    m_shortcuts = new AppShortcuts(this);
    // Ctrl+K opens what the app bar's search field opens.
    m_shortcuts->setAction(AppIntent::openCommandPalette, [env = QPointer<ui::KitEnvironment>(m_kitEnv), root = QPointer<QWidget>(this)](QWidget* context) {
        if (env)
            env->openCommandPalette(context ? context : root.data());
    });
    m_gate = new AuthFlowProgressGate(auth, this, this);
    const QScreen* screen = QGuiApplication::primaryScreen();
    m_scale = new ScreenScale(this, screen && ScreenScale::isTabletDisplay(screen->size()));
    connect(m_scale, &ScreenScale::changed, this, &AppRootView::applyTextScale);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Every page finds the session through the scope above it.
    layout->addWidget(new session::AppSessionScope(m_deps.appSession, m_navigator, this));
    NavigationService::setRootNavigator(m_navigator);
    m_keyboard = new OnscreenKeyboardHost(this, this);
    connect(&Localization::instance(), &Localization::activeLocaleChanged, this, [this] {
        applyDirection();
        applyThemeNow();
        // Pages build their texts once: the stack is built again in the new language.
        m_navigator->rebuildPages();
    });
    // The platform's dark setting changes the application palette live.
    qApp->installEventFilter(this);
    applySettings();
}

namespace {
// Whether `w` sits under `root`, across window boundaries too.
bool isUnder(const QWidget* w, const QWidget* root)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == root)
            return true;
    return false;
}
} // namespace

bool AppRootView::eventFilter(QObject* watched, QEvent* event)
{
    // Qt's own dialogs (the print dialog, message boxes) are windows outside this root, so they
    // take the theme here: when first polished, before they size themselves, and again on a later
    // showing after a theme change. One with a style sheet of its own keeps it.
    if ((event->type() == QEvent::Polish || event->type() == QEvent::Show) && m_theme) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        const char* themed = "tavrinAppThemeSheet";
        if (dialog && dialog->isWindow() && !isUnder(dialog, this)
            && (dialog->styleSheet().isEmpty() || dialog->styleSheet() == dialog->property(themed).toString())) {
            const QString sheet = m_theme->styleSheet();
            if (dialog->property(themed).toString() != sheet) {
                // The style sheet keeps the palette it was set over: off with the old one first.
                dialog->setStyleSheet(QString());
                dialog->setPalette(m_theme->palette());
                dialog->setFont(m_theme->font(ui::TextRole::bodyMedium));
                dialog->setStyleSheet(sheet);
                dialog->setProperty(themed, sheet);
                if (event->type() == QEvent::Show)
                    dialog->adjustSize();
            }
        }
    }
    // What the kit stands over the whole window (modals, sheets, flashes) is the window's child,
    // beside the root when the host holds the root in a window of its own: it takes the root's
    // look as it first shows.
    if (event->type() == QEvent::Polish && m_theme)
        if (auto* w = qobject_cast<QWidget*>(watched); w && isOverlayOutsideRoot(w))
            themeOverlay(w);
    // A palette the application gets from elsewhere than the theme is the platform's.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && m_theme && !m_settingAppPalette
        && QGuiApplication::palette() != m_ownAppPalette) {
        m_platformPalette = QGuiApplication::palette();
        const AppTheme appTheme = m_settingsScope ? m_settingsScope->theme() : AppTheme::defaultTheme();
        if (appTheme.themeMode == ThemeMode::system && isDarkPalette(m_platformPalette) != m_theme->isDark())
            applyThemeNow();
        else
            applyAppPalette();
    }
    return QWidget::eventFilter(watched, event);
}

void AppRootView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The type scale and density follow the window's tier: a resize across a tier re-themes
    // on the next turn of the event loop, once the window has its final size.
    if (!m_theme || m_themeQueued)
        return;
    const QWidget* w = window();
    if (ui::deviceClassForWidth(w->width() > 0 ? w->width() : 1280) == m_theme->tier)
        return;
    m_themeQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_themeQueued = false;
        applyThemeNow();
    });
}

void AppRootView::crossFadeFromCurrentLook()
{
    const int ms = m_kitEnv ? m_kitEnv->motion(kThemeCrossFadeMs) : kThemeCrossFadeMs;
    if (ms <= 0 || !isVisible() || width() <= 0 || height() <= 0)
        return;
    delete m_crossFade;
    // The old look as a picture over the new one, fading out.
    auto* overlay = new QLabel(this);
    overlay->setTextFormat(Qt::PlainText);
    overlay->setObjectName(QStringLiteral("themeCrossFade"));
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->setPixmap(grab());
    overlay->setGeometry(rect());
    auto* opacity = new QGraphicsOpacityEffect(overlay);
    overlay->setGraphicsEffect(opacity);
    overlay->show();
    overlay->raise();
    auto* fade = new QPropertyAnimation(opacity, "opacity", overlay);
    fade->setDuration(ms);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, overlay, &QObject::deleteLater);
    fade->start();
    m_crossFade = overlay;
}

void AppRootView::installAuthGuard(ServiceLocator& locator, std::shared_ptr<authenticate::AuthBloc> auth)
{
    auto admin = m_providers->read<admin::AdminSessionBloc>();
    auto actions = std::make_shared<BlocSessionActions>(auth, admin, m_deps.appSession);
    auto effects = std::make_shared<RootAuthGuardEffects>(actions, RootAuthGuardEffects::kitFlash(),
                                                          RootAuthGuardEffects::errorTrackingReport());
    m_clock = locator.get<Clock>();
    m_guard = new auth::AuthSessionGuard(
        net::AuthFailureStream::instance(),
        [this, auth, admin, appSession = m_deps.appSession] {
            return guardContextFor(m_navigator, auth.get(), admin.get(), appSession.get());
        },
        std::move(effects), *m_clock, this);
}

void AppRootView::wireKitEnvironment(ServiceLocator& locator, std::shared_ptr<authenticate::AuthBloc> auth)
{
    // Modals live beside the root in its window, so the composites read the application-wide
    // environment rather than one set on the root.
    m_kitEnv = ui::defaultKitEnv();
    m_kitEnv->hooks = {};
    installAppImageStores(*m_kitEnv);
    if (m_settingsScope)
        ui::bindSettings(*m_kitEnv, *m_settingsScope);
    ui::bindNavigator(*m_kitEnv, *m_navigator);
    notifications::bindNotificationsToKit(*m_kitEnv, *m_navigator, locator);
    tickets::bindTicketsToKit(*m_kitEnv, locator);
    palette::bindPaletteToKit(*m_kitEnv, *m_navigator, locator);
    printing::bindPrintingToKit(*m_kitEnv, locator, this);
    m_kitEnv->hooks.checkForUpdate = [env = QPointer<ui::KitEnvironment>(m_kitEnv), root = QPointer<QWidget>(this)] {
        LaunchUpdateHelper(Env::central_host(), {}).checkForUpdate([env, root](const UpdateCheckOutcome& outcome) {
            showUpdateCheckOutcome(outcome, env ? env->languageCode() : QStringLiteral("en"),
                                   root ? root->window() : nullptr);
        });
    };
    m_kitEnv->hooks.loadAppVersion = [](std::function<void(QString)> done) {
        done(QCoreApplication::applicationVersion());
    };
    // Administrator settings go through the access guard: straight to the panel for an active
    // administrator, else the credentials form first.
    m_kitEnv->hooks.openAdminPanel = [admin = m_providers->read<admin::AdminSessionBloc>(),
                                      appSession = std::weak_ptr<session::AppSessionBloc>(m_deps.appSession),
                                      fallback = m_kitEnv->hooks.openAdminPanel](QWidget* from) {
        auto session = appSession.lock();
        if (!from || !session) {
            fallback(from);
            return;
        }
        (void)admin::AdminAccessGuard::openAdminPanel(from, admin, session->snapshot());
    };
    // The admin-panel entries report the app version through the app-wide landing container,
    // built on the first report rather than with the root.
    m_kitEnv->hooks.sendUpdateVersion = [providers = &*m_providers] {
        providers->read<landing::LandingBloc>()->add(landing::LandingEvent::UpdateVersion{});
    };
    m_kitEnv->hooks.logout = [weak = std::weak_ptr<authenticate::AuthBloc>(auth)] {
        if (auto a = weak.lock())
            a->add(authenticate::AuthEvent::LogoutRequest{false});
    };
    pushSessionToKit();
    connect(m_deps.sessionView.get(), &SessionViewSource::changed, this, &AppRootView::pushSessionToKit);
}

void AppRootView::pushSessionToKit()
{
    m_kitEnv->setSession(m_deps.sessionView->snapshot());
}

void AppRootView::installModalRootPop()
{
    // A pop asked with no modal open goes to the page navigator (a page may refuse it).
    QPointer<Navigator> nav(m_navigator);
    ui::ModalNavigator::of(this)->setRootPopHandler([nav] {
        if (nav)
            nav->maybePop();
    });
}

bool AppRootView::isOverlayOutsideRoot(const QWidget* w) const
{
    // Our own widgets only: the host's menu bar keeps the look the host gives it.
    return w != this && !w->isWindow() && window() != this && w->parentWidget() == window()
        && QByteArray(w->metaObject()->className()).startsWith("tavrin::");
}

void AppRootView::themeOverlay(QWidget* overlay)
{
    // One with a style sheet of its own keeps it.
    const char* given = "tavrinRootLook";
    if (!overlay->styleSheet().isEmpty() && overlay->styleSheet() != overlay->property(given).toString())
        return;
    if (overlay->styleSheet() == styleSheet() && overlay->font() == font() && overlay->palette() == palette())
        return;
    // As on the root: the old sheet off first, so the new palette is the one it keeps.
    overlay->setStyleSheet(QString());
    overlay->setPalette(palette());
    overlay->setFont(font());
    overlay->setStyleSheet(styleSheet());
    overlay->setProperty(given, styleSheet());
}

void AppRootView::themeOverlaysOutsideRoot()
{
    if (window() == this)
        return;
    for (auto* w : window()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (isOverlayOutsideRoot(w))
            themeOverlay(w);
}

void AppRootView::showEvent(QShowEvent* e)
{
    // The host may have moved the root into its own window since it was built.
    installModalRootPop();
    QWidget::showEvent(e);
}

void AppRootView::applyTextScale()
{
    // Qt has no app-wide text scale: the root's font carries the clamped factor to every page
    // that does not set a size of its own.
    if (!m_scale || !m_theme)
        return;
    QFont f = m_themeFont;
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * m_scale->factors().text);
    else if (f.pixelSize() > 0)
        f.setPixelSize(qRound(f.pixelSize() * m_scale->factors().text));
    setFont(f);
    themeOverlaysOutsideRoot();
}

AppRootView::~AppRootView()
{
    {
        const QScopedValueRollback ours(m_settingAppPalette, true);
        QApplication::setPalette(m_appPaletteBefore);
    }
    if (m_kitEnv) {
        // The hooks reach into this root's scope and containers.
        m_kitEnv->hooks = {};
        // The pages go with this root (its window may be mid-destruction): none of them may
        // rebuild for the cleared session.
        const QSignalBlocker quiet(m_kitEnv);
        m_kitEnv->setSession(std::nullopt);
    }
}

void AppRootView::applyLocale(const QLocale& locale)
{
    Localization::instance().setActiveLocale(locale);
    applyDirection();
    applyThemeNow();
}

void AppRootView::start() { m_navigator->start(); }

QStringList AppRootView::fontFamiliesFor(const QLocale& locale)
{
    const bool arabic = isArabicScript(locale);
    return {ui::fontFamilyFor(arabic), ui::fallbackFontsFor(arabic).value(0)};
}

void AppRootView::applySettings()
{
    // The saved language reaches the active one through the kit's environment (see wireKitEnvironment).
    applyDirection();
    applyThemeNow();
}

void AppRootView::applyAppPalette()
{
    // Under the root's style sheet Qt hands a widget the application palette, not its parent's:
    // a text without a colour of its own reads the theme only when the application has it.
    if (!m_theme)
        return;
    const QPalette wanted = m_theme->palette();
    if (wanted == m_themePaletteOnApp && QGuiApplication::palette() == m_ownAppPalette)
        return;
    const QScopedValueRollback ours(m_settingAppPalette, true);
    QApplication::setPalette(wanted);
    m_themePaletteOnApp = wanted;
    m_ownAppPalette = QGuiApplication::palette();
}

void AppRootView::applyDirection()
{
    const auto& l = Localization::instance();
    QApplication::setLayoutDirection(l.layoutDirection());
    setLayoutDirection(l.layoutDirection());
    if (window())
        window()->setLayoutDirection(l.layoutDirection());
}

void AppRootView::applyThemeNow()
{
    const AppTheme appTheme = m_settingsScope ? m_settingsScope->theme() : AppTheme::defaultTheme();
    const bool platformDark = isDarkPalette(m_platformPalette);
    const bool dark = appTheme.themeMode == ThemeMode::dark || (appTheme.themeMode == ThemeMode::system && platformDark);
    const session::AppSessionSnapshot* snapshot =
        m_deps.appSession && m_deps.appSession->snapshot() ? m_deps.appSession->snapshot().get() : nullptr;
    auto theme = std::make_shared<const ui::Theme>(
        buildDynamicTheme(this, Localization::instance().activeLocale(), dark, snapshot, true, appTheme.density));
    const bool flipped = m_theme && m_theme->isDark() != dark;
    if (flipped)
        crossFadeFromCurrentLook();
    m_theme = theme;
    if (m_kitEnv) {
        // The environment hands the theme to every widget without an override of its own, so
        // it changes before the style sheet makes them re-read it.
        ui::Theme other =
            buildDynamicTheme(this, Localization::instance().activeLocale(), !dark, snapshot, true, appTheme.density);
        m_kitEnv->setPlatformDark(platformDark);
        m_kitEnv->setThemeModeState(appTheme.themeMode);
        m_kitEnv->setThemes(dark ? std::move(other) : *theme, dark ? *theme : std::move(other));
    }
    ui::applyTheme(this, *theme);
    applyAppPalette();
    m_themeFont = font();
    applyTextScale();
    themeOverlaysOutsideRoot();
    // Dialogs and widgets that set a font of their own still get the language's families.
    QApplication::setFont(theme->font(ui::TextRole::bodyMedium));
    QList<QColor> backdrop;
    if (dark)
        for (const QColor& c : ui::StaticKAVTheme::gredScaffoldDark())
            backdrop << c;
    m_navigator->setDarkBackdrop(backdrop);
    if (m_keyboard)
        m_keyboard->setDark(dark);
    // Pages take their colours as they are built, as they take their texts: a switch between
    // light and dark builds the stack again, as a language switch does (the sale lives in the
    // containers and stays).
    if (flipped)
        m_navigator->rebuildPages();
}

} // namespace tavrin
