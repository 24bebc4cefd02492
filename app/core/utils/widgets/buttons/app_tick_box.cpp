/*
 * Draws a tick box by hand and reports presses through a callback. QAbstractButton holds the
 * checked state and flips it on a click, and the paint code reads it back from there. Outline,
 * fill, tick and focus ring are all placed from boxRect(), so they move and shrink together.
 */
#include "core/utils/widgets/buttons/app_tick_box.h"

#include "core/utils/layout/theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tavrin::ui {

namespace {
constexpr double kBox = 18;
}

AppTickBox::AppTickBox(bool ticked, std::function<void()> onToggle, int side, QWidget* parent)
    : QAbstractButton(parent), m_side(side)
{
    setCheckable(true);
    setChecked(ticked);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // clicked comes after the flip, so isChecked() already gives the new state inside the
    // callback; setChecked() from code does not emit it.
    connect(this, &QAbstractButton::clicked, this, [f = std::move(onToggle)] {
        if (f)
            f();
    });
}

QRectF AppTickBox::boxRect() const
{
    // Never larger than the widget: at 22 by 22 the box is 18 with 2 left on each side, at 12 by
    // 30 it is 12.
    const double box = std::min({kBox, double(width()), double(height())});
    return {(width() - box) / 2.0, (height() - box) / 2.0, box, box};
}

void AppTickBox::paintEvent(QPaintEvent*)
{
    const ColorScheme& s = themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double dim = isEnabled() ? 1.0 : 0.45;
    const QRectF box = boxRect();
    if (isChecked()) {
        QColor fill = s.primary;
        fill.setAlphaF(float(fill.alphaF() * dim));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, 4, 4);
        QColor tick = s.onPrimary;
        tick.setAlphaF(float(tick.alphaF() * dim));
        QPen pen(tick, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The tick's points are set on a grid of 18; a box of 9 makes u 0.5 and halves them.
        const double u = box.width() / 18.0;
        QPainterPath path;
        path.moveTo(box.left() + 4.5 * u, box.top() + 9.5 * u);
        path.lineTo(box.left() + 7.5 * u, box.top() + 12.5 * u);
        path.lineTo(box.left() + 13.5 * u, box.top() + 6 * u);
        p.drawPath(path);
    } else {
        QColor edge = s.onSurfaceVariant;
        edge.setAlphaF(float(edge.alphaF() * dim));
        p.setPen(QPen(edge, 1.6));
        p.setBrush(Qt::NoBrush);
        // Inset by half the 1.6 pen, so the stroke stays inside the box.
        p.drawRoundedRect(box.adjusted(0.8, 0.8, -0.8, -0.8), 4, 4);
    }
    if (hasFocus()) {
        QColor ring = s.primary;
        ring.setAlphaF(0.35f);
        p.setPen(QPen(ring, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(-2, -2, 2, 2), 5, 5);
    }
}

} // namespace tavrin::ui
