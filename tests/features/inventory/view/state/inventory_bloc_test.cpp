/*
 * Drives InventoryBloc through its public calls and checks both the state it ends in and the
 * requests it sends. Most tests share a fixture that puts the bloc over the fake repository, where
 * run() lets queued work finish and moves the clock. Tests about overlapping requests script
 * latencies and then look at the recorded states, since a wrong state shown for a moment would be
 * missing from the last one. The last test builds the bloc over the real repository and data
 * source to cover answers that do not decode.
 */
#include "features/inventory/view/state/inventory_bloc.h"

#include "features/inventory/data/datasources/inventory_remote_data_source.h"
#include "features/inventory/data/repositories/inventory_repository_impl.h"
#include "fake_inventory_repository.h"
#include "support/bloc_recorder.h"
#include "support/fake_dio.h"
#include "support/wait.h"

#include <gtest/gtest.h>

namespace tavrin::inventory {
namespace {

using testing::FakeInventoryRepository;
using tavrin::testing::BlocRecorder;
using tavrin::testing::settle;
using Kind = InventoryScopeState::Kind;

// An empty barcode or SKU leaves the field as the entity's default has it, so the item carries no
// code instead of an empty one.
InventoryItemEntity item(int id, std::optional<int> quantity = 5, QString barcode = {}, QString sku = {})
{
    InventoryItemEntity i;
    i.itemId = id;
    i.quantity = quantity;
    i.name.en = QStringLiteral("Item %1").arg(id);
    if (!barcode.isEmpty())
        i.barcode = barcode;
    if (!sku.isEmpty())
        i.sku = sku;
    return i;
}

// Leaving out next makes this the last page: the bloc then reports hasReachedMax and loads no
// more. The page size is fixed at 15, the size seen in the default queries.
Result<InventoryResponseEntity> page(QList<InventoryItemEntity> items, std::optional<QString> next = std::nullopt, int total = 0,
                                     int current = 1)
{
    InventoryResponseEntity r;
    r.list.items = std::move(items);
    r.list.pagination.total = total;
    r.list.pagination.perPage = 15;
    r.list.pagination.currentPageNumber = current;
    r.list.pagination.nextPage = std::move(next);
    return r;
}

// Keeps the order of the list, so comparisons check the order of the items as well as their
// presence.
QList<int> ids(const InventoryScopeState& s)
{
    QList<int> out;
    for (const auto& i : s.items)
        out << i.itemId;
    return out;
}

ItemTypeEntity type(int id) { return ItemTypeEntity{id, {}, QStringLiteral("t%1").arg(id)}; }

// The order of the members matters: the repository holds a reference to the clock and the bloc is
// built over the repository. Members are destroyed in reverse, so the bloc goes first and the
// clock last.
class InventoryBlocTest : public ::testing::Test {
protected:
    tavrin::testing::FakeTime time;
    std::shared_ptr<FakeInventoryRepository> repo = std::make_shared<FakeInventoryRepository>(time);
    InventoryBloc bloc{testing::useCasesOver(repo), nullptr};

