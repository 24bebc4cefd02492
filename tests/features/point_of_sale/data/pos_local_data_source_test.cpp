/*
 * Checks how catalogue rows become point-of-sale entities and how those reach a watcher. Writes go
 * in through the catalogue DAO or plain SQL, and lists come back through the use case, the
 * repository and the local data source, all over the fixture's database. Streamed results are
 * counted by a recorder, so a test waits for the first or second delivery before it looks at the
 * values. One test skips the use case and calls the data source's static read, comparing a plain
 * read with one inside a transaction after every write.
 */
#include "features/point_of_sale/application/watch_catalog_use_case.h"
#include "features/point_of_sale/data/datasources/pos_local_data_source.h"
#include "features/point_of_sale/data/mappers/pos_mappers.h"
#include "features/point_of_sale/data/repositories/pos_catalog_repository_impl.h"

#include "core/components/database/database_test_support.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

using db::testing::await;

// Builds an upsert row whose quantity is fixed at 4, the figure the stock checks below expect. A
// price of nullopt means the item has no price, which is different from storing 0. Fields not set
// here, such as barcode or deletedAt, are added by the tests that need them.
db::ItemsCompanion itemRow(qint64 id, const QString& name, std::optional<double> price, bool active = true)
{
    db::ItemsCompanion c;
    c.id = id;
    c.name = name;
    c.price = price;
    c.isActive = active;
    c.quantity = 4;
    return c;
}

TEST(PosMappers, RowsBecomeEntities)
{
    db::Item item;
    item.id = 5;
    item.name = QStringLiteral("{\"en\":\"Tea\"}");
    item.taxPercent = 15;
    item.quantity = 12;
    item.barcode = QStringLiteral("628");
    const PosItemEntity e = ItemToEntity::toEntity(item);
    EXPECT_EQ(e.price, 0); // an empty price reads as 0
    EXPECT_EQ(e.stock, 12);
    EXPECT_EQ(e.taxPercent, 15.0);
    EXPECT_EQ(e.barcode, QStringLiteral("628"));
    // The name crosses the mapper as raw JSON text; no language is picked at this stage.
    EXPECT_EQ(e.name, item.name);

    db::Category cat;
    cat.id = 3;
    cat.parentId = 1;
    cat.isActive = true;
    const PosCategoryEntity c = CategoryToEntity::toEntity(cat);
    EXPECT_EQ(c.parentId, 1);
    // The mapper sees a single row, so it carries the parent's id over but cannot fill in
    // children.
    EXPECT_TRUE(c.subcategories.empty());

    db::Customer cust;
    // Negative ids belong to records created on the till before the server has numbered them, so
    // the mapping must keep the sign.
    cust.id = -2;
    cust.fullName = QStringLiteral("Omar");
    cust.phoneNumber = QStringLiteral("0555");
    const PosCustomerEntity p = CustomerToPosEntity::toEntity(cust);
    EXPECT_EQ(p.id, -2);
    EXPECT_EQ(p.phoneNumber, QStringLiteral("0555"));
}

class CatalogReadTest : public db::testing::DatabaseTest {
protected:
    // Builds the reading chain anew on each call, so two use cases in one test have nothing in
    // common but the fixture's database.
    WatchCatalogUseCase useCase() const
    {
        auto source = std::make_shared<POSLocaleDataSource>(*db);
        return WatchCatalogUseCase(std::make_shared<PosCatalogRepositoryImpl>(source));
    }
};

TEST_F(CatalogReadTest, StreamsMappedListsAgainAfterEveryChange)
{
    // Both items are linked to category 7, so the single entry expected below shows that the
    // inactive one is filtered out.
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories(
        {{itemRow(1, "Tea", 5), {7}}, {itemRow(2, "Off", 1, false), {7}}})));
    auto uc = useCase();
    db::testing::Recorder<PosItemList, Failure> rec;
    // Locals are destroyed in reverse order: the handle goes first, then the context, then the
    // recorder. Declared this way, the recorder whose sink receives the lists outlives the watch.
    QObject context;
    auto handle = uc.watchItemsByCategory(7, &context, rec.sink());
    // The first delivery is the current content of the category; it needs no write after the watch
    // starts.
    ASSERT_TRUE(rec.waitFor(1));
    ASSERT_EQ(rec.last().size(), 1u);
    EXPECT_EQ(rec.last()[0].price, 5);

    // A price change maps again (item equality alone would hide it: compare the figures).
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{itemRow(1, "Tea", 6), {7}}})));
    // The count covers deliveries since the watch began, so 2 means one more after the initial
    // list.
    ASSERT_TRUE(rec.waitFor(2));
    EXPECT_EQ(rec.last()[0].price, 6);
}

