#include "features/point_of_sale/application/watch_catalog_use_case.h"
#include "features/point_of_sale/data/mappers/pos_mappers.h"
#include "features/point_of_sale/data/repositories/pos_catalog_repository_impl.h"

#include "core/components/database/database_test_support.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

using db::testing::await;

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
    EXPECT_EQ(e.name, item.name);

    db::Category cat;
    cat.id = 3;
    cat.parentId = 1;
    cat.isActive = true;
    const PosCategoryEntity c = CategoryToEntity::toEntity(cat);
    EXPECT_EQ(c.parentId, 1);
    EXPECT_TRUE(c.subcategories.empty());

    db::Customer cust;
    cust.id = -2;
    cust.fullName = QStringLiteral("Omar");
    cust.phoneNumber = QStringLiteral("0555");
    const PosCustomerEntity p = CustomerToPosEntity::toEntity(cust);
    EXPECT_EQ(p.id, -2);
    EXPECT_EQ(p.phoneNumber, QStringLiteral("0555"));
}

class CatalogReadTest : public db::testing::DatabaseTest {
protected:
    WatchCatalogUseCase useCase() const
    {
        auto source = std::make_shared<POSLocaleDataSource>(*db);
        return WatchCatalogUseCase(std::make_shared<PosCatalogRepositoryImpl>(source));
    }
};

TEST_F(CatalogReadTest, StreamsMappedListsAgainAfterEveryChange)
{
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories(
        {{itemRow(1, "Tea", 5), {7}}, {itemRow(2, "Off", 1, false), {7}}})));
    auto uc = useCase();
    db::testing::Recorder<PosItemList, Failure> rec;
    QObject context;
    auto handle = uc.watchItemsByCategory(7, &context, rec.sink());
    ASSERT_TRUE(rec.waitFor(1));
    ASSERT_EQ(rec.last().size(), 1u);
    EXPECT_EQ(rec.last()[0].price, 5);

    // A price change maps again (item equality alone would hide it: compare the figures).
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{itemRow(1, "Tea", 6), {7}}})));
    ASSERT_TRUE(rec.waitFor(2));
    EXPECT_EQ(rec.last()[0].price, 6);
}

// The browsing lists are read and mapped on the worker from their own narrower query: every
// field an entity holds arrives, for the whole catalogue and for a category alike.
TEST_F(CatalogReadTest, BrowsingListsArriveBuiltWithEveryFieldAndAgainOnlyWhenAnEntityChanged)
{
    auto full = itemRow(1, R"({"en":"Tea","ar":"شاي"})", std::nullopt);
    full.description = QStringLiteral("Loose leaf");
    full.sku = QStringLiteral("SKU-1");
    full.barcode = QStringLiteral("6201");
    full.image = QStringLiteral("https://img/1.png");
    full.taxPercent = 15.0;
    full.costPrice = 3.25;
    full.brand = QStringLiteral("House");
    auto gone = itemRow(4, "Gone", 2);
    gone.deletedAt = QDateTime(QDate(2026, 1, 2), QTime(10, 0));
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories(
        {{full, {7}}, {itemRow(2, "Bare", 2.5), {7}}, {itemRow(3, "Off", 1, false), {7}}, {gone, {7}}})));
    auto uc = useCase();
    for (const std::optional<int> category : {std::optional<int>{}, std::optional<int>{7}}) {
        SCOPED_TRACE(category ? "category 7" : "whole catalogue");
        db::testing::Recorder<PosItemList, Failure> rec;
        QObject context;
        auto handle = uc.watchItemsByCategory(category, &context, rec.sink());
        ASSERT_TRUE(rec.waitFor(1));
        ASSERT_EQ(rec.last().size(), 2u);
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
        EXPECT_FALSE(bare.description || bare.sku || bare.barcode || bare.image || bare.taxPercent || bare.costPrice);
    }

    db::testing::Recorder<PosItemList, Failure> rec;
    QObject context;
    auto handle = uc.watchItemsByCategory(std::nullopt, &context, rec.sink());
    ASSERT_TRUE(rec.waitFor(1));
    // A change of a column no entity holds leaves the list as it was: nothing is delivered.
    full.brand = QStringLiteral("Other");
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{full, {7}}})));
    rec.settle(*db);
    EXPECT_EQ(rec.values.size(), 1u);
    // A stock change alone (not shown on a card) is delivered.
    ASSERT_TRUE(await(db->catalogDao().applyRemoteStockUpdate(2, 9)));
    ASSERT_TRUE(rec.waitFor(2));
    EXPECT_EQ(rec.last()[1].stock, 9);
}

TEST_F(CatalogReadTest, BarcodeLookupFindsInactiveItemsAndAnswersNoneWithoutMatch)
{
    auto row = itemRow(3, "Paused", std::nullopt, false);
    row.barcode = QStringLiteral("ABC");
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{row, {}}})));
    auto uc = useCase();
    auto found = await(uc.findByBarcode(QStringLiteral("ABC")));
    ASSERT_TRUE(found.has_value());
    ASSERT_TRUE(found->has_value());
    EXPECT_EQ((*found)->id, 3);
    EXPECT_FALSE((*found)->isActive);
    auto none = await(uc.findByBarcode(QStringLiteral("abc")));
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->has_value());
}

TEST_F(CatalogReadTest, AFailingReadReachesTheContractAsALocalFailureWithTheDatabasesText)
{
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{itemRow(1, "Tea", 5), {7}}})));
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
