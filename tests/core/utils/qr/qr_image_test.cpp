/*
 * Checks QR and bar code output mostly by round trip: a text becomes an image or a grid of
 * modules, and decodeQr has to read the same text back. Text that is empty, too long for the size
 * or beyond what the code can carry must give a null image or empty modules instead. The same long
 * text serves both sides, fitting at 400 pixels and failing at 40.
 */
#include "core/utils/qr/qr_image.h"

#include <QPainter>

#include "support/qr_reader.h"

#include <gtest/gtest.h>

namespace tavrin::ui {
namespace {

using tavrin::testing::decodeQr;

// Builds 55 characters of address plus thirty runs of ten, 355 in all, to force a dense code.
QString longText()
{
    QString s = QStringLiteral("https://docs.example.test/waybills/sub-order/311?token=");
    for (int i = 0; i < 30; ++i)
        s += QStringLiteral("a1b2c3d4e5");
    return s;
}

TEST(QrImage, DecodesBackToItsData)
{
    const std::vector<std::pair<QString, int>> cases{
        {QStringLiteral("suborder-311"), 104},
        {QStringLiteral("ORD-1234|pickup|2026-12-28"), 160},
        {longText(), 400},
        {QStringLiteral("طلب رقم ٣١١"), 200},
    };
    for (const auto& [data, size] : cases) {
        const QImage img = qrImage(data, size);
        ASSERT_FALSE(img.isNull()) << data.toStdString();
        EXPECT_EQ(img.size(), QSize(size, size));
        EXPECT_EQ(decodeQr(img), data) << data.toStdString();
    }
}

TEST(QrImage, EmptyDataOrTooSmallASizeGivesANullImage)
{
    EXPECT_TRUE(qrImage(QString(), 104).isNull());
    EXPECT_TRUE(qrModules(QString()).isEmpty());
    // A long text needs far more modules than 40 pixels can hold one pixel each.
    EXPECT_TRUE(qrImage(longText(), 40).isNull());
    // More than a QR code can carry.
    EXPECT_TRUE(qrImage(QString(8000, QLatin1Char('x')), 2000).isNull());
}

TEST(QrImage, ModulesAreSharpAndTheQuietZoneIsWhite)
{
    const QImage img = qrImage(QStringLiteral("suborder-311"), 104);
    ASSERT_FALSE(img.isNull());
    // Counts blurred pixels over the whole image, so a failure reports one number instead of one
    // line per pixel. Scaling by a fraction or smoothing the edges would leave greys here.
    int grey = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (c != qRgb(0, 0, 0) && c != qRgb(255, 255, 255))
                ++grey;
        }
    EXPECT_EQ(grey, 0);
    // One index walks the top row and the left column together, which works because the image is
    // square.
    for (int i = 0; i < img.width(); ++i) {
        EXPECT_EQ(img.pixel(i, 0), qRgb(255, 255, 255));
        EXPECT_EQ(img.pixel(0, i), qRgb(255, 255, 255));
    }
}

TEST(QrModules, PaintedSquareDecodesToo)
{
    const QString data = QStringLiteral("Scan to pickup");
    const BarcodeModules m = qrModules(data);
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m.width, m.height);
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The scope ends the painter before the image is read.
        QPainter p(&img);
        // A square of 160 centred in 200 leaves 20 white pixels on each side as the quiet zone.
        paintQrModules(p, QRectF(20, 20, 160, 160), m, Qt::black);
    }
    EXPECT_EQ(decodeQr(img), data);
}

TEST(Code128Modules, OneRowOfBarsOrNothing)
{
    const BarcodeModules m = code128Modules(QStringLiteral("Z-20250101-7"));
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m.height, 1);
    EXPECT_TRUE(m.at(0, 0)); // a bar code starts with a bar
    EXPECT_TRUE(code128Modules(QString()).isEmpty());
    // Code 128 encodes ASCII characters, so Arabic text has no bars to give.
    EXPECT_TRUE(code128Modules(QStringLiteral("شاي")).isEmpty());
}

} // namespace
} // namespace tavrin::ui
