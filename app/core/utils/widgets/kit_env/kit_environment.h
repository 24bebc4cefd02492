#pragma once

#include "core/constant/session_view.h"
#include "core/l10n/l10n_text.h"
#include "core/settings/domain/app_theme.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/common/image_stores.h"
#include "core/utils/widgets/kit_env/kit_theme.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tavrin {
class Clock;
class Localization;
class Navigator;
class TimerFactory;
} // namespace tavrin

namespace tavrin::ui {

class OnscreenKeyboard;
class TicketChatPort;


// The one environment of the kit: the seam between the components and the app's containers
// (settings scope, session scope, notification stream, sign-in, landing, router, printer and
// updater). Components read language, direction, theme mode and theme here and report actions
// through the hooks; the composition root feeds it from the settings and wires the hooks. A hook
// left unset routes to `notAvailable`, which the router answers with its "not available yet" page.
class KitEnvironment : public QObject {
    Q_OBJECT
public:
    // An environment with a language of its own (a nested surface, a test).
    explicit KitEnvironment(QObject* parent = nullptr);
    // An environment that reads (and sets) the given active language.
    explicit KitEnvironment(Localization& language, QObject* parent = nullptr);

    // --- state
    // "ar" or "en": the active language of the environment's localization.
    [[nodiscard]] QString languageCode() const;
    [[nodiscard]] bool isAr() const;
    [[nodiscard]] bool isEnglish() const { return !isAr(); }
    [[nodiscard]] ThemeMode themeMode() const { return m_themeMode; }
    [[nodiscard]] bool platformDark() const { return m_platformDark; }
    [[nodiscard]] bool isDark() const
    {
        return m_themeMode == ThemeMode::dark || (m_themeMode == ThemeMode::system && m_platformDark);
    }
    [[nodiscard]] const Theme& theme() const { return m_theme; }
    [[nodiscard]] const std::optional<SessionView>& session() const { return m_session; }
    [[nodiscard]] int unreadCount() const { return m_unread; }
    [[nodiscard]] const ImageStores& imageStores() const { return m_images; }
    // The keyboard the root places over every page: fields attached without one use it.
    [[nodiscard]] OnscreenKeyboard* onscreenKeyboard() const;
    [[nodiscard]] bool isMacPlatform() const { return m_mac; }
    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }
    [[nodiscard]] Qt::LayoutDirection direction() const { return isAr() ? Qt::RightToLeft : Qt::LeftToRight; }

    // The English or the Arabic literal by the active language.
    [[nodiscard]] QString tx(const QString& en, const QString& ar) const { return isAr() ? ar : en; }
    [[nodiscard]] QString text(const L10nText& t) const { return t.resolve(languageCode()); }
    // A duration as the platform's motion setting allows it.
    [[nodiscard]] int motion(int ms) const { return m_reduceMotion ? 0 : ms; }
    // The clock and timers that timed components (flash cards, shimmers, page moves) run on: the
    // app's, which the root hands in; a nested environment without its own runs on the
    // application-wide one's. With none, reading either throws std::logic_error, as a page built
    // without them does.
    [[nodiscard]] const Clock& clock() const;
    [[nodiscard]] TimerFactory& timers() const;
    [[nodiscard]] bool hasTimeSource() const;

    // Sets the active language (an unsupported one falls back to English).
    void setLanguage(const QString& code);
    void setThemeModeState(ThemeMode mode);
    void setPlatformDark(bool dark);
    void setSession(std::optional<SessionView> snapshot);
    void setUnreadCount(int count);
    void setMacPlatform(bool mac) { m_mac = mac; }
    // The light and dark themes in use (the app's, tenant colours included).
    void setThemes(Theme light, Theme dark);
    void setReduceMotion(bool reduce) { m_reduceMotion = reduce; }
    // Both outlive their use here; null takes this environment's own away.
    void setTimeSource(const Clock* clock, TimerFactory* timers)
    {
        m_clock = clock;
        m_timers = timers;
    }
    void setImageStores(ImageStores stores) { m_images = std::move(stores); }
    void setOnscreenKeyboard(OnscreenKeyboard* keyboard);

    // --- actions (the settings scope's setLocale / setThemeMode / switchTheme)
    void setLocale(const QString& code);
    void setThemeMode(ThemeMode mode);
    // To the other look from the one shown: following a light system, the first press is dark.
    void switchTheme() { setThemeMode(isDark() ? ThemeMode::light : ThemeMode::dark); }

