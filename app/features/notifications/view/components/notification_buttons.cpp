/*
 * Two factories that fill a kit button's Look from the parent's theme and return the button for
 * the caller to place and connect. The theme is read once, when the button is made, so a button
 * keeps the colours of that moment.
 */
#include "features/notifications/view/components/notification_buttons.h"

#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"

namespace tavrin::notifications {

ui::KitIconButton* roundIconButton(QWidget* parent, ui::Glyph glyph, int size, int iconSize)
{
    const ui::Theme& theme = ui::themeOf(parent);
    auto* b = new ui::KitIconButton(glyph, parent);
    ui::KitIconButton::Look look;
    look.size = size;
    look.iconSize = iconSize;
    look.circle = true;
    // Border and icon have the same colour at rest and under the pointer, so the 8 % fill alone
    // marks the hover.
    look.border = look.hoverBorder = theme.scheme.outline;
    look.borderWidth = 1.2;
    look.hoverFill = ui::withOpacity(theme.scheme.primary, 0.08);
    look.icon = look.hoverIcon = theme.scheme.primary;
    b->setLook(look);
    // Fixed to the circle's size, so a layout cannot stretch it.
    b->setFixedSize(size, size);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

ui::KitPillButton* textButton(QWidget* parent, const QString& text, std::optional<ui::Glyph> glyph)
{
    const ui::Theme& theme = ui::themeOf(parent);
    auto* b = new ui::KitPillButton(text, parent);
    ui::KitPillButton::Look look;
    look.text = theme.scheme.primary;
    look.hoverFill = ui::withOpacity(theme.scheme.primary, 0.08);
    // There is no outline, so the hover tint with its rounded corners is what shows how far the
    // button reaches.
    look.borderWidth = 0;
    look.radius = 8;
    look.height = 34;
    look.padX = 12;
    look.font = theme.font(ui::TextRole::labelLarge);
    look.glyph = glyph;
    look.iconSize = 16;
    look.gap = 6;
    b->setLook(look);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace tavrin::notifications
