/*
 * Feeds JSON literals to the decoders for a single item, a list response and the filter lists, and
 * checks which values are taken, which fall back or are dropped, and which raise DecodeError.
 * parse() turns a literal into an object and page() wraps it as the data of a successful envelope,
 * so a test states just the part it is about. The rules run from lenient to strict: an absent
 * optional key gets a default, while a missing required key, a wrong kind or a number out of range
 * is refused.
 */
#include "features/inventory/data/models/inventory_models.h"

#include "core/failures/decode_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace tavrin::inventory {
namespace {

// Malformed text gives an empty object here, not an error. A typo in a literal therefore looks
// like missing keys, which would let a row that expects DecodeError pass for the wrong reason.
QJsonObject parse(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

QJsonObject page(const QJsonObject& data)
{
    return {{"status", "success"}, {"message", QJsonObject{{"en", "ok"}, {"ar", "تم"}}}, {"data", data}};
}

// Goes into data, next to the item list. Its null next_page_url must decode to no next page, and
// its total of 2 is independent of how many items the list holds.
const char* kPagination = R"({"total": 2, "per_page": 15, "current_page": 1, "next_page_url": null})";

TEST(InventoryItemDecoding, ItemsAsATable)
{
    // Each row brings its own check, since the rows look at different fields of the decoded item.
    struct Case {
        const char* name;
        const char* json;
        std::function<void(const InventoryItemEntity&)> check;
    };
    // An item needs an id, a name object and a price; the name may be empty. tax_percent is a
    // fraction in spite of its name: 100 at 0.15 gives 115. For the image, a blank text or the
    // text "null" counts as absent, so "  " falls back to image, which is trimmed from " a.png "
    // to "a.png".
    const std::vector<Case> cases = {
        {"id without item_id", R"({"id": 7, "name": {"en": "Milk"}, "price": 1})",
         [](const InventoryItemEntity& e) { EXPECT_EQ(e.itemId, 7); }},
        {"item_id wins over id", R"({"id": 7, "item_id": 9, "name": {}, "price": 1})",
         [](const InventoryItemEntity& e) { EXPECT_EQ(e.itemId, 9); }},
        {"blank image_view_url falls back", R"({"item_id": 1, "name": {}, "price": 1, "image_view_url": "  ", "image": " a.png "})",
         [](const InventoryItemEntity& e) { EXPECT_EQ(e.image, QStringLiteral("a.png")); }},
        {"null text image_view_url falls back", R"({"item_id": 1, "name": {}, "price": 1, "image_view_url": "null", "image": "b.png"})",
         [](const InventoryItemEntity& e) { EXPECT_EQ(e.image, QStringLiteral("b.png")); }},
        {"image_view_url wins", R"({"item_id": 1, "name": {}, "price": 1, "image_view_url": "v.png", "image": "b.png"})",
         [](const InventoryItemEntity& e) { EXPECT_EQ(e.image, QStringLiteral("v.png")); }},
        {"no image at all", R"({"item_id": 1, "name": {}, "price": 1, "image": "null"})",
         [](const InventoryItemEntity& e) { EXPECT_FALSE(e.image.has_value()); }},
        {"price with tax", R"({"item_id": 1, "name": {}, "price": 100, "tax_percent": 0.15})",
         [](const InventoryItemEntity& e) { EXPECT_DOUBLE_EQ(e.priceInclTax, 115); }},
        {"no tax keeps the price", R"({"item_id": 1, "name": {}, "price": 200})",
         [](const InventoryItemEntity& e) { EXPECT_DOUBLE_EQ(e.priceInclTax, 200); }},
        {"absent is_active is active", R"({"item_id": 1, "name": {}, "price": 1})",
         [](const InventoryItemEntity& e) { EXPECT_TRUE(e.isActive); }},
        {"category with an empty name object is none", R"({"item_id": 1, "name": {}, "price": 1, "category": {"id": 3, "name": {}}})",
         [](const InventoryItemEntity& e) { EXPECT_FALSE(e.category.has_value()); }},
        {"an empty English text keeps the category",
         R"({"item_id": 1, "name": {}, "price": 1, "category": {"id": 3, "name": {"en": ""}}})",
         [](const InventoryItemEntity& e) {
             // Guards the dereference below. ASSERT leaves just this lambda, so the loop goes on
             // with the next row.
             ASSERT_TRUE(e.category.has_value());
             EXPECT_EQ(e.category->id, 3);
         }},
        {"a parent without a name is dropped",
         R"({"item_id": 1, "name": {}, "price": 1, "category": {"id": 3, "name": {"en": "Dairy"}, "parent_id": 2,
             "parent": {"id": 2, "name": {}}}})",
         [](const InventoryItemEntity& e) {
             // The parent object has an empty name and is dropped, but the category itself stays
             // and still knows its parent's id, 2.
             ASSERT_TRUE(e.category.has_value());
             EXPECT_EQ(e.category->parentId, 2);
             EXPECT_EQ(e.category->parent, nullptr);
         }},
    };
    for (const auto& c : cases) {
        // The checks run inside lambdas, so without the trace a failure would not say which row it
        // belongs to.
        SCOPED_TRACE(c.name);
        c.check(decodeInventoryItem(parse(c.json)));
    }
}

