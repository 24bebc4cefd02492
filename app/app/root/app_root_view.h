#pragma once

#include "core/di/shared_scope.h"
#include "core/utils/layout/density_preference.h"

#include <QFont>
#include <QLocale>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace tavrin {

class AppShortcuts;
class AuthFlowProgressGate;
class ScreenScale;
class OnscreenKeyboardHost;
class Navigator;
class RouterSession;
class SettingsBloc;
class SettingsScope;
class SessionViewSource;

namespace auth {
class AuthSessionGuard;
}

class Clock;

namespace authenticate {
class AuthBloc;
} // namespace authenticate

namespace session {
class AppSessionBloc;
struct AppSessionSnapshot;
} // namespace session

namespace ui {
class Theme;
class KitEnvironment;
class KitTimeLease;
} // namespace ui

// What the root view is built from: the early dependencies of the composition. The rest (the
// sign-in and administrator containers, the clock, the pages' services) comes from the locator,
// and a missing registration fails the build of the root or of the page that needs it.
struct RootDependencies {
    std::shared_ptr<SettingsBloc> settings;                // none: default language and theme
    std::shared_ptr<session::AppSessionBloc> appSession;  // none: the locator's
    std::shared_ptr<SessionViewSource> sessionView = nullptr; // none: the locator's
};

// The theme of a window for a language and brightness: Almarai first for Arabic script, the
// active tenant's colours when asked for and both are valid hex colours.
[[nodiscard]] ui::Theme buildDynamicTheme(const QWidget* context, const QLocale& locale, bool dark,
                                          const session::AppSessionSnapshot* snapshot,
                                          bool applyTenantColors = true,
                                          DensityPreference density = DensityPreference::comfortable);

// The root view: the router's navigator with every routed page, the app-wide containers, the
// global shortcuts, and the window's language, direction (Arabic turns it right-to-left) and
// theme, rebuilt when the settings or the session snapshot change.
class AppRootView : public QWidget {
    Q_OBJECT
public:
    AppRootView(ServiceLocator& locator, RootDependencies deps, QWidget* parent = nullptr);
    ~AppRootView() override;

    [[nodiscard]] Navigator* navigator() const { return m_navigator; }
    [[nodiscard]] AppShortcuts* shortcuts() const { return m_shortcuts; }
    [[nodiscard]] OnscreenKeyboardHost* onscreenKeyboard() const { return m_keyboard; }
    // The containers this root shares with its pages.
    [[nodiscard]] SharedScope& providers() { return *m_providers; }
    [[nodiscard]] RouterSession* routerSession() const { return m_routerSession; }
    [[nodiscard]] SettingsScope* settingsScope() const { return m_settingsScope; }
    [[nodiscard]] const ui::Theme& theme() const { return *m_theme; }
    // The 401 policy's listener.
    [[nodiscard]] auth::AuthSessionGuard* authGuard() const { return m_guard; }
    // The composites' environment this root feeds: the application-wide one.
    [[nodiscard]] ui::KitEnvironment* kitEnvironment() const { return m_kitEnv; }
    // The progress dialog over every page while a signed-in user's access flow runs.
    [[nodiscard]] AuthFlowProgressGate* progressGate() const { return m_gate; }
    [[nodiscard]] ScreenScale* screenScale() const { return m_scale; }

    // Applies a locale to the whole window: language of the texts, layout direction and fonts.
    void applyLocale(const QLocale& locale);

    // Opens the first route.
    void start();

    [[nodiscard]] static QStringList fontFamiliesFor(const QLocale& locale);

    // The overlay fading the old look out after a theme change; none when none runs.
    [[nodiscard]] QWidget* themeCrossFade() const { return m_crossFade; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireKitEnvironment(ServiceLocator& locator, std::shared_ptr<authenticate::AuthBloc> auth);
    void pushSessionToKit();
    void installModalRootPop();
    [[nodiscard]] bool isOverlayOutsideRoot(const QWidget* w) const;
    void themeOverlay(QWidget* overlay);
    void themeOverlaysOutsideRoot();
    void applySettings();
    void applyDirection();
    void applyAppPalette();
    void applyThemeNow();
    void applyTextScale();
    void crossFadeFromCurrentLook();
    void installAuthGuard(ServiceLocator& locator, std::shared_ptr<authenticate::AuthBloc> auth);

    // Declared first, so the kit runs on the app's time until the rest of the root has gone.
    std::unique_ptr<ui::KitTimeLease> m_kitTime;
    SharedScopeLease m_providers;
    RootDependencies m_deps;
    SettingsScope* m_settingsScope = nullptr;
    RouterSession* m_routerSession = nullptr;
    Navigator* m_navigator = nullptr;
    AppShortcuts* m_shortcuts = nullptr;
    OnscreenKeyboardHost* m_keyboard = nullptr;
    std::shared_ptr<const ui::Theme> m_theme;
    std::shared_ptr<Clock> m_clock;
    auth::AuthSessionGuard* m_guard = nullptr;
    ui::KitEnvironment* m_kitEnv = nullptr;
    AuthFlowProgressGate* m_gate = nullptr;
    ScreenScale* m_scale = nullptr;
    QFont m_themeFont; // the theme's font before the text scale
    QPointer<QWidget> m_crossFade;
    bool m_themeQueued = false;
    QPalette m_platformPalette;   // the platform's, last seen
    QPalette m_appPaletteBefore;  // the application's before this root, given back when it goes
    QPalette m_themePaletteOnApp; // the theme's palette last put on the application
    QPalette m_ownAppPalette;     // the application palette that gave
    bool m_settingAppPalette = false;
};

} // namespace tavrin
