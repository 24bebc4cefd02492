/*
 * Checks how flash messages, toasts, the loading dialog and the error banner appear, replace each
 * other and leave. Time is a FakeTime that the tests advance by hand, so a lifetime of several
 * seconds passes at once. The flash tests take their window and clock from FlashTest and follow
 * the cards through AppFlash's functions for one window: the list of ids and the overlay, which
 * exists only while it holds a card. The toast tests also wait in real time, since a toast's slide
 * out is not finished when the clock has moved.
 */
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "support/fake_time.h"
#include "support/test_dirs.h"
#include "core/utils/layout/theme.h"
#include "app_flash_fixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::flash;

TEST_F(FlashTest, WithoutStackOnlyTheLastMessageShows)
{
    AppFlash::show(&win, AppFlashStatus::info, QStringLiteral("one"));
    AppFlash::show(&win, AppFlashStatus::info, QStringLiteral("two"));
    AppFlash::show(&win, AppFlashStatus::error, QStringLiteral("three"));
    ASSERT_EQ(AppFlash::itemIds(&win).size(), 1u);
    ASSERT_TRUE(AppFlash::overlay(&win));
    EXPECT_EQ(AppFlash::overlay(&win)->findChildren<AppFlashMessage*>().size(), 1);
    EXPECT_EQ(AppFlash::overlay(&win)->findChildren<AppFlashMessage*>().front()->title(), QStringLiteral("three"));
    EXPECT_EQ(time.activeTimers(), 1); // the replaced cards took their timers with them
}

TEST_F(FlashTest, StackedCardsLeaveFourSecondsAfterTheirOwnAppearance)
{
    AppFlash::show(&win, AppFlashStatus::success, QStringLiteral("a"), {}, {}, true);
    // The cards appear at 0, 1000 and 2000 ms, so they are due at 4000, 5000 and 6000.
    time.advance(1000);
    AppFlash::show(&win, AppFlashStatus::warning, QStringLiteral("b"), {}, {}, true);
    time.advance(1000);
    AppFlash::show(&win, AppFlashStatus::neutral, QStringLiteral("c"), {}, {}, true);
    const std::vector<qint64> ids = AppFlash::itemIds(&win);
    ASSERT_EQ(ids.size(), 3u);
    // Ids grow with each message, so the list runs from the oldest card to the newest.
    EXPECT_LT(ids[0], ids[1]);
    time.advance(2000); // a is 4 s old
    EXPECT_EQ(AppFlash::itemIds(&win), (std::vector<qint64>{ids[1], ids[2]}));
    time.advance(1000);
    EXPECT_EQ(AppFlash::itemIds(&win), (std::vector<qint64>{ids[2]}));
    QPointer<QWidget> entry = AppFlash::overlay(&win);
    time.advance(1000);
    EXPECT_TRUE(AppFlash::itemIds(&win).empty());
    // The overlay goes with its last card, and the next message has to create a new one.
    EXPECT_FALSE(AppFlash::overlay(&win));
    AppFlash::show(&win, AppFlashStatus::info, QStringLiteral("fresh"));
    ASSERT_TRUE(AppFlash::overlay(&win));
}

TEST_F(FlashTest, CloseCancelsTheTimer)
{
    AppFlash::show(&win, AppFlashStatus::info, QStringLiteral("x"), {}, {}, true);
    AppFlash::show(&win, AppFlashStatus::info, QStringLiteral("y"), {}, {}, true);
    const auto ids = AppFlash::itemIds(&win);
    time.advance(500);
    AppFlash::dismiss(&win, ids[0]);
    EXPECT_EQ(AppFlash::itemIds(&win), (std::vector<qint64>{ids[1]}));
    AppFlash::dismiss(&win, ids[0]); // a second dismissal does nothing
    // 500 + 3500 makes 4000, the end of the second card. The dismissed card's timer must not have
    // touched it in the meantime.
    time.advance(3500);
    EXPECT_TRUE(AppFlash::itemIds(&win).empty());
}

TEST_F(FlashTest, EachWindowKeepsItsOwnMessages)
{
    QWidget other;
    // Both windows share one environment and so one clock, yet each keeps its own list of
    // messages.
    setKitEnv(&other, &env);
    other.resize(1200, 800);
    other.show();
    AppFlash::show(&win, AppFlashStatus::info, QStringLiteral("here"));
    time.advance(2000);
    AppFlash::show(&other, AppFlashStatus::error, QStringLiteral("there")); // replaces only its own window's
    ASSERT_EQ(AppFlash::itemIds(&win).size(), 1u);
    ASSERT_EQ(AppFlash::itemIds(&other).size(), 1u);
    // Ids are not reused between windows, so an id points to one message only.
    EXPECT_NE(AppFlash::itemIds(&win), AppFlash::itemIds(&other));
    EXPECT_EQ(AppFlash::overlay(&win)->parentWidget(), &win);
    EXPECT_EQ(AppFlash::overlay(&other)->findChildren<AppFlashMessage*>().front()->title(), QStringLiteral("there"));
    time.advance(2000); // the first window's card is 4 s old
    EXPECT_TRUE(AppFlash::itemIds(&win).empty());
    EXPECT_EQ(AppFlash::itemIds(&other).size(), 1u);
}

