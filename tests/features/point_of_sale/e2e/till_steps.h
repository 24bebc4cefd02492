#pragma once
// Steps on the running app's till, taken the way a cashier takes them, for the end-to-end suites
// over the loopback backend: the settings' rows, reloading the catalogue, cards and the keypad,
// keys as the window gets them, the app's modals and toasts. `window` is the app's root window.

#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "core/utils/widgets/settings/setting_modal.h"
#include "features/point_of_sale/view/scanner/scanner_overlay.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"
#include "features/point_of_sale/view/till/catalog_pane.h"
#include "features/point_of_sale/view/till/order_pane.h"
#include "features/point_of_sale/view/till/pos_keypad.h"
#include "features/point_of_sale/view/till/product_card.h"
#include "features/point_of_sale/view/till/product_grid.h"
#include "features/point_of_sale/view/till/quantity_stepper.h"
#include "features/point_of_sale/view/till/reload_overlay.h"
#include "features/point_of_sale/view/till/till_shell.h"
#include "support/fake_backend/sync_gateway_routes.h"
#include "support/fake_time.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace tavrin::testing {

// Runs one row of the till's settings: the sheet's pill on a wide window, the menu drawer's tile
// on a narrow one. The sheet slides in, so its pill is pressed directly.
inline void runTillSetting(QWidget* window, pos::till::PosShellPage* page, const QString& title)
{
    ASSERT_TRUE(page);
    page->topBar()->runSettingsAction();
    settle();
    if (page->isCompact()) {
        QWidget* tile = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (auto* d : window->findChildren<ui::CompactSidebarDrawer*>())
                if (d->isVisibleTo(window) && d->tile(title))
                    tile = d->tile(title);
            return tile != nullptr;
        })) << "no drawer tile " << title.toStdString();
        QTest::mouseClick(tile, Qt::LeftButton);
        return;
    }
    QAbstractButton* pill = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (auto* menu : top->findChildren<ui::SettingMenuContent*>())
                if (menu->isVisible() && menu->rowTitles().contains(title))
                    pill = menu->rowAction(title);
        return pill != nullptr;
    })) << "no settings row " << title.toStdString();
    pill->click();
}

// "Reload Data", then the overlay's own button; the phases pass and the counts climb to what the
// backend holds, fetched from it; the overlay is closed again.
inline void reloadCatalogue(QWidget* window, pos::till::PosShellPage* page, const SyncGatewayBackend& gateway)
{
    using pos::till::ReloadDataOverlay;
    runTillSetting(window, page, QStringLiteral("Reload Data"));
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return page->reloadOverlay() != nullptr; }));
    ReloadDataOverlay* overlay = page->reloadOverlay();
    overlay->finishEntryAnimation();
    ASSERT_NE(overlay->actionButton(), nullptr);
    QTest::mouseClick(overlay->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return overlay->status() == pos::till::reload::Status::done; }, 30000))
        << overlay->subtitleText().toStdString() << " / " << overlay->statusLineText().toStdString();
    ASSERT_TRUE(waitUntil([&] {
        return overlay->shownCount(QStringLiteral("items")) == gateway.items.size()
            && overlay->shownCount(QStringLiteral("categories")) == gateway.categories.size();
    }, 10000)) << overlay->shownCount(QStringLiteral("items"));
    EXPECT_EQ(overlay->percentText(), QStringLiteral("100%"));
    EXPECT_FALSE(gateway.callsTo(QStringLiteral("/items")).isEmpty());
    QTest::mouseClick(overlay->backButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->reloadOverlay() == nullptr; }));
}

inline pos::till::ProductGrid* productGrid(pos::till::PosShellPage* page)
{
    return page && page->catalogPane() ? page->catalogPane()->grid() : nullptr;
}

// The catalogue has cards on show and is done loading.
inline bool showsCatalogue(pos::till::PosShellPage* page)
{
    return productGrid(page) && !productGrid(page)->visibleCards().empty() && !page->catalogPane()->isLoading();
}

// The grid, laid out now, shows exactly `n` cards.
inline bool gridShows(pos::till::PosShellPage* page, size_t n)
{
    pos::till::ProductGrid* g = productGrid(page);
    if (!g)
        return false;
    g->layoutCards();
    return g->visibleCards().size() == n;
}

// The card of an item once the grid has laid it out.
inline pos::till::ProductCard* productCard(pos::till::PosShellPage* page, int itemId)
{
    pos::till::ProductCard* c = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        if (pos::till::ProductGrid* g = productGrid(page)) {
            g->layoutCards();
            c = g->cardForItem(itemId);
        }
        return c != nullptr;
    })) << "no card for " << itemId;
    return c;
}

inline void tapPlus(pos::till::PosShellPage* page, int itemId)
{
    pos::till::ProductCard* c = productCard(page, itemId);
    ASSERT_TRUE(c);
    QTest::mouseClick(c->stepper()->plusButton(), Qt::LeftButton);
}