    struct Hooks {
        std::function<void(const QString&)> setLocale;       // settings scope
        std::function<void(ThemeMode)> setThemeMode;          // settings scope
        std::function<void()> goLanding;                      // router
        std::function<void(QWidget*)> openCommandPalette;     // global search
        std::function<void(QWidget*)> openNotificationList;   // notifications
        std::function<void()> requestInbox;                   // notification stream
        std::function<void(QWidget*, std::function<void()>)> openPrinterConfig;
        std::function<void()> checkForUpdate;                 // desktop updater
        std::function<void(QWidget*)> openAdminPanel;         // admin access guard
        std::function<void()> sendUpdateVersion;              // landing container
        std::function<void()> logout;                         // sign-in container
        std::function<void(std::function<void(std::optional<QString>)>)> loadPrinterName;
        std::function<std::optional<QString>()> configuredPrinterLabel;
        std::function<void(std::function<void(QString)>)> loadAppVersion;
        std::function<void(const QString&)> notAvailable;     // router's "not available yet" page
        std::function<bool(QWidget*)> popPage;                // router: pops when it can
        std::function<Navigator*()> rootNavigator;            // router: the application's navigator
        std::function<void(QWidget*)> openSupportChat;        // support tickets: the ticket sheet
        std::function<void(QWidget*)> openTicketForm;         // support tickets: the sheet on its create form
        std::function<TicketChatPort*()> ticketChats;         // support tickets: what the floating button reads
    };
    Hooks hooks;

    void goLanding();
    void openCommandPalette(QWidget* from);
    void openNotificationList(QWidget* from);
    void requestInbox();
    void openPrinterConfig(QWidget* from, std::function<void()> closed);
    void checkForUpdate();
    void openAdminPanel(QWidget* from);
    void sendUpdateVersion();
    void logout();
    void loadPrinterName(std::function<void(std::optional<QString>)> done);
    [[nodiscard]] std::optional<QString> configuredPrinterLabel() const;
    void loadAppVersion(std::function<void(QString)> done);
    void notAvailable(const QString& feature);
    // The support-ticket sheet; without it bound, the router's "not available yet".
    void openSupportChat(QWidget* from);
    // The ticket sheet on its create form, whatever ticket was open; without it bound, the
    // router's "not available yet".
    void openTicketForm(QWidget* from);
    // The support-ticket container as the floating buttons see it; none while tickets are not bound.
    [[nodiscard]] TicketChatPort* ticketChats() const { return hooks.ticketChats ? hooks.ticketChats() : nullptr; }
    // Pops the current page when the navigator can; false when there is nothing to pop.
    bool popPage(QWidget* from) { return hooks.popPage ? hooks.popPage(from) : false; }
    // The application's navigator, for what runs after its own page or modal is gone; none
    // before the root is built.
    [[nodiscard]] Navigator* rootNavigator() const { return hooks.rootNavigator ? hooks.rootNavigator() : nullptr; }

Q_SIGNALS:
    void changed();            // language, theme or session changed
    void unreadCountChanged(int count);

private:
    friend class KitTimeLease;
    void refreshTheme();

    Localization* m_language;
    ThemeMode m_themeMode = ThemeMode::system;
    bool m_platformDark = false;
    bool m_mac = false;
    bool m_reduceMotion = false;
    const Clock* m_clock = nullptr;
    TimerFactory* m_timers = nullptr;
    Theme m_light = kitDefaultTheme(false);
    Theme m_dark = kitDefaultTheme(true);
    Theme m_theme = kitDefaultTheme(false);
    std::optional<SessionView> m_session;
    int m_unread = 0;
    ImageStores m_images;
    QPointer<QObject> m_keyboard;
    std::shared_ptr<const void> m_keptTime; // a source the environment was left to keep
};

// Hands an environment a clock and timers while it lives: the root the app's, a screen test its
// fake time. The environment's source before it comes back when it goes; an environment that had
// none keeps this one, since what stood under the root (its window's overlays) may still run as
// it goes.
class KitTimeLease {
public:
    KitTimeLease(KitEnvironment& env, std::shared_ptr<const Clock> clock, std::shared_ptr<TimerFactory> timers);
    // Unowned: both outlive the lease.
    KitTimeLease(KitEnvironment& env, const Clock& clock, TimerFactory& timers);
    ~KitTimeLease();
    KitTimeLease(const KitTimeLease&) = delete;
    KitTimeLease& operator=(const KitTimeLease&) = delete;

private:
    QPointer<KitEnvironment> m_env;
    const Clock* m_clockBefore;
    TimerFactory* m_timersBefore;
    std::shared_ptr<const Clock> m_clock;
    std::shared_ptr<TimerFactory> m_timers;
};

// The environment a widget reads: the nearest one set on it or an ancestor (property
// "kitEnvironment"), else the application-wide default.
[[nodiscard]] KitEnvironment* kitEnv(const QWidget* w);
void setKitEnv(QWidget* w, KitEnvironment* env);
[[nodiscard]] KitEnvironment* defaultKitEnv();

// The bilingual text of a screen: the English literal in English, the Arabic one otherwise, by
// the widget's language (its environment's, see Ctx::isAr; the application's without a widget).
[[nodiscard]] QString tx(const QWidget* w, const char* en, const char* ar);
[[nodiscard]] inline QString tx(const char* en, const char* ar) { return tx(nullptr, en, ar); }

// The kit splits every layout at 920 logical pixels.
inline constexpr int kCompactBreakpoint = 920;
[[nodiscard]] inline bool isCompactWidth(double width) { return width < kCompactBreakpoint; }

} // namespace tavrin::ui
