/*
 * Checks the plain functions behind the inventory views, which need no bloc, clock or backend. The
 * cases sit mostly on the edges where a rule changes: empty totals, a page size of zero,
 * quantities at their limit and the end of the repeat window. Pagination, stock and quantity
 * rules, scanning and status options each have their own test.
 */
#include "features/inventory/view/state/inventory_view_rules.h"

#include <gtest/gtest.h>

namespace tavrin::inventory::rules {
namespace {

TEST(InventoryPaginatorRules, RangePageListAndSizes)
{
    EXPECT_EQ(rangeText(1, 10, 0).en, QStringLiteral("No items"));
    EXPECT_EQ(rangeText(1, 10, 0).ar, QStringLiteral("لا توجد عناصر"));
    // Page 5 at 10 per page starts at (5 - 1) * 10 + 1 = 41, and its end of 50 is cut to the total
    // of 45.
    EXPECT_EQ(rangeText(5, 10, 45).en, QStringLiteral("Showing 41 to 45 of 45 results"));
    EXPECT_EQ(rangeText(2, 10, 45).ar, QStringLiteral("عرض 11 إلى 20 من 45 نتيجة"));
    EXPECT_EQ(rangeText(1, 0, 3).en, QStringLiteral("Showing 0 to 0 of 3 results"));

    struct Case {
        int n, c;
        QList<int> pages;
    };
    // A 0 in the page list marks a gap between page numbers. Five pages are listed in full, while
    // ten pages at page 5 show the first, a window of 3 to 5 and the last two.
    const std::vector<Case> cases = {
        {1, 1, {1}},
        {5, 2, {1, 2, 3, 4, 5}},
        {7, 1, {1, 2, 3, 4, 0, 6, 7}},
        {7, 7, {1, 2, 3, 4, 0, 6, 7}},
        {10, 5, {1, 0, 3, 4, 5, 0, 9, 10}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windowedPages(c.n, c.c), c.pages) << c.n << " pages at " << c.c;
        // Gaps are left out of the count, so the limit of 6 applies to the page numbers alone.
        int numbers = 0;
        for (int p : windowedPages(c.n, c.c))
            numbers += p > 0 ? 1 : 0;
        EXPECT_LE(numbers, 6);
    }
    // A current size outside the usual 10, 25, 50 and 100 is added in its sorted place, so the
    // selection can show it.
    EXPECT_EQ(perPageOptions(15), (QList<int>{10, 15, 25, 50, 100}));
    EXPECT_EQ(perPageOptions(25), (QList<int>{10, 25, 50, 100}));
    // 31 items at 10 per page round up to 4 pages. No items still make one page, and so does a
    // page size of 0, which cannot be divided by.
    EXPECT_EQ(pageCount(31, 10), 4);
    EXPECT_EQ(pageCount(0, 10), 1);
    EXPECT_EQ(pageCount(30, 0), 1);
}

TEST(InventoryStockRules, LevelsTypeLabelsAndQuantities)
{
    // The minimum itself still counts as low: 3 of 3 is low and 4 of 3 is in stock. Without a
    // minimum the limit is 5, whereas a minimum of 0 is a real value, so 2 are then in stock.
    struct Level {
        int q;
        std::optional<int> m;
        StockLevel level;
    };
    for (const auto& c : std::vector<Level>{{0, 10, StockLevel::outOfStock}, {3, 3, StockLevel::low}, {4, 3, StockLevel::inStock},
                                            {2, 0, StockLevel::inStock}, {5, std::nullopt, StockLevel::low},
                                            {6, std::nullopt, StockLevel::inStock}})
        EXPECT_EQ(stockLevel(c.q, c.m), c.level) << c.q;
    EXPECT_EQ(stockLevelText(StockLevel::outOfStock).en, QStringLiteral("Out of stock"));

    InventoryItemEntity item;
    EXPECT_EQ(typeLabel(item, nullptr, QStringLiteral("en")), QStringLiteral("—"));
    item.type = QStringLiteral("raw");
    EXPECT_EQ(typeLabel(item, nullptr, QStringLiteral("en")), QStringLiteral("raw")) << "lists not loaded";
    StockFilterListsEntity lists;
    lists.itemTypes = {ItemTypeEntity{1, LocalizedTextModel{QStringLiteral("Raw material"), QStringLiteral("مادة خام")}, QStringLiteral("raw")}};
    EXPECT_EQ(typeLabel(item, &lists, QStringLiteral("ar")), QStringLiteral("مادة خام"));
    lists.itemTypes[0].name = {};
    EXPECT_EQ(typeLabel(item, &lists, QStringLiteral("en")), QStringLiteral("raw")) << "a matching type without a name";

    EXPECT_EQ(quantityError(5, 3)->en, QStringLiteral("Quantity exceeds available stock"));
    EXPECT_FALSE(quantityError(3, 3).has_value());
    EXPECT_FALSE(quantityError(kMaxQuantity, std::nullopt).has_value()) << "no available quantity sets no limit";
    // An available quantity of 0 sets no limit either, just like a missing one.
    EXPECT_FALSE(quantityError(9, 0).has_value());
    EXPECT_EQ(quantityError(0, 3)->en, QStringLiteral("Enter a quantity greater than zero"));
    // Widened before the 1 is added, so the sum is computed in 64 bits.
    EXPECT_EQ(quantityError(qint64(kMaxQuantity) + 1, std::nullopt)->en, QStringLiteral("Quantity exceeds available stock"))
        << "past the stepper's maximum, whatever the source holds";
    // Empty text becomes 0, which quantityError reports as too small. Digits beyond 64 bits must
    // still give a value above the maximum, so that they are reported as too large instead of
    // wrapping to a small number.
    EXPECT_EQ(typedQuantity(QString()), 0);
    EXPECT_EQ(typedQuantity(QStringLiteral("99999999999")), 99999999999LL);
    EXPECT_GT(typedQuantity(QStringLiteral("99999999999999999999")), qint64(kMaxQuantity)) << "more digits than a number holds";
    EXPECT_TRUE(addButtonLabel(3).en.endsWith(QStringLiteral("· ×3")));
}

TEST(InventoryScanRules, SessionAddsAndTheRepeatGuard)
{
    InventoryItemEntity a;
    a.itemId = 1;
    InventoryItemEntity b;
    b.itemId = 2;
    QList<AddedEntry> added;
    added = addToSession(added, a, 1);
    added = addToSession(added, b, 1);
    added = addToSession(added, a, 1);
    // The second addition of a raises its entry to 2 and leaves it in first place; no new entry is
    // made.
    EXPECT_EQ(added, (QList<AddedEntry>{{a, 2}, {b, 1}}));
    EXPECT_EQ(addToSession(added, b, 0), added);

    // A repeat is refused at 1999 and accepted once 2000 have passed: A is accepted at 2100 and
    // again at exactly 4100. Another code, like B, does not have to wait.
    RepeatGuard guard;
    EXPECT_TRUE(guard.accept(QStringLiteral("A"), 0));
    EXPECT_FALSE(guard.accept(QStringLiteral("A"), 1999));
    EXPECT_TRUE(guard.accept(QStringLiteral("B"), 2000));
    EXPECT_TRUE(guard.accept(QStringLiteral("A"), 2100));
    EXPECT_TRUE(guard.accept(QStringLiteral("A"), 4100));
}

TEST(InventoryFilterRules, StatusOptionsFollowTheLists)
{
    EXPECT_EQ(statusOptions(nullptr), (QList<InventoryActiveFilter>{InventoryActiveFilter::all, InventoryActiveFilter::active,
                                                                    InventoryActiveFilter::inactive}));
    // Lists that hold only the active status drop the inactive option, while the option for all
    // stays.
    StockFilterListsEntity onlyActive;
    onlyActive.itemStatuses = {true};
    EXPECT_EQ(statusOptions(&onlyActive), (QList<InventoryActiveFilter>{InventoryActiveFilter::all, InventoryActiveFilter::active}));
}

} // namespace
} // namespace tavrin::inventory::rules