    // An empty string means that no stock request was sent, which also keeps last() away from an
    // empty list.
    QString lastStockQuery() const { return repo->stockCalls.isEmpty() ? QString() : repo->stockCalls.last().query; }
    // The first settle lets queued work reach its delays before the clock moves; a delay begun
    // after the advance would not be covered by it. The second lets the woken calls finish. With 0
    // the clock stands still, so a call with a latency stays pending and its loading state can be
    // checked.
    void run(int ms = 0)
    {
        settle();
        if (ms > 0) {
            time.advance(ms);
            settle();
        }
    }
};

TEST_F(InventoryBlocTest, StockQueriesAsTheBackendReceivesThem)
{
    bloc.started();
    run();
    EXPECT_EQ(lastStockQuery(), QStringLiteral("?per_page=15"));

    // The blanks around the word are trimmed in the state as well as in the request.
    bloc.searchChanged(QStringLiteral("  milk "));
    run();
    EXPECT_EQ(lastStockQuery(), QStringLiteral("?search_query=milk&per_page=15"));
    EXPECT_EQ(bloc.state().stock.query, QStringLiteral("milk"));
    EXPECT_EQ(bloc.state().stockQuery(), QStringLiteral("milk"));

    InventoryFilter filter;
    filter.active = InventoryActiveFilter::active;
    filter.types = {type(3)};
    bloc.applyFilter(filter);
    run();
    EXPECT_EQ(bloc.state().currentFilter, filter);
    // Paging keeps the search and the filter: the query carries all three, with the filter values
    // after the page.
    bloc.goToPage(2);
    run();
    EXPECT_EQ(lastStockQuery(), QStringLiteral("?search_query=milk&per_page=15&page=2&filters[is_active][]=1&filters[type][]=3"));

    const auto before = repo->stockCalls.size();
    bloc.setPageSize(0);
    run();
    EXPECT_EQ(repo->stockCalls.size(), before) << "a page size of 0 sends nothing";
    // A new page size goes back to page 1, here from page 2, because the old page number would
    // point at other items.
    bloc.setPageSize(25);
    run();
    EXPECT_EQ(lastStockQuery(), QStringLiteral("?search_query=milk&per_page=25&page=1&filters[is_active][]=1&filters[type][]=3"));
    bloc.goToPage(0);
    run();
    EXPECT_TRUE(lastStockQuery().contains(QStringLiteral("&page=1&")));

    // Unescaped, the ampersand would start a new parameter and the hash would end the query, so
    // they must arrive as %26 and %23. The page size of 25 outlasts the new search.
    bloc.searchChanged(QStringLiteral("a&b#c"));
    run();
    EXPECT_TRUE(lastStockQuery().startsWith(QStringLiteral("?search_query=a%26b%23c&per_page=25"))) << lastStockQuery().toStdString();
}

TEST_F(InventoryBlocTest, OfTwoQuickSearchesOnlyTheSecondIsShownEvenWhenTheFirstAnswersLater)
{
    // The answer tells the two searches apart: "mi" gives item 1 and "milk" gives item 2.
    repo->stock = [](const InventoryPageParams& p) {
        return p.query.contains(QStringLiteral("milk")) ? page({item(2)}) : page({item(1)});
    };
    // The first request takes 500 ms and the second 100, so the outdated answer would come last
    // and could overwrite the newer one. Advancing by 600 covers both.
    repo->stockLatency = {500, 100};
    BlocRecorder<InventoryBloc> rec(bloc);
    bloc.searchChanged(QStringLiteral("mi"));
    bloc.searchChanged(QStringLiteral("milk"));
    run(600);
    ASSERT_EQ(bloc.state().stock.kind, Kind::loaded);
    EXPECT_EQ(ids(bloc.state().stock), QList<int>{2});
    // Looks at each recorded state, because an outdated list shown briefly would not be seen in
    // the final state.
    for (const auto& s : rec.states())
        EXPECT_FALSE(ids(s.stock).contains(1)) << s.toString().toStdString();
}

TEST_F(InventoryBlocTest, ClearSearchBringsTheFirstPageBackWithoutARequest)
{
    // Only a request without a search gets items 1 and 2 with a next page and a total of 30.
    // Seeing these again after the clear shows that the list of before the search was kept with
    // its pagination.
    repo->stock = [](const InventoryPageParams& p) {
        return p.query.contains(QStringLiteral("search_query")) ? page({item(3)}) : page({item(1), item(2)}, QStringLiteral("https://t/next"), 30);
    };
    bloc.started();
    run();
    bloc.searchChanged(QStringLiteral("x"));
    run();
    ASSERT_EQ(ids(bloc.state().stock), QList<int>{3});
    // Counted after the search has settled, so an unchanged count proves that the restored list
    // came from memory.
    const auto calls = repo->stockCalls.size();
    bloc.clearSearch();
    run();
    EXPECT_EQ(repo->stockCalls.size(), calls);
    const auto& stock = bloc.state().stock;
    EXPECT_EQ(ids(stock), (QList<int>{1, 2}));
    EXPECT_FALSE(stock.hasReachedMax);
    EXPECT_EQ(stock.pagination.total, 30);
    EXPECT_TRUE(stock.query.isEmpty());
    // The next page follows the remembered next-page address.
    bloc.loadMore();
    run();
    // The further page is asked for by its address in url, not by a query built from the page
    // number.
    ASSERT_EQ(repo->stockCalls.size(), calls + 1);
    EXPECT_EQ(repo->stockCalls.last().url, QStringLiteral("https://t/next"));
}

TEST_F(InventoryBlocTest, ClearingTheFilterRestoresTheListOrAsksForPageOneWhenSearched)
{
    repo->stock = [](const InventoryPageParams&) { return page({item(1)}, std::nullopt, 1); };
    bloc.started();
    run();
    InventoryFilter filter;
    filter.active = InventoryActiveFilter::inactive;
    bloc.applyFilter(filter);
    run();
    auto calls = repo->stockCalls.size();
    bloc.clearFilter();
    run();
    EXPECT_EQ(repo->stockCalls.size(), calls) << "no search: the remembered list comes back";
    // The list restored here carries the default pagination, whereas clearing a search gives back
    // the total the backend sent.
    EXPECT_EQ(bloc.state().stock.pagination, defaultPagination());
    EXPECT_TRUE(bloc.state().currentFilter.isEmpty());

    bloc.clearFilter();
    run();
    EXPECT_EQ(repo->stockCalls.size(), calls) << "an empty filter is not cleared again";

    // With a search active the remembered unfiltered list does not fit, as it was loaded without
    // the search. Clearing the filter must then ask the backend again, keeping "tea" and starting
    // at page 1.
    bloc.searchChanged(QStringLiteral("tea"));
    bloc.applyFilter(filter);
    run();
    calls = repo->stockCalls.size();
    bloc.clearFilter();
    run();
    ASSERT_EQ(repo->stockCalls.size(), calls + 1);
    EXPECT_EQ(lastStockQuery(), QStringLiteral("?search_query=tea&per_page=15&page=1"));
}

TEST_F(InventoryBlocTest, LoadMoreWaitsForALoadedListWithAFurtherPage)
{
    // A request with url set is the one for the further page. Its answer names no next page, which
    // ends the list.
    repo->stock = [](const InventoryPageParams& p) {
        return p.url ? page({item(3)}) : page({item(1), item(2)}, QStringLiteral("https://t/p2"));
    };
    bloc.loadMore();
    run();
    EXPECT_TRUE(repo->stockCalls.isEmpty()) << "before any list";
    bloc.started();
    run();
    // The 200 ms keep the first loadMore pending while the second arrives. The expected two calls
    // are the one from started and a single further page.
    repo->stockLatency = {200};
    bloc.loadMore();
    bloc.loadMore();
    run();
    EXPECT_TRUE(bloc.state().stock.isLoadingMore);
    run(200);
    EXPECT_EQ(repo->stockCalls.size(), 2) << "a second loadMore while one loads does nothing";
    EXPECT_EQ(ids(bloc.state().stock), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(bloc.state().stock.hasReachedMax);
    bloc.loadMore();
    run();
    EXPECT_EQ(repo->stockCalls.size(), 2) << "after the last page";
}

TEST_F(InventoryBlocTest, AddingLowersTheCatalogueAndRefreshesTheStockKeepingItsItems)
{
    repo->stock = [](const InventoryPageParams&) { return page({item(1)}); };
    // Item 42 has 2 left and 3 are added, so the expected 0 shows that the lowered quantity stops
    // at zero instead of becoming -1. Item 43 keeps its 9, as only the added item is lowered.
    repo->catalogue = [](const InventoryPageParams&) { return page({item(42, 2), item(43, 9)}); };
    bloc.started();
    bloc.sourceCatalogSearchChanged(QStringLiteral("butter"));
    run();
    ASSERT_EQ(repo->catalogueCalls.last().query, QStringLiteral("?search_query=butter&per_page=15"));
    const auto stockCalls = repo->stockCalls.size();
    // Attached after the first load, so the recorded states cover only the addition and the
    // refresh it causes.
    BlocRecorder<InventoryBloc> rec(bloc);
    bloc.addProduct(item(42, 2), 3);
    run();
    ASSERT_EQ(repo->addCalls.size(), 1);
    // Both numbers go out as JSON strings.
    EXPECT_EQ(repo->addCalls[0].toJson(), (QJsonObject{{"item_id", "42"}, {"quantity", "3"}}));
    EXPECT_EQ(bloc.state().sourceCatalog.items[0].quantity, 0);
    EXPECT_EQ(bloc.state().sourceCatalog.items[1].quantity, 9);
    EXPECT_EQ(bloc.state().addProductAction,
              InventoryAddProductState::success(42, 3, L10nText{QStringLiteral("Added"), QStringLiteral("تمت")}));
    EXPECT_TRUE(bloc.state().addingItems.isEmpty());
    ASSERT_EQ(repo->stockCalls.size(), stockCalls + 1);
    EXPECT_EQ(lastStockQuery(), QStringLiteral("?per_page=15"));
    for (const auto& s : rec.states())
        EXPECT_EQ(s.stock.kind, Kind::loaded) << "the refresh keeps the shown items: " << s.toString().toStdString();
}

TEST_F(InventoryBlocTest, ASecondAdditionOfTheSameItemWaitsForTheFirstAnswer)
{
    // The additions run one after the other: the second request goes out only when the first
    // answers at 300 ms, and is answered at 600. Two parallel requests would show as two calls
    // right after the first run().
    repo->addLatency = {300, 300};
    BlocRecorder<InventoryBloc> rec(bloc);
    bloc.addProduct(item(7), 1);
    bloc.addProduct(item(7), 2);
    run();
    EXPECT_EQ(repo->addCalls.size(), 1);
    EXPECT_TRUE(bloc.state().isAddingProduct(7));
    run(300);
    EXPECT_EQ(repo->addCalls.size(), 2);
    run(300);
    // States that differ in some other part repeat the same outcome, so equal neighbours are
    // folded into one. What remains must show the initial outcome again between the successes,
    // which lets a listener tell the second addition from the first.
    std::vector<InventoryAddProductState> outcomes;
    for (const auto& s : rec.states())
        if (outcomes.empty() || !(outcomes.back() == s.addProductAction))
            outcomes.push_back(s.addProductAction);
    const L10nText added{QStringLiteral("Added"), QStringLiteral("تمت")};
    EXPECT_EQ(outcomes, (std::vector<InventoryAddProductState>{InventoryAddProductState::initial(), InventoryAddProductState::success(7, 1, added),
                                                               InventoryAddProductState::initial(), InventoryAddProductState::success(7, 2, added)}));
}

TEST_F(InventoryBlocTest, AFailedAdditionClearsItsMarkAndSendsNoRefresh)
{
    repo->add = [](const auto&) { return Result<ApiResponse>(fail(Failure::serverError())); };
    bloc.addProduct(item(7), 1);
    run();
    EXPECT_EQ(bloc.state().addProductAction.kind, InventoryAddProductState::Kind::failure);
    EXPECT_EQ(bloc.state().addProductAction.itemId, 7);
    EXPECT_TRUE(bloc.state().addingItems.isEmpty());
    // started() was not called in this test, so a stock request could only come from a refresh
    // after the addition.
    EXPECT_TRUE(repo->stockCalls.isEmpty());
}

TEST_F(InventoryBlocTest, ASessionResetDropsAnAdditionUnderWayAndEverythingElse)
{
    bloc.started();
    run();
    // The addition is still pending at the reset, and its answer comes due in the run(300) that
    // follows. Comparing with a default InventoryState shows that the late success, the adding
    // mark and the loaded stock leave no trace.
    repo->addLatency = {300};
    bloc.addProduct(item(7), 1);
    run();
    bloc.onSessionReset(false);
    run(300);
    EXPECT_EQ(bloc.state(), InventoryState{});

    // With true the reset also loads the stock anew, and this request names page 1, unlike the one
    // from started().
    bloc.onSessionReset(true);
    run();
    EXPECT_EQ(lastStockQuery(), QStringLiteral("?per_page=15&page=1"));
}

TEST_F(InventoryBlocTest, FilterListsOfAPreviousSessionAreDropped)
{
    repo->listsLatency = {300};
    bloc.loadFilterLists();
    run();
    EXPECT_EQ(bloc.state().filterLists.kind, InventoryFilterListsState::Kind::loading);
    // The reset comes while the lists are loading. Their answer arrives 300 ms later and must not
    // fill the new session's state, so the kind stays initial.
    bloc.onSessionReset(true);
    run(300);
    EXPECT_EQ(bloc.state().filterLists.kind, InventoryFilterListsState::Kind::initial);

    // The only latency was used up by the dropped request, so the answers from here on come at
    // once.
    repo->lists = [] { return Result<StockFilterListsEntity>(fail(Failure::serverError())); };
    bloc.loadFilterLists();
    run();
    EXPECT_EQ(bloc.state().filterLists.kind, InventoryFilterListsState::Kind::error);
    repo->lists = [] { return Result<StockFilterListsEntity>(StockFilterListsEntity{{type(1)}, {}, {true}}); };
    bloc.loadFilterLists();
    run();
    ASSERT_NE(bloc.state().filterLists.loadedLists(), nullptr) << "an error allows another attempt";
    EXPECT_EQ(bloc.state().filterLists.lists.itemTypes.size(), 1);
    const int asked = repo->listsCalls;
    bloc.loadFilterLists();
    run();
    EXPECT_EQ(repo->listsCalls, asked) << "loaded lists are not asked for again";
}

TEST_F(InventoryBlocTest, FindingByBarcodeTakesTheFirstItemMatchingBySkuOrBarcode)
{
    // Item 1 matches C1 by its SKU and item 2 by its barcode. The expected item 1 shows that the
    // order of the answer decides and that a barcode match has no priority.
    repo->catalogue = [](const InventoryPageParams&) {
        return page({item(1, 5, QStringLiteral("999"), QStringLiteral("C1")), item(2, 5, QStringLiteral("C1"))});
    };
    // waitFor blocks until the task is done and nothing moves the fake clock meanwhile, so the
    // catalogue must have no latency here.
    const auto found = QCoro::waitFor(bloc.findItemByBarcode(QStringLiteral(" C1 ")));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->itemId, 1);
    EXPECT_EQ(repo->catalogueCalls.last().query, QStringLiteral("?search_query=C1&per_page=5"));
    // The fake returns the same two items for this code too. Neither carries it, so the bloc must
    // compare the codes itself instead of taking the first item found.
    EXPECT_FALSE(QCoro::waitFor(bloc.findItemByBarcode(QStringLiteral("none"))).has_value());
    const auto asked = repo->catalogueCalls.size();
    // A code of blanks is empty once trimmed and ends the lookup before a request is sent.
    EXPECT_FALSE(QCoro::waitFor(bloc.findItemByBarcode(QStringLiteral("  "))).has_value());
    EXPECT_EQ(repo->catalogueCalls.size(), asked);
    repo->catalogue = [](const auto&) { return Result<InventoryResponseEntity>(fail(Failure::serverError())); };
    EXPECT_FALSE(QCoro::waitFor(bloc.findItemByBarcode(QStringLiteral("C1"))).has_value());
    EXPECT_EQ(bloc.state(), InventoryState{}) << "the state is not touched";
}

TEST_F(InventoryBlocTest, ACatalogueSearchOfBlanksResetsWithoutARequest)
{
    bloc.sourceCatalogSearchChanged(QStringLiteral("tea"));
    run();
    ASSERT_EQ(bloc.state().sourceCatalog.kind, Kind::loaded);
    // The reset also forgets "tea", which is why the retry below has nothing to send and the count
    // stays at 1.
    bloc.sourceCatalogSearchChanged(QStringLiteral("   "));
    run();
    EXPECT_EQ(bloc.state().sourceCatalog.kind, Kind::initial);
    EXPECT_EQ(repo->catalogueCalls.size(), 1);
    bloc.retrySourceCatalog();
    run();
    EXPECT_EQ(repo->catalogueCalls.size(), 1) << "no earlier search to retry";
}

TEST_F(InventoryBlocTest, TextFormsCarryNoTypedSearch)
{
    // The item appears only by its type name, so its contents stay out of the text form as the
    // search text does.
    EXPECT_EQ((InventoryEvent::AddProduct{item(1), 2}.toString()), QStringLiteral("InventoryEvent.addProduct(item: InventoryItemEntity, quantity: 2)"));
    EXPECT_FALSE(InventoryEvent::SearchChanged{QStringLiteral("secret milk")}.toString().contains(QStringLiteral("milk")));
    EXPECT_EQ(InventoryEvent::GoToStockPage{3}.toString(), QStringLiteral("InventoryEvent.goToStockPage(page: 3)"));
}

// Through the real data source: an answer that does not decode fails its own slot.
TEST(InventoryBlocDecoding, UndecodableAnswersFailTheirSlotInsteadOfStayingLoading)
{
    net::ApiRoutes::install({{net::ApiRoute::list_stock, QStringLiteral("/s")},
                             {net::ApiRoute::stock_filter_lists, QStringLiteral("/f")},
                             {net::ApiRoute::add_stock, QStringLiteral("/a")}});
    auto dio = std::make_shared<tavrin::testing::FakeDio>();
    // The three answers are valid JSON of the wrong shape: an object without the list, a bare
    // number and a bare string. None is a failed request, so the errors must come from decoding.
    dio->answer(net::ApiRoute::list_stock, QJsonObject{{"status", "success"}});
    dio->answer(net::ApiRoute::stock_filter_lists, QJsonValue(5));
    dio->answer(net::ApiRoute::add_stock, QJsonValue(QStringLiteral("done")));
    auto repository = std::make_shared<InventoryRepositoryImpl>(std::make_shared<InventoryRemoteDataSource>(dio));
    InventoryBloc bloc(testing::useCasesOver(repository), nullptr);
    bloc.started();
    bloc.loadFilterLists();
    bloc.addProduct(item(9), 1);
    // No fake clock is involved here, so settling alone brings the three answers in.
    settle();
    EXPECT_EQ(bloc.state().stock.kind, Kind::error);
    EXPECT_EQ(bloc.state().filterLists.kind, InventoryFilterListsState::Kind::error);
    EXPECT_EQ(bloc.state().addProductAction.kind, InventoryAddProductState::Kind::failure);
    EXPECT_FALSE(bloc.state().isAddingProduct(9));
    // Asserted, not just expected, because the next line dereferences the failure.
    ASSERT_NE(bloc.state().stock.failure, nullptr);
    EXPECT_EQ(bloc.state().stock.failure->exception.kind(), RestClientException::Kind::WrongResponseType);
}

} // namespace
} // namespace tavrin::inventory