// The browsing lists are read and mapped on the worker from their own narrower query: every
// field an entity holds arrives, for the whole catalogue and for a category alike.
TEST_F(CatalogReadTest, BrowsingListsArriveBuiltWithEveryFieldAndAgainOnlyWhenAnEntityChanged)
{
    // This item has every optional field filled but no price, while "Bare" below has a price and
    // none of the optional fields. Together they cover both the present and the absent side of
    // each.
    auto full = itemRow(1, R"({"en":"Tea","ar":"شاي"})", std::nullopt);
    full.description = QStringLiteral("Loose leaf");
    full.sku = QStringLiteral("SKU-1");
    full.barcode = QStringLiteral("6201");
    full.image = QStringLiteral("https://img/1.png");
    full.taxPercent = 15.0;
    full.costPrice = 3.25;
    full.brand = QStringLiteral("House");
    // This row stays active, so its deletion time is the one thing that can keep it out. Item 3 is
    // the opposite case: not deleted, but inactive. Of the four rows stored, two remain.
    auto gone = itemRow(4, "Gone", 2);
    gone.deletedAt = QDateTime(QDate(2026, 1, 2), QTime(10, 0));
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories(
        {{full, {7}}, {itemRow(2, "Bare", 2.5), {7}}, {itemRow(3, "Off", 1, false), {7}}, {gone, {7}}})));
    auto uc = useCase();
    // An empty optional asks for the whole catalogue. Every row is linked to category 7, so both
    // passes must give the same two items and can share one set of checks.
    for (const std::optional<int> category : {std::optional<int>{}, std::optional<int>{7}}) {
        SCOPED_TRACE(category ? "category 7" : "whole catalogue");
        db::testing::Recorder<PosItemList, Failure> rec;
        QObject context;
        auto handle = uc.watchItemsByCategory(category, &context, rec.sink());
        ASSERT_TRUE(rec.waitFor(1));
        ASSERT_EQ(rec.last().size(), 2u);
        // The checks go by position, so they also rely on item 1 coming before item 2.
        const PosItemEntity& tea = rec.last()[0];
        EXPECT_EQ(tea.id, 1);
        EXPECT_EQ(tea.name, QStringLiteral(R"({"en":"Tea","ar":"شاي"})"));
        EXPECT_EQ(tea.price, 0); // no price reads as 0
        EXPECT_EQ(tea.description, QStringLiteral("Loose leaf"));
        EXPECT_EQ(tea.sku, QStringLiteral("SKU-1"));
        EXPECT_EQ(tea.barcode, QStringLiteral("6201"));
        EXPECT_EQ(tea.image, QStringLiteral("https://img/1.png"));
        EXPECT_EQ(tea.taxPercent, 15.0);
        EXPECT_EQ(tea.costPrice, 3.25);
        EXPECT_TRUE(tea.isActive);
        EXPECT_EQ(tea.stock, 4);
        const PosItemEntity& bare = rec.last()[1];
        EXPECT_EQ(bare.id, 2);
        EXPECT_EQ(bare.price, 2.5);
        // For the optional fields, || asks whether a value is present. An empty string stored in
        // place of null would therefore fail here too.
        EXPECT_FALSE(bare.description || bare.sku || bare.barcode || bare.image || bare.taxPercent || bare.costPrice);
    }

    db::testing::Recorder<PosItemList, Failure> rec;
    QObject context;
    auto handle = uc.watchItemsByCategory(std::nullopt, &context, rec.sink());
    ASSERT_TRUE(rec.waitFor(1));
    // A change of a column no entity holds leaves the list as it was: nothing is delivered.
    full.brand = QStringLiteral("Other");
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{full, {7}}})));
    // waitFor cannot prove that nothing arrives. Counting straight after the write could pass
    // merely because a delivery was still on its way, so pending work is settled first.
    rec.settle(*db);
    EXPECT_EQ(rec.values.size(), 1u);
    // A stock change alone (not shown on a card) is delivered.
    ASSERT_TRUE(await(db->catalogDao().applyRemoteStockUpdate(2, 9)));
    ASSERT_TRUE(rec.waitFor(2));
    EXPECT_EQ(rec.last()[1].stock, 9);
}

