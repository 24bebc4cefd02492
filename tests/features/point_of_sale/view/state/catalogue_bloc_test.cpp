/*
 * Tests the catalogue bloc: which live queries it opens for browsing, searching and restoring a
 * tab, and which states it publishes when lists arrive. Most tests use a fake repository that
 * records each query and answers nothing by itself; the test pushes lists into the recorded sinks,
 * so it decides when an answer comes. The usual path is an event to the bloc, a check of the
 * queries newly opened, a pushed list, then a check of the state. The last fixture runs the same
 * bloc on a real database, where lists come from a worker and the test has to wait for them.
 */
#include "features/point_of_sale/application/watch_catalog_use_case.h"
#include "features/point_of_sale/data/repositories/pos_catalog_repository_impl.h"
#include "features/point_of_sale/view/state/catalogue_bloc.h"

#include "core/components/database/database_test_support.h"
#include "support/bloc_recorder.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

namespace ev = catalog_event;
using tavrin::testing::BlocRecorder;
using tavrin::testing::settle;

// The same id and price give equal items, which the list comparisons below rely on.
PosItemEntity item(int id, double price = 1)
{
    PosItemEntity i;
    i.id = id;
    i.name = QStringLiteral("Item %1").arg(id);
    i.price = price;
    return i;
}

PosCategoryEntity category(int id, std::optional<int> parent = std::nullopt)
{
    PosCategoryEntity c;
    c.id = id;
    c.name = QStringLiteral("Cat %1").arg(id);
    c.parentId = parent;
    return c;
}

// One live query the container opened: what it asked for and whether it still listens.
struct Query {
    QString kind; // "roots", "subs", "items", "search", "searchIn"
    std::optional<int> category;
    // Null for a query without a text, and describe then leaves the part out.
    QString text;
    // Shared with the handle given to the bloc, so a cancellation there shows here.
    std::shared_ptr<db::detail::WatchEntry> entry;
    // A query fills just one of the two sinks; liveItems tells item queries from category queries
    // by that.
    ItemListSink itemSink;
    ListSink<PosCategoryEntity> categorySink;
    [[nodiscard]] bool open() const { return !entry->cancelled; }
    // Joins the kind, category and text with colons: a search for "te" in category 1 reads
    // "searchIn:1:te", and the whole catalogue reads "items".
    [[nodiscard]] QString describe() const
    {
        QString s = kind;
        if (category)
            s += QStringLiteral(":%1").arg(*category);
        if (!text.isNull())
            s += QStringLiteral(":") + text;
        return s;
    }
};

class FakeCatalogRepository final : public PosCatalogRepository {
public:
    // Keeps cancelled queries too, in the order they were opened.
    std::vector<Query> queries;

    pos::WatchHandle watchRootCategories(QObject*, ListSink<PosCategoryEntity> sink) override
    {
        return open({QStringLiteral("roots"), {}, {}, {}, {}, std::move(sink)});
    }
    pos::WatchHandle watchSubcategories(int parentId, QObject*, ListSink<PosCategoryEntity> sink) override
    {
        return open({QStringLiteral("subs"), parentId, {}, {}, {}, std::move(sink)});
    }
    pos::WatchHandle watchItemsByCategory(std::optional<int> categoryId, QObject*, ItemListSink sink) override
    {
        return open({QStringLiteral("items"), categoryId, {}, {}, std::move(sink), {}});
    }
    pos::WatchHandle searchItems(const QString& query, QObject*, ItemListSink sink) override
    {
        return open({QStringLiteral("search"), {}, query, {}, std::move(sink), {}});
    }
    pos::WatchHandle searchItemsInCategory(const QString& query, int categoryId, QObject*,
                                          ItemListSink sink) override
    {
        return open({QStringLiteral("searchIn"), categoryId, query, {}, std::move(sink), {}});
    }
    QCoro::Task<Result<std::optional<PosItemEntity>>> findByBarcode(QString) override
    {
        co_return std::optional<PosItemEntity>{};
    }

