/*
 * Provides the app's top bar in a wide and a compact form, along with the notification bell and
 * live dot. Each bar takes one Params struct by value in its constructor and keeps it, and its
 * preferred height is computed from that copy. AdaptiveAppBar::of chooses between the two from a
 * window width and hands the result back as a plain QWidget. The wide bar tracks its child widgets
 * through guarded pointers because it has rebuild steps, while the compact bar holds a normal row
 * and a search row as members.
 */
#pragma once

#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/settings/setting_modal.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

// Forward declarations are enough here because these types appear only as pointers; code that
// calls their methods needs the full headers.
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVariantAnimation;

namespace tavrin::kit {

class AppSearchBar;
class CompactSidebarDrawer;
class KitIconButton;

enum class WideAppBarLogoVariant { tenant, kav };

// The notification bell with its unread badge.
class NotificationTab : public QWidget {
    Q_OBJECT
public:
    NotificationTab(QString countText, bool hasUnread, bool glassy, bool compact, QWidget* parent = nullptr);
    // Follows the unread flag alone and ignores the text, so a count of "0" with hasUnread set
    // still reports a badge.
    [[nodiscard]] bool badgeShown() const { return m_hasUnread; }
    [[nodiscard]] QString countText() const { return m_count; }
    // 4 for counts up to 90 (or texts that are no number), 2 above 90.
    [[nodiscard]] static int badgePadding(const QString& countText);
    [[nodiscard]] KitIconButton* button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_count;
    bool m_hasUnread;
    KitIconButton* m_button;
};

// Opens the notification list (the notifications feature's content) and returns at once.
void NotificationListModalShow(QWidget* from);

// The pulsing green dot of a device bound to a location.
class LiveStatusDot : public QWidget {
    Q_OBJECT
public:
    explicit LiveStatusDot(QWidget* parent = nullptr);
    // The halo at controller value t (0..1, eased): diameter 8 + 4t, opacity (1 − t)·0.18.
    struct Halo { double diameter; double opacity; };
    // Static and free of widget state, so the curve can be checked without a running animation. At
    // t = 0.5 the diameter is 8 + 2 = 10 and the opacity 0.5 · 0.18 = 0.09; at t = 1 the halo is
    // 12 wide and fully transparent.
    [[nodiscard]] static Halo halo(double t);
    [[nodiscard]] bool isPulsing() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QVariantAnimation* m_pulse;
};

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
        // These are bare pointers, and a Qt widget has one parent at a time, so one set of Params
        // can't fill two live bars with the same widgets.
        QList<QWidget*> wideLeading;
        QWidget* wideCenter = nullptr;
        QList<QWidget*> wideTrailing;
        bool menuWhenCompact = false;
        std::optional<SettingProfileConfig> settingsProfile;
        // Unset and an empty list are different values here: nullopt means the caller gave no
        // options, while an empty list is an explicit choice of none.
        std::optional<QList<SettingOptionConfig>> settingsOptions;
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

    // The search field adds 12 pixels: 72 with showSearch, 60 without. Only that flag counts, not
    // whether the bar is compact.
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
    // Looks up by string, so a misspelled name can't be caught at compile time. Callers should be
    // ready for null, since the guarded entries clear themselves when their widget is destroyed.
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
    // QPointer values turn null when a control is deleted, but the key stays in the map; finding a
    // key therefore doesn't prove that its widget still exists.
    QMap<QString, QPointer<QWidget>> m_controls;
    QPointer<QWidget> m_bellHost;
    QPointer<QLineEdit> m_searchEditor;
    int m_bellBuilds = 0;
    bool m_lastCompact = false;
    // Guarded because the window is a separate object whose lifetime this bar doesn't control.
    QPointer<QWidget> m_watchedWindow;
};

class CompactAppBar : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString title;
        bool showBack = true;
        std::function<void()> onBack;
        std::optional<Glyph> backBtn;
        std::optional<QString> searchHint;
        std::function<void(const QString&)> onSearch;
        std::function<void()> onFilter;
        QList<QWidget*> compactActions;
        QWidget* compactLeading = nullptr;
        QWidget* compactTitleWidget = nullptr;
        bool centerTitle = true;
        QWidget* compactBackground = nullptr;
        bool frosted = false;
        // Only an unset value falls back to 120 in preferredHeight(); an explicit 0 is kept as 0.
        std::optional<int> compactHeight;
        TimerFactory* timers = nullptr;
    };
    explicit CompactAppBar(Params params, QWidget* parent = nullptr);
    [[nodiscard]] int preferredHeight() const { return m_p.compactHeight.value_or(120); }
    // The width of 400 is just a hint for layouts; the height follows preferredHeight(), so the
    // two can't disagree.
    [[nodiscard]] QSize sizeHint() const override { return {400, preferredHeight()}; }
    [[nodiscard]] bool isSearching() const { return m_searching; }
    [[nodiscard]] QWidget* searchButton() const { return m_searchButton; }
    [[nodiscard]] QWidget* filterButton() const { return m_filterButton; }
    [[nodiscard]] KitIconButton* backButton() const { return m_back; }
    [[nodiscard]] AppSearchBar* searchBar() const { return m_search; }
    [[nodiscard]] QWidget* closeSearchButton() const { return m_closeSearch; }
    [[nodiscard]] QWidget* currentRow() const;
    void openSearch();
    void closeSearch();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    Params m_p;
    bool m_searching = false;
    // Plain pointers, unlike the wide bar's QPointers: they don't become null if a widget is
    // deleted elsewhere, so these children must not be destroyed behind the bar's back.
    QWidget* m_normalRow = nullptr;
    QWidget* m_searchRow = nullptr;
    KitIconButton* m_back = nullptr;
    QWidget* m_searchButton = nullptr;
    QWidget* m_filterButton = nullptr;
    AppSearchBar* m_search = nullptr;
    QWidget* m_closeSearch = nullptr;
    QLineEdit* m_editor = nullptr;
};

// Picks the wide bar from 920 logical pixels and the compact bar below, from one set of arguments.
struct AdaptiveAppBar {
    // Merges fields of both Params structs. Some have a counterpart in just one bar: onFilter and
    // compactHeight exist only in the compact one, showLanguage and wideTrailing only in the wide
    // one. A bar can't change its class afterwards, so a window going from 920 to 919 needs
    // another call to of().
    struct Options {
        std::optional<Glyph> backBtn;
        bool centerTitle = true;
        QList<QWidget*> compactActions;
        QWidget* compactBackground = nullptr;
        std::optional<int> compactHeight;
        QWidget* compactLeading = nullptr;
        QWidget* compactTitleWidget = nullptr;
        std::function<void()> onBack;
        std::function<void()> onFilter;
        bool showBack = true;
        bool showDarkMode = false;
        bool showLanguage = false;
        bool showSearch = false;
        QList<QWidget*> wideTrailing;
    };
    // `windowWidth` is the window's logical width at build time.
    static QWidget* of(QWidget* parent, int windowWidth, const QString& title, Options options);
    // Takes the base type because of() returns a QWidget*, which hides the preferredHeight() that
    // each bar class defines for itself without a shared virtual.
    [[nodiscard]] static int preferredHeight(QWidget* bar);
};

} // namespace tavrin::kit
