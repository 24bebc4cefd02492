/*
 * Checks the inventory's value types without any network or widget: how a filter turns into query
 * segments and a count, how it is narrowed or copied, how an item's price takes tax, and how item
 * lists share and compare their items. The filter and item operations return new values, so the
 * tests can compare a result with the object it came from. InventoryItemList is the exception,
 * since replace and << change the list they are called on.
 */
#include "features/inventory/domain/entities/inventory_entities.h"

#include <gtest/gtest.h>

namespace tavrin::inventory {
namespace {

// Types made here differ in id alone, so equality and repeats in the tests below turn on the id.
ItemTypeEntity type(int id) { return ItemTypeEntity{id, LocalizedTextModel{QStringLiteral("T"), std::nullopt}, std::nullopt}; }

InventoryCategoryEntity category(int id)
{
    InventoryCategoryEntity c;
    c.id = id;
    c.name.en = QStringLiteral("C");
    return c;
}

TEST(InventoryFilter, SegmentsAndCountFollowStatusTypesAndCategoriesInOrder)
{
    // Expected segments are listed in order: status first, then types, then categories, each set
    // in the order it was filled.
    struct Case {
        const char* name;
        InventoryFilter filter;
        QStringList segments;
        int count;
    };
    // Counts 4: one for the status, two for the types 3 and 5, one for category 12. The count goes
    // by chosen values, not by the kinds of filter in use.
    InventoryFilter mixed;
    mixed.active = InventoryActiveFilter::active;
    mixed.types = {type(3), type(5)};
    mixed.categories = {category(12)};
    InventoryFilter inactive;
    inactive.active = InventoryActiveFilter::inactive;
    const std::vector<Case> cases = {
        {"empty", InventoryFilter::empty(), {}, 0},
        {"inactive alone", inactive, {QStringLiteral("filters[is_active][]=0")}, 1},
        {"active, two types, a category",
         mixed,
         {QStringLiteral("filters[is_active][]=1"), QStringLiteral("filters[type][]=3"), QStringLiteral("filters[type][]=5"),
          QStringLiteral("filters[category_id][]=12")},
         4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.filter.toQuerySegments(), c.segments) << c.name;
        EXPECT_EQ(c.filter.count(), c.count) << c.name;
        // Ties isEmpty to the count, so the two cannot drift apart for these cases.
        EXPECT_EQ(c.filter.isEmpty(), c.count == 0) << c.name;
    }
}

TEST(InventoryFilter, ClearingAndRemovingTakeOnlyTheirPart)
{
    InventoryFilter f;
    f.types = {type(3)};
    // cleared() returns a changed copy; f still holds type 3, which the checks below rely on.
    EXPECT_TRUE(f.cleared(InventoryFilterSlot::types).isEmpty());

    f.active = InventoryActiveFilter::active;
    f.categories = {category(1), category(2)};
    const InventoryFilter noStatus = f.cleared(InventoryFilterSlot::active);
    // Clearing the status means setting it back to "all", while types and categories keep their
    // sizes.
    EXPECT_EQ(noStatus.active, InventoryActiveFilter::all);
    EXPECT_EQ(noStatus.types.size(), 1);
    EXPECT_EQ(noStatus.categories.size(), 2);
    // Removal goes by value: a freshly built category(1) matches the one in the filter.
    EXPECT_EQ(f.withoutCategory(category(1)).categories, QList<InventoryCategoryEntity>{category(2)});
    EXPECT_TRUE(f.withoutType(type(3)).types.isEmpty());
    // copyWith keeps what it is not given and drops repeats of a set member.
    const InventoryFilter copy = f.copyWith(std::nullopt, QList<ItemTypeEntity>{type(4), type(4)});
    // The status was passed as nullopt and the categories not at all; both come from f.
    EXPECT_EQ(copy.active, InventoryActiveFilter::active);
    EXPECT_EQ(copy.types, QList<ItemTypeEntity>{type(4)});
    EXPECT_EQ(copy.categories.size(), 2);
}

TEST(InventoryFilter, SetsCompareWithoutOrderButSegmentsKeepInsertionOrder)
{
    InventoryFilter a;
    a.types = {type(3), type(5)};
    InventoryFilter b;
    b.types = {type(5), type(3)};
    // The same two types in another order make an equal filter, yet the segments differ. Equal
    // filters may therefore yield different query strings, so a query text is no substitute for
    // comparing filters.
    EXPECT_EQ(a, b);
    EXPECT_NE(a.toQuerySegments(), b.toQuerySegments());
    EXPECT_NE(a, a.withoutType(type(5)));
}

TEST(InventoryItemEntity, PriceWithTaxTakesTheRateAsAFractionAndCopyKeepsIt)
{
    // The rate is a fraction, so 200 at 0.05 gives 200 * 1.05 = 210. No rate leaves the price as
    // it is.
    EXPECT_DOUBLE_EQ(InventoryItemEntity::withTax(100, 0.15), 115);
    EXPECT_DOUBLE_EQ(InventoryItemEntity::withTax(200, 0.05), 210);
    EXPECT_DOUBLE_EQ(InventoryItemEntity::withTax(80, std::nullopt), 80);
    InventoryItemEntity item;
    item.quantity = 4;
    item.priceInclTax = 115;
    // Only the quantity is given; the price with tax is carried over as stored, not worked out
    // again.
    const auto copy = item.copyWith(1);
    EXPECT_EQ(copy.quantity, 1);
    EXPECT_DOUBLE_EQ(copy.priceInclTax, 115);
}

InventoryItemEntity stocked(int id, int quantity)
{
    InventoryItemEntity i;
    i.itemId = id;
    i.quantity = quantity;
    return i;
}

// A copy of a stock list shares its items; changing one item in a copy swaps that item's handle
// only, so the other list keeps its value and every other item stays shared.
TEST(InventoryItemList, AChangedItemIsTheOnlyOneACopyStopsSharing)
{
    const InventoryItemList shown{stocked(1, 5), stocked(2, 5), stocked(3, 5)};
    InventoryItemList refreshed = shown;
    // A plain copy shares its storage with the original until one of the two is changed.
    ASSERT_TRUE(refreshed.isSharedWith(shown));
    // replace takes a position, not an item id: position 1 holds the item with id 2.
    refreshed.replace(1, stocked(2, 9));
    EXPECT_EQ(shown.at(1).quantity, 5) << "the shown list keeps its item";
    EXPECT_EQ(refreshed.at(1).quantity, 9);
    // entries() gives the handles, so equal entries mean the same shared item and not just equal
    // contents. Positions 0 and 2 stay shared, position 1 does not.
    EXPECT_EQ(refreshed.entries().at(0), shown.entries().at(0));
    EXPECT_NE(refreshed.entries().at(1), shown.entries().at(1));
    EXPECT_EQ(refreshed.entries().at(2), shown.entries().at(2));

    const InventoryItemList both = shown + refreshed;
    ASSERT_EQ(both.size(), 6);
    // Position 4 of the joined list is position 1 of the second one, after the 3 items of the
    // first.
    EXPECT_EQ(both.entries().at(4), refreshed.entries().at(1)) << "appending shares, never copies";
}

// Lists compare their items by value, whether shared or decoded anew.
TEST(InventoryItemList, ListsCompareByValueSharedOrNot)
{
    const InventoryItemList a{stocked(1, 5), stocked(2, 5)};
    InventoryItemList changed = a;
    // Changes just the quantity, from 5 to 6, so the comparison has to look past the ids.
    changed.replace(1, stocked(2, 6));
    InventoryItemList longer = a;
    longer << stocked(3, 5);
    struct Case {
        const char* name;
        InventoryItemList other;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"a copy", a, true},
        {"the same items decoded anew", InventoryItemList{stocked(1, 5), stocked(2, 5)}, true},
        {"one item changed", changed, false},
        {"one item more", longer, false},
        {"empty", InventoryItemList{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(a == c.other, c.equal) << c.name;
    // value() takes a position as well; past the end it returns a default item with id 0, where
    // at() expects a valid position.
    EXPECT_EQ(a.value(1).itemId, 2);
    EXPECT_EQ(a.value(2).itemId, 0) << "past the end is an empty item";
}

TEST(InventoryTextForms, EntitiesPrintTheirClassAndEnumerationsTheirPrefix)
{
    EXPECT_EQ(InventoryFilter{}.toString(), QStringLiteral("InventoryFilter"));
    EXPECT_EQ(InventoryItemEntity{}.toString(), QStringLiteral("InventoryItemEntity"));
    EXPECT_EQ(toString(InventoryActiveFilter::inactive), QStringLiteral("InventoryActiveFilter.inactive"));
    EXPECT_EQ(toString(InventoryFilterSlot::categories), QStringLiteral("InventoryFilterSlot.categories"));
    EXPECT_EQ(toString(ScanFeedbackTone::error), QStringLiteral("ScanFeedbackTone.error"));
}

} // namespace
} // namespace tavrin::inventory
