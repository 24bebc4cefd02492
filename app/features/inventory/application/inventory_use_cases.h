/*
 * Puts one small callable object in front of each inventory repository operation. The use cases
 * add no checks or error handling: they pass the arguments on and return the repository's task,
 * whose Result carries success or failure. Each shares ownership of the repository, which must not
 * be null when call runs.
 */
#pragma once

#include "core/networking/api_pagination_params.h"
#include "features/inventory/domain/repositories/inventory_repository.h"

#include <memory>

namespace tavrin::inventory {

// A page of the bound location's stock; the global search reads it too.
class FetchInventoryUseCase {
public:
    explicit FetchInventoryUseCase(std::shared_ptr<InventoryRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<InventoryResponseEntity>> call(net::ApiPaginationParams params)
    {
        // The braces fill InventoryPageParams by position, query first and url second, so the
        // order must match that type. Both are moved out of the by-value params.
        return m_repository->getInventory({std::move(params.query), std::move(params.url)});
    }

private:
    std::shared_ptr<InventoryRepository> m_repository;
};

// A page of the source catalogue: the items that can be added to the stock.
class SourceLocationItemsUseCase {
public:
    explicit SourceLocationItemsUseCase(std::shared_ptr<InventoryRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<InventoryResponseEntity>> call(net::ApiPaginationParams params)
    {
        return m_repository->sourceLocationItems({std::move(params.query), std::move(params.url)});
    }

private:
    std::shared_ptr<InventoryRepository> m_repository;
};

// Fetches the choices for the stock filter; it takes no parameters, so the lists come whole rather
// than by page.
class GetStockFilterListsUseCase {
public:
    explicit GetStockFilterListsUseCase(std::shared_ptr<InventoryRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<StockFilterListsEntity>> call() { return m_repository->getFilterLists(); }

private:
    std::shared_ptr<InventoryRepository> m_repository;
};

// Sends one product to be added to the stock and returns the backend's plain ApiResponse, not the
// new item.
class AddInventoryProductUseCase {
public:
    explicit AddInventoryProductUseCase(std::shared_ptr<InventoryRepository> repository) : m_repository(std::move(repository)) {}
    QCoro::Task<Result<ApiResponse>> call(AddInventoryProductParams params) { return m_repository->addProduct(std::move(params)); }

private:
    std::shared_ptr<InventoryRepository> m_repository;
};

} // namespace tavrin::inventory
