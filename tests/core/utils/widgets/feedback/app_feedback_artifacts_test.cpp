/*
 * Writes picture sheets of the feedback and small display widgets, and measures where the price's
 * amount and riyal symbol really leave ink. For a sheet, writeVisualSheet gets a builder that is
 * handed a panel, reads the language from the panel's direction and returns the content. The
 * measuring tests build widgets that are never shown, so they polish, size and lay them out by
 * hand, then draw them onto transparent pictures and scan the alpha. Those checks therefore
 * compare visible pixels and not widget boxes.
 */
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/tenant_logo.h"
#include "core/utils/widgets/common/image_thumb.h"
#include "core/utils/widgets/common/app_copyable_text.h"
#include "core/utils/widgets/common/app_labeled_value.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/utils/widgets/common/app_two_tone_heading.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/common/gradient_progress_bar.h"
#include "core/utils/widgets/common/decoration_container.h"
#include "core/utils/widgets/common/neumorphic_container.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "visual_sheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

TEST(FeedbackVisualTest, WritesTheFeedbackAndDisplaySheets)
{
    tavrin::testing::ArtifactOptions options;
    options.mirror = tavrin::testing::Mirror::directionOnly; // the states are centred
    ui::testing::writeVisualSheet(QStringLiteral("kit_feedback_success"), [](QWidget* panel) {
        const bool ar = panel->layoutDirection() == Qt::RightToLeft;
        // Picks the text by the panel's direction, so one builder serves both languages. The
        // literals are read as UTF-8, which the Arabic ones need.
        auto T = [ar](const char* en, const char* a) { return ar ? QString::fromUtf8(a) : QString::fromUtf8(en); };
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        // Made with the panel as parent; addWidget then moves the state under w, whose layout
        // manages it from there on.
        auto* fb = new AppFeedbackState(T("Could not load orders", "تعذر تحميل الطلبات"),
                                        QStringLiteral("assets/icons/error.json"), true, [] {}, 80, panel);
        fb->setMinimumHeight(260);
        col->addWidget(fb);
        // With an empty callback the state has no retry link, so the sheet holds one state with
        // the link and one without.
        auto* empty = new AppFeedbackState(T("No orders yet", "لا توجد طلبات بعد"),
                                           QStringLiteral("assets/icons/empty_box_lottie.json"), false, {}, 80, panel);
        empty->setMinimumHeight(220);
        col->addWidget(empty);
        col->addWidget(new AppSuccessSheet(T("Device ready", "الجهاز جاهز"), T("The till is bound to this store.", "تم ربط الكاشير بهذا المتجر."),
                                           T("Continue", "متابعة"), [] {}, std::nullopt, panel));
        return w;
    }, 420, 1000, options);
    ui::testing::writeVisualSheet(QStringLiteral("kit_small_display"), [](QWidget* panel) {
        const bool ar = panel->layoutDirection() == Qt::RightToLeft;
        auto T = [ar](const char* en, const char* a) { return ar ? QString::fromUtf8(a) : QString::fromUtf8(en); };
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->addWidget(new AppTwoToneHeading(T("Welcome back", "مرحباً بعودتك")));
        auto* row = new QWidget;
        auto* rl = new QHBoxLayout(row);
        // Neither the logo nor the thumb is given an address, so the sheet shows what they draw
        // without a picture.
        rl->addWidget(new TenantLogo(std::nullopt, 40, 8));
        rl->addWidget(new ImageThumb(std::nullopt, 1, 50, 50));
        // A missing value is shown as a dash; the next one shows a badge in the value's place.
        rl->addWidget(new AppLabeledValue(T("Phone", "الجوال"), std::nullopt));
        rl->addWidget(new AppLabeledValue(T("Status", "الحالة"), {}, new KavBadge(KavBadgeTone::success, T("Paid", "مدفوع"))));
        rl->addWidget(new SarPrice(QStringLiteral("120.00")));
        rl->addStretch();
        col->addWidget(row);
        col->addWidget(new AppCopyableText(QStringLiteral("ORD-1042"), T("Order #1042", "طلب #1042")));
        col->addWidget(new AppTextLink(T("Forgot password?", "نسيت كلمة المرور؟"), [] {}, {}, AppIcon::info));
        col->addWidget(AppDivider::standard());
        // The first argument is a percentage: 40 fills two fifths of the bar's width.
        col->addWidget(new GradientProgressBar(40, {QColor(0x2A, 0x82, 0xD5), QColor(0x61, 0x00, 0xED)}, QColor(220, 224, 230)));
        // The label holds a single space, so it adds no visible text, and the minimum height below
        // keeps the container tall enough to see its decoration.
        auto* deco = new DecorationContainer(new QLabel(QStringLiteral(" ")));
        deco->setMinimumHeight(60);
        col->addWidget(deco);
        auto* neu = new NeumorphicContainer(new ThemedLabel(T("  Raised surface", "  سطح بارز"),
                                                            [](const Theme& t) { return t.style(TextRole::bodyMedium); },
                                                            [](const Theme& t) { return t.scheme.onSurface; }));
        neu->setMinimumHeight(60);
        col->addWidget(neu);
        return w;
    });
}

