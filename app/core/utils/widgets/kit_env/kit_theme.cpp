#include "core/utils/widgets/kit_env/kit_theme.h"

namespace tavrin::kit {

KitTheme KitTheme::light()
{
    KitTheme t;
    t.dark = false;
    t.primary = QColor(0xFF2900FF);
    t.onPrimary = QColor(0xFFFFFFFF);
    t.primaryContainer = QColor(0xFFE3DFFF);
    t.onPrimaryContainer = QColor(0xFF12005E);
    t.inversePrimary = QColor(0xFFC5BFFF);
    t.secondary = QColor(0xFF5C5D72);
    t.onSecondary = QColor(0xFFFFFFFF);
    t.secondaryContainer = QColor(0xFFE1E0F9);
    t.tertiary = QColor(0xFF78536B);
    t.tertiaryContainer = QColor(0xFFFFD8EE);
    t.error = QColor(0xFFBA1A1A);
    t.onError = QColor(0xFFFFFFFF);
    t.errorContainer = QColor(0xFFFFDAD6);
    t.surface = QColor(0xFFFFFFFF);
    t.surfaceTint = t.primary;
    t.surfaceContainerLowest = QColor(0xFFFFFFFF);
    t.surfaceContainerLow = QColor(0xFFF7F6FC);
    t.surfaceContainer = QColor(0xFFF1F0F7);
    t.surfaceContainerHigh = QColor(0xFFEBEAF1);
    t.surfaceContainerHighest = QColor(0xFFE5E4EB);
    t.onSurface = QColor(0xFF1B1B21);
    t.onSurfaceVariant = QColor(0xFF47464F);
    t.outline = QColor(0xFF787680);
    t.outlineVariant = QColor(0xFFC8C5D0);
    t.scrim = QColor(0xFF000000);
    t.shadow = QColor(0xFF000000);
    t.inverseSurface = QColor(0xFF303036);
    t.onInverseSurface = QColor(0xFFF3EFF7);
    return t;
}

KitTheme KitTheme::darkTheme()
{
    KitTheme t;
    t.dark = true;
    t.primary = QColor(0xFFC5BFFF);
    t.onPrimary = QColor(0xFF210095);
    t.primaryContainer = QColor(0xFF3A1FD0);
    t.onPrimaryContainer = QColor(0xFFE3DFFF);
    t.inversePrimary = QColor(0xFF2900FF);
    t.secondary = QColor(0xFFC5C4DD);
    t.onSecondary = QColor(0xFF2E2F42);
    t.secondaryContainer = QColor(0xFF444559);
    t.tertiary = QColor(0xFFE8B9D5);
    t.tertiaryContainer = QColor(0xFF5E3C53);
    t.error = QColor(0xFFFFB4AB);
    t.onError = QColor(0xFF690005);
    t.errorContainer = QColor(0xFF93000A);
    t.surface = QColor(0xFF1B1C22);
    t.surfaceTint = t.primary;
    t.surfaceContainerLowest = QColor(0xFF16171C);
    t.surfaceContainerLow = QColor(0xFF1F2026);
    t.surfaceContainer = QColor(0xFF23242A);
    t.surfaceContainerHigh = QColor(0xFF2D2E34);
    t.surfaceContainerHighest = QColor(0xFF38393F);
    t.onSurface = QColor(0xFFE4E1E9);
    t.onSurfaceVariant = QColor(0xFFC8C5D0);
    t.outline = QColor(0xFF918F9A);
    t.outlineVariant = QColor(0xFF47464F);
    t.scrim = QColor(0xFF000000);
    t.shadow = QColor(0xFF000000);
    t.inverseSurface = QColor(0xFFE4E1E9);
    t.onInverseSurface = QColor(0xFF303036);
    return t;
}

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
    }
    f.setPixelSize(s.px);
    f.setWeight(static_cast<QFont::Weight>(s.weight));
    return f;
}

} // namespace tavrin::kit
