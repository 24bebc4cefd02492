/*
 * Exercises the catalog DAO against a database in a test directory: upserts with category links,
 * stock updates, barcode lookup, text search and the streams that deliver again after a write.
 * Tests await the DAO's own calls, or hand a lambda to run, which gives it an Executor for the
 * static queries and for raw SQL. Search results are checked against fixed ids, against a plain
 * LIKE query that serves as the reference, or, for live searches, against a fresh search of the
 * same data. Streams deliver into a Recorder, so a test first waits for or settles deliveries and
 * then reads the last one. Steps within a test build on the rows earlier steps left behind, so
 * their order matters.
 */
#include "database_test_support.h"

#include <set>

namespace tavrin::db::testing {
namespace {

using CatalogDaoTest = DatabaseTest;

// Sets just the id, name, activity and, if given, the barcode. Columns such as price, SKU and
// quantity stay absent, so a test that needs them sets them on the returned companion before
// storing it.
ItemsCompanion item(qint64 id, const QString& name, std::optional<QString> barcode = std::nullopt, bool active = true)
{
    ItemsCompanion c;
    c.id = id;
    c.name = name;
    // Without a barcode the field is not assigned at all, so upserting the companion over a stored
    // item leaves that item's barcode out of the update.
    if (barcode)
        c.barcode = *barcode;
    c.isActive = active;
    return c;
}

// Without a parent the category is a root; with one it is a child of that id.
CategoriesCompanion category(qint64 id, const QString& name, std::optional<qint64> parent = std::nullopt, bool active = true)
{
    CategoriesCompanion c;
    c.id = id;
    c.name = name;
    c.parentId = parent;
    c.isActive = active;
    return c;
}

class CatalogDaoFixture : public CatalogDaoTest {
protected:
    // Reads the link table directly instead of going through the DAO. The ascending order lets a
    // test compare the result with a plain vector, and a duplicate link would show up as a
    // repeated id.
    std::vector<qint64> categoryLinks(qint64 itemId)
    {
        std::vector<qint64> out;
        for (const auto& r : rows(QStringLiteral("SELECT category_id FROM category_items WHERE item_id = %1 ORDER BY category_id").arg(itemId)))
            out.push_back(readInteger(r.value(QStringLiteral("category_id"))));
        return out;
    }
    CatalogDao& dao() { return db->catalogDao(); }
    // Runs raw SQL past the DAO's typed methods, so the tests can check that searches and streams
    // follow writes the DAO did not make. The number of changed rows is dropped.
    void write(const QString& sql)
    {
        run<int>([sql](Executor& ex) { return ex.execute(sql); });
    }
};

TEST_F(CatalogDaoFixture, UpsertItemsReplacesTheLinksOfEachItem)
{
    ASSERT_TRUE(await(dao().upsertItemsWithCategories({{item(1, QStringLiteral("Tea")), {1, 2}}})));
    EXPECT_EQ(categoryLinks(1), (std::vector<qint64>{1, 2}));
    // The new list replaces the old one and is not merged with it: {1, 2} followed by {3} leaves
    // {3}.
    ASSERT_TRUE(await(dao().upsertItemsWithCategories({{item(1, QStringLiteral("Tea")), {3}}})));
    EXPECT_EQ(categoryLinks(1), (std::vector<qint64>{3}));
    // A category named twice in one list gives one link, not an error.
    ASSERT_TRUE(await(dao().upsertItemsWithCategories({{item(1, QStringLiteral("Tea")), {5, 5}}})));
    EXPECT_EQ(categoryLinks(1), (std::vector<qint64>{5})); // a link to a category that is not stored is kept
    // An empty list means no links, not links left as they are.
    ASSERT_TRUE(await(dao().upsertItemsWithCategories({{item(1, QStringLiteral("Tea")), {}}})));
    EXPECT_TRUE(categoryLinks(1).empty());

    // Defaults on insert; an update keeps what the companion leaves absent.
    const auto stored = await(dao().findItemByBarcode(QStringLiteral("none")));
    // The result has two layers: the outer one tells whether the query succeeded, the inner one
    // whether an item was found. An unknown barcode is a success with an empty inner value.
    EXPECT_FALSE(stored->has_value());
    // Puts a value other than the default into a column that item() never sets. If the next upsert
    // rewrote absent columns, the 4 would be lost.
    run<int>([](Executor& ex) { return ex.execute(QStringLiteral("UPDATE items SET minimum_quantity = 4 WHERE id = 1")); });
    ASSERT_TRUE(await(dao().upsertItemsWithCategories({{item(1, QStringLiteral("Green tea"), QStringLiteral("111")), {}}})));
    const auto row = await(dao().findItemByBarcode(QStringLiteral("111")))->value();
    EXPECT_EQ(row.name, QStringLiteral("Green tea"));
    EXPECT_EQ(row.minimumQuantity, 4);
    // Neither upsert carried a type, availability or quantity, so these three are the values the
    // insert filled in.
    EXPECT_EQ(row.type, QStringLiteral("product"));
    EXPECT_FALSE(row.isAvailableForEcommerce);
    EXPECT_EQ(row.quantity, 0);
}

TEST_F(CatalogDaoFixture, AFailingItemUndoesTheWholeBatch)
{
    ItemsCompanion noName;
    noName.id = qint64(2);
    // The valid item comes first, so it would already be written when the second one fails. The
    // counts at the end show that it was taken back.
    auto r = await(dao().upsertItemsWithCategories({{item(1, QStringLiteral("Tea")), {1}}, {noName, {1}}}));
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().message.indexOf(QStringLiteral("• name: This value was required, but isn't present")), -1);
    // The second batch fails for the opposite reason: a name but no id.
    ItemsCompanion noId;
    noId.name = QStringLiteral("x");
    EXPECT_FALSE(await(dao().upsertItemsWithCategories({{item(1, QStringLiteral("Tea")), {1}}, {noId, {}}})));
    // Counted after both failed batches, so a row or link left by either of them would be seen
    // here.
    EXPECT_EQ(count(QStringLiteral("items")), 0);
    EXPECT_EQ(count(QStringLiteral("category_items")), 0);
}

TEST_F(CatalogDaoFixture, CategoryStreamsListActiveRootsAndDirectChildren)
{
    // The names run against the ids, so the root list can show that it sorts by name: a-root has
    // id 2 but must come first. Category 3 is an inactive root, and 5 hangs below 4, not directly
    // below 1.
    ASSERT_TRUE(await(dao().upsertCategories({category(1, QStringLiteral("b-root")), category(2, QStringLiteral("a-root")),
                                              category(3, QStringLiteral("off"), std::nullopt, false),
                                              category(4, QStringLiteral("child"), 1), category(5, QStringLiteral("grandchild"), 4)})));
    // The recorders are declared before the context and the handles. Locals are destroyed in
    // reverse order, so the streams' handles and context go before the recorders they deliver
    // into.
    Recorder<std::vector<Category>> roots, children;
    QObject context;
    auto h1 = dao().watchRootCategories(&context, roots.sink());
    auto h2 = dao().watchSubCategories(1, &context, children.sink());
    ASSERT_TRUE(roots.waitFor(1) && children.waitFor(1));
    ASSERT_EQ(roots.last().size(), 2u);
    EXPECT_EQ(roots.last()[0].name, QStringLiteral("a-root"));
    // The list holds category 4 alone; 5 is one level deeper and must not appear.
    ASSERT_EQ(children.last().size(), 1u);
    EXPECT_EQ(children.last()[0].id, 4);

    // An upsert changes the carried columns only.
    CategoriesCompanion rename;
    // The companion carries no parent and no activity. If the upsert cleared either, category 4
    // would drop out of the children of 1 and the renamed row would not be seen below.
    rename.id = qint64(4);
    rename.name = QStringLiteral("renamed");
    ASSERT_TRUE(await(dao().upsertCategories({rename})));
    ASSERT_TRUE(children.waitFor(2));
    EXPECT_EQ(children.last()[0].name, QStringLiteral("renamed"));
    EXPECT_EQ(children.last()[0].parentId, 1);

    ASSERT_TRUE(await(dao().clearCatalog()));
    // The rename touched a child, so the root list is expected a second time here while the child
    // list is expected a third time. Clearing delivers empty lists and does not end the streams.
    ASSERT_TRUE(roots.waitFor(2) && children.waitFor(3));
    EXPECT_TRUE(roots.last().empty());
    EXPECT_TRUE(children.last().empty());
}

TEST_F(CatalogDaoFixture, StockUpdateChangesOnlyQuantityAndTime)
{
    auto c = item(1, QStringLiteral("Tea"));
    c.price = 5.5;
    ASSERT_TRUE(await(dao().upsertItemsWithCategories({{c, {}}})));
    // The result is the number of rows changed: 1 for the stored item, 0 for id 99. An unknown id
    // is neither an error nor a reason to insert a row, which the row count below confirms.
    EXPECT_EQ(*await(dao().applyRemoteStockUpdate(1, 12)), 1);
    EXPECT_EQ(*await(dao().applyRemoteStockUpdate(99, 12)), 0);
    const auto rowsAfter = rows(QStringLiteral("SELECT * FROM items"));
    ASSERT_EQ(rowsAfter.size(), 1u);
    const Item row = ItemsTable::map(rowsAfter.front());
    EXPECT_EQ(row.quantity, 12);
    // 5.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(row.price, 5.5);
    ASSERT_TRUE(row.updatedAt.has_value());
    // The update stamps the row with the current time. A few seconds are allowed in either
    // direction, since the clock is read again here.
    EXPECT_LE(std::abs(row.updatedAt->secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(CatalogDaoFixture, BarcodeLookupIsExactAndIgnoresActivity)
{
    // Two items share one barcode, one of them inactive. Storing both must succeed and the lookup
    // must return a match; which of the two it returns is not checked.
    ASSERT_TRUE(await(dao().upsertItemsWithCategories({{item(1, QStringLiteral("Off"), QStringLiteral("ABC"), false), {}},
                                                      {item(2, QStringLiteral("Twin"), QStringLiteral("ABC")), {}}})));
    EXPECT_TRUE(await(dao().findItemByBarcode(QStringLiteral("ABC")))->has_value());
    // A difference in case or a trailing blank is enough to find nothing, unlike the text search,
    // which ignores case.
    EXPECT_FALSE(await(dao().findItemByBarcode(QStringLiteral("abc")))->has_value());
    EXPECT_FALSE(await(dao().findItemByBarcode(QStringLiteral("ABC ")))->has_value());
}

TEST_F(CatalogDaoFixture, SearchMatchesNameSkuAndBarcodeWithWildcardsTakenLiterally)
{
    std::vector<ItemWithCategories> batch;
    // Sixty items are more than one search page of 50, and all of them are in category 7, where
    // the search has no limit.
    for (int i = 0; i < 60; ++i)
        batch.push_back({item(100 + i, QStringLiteral("bulk %1").arg(i)), {7}});
    batch.push_back({item(1, QStringLiteral("{\"en\":\"Green Tea\",\"ar\":\"شاي\"}")), {}});
    auto sku = item(2, QStringLiteral("Coffee"));
    sku.sku = QStringLiteral("SKU-77");
    batch.push_back({sku, {7}});
    // Items 3 and 4 are a pair. If % were a wildcard, "100%" would also find "100 apples"; if _
    // were one, "5_1" would also find the barcode 501.
    batch.push_back({item(3, QStringLiteral("100% juice"), QStringLiteral("5_1")), {}});
    batch.push_back({item(4, QStringLiteral("100 apples"), QStringLiteral("501")), {}});
    batch.push_back({item(5, QStringLiteral("green inactive"), std::nullopt, false), {7}});
    ASSERT_TRUE(await(dao().upsertItemsWithCategories(batch)));

    const auto search = [&](const QString& text) {
        return run<std::vector<Item>>([text](Executor& ex) { return CatalogDao::searchItems(ex, text); });
    };
    // Collects ids into a set, so these checks say which items are found and nothing about their
    // order.
    auto ids = [](const std::vector<Item>& items) {
        std::set<qint64> out;
        for (const auto& i : items)
            out.insert(i.id);
        return out;
    };
    // An empty text matches every active item. There are 64 of them, the 60 bulk items and items 1
    // to 4, and the page stops at 50.
    EXPECT_EQ(search(QString()).size(), 50u);
    // Case is ignored. Item 5 holds the word too but is inactive.
    EXPECT_EQ(ids(search(QStringLiteral("GREEN"))), (std::set<qint64>{1}));
    EXPECT_EQ(ids(search(QStringLiteral("شاي"))), (std::set<qint64>{1}));
    EXPECT_EQ(ids(search(QStringLiteral("sku-7"))), (std::set<qint64>{2}));
    // % and _ match themselves, not any text.
    EXPECT_EQ(ids(search(QStringLiteral("100%"))), (std::set<qint64>{3}));
    EXPECT_EQ(ids(search(QStringLiteral("5_1"))), (std::set<qint64>{3}));

    // The 61 are the 60 bulk items and item 2. Items 1, 3 and 4 have no link to category 7.
    const auto inCategory = run<std::vector<Item>>([](Executor& ex) { return CatalogDao::searchItemsInCategory(ex, QString(), 7); });
    EXPECT_EQ(inCategory.size(), 61u); // no limit; the inactive item is left out

    Recorder<std::vector<Item>> rec;
    QObject context;
    // This overload watches instead of answering once: storing "Iced coffee" must bring a second
    // delivery with both items.
    auto handle = dao().searchItems(QStringLiteral("coffee"), &context, rec.sink());
    ASSERT_TRUE(rec.waitFor(1));
    EXPECT_EQ(rec.last().size(), 1u);
    ASSERT_TRUE(await(dao().upsertItemsWithCategories({{item(6, QStringLiteral("Iced coffee")), {}}})));
    ASSERT_TRUE(rec.waitFor(2));
    EXPECT_EQ(rec.last().size(), 2u);
}

TEST_F(CatalogDaoFixture, SearchMatchesNameTextsAndFollowsEveryWrite)
{
    const auto search = [&](const QString& text) {
        std::set<qint64> out;
        for (const auto& i : run<std::vector<Item>>([text](Executor& ex) { return CatalogDao::searchItems(ex, text); }))
            out.insert(i.id);
        return out;
    };
    ASSERT_TRUE(await(dao().upsertItemsWithCategories({{item(1, QStringLiteral("{\"en\":\"Green Tea\",\"ar\":\"شاي\"}")), {}},
                                                      {item(2, QStringLiteral("{\"en\":\"Coffee\"}"), QStringLiteral("6281")), {}},
                                                      {item(3, QStringLiteral("Plain cardamom")), {}}})));
    // Names are stored as JSON; their keys are not searched.
    EXPECT_EQ(search(QStringLiteral("en")), (std::set<qint64>{1}));
    // "Plain cardamom" holds the letters ar, while item 1 has them only as a JSON key. The check
    // before works the same way: "en" finds item 1 through "Green", and item 2, where it is only a
    // key, stays out.
    EXPECT_TRUE(search(QStringLiteral("ar")).count(3));
    EXPECT_FALSE(search(QStringLiteral("ar")).count(1));
    // The quotes belong to the JSON around the names, not to the texts in them.
    EXPECT_TRUE(search(QStringLiteral("\"")).empty());
    EXPECT_TRUE(search(QStringLiteral("nothing like it")).empty());
    EXPECT_EQ(search(QStringLiteral("628")), (std::set<qint64>{2}));
    EXPECT_EQ(search(QStringLiteral("n c")), (std::set<qint64>{3})) << "a blank inside a text still matches";
    EXPECT_TRUE(search(QStringLiteral("e6")).empty()) << "a match never runs across the name and the barcode";

    // Every kind of write is followed: a typed upsert, a raw statement, a rolled-back write,
    // a deletion and a write by another connection to the same file.
    ASSERT_TRUE(await(dao().upsertItemsWithCategories({{item(2, QStringLiteral("{\"en\":\"Espresso\"}"), QStringLiteral("6281")), {}}})));
    // The old text must be gone as well as the new one found; otherwise item 2 would still answer
    // to a name it no longer has.
    EXPECT_TRUE(search(QStringLiteral("coffee")).empty());
    EXPECT_EQ(search(QStringLiteral("espresso")), (std::set<qint64>{2}));
    run<int>([](Executor& ex) { return ex.execute(QStringLiteral("UPDATE items SET name = 'Mint' WHERE id = 3")); });
    EXPECT_EQ(search(QStringLiteral("mint")), (std::set<qint64>{3}));
    // The update runs first and the exception then makes the transaction roll back, so the search
    // must show neither the new name nor lose the old one.
    const auto rolledBack = await(db->transaction<void>([](Executor& ex) {
        ex.execute(QStringLiteral("UPDATE items SET name = 'Saffron' WHERE id = 3"));
        throw DbException(DbError::Kind::InvalidData, QStringLiteral("undone"));
    }));
    EXPECT_FALSE(rolledBack);
    EXPECT_TRUE(search(QStringLiteral("saffron")).empty());
    EXPECT_EQ(search(QStringLiteral("mint")), (std::set<qint64>{3}));
    // The row stays in the table and is only marked as deleted, yet it must leave the search.
    run<int>([](Executor& ex) { return ex.execute(QStringLiteral("UPDATE items SET deleted_at = 1 WHERE id = 3")); });
    EXPECT_TRUE(search(QStringLiteral("mint")).empty());
    ASSERT_TRUE(await(dao().clearCatalog()));
    EXPECT_TRUE(search(QStringLiteral("espresso")).empty());
    {
        // A second database object on the same directory, closed at the end of the block. The
        // first one has to find a row it did not write itself.
        AppDatabase other(dir.path(), services());
        ASSERT_TRUE(await(other.catalogDao().upsertItemsWithCategories({{item(9, QStringLiteral("Rooibos")), {}}})));
    }
    EXPECT_EQ(search(QStringLiteral("rooibos")), (std::set<qint64>{9}));
}

// Texts whose every one-, two- and three-character piece every item holds (every barcode starts
// "620000000"), against what a LIKE over the columns finds: the same first page in the same order,
// after a deactivation, a reactivation and renames that leave the old text's pieces behind. One
// long name puts a match past the 32 places the index tells apart.
TEST_F(CatalogDaoFixture, SearchTextsEveryItemHoldsThePiecesOfFindWhatLikeFinds)
{
    std::vector<ItemWithCategories> rows;
    for (qint64 id = 1; id <= 240; ++id) {
        // The id is padded with zeros to ten digits: 12 gives 620000000012 and 240 gives
        // 620000000240.
        auto c = item(id, QStringLiteral("Item %1").arg(id), QStringLiteral("62%1").arg(id, 10, 10, QLatin1Char('0')));
        c.sku = QStringLiteral("SKU-%1").arg(id);
        rows.push_back({c, {}});
    }
    // The name has 8 characters, then 40 zeros, so " 6200009 lot 12" starts after 48 characters,
    // well beyond place 32.
    rows.push_back({item(900, QStringLiteral("Reserve ") + QString(40, QLatin1Char('0')) + QStringLiteral(" 6200009 lot 12"),
                         QStringLiteral("620000000900")),
                    {}});
    ASSERT_TRUE(await(dao().upsertItemsWithCategories(rows)));

    // Near misses count as much as hits. "62000000012" finds 120 to 129 but not 12, whose barcode
    // has one more zero before the 1; "0000000002" finds item 2 alone; "620000000000" finds
    // nothing. "renamed" has no match until the updates below.
    const QStringList texts{QStringLiteral("620000000000"), QStringLiteral("20000000000"), QStringLiteral("000000000000"),
                            QStringLiteral("6200001"), QStringLiteral("62000000012"), QStringLiteral("0000000002"),
                            QStringLiteral("00000 6200009 l"), QStringLiteral("item 7"), QStringLiteral("000"),
                            QStringLiteral("0"), QStringLiteral("renamed"), QStringLiteral("sku-24")};
    // Runs every text through both the search and the reference query. Ids are kept in vectors,
    // not sets, so a wrong order or a wrong cut at the page limit fails too.
    const auto compare = [&](const char* stage) {
        for (const QString& text : texts) {
            const auto found = run<std::vector<qint64>>([text](Executor& ex) {
                std::vector<qint64> ids;
                for (const auto& i : CatalogDao::searchItems(ex, text))
                    ids.push_back(i.id);
                return ids;
            });
            const auto like = run<std::vector<qint64>>([text](Executor& ex) {
                std::vector<qint64> ids;
                // One bound pattern serves all three columns. The reference must keep the same
                // activity, deletion, order and limit rules as the search, or the two would differ
                // for reasons other than matching.
                ex.forEachRow(QStringLiteral("SELECT id FROM items WHERE is_active = 1 AND deleted_at IS NULL AND (name LIKE ?1 "
                                             "ESCAPE '\\' OR sku LIKE ?1 ESCAPE '\\' OR barcode LIKE ?1 ESCAPE '\\') "
                                             "ORDER BY id LIMIT %1").arg(CatalogDao::searchLimit),
                              {CatalogDao::searchPattern(text)}, [&](const ResultRow& r) { ids.push_back(readInteger(r.value(QStringLiteral("id")))); });
                return ids;
            });
            EXPECT_EQ(found, like) << stage << ": \"" << text.toStdString() << "\"";
        }
    };
    compare("as written");
    // Checks against a fixed number that the text has no match, since in its barcodes 62 is
    // followed by at least seven zeros. Its short pieces do occur, so finding them is not enough.
    EXPECT_EQ(run<std::vector<Item>>([](Executor& ex) { return CatalogDao::searchItems(ex, QStringLiteral("6200001")); }).size(), 0u);

    const auto exec = [&](const QString& sql) { run<int>([sql](Executor& ex) { return ex.execute(sql); }); };
    // Item 2 was the only match for "0000000002" and 900 the only one for twelve zeros, so these
    // texts must now find nothing.
    exec(QStringLiteral("UPDATE items SET is_active = 0 WHERE id IN (1, 2, 7, 900)"));
    exec(QStringLiteral("UPDATE items SET name = 'Renamed 1' WHERE id = 12"));
    // The new barcode turns "6200001" from no match into one. The SKU is unchanged, so "sku-24"
    // must still find this item.
    exec(QStringLiteral("UPDATE items SET name = 'Renamed 2', barcode = '6200001' WHERE id = 24"));
    compare("after deactivations and renames");
    // Items 1 and 7 stay inactive, so this also shows that reactivating some items does not bring
    // back the others.
    exec(QStringLiteral("UPDATE items SET is_active = 1 WHERE id IN (2, 900)"));
    // The name returns to a text the item held before, so pieces left behind and pieces written
    // anew now describe the same row.
    exec(QStringLiteral("UPDATE items SET name = 'Item 12' WHERE id = 12"));
    exec(QStringLiteral("DELETE FROM items WHERE id = 3"));
    compare("after a reactivation, a rename back and a deletion");
}

// The search inside a category against what a LIKE over the category's items finds (every match,
// no page limit), whole rows compared: hits, misses, texts matching most of the category, texts
// only items of another category hold, a long run of zeros, and the same after renames,
// deactivations and a deletion.
TEST_F(CatalogDaoFixture, SearchInACategoryFindsEveryMatchALikeOverTheCategoryFinds)
{
    std::vector<ItemWithCategories> rows;
    for (qint64 id = 1; id <= 300; ++id) {
        auto c = item(id, QStringLiteral("Item %1").arg(id), QStringLiteral("62%1").arg(id, 10, 10, QLatin1Char('0')));
        c.sku = QStringLiteral("SKU-%1").arg(id);
        // Price, quantity, description and time depend on the id, so the whole-row comparison
        // notices columns that are mixed up or missing, not just wrong ids.
        c.price = 1.5 * double(id);
        c.quantity = id % 7;
        c.description = QStringLiteral("row %1").arg(id);
        c.createdAt = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC).addSecs(id);
        // This leaves 270 of the 300 items in category 7 and 30 in category 8.
        rows.push_back({c, id % 10 == 0 ? std::vector<qint64>{8} : std::vector<qint64>{7}}); // every tenth only in 8
    }
    // The 210 zeros are there for two of the texts: a run of 200 zeros matches this item, a run of
    // 300 matches nothing.
    rows.push_back({item(400, QStringLiteral("Reserve ") + QString(210, QLatin1Char('0'))), {7, 8}});
    rows.push_back({item(401, QStringLiteral("{\"en\":\"Green Tea\",\"ar\":\"شاي\"}")), {7}});
    rows.push_back({item(402, QStringLiteral("Other shelf only")), {8}});
    rows.push_back({item(403, QStringLiteral("Item inactive"), std::nullopt, false), {7}});
    ASSERT_TRUE(await(dao().upsertItemsWithCategories(rows)));

    // "shelf" and "item 30" are held only by items of category 8, since 30 and 300 are both
    // multiples of ten. A search that forgot the category would find them.
    const QStringList texts{QStringLiteral("item"), QStringLiteral("i"), QStringLiteral("0"), QStringLiteral("item 12"),
                            QStringLiteral("sku-29"), QStringLiteral("green"), QStringLiteral("شاي"), QStringLiteral("no such item"),
                            QStringLiteral("q"), QStringLiteral("item 9999"), QStringLiteral("shelf"), QStringLiteral("item 30"),
                            QStringLiteral("620000000012"), QString(200, QLatin1Char('0')), QString(300, QLatin1Char('0')),
                            QStringLiteral("renamed"), QStringLiteral("100%")};
    const auto compare = [&](const char* stage) {
        for (const QString& text : texts) {
            const auto found = run<std::vector<Item>>([text](Executor& ex) { return CatalogDao::searchItemsInCategory(ex, text, 7); });
            const auto like = run<std::vector<Item>>([text](Executor& ex) {
                // The join gives one row per link to category 7, and the order by id makes the two
                // lists comparable as they are.
                return ex.selectRows(QStringLiteral("SELECT items.* FROM items INNER JOIN category_items ON category_items.item_id = items.id "
                                                    "WHERE category_items.category_id = 7 AND items.is_active = 1 AND items.deleted_at IS NULL "
                                                    "AND (items.name LIKE ?1 ESCAPE '\\' OR items.sku LIKE ?1 ESCAPE '\\' "
                                                    "OR items.barcode LIKE ?1 ESCAPE '\\') ORDER BY items.id"),
                                     {CatalogDao::searchPattern(text)}, &ItemsTable::map);
            });
            // The text is cut to 20 characters so that the long runs of zeros do not fill the
            // failure message.
            EXPECT_EQ(found, like) << stage << ": \"" << text.left(20).toStdString() << "\" (" << like.size() << " in the category)";
        }
    };
    compare("as written");
    // Guards the missing page limit with data that would reveal one: 270 items match, more than a
    // page holds.
    EXPECT_GT(run<std::vector<Item>>([](Executor& ex) { return CatalogDao::searchItemsInCategory(ex, QStringLiteral("item"), 7); }).size(),
              size_t(CatalogDao::searchLimit));

    // The writes aim at known matches. "item 12" found ten items, 12 and 121 to 129; after the
    // deactivation, rename, deletion and unlinking, 123 to 128 remain.
    write(QStringLiteral("UPDATE items SET is_active = 0 WHERE id IN (1, 12, 400)"));
    write(QStringLiteral("UPDATE items SET name = 'Renamed 1' WHERE id = 121"));
    write(QStringLiteral("DELETE FROM items WHERE id = 129"));
    // Removes the link and leaves the item's own row untouched, so the change shows in the link
    // table alone.
    write(QStringLiteral("DELETE FROM category_items WHERE item_id = 122"));
    compare("after deactivations, a rename, a deletion and an unlinked item");
}

// The live search inside a category re-reads only the rows written since its last run: after
// every kind of write its result is still what a fresh search finds, whole rows compared.
TEST_F(CatalogDaoFixture, LiveSearchInACategoryFollowsEveryWrite)
{
    std::vector<ItemWithCategories> rows;
    for (qint64 id = 1; id <= 80; ++id) {
        auto c = item(id, QStringLiteral("Tea %1").arg(id));
        c.quantity = qint64(5);
        rows.push_back({c, {7}});
    }
    rows.push_back({item(90, QStringLiteral("Coffee")), {7}});
    rows.push_back({item(91, QStringLiteral("Tea elsewhere")), {8}});
    ASSERT_TRUE(await(dao().upsertItemsWithCategories(rows)));

    Recorder<std::vector<Item>> rec;
    QObject context;
    auto handle = dao().searchItemsInCategory(QStringLiteral("tea"), 7, &context, rec.sink());
    ASSERT_TRUE(rec.waitFor(1));
    const auto fresh = [&] {
        return run<std::vector<Item>>([](Executor& ex) { return CatalogDao::searchItemsInCategory(ex, QStringLiteral("tea"), 7); });
    };
    // Settles the stream before reading it, so that the last delivery is compared with a search
    // made after the same writes.
    const auto expectFresh = [&](const char* after) {
        rec.settle(*db);
        EXPECT_EQ(rec.last(), fresh()) << after;
    };
    // The 80 tea items of category 7. "Coffee" does not match the text, and item 91 matches but is
    // in category 8.
    EXPECT_EQ(rec.last().size(), 80u);

    ASSERT_TRUE(await(dao().applyRemoteStockUpdate(3, 42)));
    expectFresh("a stock update");
    // Results are ordered by id, so item 3 is at index 2 as long as items 1 and 2 are still
    // listed.
    EXPECT_EQ(rec.last()[2].quantity, 42);
    write(QStringLiteral("UPDATE items SET name = 'Mint' WHERE id = 4"));
    expectFresh("a rename out of the text");
    // Item 90 was in the category from the start but not in the result, so a live search that
    // looked only at the rows it already holds would miss it.
    write(QStringLiteral("UPDATE items SET name = 'Iced tea', price = 3.5 WHERE id = 90"));
    expectFresh("a rename into the text");
    // Two writes before one check, so the result has to take in both a row that changed and a row
    // that no longer exists.
    write(QStringLiteral("UPDATE items SET is_active = 0 WHERE id = 5"));
    write(QStringLiteral("DELETE FROM items WHERE id = 6"));
    expectFresh("a deactivation and a deletion");
    // Item 91 keeps its name and enters the result because of its new link to category 7.
    ASSERT_TRUE(await(dao().upsertItemsWithCategories({{item(91, QStringLiteral("Tea elsewhere")), {7, 8}}})));
    expectFresh("a new link");
    const auto rolledBack = await(db->transaction<void>([](Executor& ex) {
        ex.execute(QStringLiteral("UPDATE items SET quantity = 99 WHERE id = 7"));
        throw DbException(DbError::Kind::InvalidData, QStringLiteral("undone"));
    }));
    EXPECT_FALSE(rolledBack);
    // A write that does commit follows the rolled-back one, so the search has something to follow
    // and item 7 must still show its old quantity, not 99.
    write(QStringLiteral("UPDATE items SET quantity = 6 WHERE id = 8"));
    expectFresh("a rolled-back write");
    {
        AppDatabase other(dir.path(), services());
        ASSERT_TRUE(await(other.catalogDao().applyRemoteStockUpdate(9, 77)));
    }
    write(QStringLiteral("UPDATE items SET quantity = 6 WHERE id = 10")); // this connection's write re-runs the watch
    expectFresh("a write by another connection");
    // Items 4, 5 and 6 left the result through the rename, the deactivation and the deletion
    // above, which is why item 9 is the sixth row.
    EXPECT_EQ(rec.last()[5].quantity, 77); // item 9, after 1, 2, 3, 7, 8

    // Links written on this connection and on another one.
    write(QStringLiteral("DELETE FROM category_items WHERE item_id = 1"));
    // No item row was written here, only a link removed, so watching the items alone would keep
    // item 1 in the result.
    expectFresh("an unlinked item");
    EXPECT_EQ(rec.last().front().id, 2);
    {
        AppDatabase other(dir.path(), services());
        ASSERT_TRUE(await(other.run<int>(
            [](Executor& ex) { return ex.execute(QStringLiteral("DELETE FROM category_items WHERE item_id = 2")); })));
    }
    // As before, a write on this connection makes the watch run again. It changes item 10, but the
    // run must also notice that the link of item 2 is gone.
    write(QStringLiteral("UPDATE items SET quantity = 7 WHERE id = 10"));
    expectFresh("a link removed by another connection");
    EXPECT_EQ(rec.last().front().id, 3);
}

TEST_F(CatalogDaoFixture, LiveSearchInACategoryIsDeliveredOnlyWhenItChanges)
{
    std::vector<ItemWithCategories> rows;
    for (qint64 id = 1; id <= 5; ++id)
        rows.push_back({item(id, QStringLiteral("Tea %1").arg(id)), {7}});
    // Matches the text but lies outside the category, which gives the cases below a write that
    // must not be delivered.
    rows.push_back({item(6, QStringLiteral("Tea elsewhere")), {8}});
    ASSERT_TRUE(await(dao().upsertItemsWithCategories(rows)));
    Recorder<std::vector<Item>> rec;
    QObject context;
    auto handle = dao().searchItemsInCategory(QStringLiteral("tea"), 7, &context, rec.sink());
    ASSERT_TRUE(rec.waitFor(1));
    // Settles before counting, so that the single first delivery is a firm base for the counts
    // below.
    rec.settle(*db);
    ASSERT_EQ(rec.values.size(), 1u);
    ASSERT_EQ(rec.last().size(), 5u);

    struct Case {
        const char* sql;
        bool delivered;
    };
    // The cases depend on their order. The second price update repeats the first, so nothing
    // changes; the link to category 9 does not concern category 7; the text in the price column is
    // delivered as a failure once and not again while it lasts; the last case makes the row
    // readable again.
    for (const Case& c : {Case{"UPDATE items SET quantity = 3 WHERE id = 6", false}, // outside the category
                          Case{"UPDATE items SET price = 2.5 WHERE id = 2", true},
                          Case{"UPDATE items SET price = 2.5 WHERE id = 2", false}, // the same value again
                          Case{"INSERT INTO category_items (category_id, item_id) VALUES (9, 3)", false},
                          Case{"UPDATE items SET price = 'dear' WHERE id = 4", true}, // a row that cannot be read
                          Case{"UPDATE items SET quantity = 1 WHERE id = 6", false}, // the same failure
                          Case{"UPDATE items SET price = NULL WHERE id = 4", true}}) {
        const size_t before = rec.values.size();
        write(QString::fromUtf8(c.sql));
        rec.settle(*db);
        // Counts deliveries exactly: one more if the result changed, none if the rerun came to the
        // same result.
        EXPECT_EQ(rec.values.size(), before + (c.delivered ? 1 : 0)) << c.sql;
    }
    // After the failure the rows come back whole, though they are those delivered before it.
    ASSERT_TRUE(rec.values.back().has_value());
    EXPECT_EQ(rec.last(), run<std::vector<Item>>([](Executor& ex) { return CatalogDao::searchItemsInCategory(ex, QStringLiteral("tea"), 7); }));
    // The failure is the delivery just before the last one, as the write in between repeated it
    // and added nothing. The rows were delivered again because the last delivery to compare with
    // was this failure.
    EXPECT_FALSE(rec.values[rec.values.size() - 2].has_value());
}

TEST_F(CatalogDaoFixture, ALiveSearchNeverChangesAResultItsCallerStillHolds)
{
    std::vector<ItemWithCategories> rows;
    for (qint64 id = 1; id <= 5; ++id)
        rows.push_back({item(id, QStringLiteral("Tea %1").arg(id)), {7}});
    ASSERT_TRUE(await(dao().upsertItemsWithCategories(rows)));
    auto search = std::make_shared<LiveCategorySearch>(QStringLiteral("tea"), 7);
    // Taken on the worker into the test's own pointer, as the watch hands it to the subscriber.
    const auto take = [&](bool held) {
        // The lambda fills the local through a reference, so run must have finished before the
        // pointer is returned.
        LiveCategorySearch::Shared out;
        run<void>([&](Executor& ex) { out = search->next(ex, held); });
        return out;
    };
    const auto next = [&] { return take(true); };
    const auto fresh = [&] {
        return run<std::vector<Item>>([](Executor& ex) { return CatalogDao::searchItemsInCategory(ex, QStringLiteral("tea"), 7); });
    };
    // The first call passes false, as no result has been taken yet; the later ones go through next
    // and pass true.
    auto first = take(false);
    ASSERT_TRUE(first && first->has_value());
    // Copies the rows themselves. A second pointer to the same result would change along with it
    // and prove nothing.
    const std::vector<Item> firstRows = **first;

    write(QStringLiteral("UPDATE items SET quantity = 9 WHERE id = 2"));
    auto second = next();
    ASSERT_TRUE(second);
    EXPECT_EQ(**first, firstRows) << "a result still held is left as it was";
    EXPECT_EQ(**second, fresh());
    // Drops both pointers before the next write. The second is the latest result, and while the
    // test held it, the search could not alter it in place.
    first.reset();
    second.reset();
    write(QStringLiteral("UPDATE items SET name = 'Mint' WHERE id = 3"));
    const auto third = next(); // no one holds the last result: it is brought up to date in place
    ASSERT_TRUE(third);
    EXPECT_EQ(**third, fresh());
    // Five tea items less the one renamed to Mint.
    EXPECT_EQ((*third)->size(), 4u);
}

TEST_F(CatalogDaoFixture, ItemsByCategoryListsActiveItems)
{
    ASSERT_TRUE(await(dao().upsertItemsWithCategories({{item(1, QStringLiteral("in 7")), {7}},
                                                      {item(2, QStringLiteral("no category")), {}},
                                                      {item(3, QStringLiteral("inactive"), std::nullopt, false), {7}}})));
    Recorder<std::vector<Item>> all, seven;
    QObject context;
    // Without a category the list holds every active item, linked or not: items 1 and 2 here,
    // while the inactive item 3 is left out.
    auto h1 = dao().watchItemsByCategory(std::nullopt, &context, all.sink());
    auto h2 = dao().watchItemsByCategory(7, &context, seven.sink());
    ASSERT_TRUE(all.waitFor(1) && seven.waitFor(1));
    EXPECT_EQ(all.last().size(), 2u);
    ASSERT_EQ(seven.last().size(), 1u);
    EXPECT_EQ(seven.last()[0].id, 1);
    // A new link alone re-runs the category stream.
    ASSERT_TRUE(await(dao().upsertItemsWithCategories({{item(2, QStringLiteral("no category")), {7}}})));
    ASSERT_TRUE(seven.waitFor(2));
    EXPECT_EQ(seven.last().size(), 2u);
}

TEST_F(CatalogDaoFixture, DeletedItemsAreLeftOutOfEveryLookup)
{
    // Both items are active, in category 7 and match "tea", so the deletion time is what keeps the
    // first one out of each result.
    auto gone = item(1, QStringLiteral("gone tea"), QStringLiteral("111"));
    gone.deletedAt = QDateTime(QDate(2026, 1, 2), QTime(10, 0), Qt::UTC);
    ASSERT_TRUE(await(dao().upsertItemsWithCategories({{gone, {7}}, {item(2, QStringLiteral("kept tea"), QStringLiteral("222")), {7}}})));
    EXPECT_FALSE(await(dao().findItemByBarcode(QStringLiteral("111")))->has_value());
    EXPECT_TRUE(await(dao().findItemByBarcode(QStringLiteral("222")))->has_value());
    const auto ids = [](const std::vector<Item>& items) {
        std::set<qint64> out;
        for (const auto& i : items)
            out.insert(i.id);
        return out;
    };
    const std::set<qint64> kept{2};
    EXPECT_EQ(ids(run<std::vector<Item>>([](Executor& ex) { return CatalogDao::searchItems(ex, QStringLiteral("tea")); })), kept);
    EXPECT_EQ(ids(run<std::vector<Item>>([](Executor& ex) { return CatalogDao::searchItemsInCategory(ex, QStringLiteral("tea"), 7); })), kept);
    EXPECT_EQ(ids(run<std::vector<Item>>([](Executor& ex) { return CatalogDao::itemsByCategory(ex, 7); })), kept);
    // Listing without a category does not go by links, so the deletion rule is checked for that
    // case separately.
    EXPECT_EQ(ids(run<std::vector<Item>>([](Executor& ex) { return CatalogDao::itemsByCategory(ex, std::nullopt); })), kept);
}

} // namespace
} // namespace tavrin::db::testing