// A category's list is taken from the whole catalogue the connection read last, while that
// holds: after each kind of write the category reads what is stored, as a read inside a
// transaction (which never takes the kept catalogue) reads it.
TEST_F(CatalogReadTest, ACategoryReadAfterTheWholeCatalogueFollowsEveryWrite)
{
    std::vector<db::ItemWithCategories> rows;
    // Odd ids go to category 7 and even ids to category 8, so 7 starts with 1, 3 and 5. Each price
    // equals the id, which makes a mixed-up row easy to spot.
    for (qint64 id = 1; id <= 6; ++id)
        rows.push_back({itemRow(id, QStringLiteral("Item %1").arg(id), double(id)), {id % 2 ? qint64(7) : qint64(8)}});
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories(rows)));
    // The three readers call the same static function and differ in the executor they hand it:
    // whole and category use a plain run, stored uses a transaction.
    const auto whole = [&] {
        return run<PosItemList>([](db::Executor& ex) { return POSLocaleDataSource::itemsByCategory(ex, std::nullopt); });
    };
    const auto category = [&](int id) {
        return run<PosItemList>([id](db::Executor& ex) { return POSLocaleDataSource::itemsByCategory(ex, id); });
    };
    // A fatal gtest assertion cannot be used in a lambda that returns a value, so a failed read is
    // recorded with EXPECT and answered with an empty list.
    const auto stored = [&](int id) {
        auto r = await(db->transaction<PosItemList>([id](db::Executor& ex) { return POSLocaleDataSource::itemsByCategory(ex, id); }));
        EXPECT_TRUE(r.has_value());
        return r ? *r : PosItemList{};
    };
    const auto ids = [](const PosItemList& list) {
        std::vector<int> out;
        for (const auto& e : list)
            out.push_back(e.id);
        return out;
    };
    // Answers -1 when the item is missing from the list, a figure no item here costs.
    const auto price = [](const PosItemList& list, int id) {
        for (const auto& e : list)
            if (e.id == id)
                return e.price;
        return -1.0;
    };
    // Runs SQL directly, so the change does not pass through the catalogue's DAO.
    const auto exec = [&](const QString& sql) { run<int>([sql](db::Executor& ex) { return ex.execute(sql); }); };

    ASSERT_EQ(whole().size(), 6u);
    EXPECT_EQ(ids(category(7)), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(price(category(7), 3), 3.0);

    // The cases build on each other: each starts from the rows the previous one left, and the
    // expected ids and price describe that running state.
    struct Case {
        const char* what;
        std::function<void()> write;
        std::vector<int> ids; // of category 7 after the write
        int item;
        double price; // of `item` after the write
    };
    // Category 7 goes from {1,3,5} to {1,3} once 5 is inactive, {1,3,9} with the new item,
    // {1,2,3,9} with the added link, {2,3,9} after the unlink and {3,9} after the deletion. Moving
    // or removing a case changes what the later ones must expect.
    const std::vector<Case> cases{
        {"a price change through the catalogue's writer", [&] { ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{itemRow(3, "Item 3", 30), {7}}}))); }, {1, 3, 5}, 3, 30},
        {"a raw update", [&] { exec(QStringLiteral("UPDATE items SET price = 31 WHERE id = 3")); }, {1, 3, 5}, 3, 31},
        {"a deactivation", [&] { exec(QStringLiteral("UPDATE items SET is_active = 0 WHERE id = 5")); }, {1, 3}, 3, 31},
        {"a new item linked", [&] { ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{itemRow(9, "Item 9", 9), {7}}}))); }, {1, 3, 9}, 9, 9},
        {"a link added to an item read before", [&] { exec(QStringLiteral("INSERT INTO category_items (category_id, item_id) VALUES (7, 2)")); }, {1, 2, 3, 9}, 2, 2},
        {"a link removed", [&] { exec(QStringLiteral("DELETE FROM category_items WHERE category_id = 7 AND item_id = 1")); }, {2, 3, 9}, 3, 31},
        {"a deletion", [&] { exec(QStringLiteral("DELETE FROM items WHERE id = 2")); }, {3, 9}, 9, 9},
        {"another connection's write to the file",
         [&] {
             // A second database object on the same folder writes through its own connection, so
             // the fixture's connection does not perform this change itself. Item 9 goes from 9 to
             // 90.
             db::AppDatabase other(dir.path(), services());
             ASSERT_TRUE(await(other.run<int>([](db::Executor& ex) { return ex.execute(QStringLiteral("UPDATE items SET price = 90 WHERE id = 9")); })));
         },
         {3, 9}, 9, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        (void)whole(); // the catalogue as the till browses it, read before the write
        // Agreement before the write matters: a difference found afterwards can then be put down
        // to this case's write.
        ASSERT_EQ(ids(category(7)), ids(stored(7))) << "before the write";
        // A failed ASSERT inside the lambda leaves just the lambda. The loop carries on, and the
        // checks below report the outcome.
        c.write();
        const PosItemList after = category(7);
        EXPECT_EQ(ids(after), c.ids);
        EXPECT_EQ(price(after, c.item), c.price);
        // Compares field by field, because item equality does not notice a changed price. Lists of
        // different length also count as unequal.
        EXPECT_TRUE(std::ranges::equal(after.vector(), stored(7).vector(), sameItemFields));
    }
}