namespace {

// The first and last column of a widget's drawing that holds ink, in its parent's coordinates.
std::pair<int, int> inkColumns(QWidget* w)
{
    // The picture has one pixel for each unit of the widget's size, so a column of the picture is
    // a column of the widget.
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background. With the default flags the background
    // could fill the picture, and every column would then count as ink.
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    // Stays -1 when no pixel passes the threshold, and both results are then one less than the
    // widget's x. The threshold of 60 leaves out the faint outer edge of smoothed glyphs.
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qAlpha(img.pixel(x, y)) > 60) {
                // Columns are visited from left to right, so the first hit fixes first while last
                // moves on with each later one. One inked pixel settles a column, hence the break.
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    // Adding x() makes the columns of two widgets comparable, but only if both have the same
    // parent.
    return {w->x() + first, w->x() + last};
}

} // namespace

// What the eye sees between the amount and the symbol is as wide in Arabic as in English, at the
// body size and at the grid's small bold one.
TEST(FeedbackVisualTest, PriceLeavesTheSameVisibleGapBeforeTheSymbolInBothLanguages)
{
    // Ink widths depend on the font, so this has to come before any widget is built and measured.
    tavrin::testing::useAppFonts();
    for (const bool small : {false, true}) {
        // Indexed by the arabic flag: 0 is English and 1 is Arabic.
        int gaps[2] = {0, 0};
        for (const bool arabic : {false, true}) {
            SCOPED_TRACE(std::string(small ? "small bold " : "body ") + (arabic ? "ar" : "en"));
            // The panel owns the price built below, so each round frees its widgets when the panel
            // goes.
            std::unique_ptr<QWidget> panel(ui::testing::makeVariantPanel({false, arabic, 1000}));
            const Theme& t = themeOf(panel.get());
            // No style in the body case, which leaves the price to its own default.
            const std::optional<TextStyle> style =
                small ? std::optional(t.style(TextRole::bodySmall).withSize(12).withWeight(600)) : std::nullopt;
            auto* price = new SarPrice(QStringLiteral("125.50"), style, panel.get());
            // Qt polishes a widget when it is first shown, and this one never is. Polishing the
            // price and its children here settles their fonts before sizeHint() is asked.
            price->ensurePolished();
            for (QWidget* child : price->findChildren<QWidget*>())
                child->ensurePolished();
            price->resize(price->sizeHint());
            // A layout normally waits for an event before it places its children; activating it
            // puts the amount and the symbol in place now.
            price->layout()->activate();
            auto* amount = price->findChild<QLabel*>();
            auto* symbol = price->findChild<SarIcon*>();
            ASSERT_TRUE(amount && symbol);
            const auto a = inkColumns(amount);
            const auto s = inkColumns(symbol);
            // Both columns are inclusive, hence the - 1: an amount ending at column 40 and a
            // symbol starting at 45 leave 4 blank columns. In Arabic the symbol stands to the left
            // of the amount, so the operands change places.
            gaps[arabic] = arabic ? a.first - s.second - 1 : s.first - a.second - 1;
        }
        SCOPED_TRACE(small ? "small bold" : "body");
        // Only the Arabic gap has a fixed minimum. The English one is held to it within one pixel,
        // so beside an Arabic gap of 4 it may be 3 to 5.
        EXPECT_GE(gaps[1], 4) << "en " << gaps[0] << ", ar " << gaps[1];
        EXPECT_LE(std::abs(gaps[0] - gaps[1]), 1) << "en " << gaps[0] << ", ar " << gaps[1];
    }
}

