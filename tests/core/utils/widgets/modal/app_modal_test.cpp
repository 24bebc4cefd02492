/*
 * Opens modals on a window from the fixture and checks which form is chosen, where the panel lands
 * and how a route ends. The tests read the shape from a property, the place from the panel's
 * geometry and the ending from onPopped, while ModalNavigator pops the topmost route. Endings are
 * recorded in a doubled optional: the outer level tells whether the callback ran, the inner one
 * whether it brought a value. Each call to window() replaces the host, so a route opened on the
 * earlier one must not be touched after it.
 */
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/app_modal_header.h"
#include "core/utils/widgets/modal/paged_modal.h"
#include "core/utils/widgets/modal/app_modal_shell.h"
#include "core/utils/widgets/modal/app_persistent_sheet.h"
#include "core/utils/layout/app_motion.h"
#include "core/utils/layout/theme.h"
#include "app_modal_fixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::modal;

namespace {

// Makes a fresh label on every call, so no two modals share content. The minimum height of 120
// gives the drag test a panel tall enough for a fifth and a half of it to be clearly different
// distances.
QWidget* body()
{
    auto* l = new QLabel(QStringLiteral("content"));
    l->setMinimumHeight(120);
    return l;
}
} // namespace

TEST_F(ModalTest, AdaptiveChoosesTheFormByTier)
{
    QWidget* w = window(500);
    ModalRoute* r = AppModal::adaptive(w, body());
    EXPECT_EQ(shapeOf(r), ModalShape::bottomSheet);
    // QRect::bottom() is top + height - 1, so a panel that touches the lower edge of the 800 high
    // window ends at 799.
    EXPECT_EQ(r->panel()->geometry().bottom(), w->height() - 1);
    ModalNavigator::of(w)->pop();

    w = window(1200);
    r = AppModal::adaptive(w, body());
    EXPECT_EQ(shapeOf(r), ModalShape::sideSheet);
    EXPECT_EQ(r->panel()->geometry(), QRect(1200 - 480, 0, 480, 800)); // 40 % of 1200, under 520, at the end
    ModalNavigator::of(w)->pop();

    w = window(1600);
    r = AppModal::adaptive(w, body());
    // 40 % of 1600 would be 640, so the cap of 520 decides.
    EXPECT_EQ(r->panel()->width(), 520);
    ModalNavigator::of(w)->pop();

    // The window is still 1600 wide: the explicit flag outranks the width and gives the bottom
    // sheet.
    AdaptiveOptions notExpanded;
    notExpanded.expanded = false;
    r = AppModal::adaptive(w, body(), notExpanded);
    EXPECT_EQ(shapeOf(r), ModalShape::bottomSheet);
}

TEST_F(ModalTest, DesktopDialogWidthByTier)
{
    AdaptiveOptions o;
    o.desktop = ModalShape::dialog;
    QWidget* w = window(1200);
    ModalRoute* r = AppModal::adaptive(w, body(), o);
    EXPECT_EQ(shapeOf(r), ModalShape::dialog);
    EXPECT_EQ(r->panel()->width(), 640);
    // The first dialog needs no pop, because it goes away with the window that is replaced here.
    w = window(1700);
    r = AppModal::adaptive(w, body(), o);
    EXPECT_EQ(r->panel()->width(), 720);
    // The two smaller classes are read from the helper directly, without opening a dialog.
    EXPECT_EQ(dialogMaxWidthFor(DeviceClass::handheld), 420);
    EXPECT_EQ(dialogMaxWidthFor(DeviceClass::tablet), 560);
}

