/*
 * Lets a test play the inventory backend on fake time. useCasesOver hands one repository to the
 * four use cases, so the calls of a bloc built on them land in the same logs. A call is logged
 * first, then waits out its latency, and its answer function runs last. A test must therefore move
 * the clock before a delayed answer can arrive.
 */
#pragma once

#include "features/inventory/application/inventory_use_cases.h"
#include "features/inventory/view/state/inventory_bloc.h"

#include "support/fake_time.h"

#include <QList>

#include <deque>
#include <functional>
#include <memory>

namespace tavrin::inventory::testing {

// A repository that answers each call by its function, after the latency taken in order from
// the call's queue (none left: at once), on fake time. Records every call.
class FakeInventoryRepository final : public InventoryRepository {
public:
    using Page = Result<InventoryResponseEntity>;
    std::function<Page(const InventoryPageParams&)> stock = [](const auto&) { return Page(InventoryResponseEntity{}); };
    std::function<Page(const InventoryPageParams&)> catalogue = [](const auto&) { return Page(InventoryResponseEntity{}); };
    std::function<Result<StockFilterListsEntity>()> lists = [] { return Result<StockFilterListsEntity>(StockFilterListsEntity{}); };
    std::function<Result<ApiResponse>(const AddInventoryProductParams&)> add = [](const auto&) {
        return Result<ApiResponse>(ApiResponse{L10nText{QStringLiteral("Added"), QStringLiteral("تمت")}});
    };
    std::deque<int> stockLatency, catalogueLatency, listsLatency, addLatency;

    QList<InventoryPageParams> stockCalls, catalogueCalls;
    QList<AddInventoryProductParams> addCalls;
    int listsCalls = 0;

    explicit FakeInventoryRepository(tavrin::testing::FakeTime& time) : m_time(time) {}

    // The parameters are taken by value because they are used again after the wait, when the
    // caller's object may be gone. Since stock runs only after the wait, replacing it while a call
    // is pending changes that call's answer.
    QCoro::Task<Page> getInventory(InventoryPageParams params) override
    {
        stockCalls.append(params);
        co_await wait(stockLatency);
        co_return stock(params);
    }
    QCoro::Task<Page> sourceLocationItems(InventoryPageParams params) override
    {
        catalogueCalls.append(params);
        co_await wait(catalogueLatency);
        co_return catalogue(params);
    }
    QCoro::Task<Result<StockFilterListsEntity>> getFilterLists() override
    {
        ++listsCalls;
        co_await wait(listsLatency);
        co_return lists();
    }
    QCoro::Task<Result<ApiResponse>> addProduct(AddInventoryProductParams params) override
    {
        addCalls.append(params);
        co_await wait(addLatency);
        co_return add(params);
    }

private:
    // The entry is removed before the delay starts, so a second call made meanwhile takes the next
    // one. With {500, 100} the first call answers after the second, and a third answers at once.
    // An entry of 0 uses up its place without waiting on the clock.
    QCoro::Task<> wait(std::deque<int>& latency)
    {
        if (latency.empty())
            co_return;
        const int ms = latency.front();
        latency.pop_front();
        if (ms > 0)
            co_await delay(m_time, ms);
    }
    // Held by reference, so the clock must outlive the repository.
    tavrin::testing::FakeTime& m_time;
};

inline InventoryUseCases useCasesOver(std::shared_ptr<InventoryRepository> repository)
{
    return {std::make_shared<FetchInventoryUseCase>(repository), std::make_shared<SourceLocationItemsUseCase>(repository),
            std::make_shared<GetStockFilterListsUseCase>(repository), std::make_shared<AddInventoryProductUseCase>(repository)};
}

} // namespace tavrin::inventory::testing
