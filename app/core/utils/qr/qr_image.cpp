#include "core/utils/qr/qr_image.h"

#include <QColor>
#include <QPainter>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <exception>

namespace tavrin::ui {

namespace {

BarcodeModules encode(ZXing::BarcodeFormat format, const QString& text)
{
    if (text.isEmpty())
        return {};
    try {
        ZXing::MultiFormatWriter writer(format);
        writer.setMargin(0);
        // Plain ASCII keeps the writer's default encoding (the codes printed so far); anything
        // else is carried as UTF-8.
        const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (!ascii)
            writer.setEncoding(ZXing::CharacterSet::UTF8);
        const ZXing::BitMatrix m = writer.encode(text.toStdString(), 0, 0);
        BarcodeModules out;
        out.width = m.width();
        out.height = m.height();
        out.dark.resize(std::size_t(out.width) * std::size_t(out.height));
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.dark[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] = m.get(x, y);
        return out;
    } catch (const std::exception&) {
        // Text the format cannot carry (too long, characters outside its set) draws nothing.
        return {};
    }
}

} // namespace

BarcodeModules qrModules(const QString& data) { return encode(ZXing::BarcodeFormat::QRCode, data); }

BarcodeModules code128Modules(const QString& code)
{
    BarcodeModules m = encode(ZXing::BarcodeFormat::Code128, code);
    if (m.height > 1) { // the writer may repeat the one row; the bars are that row
        m.dark.resize(std::size_t(m.width));
        m.height = 1;
    }
    return m;
}

void paintQrModules(QPainter& p, const QRectF& square, const BarcodeModules& m, const QColor& color)
{
    const int n = m.width;
    if (m.isEmpty())
        return;
    const double cell = square.width() / n;
    for (int yy = 0; yy < m.height; ++yy)
        for (int xx = 0; xx < n; ++xx)
            if (m.at(xx, yy))
                p.fillRect(QRectF(square.x() + xx * cell, square.y() + yy * cell, cell + 0.02, cell + 0.02), color);
}

QImage qrImage(const QString& data, int size, int quietModules)
{
    const BarcodeModules m = qrModules(data);
    const int quiet = std::max(0, quietModules);
    const int span = m.width + 2 * quiet;
    if (m.isEmpty() || size < span)
        return {};
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Whole pixels per module keep every module edge sharp; what is left over centres the code.
    const int cell = size / span;
    const int origin = (size - cell * m.width) / 2;
    QPainter p(&img);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.at(x, y))
                p.fillRect(origin + x * cell, origin + y * cell, cell, cell, Qt::black);
    return img;
}

} // namespace tavrin::ui