// adaptive() and wolt() hand back a ModalRoute, and a persistent sheet is a plain widget with no
// route behind it. Asking either for that shape therefore throws instead of opening something.
TEST_F(ModalTest, PersistentSheetIsNoRoute)
{
    QWidget* w = window(1200);
    AdaptiveOptions o;
    o.desktop = ModalShape::persistentSheet;
    try {
        (void)AppModal::adaptive(w, body(), o);
        // Reached when adaptive() returns normally. FAIL() also leaves the test function, so the
        // wolt check below does not run in that case.
        FAIL();
    } catch (const std::logic_error& e) {
        // Compares the text; EXPECT_EQ on two char pointers would compare their addresses.
        EXPECT_STREQ(e.what(), kPersistentSheetNotARoute);
    }
    // The form comes from the last callback in this call, so the refusal has to cover a shape
    // worked out at run time too.
    EXPECT_THROW((void)AppModal::wolt(w, Qt::black, [](QWidget*) { return QList<QWidget*>{new QLabel}; },
                                      [](QWidget*) { return ModalShape::persistentSheet; }),
                 std::logic_error);
}

// A title brings a header, and the header takes the place of the drag handle even though
// showDragHandle is still true for the second sheet.
TEST_F(ModalTest, TitledSheetHasNoDragHandle)
{
    QWidget* w = window(500);
    SheetOptions touch;
    touch.showDragHandle = true;
    ModalRoute* plain = AppModal::sheet(w, body(), touch);
    EXPECT_TRUE(plain->panel()->property("dragHandle").toBool());
    ModalNavigator::of(w)->pop();
    touch.title.title = QStringLiteral("Filters");
    ModalRoute* titled = AppModal::sheet(w, body(), touch);
    EXPECT_FALSE(titled->panel()->property("dragHandle").toBool());
    EXPECT_TRUE(titled->panel()->findChild<AppModalHeader*>());
    // Maximum height: the window's height times the fraction.
    auto* tall = new QLabel;
    // Asks for far more than fits: in the 800 high window the sheet stops at 800 * 0.9 = 720, the
    // fraction used when no options are given.
    tall->setMinimumHeight(2000);
    ModalNavigator::of(w)->pop();
    ModalRoute* clamped = AppModal::sheet(w, tall);
    EXPECT_EQ(clamped->panel()->height(), int(800 * 0.9));
}

TEST_F(ModalTest, SideSheetMirrorsAndClips)
{
    QWidget* w = window(1200);
    w->setLayoutDirection(Qt::RightToLeft);
    SideSheetOptions start;
    start.side = SideSheetSide::start;
    ModalRoute* r = AppModal::sideSheet(w, body(), 0.4, {}, start);
    EXPECT_EQ(r->panel()->geometry().right(), 1199); // start in Arabic is the right edge
    EXPECT_FALSE(r->panel()->property("clipped").toBool());
    ModalNavigator::of(w)->pop();
    start.borderRadius = 24;
    start.margin = 10;
    start.heightFraction = 0.5;
    r = AppModal::sideSheet(w, body(), 0.4, QStringLiteral("Filters"), start);
    EXPECT_TRUE(r->panel()->property("clipped").toBool());
    // The margin is taken off both sides before the fractions apply: width 0.4 * (1200 - 20) =
    // 472, height 0.5 * (800 - 20) = 390. The sheet is centred in the 780 that remain, so its top
    // is 10 + 195 = 205, and its left is 1200 - 10 - 472 = 718.
    EXPECT_EQ(r->panel()->geometry(), QRect(1200 - 10 - 472, 10 + (780 - 390) / 2, 472, 390));
    EXPECT_EQ(r->accessibleName(), QStringLiteral("Filters"));
    // The same side without mirroring: start in a left to right layout is the left edge, so with
    // no margin the rectangle begins at 0.
    EXPECT_EQ(sideSheetGeometry(QRect(0, 0, 1000, 800), 0.4, 520, std::nullopt, 0, SideSheetSide::start, Qt::LeftToRight).left(), 0);
}

