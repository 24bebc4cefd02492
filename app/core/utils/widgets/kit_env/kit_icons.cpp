/*
 * Draws each glyph as stroked outlines on a 24-unit grid and wraps the result as a pixmap or an
 * icon. paintGlyph maps the grid onto the target rect, collects the chosen shape into one path and
 * strokes it once at the end. glyphPixmap runs it on a transparent high-density surface, and
 * glyphIcon wraps that pixmap. Nothing is mirrored for right-to-left text, so the caller picks the
 * glyph that points the right way.
 */
#include "core/utils/widgets/kit_env/kit_icons.h"
#include <cmath>

#include <QPainter>
#include <QPainterPath>

namespace tavrin::ui {

void paintGlyph(QPainter& p, Glyph g, const QRectF& r, const QColor& color, double stroke)
{
    // The transform, pen, brush and render hint all change below; the restore at the end gives the
    // caller its painter back as it was.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Glyphs are drawn on a 24-unit grid scaled into the rect.
    p.translate(r.topLeft());
    // Width and height scale separately, so a rect that is not square stretches the glyph.
    p.scale(r.width() / 24.0, r.height() / 24.0);
    // The pen is scaled along with the grid, so the width is divided by that scale first to keep
    // `stroke` in the caller's units. In a 48-wide rect a stroke of 1.6 becomes 0.8 grid units,
    // which the scale of 2 brings back to 1.6. The lower bound of 1 avoids dividing by a zero
    // width.
    QPen pen(color, stroke * 24.0 / std::max(1.0, r.width()));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    // Closed shapes stay outlines, so lines that pass behind or through them remain visible.
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    // Each call starts a new subpath and leaves the current point at its end. Lines that meet are
    // therefore not joined; the round caps make their corners look closed.
    auto line = [&](double x1, double y1, double x2, double y2) {
        path.moveTo(x1, y1);
        path.lineTo(x2, y2);
    };
    // Cases only add to the path. A value without a case leaves it empty and draws nothing.
    switch (g) {
    case Glyph::back:
        line(20, 12, 4, 12); line(10, 6, 4, 12); line(10, 18, 4, 12); break;
    case Glyph::arrowForward:
        line(4, 12, 20, 12); line(14, 6, 20, 12); line(14, 18, 20, 12); break;
    case Glyph::chevronLeft: line(15, 5, 8, 12); line(8, 12, 15, 19); break;
    case Glyph::chevronRight: line(9, 5, 16, 12); line(16, 12, 9, 19); break;
    case Glyph::chevronDown: line(5, 9, 12, 16); line(12, 16, 19, 9); break;
    case Glyph::chevronUp: line(5, 15, 12, 8); line(12, 8, 19, 15); break;
    case Glyph::close: line(6, 6, 18, 18); line(18, 6, 6, 18); break;
    case Glyph::search: path.addEllipse(QPointF(10.5, 10.5), 6.5, 6.5); line(15.5, 15.5, 20.5, 20.5); break;
    case Glyph::gear:
        path.addEllipse(QPointF(12, 12), 3.2, 3.2);
        path.addEllipse(QPointF(12, 12), 7.5, 7.5);
        // Eight teeth, 45 degrees apart, run from the outer ring at radius 7.5 out to 10. With y
        // growing downwards, i = 2 gives the bottom tooth, from (12, 19.5) to (12, 22).
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            line(12 + 7.5 * std::cos(a), 12 + 7.5 * std::sin(a), 12 + 10 * std::cos(a), 12 + 10 * std::sin(a));
        }
        break;
    case Glyph::menu: line(4, 7, 20, 7); line(4, 12, 20, 12); line(4, 17, 20, 17); break;
    case Glyph::columns: line(5, 7, 19, 7); line(5, 12, 19, 12); line(5, 17, 19, 17); break;
    case Glyph::bell:
        // The dome's control points sit at y = 4, but the curve itself peaks at 5.75. Closing the
        // subpath draws the bottom edge, which the next line widens into a rim.
        path.moveTo(6, 17); path.lineTo(6, 11); path.cubicTo(6, 4, 18, 4, 18, 11); path.lineTo(18, 17);
        path.closeSubpath(); line(4, 17, 20, 17); path.addEllipse(QPointF(12, 19.5), 1.6, 1.6); break;
    case Glyph::sun:
        path.addEllipse(QPointF(12, 12), 4, 4);
        // The rays start at 6.5, leaving a gap of 2.5 units around the disc of radius 4.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            line(12 + 6.5 * std::cos(a), 12 + 6.5 * std::sin(a), 12 + 9 * std::cos(a), 12 + 9 * std::sin(a));
        }
        break;
    case Glyph::moon:
        // The inner edge runs up to the horn at (9.5, 4.5) and the outer edge comes back in two
        // curves. The last one ends on the starting point, so no closing call is needed.
        path.moveTo(19, 14.5); path.cubicTo(14, 17, 7, 12.5, 9.5, 4.5); path.cubicTo(2, 7, 4, 21, 13, 20.5);
        path.cubicTo(16, 20.3, 18, 18, 19, 14.5); break;
    case Glyph::translate:
        line(4, 6, 13, 6); line(8.5, 4, 8.5, 6); path.moveTo(11, 6); path.cubicTo(10, 11, 7, 14, 4, 15);
        path.moveTo(6, 9); path.cubicTo(8, 12, 10, 13.5, 12, 14);
        line(13, 20, 16.5, 11); line(16.5, 11, 20, 20); line(14.2, 17, 18.8, 17); break;
    case Glyph::printer:
        path.addRect(7, 3, 10, 5); path.addRoundedRect(4, 8, 16, 9, 2, 2); path.addRect(7, 14, 10, 7); break;
    case Glyph::shield:
        // Drawn clockwise from the top; closing the subpath adds the upper left edge from (5, 6)
        // back to (12, 3).
        path.moveTo(12, 3); path.lineTo(19, 6); path.lineTo(19, 11); path.cubicTo(19, 16, 16, 19, 12, 21);
        path.cubicTo(8, 19, 5, 16, 5, 11); path.lineTo(5, 6); path.closeSubpath();
        line(9, 12, 11.2, 14.2); line(11.2, 14.2, 15.5, 9.8); break;
    case Glyph::logout:
        path.moveTo(10, 4); path.lineTo(5, 4); path.lineTo(5, 20); path.lineTo(10, 20);
        line(10, 12, 20, 12); line(16, 8, 20, 12); line(16, 16, 20, 12); break;
    case Glyph::update:
        path.addEllipse(QPointF(12, 12), 9, 9); line(12, 16.5, 12, 7.5); line(8.5, 11, 12, 7.5); line(15.5, 11, 12, 7.5);
        break;
    case Glyph::check: line(5, 12.5, 10, 17.5); line(10, 17.5, 19, 7); break;
    case Glyph::checkCircle:
        path.addEllipse(QPointF(12, 12), 9, 9); line(8, 12.5, 11, 15.5); line(11, 15.5, 16.5, 9); break;
    case Glyph::replay:
        // Qt counts angles counterclockwise from three o'clock, so this sweeps 300 degrees
        // clockwise from 120 and ends at nine o'clock, (4, 12). The open 60 degrees at the upper
        // left hold the arrow head. Without arcMoveTo, arcTo would first draw a line from the
        // origin to the arc's start.
        path.arcMoveTo(4, 4, 16, 16, 120); path.arcTo(4, 4, 16, 16, 120, -300);
        line(5.3, 6, 6, 10); line(6, 10, 10, 9); break;
    case Glyph::warning:
        path.moveTo(12, 3.5); path.lineTo(21, 19.5); path.lineTo(3, 19.5); path.closeSubpath();
        line(12, 9.5, 12, 14); path.addEllipse(QPointF(12, 16.8), 0.6, 0.6); break;
    // Both names share one drawing: three tracks, each with a knob at a different position.
    case Glyph::slider:
    case Glyph::filter:
        line(4, 7, 20, 7); line(4, 12, 20, 12); line(4, 17, 20, 17);
        path.addEllipse(QPointF(9, 7), 2, 2); path.addEllipse(QPointF(15, 12), 2, 2); path.addEllipse(QPointF(7, 17), 2, 2);
        break;
    case Glyph::calendar:
        path.addRoundedRect(4, 5, 16, 15, 2, 2); line(4, 10, 20, 10); line(8, 3, 8, 7); line(16, 3, 16, 7); break;
    case Glyph::person:
        path.addEllipse(QPointF(12, 8), 4, 4); path.moveTo(4, 20); path.cubicTo(4, 14, 20, 14, 20, 20); break;
    case Glyph::lock:
        // The shackle starts and ends at y = 10, the top edge of the body, so it needs no closing
        // line.
        path.addRoundedRect(5, 10, 14, 10, 2, 2); path.moveTo(8, 10); path.lineTo(8, 7);
        path.cubicTo(8, 2, 16, 2, 16, 7); path.lineTo(16, 10); break;
    case Glyph::language:
        // The narrow ellipse shares the circle's height and reads as a meridian, the line as the
        // equator.
        path.addEllipse(QPointF(12, 12), 9, 9); path.addEllipse(QPointF(12, 12), 4, 9); line(3, 12, 21, 12); break;
    case Glyph::palette:
        path.addEllipse(QPointF(12, 12), 9, 9); path.addEllipse(QPointF(8, 10), 1.2, 1.2);
        path.addEllipse(QPointF(12, 7.5), 1.2, 1.2); path.addEllipse(QPointF(16, 10), 1.2, 1.2); break;
    case Glyph::store:
        path.moveTo(4, 9); path.lineTo(6, 4); path.lineTo(18, 4); path.lineTo(20, 9); path.closeSubpath();
        path.addRect(5, 9, 14, 11); path.addRect(10, 14, 4, 6); break;
    case Glyph::info:
        path.addEllipse(QPointF(12, 12), 9, 9); line(12, 11, 12, 16.5); path.addEllipse(QPointF(12, 7.8), 0.6, 0.6); break;
    case Glyph::grid:
        path.addRect(4, 4, 7, 7); path.addRect(13, 4, 7, 7); path.addRect(4, 13, 7, 7); path.addRect(13, 13, 7, 7); break;
    case Glyph::list:
        line(8, 7, 20, 7); line(8, 12, 20, 12); line(8, 17, 20, 17);
        path.addEllipse(QPointF(4.5, 7), 0.8, 0.8); path.addEllipse(QPointF(4.5, 12), 0.8, 0.8);
        path.addEllipse(QPointF(4.5, 17), 0.8, 0.8); break;
    case Glyph::map:
        path.moveTo(3, 6); path.lineTo(9, 4); path.lineTo(15, 6); path.lineTo(21, 4); path.lineTo(21, 18);
        path.lineTo(15, 20); path.lineTo(9, 18); path.lineTo(3, 20); path.closeSubpath(); line(9, 4, 9, 18);
        line(15, 6, 15, 20); break;
    case Glyph::plus: line(12, 5, 12, 19); line(5, 12, 19, 12); break;
    case Glyph::star:
        for (int i = 0; i < 5; ++i) {
            // Outer points (radius 9) alternate with inner ones (radius 4), 36 degrees apart,
            // starting straight up. For i = 0 they are (12, 3.5) and about (14.35, 9.26).
            const double a1 = -M_PI / 2 + i * 2 * M_PI / 5, a2 = a1 + M_PI / 5;
            const QPointF o(12 + 9 * std::cos(a1), 12.5 + 9 * std::sin(a1)), in(12 + 4 * std::cos(a2), 12.5 + 4 * std::sin(a2));
            // The first point must be a move, or the outline would begin with a line from the
            // origin.
            i == 0 ? path.moveTo(o) : path.lineTo(o);
            path.lineTo(in);
        }
        path.closeSubpath(); break;
    case Glyph::pin:
        path.addEllipse(QPointF(12, 9), 5, 5); line(12, 14, 12, 21); break;
    case Glyph::eyeOff:
        path.moveTo(3, 12); path.cubicTo(7, 5, 17, 5, 21, 12); path.cubicTo(17, 19, 7, 19, 3, 12);
        path.addEllipse(QPointF(12, 12), 3, 3); line(4, 4, 20, 20); break;
    case Glyph::tag:
        path.moveTo(3, 12); path.lineTo(11, 4); path.lineTo(20, 4); path.lineTo(20, 13); path.lineTo(12, 21);
        path.closeSubpath(); path.addEllipse(QPointF(16, 8), 1.3, 1.3); break;
    case Glyph::truck:
        // The cab is left open on its left side, where the right edge of the cargo box at x = 14
        // completes it.
        path.addRect(2, 6, 12, 10); path.moveTo(14, 9); path.lineTo(18, 9); path.lineTo(21, 12); path.lineTo(21, 16);
        path.lineTo(14, 16); path.addEllipse(QPointF(7, 17.5), 2, 2); path.addEllipse(QPointF(17, 17.5), 2, 2); break;
    case Glyph::cup:
        path.moveTo(5, 8); path.lineTo(16, 8); path.lineTo(15, 19); path.lineTo(6, 19); path.closeSubpath();
        path.moveTo(16, 10); path.cubicTo(21, 10, 21, 15, 15.5, 15); break;
    case Glyph::home:
        path.moveTo(3, 11); path.lineTo(12, 4); path.lineTo(21, 11); path.moveTo(6, 9); path.lineTo(6, 20);
        path.lineTo(18, 20); path.lineTo(18, 9); break;
    // Four bars rise from the same baseline at y = 20, so a smaller second y means a taller bar.
    case Glyph::chart: line(5, 20, 5, 12); line(10, 20, 10, 6); line(15, 20, 15, 10); line(20, 20, 20, 4); break;
    case Glyph::wallet:
        path.addRoundedRect(3, 6, 18, 13, 2, 2); path.addRect(14, 10, 7, 5); break;
    case Glyph::more:
        path.addEllipse(QPointF(6, 12), 1.2, 1.2); path.addEllipse(QPointF(12, 12), 1.2, 1.2);
        path.addEllipse(QPointF(18, 12), 1.2, 1.2); break;
    case Glyph::brokenImage:
        path.addRoundedRect(4, 4, 16, 16, 2, 2); line(4, 20, 20, 4); break;
    case Glyph::checkboxOn:
        path.addRoundedRect(4, 4, 16, 16, 3, 3); line(8, 12, 11, 15); line(11, 15, 16.5, 9); break;
    case Glyph::desktopComputer: // a screen on a stand
        path.addRoundedRect(3, 4, 18, 12, 1.5, 1.5);
        line(12, 16, 12, 20);
        line(8, 20, 16, 20);
        break;
    case Glyph::users: // two people, one behind the other
        path.addEllipse(QPointF(9, 8), 3.2, 3.2);
        path.moveTo(3, 19);
        path.cubicTo(3, 13.5, 15, 13.5, 15, 19);
        path.moveTo(15.5, 5.2);
        path.cubicTo(19, 5.8, 19, 10.8, 15.5, 11.2);
        path.moveTo(17.5, 13.8);
        path.cubicTo(20, 14.6, 21, 16.5, 21, 19);
        break;
    case Glyph::banknotes: // a note with its coin, another behind it
        path.addRoundedRect(2.5, 8, 16, 10, 1.5, 1.5);
        path.addEllipse(QPointF(10.5, 13), 2.4, 2.4);
        path.moveTo(5.5, 5.5);
        path.lineTo(21.5, 5.5);
        path.lineTo(21.5, 15);
        break;
    case Glyph::officeBuilding: // a tower with windows and a door
        path.addRect(5, 3, 14, 18);
        line(3, 21, 21, 21);
        // Three rows of two short dashes; the last, at y = 15, stays clear of the door, which
        // starts at 17.5 and ends on the ground line at 21.
        for (double y : {7.0, 11.0, 15.0}) {
            line(9, y, 10, y);
            line(14, y, 15, y);
        }
        path.addRect(10.5, 17.5, 3, 3.5);
        break;
    case Glyph::wrenchAndScrewdriver: // crossed: a wrench one way, a screwdriver the other
        path.moveTo(14.5, 9.5);
        path.lineTo(4.5, 19.5);
        path.addEllipse(QPointF(16.5, 7.5), 3.2, 3.2);
        line(6, 4, 13, 11);
        path.addRoundedRect(3, 2.5, 4, 3, 1, 1);
        line(14.5, 12.5, 19.5, 17.5);
        path.addRoundedRect(17.5, 17, 3, 4.5, 1, 1);
        break;
    case Glyph::checkboxOff:
        path.addRoundedRect(4, 4, 16, 16, 3, 3); break;
    case Glyph::qrCode: // three finder squares and a few modules
        path.addRect(4, 4, 6, 6); path.addRect(14, 4, 6, 6); path.addRect(4, 14, 6, 6);
        // Each unit square sits in the middle of its finder: 6.5 to 7.5 within 4 to 10.
        path.addRect(6.5, 6.5, 1, 1); path.addRect(16.5, 6.5, 1, 1); path.addRect(6.5, 16.5, 1, 1);
        line(14, 14, 14, 16); line(17, 14, 20, 14); line(17, 17, 17, 20); line(14, 19, 14, 20); line(20, 17, 20, 20);
        break;
    case Glyph::flash:
    case Glyph::flashOff:
        path.moveTo(13, 3); path.lineTo(6, 13.5); path.lineTo(11.5, 13.5); path.lineTo(10.5, 21); path.lineTo(18, 10);
        path.lineTo(12.5, 10); path.closeSubpath();
        // Both states share the bolt; only the off state adds the diagonal.
        if (g == Glyph::flashOff)
            line(4, 4, 20, 20);
        break;
    }
    p.drawPath(path);
    p.restore();
}

QPixmap glyphPixmap(Glyph g, int size, const QColor& color, qreal dpr)
{
    // The buffer is in device pixels: size 24 at a ratio of 2 gives 48 by 48. Setting the ratio
    // before the painter opens lets the drawing below use logical units.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    // A new pixmap's contents are undefined, so it has to be cleared before drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintGlyph(p, g, QRectF(0, 0, size, size), color);
    return pm;
}

QIcon glyphIcon(Glyph g, int size, const QColor& color)
{
    QIcon icon;
    // The icon holds this one pixmap, at the default ratio of 2; QIcon derives other modes, such
    // as disabled, from it.
    icon.addPixmap(glyphPixmap(g, size, color));
    return icon;
}

} // namespace tavrin::ui
