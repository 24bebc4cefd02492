#pragma once

#include "features/inventory/data/datasources/inventory_remote_data_source.h"
#include "features/inventory/domain/repositories/inventory_repository.h"

#include <memory>

namespace tavrin::inventory {

// The data source's answers as they are: the delegate already made every transport error and
// every answer that does not decode a Failure.
class InventoryRepositoryImpl final : public InventoryRepository {
public:
    explicit InventoryRepositoryImpl(std::shared_ptr<InventoryDataSource> source) : m_source(std::move(source)) {}

    QCoro::Task<Result<InventoryResponseEntity>> getInventory(InventoryPageParams params) override
    {
        return m_source->getInventory(std::move(params));
    }
    QCoro::Task<Result<InventoryResponseEntity>> sourceLocationItems(InventoryPageParams params) override
    {
        return m_source->sourceLocationItems(std::move(params));
    }
    QCoro::Task<Result<StockFilterListsEntity>> getFilterLists() override { return m_source->getFilterLists(); }
    QCoro::Task<Result<ApiResponse>> addProduct(AddInventoryProductParams params) override
    {
        return m_source->addProduct(std::move(params));
    }

private:
    std::shared_ptr<InventoryDataSource> m_source;
};

} // namespace tavrin::inventory