TEST_F(ModalTest, BarrierDismissCompletesWithNoneAndPopWithTheValue)
{
    QWidget* w = window(1000);
    ModalRoute* r = AppModal::dialog(w, body(), true);
    std::optional<std::optional<QVariant>> got;
    r->onPopped([&](std::optional<QVariant> v) { got = v; });
    // The point lies in the corner of the route, outside the centred dialog, so the click reaches
    // the barrier.
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(got.has_value());
    // The callback ran but carried nothing, which is how a caller tells a dismissal from a pop
    // with a value.
    EXPECT_FALSE(got->has_value());
    ModalRoute* r2 = AppModal::dialog(w, body(), false);
    std::optional<std::optional<QVariant>> got2;
    r2->onPopped([&](std::optional<QVariant> v) { got2 = v; });
    QTest::mouseClick(r2, Qt::LeftButton, {}, QPoint(5, 5)); // not dismissible
    EXPECT_FALSE(got2.has_value());
    ModalNavigator::of(w)->pop(QVariant(42));
    // Checks both levels before the double dereference below; an empty one at either level would
    // make it undefined.
    ASSERT_TRUE(got2 && *got2);
    EXPECT_EQ(**got2, QVariant(42));
}

TEST_F(ModalTest, DraggingASheetDownClosesIt)
{
    QWidget* w = window(500);
    // Plays a whole drag on the panel: press 8 pixels below its top at mid-width, one move over
    // the full distance, release. The global origin is read once before the press, because the
    // panel shifts under the pointer and a later reading would add that shift to the pointer's own
    // travel.
    auto drag = [](QWidget* panel, int dy) {
        const QPointF start(panel->width() / 2.0, 8);
        const QPointF origin = panel->mapToGlobal(QPointF(0, 0)); // the pointer moves, the screen does not
        // Qt tells the button that caused an event from the buttons held during it. A move is
        // caused by none while the left one is held, and a release names the left one with none
        // held any more.
        auto send = [&](QEvent::Type t, QPointF at, Qt::MouseButton b, Qt::MouseButtons bs) {
            QMouseEvent ev(t, at, origin + at, b, bs, {});
            QCoreApplication::sendEvent(panel, &ev);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, start + QPointF(0, dy), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, start + QPointF(0, dy), Qt::LeftButton, Qt::NoButton);
    };
    ModalRoute* r = AppModal::sheet(w, body());
    const int h = r->panel()->height();
    drag(r->panel(), h / 5); // a short drag snaps back
    EXPECT_FALSE(r->isPopped());
    EXPECT_EQ(r->panel()->geometry().bottom(), w->height() - 1);
    std::optional<std::optional<QVariant>> got;
    r->onPopped([&](std::optional<QVariant> v) { got = v; });
    // Half the panel's height is far enough to close the sheet, and it ends with no value, just as
    // a barrier tap does.
    drag(r->panel(), h / 2);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->has_value());
    SheetOptions fixed;
    fixed.enableDrag = false;
    // With dragging disabled, even a pull over the panel's full height leaves the route open.
    ModalRoute* still = AppModal::sheet(w, body(), fixed);
    drag(still->panel(), still->panel()->height());
    EXPECT_FALSE(still->isPopped());
}

// A window closed under an open sheet takes the sheet along, and the sheet's barrier and drag
// followers read nothing of the route while it is torn down.
TEST_F(ModalTest, AWindowClosedUnderAnOpenSheetTakesItAlong)
{
    QWidget* w = window(500);
    // QPointer turns null when its object is destroyed, so the route can be asked about after the
    // window is gone; a raw pointer could not.
    QPointer<ModalRoute> r = AppModal::sheet(w, body());
    ASSERT_TRUE(r && r->panel() && r->panel()->layout());
    // Destroys the window with the sheet still open. From here w dangles as well.
    m_win.reset();
    EXPECT_TRUE(r.isNull());
}

TEST_F(ModalTest, HeaderCloseSizeAndPaddingByTier)
{
    QWidget* w = window(500);
    auto* h = new AppModalHeader(QStringLiteral("T"), [] {}, {}, false, w);
    EXPECT_EQ(h->closeMinimumSize(), QSize(44, 24));
    EXPECT_EQ(h->rowPadding(), QMargins(20, 2, 20, 8));
    // The same header answers differently after the resize, so its close size and padding follow
    // the window's present width and are not fixed at construction.
    w->resize(1200, 800);
    EXPECT_EQ(h->closeMinimumSize(), QSize(44, 44));
    EXPECT_EQ(h->rowPadding(), QMargins(24, 14, 24, 14));
}

