/*
 * Drives the point-of-sale modals in a real window and checks their shape, the ways they close,
 * their header, the delete confirmation and the product note, as well as the clock and timers the
 * screens environment hands out. A modal test opens a route through the function under test, waits
 * in rest() for its animations to end, acts through mouse events, and reads the navigator's depth,
 * where 0 means closed. The callbacks count into locals captured by reference, so those locals
 * have to outlive the modal.
 */
#include "core/utils/widgets/buttons/app_action_button.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"
#include "features/point_of_sale/view/sheet/pos_product_note_modal.h"
#include "features/point_of_sale/view/till/quantity_stepper.h"
#include "selling_fixture.h"
#include "support/fake_time.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVariantAnimation>
#include <gtest/gtest.h>

namespace tavrin::pos::sheet {
namespace {

using namespace selling::testing;

// The navigator is found from the window, so depth() and pop() act on the same stack that the
// modal functions push to.
ui::ModalNavigator* modals(Window& w) { return ui::ModalNavigator::of(&w.window); }

// Waits until no QVariantAnimation is left below the route, so that geometry read afterwards is
// final and not a frame of the opening slide. This relies on finished animations being deleted,
// since findChildren() would also find one that has merely stopped.
void rest(ui::ModalRoute* r)
{
    tavrin::testing::waitUntil([&] { return r->findChildren<QVariantAnimation*>().isEmpty(); });
    tavrin::testing::settle();
}

// For modals whose content does not matter. The parent argument is ignored and the label comes
// back without a parent, so its ownership passes to the caller.
QWidget* body(QWidget*) { return new QLabel(QStringLiteral("body")); }

TEST(PosModalSheet, ASheetBelow640AndADialogFromIt_TheChoiceHoldsWhileTheWindowGrows)
{
    struct Case {
        int width;
        PosModalShape shape;
    };
    // The two widths sit on either side of the switch, so a comparison that is off by one fails
    // one of the cases.
    for (const Case c : {Case{639, PosModalShape::bottomSheet}, Case{640, PosModalShape::dialog}}) {
        Window w(c.width);
        PosModalSheetOptions o;
        o.childBuilder = body;
        ui::ModalRoute* r = showPosDialogModalSheet(&w.window, o);
        rest(r);
        EXPECT_EQ(shapeOf(r), c.shape) << c.width;
        if (c.shape == PosModalShape::bottomSheet) {
            EXPECT_EQ(r->panel()->width(), c.width);
            // QRect::bottom() is top + height - 1, so a panel that touches the lower edge ends at
            // height() - 1.
            EXPECT_EQ(r->panel()->geometry().bottom(), w.window.height() - 1);
        } else {
            EXPECT_LT(r->panel()->width(), c.width);
        }
        // Both sides go through QColor, which stores the alpha in 16 bits; a comparison with the
        // bare literal 0.38 could fail on rounding.
        EXPECT_EQ(r->barrierColor().alphaF(), QColor::fromRgbF(0, 0, 0, 0.38).alphaF());
    }
    Window w(600);
    PosModalSheetOptions o;
    o.childBuilder = body;
    ui::ModalRoute* r = showPosDialogModalSheet(&w.window, o);
    rest(r);
    // At 1200 a newly opened modal would be a dialog, so a shape chosen again on resize would show
    // up here.
    w.window.resize(1200, 820);
    tavrin::testing::settle();
    EXPECT_EQ(shapeOf(r), PosModalShape::bottomSheet);
    EXPECT_EQ(r->panel()->width(), 1200); // still the full-width sheet along the bottom
}

TEST(PosModalSheet, OutsideTapsAndDragsFollowTheDismissibleFlag)
{
    // 500 is below 640, so the modals here are bottom sheets: there is a panel to drag, and the
    // point (5, 5) lies on the barrier above it.
    Window w(500);
    int taps = 0, drags = 0;
    // The drag step is set in every case. The tap step is optional because its presence changes
    // the outcome: with it a tap outside leaves the modal open, without it the tap closes the
    // modal.
    auto open = [&](bool dismissible, bool withTapStep) {
        PosModalSheetOptions o;
        o.childBuilder = body;
        o.isDismissible = dismissible;
        if (withTapStep)
            o.onModalDismissedWithBarrierTap = [&] { ++taps; };
        o.onModalDismissedWithDrag = [&] { ++drags; };
        ui::ModalRoute* r = showPosDialogModalSheet(&w.window, o);
        rest(r);
        return r;
    };
    // Pulls the panel down by its own full height, starting 5 pixels below its top edge, which is
    // far enough to count as a dismissal where that is allowed.
    auto drag = [&](ui::ModalRoute* r) {
        QWidget* p = r->panel();
        const QPoint from(p->width() / 2, 5);
        QTest::mousePress(p, Qt::LeftButton, {}, from);
        // A move event is caused by no button, hence NoButton first, while the held left button
        // comes second; a handler that looks at buttons() would otherwise see no drag. The global
        // position is passed as well.
        QMouseEvent move(QEvent::MouseMove, QPointF(from.x(), from.y() + p->height()), p->mapToGlobal(QPointF(from.x(), from.y() + p->height())),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(p, &move);
        QTest::mouseRelease(p, Qt::LeftButton, {}, from + QPoint(0, p->height()));
        tavrin::testing::settle();
    };

    // Not dismissible: neither a tap outside nor a drag closes it, and no step runs.
    ui::ModalRoute* fixed = open(false, true);
    QTest::mouseClick(fixed, Qt::LeftButton, {}, QPoint(5, 5));
    drag(fixed);
    EXPECT_EQ(modals(w)->depth(), 1);
    EXPECT_EQ(taps + drags, 0);
    // User input does not close this one, so it is popped in code. Left open, it would add 1 to
    // the depths checked below.
    modals(w)->pop();
    tavrin::testing::settle();

    // Dismissible with a tap step: the step decides, the modal stays.
    ui::ModalRoute* stepped = open(true, true);
    QTest::mouseClick(stepped, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(modals(w)->depth(), 1);
    // A drag closes it and runs the drag step.
    drag(stepped);
    EXPECT_EQ(modals(w)->depth(), 0);
    EXPECT_EQ(drags, 1);

    // Dismissible without a tap step: the tap closes it.
    ui::ModalRoute* plain = open(true, false);
    QTest::mouseClick(plain, Qt::LeftButton, {}, QPoint(5, 5));
    tavrin::testing::settle();
    EXPECT_EQ(modals(w)->depth(), 0);
}

TEST(PosModalSheet, TheHeaderShowsOnlyWhatItIsGivenAndItsCloseRunsNoDismissalStep)
{
    Window w(1280);
    // Both dismissal steps count into one number, so a single check for 0 shows that the close
    // button ran neither.
    int steps = 0;
    PosModalSheetOptions o;
    o.childBuilder = body;
    o.isDismissible = true;
    o.onModalDismissedWithBarrierTap = [&] { ++steps; };
    o.onModalDismissedWithDrag = [&] { ++steps; };
    // The empty subtitle and the absent price make the header leave out those labels altogether:
    // the getters below return null, not a hidden label.
    o.stickyHeader = PosStickyHeaderConfig{false, QStringLiteral("Title"), QString(), std::nullopt, SheetIcon::personSearch};
    ui::ModalRoute* r = showPosDialogModalSheet(&w.window, o);
    rest(r);
    auto* header = r->findChild<PosStickyModalHeader*>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->subtitleLabel(), nullptr);
    EXPECT_EQ(header->priceLabel(), nullptr);
    QTest::mouseClick(header->closeButton(), Qt::LeftButton);
    tavrin::testing::settle();
    EXPECT_EQ(modals(w)->depth(), 0);
    EXPECT_EQ(steps, 0);

    o.stickyHeader = PosStickyHeaderConfig{false, QStringLiteral("Tender Details"), QStringLiteral("sub"), QStringLiteral("12.50"),
                                           SheetIcon::payments};
    r = showPosDialogModalSheet(&w.window, o);
    rest(r);
    // The header belongs to the new route, so it is looked up again; the earlier pointer refers to
    // the closed one.
    header = r->findChild<PosStickyModalHeader*>();
    EXPECT_NE(header->subtitleLabel(), nullptr);
    EXPECT_NE(header->priceLabel(), nullptr);
    modals(w)->pop();

    // With a page list the header passed along is not used.
    o.pageListBuilder = [](QWidget*) -> QList<QWidget*> { return {new QLabel(QStringLiteral("page"))}; };
    r = showPosDialogModalSheet(&w.window, o);
    rest(r);
    EXPECT_EQ(r->findChild<PosStickyModalHeader*>(), nullptr);
}

TEST(PosDeleteConfirmation, ConfirmClosesTheModalBeforeItsStepEnds)
{
    Window w(1280);
    tavrin::testing::FakeTime time;
    // runs goes up before the wait and finished is set after it, so together they tell a step that
    // has begun from one that has ended.
    bool finished = false;
    int runs = 0;
    ui::ModalRoute* r = PosDeleteConfirmationModal(&w.window, QStringLiteral("Delete Order"),
                                                   QStringLiteral("Are you sure you want to delete order #3?"),
                                                   QStringLiteral("Delete"), [&]() -> QCoro::Task<void> {
                                                       // The coroutine reaches its captures through the
                                                       // lambda object, so the modal function has to keep
                                                       // that object until the step ends, which is after
                                                       // the modal has closed.
                                                       ++runs;
                                                       // The wait runs on fake time, so the step stays
                                                       // suspended until the test advances the clock by
                                                       // 1000.
                                                       auto wait = delay(time, 1000);
                                                       co_await std::move(wait);
                                                       finished = true;
                                                   });
    rest(r);
    auto* content = r->findChild<PosDeleteConfirmationContent*>();
    ASSERT_NE(content, nullptr);
    // The caller passes no such flag; the confirmation marks its own header as destructive.
    EXPECT_TRUE(r->findChild<PosStickyModalHeader*>()->config().isDestructive);
    QTest::mouseClick(content->confirmButton(), Qt::LeftButton);
    tavrin::testing::settle();
    // The modal is gone and the step has begun once but is still waiting, so closing does not
    // depend on how or when the step ends.
    EXPECT_EQ(modals(w)->depth(), 0);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(finished);
    time.advance(1000);
    tavrin::testing::settle();
    EXPECT_TRUE(finished);

    // Cancel closes without the step.
    r = PosDeleteConfirmationModal(&w.window, QStringLiteral("Delete Order"), QStringLiteral("?"), QStringLiteral("Delete"),
                                   [&]() -> QCoro::Task<void> {
                                       ++runs;
                                       co_return;
                                   });
    rest(r);
    QTest::mouseClick(r->findChild<PosDeleteConfirmationContent*>()->cancelButton(), Qt::LeftButton);
    tavrin::testing::settle();
    EXPECT_EQ(modals(w)->depth(), 0);
    // Both lambdas share the counter. It still stands at 1 from the confirmed delete, so
    // cancelling ran nothing.
    EXPECT_EQ(runs, 1);
}

// --- product note

struct NoteRun {
    // One entry for each hand-over: the quantity and the note, with nullopt for no note.
    std::vector<std::pair<int, std::optional<QString>>> submitted;
};

// Opens the note modal for a fixed product priced 12.5 and returns its content once the opening
// animation is over, or null if the route holds no such content. The submit step only records into
// run, which is captured by reference and must outlive the modal.
PosProductNoteContent* openNote(Window& w, NoteRun& run, int quantity, const QString& note = {})
{
    auto it = item(7, QStringLiteral(R"({"en":"Date Cake","ar":"كعكة التمر"})"), 12.5, QStringLiteral("With walnuts"));
    ui::ModalRoute* r = PosProductNoteModal(&w.window, quantity, it, note, [&run](int q, std::optional<QString> n) -> QCoro::Task<void> {
        run.submitted.emplace_back(q, n);
        co_return;
    });
    rest(r);
    return r->findChild<PosProductNoteContent*>();
}

TEST(PosProductNoteModal, AProductNotInTheCartNeedsAUnitBeforeItCanBeAdded)
{
    Window w(1280);
    NoteRun run;
    // Quantity 0 is how a product that is not in the cart is passed in.
    PosProductNoteContent* c = openNote(w, run, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isCompact());
    EXPECT_FALSE(c->addButton()->isEnabled());
    // One tap on plus takes the quantity from 0 to 1, the smallest amount that enables the add
    // button.
    QTest::mouseClick(c->stepper()->plusButton(), Qt::LeftButton);
    EXPECT_EQ(c->quantity(), 1);
    EXPECT_TRUE(c->addButton()->isEnabled());
    // From 920 up the number cannot be typed.
    EXPECT_TRUE(c->stepper()->field()->isReadOnly() || !c->stepper()->field()->isEnabled());
}

TEST(PosProductNoteModal, HandsOverTheQuantityAndTheTrimmedNoteOrNoneThenCloses)
{
    struct Case {
        QString typed;
        std::optional<QString> handed;
        bool labelShown;
    };
    // "  no sugar  " is handed over as "no sugar". Three spaces trim down to nothing, and that
    // becomes nullopt rather than an empty string.
    for (const Case& k : {Case{QStringLiteral("  no sugar  "), QStringLiteral("no sugar"), true},
                          Case{QStringLiteral("   "), std::nullopt, false}}) {
        Window w(1280);
        NoteRun run;
        PosProductNoteContent* c = openNote(w, run, 2);
        c->noteField()->setPlainText(k.typed);
        // The label follows the trimmed text while it is being edited, so blanks alone do not
        // bring it up.
        EXPECT_EQ(c->notesLabel()->isVisible(), k.labelShown) << k.typed.toStdString();
        QTest::mouseClick(c->addButton(), Qt::LeftButton);
        tavrin::testing::settle();
        // This has to stop the test on failure, because the next lines index entry 0.
        ASSERT_EQ(run.submitted.size(), 1u);
        EXPECT_EQ(run.submitted[0].first, 2);
        EXPECT_EQ(run.submitted[0].second, k.handed);
        EXPECT_EQ(modals(w)->depth(), 0);
    }
}

TEST(PosProductNoteModal, NarrowWindowsTypeTheQuantity_ATapOutsideDiscardsTheEdits)
{
    Window w(600);
    NoteRun run;
    PosProductNoteContent* c = openNote(w, run, 3, QStringLiteral("old"));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isCompact());
    EXPECT_TRUE(c->stepper()->field()->isEnabled());
    EXPECT_EQ(c->noteField()->toPlainText(), QStringLiteral("old"));
    c->noteField()->setPlainText(QStringLiteral("new"));
    // The click lands on the top route outside its panel. Closing this way submits nothing, so the
    // text "new" is lost along with the modal.
    QTest::mouseClick(modals(w)->top(), Qt::LeftButton, {}, QPoint(5, 5));
    tavrin::testing::settle();
    EXPECT_EQ(modals(w)->depth(), 0);
    EXPECT_TRUE(run.submitted.empty());
}

TEST(PosScreensEnvironment, WithoutItsOwnTimeTheScreensRunOnTheApplicationEnvironments)
{
    tavrin::testing::FakeTime time;
    // The default environment is shared, so what is set here also applies outside this test until
    // it is reset.
    ui::defaultKitEnv()->setTimeSource(&time, &time);
    PosScreensEnvironment env;
    // FakeTime serves as both Clock and TimerFactory, and the two bases can sit at different
    // addresses, so each check converts to the base it compares.
    EXPECT_EQ(&env.clockRef(), static_cast<const Clock*>(&time));
    EXPECT_EQ(&env.timerFactory(), static_cast<TimerFactory*>(&time));
    tavrin::testing::FakeTime own;
    // Fields set on the environment itself win over the application's. They are consulted on each
    // call, as the same object now gives other answers.
    env.clock = &own;
    env.timers = &own;
    EXPECT_EQ(&env.clockRef(), static_cast<const Clock*>(&own));
    EXPECT_EQ(&env.timerFactory(), static_cast<TimerFactory*>(&own));
    // Both fakes are locals. Without this reset the shared environment would keep pointers to a
    // destroyed object after the test.
    ui::defaultKitEnv()->setTimeSource(nullptr, nullptr);
}

} // namespace
} // namespace tavrin::pos::sheet
