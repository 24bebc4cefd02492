/*
 * Describes a button look as plain data and declares the functions that produce it. A
 * ButtonStyleFn is called with the wearing widget and yields a ButtonStyle, whose accessors pick
 * the value for the enabled or disabled state. ButtonResolveOptions carries the overrides that a
 * factory passes into resolveButtonStyle.
 */
#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"

#include <QColor>
#include <functional>
#include <optional>

namespace tavrin::ui {

inline constexpr double kControlHeight = 56;

// A resolved button look: colours per state, border, shape and sizes.
struct ButtonStyle {
    QColor background, foreground;
    QColor disabledBackground, disabledForeground;
    QColor overlay; // hover, focus and press
    // Empty means no border in either state, whatever disabledBorderColor holds.
    std::optional<QColor> borderColor;
    QColor disabledBorderColor;
    double borderWidth = 1;
    double minHeight = kControlHeight;
    double minWidth = 0;
    DirectionalInsets padding{20, 0, 20, 0};
    double radius = 8;
    TextRole textRole = TextRole::labelLarge;
    bool shrinkTapTarget = false;

    [[nodiscard]] QColor backgroundFor(bool enabled) const { return enabled ? background : disabledBackground; }
    [[nodiscard]] QColor foregroundFor(bool enabled) const { return enabled ? foreground : disabledForeground; }
    [[nodiscard]] std::optional<QColor> borderFor(bool enabled) const
    {
        // This test must come first: resolveButtonStyle fills in disabledBorderColor even for
        // borderless looks, so without it such a button would gain an outline when disabled.
        if (!borderColor)
            return std::nullopt;
        return enabled ? *borderColor : disabledBorderColor;
    }
};

// A style resolved against the theme of the widget that wears it.
using ButtonStyleFn = std::function<ButtonStyle(const QWidget*)>;

struct ButtonResolveOptions {
    std::optional<QColor> borderColor;
    // Left empty, this resolves to onSurface at 0.12 opacity.
    std::optional<QColor> disabledBackground;
    // Read only while padding is empty.
    double horizontalPadding = 20;
    double minHeight = kControlHeight;
    double minWidth = 0;
    std::optional<DirectionalInsets> padding;
    bool shrinkTapTarget = false;
    TextRole textRole = TextRole::labelLarge;
};

[[nodiscard]] ButtonStyle resolveButtonStyle(const ColorScheme& s, const QColor& background, const QColor& foreground,
                                             const ButtonResolveOptions& o = {});

struct AppButtonStyles {
    [[nodiscard]] static ButtonStyleFn primary(std::optional<QColor> color = {}, std::optional<QColor> foreground = {},
                                               double horizontalPadding = 20);
    [[nodiscard]] static ButtonStyleFn secondary(std::optional<QColor> color = {}, std::optional<QColor> foreground = {},
                                                 double horizontalPadding = 20);
    // An empty background means the scheme's primary when filled is true and transparent when it
    // is false.
    [[nodiscard]] static ButtonStyleFn pill(std::optional<QColor> background, std::optional<QColor> foreground,
                                            bool filled);
};

} // namespace tavrin::ui
