#include "app_setup/fonts.h"
#include "core/helpers/bundled_faces.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QResource>
#include <gtest/gtest.h>

#include <cmath>

using namespace tavrin;

namespace {

// Words ending in letters that reach far below the line (final ل, ي, ص, ن, ر) and dots under it.
const QString kDeepArabic = QString::fromUtf8("العميل خارجي الخاص زر المخزون متصل");

QFont almarai(int px, QFont::Weight weight)
{
    QFont f;
    f.setFamilies({QStringLiteral("Almarai")});
    f.setPixelSize(px);
    f.setWeight(weight);
    return f;
}

// How much ink the label leaves on a white sheet of its own size.
qint64 inkOf(QLabel& label)
{
    QImage sheet(label.size(), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    label.render(&sheet, {}, {}, QWidget::DrawChildren); // the letters, not the window colour
    qint64 ink = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            ink += 255 - qGray(sheet.pixel(x, y));
    return ink;
}

} // namespace

TEST(BundledFaces, ArabicLettersStayInsideTheLineTheFaceDeclares)
{
    ASSERT_TRUE(loadAppFonts().contains(QStringLiteral("Almarai")));
    for (const QFont::Weight weight : {QFont::Normal, QFont::Medium, QFont::Bold})
        for (const int px : {12, 14, 16, 24}) {
            const QFont f = almarai(px, weight);
            ASSERT_EQ(QFontInfo(f).family(), QStringLiteral("Almarai"));
            const QFontMetricsF fm(f);
            const QRectF ink = fm.tightBoundingRect(kDeepArabic);
            // The ink box comes in whole pixels, and hinting may take a letter a pixel further.
            EXPECT_LE(ink.bottom(), std::ceil(fm.descent()) + 1) << "weight " << weight << " at " << px << " px";
            EXPECT_LE(-ink.top(), std::ceil(fm.ascent()) + 1) << "weight " << weight << " at " << px << " px";
        }
}

TEST(BundledFaces, AOneLineArabicLabelShowsTheWholeOfItsLetters)
{
    loadAppFonts();
    for (const QFont::Weight weight : {QFont::Normal, QFont::Bold})
        for (const int px : {12, 14, 16, 24}) {
            QLabel label(kDeepArabic);
            label.setLayoutDirection(Qt::RightToLeft);
            label.setFont(almarai(px, weight));
            label.setAlignment(Qt::AlignCenter);
            const QSize hint = label.sizeHint();
            // The same label with room to spare below and above is the whole of the text's ink.
            label.resize(hint.width(), hint.height() * 3);
            const qint64 whole = inkOf(label);
            label.resize(hint);
            const qint64 shown = inkOf(label);
            ASSERT_GT(whole, 0);
            EXPECT_GE(shown, whole * 99 / 100)
                << "weight " << weight << " at " << px << " px: the label cuts letters off";
        }
}

TEST(BundledFaces, LineMetricsAreLeftAloneInDataThatIsNoFace)
{
    const QByteArray notFaces[] = {QByteArray(), QByteArrayLiteral("not a font"),
                                   // A directory that claims a table it does not hold.
                                   QByteArray::fromHex("00010000"
                                                       "0001"
                                                       "000000000000"),
                                   // A directory with an OS/2 table but no head or hhea.
                                   QByteArray::fromHex("00010000"
                                                       "0001"
                                                       "000000000000"
                                                       "4F532F32"
                                                       "00000000"
                                                       "0000001C"
                                                       "00000060") +
                                       QByteArray(96, '\0')};
    for (const QByteArray& original : notFaces) {
        QByteArray data = original;
        EXPECT_FALSE(deepenLineDescent(data));
        EXPECT_EQ(data, original);
    }
}

// The faces the font resource stores as they are stay in the program's own bytes: a copy of each
// on the heap stayed there for the life of the process. The face whose descent is lowered is a
// copy, and the resource keeps what it holds.
TEST(BundledFaces, AFaceIsReadInPlaceUnlessItsMetricsAreChanged)
{
    ASSERT_FALSE(loadAppFonts().isEmpty()); // the resource is in
    for (const char* file : {":/fonts/Poppins-Regular.ttf", ":/fonts/Poppins-Bold.ttf", ":/fonts/Almarai-Bold.ttf"}) {
        const QResource resource(QString::fromLatin1(file));
        ASSERT_EQ(resource.compressionAlgorithm(), QResource::NoCompression) << file;
        const QByteArray face = bundledFaceData(QString::fromLatin1(file));
        EXPECT_EQ(face.constData(), reinterpret_cast<const char*>(resource.data())) << file;
        EXPECT_EQ(face.size(), resource.size()) << file;
    }
    const QString deepened = QStringLiteral(":/fonts/Almarai-Regular.ttf");
    const QByteArray stored = bundledFaceData(deepened);
    QByteArray changed = stored;
    ASSERT_TRUE(deepenLineDescent(changed));
    EXPECT_NE(changed, stored);
    EXPECT_EQ(bundledFaceData(deepened), stored);
    EXPECT_TRUE(bundledFaceData(QStringLiteral(":/fonts/None.ttf")).isEmpty());
}