TEST_F(FlashTest, ACardGrowsInAndLeavesOverThreeHundredMillisecondsOfTheKitsTime)
{
    // The fixture turns motion off; this test needs the animation back.
    env.setReduceMotion(false);
    AppFlash::show(&win, AppFlashStatus::info, QStringLiteral("slow"));
    // The message sits in a wrapper, and it is the wrapper whose height is animated.
    auto* card = AppFlash::overlay(&win)->findChildren<AppFlashMessage*>().front()->parentWidget();
    EXPECT_EQ(card->height(), 0);
    time.advance(150);
    const int half = card->height();
    EXPECT_GT(half, 0);
    time.advance(150);
    EXPECT_GT(card->height(), half);
    const int full = card->height();
    // The life of a card counts from its appearance, and 300 ms of it are already gone. 4000 - 300
    // + 150 brings the clock to 4150, which is 150 ms into leaving. The card stays in the list
    // until it has fully closed.
    time.advance(AppFlash::kDurationMs - 300 + 150); // 4 s on screen, then half-way out
    ASSERT_EQ(AppFlash::itemIds(&win).size(), 1u);
    EXPECT_LT(card->height(), full);
    time.advance(150);
    EXPECT_TRUE(AppFlash::itemIds(&win).empty());
    EXPECT_FALSE(AppFlash::overlay(&win));
}

TEST_F(FlashTest, PlacementByWidthAndLanguage)
{
    AppFlash::show(&win, AppFlashStatus::info, QStringLiteral("wide en"));
    // QRect's right() is the last column inside, so a card flush with the right edge of a 1200
    // wide window ends at 1199.
    EXPECT_EQ(AppFlash::overlay(&win)->geometry().right(), win.width() - 1);
    // Lets the first card expire, so that the next one opens in a new overlay under the Arabic
    // locale.
    time.advance(AppFlash::kDurationMs);
    win.setLocale(QLocale(QLocale::Arabic));
    AppFlash::show(&win, AppFlashStatus::info, QStringLiteral("wide ar"));
    EXPECT_EQ(AppFlash::overlay(&win)->geometry().left(), 0);
    win.resize(600, 800);
    // Delivers the events still waiting after the resize, so the overlay is in its new place
    // before it is read.
    QApplication::processEvents();
    const QRect g = AppFlash::overlay(&win)->geometry();
    // In a narrow window the card is centred in either language: at the full 460 its left edge
    // would be (600 - 460) / 2 = 70.
    EXPECT_EQ(g.left(), (600 - g.width()) / 2);
    EXPECT_LE(g.width(), 460);
}

TEST(AppFlashMessageTest, FaceDetails)
{
    QWidget host;
    setThemeOverride(&host, std::make_shared<const Theme>(buildTheme(Brightness::light, {})));
    auto* noBody = new AppFlashMessage(AppFlashStatus::success, QStringLiteral("Done"), QString(), {}, {}, AppFlashLayout::inline_, &host);
    auto* body = new AppFlashMessage(AppFlashStatus::success, QStringLiteral("Done"), QStringLiteral("Saved."), {}, {},
                                     AppFlashLayout::inline_, &host);
    EXPECT_FALSE(noBody->showsBody());
    // Both are measured at the same width, so the difference comes from the body text alone.
    EXPECT_LT(noBody->heightForWidth(400), body->heightForWidth(400));
    auto* custom = new AppFlashMessage(AppFlashStatus::error, QStringLiteral("x"), {}, {}, AppIcon::trash,
                                       AppFlashLayout::inline_, &host);
    // An icon passed in replaces the status's own but leaves the accent colour to the status.
    EXPECT_EQ(custom->shownIcon(), AppIcon::trash);
    EXPECT_EQ(custom->accent(), themeOf(&host).scheme.error);
    EXPECT_EQ(body->accent(), AppColors::light().success);
    EXPECT_EQ(body->fillColor().alpha(), 255);
    host.setLayoutDirection(Qt::RightToLeft);
    body->resize(400, 80);
    // In a right-to-left host the strip moves to the right edge, which is column 399 of a 400 wide
    // card.
    EXPECT_EQ(body->stripRect().right(), 399);
}

