// The picture checks of the shared writer, each on a small window that has the fault and on its mend.
#include "support/artifact_writer.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

using namespace tavrin::testing;

namespace {

void paintOn(QWidget& w, const QColor& background)
{
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, background);
    w.setPalette(pal);
    w.setAutoFillBackground(true);
}

QLabel* textIn(QWidget& parent, const QString& text, const QColor& colour, int px, int weight = QFont::Normal)
{
    auto* l = new QLabel(text, &parent);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    QFont f(QStringLiteral("Poppins"));
    f.setPixelSize(px);
    f.setWeight(QFont::Weight(weight));
    l->setFont(f);
    parent.layout()->addWidget(l);
    return l;
}

struct Window {
    QWidget window;
    Window(const QColor& page, QSize size = {400, 200})
    {
        useAppFonts();
        paintOn(window, page);
        auto* col = new QVBoxLayout(&window);
        col->setContentsMargins(24, 24, 24, 24);
        layOut(window, size);
    }
    ::testing::AssertionResult contrast()
    {
        layOut(window, window.size());
        return textContrasts(window, window.grab().toImage());
    }
};

// Draws its caption itself, as the kit's controls do.
class PaintedCaption final : public QWidget {
public:
    PaintedCaption(QColor ink, QWidget* parent) : QWidget(parent), m_ink(ink) { setMinimumSize(200, 40); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QFont f(QStringLiteral("Poppins"));
        f.setPixelSize(16);
        p.setFont(f);
        p.setPen(m_ink);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Card ending 4242"));
    }

private:
    QColor m_ink;
};

} // namespace

TEST(ArtifactChecksTest, ContrastRatiosAreWcags)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-6);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 1e-6);
    EXPECT_NEAR(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(relativeLuminance(QColor(0x80, 0x80, 0x80)), 0.2159, 0.0005);
}

// A title near-black on near-black fails and names the text and its colours; drawn light, it passes.
TEST(ArtifactChecksTest, ATitleNearBlackOnNearBlackFails)
{
    Window faulty(QColor(0x12, 0x12, 0x12));
    textIn(faulty.window, QStringLiteral("Tender details"), QColor(0x1e, 0x1e, 0x1e), 18, QFont::DemiBold);
    const auto result = faulty.contrast();
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("Tender details"), std::string::npos) << message;
    EXPECT_NE(message.find("#1e1e1e on #121212"), std::string::npos) << message;
    EXPECT_NE(message.find("4.5 : 1 is needed"), std::string::npos) << message;

    Window mended(QColor(0x12, 0x12, 0x12));
    textIn(mended.window, QStringLiteral("Tender details"), QColor(0xf2, 0xf2, 0xf2), 18, QFont::DemiBold);
    EXPECT_TRUE(mended.contrast());
}

// Large text may have less contrast than body text; the colours are 3.5 : 1 on white.
TEST(ArtifactChecksTest, LargeTextNeedsThreeToOneAndBodyTextFourAndAHalf)
{
    const QColor ink(0x8a, 0x8a, 0x8a);
    ASSERT_NEAR(contrastRatio(ink, Qt::white), 3.45, 0.05);
    struct Case {
        const char* text;
        int px;
        int weight;
        bool passes;
    } cases[] = {
        {"Subtotal", 14, QFont::Normal, false}, {"Subtotal", 20, QFont::Normal, false}, {"Subtotal", 20, QFont::Bold, true},
        {"Subtotal", 18, QFont::Bold, false},   {"Subtotal", 24, QFont::Normal, true},
        // A symbol alone is an icon: the 3 : 1 of a graphic; beside a word it is text.
        {"\u2713", 14, QFont::Normal, true},   {"\u2713 Paid", 14, QFont::Normal, false},
    };
    for (const Case& c : cases) {
        Window w(Qt::white, {500, 120});
        textIn(w.window, QString::fromUtf8(c.text), ink, c.px, c.weight);
        EXPECT_EQ(bool(w.contrast()), c.passes) << c.text << ", " << c.px << " px, weight " << c.weight;
    }
}

