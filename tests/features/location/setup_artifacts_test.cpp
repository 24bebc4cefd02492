/*
 * Drives the device setup page to each of its steps and checks how it looks there, through saved
 * pictures, sampled pixels and scroll ranges. walkTo is the common path: it prepares the fake
 * answers, then picks, types and advances until the requested step is on show. Each pass builds a
 * new BindingWorld, then a ThemedWindow on its session, then the page, so no choice carries over
 * between looks. That order matters, as the window and page are destroyed before the world they
 * use. Since events and answers are asynchronous, the event loop is settled before anything is
 * measured or captured.
 */
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/location/view/pages/device_setup/setup_page.h"
#include "features/location/view/widgets/setup_pieces.h"
#include "setup_fixture.h"
#include "support/artifact_writer.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::location;
using namespace tavrin::location::testing;
using tavrin::testing::settle;

namespace {

// An unclaimed device with three tenants, so the first step has a real choice to show and walkTo
// has to pick one before it can go on.
AppSessionSnapshot threeTenants()
{
    AppSessionSnapshot s = snapshot(DeviceMode::unClaimed);
    s.tenants = {shownTenant("acme", "Acme Retail", "أكمي للتجزئة"), shownTenant("nile", "Nile Foods", "أغذية النيل"),
                 shownTenant("oasis", "Oasis Pharmacy Group", "مجموعة صيدليات الواحة")};
    return s;
}

// Location 8 is the one walkTo picks. The fourth branch has no code, so the pictures also show a
// card without one.
QJsonArray branches()
{
    return {locationJson(8, "Olaya Main Street", "العليا الرئيسي", "RUH-01"), locationJson(9, "Jeddah Corniche", "كورنيش جدة", "JED-02"),
            locationJson(10, "Dammam Mall", "مول الدمام", "DMM-03"), locationJson(11, "Khobar Airport Kiosk", "كشك مطار الخبر"),
            locationJson(12, "Madinah Central", "المدينة المركزي", "MED-05")};
}

// The order is part of the test: the first four values, 0 to 3, are the numbers in the page's
// "step-N" keys. Moving one of them breaks the stepKey check.
enum class Shot { tenant, userType, location, device, summary, success };

// Gives the base name of the picture files. The switch has no default, so a compiler can warn
// about a new step without a name; success leaves the switch to reach the final return.
const char* nameOf(Shot s)
{
    switch (s) {
    case Shot::tenant:
        return "device_setup_tenant";
    case Shot::userType:
        return "device_setup_setup_type";
    case Shot::location:
        return "device_setup_location";
    case Shot::device:
        return "device_setup_device_name";
    case Shot::summary:
        return "device_setup_summary";
    case Shot::success:
        break;
    }
    return "device_setup_success";
}

// Walks the page to a step with the fake backend's answers, as a person would.
void walkTo(Shot shot, SetupPage& page, BindingWorld& world)
{
    // All the answers are in place before the first step, because the page sends its requests as
    // it moves along.
    world.rest->answer(ApiRoute::location_list, locationsAnswer(branches(), true, 23));
    world.rest->answer(ApiRoute::location_devices,
                       devicesAnswer({"Front Till", "Back Office", "Drive-through", "Till 4", "Manager PC"}, 7));
    // The name check accepts the name. "Counter 2" is also missing from the five devices above, so
    // the page's own duplicate test lets it through too.
    world.rest->answer(ApiRoute::check_device_name, QJsonObject{{"status", "success"}, {"message", QJsonObject{}}});
    // The location and name repeat what is picked and typed further down, so the bound result
    // agrees with the summary. Change them together.
    world.rest->answer(ApiRoute::set_location, bindAnswer(8, QStringLiteral("Counter 2")));
    settle();
    if (shot == Shot::tenant)
        return;
    page.pickTenant(QStringLiteral("acme"));
    settle();
    page.next();
    settle();
    if (shot == Shot::userType)
        return;
    // The choice goes straight to the bloc and the page follows its state; the tenant and location
    // go through the page's own methods.
    world.bloc->add(LocationBindingEvent::UserTypeSelected{false});
    settle();
    page.next();
    settle();
    page.pickLocation(QStringLiteral("8"));
    settle();
    // The walk stops after the pick, so the picture shows a selected card and a step that is ready
    // to advance. The device step likewise stops with its name typed.
    if (shot == Shot::location)
        return;
    page.next();
    settle();
    page.deviceName().setText(QStringLiteral("Counter 2"));
    settle();
    if (shot == Shot::device)
        return;
    page.next();
    // Between the device step and the summary lies the name check, an extra round trip, hence a
    // second turn of the event loop.
    settle();
    settle();
    if (shot == Shot::summary)
        return;
    page.next();
    // Running out of time is not reported here; the callers find out through their own checks on
    // the step key or the success mark.
    tavrin::testing::waitUntil([&] { return page.successShown(); });
    settle();
}

} // namespace