    // The queries opened since the last call, in order.
    QStringList opened()
    {
        // m_seen marks where the last call stopped. Calling this and ignoring the result skips the
        // queries opened during a test's preparation.
        QStringList out;
        for (size_t i = m_seen; i < queries.size(); ++i)
            out << queries[i].describe();
        m_seen = queries.size();
        return out;
    }
    // The newest open query of a kind.
    Query* live(const QString& kind)
    {
        // Searched from the newest back, so a replaced query is not picked. The pointer leads into
        // the vector and holds only until another query is opened.
        for (auto it = queries.rbegin(); it != queries.rend(); ++it)
            if (it->kind == kind && it->open())
                return &*it;
        return nullptr;
    }
    // Like live, but for whichever item query is open: whole catalogue, category or search.
    Query* liveItems()
    {
        for (auto it = queries.rbegin(); it != queries.rend(); ++it)
            if (it->itemSink && it->open())
                return &*it;
        return nullptr;
    }
    // Answers the item query now open. There must be one, since the result of liveItems is used
    // unchecked.
    void pushItems(std::vector<PosItemEntity> list) { liveItems()->itemSink(list); }

private:
    pos::WatchHandle open(Query q)
    {
        q.entry = std::make_shared<db::detail::WatchEntry>();
        // The handle needs its own share of the entry, taken before the query is moved into the
        // vector.
        auto entry = q.entry;
        queries.push_back(std::move(q));
        return pos::WatchHandle([entry] { entry->cancelled = true; });
    }
    size_t m_seen = 0;
};

class CatalogBlocTest : public ::testing::Test {
protected:
    // Declared before the bloc, which is built on it.
    std::shared_ptr<FakeCatalogRepository> repo = std::make_shared<FakeCatalogRepository>();
    PosCatalogBloc bloc{std::make_shared<WatchCatalogUseCase>(repo)};

    // Started with two root categories (1 with sub-categories 11 and 12) and a whole catalogue.
    void start()
    {
        // Starting opens the item and root queries; both are then answered by hand, and opened()
        // drops them from what the test will see.
        bloc.add(ev::Started{});
        repo->live("roots")->categorySink(std::vector{category(1), category(2)});
        repo->pushItems({item(1), item(2), item(3)});
        repo->opened();
    }
    void chooseCategoryWithSubs()
    {
        // Choosing category 1 opens its items and its sub-categories. Only the sub-categories are
        // answered, so the three items from start stay in the state.
        bloc.add(ev::CategorySelected{1});
        repo->live("subs")->categorySink(std::vector{category(11, 1), category(12, 1)});
        repo->opened();
    }
};

TEST_F(CatalogBlocTest, StartListsTheWholeCatalogueAndPublishesNothingBeforeTheFirstList)
{
    BlocRecorder rec(bloc);
    bloc.add(ev::Started{});
    EXPECT_EQ(repo->opened(), (QStringList{"items", "roots"}));
    // The open queries alone publish nothing; the first state comes with the first list.
    EXPECT_TRUE(rec.states().empty());
    repo->pushItems({item(5)});
    ASSERT_EQ(rec.states().size(), 1u);
    EXPECT_EQ(rec.states().back().items, std::vector{item(5)});
}

TEST_F(CatalogBlocTest, ChoosingACategoryFollowsTheSearchOrTheCategory)
{
    struct Case {
        const char* search;
        std::optional<int> category;
        QStringList queries;
    };
    const Case cases[] = {
        {"", std::nullopt, {"items"}},
        {"", 1, {"items:1", "subs:1"}},
        {"Te", std::nullopt, {"search:te"}}, // the stored, lower-cased text
        {"Te", 1, {"searchIn:1:te"}}, // a search never loads sub-categories
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.search) + (c.category ? " in category" : " in all"));
        // A fresh repository and bloc for each row, so that no selection or search carries over.
        auto r = std::make_shared<FakeCatalogRepository>();
        PosCatalogBloc b(std::make_shared<WatchCatalogUseCase>(r));
        if (*c.search)
            b.add(ev::Searched{QString::fromLatin1(c.search)});
        // Sets a sub-category first, so the check that choosing a category clears it has something
        // to clear.
        b.add(ev::SubcategorySelected{12});
        r->opened();
        b.add(ev::CategorySelected{c.category});
        // After a search for "Te", the category query carries "te": choosing a category reuses the
        // text held in the state, while a search event sends the text as typed.
        EXPECT_EQ(r->opened(), c.queries);
        EXPECT_EQ(b.state().selectedCategoryId, c.category);
        EXPECT_FALSE(b.state().selectedSubcategoryId.has_value());
        EXPECT_EQ(b.state().searchQuery, QString::fromLatin1(c.search).toLower());
    }
}

