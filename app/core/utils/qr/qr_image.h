#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QColor;
class QPainter;

// The one place the app turns text into barcodes: QR codes as pictures for the screens and as
// squares drawn on a painter for the documents, Code 128 bars for the shift report. Logic
// (QtGui only), so the till's document drawing and the screens share it.
namespace tavrin::ui {

// The dark and light modules of a barcode, row by row, without a quiet zone.
struct BarcodeModules {
    int width = 0;
    int height = 0;
    std::vector<bool> dark;

    [[nodiscard]] bool isEmpty() const { return width == 0 || height == 0; }
    [[nodiscard]] bool at(int x, int y) const { return dark[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The QR code of `data` (UTF-8); empty for empty data or data a QR code cannot carry.
[[nodiscard]] BarcodeModules qrModules(const QString& data);
// The Code 128 bars of `code` (one row); empty when Code 128 cannot carry it.
[[nodiscard]] BarcodeModules code128Modules(const QString& code);

// A `size` × `size` picture of the QR code of `data`: dark modules on white, a quiet zone of
// `quietModules` modules around them. Null for empty data, a size too small for one pixel per
// module, or data a QR code cannot carry.
[[nodiscard]] QImage qrImage(const QString& data, int size, int quietModules = 2);

// Draws the dark modules of `m` into `square` in `color` (each a hair larger than its cell so no
// seam shows between neighbours). Draws nothing for empty modules.
void paintQrModules(QPainter& p, const QRectF& square, const BarcodeModules& m, const QColor& color);

} // namespace tavrin::ui
