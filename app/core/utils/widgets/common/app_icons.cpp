/*
 * Draws the kit's glyphs as stroked vector paths, straight onto a painter or into a new pixmap.
 * paintIcon maps a 24 by 24 design grid onto the target box, collects the chosen glyph's pieces in
 * one path and strokes that path once at the end. iconPixmap prepares a transparent pixmap and
 * passes it to paintIcon, so both routes share the same shapes. mirrored works on the enum value
 * alone, so a caller applies it before drawing.
 */
#include "core/utils/widgets/common/app_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin::ui {

// Swaps the two single chevrons and returns other glyphs unchanged, the double arrows included.
// Applying it twice gives the original icon back.
AppIcon mirrored(AppIcon icon)
{
    switch (icon) {
    case AppIcon::chevronLeft:
        return AppIcon::chevronRight;
    case AppIcon::chevronRight:
        return AppIcon::chevronLeft;
    default:
        return icon;
    }
}

// The glyph keeps its proportions and sits in the middle of the box. The painter must already be
// active; its state is saved and restored, so the transform, pen and brush set here do not leak to
// the caller.
void paintIcon(QPainter& p, AppIcon icon, const QRectF& box, const QColor& color, double stroke)
{
    // Leaves before save(), so the save and restore calls stay paired.
    if (icon == AppIcon::none)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale. A 40 by 20 box at the origin gives s = 20/24, and the
    // translation is (20 - 10, 10 - 10), so the glyph fills x 10 to 30 and y 0 to 20.
    const double s = std::min(box.width(), box.height()) / 24.0;
    p.translate(box.center().x() - 12 * s, box.center().y() - 12 * s);
    p.scale(s, s);
    // The pen is scaled with the painter: a stroke of 2 in a 48 by 48 box comes out 4 units wide.
    // The round caps matter too, because several glyphs draw their dots as very short lines.
    QPen pen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // Without this, a brush left on the painter by the caller would fill the outlines.
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    // Starts its own subpath, so a piece is not joined to the one drawn before it.
    auto line = [&](double x1, double y1, double x2, double y2) {
        path.moveTo(x1, y1);
        path.lineTo(x2, y2);
    };
    // Needs at least one point, since the first is read unconditionally. The shape stays open
    // unless the list ends with its first point again, as the closed outlines below do.
    auto poly = [&](std::initializer_list<QPointF> pts) {
        auto it = pts.begin();
        path.moveTo(*it);
        for (++it; it != pts.end(); ++it)
            path.lineTo(*it);
    };
    // There is no default branch, so a compiler that checks enum switches can report an icon added
    // without a drawing. Coordinates below are grid units with y growing downwards.
    switch (icon) {
    case AppIcon::none:
        break;
    case AppIcon::close:
        line(6, 6, 18, 18);
        line(18, 6, 6, 18);
        break;
    case AppIcon::check:
        poly({{5, 12.5}, {10, 17}, {19, 7}});
        break;
    case AppIcon::checkCircle:
        // A radius of 9.5 spans 2.5 to 21.5. With the default stroke of 2 the outer edge lies at
        // 1.5 and 22.5, still inside the grid.
        path.addEllipse(QPointF(12, 12), 9.5, 9.5);
        poly({{8, 12.5}, {11, 15.5}, {16.5, 9}});
        break;
    case AppIcon::chevronLeft:
        poly({{15, 5}, {8, 12}, {15, 19}});
        break;
    case AppIcon::chevronRight:
        poly({{9, 5}, {16, 12}, {9, 19}});
        break;
    case AppIcon::chevronUp:
        poly({{5, 15}, {12, 8}, {19, 15}});
        break;
    case AppIcon::chevronDown:
        poly({{5, 9}, {12, 16}, {19, 9}});
        break;
    case AppIcon::doubleArrowUp:
        poly({{6, 12}, {12, 6}, {18, 12}});
        // The same chevron moved down by 6 units; the other double arrows repeat theirs by the
        // same step.
        poly({{6, 18}, {12, 12}, {18, 18}});
        break;
    case AppIcon::doubleArrowDown:
        poly({{6, 6}, {12, 12}, {18, 6}});
        poly({{6, 12}, {12, 18}, {18, 12}});
        break;
    case AppIcon::arrowForward:
        line(4, 12, 20, 12);
        poly({{14, 6}, {20, 12}, {14, 18}});
        break;
    case AppIcon::plus:
        line(12, 5, 12, 19);
        line(5, 12, 19, 12);
        break;
    case AppIcon::minus:
        line(5, 12, 19, 12);
        break;
    case AppIcon::search:
        path.addEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
        line(15.5, 15.5, 20, 20);
        break;
    case AppIcon::eye:
    case AppIcon::eyeOff:
        path.moveTo(2.5, 12);
        // A quadratic curve reaches only halfway to its control point: from y 12 towards 2 the lid
        // peaks at y 7, and the lower one bottoms out at 17. The eye is therefore 10 units tall,
        // not 20.
        path.quadTo(12, 2, 21.5, 12);
        path.quadTo(12, 22, 2.5, 12);
        path.addEllipse(QPointF(12, 12), 3, 3);
        // Both eyes share the outline, and the hidden one only adds the slash.
        if (icon == AppIcon::eyeOff)
            line(4, 4, 20, 20);
        break;
    case AppIcon::info:
        path.addEllipse(QPointF(12, 12), 9.5, 9.5);
        line(12, 11, 12, 17);
        line(12, 7.5, 12, 7.6);
        break;
    case AppIcon::warning:
        poly({{12, 3.5}, {21.5, 20}, {2.5, 20}, {12, 3.5}});
        line(12, 9.5, 12, 14);
        line(12, 17, 12, 17.1);
        break;
    case AppIcon::errorCircle:
        path.addEllipse(QPointF(12, 12), 9.5, 9.5);
        line(8.5, 8.5, 15.5, 15.5);
        line(15.5, 8.5, 8.5, 15.5);
        break;
    case AppIcon::exclamationCircle:
        path.addEllipse(QPointF(12, 12), 9.5, 9.5);
        line(12, 7, 12, 13);
        line(12, 16.5, 12, 16.6);
        break;
    case AppIcon::reload:
        // Angles are in degrees, counter-clockwise from three o'clock. The arc starts at 60 and
        // sweeps 300, ending at 360, so the gap is at the upper right where the arrow head goes.
        // Without arcMoveTo, arcTo would first draw a line from the path's current point to the
        // start of the arc.
        path.arcMoveTo(QRectF(4, 4, 16, 16), 60);
        path.arcTo(QRectF(4, 4, 16, 16), 60, 300);
        poly({{19.5, 3.5}, {19, 8.5}, {14, 8}});
        break;
    case AppIcon::headset:
        path.arcMoveTo(QRectF(4, 4, 16, 16), 180);
        // The negative sweep runs clockwise from (4, 12) over the top to (20, 12), where the ear
        // cups begin. A positive one would hang the band underneath.
        path.arcTo(QRectF(4, 4, 16, 16), 180, -180);
        path.addRoundedRect(QRectF(3.5, 12, 4, 7), 1.5, 1.5);
        path.addRoundedRect(QRectF(16.5, 12, 4, 7), 1.5, 1.5);
        break;
    case AppIcon::calendar:
        path.addRoundedRect(QRectF(3.5, 5, 17, 15.5), 2.5, 2.5);
        line(3.5, 10, 20.5, 10);
        line(8, 3, 8, 7);
        line(16, 3, 16, 7);
        break;
    case AppIcon::backspace:
        poly({{8, 5}, {21, 5}, {21, 19}, {8, 19}, {2.5, 12}, {8, 5}});
        line(11, 9, 17, 15);
        line(17, 9, 11, 15);
        break;
    case AppIcon::capsLock:
        poly({{12, 4}, {20, 12}, {16, 12}, {16, 16}, {8, 16}, {8, 12}, {4, 12}, {12, 4}});
        line(8, 20, 16, 20);
        break;
    case AppIcon::enter:
        poly({{20, 5}, {20, 13}, {5, 13}});
        poly({{9, 9}, {5, 13}, {9, 17}});
        break;
    case AppIcon::spaceBar:
        poly({{4, 10}, {4, 15}, {20, 15}, {20, 10}});
        break;
    case AppIcon::fingerprint:
        // Three nested ovals, each a tenth taller than wide. The largest has a vertical radius of
        // 9.9 and so spans y 2.1 to 21.9.
        for (double r : {3.0, 6.0, 9.0})
            path.addEllipse(QPointF(12, 12), r, r * 1.1);
        break;
    case AppIcon::faceId:
        poly({{3, 8}, {3, 3}, {8, 3}});
        poly({{16, 3}, {21, 3}, {21, 8}});
        poly({{21, 16}, {21, 21}, {16, 21}});
        poly({{8, 21}, {3, 21}, {3, 16}});
        line(9, 9, 9, 10.5);
        line(15, 9, 15, 10.5);
        path.moveTo(8.5, 15.5);
        // The control point at y 18.5 pulls the mouth down to y 17 at its middle.
        path.quadTo(12, 18.5, 15.5, 15.5);
        break;
    case AppIcon::chat:
        poly({{4, 5}, {20, 5}, {20, 16}, {10, 16}, {5, 20}, {5, 16}, {4, 16}, {4, 5}});
        break;
    case AppIcon::copy:
        path.addRoundedRect(QRectF(8, 8, 12, 12), 2, 2);
        // Only the part of the rear sheet that shows past the front one is drawn. Nothing is
        // filled, so a full rectangle would show through.
        poly({{5, 15}, {4, 15}, {4, 4}, {15, 4}, {15, 5}});
        break;
    case AppIcon::image:
        path.addRoundedRect(QRectF(3.5, 4.5, 17, 15), 2.5, 2.5);
        path.addEllipse(QPointF(9, 9.5), 1.6, 1.6);
        poly({{4, 17}, {10, 12}, {14, 15}, {16.5, 13}, {20, 16}});
        break;
    case AppIcon::filterReset:
        poly({{3.5, 5}, {20.5, 5}, {14, 12.5}, {14, 19}, {10, 17}, {10, 12.5}, {3.5, 5}});
        break;
    case AppIcon::trash:
        line(4, 6.5, 20, 6.5);
        poly({{6, 6.5}, {7, 20}, {17, 20}, {18, 6.5}});
        poly({{9.5, 6.5}, {9.5, 4}, {14.5, 4}, {14.5, 6.5}});
        break;
    case AppIcon::printer:
    case AppIcon::printerOff:
        poly({{7, 8}, {7, 3.5}, {17, 3.5}, {17, 8}});
        // The casing is left open at the bottom between x 7 and 17, where the sheet drawn next
        // comes out.
        poly({{7, 17}, {4.5, 17}, {4.5, 8}, {19.5, 8}, {19.5, 17}, {17, 17}});
        poly({{7, 13.5}, {7, 20.5}, {17, 20.5}, {17, 13.5}, {7, 13.5}});
        if (icon == AppIcon::printerOff)
            line(3, 3, 21, 21);
        break;
    case AppIcon::wifi:
        // Both arc boxes are centred on (12, 15), with radii 10 and 6, so the waves stay
        // concentric. Sweeping 90 degrees from 45 keeps them symmetric about the vertical.
        path.arcMoveTo(QRectF(2, 5, 20, 20), 45);
        path.arcTo(QRectF(2, 5, 20, 20), 45, 90);
        path.arcMoveTo(QRectF(6, 9, 12, 12), 45);
        path.arcTo(QRectF(6, 9, 12, 12), 45, 90);
        path.addEllipse(QPointF(12, 18.5), 1, 1);
        break;
    case AppIcon::usb:
        line(12, 3, 12, 19);
        poly({{10, 5.5}, {12, 3}, {14, 5.5}});
        poly({{12, 14}, {7, 11}, {7, 8}});
        poly({{12, 12}, {17, 9.5}, {17, 7}});
        path.addEllipse(QPointF(12, 20), 1.6, 1.6);
        break;
    case AppIcon::pencil:
        poly({{4, 20}, {5, 15.5}, {15.5, 5}, {19, 8.5}, {8.5, 19}, {4, 20}});
        line(13.5, 7, 17, 10.5);
        break;
    case AppIcon::home:
        poly({{3.5, 11}, {12, 4}, {20.5, 11}});
        poly({{6, 9.5}, {6, 20}, {18, 20}, {18, 9.5}});
        break;
    case AppIcon::menu:
        line(4, 7, 20, 7);
        line(4, 12, 20, 12);
        line(4, 17, 20, 17);
        break;
    case AppIcon::user:
        path.addEllipse(QPointF(12, 8), 4, 4);
        path.moveTo(4.5, 20.5);
        path.quadTo(12, 10, 19.5, 20.5);
        break;
    case AppIcon::settings:
        path.addEllipse(QPointF(12, 12), 3, 3);
        path.addEllipse(QPointF(12, 12), 8, 8);
        break;
    case AppIcon::cardsGrid:
        path.addRoundedRect(QRectF(4, 4, 7, 7), 2, 2);
        path.addRoundedRect(QRectF(13, 4, 7, 7), 2, 2);
        path.addRoundedRect(QRectF(4, 13, 7, 7), 2, 2);
        path.addRoundedRect(QRectF(13, 13, 7, 7), 2, 2);
        break;
    case AppIcon::tableGrid:
        path.addRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
        line(3.5, 9.5, 20.5, 9.5);
        line(3.5, 14.5, 20.5, 14.5);
        // The frame is 17 wide, so dividers at 9.2 and 14.8 give columns of 5.7, 5.6 and 5.7. The
        // rows are exactly 5 each.
        line(9.2, 4.5, 9.2, 19.5);
        line(14.8, 4.5, 14.8, 19.5);
        break;
    case AppIcon::chefHat:
        // Puffed crown over a band.
        path.moveTo(7, 14);
        path.cubicTo(3, 13.5, 3, 7.5, 7.5, 8);
        path.cubicTo(8, 3.5, 16, 3.5, 16.5, 8);
        path.cubicTo(21, 7.5, 21, 13.5, 17, 14);
        // The crown's curve is left open from (17, 14) back to (7, 14); these lines continue its
        // two ends down into the band.
        line(7, 14, 7, 19.5);
        line(17, 14, 17, 19.5);
        line(7, 19.5, 17, 19.5);
        line(7, 16.5, 17, 16.5);
        break;
    case AppIcon::camera:
        path.addRoundedRect(QRectF(3, 7, 18, 13), 2.5, 2.5);
        poly({{8, 7}, {9.5, 4.5}, {14.5, 4.5}, {16, 7}});
        path.addEllipse(QPointF(12, 13.5), 3.6, 3.6);
        break;
    case AppIcon::qrScanner:
        poly({{3.5, 8}, {3.5, 3.5}, {8, 3.5}});
        poly({{16, 3.5}, {20.5, 3.5}, {20.5, 8}});
        poly({{20.5, 16}, {20.5, 20.5}, {16, 20.5}});
        poly({{8, 20.5}, {3.5, 20.5}, {3.5, 16}});
        path.addRect(QRectF(7.5, 7.5, 3.5, 3.5));
        path.addRect(QRectF(13, 7.5, 3.5, 3.5));
        path.addRect(QRectF(7.5, 13, 3.5, 3.5));
        line(13, 13, 16.5, 16.5);
        break;
    case AppIcon::loop:
        // Two arrows chasing round an oval.
        path.moveTo(7, 16.5);
        path.cubicTo(1.5, 14.5, 2.5, 7, 9, 7);
        path.lineTo(17, 7);
        poly({{14.5, 4.5}, {17, 7}, {14.5, 9.5}});
        // The second arrow is the first turned half way round (12, 12): each point (x, y) becomes
        // (24 - x, 24 - y), as (1.5, 14.5) becomes (22.5, 9.5). Change both halves together to
        // keep the symmetry.
        path.moveTo(17, 7.5);
        path.cubicTo(22.5, 9.5, 21.5, 17, 15, 17);
        path.lineTo(7, 17);
        poly({{9.5, 14.5}, {7, 17}, {9.5, 19.5}});
        break;
    case AppIcon::digitOne:
        poly({{9, 7.5}, {12.5, 4.5}, {12.5, 19.5}});
        line(9, 19.5, 16, 19.5);
        break;
    case AppIcon::speaker:
    case AppIcon::speakerMuted:
        poly({{4, 9.5}, {7.5, 9.5}, {12, 5.5}, {12, 18.5}, {7.5, 14.5}, {4, 14.5}, {4, 9.5}});
        // Both icons share the cone; the space to its right holds either two sound waves or a
        // cross.
        if (icon == AppIcon::speaker) {
            path.moveTo(15, 9);
            path.quadTo(17, 12, 15, 15);
            path.moveTo(17.5, 6.5);
            path.quadTo(21.5, 12, 17.5, 17.5);
        } else {
            line(15.5, 9.5, 20.5, 14.5);
            line(20.5, 9.5, 15.5, 14.5);
        }
        break;
    case AppIcon::play:
        poly({{8, 5}, {19, 12}, {8, 19}, {8, 5}});
        break;
    case AppIcon::stop:
        path.addRoundedRect(QRectF(6, 6, 12, 12), 2, 2);
        break;
    case AppIcon::package:
    // The braces give the local constants their own scope; without them the jump to a later case
    // would cross their initialisation and not compile.
    case AppIcon::packageMoving: {
        // A box seen from its corner; the moving one is smaller and trails three lines.
        const double dx = icon == AppIcon::package ? 0 : 4;
        const double k = icon == AppIcon::package ? 1.0 : 0.8;
        // Scales a point about the centre, then shifts it right. For the moving box, the left
        // corner (3.5, 7.5) becomes (9.2, 8.4) and the right edge reaches 22.8, which leaves the
        // left side free for the trailing lines. Only positions shrink, so the stroke is as thick
        // as in the plain box.
        auto at = [&](double x, double y) { return QPointF(dx + 12 + (x - 12) * k, 12 + (y - 12) * k); };
        poly({at(12, 3), at(20.5, 7.5), at(20.5, 16.5), at(12, 21), at(3.5, 16.5), at(3.5, 7.5), at(12, 3)});
        poly({at(3.5, 7.5), at(12, 12), at(20.5, 7.5)});
        line(at(12, 12).x(), at(12, 12).y(), at(12, 21).x(), at(12, 21).y());
        // The tape joins the midpoints of two opposite edges of the lid: (7.75, 5.25) lies halfway
        // between (12, 3) and (3.5, 7.5).
        line(at(7.75, 5.25).x(), at(7.75, 5.25).y(), at(16.25, 9.75).x(), at(16.25, 9.75).y());
        if (icon == AppIcon::packageMoving) {
            // These lines use plain grid coordinates and skip at(), so they do not move with the
            // box when its shift or scale is changed.
            line(1, 9, 4.5, 9);
            line(1.5, 12.5, 4.5, 12.5);
            line(1, 16, 4.5, 16);
        }
        break;
    }
    case AppIcon::truck:
        poly({{2.5, 6}, {14, 6}, {14, 17}, {2.5, 17}, {2.5, 6}});
        poly({{14, 9.5}, {18, 9.5}, {21.5, 13}, {21.5, 17}, {14, 17}});
        path.addEllipse(QPointF(7, 18), 2, 2);
        path.addEllipse(QPointF(17.5, 18), 2, 2);
        break;
    case AppIcon::clockRefresh:
        // A clock face left open at its top end, the gap closed by an arrow head.
        path.arcMoveTo(QRectF(3, 3, 18, 18), 60);
        path.arcTo(QRectF(3, 3, 18, 18), 60, 300);
        poly({{20.5, 3.5}, {20, 8}, {15.5, 7.5}});
        poly({{12, 7.5}, {12, 12}, {15, 14}});
        break;
    case AppIcon::moreDots:
        // With the default stroke of 2 the pen reaches inwards to 0.2 from the centre, so these
        // small rings look like solid dots.
        for (const double x : {6.0, 12.0, 18.0})
            path.addEllipse(QPointF(x, 12), 1.2, 1.2);
        break;
    case AppIcon::phone:
        // A handset seen from its side.
        path.moveTo(6.5, 3.5);
        path.lineTo(9.5, 3.5);
        path.lineTo(11, 8);
        path.lineTo(8.75, 9.5);
        path.cubicTo(9.8, 11.8, 12.2, 14.2, 14.5, 15.25);
        path.lineTo(16, 13);
        path.lineTo(20.5, 14.5);
        path.lineTo(20.5, 17.5);
        path.cubicTo(20.5, 19.2, 19.2, 20.5, 17.5, 20.5);
        path.cubicTo(9.5, 20, 4, 14.5, 3.5, 6.5);
        // Ends on the starting point (6.5, 3.5), which closes the handset's outline.
        path.cubicTo(3.5, 4.8, 4.8, 3.5, 6.5, 3.5);
        break;
    case AppIcon::envelope:
        path.addRoundedRect(QRectF(3, 5.5, 18, 13), 2, 2);
        poly({{3.5, 7}, {12, 13}, {20.5, 7}});
        break;
    case AppIcon::mapPin:
        path.moveTo(12, 21);
        path.cubicTo(7, 15.5, 5, 12.5, 5, 9.5);
        path.cubicTo(5, 5.5, 8.2, 3, 12, 3);
        path.cubicTo(15.8, 3, 19, 5.5, 19, 9.5);
        path.cubicTo(19, 12.5, 17, 15.5, 12, 21);
        path.addEllipse(QPointF(12, 9.5), 2.5, 2.5);
        break;
    case AppIcon::openInNew:
        poly({{11, 4.5}, {4.5, 4.5}, {4.5, 19.5}, {19.5, 19.5}, {19.5, 13}});
        line(12, 12, 20, 4);
        poly({{14.5, 4}, {20, 4}, {20, 9.5}});
        break;
    case AppIcon::openLink:
        line(6.5, 17.5, 17.5, 6.5);
        poly({{8.5, 6.5}, {17.5, 6.5}, {17.5, 15.5}});
        break;
    case AppIcon::linkOff:
        // Two chain links pulled apart, with a slash through the gap.
        poly({{10, 7.5}, {8, 7.5}});
        path.moveTo(8, 7.5);
        path.cubicTo(2.5, 7.5, 2.5, 16.5, 8, 16.5);
        path.lineTo(10, 16.5);
        poly({{14, 7.5}, {16, 7.5}});
        path.moveTo(16, 7.5);
        path.cubicTo(21.5, 7.5, 21.5, 16.5, 16, 16.5);
        path.lineTo(14, 16.5);
        line(4, 4, 20, 20);
        break;
    case AppIcon::wifiOff:
        path.arcMoveTo(QRectF(2, 5, 20, 20), 45);
        path.arcTo(QRectF(2, 5, 20, 20), 45, 90);
        path.arcMoveTo(QRectF(6, 9, 12, 12), 45);
        path.arcTo(QRectF(6, 9, 12, 12), 45, 90);
        path.addEllipse(QPointF(12, 18.5), 1, 1);
        // The arcs and the dot repeat the wifi case, so a change to one belongs in the other as
        // well.
        line(3.5, 3.5, 20.5, 20.5);
        break;
    case AppIcon::qrCode:
        path.addRoundedRect(QRectF(3.5, 3.5, 7, 7), 1.2, 1.2);
        path.addRoundedRect(QRectF(13.5, 3.5, 7, 7), 1.2, 1.2);
        path.addRoundedRect(QRectF(3.5, 13.5, 7, 7), 1.2, 1.2);
        path.addRect(QRectF(6, 6, 2, 2));
        path.addRect(QRectF(16, 6, 2, 2));
        path.addRect(QRectF(6, 16, 2, 2));
        poly({{13.5, 13.5}, {16.5, 13.5}, {16.5, 16.5}});
        poly({{20.5, 13.5}, {20.5, 20.5}, {13.5, 20.5}, {13.5, 17.5}});
        break;
    case AppIcon::scanFrame:
        poly({{3.5, 8.5}, {3.5, 3.5}, {8.5, 3.5}});
        poly({{15.5, 3.5}, {20.5, 3.5}, {20.5, 8.5}});
        poly({{20.5, 15.5}, {20.5, 20.5}, {15.5, 20.5}});
        poly({{8.5, 20.5}, {3.5, 20.5}, {3.5, 15.5}});
        line(7, 12, 17, 12);
        break;
    case AppIcon::infinity:
        path.moveTo(12, 12);
        // The curves pass through (12, 12) in matching directions: the first leaves towards (9,
        // 7.5) and the last arrives from (15, 16.5), both along (-3, -4.5). Moving one of these
        // control points alone puts a kink in the crossing.
        path.cubicTo(9, 7.5, 3.5, 8, 3.5, 12);
        path.cubicTo(3.5, 16, 9, 16.5, 12, 12);
        path.cubicTo(15, 7.5, 20.5, 8, 20.5, 12);
        path.cubicTo(20.5, 16, 15, 16.5, 12, 12);
        break;
    case AppIcon::vibrate:
        path.addRoundedRect(QRectF(8, 3.5, 8, 17), 2, 2);
        poly({{5, 8}, {3.5, 10}, {5, 12}, {3.5, 14}, {5, 16}});
        poly({{19, 8}, {20.5, 10}, {19, 12}, {20.5, 14}, {19, 16}});
        break;
    case AppIcon::barcode:
        // Bars of two widths between two corner brackets' worth of margin.
        for (const double x : {4.0, 7.0, 11.0, 13.5, 17.0, 20.0})
            line(x, 5, x, 19);
        // These two bars stop at y 16 instead of 19; the same pen draws them, so they differ in
        // length and not in thickness.
        line(9, 5, 9, 16);
        line(15.5, 5, 15.5, 16);
        break;
    case AppIcon::priceTag:
        poly({{3.5, 3.5}, {11.5, 3.5}, {20.5, 12.5}, {12.5, 20.5}, {3.5, 11.5}, {3.5, 3.5}});
        path.addEllipse(QPointF(8, 8), 1.4, 1.4);
        break;
    case AppIcon::lock:
        path.addRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
        path.moveTo(8, 10.5);
        path.lineTo(8, 7.5);
        // The arc begins at (8, 7.5), exactly where the left leg ends, so arcTo adds no connecting
        // line. It sweeps clockwise over the top to (16, 7.5), and the next line drops to the
        // body.
        path.arcTo(QRectF(8, 3.5, 8, 8), 180, -180);
        path.lineTo(16, 10.5);
        line(12, 14.5, 12, 16.5);
        break;
    case AppIcon::searchOff:
        path.addEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
        line(15.5, 15.5, 20, 20);
        line(4, 4, 20, 20);
        break;
    case AppIcon::wallet:
        path.addRoundedRect(QRectF(3, 6, 18, 13), 2.5, 2.5);
        path.addRoundedRect(QRectF(14, 10, 7, 5), 1.5, 1.5);
        line(5, 6, 16, 3.5);
        break;
    case AppIcon::doubleArrowLeft:
        poly({{12, 6}, {6, 12}, {12, 18}});
        poly({{18, 6}, {12, 12}, {18, 18}});
        break;
    case AppIcon::doubleArrowRight:
        poly({{6, 6}, {12, 12}, {6, 18}});
        poly({{12, 6}, {18, 12}, {12, 18}});
        break;
    case AppIcon::transfer:
        line(4, 8, 20, 8);
        poly({{16, 4}, {20, 8}, {16, 12}});
        line(20, 16, 4, 16);
        poly({{8, 12}, {4, 16}, {8, 20}});
        break;
    case AppIcon::cart:
        poly({{2, 4}, {5, 4}, {7.5, 15}, {18.5, 15}, {21, 7}, {6, 7}});
        path.addEllipse(QPointF(9, 19), 1.5, 1.5);
        path.addEllipse(QPointF(17, 19), 1.5, 1.5);
        break;
    case AppIcon::target:
        path.addEllipse(QPointF(12, 12), 9, 9);
        path.addEllipse(QPointF(12, 12), 5, 5);
        path.addEllipse(QPointF(12, 12), 1.2, 1.2);
        break;
    case AppIcon::clock:
        path.addEllipse(QPointF(12, 12), 9, 9);
        poly({{12, 7}, {12, 12}, {15.5, 14}});
        break;
    case AppIcon::alarm:
        path.addEllipse(QPointF(12, 13), 7.5, 7.5);
        poly({{12, 9.5}, {12, 13}, {14.5, 14.5}});
        line(3, 6, 6, 3);
        line(18, 3, 21, 6);
        line(7, 19, 5.5, 21);
        line(17, 19, 18.5, 21);
        break;
    case AppIcon::logIn:
        poly({{14, 4}, {19, 4}, {19, 20}, {14, 20}});
        line(4, 12, 14, 12);
        poly({{10, 8}, {14, 12}, {10, 16}});
        break;
    case AppIcon::logOut:
        poly({{10, 4}, {5, 4}, {5, 20}, {10, 20}});
        line(10, 12, 20, 12);
        poly({{16, 8}, {20, 12}, {16, 16}});
        break;
    case AppIcon::cup:
        path.moveTo(5, 9);
        path.lineTo(17, 9);
        path.lineTo(17, 15);
        path.quadTo(17, 19, 13, 19);
        path.lineTo(9, 19);
        path.quadTo(5, 19, 5, 15);
        // Draws the left side from (5, 15) up to (5, 9) and joins the corner. The handle then
        // needs its own moveTo.
        path.closeSubpath();
        path.moveTo(17, 10.5);
        path.quadTo(21, 10.5, 21, 13);
        path.quadTo(21, 15.5, 17, 15.5);
        line(9, 3.5, 9, 6);
        line(13, 3.5, 13, 6);
        break;
    case AppIcon::bolt:
        // The bolt looks the same after a half turn about (12, 12): (5, 13.5) pairs with (19,
        // 10.5).
        poly({{13.5, 2.5}, {5, 13.5}, {11.5, 13.5}, {10.5, 21.5}, {19, 10.5}, {12.5, 10.5}, {13.5, 2.5}});
        break;
    }
    // Stroking the whole path in one call keeps a translucent colour even where lines cross.
    p.drawPath(path);
    p.restore();
}

// The size is in logical units and dpr sets the pixel density: 24 at 1.5 gives a 36 by 36 pixel
// buffer that still measures 24 by 24 to the painter.
QPixmap iconPixmap(AppIcon icon, int size, const QColor& color, double stroke, qreal dpr)
{
    QPixmap pm(QSize(size, size) * dpr);
    // Must come before the painter is opened, which takes its scaling from the pixmap. Otherwise
    // the glyph would cover only part of a high-density buffer.
    pm.setDevicePixelRatio(dpr);
    // A new pixmap's contents are undefined, so it is cleared before the strokes are drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintIcon(p, icon, QRectF(0, 0, size, size), color, stroke);
    return pm;
}

} // namespace tavrin::ui
