/*
 * Draws the tickets' icons as vector paths, so they stay sharp at whatever size the caller's box
 * has. The ticket and the plane are laid out on a 24 by 24 grid that fitted() maps into the box,
 * while the ticks are measured from the box itself. Each painter saves and restores the QPainter,
 * so the caller's pen, brush and transform survive the call.
 */
#include "features/tickets/view/components/ticket_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin::tickets {

namespace {

// The 24 by 24 glyph box fitted, centred, into `box`.
QTransform fitted(const QRectF& box)
{
    // The shorter side decides: a box of 48 by 36 at the origin gets s = 1.5 and an offset of (6,
    // 0), so the grid fills x from 6 to 42.
    const double s = std::min(box.width(), box.height()) / 24.0;
    QTransform t;
    t.translate(box.center().x() - 12 * s, box.center().y() - 12 * s);
    t.scale(s, s);
    return t;
}

} // namespace

void paintTicketGlyph(QPainter& p, const QRectF& box, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(fitted(box), true);
    QPainterPath card;
    card.moveTo(4, 6);
    card.lineTo(20, 6);
    card.arcTo(QRectF(18, 6, 4, 4), 180, 90); // a rounded top right
    card.lineTo(22, 10);
    card.arcTo(QRectF(20, 10, 4, 4), 90, 180); // the right notch
    card.lineTo(22, 18);
    card.lineTo(2, 18);
    card.lineTo(2, 14);
    card.arcTo(QRectF(0, 10, 4, 4), 270, 180); // the left notch
    card.lineTo(2, 8);
    card.closeSubpath();
    QPen pen(color, 1.8);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(card);
    pen.setWidthF(1.6);
    // Dashes are counted in pen widths: at 1.6 they are 1.92 long and 2.88 apart, before the round
    // caps lengthen them.
    pen.setDashPattern({1.2, 1.8});
    p.setPen(pen);
    p.drawLine(QPointF(15, 8), QPointF(15, 16.5));
    p.restore();
}

void paintPaperPlane(QPainter& p, const QRectF& box, const QColor& color, bool toLeft)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QTransform t = fitted(box);
    if (toLeft) {
        QTransform mirror;
        mirror.translate(24, 0);
        mirror.scale(-1, 1);
        // The mirror applies first, inside the grid, and the fit after it: the nose at x = 22 goes
        // to 24 - 22 = 2.
        t = mirror * t;
    }
    p.setTransform(t, true);
    // The plane's body with the fold that makes its wing.
    QPainterPath plane;
    plane.moveTo(2.5, 3);
    plane.lineTo(22, 12);
    plane.lineTo(2.5, 21);
    plane.lineTo(4.5, 13.2);
    plane.lineTo(14, 12);
    plane.lineTo(4.5, 10.8);
    plane.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(plane);
    p.restore();
}

void paintTicks(QPainter& p, const QRectF& box, const QColor& color, bool two)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    const double h = box.height();
    const double w = h * 0.9;
    const auto tick = [&](double x) {
        QPainterPath path;
        path.moveTo(x, box.top() + h * 0.55);
        path.lineTo(x + w * 0.35, box.top() + h * 0.85);
        path.lineTo(x + w, box.top() + h * 0.2);
        p.drawPath(path);
    };
    // Counted back from the right edge, so the last tick ends on it: at a height of 10, w is 9 and
    // two ticks start 13.05 and 9 before the edge.
    const double start = box.right() - (two ? w * 1.45 : w);
    tick(start);
    if (two)
        tick(start + w * 0.45);
    p.restore();
}

} // namespace tavrin::tickets
