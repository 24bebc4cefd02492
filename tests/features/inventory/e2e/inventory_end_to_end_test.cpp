// The inventory on the running app: signed in for personal use against the loopback backend, the
// landing's Inventory tile opens the stock; the screen pages, hides a column, filters, searches, takes a
// code from a keyboard-wedge scanner, and the add-product page adds 3 of a source item, which the
// backend moves into the stock and the stock list shows, then 1 of a scanned one.
#include "app/composition/network_composition.h"
#include "core/dynamic_form/option_row.h"
#include "core/networking/api_routes.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/steppers/app_stepper.h"
#include "features/inventory/view/add_product/add_product_widgets.h"
#include "features/inventory/view/components/inventory_active_filters_bar.h"
#include "features/inventory/view/components/inventory_filter_button.h"
#include "features/inventory/view/components/inventory_filter_panel.h"
#include "features/inventory/view/components/inventory_pluto_table.h"
#include "features/inventory/view/components/inventory_table_paginator.h"
#include "features/inventory/view/page/inventory_screen.h"
#include "features/inventory/view/state/inventory_bloc.h"
#include "support/fake_backend/inventory_routes.h"
#include "support/fake_backend/landing_routes.h"
#include "sign_in_to_landing/sign_in_to_landing_steps.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;

namespace {

// Runs the whole app against the loopback backend. Tests drive it through widgets and keys, then
// check both what the screen shows and what the backend recorded in stock.
class InventoryEndToEnd : public ::testing::Test {
protected:
    // The backend's state outlives the app, whose last requests it still answers as the app stops.
    InventoryBackendState stock = demoInventoryBackend();
    SignInToLandingApp app;

    void SetUp() override
    {
        // Uses the routes the app itself is configured with, so the paths are not repeated here.
        net::ApiRoutes::install(composition::configuredApiRoutes());
        // Module grants and permissions must be in place before app.start, which the sign-in
        // helper calls after SetUp.
        grantLandingDemoModules(*app.state);
        QJsonArray permissions = app.state->permissions.value("permissions").toArray();
        permissions.append(QStringLiteral("create moving stock order"));
        app.state->permissions.insert("permissions", permissions);
        // Enough stock for two pages of 15.
        for (int k = 0; k < 14; ++k) {
            // Copies the first stock item and gives the copy its own id, name, SKU and barcode.
            // Kept as they were, these would make a search for the first item match the copies
            // too. With the 3 demo items there are 17, a page of 15 and a page of 2.
            auto extra = stock.stock[0];
            extra.id = 300 + k;
            extra.en = QStringLiteral("Stock %1").arg(k);
            extra.sku = QStringLiteral("ST-%1").arg(k);
            extra.barcode = QStringLiteral("99%1").arg(k);
            stock.stock.append(extra);
        }
        // Adding 3 of these 5 must leave 2 at the source, which the first test checks.
        stock.catalogue[1].quantity = 5; // butter at the source
        // The copies above come from an active item, so this is the single item the Inactive
        // filter should find.
        stock.stock[2].active = false;    // one inactive item for the status filter
        installInventoryRoutes(app.backend, stock);
    }
    // Moves the app's clock on by kFlashGoneMs while the app still exists; the fixture's members
    // are destroyed after TearDown.
    void TearDown() override { app.time->skip(tavrin::testing::kFlashGoneMs); }

    // An ASSERT in here returns from this helper alone, not from the test, so callers check
    // HasFatalFailure before going on.
    void signInForPersonalUse()
    {
        app.start(QLocale(QLocale::English));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
        // Waits for the route and for the widget, since the next line clicks the widget and needs
        // it shown.
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::modeChoice) && shownNamed(app.page(), "personalChoice"); }, 10000));
        click(shownNamed(app.page(), "personalChoice"));
        click(shownNamed(app.page(), "continueButton"));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing); }, 10000));
    }
    // Null while another kind of page is current, which lets a wait test for the screen and use it
    // in one expression.
    [[nodiscard]] inventory::InventoryScreen* screen() const { return qobject_cast<inventory::InventoryScreen*>(app.page()); }
    // Counts stock list requests so far; a higher number later means the list was fetched again.
    [[nodiscard]] int stockCalls() const { return static_cast<int>(stock.callsTo(QStringLiteral("list_stock")).size()); }
};

