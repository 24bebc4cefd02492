/*
 * Declares an application bar widget that takes all its settings in one Params value and keeps
 * them as a member. Size and title queries are const, while the setters replace the settings
 * identity and rows after construction. Child controls are looked up by name, and the bar holds
 * them, its search editor, the watched window and the settings content through QPointer. Such a
 * pointer turns null when its object is destroyed, so test it before each use.
 */
#pragma once

#include "core/utils/widgets/app_bar/notification_tab.h"
#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/settings/setting_modal.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace tavrin::ui {

class CompactSidebarDrawer;
class KitIconButton;

enum class WideAppBarLogoVariant { tenant, kav };

class WideAppBar : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::function<void()> onBack;
        bool showBack = true;
        std::optional<Glyph> backBtn;
        bool showNotifications = false;
        bool showSettings = true;
        bool showLogo = true;
        bool opaqueBackground = true;
        QList<QWidget*> wideLeading;
        QWidget* wideCenter = nullptr;
        QList<QWidget*> wideTrailing;
        bool menuWhenCompact = false;
        std::optional<SettingProfileConfig> settingsProfile;
        // The optional keeps two cases apart: no list given at all, and a list given that has no
        // rows.
        std::optional<QList<SettingOptionConfig>> settingsOptions;
        // The builder receives the tap action and the compact flag and returns the widget to use,
        // so a custom settings button gets its behaviour handed in instead of supplying it.
        std::function<QWidget*(std::function<void()> tap, bool isCompact)> settingsButtonBuilder;
        bool showModePill = true;
        bool showSearch = false;
        bool showLanguage = false;
        bool showDarkMode = false;
        WideAppBarLogoVariant logoVariant = WideAppBarLogoVariant::tenant;
        std::optional<QString> companyName;
        std::optional<QString> locationName;
    };
    explicit WideAppBar(Params params, QWidget* parent = nullptr);

    // Depends on showSearch alone: 72 with the search field, 60 without. The compact state and the
    // other params play no part.
    [[nodiscard]] int preferredHeight() const { return m_p.showSearch ? 72 : 60; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool isCompact() const;

    [[nodiscard]] static KitIconButton* buildIconButton(Glyph icon, std::function<void()> onTap, const QString& tooltip,
                                                        bool glassy, bool isCompact, KitEnvironment* env,
                                                        QWidget* parent = nullptr);
    // The end drawer for a compact window; none on a wide one.
    [[nodiscard]] static CompactSidebarDrawer* buildAppCompactSettingsDrawer(
        QWidget* context, std::optional<SettingProfileConfig> settingsProfile = std::nullopt,
        std::optional<QList<SettingOptionConfig>> settingsOptions = std::nullopt,
        std::optional<QList<SettingOptionConfig>> drawerOnlyOptions = std::nullopt);

    [[nodiscard]] QString titleLine() const;
    [[nodiscard]] QString subtitleLine() const;
    // The device-mode pill's label (capitals) or none.
    [[nodiscard]] std::optional<QString> modePillLabel() const;
    // The identity the settings surface shows from now on, an open one included (a page that learns it later).
    void setSettingsProfile(std::optional<SettingProfileConfig> profile);
    // The reference points into this bar's own params, so copy the value if it has to outlive the
    // bar.
    [[nodiscard]] const std::optional<SettingProfileConfig>& settingsProfile() const { return m_p.settingsProfile; }
    // The rows the settings surface shows from now on, an open one included (a page whose rows change).
    void setSettingsOptions(std::optional<QList<SettingOptionConfig>> options);
    [[nodiscard]] QWidget* control(const QString& name) const; // "back", "settings", "language", "theme", "bell", "search", "liveDot", "identity"
    [[nodiscard]] NotificationTab* bell() const;
    [[nodiscard]] int bellRebuilds() const { return m_bellBuilds; }
    void runSettingsAction();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent*) override;

private:
    void rebuild();
    void rebuildBell();
    QWidget* identityBlock(bool compact);
    QWidget* identityCard();

    Params m_p;
    // Keyed by control name. An entry can outlive its widget, in which case the key is still there
    // but the pointer reads null.
    QMap<QString, QPointer<QWidget>> m_controls;
    QPointer<QWidget> m_bellHost;
    QPointer<QLineEdit> m_searchEditor;
    // A plain counter behind bellRebuilds(), which lets a caller see how often the bell was built.
    int m_bellBuilds = 0;
    bool m_lastCompact = false;
    QPointer<QWidget> m_watchedWindow;
    QPointer<SettingMenuContent> m_openSettings;
};

} // namespace tavrin::ui
