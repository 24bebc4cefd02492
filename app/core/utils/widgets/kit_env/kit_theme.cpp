#include "core/utils/widgets/kit_env/kit_theme.h"

#include "core/utils/layout/theme.h"

namespace tavrin::ui {

// The app's generated light and dark schemes (built-in key colours) mapped onto the roles the
// composites read.
static KitTheme fromScheme(const ui::ColorScheme& c, const ui::AppColors& semantic)
{
    KitTheme t;
    t.dark = c.isDark();
    t.primary = c.primary;
    t.onPrimary = c.onPrimary;
    t.primaryContainer = c.primaryContainer;
    t.onPrimaryContainer = c.onPrimaryContainer;
    t.inversePrimary = c.inversePrimary;
    t.secondary = c.secondary;
    t.onSecondary = c.onSecondary;
    t.secondaryContainer = c.secondaryContainer;
    t.tertiary = c.tertiary;
    t.tertiaryContainer = c.tertiaryContainer;
    t.error = c.error;
    t.onError = c.onError;
    t.errorContainer = c.errorContainer;
    t.surface = c.surface;
    t.surfaceTint = c.surfaceTint;
    t.surfaceContainerLowest = c.surfaceContainerLowest;
    t.surfaceContainerLow = c.surfaceContainerLow;
    t.surfaceContainer = c.surfaceContainer;
    t.surfaceContainerHigh = c.surfaceContainerHigh;
    t.surfaceContainerHighest = c.surfaceContainerHighest;
    t.onSurface = c.onSurface;
    t.onSurfaceVariant = c.onSurfaceVariant;
    t.outline = c.outline;
    t.outlineVariant = c.outlineVariant;
    t.scrim = c.scrim.isValid() ? c.scrim : QColor(Qt::black);
    t.shadow = c.shadow.isValid() ? c.shadow : QColor(Qt::black);
    t.inverseSurface = c.inverseSurface;
    t.onInverseSurface = c.onInverseSurface;
    t.success = semantic.success;
    t.warning = semantic.warning;
    t.info = semantic.info;
    return t;
}

KitTheme KitTheme::light()
{
    static const KitTheme t = [] {
        const ui::Theme theme = ui::buildTheme(ui::Brightness::light, ui::ThemeInputs{});
        return fromScheme(theme.scheme, theme.appColors());
    }();
    return t;
}

KitTheme KitTheme::darkTheme()
{
    static const KitTheme t = [] {
        ui::ThemeInputs in;
        in.colors = ui::KeyColors::schemeDark();
        const ui::Theme theme = ui::buildTheme(ui::Brightness::dark, in);
        return fromScheme(theme.scheme, theme.appColors());
    }();
    return t;
}

KitTheme KitTheme::fromTheme(const ui::Theme& theme) { return fromScheme(theme.scheme, theme.appColors()); }

KitTheme KitTheme::fromPalette(const QPalette& p)
{
    const bool isDark = p.color(QPalette::Window).lightness() < 128;
    KitTheme t = forDark(isDark);
    t.primary = p.color(QPalette::Highlight);
    t.onPrimary = p.color(QPalette::HighlightedText);
    t.surface = p.color(QPalette::Base);
    t.onSurface = p.color(QPalette::Text);
    t.onSurfaceVariant = p.color(QPalette::PlaceholderText);
    t.outline = p.color(QPalette::Mid);
    t.surfaceContainerLowest = p.color(QPalette::Base);
    t.surfaceContainer = p.color(QPalette::Window);
    return t;
}

QPalette KitTheme::palette() const
{
    QPalette p;
    p.setColor(QPalette::Window, pageBackground());
    p.setColor(QPalette::WindowText, onSurface);
    p.setColor(QPalette::Base, surface);
    p.setColor(QPalette::AlternateBase, surfaceContainerLowest);
    p.setColor(QPalette::Text, onSurface);
    p.setColor(QPalette::PlaceholderText, outlineVariant);
    p.setColor(QPalette::Button, surface);
    p.setColor(QPalette::ButtonText, onSurface);
    p.setColor(QPalette::Highlight, primary);
    p.setColor(QPalette::HighlightedText, onPrimary);
    p.setColor(QPalette::ToolTipBase, inverseSurface);
    p.setColor(QPalette::ToolTipText, onInverseSurface);
    p.setColor(QPalette::Mid, outline);
    p.setColor(QPalette::Light, surfaceContainerHigh);
    p.setColor(QPalette::Dark, outlineVariant);
    return p;
}

QString css(const QColor& c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(QString::number(c.alphaF(), 'f', 3));
}

QFont textFont(TextRole role, bool arabic)
{
    QFont f(arabic ? QStringLiteral("Almarai") : QStringLiteral("Poppins"));
    f.setFamilies({arabic ? QStringLiteral("Almarai") : QStringLiteral("Poppins"),
                   arabic ? QStringLiteral("Poppins") : QStringLiteral("Almarai"),
                   QStringLiteral("DejaVu Sans")});
    struct Spec { int px; int weight; };
    Spec s{14, QFont::Normal};
    switch (role) {
    case TextRole::labelSmall: s = {11, QFont::Medium}; break;
    case TextRole::labelMedium: s = {12, QFont::Medium}; break;
    case TextRole::labelLarge: s = {14, QFont::Medium}; break;
    case TextRole::bodySmall: s = {12, QFont::Normal}; break;
    case TextRole::bodyMedium: s = {14, QFont::Normal}; break;
    case TextRole::bodyLarge: s = {16, QFont::Normal}; break;
    case TextRole::titleSmall: s = {14, QFont::Medium}; break;
    case TextRole::titleMedium: s = {16, QFont::Medium}; break;
    case TextRole::titleLarge: s = {22, QFont::Normal}; break;
    case TextRole::headlineSmall: s = {24, QFont::Normal}; break;
    case TextRole::headlineMedium: s = {28, QFont::Normal}; break;
    case TextRole::headlineLarge: s = {32, QFont::Normal}; break;
    case TextRole::displaySmall: s = {36, QFont::Normal}; break;
    case TextRole::displayMedium: s = {45, QFont::Normal}; break;
    case TextRole::displayLarge: s = {57, QFont::Normal}; break;
    }
    f.setPixelSize(s.px);
    f.setWeight(static_cast<QFont::Weight>(s.weight));
    return f;
}

} // namespace tavrin::ui
