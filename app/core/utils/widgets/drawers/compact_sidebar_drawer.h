#pragma once

#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/settings/setting_modal.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace tavrin::ui {

struct CompactSidebarDrawerAction {
    QString title;
    std::optional<QString> subtitle;
    Glyph icon = Glyph::gear;
    std::function<void()> onTap;
    bool isDestructive = false;
};

// The generic drawer: header (logo, title, subtitle, close), the actions, the bottom actions and
// a settings card with the theme and language choices.
class CompactSidebarDrawer : public QWidget {
    Q_OBJECT
public:
    CompactSidebarDrawer(QString title, QWidget* subtitle, QList<CompactSidebarDrawerAction> actions, QWidget* logo,
                         QList<CompactSidebarDrawerAction> bottomActions, QWidget* parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] const QList<CompactSidebarDrawerAction>& actions() const { return m_actions; }
    [[nodiscard]] const QList<CompactSidebarDrawerAction>& bottomActions() const { return m_bottom; }
    [[nodiscard]] QWidget* tile(const QString& title) const;
    [[nodiscard]] KitPillToggle* modeChoice() const { return m_mode; }
    [[nodiscard]] KitPillToggle* languageChoice() const { return m_language; }
    [[nodiscard]] QWidget* closeButton() const { return m_close; }
    // Closes the drawer: the end-drawer host it sits in, else the drawer hides.
    void closeDrawer();

private:
    QWidget* makeTile(const CompactSidebarDrawerAction& a);
    QWidget* settingsSection();

    QString m_title;
    QList<CompactSidebarDrawerAction> m_actions;
    QList<CompactSidebarDrawerAction> m_bottom;
    QMap<QString, QWidget*> m_tiles;
    KitPillToggle* m_mode = nullptr;
    KitPillToggle* m_language = nullptr;
    QWidget* m_close = nullptr;
};

// Builds the settings drawer of compact windows from the page's entries and the session.
struct AppCompactSettingsDrawer {
    static CompactSidebarDrawer* build(KitEnvironment* env, std::optional<SettingProfileConfig> profile = std::nullopt,
                                       std::optional<QList<SettingOptionConfig>> settingsOptions = std::nullopt,
                                       std::optional<QList<SettingOptionConfig>> drawerOnlyOptions = std::nullopt,
                                       QWidget* parent = nullptr);
};

// The segmented language toggle ("ع" / "EN") and theme toggle (light / dark) of the sign-in pages.
KitPillToggle* AppLocaleToggle(KitEnvironment* env, bool compact, QWidget* parent = nullptr);
KitPillToggle* AppThemeToggle(KitEnvironment* env, bool compact, QWidget* parent = nullptr);

} // namespace tavrin::ui