TEST(ToastTest, EachToastRemovesOnlyItsOwnEntry)
{
    tavrin::testing::FakeTime time;
    QWidget win;
    win.resize(500, 700);
    win.show();
    showCustomSnackBarOverlay(&win, QStringLiteral("first"), false, &time);
    time.advance(1000);
    showCustomSnackBarOverlay(&win, QStringLiteral("second"), true, &time);
    // Counts the visible toasts directly under the window; one that is hidden but not yet deleted
    // does not count.
    auto toasts = [&] {
        int n = 0;
        for (QWidget* w : win.findChildren<QWidget*>(QStringLiteral("tavrinToast"), Qt::FindDirectChildrenOnly))
            n += w->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(toasts(), 2);
    // The clock now reads 3000, which ends the first toast. The second appeared at 1000 and is due
    // at 4000.
    time.advance(2000); // the first one's 3 s are up; it animates out over 300 ms
    EXPECT_TRUE(tavrin::testing::waitUntil([&] { return toasts() == 1; }, 2000));
    time.advance(1000);
    EXPECT_TRUE(tavrin::testing::waitUntil([&] { return toasts() == 0; }, 2000));
}

TEST(ToastTest, ANeutralToastTakesThePlaceOfTheOnesShowingInAGreyOfItsOwn)
{
    tavrin::testing::FakeTime time;
    QWidget win;
    win.resize(500, 700);
    win.show();
    auto shown = [&] {
        QList<QWidget*> out;
        for (QWidget* w : win.findChildren<QWidget*>(QStringLiteral("tavrinToast"), Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                out << w;
        return out;
    };
    // The fill at the toast's middle, away from its text.
    auto fill = [&](QWidget* toast) {
        // Both times have to move: the fake clock by 400 ms, and the real one by the wait below.
        // The first also uses up part of the toast's own 3 s.
        time.advance(400);
        QTest::qWait(400); // the slide-in ends
        const QImage img = toast->grab().toImage();
        // Two pixels below the top edge, so the sample is taken above the line of text.
        return img.pixelColor(img.width() / 2, 2);
    };
    showCustomSnackBarOverlay(&win, QStringLiteral("saved"), false, &time);
    showCustomSnackBarOverlay(&win, QStringLiteral("failed"), true, &time);
    ASSERT_EQ(shown().size(), 2);
    showNeutralToast(&win, QStringLiteral("Print Invoice"), &time);
    // The two earlier toasts are gone at once, without the slide out they make when their time is
    // up.
    ASSERT_EQ(shown().size(), 1);
    QWidget* neutral = shown().front();
    const QColor c = fill(neutral);
    // A grey has nearly equal channels; 8 is the most that two neighbouring ones may differ.
    EXPECT_LE(std::abs(c.red() - c.green()), 8) << c.name().toStdString();
    EXPECT_LE(std::abs(c.green() - c.blue()), 8) << c.name().toStdString();
    EXPECT_LT(c.lightness(), 100) << c.name().toStdString(); // white text stays readable
    showNeutralToast(&win, QStringLiteral("Email Receipt"), &time);
    // Gathers the text of each visible toast, so a leftover from the toast before would show up as
    // a second entry.
    QStringList texts;
    for (QWidget* t : shown())
        for (QLabel* l : t->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                texts << l->text();
    EXPECT_EQ(texts, QStringList({"Email Receipt"}));
    // It leaves after its 3 s like any toast.
    time.advance(3000);
    EXPECT_TRUE(tavrin::testing::waitUntil([&] { return shown().isEmpty(); }, 2000));
}

TEST(ProgressDialogTest, BarrierDoesNotClose)
{
    QWidget win;
    win.resize(800, 600);
    win.show();
    ModalRoute* r = ProgressDialog::showLoading(&win);
    EXPECT_FALSE(r->barrierDismissible());
    // A tap on the barrier must leave the dialog open, so the depth stays 1 until the code that
    // opened it pops it.
    r->tapBarrier();
    EXPECT_EQ(ModalNavigator::of(&win)->depth(), 1);
    ModalNavigator::of(&win)->pop();
    EXPECT_EQ(ModalNavigator::of(&win)->depth(), 0);
}

TEST(KavBannerTest, ActionIsOptional)
{
    KavErrorBanner plain(QStringLiteral("Failed"));
    // Without an action the getter returns null, so callers have to check it before use.
    EXPECT_EQ(plain.action(), nullptr);
    auto* link = new QLabel(QStringLiteral("Retry"));
    KavErrorBanner withAction(QStringLiteral("Failed"), link);
    EXPECT_EQ(withAction.action(), link);
}