TEST_F(ModalTest, ShellHeaderActionsAndClose)
{
    QWidget* w = window(1000);
    ModalShellOptions none;
    none.showClose = false;
    // Without a title, actions or a close button there is nothing to show, so neither bar exists.
    AppModalShell bare(new QLabel, none);
    EXPECT_FALSE(bare.hasHeader());
    EXPECT_FALSE(bare.hasActionBar());
    int closed = 0;
    ModalShellOptions o;
    o.title = QStringLiteral("Edit");
    o.onClose = [&] { ++closed; };
    o.actions = {new QLabel(QStringLiteral("a")), new QLabel(QStringLiteral("b"))};
    auto* shell = new AppModalShell(new QLabel, o);
    ModalRoute* r = AppModal::dialog(w, shell, true);
    ASSERT_TRUE(shell->hasHeader());
    ASSERT_TRUE(shell->hasActionBar());
    // With onClose set, closing runs the callback and leaves the route to it.
    shell->close_();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(r->isPopped()); // onClose decides
    ModalShellOptions popper;
    // No onClose this time, so close_() pops the shell's own route. It sits on top of the first
    // dialog, which is still open.
    auto* shell2 = new AppModalShell(new QLabel, popper);
    ModalRoute* r2 = AppModal::dialog(w, shell2, true);
    shell2->close_();
    EXPECT_TRUE(r2->isPopped());
}

TEST_F(ModalTest, AdaptiveSemanticLabelNamesTheSheetAndItsBarrierInBothForms)
{
    for (const int width : {500, 1200}) {
        SCOPED_TRACE(width);
        QWidget* w = window(width);
        AdaptiveOptions o;
        o.semanticLabel = QStringLiteral("Filter");
        ModalRoute* r = AppModal::adaptive(w, body(), o);
        // The loop runs 500 and 1200, so 900 serves here to tell the two apart.
        EXPECT_EQ(shapeOf(r), width < 900 ? ModalShape::bottomSheet : ModalShape::sideSheet);
        EXPECT_EQ(r->panel()->accessibleName(), QStringLiteral("Filter"));
        // The label goes on the route as well as on its panel, since the route is what takes the
        // barrier taps.
        EXPECT_EQ(r->accessibleName(), QStringLiteral("Filter"));
        ModalNavigator::of(w)->pop();
    }
}

TEST_F(ModalTest, ShellActionsThatFillShareTheWholeFoot)
{
    QWidget* w = window(1000);
    for (const bool fill : {false, true}) {
        SCOPED_TRACE(fill);
        ModalShellOptions o;
        o.actionsFill = fill;
        auto* a = new QLabel(QStringLiteral("a"));
        o.actions = {a};
        auto* shell = new AppModalShell(new QLabel, o);
        ModalRoute* r = AppModal::dialog(w, shell, true);
        // Layout work is delivered through events, so widths read before this could still be the
        // old ones.
        QApplication::processEvents();
        const int inner = shell->width() - 32; // the foot's padding of 16 each side
        if (fill)
            EXPECT_EQ(a->width(), inner);
        else
            EXPECT_LT(a->width(), inner / 2) << "kept to its own size at the end";
        ModalNavigator::of(w)->pop();
        (void)r;
    }
}

TEST_F(ModalTest, WoltPagesTakeTheContextForm)
{
    QWidget* w = window(500);
    // No shape callback is passed, so the window's width picks the form: a bottom sheet at 500
    // here, a side sheet at 1300 below.
    ModalRoute* r = AppModal::wolt(w, QColor(0, 0, 0, 80), [](QWidget*) {
        return QList<QWidget*>{new QLabel(QStringLiteral("one")), new QLabel(QStringLiteral("two"))};
    });
    EXPECT_EQ(ModalShape(r->property("modalShape").toInt()), ModalShape::bottomSheet);
    auto* paged = r->panel()->findChild<PagedModal*>();
    ASSERT_TRUE(paged);
    EXPECT_EQ(paged->pageCount(), 2);
    // Pages count from 0, so 1 is the second and last of the two.
    paged->showPage(1);
    EXPECT_EQ(paged->currentPage(), 1);
    ModalNavigator::of(w)->pop();
    w = window(1300);
    r = AppModal::woltPage(w, Qt::black, [](QWidget*) { return new QLabel; });
    EXPECT_EQ(ModalShape(r->property("modalShape").toInt()), ModalShape::sideSheet);
}

