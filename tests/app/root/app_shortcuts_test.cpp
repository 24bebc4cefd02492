/*
 * Checks which intent a key press maps to, and who gets the key first when several layers are
 * open. The table test calls the static mapping alone. The others build a real window holding a
 * Navigator and an AppShortcuts, focus a text field, send it key events and read the outcome from
 * the navigator's location, the modal depth, the overlay's state or the field's text. Taken
 * together, the Escape tests fix an order: an open modal or sheet takes the key before the routed
 * page does.
 */
#include "app/root/app_shortcuts.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "core/utils/widgets/settings/setting_modal.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;

// Modifiers have to match the binding exactly, so Ctrl+K opens the palette while Ctrl+Shift+K and
// Ctrl+Alt+K map to nothing. The keypad flag on Escape is the exception: it still gives
// dismissRoute, whereas Shift+Escape does not.
TEST(AppShortcuts, KeyTable)
{
    using I = AppIntent;
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        // An empty optional means that the combination is not bound at all.
        std::optional<I> intent;
    };
    const Case cases[] = {
        {Qt::Key_K, Qt::ControlModifier, I::openCommandPalette},
        {Qt::Key_Comma, Qt::ControlModifier, I::openSettings},
        {Qt::Key_S, Qt::ControlModifier, I::save},
        {Qt::Key_F5, Qt::NoModifier, I::refresh},
        {Qt::Key_Escape, Qt::NoModifier, I::dismissRoute},
        {Qt::Key_Escape, Qt::KeypadModifier, I::dismissRoute},
        {Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, std::nullopt},
        {Qt::Key_K, Qt::ControlModifier | Qt::AltModifier, std::nullopt},
        {Qt::Key_K, Qt::NoModifier, std::nullopt},
        {Qt::Key_S, Qt::AltModifier, std::nullopt},
        {Qt::Key_F5, Qt::ControlModifier, std::nullopt},
        {Qt::Key_Escape, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_P, Qt::ControlModifier, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppShortcuts::intentFor(c.key, c.mods), c.intent) << c.key << " " << int(c.mods);
}

namespace {

// Member order matters here. The lease is built from references to motion, so motion must be
// declared first, and it is then destroyed after the lease. The root comes later still, so the
// widgets under it go while the fake clock and the lease are alive.
struct Window {
    tavrin::testing::FakeTime motion;
    ui::KitTimeLease kitTime{*ui::defaultKitEnv(), motion, motion};
    QWidget root;
    Navigator* navigator;
    AppShortcuts* shortcuts;
    Window()
    {
        auto* layout = new QVBoxLayout(&root);
        navigator = new Navigator(nullptr, &root);
        layout->addWidget(navigator);
        shortcuts = new AppShortcuts(&root);
        root.resize(400, 300);
        root.show();
        // Keyboard focus is only reported for a widget in the active window, so without this the
        // setFocus calls in the tests would not make the field the application's focus widget.
        QApplication::setActiveWindow(&root);
    }
};

} // namespace

TEST(AppShortcuts, EscapePopsTheFocusedPagesRouteAndLeavesTheLastOne)
{
    Window w;
    w.navigator->go(AppRoute::landing);
    w.navigator->push(AppRoute::orders);
    auto* field = new QLineEdit(w.navigator->currentPage());
    // The page is already visible, and a child added to a visible parent stays hidden until shown.
    // A hidden field could not take the focus.
    field->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(w.navigator->currentLocation(), "/landing");
    // The first Escape popped the page that the field lived on, so the field is not used again.
    // The key goes to whatever holds the focus now, or to the root if nothing does. Only landing
    // is left on the stack, and it has to stay.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.root, Qt::Key_Escape);
    EXPECT_EQ(w.navigator->currentLocation(), "/landing");
}

TEST(AppShortcuts, CommandPaletteGetsTheFocusedContextAndExtraModifiersDoNothing)
{
    Window w;
    w.navigator->go(AppRoute::landing);
    auto* field = new QLineEdit(w.navigator->currentPage());
    field->show();
    field->setFocus();
    QList<QWidget*> contexts;
    // The action records the widget it is called with, so the list gives both the number of calls
    // and the context of each one.
    w.shortcuts->setAction(AppIntent::openCommandPalette, [&](QWidget* c) { contexts << c; });
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    // Two clicks were sent but one is counted, because the added Shift makes the second an unbound
    // combination. The assertion also guards the index on the next line.
    ASSERT_EQ(contexts.size(), 1);
    EXPECT_EQ(contexts[0], field);
    // Key repeats trigger it again.
    QTest::sendKeyEvent(QTest::KeyAction::Press, field, Qt::Key_K, QString(), Qt::ControlModifier);
    // The last argument marks the event as an auto-repeat, as when a key is held down. It is built
    // by hand and sent directly, after a press that has no release.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, QString(), true);
    QApplication::sendEvent(field, &repeat);
    // One call from the first click, one from the plain press and one from the repeat make 3.
    EXPECT_EQ(contexts.size(), 3);
}

