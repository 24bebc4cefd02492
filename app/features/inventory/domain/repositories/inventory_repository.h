#pragma once

#include "core/failures/api_response.h"
#include "core/failures/failure.h"
#include "features/inventory/domain/entities/inventory_entities.h"

#include <qcoro/qcorotask.h>

namespace tavrin::inventory {

// The four inventory calls. Each answers a Failure or the value; nothing is thrown.
class InventoryRepository {
public:
    virtual ~InventoryRepository() = default;
    virtual QCoro::Task<Result<InventoryResponseEntity>> getInventory(InventoryPageParams params) = 0;
    virtual QCoro::Task<Result<InventoryResponseEntity>> sourceLocationItems(InventoryPageParams params) = 0;
    virtual QCoro::Task<Result<StockFilterListsEntity>> getFilterLists() = 0;
    virtual QCoro::Task<Result<ApiResponse>> addProduct(AddInventoryProductParams params) = 0;
};

} // namespace tavrin::inventory