TEST_F(CatalogReadTest, BarcodeLookupFindsInactiveItemsAndAnswersNoneWithoutMatch)
{
    // The item is inactive, unpriced and, in the upsert below, linked to no category; a barcode
    // lookup must find it all the same.
    auto row = itemRow(3, "Paused", std::nullopt, false);
    row.barcode = QStringLiteral("ABC");
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{row, {}}})));
    auto uc = useCase();
    // The answer has two layers: the outer one says whether the read worked, the inner one whether
    // an item matched. No match is a successful read with an empty inner value.
    auto found = await(uc.findByBarcode(QStringLiteral("ABC")));
    ASSERT_TRUE(found.has_value());
    ASSERT_TRUE(found->has_value());
    EXPECT_EQ((*found)->id, 3);
    EXPECT_FALSE((*found)->isActive);
    // The stored code is "ABC", so this also fixes that the lookup is case-sensitive.
    auto none = await(uc.findByBarcode(QStringLiteral("abc")));
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->has_value());
}

TEST_F(CatalogReadTest, AFailingReadReachesTheContractAsALocalFailureWithTheDatabasesText)
{
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{itemRow(1, "Tea", 5), {7}}})));
    // The link table goes before the watch starts, so the failure arrives as the first delivery
    // instead of a list.
    ASSERT_TRUE(await(db->run<int>([](db::Executor& ex) { return ex.execute(QStringLiteral("DROP TABLE category_items")); })));
    auto uc = useCase();
    db::testing::Recorder<PosItemList, Failure> rec;
    QObject context;
    auto handle = uc.watchItemsByCategory(7, &context, rec.sink());
    ASSERT_TRUE(rec.waitFor(1));
    ASSERT_FALSE(rec.values.back().has_value());
    const Failure& listed = rec.values.back().error();
    EXPECT_TRUE(listed.exception.cause().contains(QStringLiteral("category_items"))) << listed.toString().toStdString();
    EXPECT_EQ(listed, Failure::local(listed.exception.cause())) << "the shared server-error text, the database's as cause";
    EXPECT_FALSE(listed.exception.message().ar.isEmpty());

    ASSERT_TRUE(await(db->run<int>([](db::Executor& ex) { return ex.execute(QStringLiteral("ALTER TABLE items RENAME TO items_gone")); })));
    const auto found = await(uc.findByBarcode(QStringLiteral("628")));
    ASSERT_FALSE(found.has_value());
    EXPECT_TRUE(found.error().exception.cause().contains(QStringLiteral("items"))) << found.error().toString().toStdString();
    EXPECT_EQ(found.error(), Failure::local(found.error().exception.cause()));
}

TEST_F(CatalogReadTest, DeletedItemsAreNeitherListedNorFoundByBarcode)
{
    // Active, linked and with a barcode, this item has nothing but its deletion time to hide it.
    // An inactive item, by contrast, can still be found by barcode.
    auto row = itemRow(4, "Gone", 3);
    row.barcode = QStringLiteral("DEL-1");
    row.deletedAt = QDateTime(QDate(2026, 1, 2), QTime(10, 0));
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{row, {7}}, {itemRow(1, "Tea", 5), {7}}})));
    auto uc = useCase();
    auto found = await(uc.findByBarcode(QStringLiteral("DEL-1")));
    ASSERT_TRUE(found.has_value());
    EXPECT_FALSE(found->has_value());
    db::testing::Recorder<PosItemList, Failure> rec;
    QObject context;
    auto handle = uc.watchItemsByCategory(7, &context, rec.sink());
    ASSERT_TRUE(rec.waitFor(1));
    ASSERT_EQ(rec.last().size(), 1u);
    EXPECT_EQ(rec.last()[0].id, 1);
}

} // namespace
} // namespace tavrin::pos