TEST(InventoryItemDecoding, AMissingRequiredKeyOrAWrongKindFails)
{
    // Numbers past an int are chosen so that wrapping would give a plausible value: 4294967297 is
    // 2^32 + 1 and would turn into 1. The tax rows pass the largest double, about 1.8e308: 1e308
    // at rate 1 would be 2e308. A price of 0 does not excuse a huge rate either; that row is
    // refused as well.
    for (const char* json : {R"({"name": {}, "price": 1})", R"({"item_id": 1, "price": 1})", R"({"item_id": 1, "name": {}})",
                             R"({"item_id": 1, "name": {}, "price": "cheap"})", R"({"item_id": 1, "name": "Milk", "price": 1})",
                             // Values of the stated kinds only.
                             R"({"item_id": "1", "name": {}, "price": 1})", R"({"item_id": 1.5, "name": {}, "price": 1})",
                             R"({"item_id": 1, "name": {}, "price": "12.5"})", R"({"item_id": 1, "name": {}, "price": 1, "sku": 123})",
                             R"({"item_id": 1, "name": {}, "price": 1, "is_active": 1})",
                             R"({"item_id": 1, "name": {}, "price": 1, "quantity": "5"})",
                             // Past an int an id or a count is refused, never wrapped to another value.
                             R"({"item_id": 4294967297, "name": {}, "price": 1})",
                             R"({"item_id": 1, "name": {}, "price": 1, "quantity": 2147483648})",
                             R"({"item_id": 1, "name": {}, "price": 1, "minimum_quantity": -2147483649})",
                             R"({"item_id": 1, "name": {}, "price": 1, "category": {"id": 4294967297, "name": {"en": "Dairy"}}})",
                             // A price with tax that is no finite amount is refused, never "inf".
                             R"({"item_id": 1, "name": {}, "price": 100, "tax_percent": 1e308})",
                             R"({"item_id": 1, "name": {}, "price": 1e308, "tax_percent": 1})",
                             R"({"item_id": 1, "name": {}, "price": 0, "tax_percent": 1e307})"})
        EXPECT_THROW(decodeInventoryItem(parse(json)), DecodeError) << json;

    // The exact limits are still accepted: the largest int as id, the smallest as quantity, and a
    // price of 1e308, which without tax stays finite and comes through unchanged.
    const InventoryItemEntity largest =
        decodeInventoryItem(parse(R"({"item_id": 2147483647, "name": {}, "price": 1e308, "quantity": -2147483648})"));
    EXPECT_EQ(largest.itemId, 2147483647);
    EXPECT_EQ(largest.quantity, -2147483648);
    EXPECT_EQ(largest.priceInclTax, 1e308);
}