TEST_F(CatalogBlocTest, SubcategoryChoiceAndItsClearing)
{
    start();
    chooseCategoryWithSubs();
    ASSERT_EQ(bloc.state().categories[0].subcategories.size(), 2u);

    // The sub-category narrows the items to 11, while category 1 stays chosen as its parent.
    bloc.add(ev::SubcategorySelected{11});
    EXPECT_EQ(repo->opened(), QStringList{"items:11"});
    EXPECT_EQ(bloc.state().selectedCategoryId, 1);
    EXPECT_EQ(bloc.state().selectedSubcategoryId, 11);

    bloc.add(ev::SubcategorySelected{std::nullopt});
    EXPECT_EQ(repo->opened(), QStringList{"items:1"}); // back to the chosen category's items
    EXPECT_FALSE(bloc.state().selectedSubcategoryId.has_value());
}

TEST_F(CatalogBlocTest, ASearchRemembersTheSelectionOfItsFirstKeystrokeAndClearingRestoresIt)
{
    start();
    chooseCategoryWithSubs();
    bloc.add(ev::SubcategorySelected{12});
    repo->opened();

    // The first keystroke stores the selection 1 and 12 and clears it. The second finds nothing
    // selected and must not overwrite what was stored.
    bloc.add(ev::Searched{QStringLiteral("T")});
    bloc.add(ev::Searched{QStringLiteral("TeA")});
    // The state holds the lower-cased text; the query goes out as typed, across the catalogue.
    EXPECT_EQ(repo->opened(), (QStringList{"search:T", "search:TeA"}));
    EXPECT_EQ(bloc.state().searchQuery, QStringLiteral("tea"));
    EXPECT_FALSE(bloc.state().selectedCategoryId.has_value());
    EXPECT_FALSE(bloc.state().selectedSubcategoryId.has_value());
    EXPECT_EQ(bloc.preSearchCategoryId(), 1);
    EXPECT_EQ(bloc.preSearchSubcategoryId(), 12);

    bloc.add(ev::SearchCleared{});
    // Both ids come back, but the query follows the narrower one: items:12, not items:1.
    EXPECT_EQ(repo->opened(), QStringList{"items:12"});
    EXPECT_EQ(bloc.state().selectedCategoryId, 1);
    EXPECT_EQ(bloc.state().selectedSubcategoryId, 12);
    EXPECT_TRUE(bloc.state().searchQuery.isEmpty());
    // The remembered selection is used up by the clearing, so the next search stores its own.
    EXPECT_FALSE(bloc.preSearchCategoryId().has_value());
}

TEST_F(CatalogBlocTest, ClearingASearchBegunWithNothingChosenListsEverything)
{
    start();
    bloc.add(ev::Searched{QStringLiteral("x")});
    repo->opened();
    bloc.add(ev::SearchCleared{});
    // With no selection to restore, the query falls back to the whole catalogue.
    EXPECT_EQ(repo->opened(), QStringList{"items"});
    EXPECT_FALSE(bloc.state().selectedCategoryId.has_value());
}

