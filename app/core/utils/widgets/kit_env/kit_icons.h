#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

class QPainter;

namespace tavrin::ui {

// The stroke glyphs the composites draw (a small vector set of our own).
enum class Glyph {
    back, chevronLeft, chevronRight, chevronDown, chevronUp, close, search, gear, menu, bell, sun, moon,
    translate, printer, shield, logout, update, check, replay, warning, slider, columns, calendar,
    arrowForward, person, lock, language, palette, store, info, checkCircle, grid, list, map, plus,
    filter, star, pin, eyeOff, tag, truck, cup, home, chart, wallet, more, brokenImage, checkboxOn,
    checkboxOff, desktopComputer, users, banknotes, officeBuilding, wrenchAndScrewdriver, qrCode,
    // A torch's switch: the lit bolt, and the bolt struck through.
    flash, flashOff
};

// Draws the glyph into `rect` with strokes of `color`.
void paintGlyph(QPainter& p, Glyph g, const QRectF& rect, const QColor& color, double stroke = 1.6);
[[nodiscard]] QPixmap glyphPixmap(Glyph g, int size, const QColor& color, qreal dpr = 2.0);
[[nodiscard]] QIcon glyphIcon(Glyph g, int size, const QColor& color);
// The chevron that points to the start side (left in LTR, right in RTL), or the end side.
[[nodiscard]] inline Glyph startChevron(bool rtl) { return rtl ? Glyph::chevronRight : Glyph::chevronLeft; }
[[nodiscard]] inline Glyph endChevron(bool rtl) { return rtl ? Glyph::chevronLeft : Glyph::chevronRight; }

} // namespace tavrin::ui