TEST(AppShortcuts, IntentsWithoutAnActionLeaveTheKeyToTheFocusedWidget)
{
    Window w;
    w.navigator->go(AppRoute::landing);
    auto* field = new QLineEdit(w.navigator->currentPage());
    field->show();
    field->setFocus();
    field->setText("abc");
    field->selectAll();
    // Ctrl+S, Ctrl+comma and F5 are bound but do nothing, so the field still sees its keys.
    EXPECT_FALSE(w.shortcuts->handleKey(Qt::Key_S, Qt::ControlModifier, field));
    // False tells the caller that the key was not used up, which is what lets it travel on to the
    // field.
    EXPECT_FALSE(w.shortcuts->handleKey(Qt::Key_Comma, Qt::ControlModifier, field));
    EXPECT_FALSE(w.shortcuts->handleKey(Qt::Key_F5, Qt::NoModifier, field));
    QTest::keyClick(field, Qt::Key_F5);
    QTest::keyClick(field, Qt::Key_X);
    // The whole text was selected, so typing x replaces "abc". Any other result would mean that F5
    // changed the field or that the x never arrived.
    EXPECT_EQ(field->text(), "x");
}

TEST(AppShortcuts, EscapeClosesTheTopModalBeforeThePageUnderIt)
{
    Window w;
    w.navigator->go(AppRoute::landing);
    w.navigator->push(AppRoute::orders);
    auto* pageField = new QLineEdit(w.navigator->currentPage());
    pageField->show();
    const QString ordersPage = w.navigator->currentLocation();
    auto* modals = ui::ModalNavigator::of(&w.root);
    // Centres a 100 by 60 box in the rectangle it is given. For a 400 by 300 rectangle at the
    // origin the centre is (199, 149), so the box starts at (149, 119).
    const auto centred = [](const QRect& win, const QWidget*) { return QRect(win.center() - QPoint(50, 30), QSize(100, 60)); };
    auto* first = new QLineEdit;
    modals->push(first, centred);
    auto* second = new QLineEdit;
    modals->push(second, centred);
    // Focus left on the page or inside the top modal: either way the modal goes first.
    pageField->setFocus();
    QTest::keyClick(pageField, Qt::Key_Escape);
    // Two modals were pushed, so one Escape takes the depth from 2 to 1. A key press closes a
    // single layer and does not go on to the page below.
    EXPECT_EQ(modals->depth(), 1);
    EXPECT_EQ(w.navigator->currentLocation(), ordersPage);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_EQ(modals->depth(), 0);
    EXPECT_EQ(w.navigator->currentLocation(), ordersPage);
    // With no modal left, the same key on the same field now pops the orders route.
    pageField->setFocus();
    QTest::keyClick(pageField, Qt::Key_Escape);
    EXPECT_EQ(w.navigator->currentLocation(), "/landing");
}

TEST(AppShortcuts, EscapeClosesAnOpenSettingsSheetBeforeThePageUnderIt)
{
    Window w;
    w.root.resize(1280, 800);
    w.navigator->go(AppRoute::landing);
    w.navigator->push(AppRoute::posOrderHistory);
    const QString history = w.navigator->currentLocation();
    auto* pageField = new QLineEdit(w.navigator->currentPage());
    pageField->show();
    pageField->setFocus();
    // The history's settings button opens this sheet over the window.
    ui::KitOverlay* sheet = ui::SettingModal(w.navigator->currentPage());
    ASSERT_NE(sheet, nullptr);
    // The guarded pointer turns null if the sheet is deleted. The check after the key press
    // accepts either outcome, already deleted or still closing, and tests for null before it
    // touches the object.
    QPointer<ui::KitOverlay> open(sheet);
    QTest::keyClick(pageField, Qt::Key_Escape);
    EXPECT_TRUE(!open || open->isClosing());
    EXPECT_EQ(ui::KitOverlay::find(&w.root, QStringLiteral("settingsSurface")), nullptr);
    EXPECT_EQ(w.navigator->currentLocation(), history);
    // With the sheet gone the next Escape is the page's.
    QTest::keyClick(pageField, Qt::Key_Escape);
    EXPECT_EQ(w.navigator->currentLocation(), "/landing");
}

TEST(AppShortcuts, ASheetThatCannotBeDismissedStaysAndKeepsThePage)
{
    Window w;
    w.navigator->go(AppRoute::landing);
    w.navigator->push(AppRoute::orders);
    const QString orders = w.navigator->currentLocation();
    auto* pageField = new QLineEdit(w.navigator->currentPage());
    pageField->show();
    pageField->setFocus();
    // The final false makes an overlay that Escape may not close. The key must still stop there:
    // the overlay stays open and the orders page under it is not popped.
    auto* busy = new ui::KitOverlay(&w.root, Qt::transparent, false);
    busy->show();
    QTest::keyClick(pageField, Qt::Key_Escape);
    EXPECT_FALSE(busy->isClosing());
    EXPECT_EQ(w.navigator->currentLocation(), orders);
}