// The riyal mark's ink lies wholly inside its box at every size the app shows amounts in, in
// both directions: the symbol is painted unclipped onto a larger picture and its ink read back.
TEST(FeedbackVisualTest, TheRiyalMarkLiesInsideItsBoxAtEverySize)
{
    tavrin::testing::useAppFonts();
    for (const bool arabic : {false, true}) {
        std::unique_ptr<QWidget> panel(ui::testing::makeVariantPanel({false, arabic, 1000}));
        // The default symbol size is 12.6, so the list also covers a size that is not a whole
        // number of pixels.
        for (const double size : {SarPrice::symbolSizeFor(std::nullopt), 12.0, 18.0, 24.0, 32.0, 40.0, 56.0}) {
            SCOPED_TRACE(std::to_string(size) + (arabic ? " ar" : " en"));
            auto* icon = new SarIcon(size, QColor(Qt::black), true, panel.get());
            icon->ensurePolished();
            // A margin on each side catches ink that leaves the box; in a picture of the box's own
            // size it would be cut off and never noticed.
            constexpr int pad = 24;
            QImage img(icon->width() + 2 * pad, icon->height() + 2 * pad, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            {
                // The inner block ends the painter before the pixels are read.
                QPainter p(&img);
                // A painter on a picture does not take the icon's direction by itself, so it is
                // passed on here.
                p.setLayoutDirection(icon->layoutDirection());
                p.translate(pad, pad);
                icon->drawSymbol(p);
            }
            // Starts as a null rectangle, which adds nothing to a union, and grows by one pixel at
            // a time. Subtracting pad turns picture positions into box positions: picture x 24 is
            // box x 0. Any alpha above zero counts here, so even the faintest edge must lie inside
            // the box.
            QRect ink;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qAlpha(img.pixel(x, y)) > 0)
                        ink |= QRect(x - pad, y - pad, 1, 1);
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_TRUE(icon->rect().contains(ink)) << "ink " << ink.left() << ".." << ink.right() << " x " << ink.top() << ".."
                                                    << ink.bottom() << " in a box " << icon->width() << " x " << icon->height();
            // Centred: the measured ink is whole pixels, so the blanks may differ by two.
            EXPECT_LE(std::abs(ink.left() - (icon->width() - 1 - ink.right())), 2);
        }
    }
}

TEST(FeedbackVisualTest, WritesTheAmountsSheet)
{
    ui::testing::writeVisualSheet(QStringLiteral("kit_amounts"), [](QWidget* panel) {
        // The amounts read the same in both languages, so this builder needs no translated text.
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        const Theme& t = themeOf(panel);
        // Each row sets a bold amount with a thousands separator beside a regular one of the same
        // size, and the stretch keeps both at the row's start.
        for (const double size : {12.0, 16.0, 22.0, 28.0, 36.0}) {
            auto* row = new QHBoxLayout;
            row->addWidget(new SarPrice(QStringLiteral("1,250.75"), t.style(TextRole::bodyMedium).withSize(size).withWeight(700)));
            row->addWidget(new SarPrice(QStringLiteral("7.50"), t.style(TextRole::bodyMedium).withSize(size)));
            row->addStretch(1);
            col->addLayout(row);
        }
        return w;
    }, 420, 700);
}
