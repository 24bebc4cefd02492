/*
 * Checks how ElidedText wraps, cuts, measures and paints its text. The layout tests ask the widget
 * for its lines and heights, with widths measured in its own font so that they hold on machines
 * with other fonts. The painting tests render the unshown widget into a clear picture through
 * inkOf() and judge it by the box its ink fills. One test goes through a row's layout to see what
 * width the widget asks for.
 */
#include "core/utils/widgets/common/elided_text.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace tavrin::ui;

namespace {

// The single character U+2026, not three dots, so a cut line is longer than its words by one
// character.
const QString kEllipsis = QString(QChar(0x2026));
const QString kWords = QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa");

// The columns and rows that hold ink, as the widget paints itself on a clear picture.
struct Ink {
    QRect box;
    QImage image;
};

Ink inkOf(ElidedText& w)
{
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background. With it each pixel would be opaque and
    // the box would be the whole widget.
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // A null box grows with the first inked pixel. It stays empty when nothing was painted, so the
    // tests assert on it before they read its edges.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                box |= QRect(x, y, 1, 1);
    return {box, image};
}

// A face whose line spacing is more than its height, so the two line heights differ.
QFont spacedFont()
{
    // Static, so the font is registered once per process however many tests ask for it.
    static const int id = QFontDatabase::addApplicationFont(QStringLiteral(TAVRIN_SOURCE_DIR "/assets/fonts/Poppins-Regular.ttf"));
    QFont f(QFontDatabase::applicationFontFamilies(id).value(0));
    f.setPixelSize(15);
    return f;
}

int wordsWidth(const QFont& font, const QString& words) { return QFontMetrics(font).horizontalAdvance(words); }

} // namespace

