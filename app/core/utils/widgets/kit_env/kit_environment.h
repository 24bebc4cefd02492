#pragma once

#include "core/constant/session_view.h"
#include "core/l10n/l10n_text.h"
#include "core/utils/widgets/kit_env/kit_theme.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace tavrin::kit {

enum class ThemeMode { system, light, dark };

// The seam between the composite components and the app's containers (settings scope, session
// scope, notification stream, sign-in, landing, router, printer and updater). Components read
// state here and report actions through the hooks; the composition root wires the hooks. A hook
// left unset routes to `notAvailable`, which the router answers with its "not available yet" page.
class KitEnvironment : public QObject {
    Q_OBJECT
public:
    explicit KitEnvironment(QObject* parent = nullptr);

    // --- state
    [[nodiscard]] QString languageCode() const { return m_language; }
    [[nodiscard]] bool isAr() const { return m_language.startsWith(QLatin1String("ar")); }
    [[nodiscard]] bool isEnglish() const { return m_language == QLatin1String("en"); }
    [[nodiscard]] ThemeMode themeMode() const { return m_themeMode; }
    [[nodiscard]] bool platformDark() const { return m_platformDark; }
    [[nodiscard]] bool isDark() const
    {
        return m_themeMode == ThemeMode::dark || (m_themeMode == ThemeMode::system && m_platformDark);
    }
    [[nodiscard]] const KitTheme& theme() const { return m_theme; }
    [[nodiscard]] const std::optional<SessionView>& session() const { return m_session; }
    [[nodiscard]] int unreadCount() const { return m_unread; }
    [[nodiscard]] bool isMacPlatform() const { return m_mac; }
    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }
    [[nodiscard]] Qt::LayoutDirection direction() const { return isAr() ? Qt::RightToLeft : Qt::LeftToRight; }

    // Picks the English or the Arabic literal by the active language.
    [[nodiscard]] QString tr2(const QString& en, const QString& ar) const { return isEnglish() ? en : ar; }
    [[nodiscard]] QString text(const L10nText& t) const { return t.resolve(m_language); }
    // A duration as the platform's motion setting allows it.
    [[nodiscard]] int motion(int ms) const { return m_reduceMotion ? 0 : ms; }

    void setLanguage(const QString& code);
    void setThemeModeState(ThemeMode mode);
    void setPlatformDark(bool dark);
    void setSession(std::optional<SessionView> snapshot);
    void setUnreadCount(int count);
    void setMacPlatform(bool mac) { m_mac = mac; }
    // The light and dark themes in use (the app's, tenant colours included).
    void setThemes(KitTheme light, KitTheme dark);
    void setReduceMotion(bool reduce) { m_reduceMotion = reduce; }

    // --- actions (the settings scope's setLocale / setThemeMode / switchTheme)
    void setLocale(const QString& code);
    void setThemeMode(ThemeMode mode);
    void switchTheme() { setThemeMode(m_themeMode == ThemeMode::light ? ThemeMode::dark : ThemeMode::light); }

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
    // Pops the current page when the navigator can; false when there is nothing to pop.
    bool popPage(QWidget* from) { return hooks.popPage ? hooks.popPage(from) : false; }

Q_SIGNALS:
    void changed();            // language, theme or session changed
    void unreadCountChanged(int count);

private:
    void refreshTheme();

    QString m_language = QStringLiteral("en");
    ThemeMode m_themeMode = ThemeMode::system;
    bool m_platformDark = false;
    bool m_mac = false;
    bool m_reduceMotion = false;
    KitTheme m_light = KitTheme::light();
    KitTheme m_dark = KitTheme::darkTheme();
    KitTheme m_theme = KitTheme::light();
    std::optional<SessionView> m_session;
    int m_unread = 0;
};

// The environment a widget reads: the nearest one set on it or an ancestor (property
// "kitEnvironment"), else the application-wide default.
[[nodiscard]] KitEnvironment* kitEnv(const QWidget* w);
void setKitEnv(QWidget* w, KitEnvironment* env);
[[nodiscard]] KitEnvironment* defaultKitEnv();

// The kit splits every layout at 920 logical pixels.
inline constexpr int kCompactBreakpoint = 920;
[[nodiscard]] int windowWidth(const QWidget* w);
[[nodiscard]] inline bool isCompactWidth(int width) { return width < kCompactBreakpoint; }

} // namespace tavrin::kit