// A control that paints its own text is held to the same rule as a label.
TEST(ArtifactChecksTest, PaintedTextCounts)
{
    Window faulty(QColor(0x20, 0x20, 0x24));
    faulty.window.layout()->addWidget(new PaintedCaption(QColor(0x40, 0x40, 0x48), &faulty.window));
    const auto result = faulty.contrast();
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("\"Card ending 4242\" in #404048 on #202024"), std::string::npos) << result.message();

    Window mended(QColor(0x20, 0x20, 0x24));
    mended.window.layout()->addWidget(new PaintedCaption(QColor(0xe0, 0xe0, 0xe8), &mended.window));
    EXPECT_TRUE(mended.contrast());
}

// A disabled control and an empty field's placeholder are exempt; what one types in the field is not.
TEST(ArtifactChecksTest, DisabledControlsAndPlaceholdersAreExempt)
{
    const QColor faint(0xc8, 0xc8, 0xc8);
    Window w(Qt::white);
    textIn(w.window, QStringLiteral("Not available"), faint, 14)->setEnabled(false);
    auto* field = new QLineEdit(&w.window);
    field->setPlaceholderText(QStringLiteral("Search products"));
    QPalette pal = field->palette();
    pal.setColor(QPalette::PlaceholderText, faint);
    pal.setColor(QPalette::Text, faint);
    pal.setColor(QPalette::Base, Qt::white);
    field->setPalette(pal);
    w.window.layout()->addWidget(field);
    EXPECT_TRUE(w.contrast());

    field->setText(QStringLiteral("Latte"));
    const auto typed = w.contrast();
    ASSERT_FALSE(typed);
    EXPECT_NE(std::string(typed.message()).find("Latte"), std::string::npos) << typed.message();
}

namespace {

class Scrim final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 150)); }
};

} // namespace

// The page under a modal's scrim is dimmed on purpose and cannot be used: its texts are not measured.
TEST(ArtifactChecksTest, TextUnderAScrimIsLeftOut)
{
    Window w(Qt::white);
    textIn(w.window, QStringLiteral("Location binding"), QColor(0x19, 0x1c, 0x21), 15);
    auto* scrim = new Scrim(&w.window);
    scrim->setGeometry(w.window.rect());
    scrim->show();
    EXPECT_TRUE(w.contrast());
    // A layer that lets the clicks through (a toast layer) covers nothing.
    scrim->setAttribute(Qt::WA_TransparentForMouseEvents);
    EXPECT_FALSE(w.contrast());
}

// The page of a dark look is dark: a light body around dark cards fails, a dark body passes.
TEST(ArtifactChecksTest, ALightPageInADarkLookFails)
{
    for (const QColor& body : {QColor(0xf4, 0xf5, 0xf7), QColor(0x12, 0x14, 0x18)}) {
        Window w(body, {600, 400});
        auto* card = new QWidget(&w.window);
        paintOn(*card, QColor(0x1e, 0x20, 0x26));
        card->setMinimumSize(300, 200);
        w.window.layout()->addWidget(card);
        layOut(w.window, {600, 400});
        const auto result = darkPage(w.window, w.window.grab().toImage());
        if (body.lightness() > 128) {
            ASSERT_FALSE(result);
            EXPECT_NE(std::string(result.message()).find("#f4f5f7"), std::string::npos) << result.message();
        } else {
            EXPECT_TRUE(result);
        }
    }
    // Mostly light, though its edges are dark: the card is the page.
    Window framed(QColor(0x12, 0x14, 0x18), {600, 400});
    auto* sheet = new QWidget(&framed.window);
    paintOn(*sheet, Qt::white);
    framed.window.layout()->setContentsMargins(8, 8, 8, 8);
    framed.window.layout()->addWidget(sheet);
    layOut(framed.window, {600, 400});
    EXPECT_FALSE(darkPage(framed.window, framed.window.grab().toImage()));

    // A dark sheet over a dark page, its body light around dark cards.
    Window sheeted(QColor(0x12, 0x14, 0x18), {800, 600});
    auto* panel = new QWidget(&sheeted.window);
    paintOn(*panel, QColor(0xef, 0xef, 0xef));
    panel->setObjectName(QStringLiteral("sheetBody"));
    auto* cards = new QVBoxLayout(panel);
    cards->setContentsMargins(16, 16, 16, 16);
    for (int i = 0; i < 2; ++i) {
        auto* c = new QWidget(panel);
        paintOn(*c, QColor(0x1e, 0x20, 0x26));
        cards->addWidget(c);
    }
    panel->setGeometry(200, 40, 400, 520);
    panel->show();
    const auto body = darkPage(sheeted.window, sheeted.window.grab().toImage());
    ASSERT_FALSE(body);
    EXPECT_NE(std::string(body.message()).find("#sheetBody shows #efefef around its children"), std::string::npos) << body.message();
    paintOn(*panel, QColor(0x13, 0x15, 0x1b));
    EXPECT_TRUE(darkPage(sheeted.window, sheeted.window.grab().toImage()));
}