TEST(SetupPageArtifacts, EveryStepInEveryLook)
{
    for (Shot shot : {Shot::tenant, Shot::userType, Shot::location, Shot::device, Shot::summary, Shot::success}) {
        tavrin::testing::ArtifactOptions o = tavrin::testing::atHeight(820);
        // The compact success is a sheet over the summary; the wide one is centred.
        o.mirror = shot == Shot::success ? tavrin::testing::Mirror::directionOnly : tavrin::testing::Mirror::leadingSide;
        // One writer per step, outside the loop over looks, so all the looks of a step are
        // gathered under one name.
        tavrin::testing::ArtifactWriter writer(QString::fromLatin1(nameOf(shot)), o);
        for (const auto& look : tavrin::testing::looks()) {
            BindingWorld world(threeTenants());
            ThemedWindow win(world.session, look.width, look.dark, look.lang, 820);
            auto* page = new SetupPage(world.bloc, std::nullopt, win.host(), {[] {}, [] {}});
            win.put(page);
            settle();
            walkTo(shot, *page, world);
            // In a compact look success lies over the summary, so the key stays "summary"; in a
            // wide one it is "success". Earlier steps use their enum value, for example
            // Shot::device gives "step-3".
            ASSERT_EQ(page->stepKey(), shot == Shot::success && look.compact() ? QStringLiteral("summary")
                                       : shot == Shot::success                 ? QStringLiteral("success")
                                       : shot == Shot::summary                 ? QStringLiteral("summary")
                                                                               : QStringLiteral("step-%1").arg(int(shot)))
                << look.suffix().toStdString();
            // The key "summary" alone cannot tell this case from the plain summary, so the sheet
            // itself has to exist.
            if (shot == Shot::success && look.compact()) {
                ASSERT_NE(page->successSheet(), nullptr);
            }
            writer.capture(win.window, look);
        }
    }
}

TEST(SetupPageArtifacts, TheSuccessMarkIsTheBrandColourNotTheKitsAnimation)
{
    for (const auto& look : tavrin::testing::looks()) {
        SCOPED_TRACE(look.suffix().toStdString());
        BindingWorld world(threeTenants());
        ThemedWindow win(world.session, look.width, look.dark, look.lang, 820);
        auto* page = new SetupPage(world.bloc, std::nullopt, win.host(), {[] {}, [] {}});
        win.put(page);
        settle();
        walkTo(Shot::success, *page, world);
        // The mark is looked up anew on each try because it may not exist yet when the walk ends.
        tavrin::testing::waitUntil([&] {
            auto* mark = win.window.findChild<SetupSuccessMark*>();
            return mark && mark->isVisible();
        });
        settle();
        auto* mark = win.window.findChild<SetupSuccessMark*>();
        ASSERT_NE(mark, nullptr);
        ASSERT_TRUE(mark->isVisible());
        // The sample points below are fixed offsets in an 84 px square with its centre at (42,
        // 42). Another size would move them off the ring and the disc.
        ASSERT_EQ(mark->size(), QSize(84, 84));
        auto* sheet = qobject_cast<ui::AppSuccessSheet*>(mark->parentWidget());
        ASSERT_NE(sheet, nullptr);
        EXPECT_FALSE(sheet->visual()->isVisible()) << "the kit's animation gives way";

        const QImage picture = win.window.grab().toImage();
        // Points are given in the mark's own coordinates and mapped to the window. They may lie
        // outside the mark: x = -6 reads the background just left of it.
        const auto at = [&](int x, int y) { return picture.pixelColor(mark->mapTo(&win.window, QPoint(x, y))); };
        const QColor brand = QColor::fromRgba(0xFF2A82D5);
        // The check-in-circle's ring, 15 above the centre: the brand colour itself.
        const QColor stroke = at(42, 27);
        // Hue is compared rather than the exact colour, since smoothing at the edges of a thin
        // line blends it with the disc. The brand hue is about 209, far from the wrap at 360, so a
        // plain difference will do. The saturation check rules out a washed-out grey.
        EXPECT_LT(std::abs(stroke.hue() - brand.hue()), 8) << stroke.name().toStdString();
        EXPECT_GT(stroke.saturation(), 120) << stroke.name().toStdString();
        // The disc between the ring and the icon: the brand colour at 12 % over what is behind it.
        const QColor behind = at(-6, 42);
        const QColor disc = at(42, 12);
        // Over white, the brand colour (42, 130, 213) gives 0.12 × 42 + 0.88 × 255 = 229 for red,
        // 240 for green and 250 for blue. A solid disc would have red at 42, far beyond the
        // tolerance of 6.
        const auto tint = [&](int b, int over) { return int(std::lround(0.12 * b + 0.88 * over)); };
        const QColor expected(tint(brand.red(), behind.red()), tint(brand.green(), behind.green()),
                              tint(brand.blue(), behind.blue()));
        for (const auto& [got, want] : {std::pair{disc.red(), expected.red()}, std::pair{disc.green(), expected.green()},
                                        std::pair{disc.blue(), expected.blue()}})
            EXPECT_NEAR(got, want, 6) << "a tint over " << behind.name().toStdString() << ", not a solid disc: "
                                      << disc.name().toStdString();
    }
}

