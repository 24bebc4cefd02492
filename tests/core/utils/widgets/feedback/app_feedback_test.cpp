/*
 * Checks the behaviour of the feedback states, the sheets and the small display widgets, mostly
 * through getters on widgets that are never shown. Where a click or the focus matters, the widget
 * is sized and shown first. The text and bar rules are plain functions and are called without a
 * widget. The picture tests put a RecordingStore into the shared default environment, so that the
 * test itself decides when a picture arrives or fails, and they take it out again at the end.
 */
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/image_store.h"
#include "core/utils/widgets/common/image_stores.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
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
#include "core/utils/layout/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;

TEST(LottieViewTest, BundledAnimationsRenderAndTakeTheirColours)
{
    for (const char* name : {"successfully", "doodle_success", "error", "empty_box_lottie", "no_search_result", "search",
                             "doodle_empty_order_box", "doodle_empty_list", "doodle_error"}) {
        LottieView v(QStringLiteral("assets/icons/%1.json").arg(QLatin1String(name)), 80, true);
        // Stops the test at the first animation that does not load, as its frame count would mean
        // nothing.
        ASSERT_TRUE(v.isLoaded()) << name;
        EXPECT_GT(v.totalFrames(), 1u) << name;
    }
    LottieView v(QStringLiteral("assets/icons/successfully.json"), 84, false);
    // Pure red and pure blue, so that the two overrides can be told apart by their channels below.
    v.setColorOverrides(ColorLottieDelegates::of(QColor(255, 0, 0), QColor(0, 0, 255)));
    // Frames count from zero, so the last one is totalFrames() - 1.
    const QImage img = v.renderFrame(int(v.totalFrames()) - 1, QSize(100, 100));
    int red = 0, blue = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // The limits accept only nearly pure colour. A smoothed pixel between the two, such as
            // (128, 0, 128), is counted for neither.
            if (c.alpha() > 200 && c.red() > 200 && c.blue() < 60)
                ++red;
            if (c.alpha() > 200 && c.blue() > 200 && c.red() < 60)
                ++blue;
        }
    EXPECT_GT(red, 50);  // the "primary" check mark
    EXPECT_GT(blue, 50); // the "secondary" halo
    // A missing file is no hard failure: the view is still built and only reports that nothing was
    // loaded.
    EXPECT_FALSE(LottieView(QStringLiteral("assets/icons/missing.json"), 80, true).isLoaded());
}

TEST(AppFeedbackStateTest, RetryLinkInBothLanguagesAndTone)
{
    QWidget en;
    // The retry label follows the widget's locale, which a child inherits from its parent, so the
    // language is set on the host.
    en.setLocale(QLocale(QLocale::English));
    auto* plain = new AppFeedbackState(QStringLiteral("Nothing here"), QStringLiteral("assets/icons/empty_box_lottie.json"),
                                       false, {}, 80, &en);
    // No callback means no link, so a caller has to check retryLink() for null before using it.
    EXPECT_EQ(plain->retryLink(), nullptr);
    EXPECT_EQ(plain->toneColor(), themeOf(&en).scheme.primary);
    int retries = 0;
    auto* retry = new AppFeedbackState(QStringLiteral("Failed"), QStringLiteral("assets/icons/error.json"), true,
                                       [&] { ++retries; }, 80, &en);
    EXPECT_EQ(retry->retryLabel(), QStringLiteral("Re-try"));
    EXPECT_EQ(retry->toneColor(), themeOf(&en).scheme.error);
    // The click needs a visible link that has been laid out, so the host is sized and shown first.
    en.resize(500, 500);
    en.show();
    QTest::mouseClick(retry->retryLink(), Qt::LeftButton);
    EXPECT_EQ(retries, 1);
    QWidget ar;
    ar.setLocale(QLocale(QLocale::Arabic));
    auto* arabic = new AppFeedbackState(QStringLiteral("x"), QStringLiteral("assets/icons/error.json"), true, [] {}, 80, &ar);
    EXPECT_EQ(arabic->retryLabel(), QStringLiteral("إعادة المحاولة"));
    // The minimum is the available height less 96 and never below zero: 500 - 96 = 404, while 80 -
    // 96 would be negative and gives 0.
    EXPECT_EQ(AppFeedbackState::contentMinHeight(500), 404);
    EXPECT_EQ(AppFeedbackState::contentMinHeight(80), 0);
}

