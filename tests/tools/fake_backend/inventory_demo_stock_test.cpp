/*
 * Checks the demo stock directly, without a server: first that it holds the cases the stock pages
 * need, then that a changed day survives being saved to JSON and loaded over a newly made stock.
 */
#include "inventory_dev_routes.h"

#include <gtest/gtest.h>

namespace {

using tavrin::testing::InventoryBackendState;

TEST(DemoInventoryStock, PagesLowAndOutOfStockItemsAndACatalogueWithBarcodes)
{
    const auto stock = demoInventoryStock();
    EXPECT_GT(stock->stock.size(), 30) << "more than two pages of 15";
    int out = 0;
    int low = 0;
    int inactive = 0;
    for (const auto& i : stock->stock) {
        out += i.quantity == 0 ? 1 : 0;
        // An item without its own minimum is measured against 5, so a quantity of 5 is low and 6
        // is not. Zero counts as out of stock only, never as both.
        low += (i.quantity > 0 && i.quantity <= i.minimumQuantity.value_or(5)) ? 1 : 0;
        inactive += i.active ? 0 : 1;
    }
    EXPECT_GT(out, 0);
    EXPECT_GT(low, 0);
    EXPECT_EQ(inactive, 1);
    EXPECT_FALSE(stock->types.isEmpty());
    EXPECT_FALSE(stock->categories.isEmpty());
    for (const auto& i : stock->catalogue)
        EXPECT_FALSE(i.barcode.isEmpty()) << i.id;
}

TEST(DemoInventoryStock, TheDayKeepsQuantitiesAndItemsAddedToTheStock)
{
    auto day = demoInventoryStock();
    day->catalogue[1].quantity = 0;                  // butter moved to the stock
    // A copy, so the stock's 2 and the catalogue's 0 stay separate for the same id and both have
    // to be restored.
    auto added = day->catalogue[1];
    added.quantity = 2;
    day->stock.append(added);
    day->stock[0].quantity = 99;
    const QJsonObject saved = inventoryDayToJson(*day);

    auto restored = demoInventoryStock();
    inventoryDayFromJson(saved, *restored);
    EXPECT_EQ(restored->stock[0].quantity, 99);
    // Stops the test here if the item is missing, before the next line uses the pointer.
    ASSERT_NE(restored->stockItem(added.id), nullptr);
    EXPECT_EQ(restored->stockItem(added.id)->quantity, 2);
    EXPECT_EQ(restored->catalogueItem(added.id)->quantity, 0);
}

} // namespace
