#pragma once

#include "core/failures/api_response.h"
#include "core/failures/failure.h"
#include "core/networking/api_pagination_params.h"
#include "core/networking/api_routes.h"
#include "features/inventory/domain/entities/inventory_entities.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace tavrin::net {
class DioDelegate;
}

namespace tavrin::inventory {

class InventoryDataSource {
public:
    virtual ~InventoryDataSource() = default;
    virtual QCoro::Task<Result<InventoryResponseEntity>> getInventory(InventoryPageParams params) = 0;
    virtual QCoro::Task<Result<InventoryResponseEntity>> sourceLocationItems(InventoryPageParams params) = 0;
    virtual QCoro::Task<Result<StockFilterListsEntity>> getFilterLists() = 0;
    virtual QCoro::Task<Result<ApiResponse>> addProduct(AddInventoryProductParams params) = 0;
};

// The query text onto a URL: unchanged for an empty query, else after "&" when the URL already
// holds a "?", after "?" otherwise. Every pair is encoded again on the way.
[[nodiscard]] QString mergeUrlAndQuery(const QString& url, const QString& query);

// The calls on the shared REST client, as tenant requests with the client's defaults.
class InventoryRemoteDataSource final : public InventoryDataSource {
public:
    explicit InventoryRemoteDataSource(std::shared_ptr<net::DioDelegate> api) : m_api(std::move(api)) {}

    QCoro::Task<Result<InventoryResponseEntity>> getInventory(InventoryPageParams params) override;
    QCoro::Task<Result<InventoryResponseEntity>> sourceLocationItems(InventoryPageParams params) override;
    QCoro::Task<Result<StockFilterListsEntity>> getFilterLists() override;
    QCoro::Task<Result<ApiResponse>> addProduct(AddInventoryProductParams params) override;

private:
    QCoro::Task<Result<InventoryResponseEntity>> page(net::ApiRoute route, InventoryPageParams params);

    std::shared_ptr<net::DioDelegate> m_api;
};

} // namespace tavrin::inventory
