#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/layout/tonal_palette.h"

#include <QFont>
#include <QPalette>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

namespace tavrin::ui {

enum class TextRole {
    displayLarge, displayMedium, displaySmall,
    headlineLarge, headlineMedium, headlineSmall,
    titleLarge, titleMedium, titleSmall,
    bodyLarge, bodyMedium, bodySmall,
    labelLarge, labelMedium, labelSmall
};

struct TextStyle {
    QString family;
    QStringList fallback;
    double size = 14;
    int weight = 400;        // 100..900
    double height = 1.0;     // line height as a multiple of the size
    double letterSpacing = 0;
    QColor color;            // invalid: the caller's colour

    [[nodiscard]] QFont font() const;
    [[nodiscard]] TextStyle withWeight(int w) const { auto s = *this; s.weight = w; return s; }
    [[nodiscard]] TextStyle withSize(double px) const { auto s = *this; s.size = px; return s; }
    [[nodiscard]] TextStyle withColor(const QColor& c) const { auto s = *this; s.color = c; return s; }
    [[nodiscard]] TextStyle withHeight(double h) const { auto s = *this; s.height = h; return s; }
    [[nodiscard]] double lineHeightPx() const { return size * height; }
};

struct TextTheme {
    std::array<TextStyle, 15> styles;
    [[nodiscard]] const TextStyle& operator[](TextRole r) const { return styles[static_cast<int>(r)]; }
};

// Fifteen roles by tier and script: Arabic columns for Arabic script, compact ones on compact tiers.
[[nodiscard]] TextTheme buildTextTheme(DeviceClass tier, const QString& family, const QStringList& fallback,
                                       bool arabicScript);

// "Almarai" for Arabic script, else "Poppins"; the other family is the fallback.
[[nodiscard]] QString fontFamilyFor(bool arabicScript);
[[nodiscard]] QStringList fallbackFontsFor(bool arabicScript);

// Settings of the page-based modal sheets.
struct ModalSheetTheme {
    QColor background;
    double elevation = 6;
    QColor barrier = QColor::fromRgba(0x42000000);
};

// Sizes of the component overrides, read by the kit and put into the style sheet.
struct ComponentThemes {
    double cardRadius = 12;
    double dialogRadius = 28;
    QColor dialogBackground;
    QColor bottomSheetBackground;
    QColor bottomSheetBarrier;
    bool bottomSheetDragHandle = false;
    double inputMinHeight = 56;
    double inputDisabledBorderRadius = 8;
    double filledButtonMinHeight = 56;
    double elevatedButtonMinHeight = 32;
    double buttonMinWidth = 64;
    double iconButtonPadding = 8;
    double iconButtonRadius = 8;
    double listTileRadius = 8;
    double listTileMinVerticalPadding = 4;
    QColor appBarBackground;
    double toolbarHeight = 48;
    double snackBarRadius = 8;
    QColor dividerColor;
    double dividerThickness = 1;
    int tooltipWaitMs = 500;
    int tooltipShowMs = 2000;
};

enum class PageTransition { none, zoom, cupertinoSlide, fadeUpwards };
// Per platform; none when animations are disabled.
[[nodiscard]] PageTransition pageTransitionFor(TargetPlatform p, bool animationsDisabled);

struct ThemeInputs {
    KeyColors colors = KeyColors::schemeLight();
    DensityPreference preference = DensityPreference::comfortable;
    DeviceClass tier = DeviceClass::desktop;
    QString fontFamily = QStringLiteral("Poppins");
    QStringList fallback = {QStringLiteral("Almarai")};
    InputKind inputKind = InputKind::pointer;
    bool arabicScript = false;
};

// One theme per mode: scheme, type scale, tokens and component settings, plus the palette,
// font and style sheet it hands to Qt. Components read it through themeOf(widget).
class Theme {
public:
    ColorScheme scheme;
    TextTheme text;
    AppDensity density;
    AppColors colors;
    ModalSheetTheme sheetTheme;
    ComponentThemes components;
    QColor scaffoldBackground;
    InputKind inputKind = InputKind::pointer;
    DeviceClass tier = DeviceClass::desktop;
    bool arabicScript = false;
    // A theme built without extensions reads the fixed defaults (light colours, desktop density).
    bool hasExtensions = true;