TEST_F(InventoryEndToEnd, TheStockIsSearchedPagedScannedAndAddedToFromTheLandingsTile)
{
    signInForPersonalUse();
    if (HasFatalFailure())
        return;
    app.window()->resize(1280, 800);
    QWidget* tile = nullptr;
    // The lambda stores the widget it finds, so tile is set once the wait succeeds. The result is
    // kept instead of asserted at once, to leave room for the details below.
    const bool tileShown = waitUntil([&] { return (tile = shownNamed(app.page(), "moduleCard_inventory")) != nullptr; }, 10000);
    // On failure this lists the module widgets the page does have, marking the hidden ones, and
    // the device mode, before the assertion ends the test.
    if (!tileShown) {
        QStringList names;
        for (auto* w : app.page()->findChildren<QWidget*>())
            if (w->objectName().startsWith(QLatin1String("module")))
                names << w->objectName() + (w->isVisible() ? QString() : QStringLiteral("(hidden)"));
        ADD_FAILURE() << names.join(", ").toStdString() << " mode " << static_cast<int>(app.session->snapshot()->deviceMode);
    }
    ASSERT_TRUE(tileShown);
    click(tile);
    ASSERT_TRUE(waitUntil([&] { return screen() && screen()->table(); }, 10000));

    // Wide: a table of the first page, then the second; a hidden column stays hidden.
    auto* table = screen()->table();
    // 15 of the 17 items fit on the first page: 3 demo items and the 14 added in SetUp.
    EXPECT_EQ(table->paginator()->rangeLabel()->text(), QStringLiteral("Showing 1 to 15 of 17 results"));
    // The column menu hides SKU.
    click(screen()->columnsButton());
    auto* modals = ui::ModalNavigator::of(app.page());
    // A depth of 1 means the column menu is open and is the top modal, whose rows are searched
    // next.
    ASSERT_TRUE(waitUntil([&] { return modals->depth() == 1; }, 10000));
    dynamic_form::OptionRow* skuRow = nullptr;
    for (auto* row : modals->top()->panel()->findChildren<dynamic_form::OptionRow*>())
        if (row->label() == QLatin1String("SKU"))
            skuRow = row;
    ASSERT_TRUE(skuRow);
    click(skuRow);
    // Choosing a row closes the menu by itself, so the wait covers both the closed modal and the
    // hidden column.
    ASSERT_TRUE(waitUntil([&] { return modals->depth() == 0 && table->grid()->isColumnHidden(QStringLiteral("sku")); }, 10000));
    // The buttons count from 0, so 1 is the second page.
    click(table->paginator()->pageButtons().value(1));
    // Another page brings a new table widget. The wait compares it with the old pointer, and from
    // here on the table is asked from the screen again instead of using that pointer.
    ASSERT_TRUE(waitUntil([&] { return screen()->table() && screen()->table() != table; }, 10000));
    EXPECT_EQ(screen()->table()->paginator()->rangeLabel()->text(), QStringLiteral("Showing 16 to 17 of 17 results"));
    // This is a different table object, so the hidden column has to be remembered outside the
    // widget.
    EXPECT_TRUE(screen()->table()->grid()->isColumnHidden(QStringLiteral("sku")));

    // The filter sheet: Inactive in the status field, applied, asks for page 1 of the inactive
    // items only; its chip's removal brings the whole stock back.
    auto* filterButton = shownWhere<inventory::InventoryFilterButton>(app.page(), [](auto*) { return true; });
    ASSERT_TRUE(filterButton);
    click(filterButton);
    inventory::InventoryFilterPanel* filters = nullptr;
    // The panel is looked for on any window, not just under the current page.
    ASSERT_TRUE(waitUntil([&] { return (filters = shownOnAnyWindow<inventory::InventoryFilterPanel>([](auto*) { return true; })); }, 10000));
    auto* status = filters->statusField();
    // The field's entries carry the enumeration value as data; findData gives the row, or -1 when
    // there is none.
    const int inactive = status->findData(static_cast<int>(inventory::InventoryActiveFilter::inactive));
    ASSERT_GE(inactive, 0);
    status->setFocus();
    // Chooses the entry by keyboard, pressing Down until the wanted row is reached.
    while (status->currentIndex() < inactive)
        QTest::keyClick(status, Qt::Key_Down);
    auto* apply = shownOnAnyWindow<ui::AppActionButton>([](ui::AppActionButton* b) { return b->accessibleName() == QLatin1String("Apply filters"); });
    ASSERT_TRUE(apply);
    click(apply);
    // The filter alone is not enough to wait for: the single item shows that the filtered answer
    // has arrived, and the table that it is on screen.
    ASSERT_TRUE(waitUntil([&] { return screen()->bloc()->state().currentFilter.count() == 1 && screen()->table()
                                       && screen()->bloc()->state().stock.items.size() == 1; }, 10000));
    // The newest recorded call is the filtered one. Its status segment, 0 for inactive, must come
    // last, after the paging parameters.
    const auto filtered = stock.callsTo(QStringLiteral("list_stock")).last().query;
    EXPECT_TRUE(filtered.toString(QUrl::FullyDecoded).endsWith(QStringLiteral("&filters[is_active][]=0")))
        << filtered.toString(QUrl::FullyDecoded).toStdString();
    EXPECT_EQ(filtered.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    // The third stock item is the one SetUp made inactive.
    EXPECT_EQ(screen()->bloc()->state().stock.items.value(0).itemId, stock.stock[2].id);
    auto* chips = shownWhere<inventory::InventoryActiveFiltersBar>(app.page(), [](auto*) { return true; });
    ASSERT_TRUE(chips);
    EXPECT_EQ(chips->chipTexts(), QStringList{QStringLiteral("Status: Inactive")});
    // Removing the chip clears the filter and fetches again; 15 items are the first page of the
    // full stock.
    chips->removeChip(0);
    ASSERT_TRUE(waitUntil([&] { return screen()->bloc()->state().currentFilter.isEmpty() && screen()->table()
                                       && screen()->bloc()->state().stock.items.size() == 15; }, 10000));

    // A search through the field reaches the backend and narrows the table.
    typeInto(screen()->searchField(), QStringLiteral("Bread"));
    ASSERT_TRUE(waitUntil([&] { return screen()->bloc()->state().stockQuery() == QLatin1String("Bread") && screen()->table(); }, 10000));
    // The copies are named "Stock 0" to "Stock 13", so none of them matches the search.
    EXPECT_EQ(screen()->bloc()->state().stock.items.size(), 1);

    // Narrow: cards; the scanner types a code into the search.
    app.window()->resize(600, 900);
    screen()->searchField()->setFocus();
    // The field still holds "Bread"; selecting it and pressing Backspace clears it, and the wait
    // makes sure the bloc has an empty query before the scan sets a new one.
    screen()->searchField()->selectAll();
    QTest::keyClick(screen()->searchField(), Qt::Key_Backspace);
    ASSERT_TRUE(waitUntil([&] { return screen()->bloc()->state().stockQuery().isEmpty(); }, 10000));
    click(screen()->scanButton());
    ASSERT_TRUE(screen()->scannerModeOn());
    // Takes the focus off the search field, so the code has to come in through the scanner and not
    // as plain typing in that field.
    app.page()->setFocus();
    // Keys go to the window, not to a chosen widget, as they do from a real wedge scanner. Return
    // then ends the code.
    for (QChar ch : QStringLiteral("6281000000011"))
        QTest::keyClick(app.window()->windowHandle(), ch.toLatin1());
    QTest::keyClick(app.window()->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return screen()->bloc()->state().stockQuery() == QLatin1String("6281000000011"); }, 10000));
    EXPECT_EQ(screen()->bloc()->state().stock.items.value(0).itemId, 1);
    // Switches the screen's scanner mode off again before the add-product page, with a scan mode
    // of its own, is opened.
    click(screen()->scanButton());

    // "Add item" opens the add-product page; a search finds butter, the panel adds 3 of it.
    auto* add = shownWhere<QAbstractButton>(app.page(), [](QAbstractButton* b) { return b->accessibleName() == QLatin1String("Add item"); });
    ASSERT_TRUE(add);
    click(add);
    // At a width of 600 the page takes the place of the stock screen, so it is the app's current
    // page. The wide layout in the next test uses a sheet instead.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<inventory::InventoryAddProductPage*>(app.page()); }, 10000));
    auto* addPage = qobject_cast<inventory::InventoryAddProductPage*>(app.page());
    typeInto(addPage->searchBar()->editor(), QStringLiteral("Butter"));
    inventory::AddProductTile* tileOfButter = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tileOfButter = shownWhere<inventory::AddProductTile>(app.page(), [](auto*) { return true; })); }, 10000));
    // Opens the tile; its panel, with stepper and add button, is fetched after that.
    tileOfButter->toggle();
    auto* panel = tileOfButter->panel();
    ASSERT_TRUE(panel);
    // The stepper starts at 1, so two presses make the 3 that the request must carry.
    panel->stepper()->pressPlus();
    panel->stepper()->pressPlus();
    // Taken before the click, so that the fetch after the addition shows up as a higher count.
    const int before = stockCalls();
    click(panel->addButton());
    // Butter, item 4, is not in the stock until the addition arrives, so a found entry means the
    // backend has handled it. Then 3 are in stock and 5 - 3 = 2 remain at the source.
    ASSERT_TRUE(waitUntil([&] { return stock.stockItem(4) != nullptr; }, 10000));
    EXPECT_EQ(stock.stockItem(4)->quantity, 3);
    EXPECT_EQ(stock.catalogueItem(4)->quantity, 2);
    const auto adds = stock.callsTo(QStringLiteral("add_stock"));
    // One click must send exactly one addition.
    ASSERT_EQ(adds.size(), 1);
    EXPECT_EQ(adds[0].body.value("quantity"), QJsonValue(QStringLiteral("3")));
    ASSERT_TRUE(waitUntil([&] { return stockCalls() > before; }, 10000)) << "the stock is fetched again after the addition";

    // Scan mode: a wedge scan of milk's barcode opens its review card, which adds 1 of it.
    click(addPage->modeButton());
    ASSERT_TRUE(addPage->listening());
    // Again moves the focus to the page, since the search bar was typed into before.
    app.page()->setFocus();
    for (QChar ch : QStringLiteral("6281000000011"))
        QTest::keyClick(app.window()->windowHandle(), ch.toLatin1());
    QTest::keyClick(app.window()->windowHandle(), Qt::Key_Return);
    // The review item is set once the scanned code has been resolved to an item, which happens
    // after the Return key and not at once.
    ASSERT_TRUE(waitUntil([&] { return addPage->reviewItem().has_value(); }, 10000));
    EXPECT_EQ(addPage->reviewItem()->itemId, 1);
    inventory::AddProductTile* review = nullptr;
    // Matches by item id, so a tile left over from the butter search cannot be taken for the
    // review card.
    ASSERT_TRUE(waitUntil([&] { return (review = shownWhere<inventory::AddProductTile>(app.page(), [](auto* t) { return t->itemId() == 1; })); }, 10000));
    ASSERT_TRUE(review->panel());
    click(review->panel()->addButton());
    ASSERT_TRUE(waitUntil([&] { return addPage->recentScans().size() == 1; }, 10000));
    EXPECT_EQ(addPage->recentScans()[0].quantity, 1);
    const auto scannedAdds = stock.callsTo(QStringLiteral("add_stock"));
    // The butter addition is entry 0, the scanned one entry 1. The stepper was left alone, so the
    // quantity is 1.
    ASSERT_EQ(scannedAdds.size(), 2);
    EXPECT_EQ(scannedAdds[1].body.value("item_id"), QJsonValue(QStringLiteral("1")));
    EXPECT_EQ(scannedAdds[1].body.value("quantity"), QJsonValue(QStringLiteral("1")));
}