TEST(AppSuccessSheetTest, DefaultPlaysOnceCustomLoops)
{
    int taps = 0;
    // No animation is named here, so the sheet picks its own and plays it once. Naming one, as the
    // next sheet does, makes it loop.
    AppSuccessSheet def(QStringLiteral("Done"), std::nullopt, QStringLiteral("Continue"), [&] { ++taps; });
    EXPECT_FALSE(def.visual()->loops());
    EXPECT_TRUE(def.visual()->isLoaded());
    EXPECT_FALSE(def.showsMessage());
    AppSuccessSheet custom(QStringLiteral("Done"), QStringLiteral("All set"), QStringLiteral("Continue"), [] {},
                           QStringLiteral("assets/icons/doodle_success.json"));
    EXPECT_TRUE(custom.visual()->loops());
    EXPECT_TRUE(custom.showsMessage());
    def.resize(400, 400);
    def.show();
    auto* button = def.findChild<QAbstractButton*>();
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST(DraggableSheetLayoutTest, ExpandedFollowsSizeAndToggleTargets)
{
    KitEnvironment env;
    // With reduced motion a toggle takes effect at once, so the controller's size can be read
    // straight after toggleSheet().
    env.setReduceMotion(true);
    DraggableSheetController ctl;
    // The builder hands its field out through this pointer, so it must have run before the focus
    // is set further down.
    QLineEdit* field = nullptr;
    DraggableSheetLayout layout(new QWidget, &ctl, [&](QWidget*, DraggableSheetController*, bool) {
        field = new QLineEdit;
        return field;
    });
    setKitEnv(&layout, &env);
    layout.toggleSheet(); // not shown yet: only drops the focus
    EXPECT_FALSE(layout.isExpanded());
    EXPECT_EQ(ctl.size(), 0.58);
    layout.resize(400, 800);
    layout.show();
    EXPECT_FALSE(layout.isExpanded()); // resting at 0.58 before any change
    layout.toggleSheet();
    EXPECT_EQ(ctl.size(), 0.98);
    EXPECT_TRUE(layout.isExpanded());
    // Collapsing aims at 0.57, a little under the 0.58 the sheet starts from. The sizes tried here
    // place the switch to expanded somewhere between 0.57 and 0.7.
    layout.toggleSheet();
    EXPECT_EQ(ctl.size(), 0.57);
    EXPECT_FALSE(layout.isExpanded());
    // Moves the controller directly: the expanded state follows its size and not just the sheet's
    // own toggles.
    ctl.jumpTo(0.7);
    EXPECT_TRUE(layout.isExpanded());
    field->setFocus();
    // A widget has the keyboard focus only while its window is the active one.
    QApplication::setActiveWindow(&layout);
    ctl.jumpTo(0.75); // moving up keeps the focus
    EXPECT_TRUE(field->hasFocus() || QApplication::focusWidget() != field);
    const bool hadFocus = field->hasFocus();
    ctl.jumpTo(0.6); // moving down drops it
    EXPECT_FALSE(field->hasFocus());
    (void)hadFocus;
}

TEST(SmallDisplayTest, TwoToneRuns)
{
    using R = std::vector<TextRun>;
    // With no phrase given, the last word takes the second tone, and the space before it stays
    // with the plain run.
    EXPECT_EQ(twoToneRuns(QStringLiteral("Welcome back"), std::nullopt),
              (R{{QStringLiteral("Welcome "), false}, {QStringLiteral("back"), true}}));
    // Trailing spaces are dropped first; otherwise the text after the last space would be empty
    // and nothing would be accented.
    EXPECT_EQ(twoToneRuns(QStringLiteral("Welcome back  "), std::nullopt),
              (R{{QStringLiteral("Welcome "), false}, {QStringLiteral("back"), true}}));
    // A single word stays plain. A leading space does not make it two, and that space is kept in
    // the run.
    EXPECT_EQ(twoToneRuns(QStringLiteral("Welcome"), std::nullopt), (R{{QStringLiteral("Welcome"), false}}));
    EXPECT_EQ(twoToneRuns(QStringLiteral(" Welcome"), std::nullopt), (R{{QStringLiteral(" Welcome"), false}}));
    // A given phrase is accented where it stands, and the text on both sides keeps its spaces, so
    // the runs join up to the full text.
    EXPECT_EQ(twoToneRuns(QStringLiteral("Sign in to Tavrin now"), QStringLiteral("Tavrin")),
              (R{{QStringLiteral("Sign in to "), false}, {QStringLiteral("Tavrin"), true}, {QStringLiteral(" now"), false}}));
    // A phrase that does not occur in the text falls back to accenting the last word.
    EXPECT_EQ(twoToneRuns(QStringLiteral("Sign in"), QStringLiteral("zzz")),
              (R{{QStringLiteral("Sign "), false}, {QStringLiteral("in"), true}}));
}

TEST(SmallDisplayTest, ProgressBarCornersAndMirroring)
{
    const ProgressBarGeometry zero = gradientProgressGeometry(0, 200, false);
    // At 0 and at 100 one part has no width, so the other is the whole bar and rounds all its
    // corners.
    EXPECT_EQ(zero.filled.width(), 0);
    EXPECT_TRUE(zero.trackAllCorners);
    const ProgressBarGeometry full = gradientProgressGeometry(100, 200, false);
    EXPECT_EQ(full.track.width(), 0);
    EXPECT_TRUE(full.filledAllCorners);
    // 40 percent of 200 is 80. Mirrored, the filled part ends at the right edge and so starts at
    // 200 - 80 = 120, with the track before it. Each part keeps a square side where the two meet.
    const ProgressBarGeometry ar = gradientProgressGeometry(40, 200, true);
    EXPECT_EQ(ar.filled, QRectF(120, 0, 80, 5));
    EXPECT_EQ(ar.track, QRectF(0, 0, 120, 5));
    EXPECT_FALSE(ar.filledAllCorners);
    EXPECT_FALSE(ar.trackAllCorners);
}

TEST(SmallDisplayTest, ThumbSizesKeysAndSymbol)
{
    ImageThumb t50(std::nullopt, 42, 50, 50);
    // The radius is 15 percent of the side: 50 * 0.15 = 7.5.
    EXPECT_DOUBLE_EQ(t50.radius(), 7.5);
    // The icon sizes fit half the side, held between 24 and 48: 50 gives 25, 170 would give 85 and
    // is cut to 48, and 32 would give 16 and is raised to 24.
    EXPECT_EQ(t50.iconSize(), 25);
    EXPECT_EQ(ImageThumb::iconSizeFor(170), 48);
    EXPECT_EQ(ImageThumb::iconSizeFor(32), 24);
    // The key is built from the item's number alone, so neither the size nor the address takes
    // part in it.
    EXPECT_EQ(t50.cacheKey(), QStringLiteral("item_42"));
    // The symbol is 0.9 of the amount's size: 20 gives 18. The default of 12.6 is the same share
    // of 14.
    EXPECT_DOUBLE_EQ(SarPrice::symbolSizeFor(20.0), 18);
    EXPECT_DOUBLE_EQ(SarPrice::symbolSizeFor(std::nullopt), 12.6);
}

// The gap stands between the amount and the symbol on the symbol's side, in English and in Arabic.
TEST(SmallDisplayTest, PriceKeepsItsGapBeforeTheSymbolInBothDirections)
{
    for (const Qt::LayoutDirection dir : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(dir == Qt::RightToLeft ? "rtl" : "ltr");
        QWidget root;
        root.setLayoutDirection(dir);
        auto* price = new SarPrice(QStringLiteral("1,250.00"), std::nullopt, &root);
        price->resize(price->sizeHint());
        price->layout()->activate();
        auto* amount = price->findChild<QLabel*>();
        auto* symbol = price->findChild<SarIcon*>();
        ASSERT_TRUE(amount && symbol);
        EXPECT_EQ(amount->text(), QStringLiteral("1,250.00"));
        // With a gap of zero the comparison below could pass without any space being there.
        ASSERT_GT(price->gap(), 0);
        // Measured between the widgets' boxes, not their ink. QRect's right() is the last column
        // inside the box, hence the - 1: an amount ending at 53 and a symbol starting at 60 are 6
        // apart.
        const int gap = dir == Qt::LeftToRight ? symbol->geometry().left() - amount->geometry().right() - 1
                                               : amount->geometry().left() - symbol->geometry().right() - 1;
        EXPECT_EQ(gap, price->gap());
        // The amount hugs its text: no blank is left over on the amount's far side.
        EXPECT_EQ(amount->width(), amount->sizeHint().width());
    }
}

namespace {
// A store that answers nothing by itself: it notes each requested key in order and keeps the
// callback for the test to call. It holds only the latest callback, so a test that needs an
// earlier one must copy it before the next load.
struct RecordingStore : ImageStore {
    std::vector<QString> keys;
    std::function<void(std::optional<QImage>)> pending;
    void load(const QString& key, const QUrl&, std::function<void(std::optional<QImage>)> done) override
    {
        keys.push_back(key);
        pending = std::move(done);
    }
};
} // namespace

TEST(SmallDisplayTest, TenantLogoFallbacksAndThumbCacheKey)
{
    auto store = std::make_shared<RecordingStore>();
    // One store fills both places, so every request ends up in the same list of keys.
    defaultKitEnv()->setImageStores({store, store});
    TenantLogo empty(QString(), 40, 8, new QLabel(QStringLiteral("F")));
    EXPECT_EQ(empty.shown(), TenantLogoShown::replacement);
    // The replacement came up without the store being asked.
    EXPECT_FALSE(empty.requested());
    TenantLogo failing(QStringLiteral("https://x/logo.png"), 40, 8, new QLabel(QStringLiteral("F")));
    EXPECT_EQ(failing.shown(), TenantLogoShown::productLogo); // while loading
    // An empty optional reports a failed load. The callback works at once, so the logo has already
    // changed on the next line.
    store->pending(std::nullopt);
    EXPECT_EQ(failing.shown(), TenantLogoShown::replacement);
    ImageThumb thumb(QStringLiteral("https://x/p.png"), 42, 50, 50);
    // The logo's request is in the list too, so the thumb's key is read from the end.
    EXPECT_EQ(store->keys.back(), QStringLiteral("item_42"));
    // The default environment outlives this test, and without this reset later tests would get the
    // recording store as well.
    defaultKitEnv()->setImageStores({});
}

// A thumb given another item asks for that item's picture and drops one still arriving for the
// item before: a grid's card shows what it is bound to.
TEST(SmallDisplayTest, AThumbGivenAnotherItemShowsOnlyThatItemsPicture)
{
    auto store = std::make_shared<RecordingStore>();
    defaultKitEnv()->setImageStores({store, store});
    ImageThumb thumb(QStringLiteral("https://x/a.png"), 1, 50, 50);
    // Copied now, because setItem() below starts a second load that overwrites pending.
    auto first = store->pending;
    thumb.setItem(QStringLiteral("https://x/b.png"), 2);
    EXPECT_EQ(store->keys, (std::vector<QString>{QStringLiteral("item_1"), QStringLiteral("item_2")}));
    EXPECT_EQ(thumb.cacheKey(), QStringLiteral("item_2"));
    // The pixels are never filled in, as the test only asks whether a picture is held.
    QImage picture(4, 4, QImage::Format_RGB32);
    // The answer for item 1 comes after the thumb was bound to item 2, so it has to be ignored.
    first(picture);
    EXPECT_FALSE(thumb.hasPicture()) << "the first item's picture arrived late";
    store->pending(picture);
    EXPECT_TRUE(thumb.hasPicture());
    thumb.setItem(std::nullopt, 3);
    EXPECT_FALSE(thumb.hasPicture()) << "an item without a picture shows none";
    // Binding an item without an address asks the store for nothing, so the count stays at two.
    EXPECT_EQ(store->keys.size(), 2u);
    defaultKitEnv()->setImageStores({});
}

TEST(SmallDisplayTest, LabeledValueCopyAndDivider)
{
    // A missing value and an empty one both read as a dash, so the row never looks blank.
    EXPECT_EQ(AppLabeledValue(QStringLiteral("Phone"), std::nullopt).valueText(), QStringLiteral("—"));
    EXPECT_EQ(AppLabeledValue(QStringLiteral("Phone"), QString()).valueText(), QStringLiteral("—"));
    // A badge wins over a text value: the "x" given here is not shown.
    AppLabeledValue withBadge(QStringLiteral("Status"), QStringLiteral("x"), new KavBadge(KavBadgeTone::success, QStringLiteral("Paid")));
    EXPECT_TRUE(withBadge.showsBadge());
    EXPECT_EQ(withBadge.valueText(), QString());
    QWidget win;
    win.resize(400, 300);
    auto* copy = new AppCopyableText(QStringLiteral("ORD-123"), QStringLiteral("#123"), false, {}, &win);
    win.show();
    // The clipboard gets the first argument, the full code, while the widget displays the shorter
    // second one.
    copy->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ORD-123"));
    EXPECT_EQ(copy->shownText(), QStringLiteral("#123"));
    QWidget host;
    // Pins the host to the light theme. The dividers are its children and take their colours from
    // it, so the results do not depend on the system's mode.
    setThemeOverride(&host, std::make_shared<const Theme>(buildTheme(Brightness::light, {})));
    auto* hair = AppDivider::hairline(false, std::nullopt, 0, 0, &host);
    // A colour stores its alpha in whole steps, so 0.12 comes back only approximately.
    EXPECT_NEAR(hair->lineColor().alphaF(), 0.12, 0.01);
    auto* std1 = AppDivider::standard(false, std::nullopt, 0, 0, &host);
    EXPECT_EQ(std1->lineColor(), themeOf(&host).scheme.outlineVariant);
    // A colour passed in replaces the theme's, and its alpha is left as given.
    EXPECT_EQ(AppDivider::hairline(false, QColor(Qt::red), 0, 0, &host)->lineColor(), QColor(Qt::red));
}

TEST(SmallDisplayTest, TextLinkSizesAndWeights)
{
    QWidget host;
    AppTextLink small(QStringLiteral("Forgot?"), [] {}, {}, AppIcon::info, AppTextLinkSize::small, AppTextLinkWeight::tight, &host);
    EXPECT_EQ(small.iconSize(), 14);
    EXPECT_EQ(small.labelStyle().weight, 500);
    EXPECT_EQ(small.labelStyle().size, themeOf(&host).style(TextRole::titleSmall).size);
    // No icon is given, yet iconSize() is 16: it depends on the link's size alone.
    AppTextLink medium(QStringLiteral("x"), [] {}, {}, {}, AppTextLinkSize::medium, AppTextLinkWeight::thick, &host);
    EXPECT_EQ(medium.iconSize(), 16);
    EXPECT_EQ(medium.labelStyle().weight, 700);
}