// On a 1366 × 768 screen the pages get 740 px under the host's menu bar (28 px at its 16 px body
// face): the summary shows its whole card there, with nothing to scroll to.
TEST(SetupPageArtifacts, TheSummaryCardShowsWholeOnA1366By768Screen)
{
    // Whether the card fits depends on text heights, so the app's fonts are set up before any
    // window is built.
    tavrin::testing::useAppFonts();
    const QSize pages(1366, 740);
    for (const char* lang : {"en", "ar"}) {
        for (const bool dark : {false, true}) {
            const tavrin::testing::Look look{lang, dark, pages.width()};
            SCOPED_TRACE(look.suffix().toStdString());
            BindingWorld world(threeTenants());
            ThemedWindow win(world.session, pages.width(), dark, QString::fromLatin1(lang), pages.height());
            auto* page = new SetupPage(world.bloc, std::nullopt, win.host(), {[] {}, [] {}});
            win.put(page);
            settle();
            walkTo(Shot::summary, *page, world);
            ASSERT_EQ(page->stepKey(), QStringLiteral("summary"));
            tavrin::testing::layOut(win.window, pages);
            // Confirms the window really took the requested size; the scroll and clipping checks
            // mean nothing at another one.
            EXPECT_TRUE(tavrin::testing::laidOutAt(win.window, pages));
            EXPECT_FALSE(tavrin::testing::savePng(win.window, QStringLiteral("device_setup_summary_1366x768_%1.png").arg(look.suffix())).isEmpty());
            auto* area = win.window.findChild<QScrollArea*>(QStringLiteral("setupStepArea"));
            ASSERT_NE(area, nullptr);
            // A maximum of 0 means the content is no taller than the viewport.
            EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
            auto* card = win.window.findChild<QWidget*>(QStringLiteral("summaryCard"));
            ASSERT_NE(card, nullptr);
            // visibleRegion() leaves out whatever ancestors clip or other widgets cover, so a card
            // cut at any edge would give a smaller rectangle than its own.
            EXPECT_EQ(card->visibleRegion().boundingRect(), card->rect());
        }
    }
}

// The setup type's two choices fit the step area of a 1440 × 900 screen: nothing to scroll once
// the step has slid in, as the app shows it.
TEST(SetupPageArtifacts, TheSetupTypeStepFitsItsAreaWithNothingToScroll)
{
    tavrin::testing::useAppFonts();
    const QSize pages(1440, 842);
    BindingWorld world(threeTenants());
    ThemedWindow win(world.session, pages.width(), false, QStringLiteral("en"), pages.height());
    // Motion is switched on before the page is built so that the step really slides in; the 600 ms
    // wait below lets the slide end before the scroll range is read.
    win.env.setReduceMotion(false);
    auto* page = new SetupPage(world.bloc, std::nullopt, win.host(), {[] {}, [] {}});
    win.put(page);
    settle();
    walkTo(Shot::userType, *page, world);
    QTest::qWait(600);
    ASSERT_EQ(page->stepKey(), QStringLiteral("step-1"));
    auto* area = win.window.findChild<QScrollArea*>(QStringLiteral("setupStepArea"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << "content " << area->widget()->height() << " in " << area->viewport()->height();
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
}