// Clearing a search puts back the list browsed before it at once, while its query is opened
// again (the whole catalogue takes the worker a few hundred milliseconds to read); the fresh
// list then replaces it.
TEST_F(CatalogBlocTest, ClearingASearchShowsTheListBrowsedBeforeItAtOnce)
{
    start();
    bloc.add(ev::Searched{QStringLiteral("x")});
    // Replaces the three browsed items in the state, so their return below can only come from what
    // the bloc kept.
    repo->pushItems({item(2)});
    ASSERT_EQ(bloc.state().items, std::vector{item(2)});
    bloc.add(ev::SearchCleared{});
    EXPECT_EQ(repo->opened(), (QStringList{"search:x", "items"}));
    // Checked before the new "items" query is answered.
    EXPECT_EQ(bloc.state().items, (std::vector{item(1), item(2), item(3)}));
    repo->pushItems({item(1), item(3)}); // item 2 was removed during the search
    EXPECT_EQ(bloc.state().items, (std::vector{item(1), item(3)}));
}

// Only the list of the scope coming back is put back: a search that ends in another category
// shows that category's list when the worker has read it.
TEST_F(CatalogBlocTest, ClearingASearchIntoAnotherCategoryWaitsForItsList)
{
    start();
    bloc.add(ev::Searched{QStringLiteral("x")});
    // Choosing a category during a search moves the scope to be restored: clearing leads to
    // category 2, not to the whole catalogue the search began in.
    bloc.add(ev::CategorySelected{2});
    repo->pushItems({item(7)});
    bloc.add(ev::SearchCleared{});
    EXPECT_EQ(repo->opened(), (QStringList{"search:x", "searchIn:2:x", "items:2"}));
    // The search result stays on show meanwhile; neither an empty list nor the whole catalogue
    // takes its place.
    EXPECT_EQ(bloc.state().items, std::vector{item(7)});
    repo->pushItems({item(7), item(8)});
    EXPECT_EQ(bloc.state().items, (std::vector{item(7), item(8)}));
}