inline void tapKeypad(pos::till::PosKeypad* keypad, const QString& label)
{
    ASSERT_TRUE(keypad);
    pos::till::PosKeypadButton* b = keypad->button(label);
    ASSERT_NE(b, nullptr) << label.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
}

// Del until the order pane's buffer is empty, as a cashier would before typing a new figure.
inline void clearKeypadBuffer(pos::till::OrderPane* pane)
{
    for (int i = 0; i < 8 && pane->bufferText() != QStringLiteral("—"); ++i)
        tapKeypad(pane->keypad(), QStringLiteral("Del"));
    EXPECT_EQ(pane->bufferText(), QStringLiteral("—"));
}

// The order pane's customer control (its text is the tab's customer or "Select a customer").
inline QPushButton* customerButton(pos::till::OrderPane* pane)
{
    for (QPushButton* b : pane->findChildren<QPushButton*>())
        if (!pane->customerText().isEmpty() && b->text() == pane->customerText())
            return b;
    return nullptr;
}

// The scanner view through the tab bar's pill (wide) and its overlay once shown.
inline pos::scanner::ScannerOverlay* showScannerView(pos::till::PosShellPage* page)
{
    pos::scanner::ScannerOverlay* overlay = nullptr;
    if (page->activeView() != pos::till::PosMainView::scanner) {
        EXPECT_TRUE(page->scannerPill());
        if (!page->scannerPill())
            return nullptr;
        QTest::mouseClick(page->scannerPill(), Qt::LeftButton);
    }
    EXPECT_TRUE(waitUntil([&] { return (overlay = page->findChild<pos::scanner::ScannerOverlay*>()) && overlay->isVisible(); }));
    return overlay;
}

// Keys as the window receives them from the keyboard (or a scanner typing like one), one right
// after the other: the window hands them to its focused widget.
inline void typeIntoWindow(QWindow* window, const QString& text)
{
    for (QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}
inline void pressEnter(QWindow* window) { QTest::keyClick(window, Qt::Key_Return); }

// A keyboard-type scanner: the code's keys and Enter to the window, 5 ms apart on the app's
// clock however long the machine takes to deliver them.
inline void scanWithKeyboard(QWindow* window, const QString& code, RunningFakeTime& time)
{
    time.hold();
    for (QChar c : code) {
        QTest::keyClick(window, c.toLatin1());
        time.skip(5);
    }
    pressEnter(window);
    time.release();
}

// A click into the field, then the keys through its window, replacing what it held.
inline void typeIntoField(QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    typeIntoWindow(edit->window()->windowHandle(), text);
}

// Modals of the app's window: the stack, the top one's content once it has stopped moving.
inline ui::ModalNavigator* modalsOf(QWidget* window) { return window ? ui::ModalNavigator::of(window) : nullptr; }
inline int modalDepth(QWidget* window) { return modalsOf(window) ? modalsOf(window)->depth() : 0; }
template <class T>
T* inTopModal(QWidget* window)
{
    T* found = nullptr;
    const bool ok = waitUntil([&] {
        ui::ModalRoute* top = modalsOf(window) ? modalsOf(window)->top() : nullptr;
        found = top && top->findChildren<QVariantAnimation*>().isEmpty() ? top->findChild<T*>() : nullptr;
        return found != nullptr;
    });
    EXPECT_TRUE(ok) << "no " << T::staticMetaObject.className() << " in the top modal";
    settle();
    return found;
}

// The close mark of the top modal's header.
inline void closeTopModal(QWidget* window)
{
    ui::ModalNavigator* modals = modalsOf(window);
    ASSERT_TRUE(modals && modals->top());
    auto* header = modals->top()->findChild<pos::sheet::PosStickyModalHeader*>();
    ASSERT_TRUE(header);
    const int depth = modals->depth();
    QTest::mouseClick(header->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return modalDepth(window) == depth - 1; }));
}

// Pops every modal left open on the window.
inline void popAllModals(QWidget* window)
{
    while (ui::ModalNavigator* m = modalsOf(window)) {
        if (m->depth() == 0)
            break;
        m->pop();
    }
}

// The toasts shown now over the window.
inline QStringList toastTexts(QWidget* window)
{
    QStringList out;
    for (QWidget* t : window->findChildren<QWidget*>(QStringLiteral("tavrinToast"), Qt::FindDirectChildrenOnly))
        if (t->isVisible())
            for (QLabel* l : t->findChildren<QLabel*>())
                if (!l->text().isEmpty())
                    out << l->text();
    return out;
}

// Runs `seen` with a toast's text whenever one comes onto the screen, at that moment.
class ToastWatch : public QObject {
public:
    explicit ToastWatch(std::function<void(const QString&)> seen) : m_seen(std::move(seen)) { qApp->installEventFilter(this); }
    ~ToastWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == QStringLiteral("tavrinToast"))
            for (QLabel* l : o->findChildren<QLabel*>())
                if (!l->text().isEmpty())
                    m_seen(l->text());
        return false;
    }

private:
    std::function<void(const QString&)> m_seen;
};

} // namespace tavrin::testing