TEST_F(ModalTest, PersistentSheetPeekToggleAndCollapse)
{
    // The peek is a fraction of the available height. At 150 it reaches 0.85, the same extent as
    // the opened sheet, and a height of 0, which allows no division, yields a fixed 0.26.
    EXPECT_DOUBLE_EQ(AppPersistentSheet::peekFraction(600), 0.25);
    EXPECT_DOUBLE_EQ(AppPersistentSheet::peekFraction(150), 0.85);
    EXPECT_DOUBLE_EQ(AppPersistentSheet::peekFraction(0), 0.26);
    AppPersistentSheet detached(QStringLiteral("Cart"), QString(), 3, {}, {});
    detached.toggle(); // not laid out yet: nothing happens
    EXPECT_TRUE(detached.isCollapsed());
    QWidget* w = window(800, 600);
    auto* sheet = new AppPersistentSheet(QStringLiteral("Cart"), QStringLiteral("3 items"), 3,
                                         [](QWidget*) { return new QLabel(QStringLiteral("collapsed bar")); },
                                         [](QWidget*) { return new QLabel(QStringLiteral("body")); }, w);
    sheet->show();
    // The sheet was added after the window got its size, and Qt sends no resize event when the
    // size stays the same. Going one pixel up and back produces real ones and ends at 600, the
    // height the expectations below use.
    w->resize(800, 601);
    w->resize(800, 600);
    QApplication::processEvents();
    EXPECT_NEAR(sheet->extent(), 0.25, 1e-9);
    EXPECT_TRUE(sheet->isCollapsed());
    sheet->toggle();
    EXPECT_NEAR(sheet->extent(), 0.85, 1e-9);
    EXPECT_FALSE(sheet->isCollapsed());
    // The extent is a fraction of the window: 600 * 0.85 gives 510 pixels.
    EXPECT_EQ(sheet->height(), int(600 * 0.85));
    sheet->collapse();
    EXPECT_TRUE(sheet->isCollapsed());
    sheet->dragTo(0.253); // within 0.005 of the peek still counts as collapsed
    EXPECT_TRUE(sheet->isCollapsed());
    sheet->dragTo(0.4);
    EXPECT_FALSE(sheet->isCollapsed());
}