TEST_F(CatalogBlocTest, RestoringATabFollowsItsSearchAndCategoryButNeverASubcategory)
{
    struct Case {
        std::optional<int> category;
        const char* search;
        QStringList queries;
    };
    const Case cases[] = {
        {std::nullopt, "", {"items"}},
        {2, "", {"items:2"}},
        {std::nullopt, "mi", {"search:mi"}},
        {2, "mi", {"searchIn:2:mi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        start();
        chooseCategoryWithSubs();
        bloc.add(ev::SubcategorySelected{11});
        repo->opened();
        // The entry is held itself, because a pointer to the query could go stale when the restore
        // opens another.
        auto subs = repo->live("subs")->entry;
        // The tab brings sub-category 11 both as selection and as pre-search selection. Both are
        // dropped, while pre-search category 1 is kept.
        bloc.add(ev::RestoredFromTab{c.category, 11, QString::fromLatin1(c.search), 1, 11});
        // The restored text "mi" together with category 2 gives the single query "searchIn:2:mi".
        // No row opens a sub-category query.
        EXPECT_EQ(repo->opened(), c.queries);
        EXPECT_EQ(bloc.state().selectedCategoryId, c.category);
        EXPECT_FALSE(bloc.state().selectedSubcategoryId.has_value());
        EXPECT_EQ(bloc.state().items.size(), 3u); // lists kept until the new query answers
        EXPECT_EQ(bloc.preSearchCategoryId(), 1);
        EXPECT_FALSE(bloc.preSearchSubcategoryId().has_value());
        EXPECT_FALSE(subs->cancelled); // the sub-category query is left alone
    }
}

TEST_F(CatalogBlocTest, FreshRootCategoriesDropSubcategoriesUntilTheirNextList)
{
    start();
    chooseCategoryWithSubs();
    // The new root list carries no sub-categories, so it replaces the filled category 1 with a
    // bare one.
    repo->live("roots")->categorySink(std::vector{category(1), category(2)});
    EXPECT_TRUE(bloc.state().categories[0].subcategories.empty());
    // The sub-category query of category 1 is still open, and its next list fills the gap.
    repo->live("subs")->categorySink(std::vector{category(11, 1)});
    EXPECT_EQ(bloc.state().categories[0].subcategories.size(), 1u);

    // A parent missing from the root categories is dropped without trace.
    BlocRecorder rec(bloc);
    // Only categories 1 and 2 are roots here, so a list for parent 3 has nowhere to go and
    // publishes no state.
    bloc.add(ev::SubcategoriesUpdated{{category(31, 3)}, 3});
    EXPECT_TRUE(rec.states().empty());
}

TEST_F(CatalogBlocTest, AnItemsListPublishesOnlyWhenWhatTheGridShowsChanged)
{
    start();
    BlocRecorder rec(bloc);
    // A list built anew but equal in content: items are compared by value, so nothing is
    // published.
    repo->pushItems({item(1), item(2), item(3)}); // same ids, same figures
    EXPECT_TRUE(rec.states().empty());
    repo->pushItems({item(1), item(2, 9.5), item(3)}); // a price change only
    ASSERT_EQ(rec.states().size(), 1u);
    EXPECT_EQ(rec.states().back().items[1].price, 9.5);
    // The state holds the delivered list itself, and the same list again is no change.
    const PosItemList delivered{item(1), item(2, 9.5), item(4)};
    repo->liveItems()->itemSink(delivered);
    ASSERT_EQ(rec.states().size(), 2u);
    // Checks that it is the same list, not merely an equal one.
    EXPECT_TRUE(bloc.state().items.isSameListAs(delivered));
    repo->liveItems()->itemSink(delivered);
    EXPECT_EQ(rec.states().size(), 2u);
}

TEST_F(CatalogBlocTest, AReplacedQueryIsNoLongerHeardAndCloseEndsAll)
{
    start();
    chooseCategoryWithSubs();
    // The entry is kept, not the query, because the search adds to the vector and may move its
    // elements.
    auto browsing = repo->liveItems()->entry;
    bloc.add(ev::Searched{QStringLiteral("a")});
    EXPECT_TRUE(browsing->cancelled);
    bloc.close();
    // Covers every query recorded, roots and sub-categories included, not just the newest.
    for (const Query& q : repo->queries)
        EXPECT_FALSE(q.open()) << q.describe().toStdString();
}

TEST(CatalogTextForms, EventsAndStatePrintAsTheirFields)
{
    EXPECT_EQ(describe(PosCatalogEvent{ev::Started{}}), QStringLiteral("PosCatalogEvent.started()"));
    EXPECT_EQ(describe(PosCatalogEvent{ev::SearchCleared{}}), QStringLiteral("PosCatalogEvent.searchCleared()"));
    // The printed form gives the length of a search text in place of the text: "Tea" becomes
    // <3ch>.
    EXPECT_EQ(describe(PosCatalogEvent{ev::Searched{QStringLiteral("Tea")}}),
              QStringLiteral("PosCatalogEvent.searched(query: <3ch>)"));
    // An id that is not set prints as null, so each field keeps its place in the line.
    EXPECT_EQ(describe(PosCatalogEvent{ev::RestoredFromTab{3, std::nullopt, QStringLiteral("x"), 3, std::nullopt}}),
              QStringLiteral("PosCatalogEvent.restoredFromTab(selectedCategoryId: 3, selectedSubcategoryId: null, "
                             "searchQuery: <1ch>, preSearchCategoryId: 3, preSearchSubCategoryId: null)"));
    PosCatalogState s;
    s.selectedCategoryId = 4;
    EXPECT_EQ(s.toString(), QStringLiteral("PosCatalogState(categories: [], items: [], selectedCategoryId: 4, "
                                           "selectedSubcategoryId: null, searchQuery: <0ch>)"));
}

// The real database: lists come from the worker and follow later writes.
class CatalogBlocDatabaseTest : public db::testing::DatabaseTest {
protected:
    static db::ItemsCompanion row(qint64 id, const QString& name, double price)
    {
        db::ItemsCompanion c;
        c.id = id;
        c.name = name;
        c.price = price;
        c.isActive = true;
        return c;
    }
    static db::CategoriesCompanion cat(qint64 id, std::optional<qint64> parent = std::nullopt)
    {
        db::CategoriesCompanion c;
        c.id = id;
        c.name = QStringLiteral("C%1").arg(id);
        c.isActive = true;
        // Assigned only for a sub-category; a root category leaves the field untouched.
        if (parent)
            c.parentId = *parent;
        return c;
    }
    std::shared_ptr<PosCatalogBloc> makeBloc()
    {
        // The chain from the database to the bloc: data source, repository, use case.
        auto source = std::make_shared<POSLocaleDataSource>(*db);
        auto uc = std::make_shared<WatchCatalogUseCase>(std::make_shared<PosCatalogRepositoryImpl>(source));
        return std::make_shared<PosCatalogBloc>(uc);
    }
    // Sorted, so the checks compare which items are listed and not in what order.
    static std::vector<int> ids(const PosItemList& items)
    {
        std::vector<int> out;
        for (const auto& i : items)
            out.push_back(i.id);
        std::ranges::sort(out);
        return out;
    }
};

TEST_F(CatalogBlocDatabaseTest, BrowsingAndSearchFollowTheStoredCatalogue)
{
    using db::testing::await;
    using tavrin::testing::waitUntil;
    // Categories are written before the items that refer to them.
    ASSERT_TRUE(await(db->catalogDao().upsertCategories({cat(1), cat(2), cat(11, 1)})));
    // Item 3 belongs to category 1 and to its sub-category 11. Item 1 has its name stored as JSON
    // in two languages, the others as plain text.
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{row(1, R"({"en":"Green Tea","ar":"شاي"})", 5), {1}},
                                                                   {row(2, "Coffee", 7), {2}},
                                                                   {row(3, "Mint tea", 4), {1, 11}}})));
    auto bloc = makeBloc();
    bloc->add(ev::Started{});
    // Items and categories come from separate queries, so both are awaited.
    ASSERT_TRUE(waitUntil([&] { return bloc->state().items.size() == 3 && bloc->state().categories.size() == 2; }));

    bloc->add(ev::CategorySelected{1});
    ASSERT_TRUE(waitUntil([&] { return ids(bloc->state().items) == std::vector{1, 3}; }));
    ASSERT_TRUE(waitUntil([&] { return bloc->state().categories[0].subcategories.size() == 1; }));

    // Case is ignored: "TEA" finds "Green Tea" and "Mint tea", but not "Coffee".
    bloc->add(ev::Searched{QStringLiteral("TEA")});
    ASSERT_TRUE(waitUntil([&] { return ids(bloc->state().items) == std::vector{1, 3}; }));
    bloc->add(ev::Searched{QStringLiteral("شاي")}); // the Arabic name inside the stored JSON
    ASSERT_TRUE(waitUntil([&] { return ids(bloc->state().items) == std::vector{1}; }));

    // A write to the catalogue re-runs the live search on the worker.
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{row(4, "شاي أحمر", 6), {2}}})));
    // Item 4 is in category 2, so finding it shows that the search covers the whole catalogue,
    // although category 1 was chosen before it.
    ASSERT_TRUE(waitUntil([&] { return ids(bloc->state().items) == std::vector{1, 4}; }));

    bloc->add(ev::SearchCleared{});
    // Back in category 1, item 4 drops out and item 3, which the Arabic text did not match,
    // returns.
    ASSERT_TRUE(waitUntil([&] { return ids(bloc->state().items) == std::vector{1, 3}; }));
    EXPECT_EQ(bloc->state().selectedCategoryId, 1);

    // A price change of a listed item reaches the state.
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{row(3, "Mint tea", 4.5), {1, 11}}})));
    // The ids stay the same after this write, so the wait looks at the price, from 4 to 4.5.
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& i : bloc->state().items)
            if (i.id == 3)
                return i.price == 4.5;
        return false;
    }));
    // Ends the live queries while the database is still there.
    bloc->close();
}

} // namespace
} // namespace tavrin::pos
