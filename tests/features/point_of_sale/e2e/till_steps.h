#pragma once
// Steps on the running app's till, taken the way a cashier takes them, for the end-to-end suites
// over the loopback backend: the settings' rows, reloading the catalogue, cards and the keypad.

#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/settings/setting_modal.h"
#include "features/point_of_sale/view/till/catalog_pane.h"
#include "features/point_of_sale/view/till/order_pane.h"
#include "features/point_of_sale/view/till/pos_keypad.h"
#include "features/point_of_sale/view/till/product_card.h"
#include "features/point_of_sale/view/till/product_grid.h"
#include "features/point_of_sale/view/till/quantity_stepper.h"
#include "features/point_of_sale/view/till/reload_overlay.h"
#include "features/point_of_sale/view/till/till_shell.h"
#include "support/fake_backend/sync_gateway_routes.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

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
// backend holds; the overlay is closed again.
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
    QTest::mouseClick(overlay->backButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->reloadOverlay() == nullptr; }));
}

inline pos::till::ProductGrid* productGrid(pos::till::PosShellPage* page)
{
    return page && page->catalogPane() ? page->catalogPane()->grid() : nullptr;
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

} // namespace tavrin::testing
