#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace tavrin::ui {

// The glyphs of action buttons and status badges: tenders, receipts, outcomes and steps.
enum class ActionGlyph { card, cash, check, cross, warning, refresh, back, lock, bag, plus, print, invoice, mail, chat };

// Draws `glyph` fitted into `box` in `color`.
void paintActionGlyph(QPainter& p, ActionGlyph glyph, const QRectF& box, const QColor& color);

} // namespace tavrin::ui