namespace {

// A pane whose content keeps a 27 px margin at its start edge, set as the layout's margin on the
// left (which does not follow the direction) or on the side the direction starts from.
std::unique_ptr<QWidget> pane(Qt::LayoutDirection dir, bool marginFollowsDirection)
{
    auto w = std::make_unique<QWidget>();
    w->setLayoutDirection(dir);
    auto* row = new QHBoxLayout(w.get());
    const bool rtl = dir == Qt::RightToLeft;
    if (marginFollowsDirection && rtl)
        row->setContentsMargins(0, 16, 27, 0);
    else
        row->setContentsMargins(27, 16, 0, 0);
    auto* total = new QLabel(QStringLiteral("Total"), w.get());
    auto* tiles = new QWidget(w.get());
    tiles->setMinimumSize(380, 200);
    row->addWidget(total, 1);
    row->addWidget(tiles);
    layOut(*w, {1000, 300});
    return w;
}

} // namespace

// In Arabic the content keeps at its start (right) the margin English keeps at its start (left).
TEST(ArtifactChecksTest, ArabicKeepsEnglishsMarginsMirrored)
{
    const auto english = pane(Qt::LeftToRight, false);
    const Placement en = placementOf(*english);
    EXPECT_EQ(en.leftMargin, 27);
    EXPECT_EQ(en.rightMargin, 0);

    const Placement faulty = placementOf(*pane(Qt::RightToLeft, false));
    const auto result = marginsMirror(en, faulty);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("27 px from the start (left) edge in English but 0 px from the start (right) edge in Arabic"),
              std::string::npos)
        << result.message();

    EXPECT_TRUE(marginsMirror(en, placementOf(*pane(Qt::RightToLeft, true))));
}

namespace {

void captureANearBlackTitle()
{
    Window w(QColor(0x12, 0x12, 0x12));
    textIn(w.window, QStringLiteral("Tender details"), QColor(0x1e, 0x1e, 0x1e), 18);
    ArtifactWriter writer(QStringLiteral("artifact_checks_fixture"), atHeight(200));
    writer.capture(w.window, Look{"en", true, 400});
}

void captureALightPageInTheDarkLook()
{
    Window w(Qt::white);
    textIn(w.window, QStringLiteral("Printers"), Qt::black, 18);
    ArtifactWriter writer(QStringLiteral("artifact_checks_fixture"), atHeight(200));
    writer.capture(w.window, Look{"en", true, 400});
}

} // namespace

// The shared writer runs the checks on every picture it writes.
TEST(ArtifactChecksTest, TheWriterChecksEveryPicture)
{
    EXPECT_NONFATAL_FAILURE(captureANearBlackTitle(), "\"Tender details\" in #1e1e1e on #121212");
    EXPECT_NONFATAL_FAILURE(captureALightPageInTheDarkLook(), "light pages in a dark look");
}
