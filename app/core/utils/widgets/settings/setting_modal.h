#pragma once

#include "core/settings/domain/app_theme.h"
#include "core/utils/widgets/kit_env/kit_icons.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace tavrin::ui {

class KitEnvironment;
class KitOverlay;
class KitPillButton;

// A settings entry a page supplies (replaces the default entries).
struct SettingOptionConfig {
    Glyph icon = Glyph::gear;
    QColor iconBackground;
    QColor iconColor;
    QString title;
    QString subtitle;
    QString actionLabel;
    std::function<void()> onTap;
};

// The identity a page may impose on the header.
struct SettingProfileConfig {
    QString name;
    QString role;
    Glyph icon = Glyph::person;
};

// Initials of the first two words, upper case; empty for a blank name.
[[nodiscard]] QString getNameInitials(const QString& name);
// A stable light colour for a text: hue from a generator seeded with the text's hash.
[[nodiscard]] QColor getRandomLightColor(const QString& text, bool dark);

// Where the wide panel sits: width and height clamped from the window, its end edge 12 from the
// window's end edge and its top 70 below the top inset (under the wide app bar).
struct FloatingSideSheetType {
    double width = 0, height = 0;
    QPointF offset; // from the bottom-right corner of the available area to the panel's top-left
    Qt::Alignment scaleAlignment = Qt::AlignBottom | Qt::AlignRight;
    static FloatingSideSheetType forSettings(QSizeF window, double topInset, bool rtl);
    [[nodiscard]] QRectF place(QSizeF available) const
    {
        return {available.width() - offset.x(), available.height() - offset.y(), width, height};
    }
};

// The content of the settings panel and sheet: profile, theme and language, settings rows and,
// in the personal modes, log out.
class SettingMenuContent : public QWidget {
    Q_OBJECT
public:
    SettingMenuContent(std::optional<SettingProfileConfig> profile, std::optional<QList<SettingOptionConfig>> options,
                       QWidget* opener, QWidget* parent = nullptr);

    [[nodiscard]] QString profileName() const;
    [[nodiscard]] QString profileRole() const;
    [[nodiscard]] QString initials() const { return getNameInitials(profileName()); }
    [[nodiscard]] QString versionText() const { return m_version; }
    [[nodiscard]] std::optional<QString> printerSummary() const { return m_printer; }
    [[nodiscard]] QStringList rowTitles() const;
    [[nodiscard]] QString rowSubtitle(const QString& title) const;
    [[nodiscard]] KitPillButton* rowAction(const QString& title) const;
    [[nodiscard]] bool hasLogout() const { return m_logout != nullptr; }
    [[nodiscard]] QWidget* logoutButton() const { return m_logout; }
    // The four pills: "light", "dark", "ar", "en".
    [[nodiscard]] KitPillButton* pill(const QString& name) const;
    [[nodiscard]] bool pillSelected(const QString& name) const;
    void loadPrinterSummary();
    // A page whose rows change while the surface is open (the till's unsent sales) shows the new
    // rows at once rather than on the next opening.
    void setOptions(std::optional<QList<SettingOptionConfig>> options);
    void setProfile(std::optional<SettingProfileConfig> profile);

Q_SIGNALS:
    void closeRequested();

private:
    void build();
    void onLocaleChanged(const QString& code);
    void onThemeChosen(ThemeMode mode);
    // Runs `apply`, closes the surface and opens it again once `done` holds.
    void switchAndReopen(const std::function<void()>& apply, std::function<bool()> done,
                         std::optional<QString> localeOverride);

    std::optional<SettingProfileConfig> m_profile;
    std::optional<QList<SettingOptionConfig>> m_options;
    QPointer<QWidget> m_opener;
    QString m_version = QStringLiteral("...");
    std::optional<QString> m_printer;
    QWidget* m_logout = nullptr;
    QMap<QString, KitPillButton*> m_pills;
    QMap<QString, bool> m_pillOn;
    struct Row { QString title; QLabel* subtitle; KitPillButton* action; };
    QList<Row> m_rows;
};

// Opens the settings surface from `from`: a floating panel on a wide window, a bottom sheet on a
// compact one. Returns at once with the overlay that holds it.
KitOverlay* SettingModal(QWidget* from, std::optional<QString> localeOverride = std::nullopt,
                         std::optional<QList<SettingOptionConfig>> options = std::nullopt,
                         std::optional<SettingProfileConfig> profile = std::nullopt);

} // namespace tavrin::ui