    [[nodiscard]] bool isDark() const { return scheme.isDark(); }
    [[nodiscard]] const TextStyle& style(TextRole r) const { return text[r]; }
    [[nodiscard]] QFont font(TextRole r) const { return text[r].font(); }
    [[nodiscard]] AppColors appColors() const { return hasExtensions ? colors : AppColors::light(); }
    [[nodiscard]] AppDensity appDensity() const
    {
        return hasExtensions ? density : AppDensity::of(DeviceClass::desktop, InputKind::pointer);
    }
    [[nodiscard]] AppSurfaces surfaces() const { return AppSurfaces::from(scheme); }

    [[nodiscard]] QPalette palette() const;
    [[nodiscard]] QString styleSheet() const;
};

[[nodiscard]] Theme getLightThemeFlex(const KeyColors& colors, DensityPreference preference, DeviceClass tier,
                                      const QString& fontFamily, const std::optional<QStringList>& fallback,
                                      InputKind inputKind, bool arabicScript);
[[nodiscard]] Theme getDarkThemeFlex(const KeyColors& colors, DensityPreference preference, DeviceClass tier,
                                     const QString& fontFamily, const std::optional<QStringList>& fallback,
                                     InputKind inputKind, bool arabicScript);
[[nodiscard]] Theme buildTheme(Brightness b, const ThemeInputs& in);

// The tenant's pair of hex colours when both are valid, else the built-in key colours.
[[nodiscard]] KeyColors keyColorsFor(Brightness b, const std::optional<QString>& primaryHex,
                                     const std::optional<QString>& secondaryHex);

// Page backgrounds: 0xFF13151B in dark, 0xFFF7FAFC in light.
[[nodiscard]] QColor pageBackgroundFor(bool dark);

// Theme lookup: the nearest ancestor's override, else the theme of the widget's environment.
[[nodiscard]] const Theme& themeOf(const QWidget* w);
void setThemeOverride(QWidget* w, std::shared_ptr<const Theme> theme);
// Applies palette, font and style sheet to a top-level widget (or the application when null).
void applyTheme(QWidget* root, const Theme& theme);
// The style sheet gives a line edit the form field's look, and a push button the filled button's,
// only when marked as the kit's; an unmarked one keeps its style's own padding, size and font.
void markKitField(QLineEdit* field);
void markKitButton(QPushButton* button);

// The tokens as a widget reads them: the theme's extensions, or the fixed defaults.
struct AppColorsContext {
    [[nodiscard]] static AppColors colors(const QWidget* w) { return themeOf(w).appColors(); }
};
struct AppDensityContext {
    [[nodiscard]] static AppDensity density(const QWidget* w) { return themeOf(w).appDensity(); }
};
struct AppSurfacesContext {
    [[nodiscard]] static AppSurfaces surfaces(const QWidget* w) { return themeOf(w).surfaces(); }
};

// Gradient colour lists, read top to bottom.
struct StaticKAVTheme {
    [[nodiscard]] static QVector<QColor> gredScaffoldDark();
    [[nodiscard]] static QVector<QColor> gredLight();
    [[nodiscard]] static QVector<QColor> gredDef();
};

// The theme PageColorScope gives its child.
[[nodiscard]] Theme pageColorTheme(const Theme& t);

// Re-colours the surfaces of its subtree (see pageColorTheme).
class PageColorScope : public QWidget {
    Q_OBJECT
public:
    explicit PageColorScope(QWidget* child, QWidget* parent = nullptr);
    void refresh();

protected:
    bool event(QEvent* e) override;
};

namespace layout {
// Primary mixed 80 % towards surface at the top, fading to the page background by 14 %.
// (The kit has a component of the same name; this is the layout module's.)
class AppGradientBackground : public QWidget {
    Q_OBJECT
public:
    explicit AppGradientBackground(QWidget* child = nullptr, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};
} // namespace layout

} // namespace tavrin::ui
