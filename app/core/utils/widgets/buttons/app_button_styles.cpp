/*
 * Turns a few colour choices into complete button looks. Each factory captures its arguments by
 * value and returns a function that reads the wearer's theme only when it is called, so the same
 * style object gives new colours after a theme change. The factories differ in the options they
 * fill in; resolveButtonStyle then derives the disabled, overlay and border colours from the
 * scheme.
 */
#include "core/utils/widgets/buttons/app_button_styles.h"

namespace tavrin::ui {

ButtonStyle resolveButtonStyle(const ColorScheme& s, const QColor& background, const QColor& foreground,
                               const ButtonResolveOptions& o)
{
    ButtonStyle st;
    st.background = background;
    st.foreground = foreground;
    st.disabledBackground = o.disabledBackground.value_or(withOpacity(s.onSurface, 0.12));
    st.disabledForeground = withOpacity(s.onSurface, 0.38);
    // The overlay is tinted from the label colour, so a custom foreground changes the hover and
    // press look too.
    st.overlay = withOpacity(foreground, 0.08);
    st.borderColor = o.borderColor;
    st.disabledBorderColor = withOpacity(s.onSurface, 0.12);
    st.minHeight = o.minHeight;
    st.minWidth = o.minWidth;
    // An explicit padding replaces horizontalPadding altogether.
    st.padding = o.padding.value_or(DirectionalInsets{o.horizontalPadding, 0, o.horizontalPadding, 0});
    st.textRole = o.textRole;
    st.shrinkTapTarget = o.shrinkTapTarget;
    return st;
}

ButtonStyleFn AppButtonStyles::primary(std::optional<QColor> color, std::optional<QColor> foreground, double hp)
{
    return [=](const QWidget* w) {
        const ColorScheme& s = themeOf(w).scheme;
        ButtonResolveOptions o;
        o.horizontalPadding = hp;
        return resolveButtonStyle(s, color.value_or(s.primary), foreground.value_or(s.onPrimary), o);
    };
}

ButtonStyleFn AppButtonStyles::secondary(std::optional<QColor> color, std::optional<QColor> foreground, double hp)
{
    return [=](const QWidget* w) {
        const ColorScheme& s = themeOf(w).scheme;
        // One colour drives both the fill and the border tint, but the label ignores it and falls
        // back to outline.
        const QColor c = color.value_or(s.primary);
        ButtonResolveOptions o;
        o.horizontalPadding = hp;
        o.borderColor = withOpacity(c, s.isDark() ? 0.25 : 0.1);
        o.disabledBackground = withOpacity(s.onSurface, 0.04);
        return resolveButtonStyle(s, withOpacity(c, 0.02), foreground.value_or(s.outline), o);
    };
}

ButtonStyleFn AppButtonStyles::pill(std::optional<QColor> background, std::optional<QColor> foreground, bool filled)
{
    return [=](const QWidget* w) {
        const ColorScheme& s = themeOf(w).scheme;
        const QColor bg = filled ? background.value_or(s.primary) : background.value_or(QColor(Qt::transparent));
        const QColor fg = filled ? foreground.value_or(s.onPrimary) : foreground.value_or(s.outline);
        ButtonResolveOptions o;
        // Only a filled pill without its own background goes borderless; a filled pill given a
        // colour is outlined like the unfilled ones.
        if (!(filled && !background))
            o.borderColor = withOpacity(s.outlineVariant, 0.5);
        o.minHeight = 58;
        o.minWidth = 50;
        o.padding = DirectionalInsets{14, 10, 14, 10};
        o.textRole = TextRole::labelMedium;
        o.shrinkTapTarget = true;
        return resolveButtonStyle(s, bg, fg, o);
    };
}

} // namespace tavrin::ui
