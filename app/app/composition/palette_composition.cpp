/*
 * Connects the palette's three searches to the use cases of the orders, inventory and till areas.
 * Each check resolves its use case, runs one search and reduces the answer to what its verifier
 * takes: a page of orders, or a number of hits. Orders and inventory return a failure as a Result,
 * while the customer check throws it.
 */
#include "app/composition/palette_composition.h"

#include "core/di/service_locator.h"
#include "features/inventory/application/inventory_use_cases.h"
#include "features/orders/application/orders_use_cases.h"
#include "features/palette/application/search_verifiers.h"
#include "features/point_of_sale/application/pos_customer_use_case.h"

#include <stdexcept>

namespace tavrin::composition {

palette::SearchVerifiers paletteVerifiers(ServiceLocator& sl)
{
    // The locator must outlive the verifiers. Each check reads this pointer before its first
    // co_await and then works from locals, which also keep the use case alive while the search
    // runs.
    ServiceLocator* locator = &sl;
    palette::SearchVerifiers v;
    v.orders = palette::ordersVerifier([locator](QString search) -> QCoro::Task<Result<palette::OrdersPageFound>> {
        auto fetch = locator->get<orders::FetchOrdersUseCase>();
        orders::FetchOrdersParams params;
        params.type = QStringLiteral("all");
        params.search = std::move(search);
        Result<orders::OrderResponseEntity> page = co_await (*fetch)(std::move(params));
        if (!page)
            co_return std::unexpected(page.error());
        // No hits is a success, told apart from a failure by a default OrdersPageFound that
        // carries no page.
        if (page->orders.empty())
            co_return palette::OrdersPageFound{};
        co_return palette::OrdersPageFound{std::move(*page)};
    });
    v.inventory = palette::inventoryVerifier([locator](QString query) -> QCoro::Task<Result<qsizetype>> {
        auto fetch = locator->get<inventory::FetchInventoryUseCase>();
        // Named before co_await: g++ 12 destroys an aggregate made inside the expression twice.
        auto searching = fetch->call(net::ApiPaginationParams{std::move(query)});
        Result<inventory::InventoryResponseEntity> page = co_await std::move(searching);
        if (!page)
            co_return std::unexpected(page.error());
        // Counts the items on the page that came back, not a total over further pages.
        co_return page->list.items.size();
    });
    v.customers = palette::customersVerifier([locator](QString key) -> QCoro::Task<qsizetype> {
        auto search = locator->get<pos::PosCustomerUseCase>();
        Result<std::vector<pos::PosCustomerEntity>> found = co_await search->searchCustomersRemote(std::move(key));
        // This task's type has no place for an error, so a failure leaves as an exception;
        // returning 0 would look like a search that found nobody.
        if (!found)
            throw std::runtime_error(found.error().toString().toStdString());
        co_return static_cast<qsizetype>(found->size());
    });
    return v;
}

} // namespace tavrin::composition