TEST(InventoryResponseDecoding, StockListWinsOverItemsAndOtherKeysAreIgnored)
{
    // The two lists differ in length and ids, so one item with id 1 can come only from stock_list.
    // The total of 2 shows that the count is read from the pagination and not from the items.
    QJsonObject data = parse(R"({"stock_list": [{"item_id": 1, "name": {}, "price": 1}],
                                 "items": [{"item_id": 2, "name": {}, "price": 1}, {"item_id": 3, "name": {}, "price": 1}],
                                 "extra": 5})");
    data.insert("pagination", parse(kPagination));
    const auto r = decodeInventoryResponse(page(data));
    ASSERT_EQ(r.list.items.size(), 1);
    EXPECT_EQ(r.list.items[0].itemId, 1);
    EXPECT_EQ(r.list.pagination.total, 2);
    EXPECT_FALSE(r.list.pagination.nextPage.has_value());

    // A null stock_list counts as absent, so items is used.
    QJsonObject items = parse(R"({"stock_list": null, "items": [{"item_id": 2, "name": {}, "price": 1}]})");
    items.insert("pagination", parse(kPagination));
    EXPECT_EQ(decodeInventoryResponse(page(items)).list.items[0].itemId, 2);
}

TEST(InventoryResponseDecoding, AnEnvelopeWithoutItsPartsFails)
{
    // An empty item list is valid in itself; what fails here is the missing pagination.
    QJsonObject noPagination = page(parse(R"({"items": []})"));
    EXPECT_THROW(decodeInventoryResponse(noPagination), DecodeError);
    QJsonObject noStatus = page(parse(R"({"items": []})"));
    noStatus.remove("status");
    EXPECT_THROW(decodeInventoryResponse(noStatus), DecodeError);
    EXPECT_THROW(decodeInventoryResponse(page(QJsonObject{})), DecodeError);
    // A body that is an array instead of an object is refused with the same DecodeError.
    EXPECT_THROW(decodeInventoryResponse(QJsonValue(QJsonArray())), DecodeError);
}

TEST(StockFilterListsDecoding, StatusesAreDistinctActiveFirstAndNamelessCategoriesDropped)
{
    // Category 1 has an empty name and is dropped; category 2 has just an Arabic one, which is
    // enough to stay. The four status entries shrink to two, with active first although an
    // inactive one leads the list. The absent item_types gives an empty list, not an error.
    const auto lists = decodeStockFilterLists(page(parse(R"({
        "item_categories": [{"id": 1, "name": {}}, {"id": 2, "name": {"ar": "ألبان"}}],
        "item_statuses": [{"is_active": 0}, {"is_active": 1}, {"is_active": 1}, {}]})")));
    EXPECT_TRUE(lists.itemTypes.isEmpty());
    ASSERT_EQ(lists.itemCategories.size(), 1);
    EXPECT_EQ(lists.itemCategories[0].id, 2);
    EXPECT_EQ(lists.itemStatuses, (QList<bool>{true, false}));

    // A status of 2 reads as inactive, so active does not mean "not zero". Statuses are numbers
    // here, while an item's own is_active refuses a number.
    EXPECT_EQ(decodeStockFilterLists(page(parse(R"({"item_statuses": [{"is_active": 2}]})"))).itemStatuses, QList<bool>{false});

    // A type without a name is kept with an empty one, unlike a category, because it still has its
    // value.
    const auto types = decodeStockFilterLists(page(parse(R"({"item_types": [{"id": 3, "value": "raw"}]})")));
    ASSERT_EQ(types.itemTypes.size(), 1);
    EXPECT_EQ(types.itemTypes[0].value, QStringLiteral("raw"));
    EXPECT_EQ(types.itemTypes[0].name, LocalizedTextModel{});
}

} // namespace
} // namespace tavrin::inventory