// From 920 "Add item" opens the page in a side sheet; its scan mode hears a wedge scan although
// the sheet is a modal, and the review card adds the scanned item.
TEST_F(InventoryEndToEnd, AWedgeScanInTheWideAddProductSheetIsReviewedAndAdded)
{
    // The helper's ASSERTs do not stop this test, so it checks for a fatal failure itself.
    signInForPersonalUse();
    if (HasFatalFailure())
        return;
    // 1280 is above the 920 from which the add-product page opens as a side sheet.
    app.window()->resize(1280, 800);
    QWidget* tile = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tile = shownNamed(app.page(), "moduleCard_inventory")) != nullptr; }, 10000));
    click(tile);
    ASSERT_TRUE(waitUntil([&] { return screen() && screen()->table(); }, 10000));
    auto* add = shownWhere<QAbstractButton>(app.page(), [](QAbstractButton* b) { return b->accessibleName() == QLatin1String("Add item"); });
    ASSERT_TRUE(add);
    click(add);
    auto* modals = ui::ModalNavigator::of(app.page());
    inventory::InventoryAddProductPage* sheetPage = nullptr;
    // The page is searched inside the top modal, as app.page() remains the stock screen. top() is
    // tested first because it is null until the sheet is open.
    ASSERT_TRUE(waitUntil([&] { return modals->top() && (sheetPage = modals->top()->findChild<inventory::InventoryAddProductPage*>()); }, 10000));
    EXPECT_TRUE(screen()) << "the stock stays beside the sheet";
    click(sheetPage->modeButton());
    ASSERT_TRUE(sheetPage->listening());
    // Unlike in the narrow test, nothing sets the focus here first: the sheet has to pick up the
    // keys sent to the window as it stands.
    for (QChar ch : QStringLiteral("6281000000011"))
        QTest::keyClick(app.window()->windowHandle(), ch.toLatin1());
    QTest::keyClick(app.window()->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return sheetPage->reviewItem().has_value(); }, 10000)) << "the sheet takes the scan";
    EXPECT_EQ(sheetPage->reviewItem()->itemId, 1);
    inventory::AddProductTile* review = nullptr;
    // The review card's object name ends in the item id, here 1. The wait also covers its panel,
    // which the next line uses.
    ASSERT_TRUE(waitUntil([&] { return (review = sheetPage->findChild<inventory::AddProductTile*>(QStringLiteral("review-1"))) && review->panel(); }, 10000));
    click(review->panel()->addButton());
    // The scan joins the recent ones after its addition, so the recorded request can be read from
    // here on.
    ASSERT_TRUE(waitUntil([&] { return sheetPage->recentScans().size() == 1; }, 10000));
    const auto adds = stock.callsTo(QStringLiteral("add_stock"));
    // This test adds once and leaves the stepper alone, so there is one call with a quantity of 1.
    ASSERT_EQ(adds.size(), 1);
    EXPECT_EQ(adds[0].body.value("item_id"), QJsonValue(QStringLiteral("1")));
    EXPECT_EQ(adds[0].body.value("quantity"), QJsonValue(QStringLiteral("1")));
}

} // namespace
