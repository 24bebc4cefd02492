#include "core/utils/widgets/kit_env/kit_theme.h"


namespace tavrin::ui {

const Theme& kitDefaultTheme(bool dark)
{
    static const Theme light = buildTheme(Brightness::light, ThemeInputs{});
    static const Theme darkTheme = [] {
        ThemeInputs in;
        in.colors = KeyColors::schemeDark();
        return buildTheme(Brightness::dark, in);
    }();
    return dark ? darkTheme : light;
}

QPalette kitPalette(const Theme& t)
{
    const ColorScheme& s = t.scheme;
    QPalette p;
    p.setColor(QPalette::Window, pageBackgroundFor(t.isDark()));
    p.setColor(QPalette::WindowText, s.onSurface);
    p.setColor(QPalette::Base, s.surface);
    p.setColor(QPalette::AlternateBase, s.surfaceContainerLowest);
    p.setColor(QPalette::Text, s.onSurface);
    p.setColor(QPalette::PlaceholderText, s.outlineVariant);
    p.setColor(QPalette::Button, s.surface);
    p.setColor(QPalette::ButtonText, s.onSurface);
    p.setColor(QPalette::Highlight, s.primary);
    p.setColor(QPalette::HighlightedText, s.onPrimary);
    p.setColor(QPalette::ToolTipBase, s.inverseSurface);
    p.setColor(QPalette::ToolTipText, s.onInverseSurface);
    p.setColor(QPalette::Mid, s.outline);
    p.setColor(QPalette::Light, s.surfaceContainerHigh);
    p.setColor(QPalette::Dark, s.outlineVariant);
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
