#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace tavrin::tickets {

// A ticket stub: a card notched on both sides with a dashed tear line, stroked in `color`.
void paintTicketGlyph(QPainter& p, const QRectF& box, const QColor& color);
// A filled paper plane flying to the right, or to the left (mirrored, for right to left).
void paintPaperPlane(QPainter& p, const QRectF& box, const QColor& color, bool toLeft);
// One tick, or two, as a delivered message carries them.
void paintTicks(QPainter& p, const QRectF& box, const QColor& color, bool two);

} // namespace tavrin::tickets