TEST_F(ModalTest, AnExitTransitionKeepsThePoppedRouteOnScreenUntilItIsDone_ThenTheValueArrives)
{
    QWidget* w = window(1000);
    ModalRoute* lower = AppModal::dialog(w, body(), true);
    ModalRoute* r = AppModal::dialog(w, body(), true);
    std::function<void()> finishExit;
    int exits = 0;
    // The route hands over a completion function and waits. Storing it outside lets the test hold
    // the exit open and look at the state in between; exits counts how often an exit was started.
    r->setExitTransition([&](std::function<void()> done) {
        ++exits;
        finishExit = std::move(done);
    });
    std::optional<std::optional<QVariant>> got;
    r->onPopped([&](std::optional<QVariant> v) { got = v; });
    ModalNavigator::of(w)->pop(QVariant(5));
    // Off the stack at once: the next pop is for the route beneath, a tap passes through.
    EXPECT_EQ(ModalNavigator::of(w)->top(), lower);
    EXPECT_TRUE(r->isClosing());
    EXPECT_TRUE(r->isVisible());
    EXPECT_TRUE(r->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The value 5 is held back until the exit ends, so a caller does not continue while the dialog
    // is still on screen.
    EXPECT_FALSE(got.has_value());
    r->tapBarrier(); // a closing route is not popped twice
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(ModalNavigator::of(w)->top(), lower);
    // Stands for the end of the animation: the route now counts as popped, hides and delivers the
    // value it kept.
    finishExit();
    ASSERT_TRUE(got && *got);
    EXPECT_EQ(**got, QVariant(5));
    EXPECT_TRUE(r->isPopped());
    EXPECT_FALSE(r->isVisible());
    ModalNavigator::of(w)->pop();
}

TEST_F(ModalTest, AnAdaptiveModalsExitCutShortCompletesItAtOnce)
{
    // With reduced motion on there would be no exit animation to cut short.
    env.setReduceMotion(false);
    for (int width : {400, 1000}) { // a sheet, a dialog
        QWidget* w = window(width);
        ModalRoute* r = showAdaptiveModal(w, body());
        ModalNavigator::of(w)->pop(QVariant(7));
        // A motion named modalOut must be running on the route, otherwise the checks below would
        // not test an interrupted exit.
        ASSERT_NE(runningMotion(r, QStringLiteral("modalOut")), nullptr) << width;
        EXPECT_FALSE(r->isPopped());
        finishModalExit(r);
        EXPECT_TRUE(r->isPopped()) << width;
        // The result stays readable on the route after it was popped, without an onPopped
        // callback.
        ASSERT_TRUE(r->result().has_value());
        EXPECT_EQ(*r->result(), QVariant(7));
        finishModalExit(r); // nothing left to end
    }
}

namespace {
// Content that would like a given height.
class Wanting final : public QWidget {
public:
    explicit Wanting(int h) : m_h(h) {}
    // The hint's width is a constant 100, yet the row for 1000 expects a 1000 wide panel: the
    // widths in the table come from the sheet type and the window, not from this hint.
    [[nodiscard]] QSize sizeHint() const override { return {100, m_h}; }

private:
    int m_h;
};
} // namespace

TEST_F(ModalTest, AFloatingSheetIsLaidOutByItsTypeCentredAndClosesOnABarrierTap)
{
    // Places are centred by hand. An exact 300 in 1400 starts at (1400 - 300) / 2 = 550; without
    // the flag the floor of 700 applies and it starts at 350. Tall content is held to 80 % of the
    // height, 640 of 800, which leaves 80 above. A 600 wide window cannot hold the floor, so the
    // sheet takes its full width.
    const struct {
        const char* name;
        int windowWidth, windowHeight;
        FloatingBottomSheetType type;
        int contentHeight;
        QRect placed;
    } rows[] = {
        {"an exact width", 1400, 900, {300, true}, 200, QRect(550, 350, 300, 200)},
        {"below the floor without the flag", 1400, 900, {300, false}, 200, QRect(350, 350, 700, 200)},
        {"above the floor", 1400, 900, {1000, false}, 200, QRect(200, 350, 1000, 200)},
        {"tall content in a window 800 high", 1400, 800, {300, true}, 2000, QRect(550, 80, 300, 640)},
        {"a window narrower than the floor", 600, 800, {300, false}, 200, QRect(0, 300, 600, 200)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* w = window(row.windowWidth, row.windowHeight);
        ModalRoute* r = AppModal::floatingSheet(w, new Wanting(row.contentHeight), row.type);
        QApplication::processEvents();
        EXPECT_EQ(r->panel()->geometry(), row.placed);
        EXPECT_TRUE(r->property("floatingSheet").toBool());
        std::optional<std::optional<QVariant>> got;
        r->onPopped([&](std::optional<QVariant> v) { got = v; });
        // This corner is barrier in every row. In the narrow window the panel spans the full
        // width, but it begins at y = 300.
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(2, 2));
        // Ends an exit that may still be running, so the callback has fired before it is checked;
        // with nothing running the call does nothing.
        finishModalExit(r);
        ASSERT_TRUE(got.has_value());
        EXPECT_FALSE(got->has_value());
    }
}
