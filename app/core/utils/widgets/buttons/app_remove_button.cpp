/*
 * Paints a fixed square button in two layers, first the optional frame and then the cross, with
 * colours read from the scheme at each paint.
 */
#include "core/utils/widgets/buttons/app_remove_button.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QPainter>

namespace tavrin::ui {

AppRemoveButton::AppRemoveButton(int side, double inset, QWidget* parent, Frame frame, Role role)
    : QAbstractButton(parent), m_side(side), m_inset(inset), m_frame(frame), m_role(role)
{
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    // The button shows no text, so assistive tools depend on this name to tell the two roles
    // apart.
    setAccessibleName(role == Role::close ? QStringLiteral("close") : QStringLiteral("remove"));
}

void AppRemoveButton::paintEvent(QPaintEvent*)
{
    const auto& s = Ctx::colorScheme(this);
    const QColor color = m_role == Role::close ? s.onSurface : s.error;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-wide outline inside the widget: a side of 24 gives a box
    // from 0.5 to 23.5, and its stroke covers 0 to 24.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (m_frame) {
    case Frame::none: break;
    case Frame::tintedCircle:
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(color, 0.12));
        p.drawEllipse(box);
        break;
    case Frame::outlinedSquare:
        p.setPen(QPen(withOpacity(s.outline, 0.5), 1));
        p.setBrush(underMouse() ? withOpacity(s.onSurface, 0.06) : QColor(Qt::transparent));
        p.drawRoundedRect(box, 8, 8);
        break;
    }
    const double i = m_inset;
    paintIcon(p, AppIcon::close, QRectF(rect()).adjusted(i, i, -i, -i), color);
}

} // namespace tavrin::ui