TEST(ElidedText, CutsTheLastLineItMayUseWithAnEllipsis)
{
    // Lends its font for measuring the width before the real widgets exist.
    ElidedText probe({});
    // About three words a line.
    const int width = wordsWidth(probe.font(), QStringLiteral("alpha beta gamma "));
    struct Case {
        const char* name;
        QString text;
        int maxLines;
        // The exact number of lines, or -1 where it depends on the font and more than two is
        // enough.
        qsizetype lines;
        bool cut;
    };
    const Case cases[] = {
        {"one line, cut", kWords, 1, 1, true},
        {"two lines, the second cut", kWords, 2, 2, true},
        {"room for all of it", kWords, 20, -1, false},
        {"a short text", QStringLiteral("alpha"), 2, 1, false},
        {"no text", QString(), 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElidedText w(c.text, {.maxLines = c.maxLines});
        w.resize(width, 400);
        const QStringList lines = w.lines(width);
        if (c.lines >= 0)
            EXPECT_EQ(lines.size(), c.lines);
        else
            EXPECT_GT(lines.size(), 2);
        EXPECT_EQ(w.isCut(), c.cut);
        // The empty text gives no lines, and last() must not be called on an empty list.
        EXPECT_EQ(!lines.isEmpty() && lines.last().endsWith(kEllipsis), c.cut);
        const QFontMetrics fm(w.font());
        for (const QString& line : lines)
            EXPECT_LE(fm.horizontalAdvance(line), width) << line.toStdString();
        if (!c.cut) {
            // The space at which a line breaks belongs to neither line, so joining with one space
            // gives the text back.
            EXPECT_EQ(lines.join(QLatin1Char(' ')), c.text);
        }
    }
}

TEST(ElidedText, IsAsTallAsTheLinesItShows)
{
    for (const auto height : {ElidedText::LineHeight::font, ElidedText::LineHeight::spacing}) {
        ElidedText w(kWords, {.maxLines = 2, .lineHeight = height});
        w.setFont(spacedFont());
        const QFontMetricsF fm(w.font());
        // The test can tell the two heights apart if spacing is larger by over half a pixel: a
        // height of 22 gives 44 for two lines, a spacing of 22.6 gives 46 after rounding up.
        ASSERT_GT(fm.lineSpacing(), QFontMetrics(w.font()).height() + 0.5);
        const qreal line = height == ElidedText::LineHeight::font ? QFontMetrics(w.font()).height() : fm.lineSpacing();
        const int narrow = wordsWidth(w.font(), QStringLiteral("alpha beta "));
        EXPECT_EQ(w.heightForWidth(narrow), int(std::ceil(2 * line)));
        EXPECT_EQ(w.heightForWidth(10000), int(std::ceil(line)));
        w.setText(QString());
        EXPECT_EQ(w.heightForWidth(narrow), int(std::ceil(line))) << "an empty text keeps its line";
    }
}

// A text that asks its own width asks no more than a bound, so a long name never widens its row;
// one that takes the width it is given asks none.
TEST(ElidedText, AsksTheWidthItsOptionsSay)
{
    const QString longText = kWords + QLatin1Char(' ') + kWords;
    const QString shortText = QStringLiteral("alpha");
    for (const auto width : {ElidedText::Width::text, ElidedText::Width::given}) {
        for (const QString& text : {shortText, longText}) {
            QWidget row;
            auto* h = new QHBoxLayout(&row);
            // Without margins the row's size hint is the text's own hint.
            h->setContentsMargins(0, 0, 0, 0);
            auto* w = new ElidedText(text, {.width = width}, &row);
            h->addWidget(w);
            const int advance = wordsWidth(w->font(), text);
            const int asked = row.sizeHint().width();
            if (width == ElidedText::Width::given)
                EXPECT_EQ(asked, 0);
            else if (text == shortText)
                EXPECT_EQ(asked, advance);
            else
                EXPECT_EQ(asked, 240);
        }
    }
}

TEST(ElidedText, ShowsMarkupAsItsCharacters)
{
    const QString markup = QStringLiteral("<b>bold</b> &amp;");
    ElidedText w(markup, {});
    // The width is far more than the text needs, so a single line comes back, with tags and entity
    // untouched.
    EXPECT_EQ(w.lines(10000), QStringList{markup});
}

// The text starts at the screen's start: the left in English, the right in Arabic, where an
// Arabic label before a Latin value reads first.
TEST(ElidedText, StartsItsLinesAtTheScreensStart)
{
    // The colon has no strong direction of its own, so its side depends on the text and layout
    // direction around it.
    const QString label = QString::fromUtf8("الاسم:");
    const QString line = label + QStringLiteral(" Sara");
    for (const auto dir : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(dir == Qt::LeftToRight ? "left to right" : "right to left");
        ElidedText alone(QStringLiteral("Sara"), {});
        alone.setLayoutDirection(dir);
        alone.resize(300, 30);
        const Ink ink = inkOf(alone);
        ASSERT_FALSE(ink.box.isEmpty());
        // Glyphs may stand a little off the edge. In a 300 px widget the last column is 299, so
        // ink must begin in columns 0 to 3 or end in 297 to 299.
        if (dir == Qt::LeftToRight)
            EXPECT_LT(ink.box.left(), 4);
        else
            EXPECT_GT(ink.box.right(), 300 - 4);
    }
    ElidedText whole(line, {});
    ElidedText first(label, {});
    for (ElidedText* w : {&whole, &first}) {
        w->setLayoutDirection(Qt::RightToLeft);
        w->resize(300, 30);
    }
    const Ink all = inkOf(whole);
    const Ink start = inkOf(first);
    // copy() takes the whole picture for a null box, so the comparison below needs real ink.
    ASSERT_FALSE(start.box.isEmpty());
    // The label alone paints exactly where it stands at the start of the whole line.
    EXPECT_EQ(all.image.copy(start.box), start.image.copy(start.box));
}

TEST(ElidedText, LeavesOutALineItsHeightHasNoRoomFor)
{
    ElidedText w(kWords, {.maxLines = 2});
    const int width = wordsWidth(w.font(), QStringLiteral("alpha beta gamma "));
    const int line = QFontMetrics(w.font()).height();
    ASSERT_EQ(w.lines(width).size(), 2);
    // Room for one line and a half: with a line of 20 px the widget is 30 px high.
    w.resize(width, line + line / 2);
    const Ink ink = inkOf(w);
    ASSERT_FALSE(ink.box.isEmpty());
    // bottom() is the last inked row, so a first line of 20 px ends at row 19 at most.
    EXPECT_LT(ink.box.bottom(), line) << "no half of the second line";
    w.resize(width, 2 * line);
    EXPECT_GE(inkOf(w).box.bottom(), line);
}
