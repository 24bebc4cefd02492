/*
 * Turns inventory operations into REST calls on the shared delegate. Both listings go through
 * page, which picks the URL, merges the query into it and names the decoder; the other two calls
 * go to the delegate directly.
 */
#include "features/inventory/data/datasources/inventory_remote_data_source.h"

#include "core/networking/dio_delegate.h"
#include "features/inventory/data/models/inventory_models.h"

namespace tavrin::inventory {

using net::ApiRoute;

QString mergeUrlAndQuery(const QString& url, const QString& query)
{
    if (query.isEmpty())
        return url;
    // One leading "?" is dropped so the separator is not doubled: "?a=1" and "a=1" give the same
    // URL. A query of "?" alone has no pairs to append, so "/items" becomes "/items?".
    QString q = query;
    if (q.startsWith(QLatin1Char('?')))
        q.remove(0, 1);
    if (q.isEmpty())
        return url + QLatin1Char('?');
    return net::ApiPaginationParams{q, std::nullopt}.appendTo(url);
}

QCoro::Task<Result<InventoryResponseEntity>> InventoryRemoteDataSource::page(ApiRoute key, InventoryPageParams params)
{
    net::RequestOptions options;
    // A URL in params replaces the route's own path, yet the route key still goes with the
    // request.
    const QString target = params.url ? *params.url : net::ApiRoutes::path(key);
    // An unconfigured route keeps no URL, so the delegate refuses it before anything is sent.
    if (!target.isEmpty())
        options.url = mergeUrlAndQuery(target, params.query);
    co_return co_await m_api->getRequest<InventoryResponseEntity>(key, std::move(options), &decodeInventoryResponse);
}

QCoro::Task<Result<InventoryResponseEntity>> InventoryRemoteDataSource::getInventory(InventoryPageParams params)
{
    return page(ApiRoute::list_stock, std::move(params));
}

QCoro::Task<Result<InventoryResponseEntity>> InventoryRemoteDataSource::sourceLocationItems(InventoryPageParams params)
{
    return page(ApiRoute::list_items, std::move(params));
}

QCoro::Task<Result<StockFilterListsEntity>> InventoryRemoteDataSource::getFilterLists()
{
    return m_api->getRequest<StockFilterListsEntity>(ApiRoute::stock_filter_lists, {}, &decodeStockFilterLists);
}

QCoro::Task<Result<ApiResponse>> InventoryRemoteDataSource::addProduct(AddInventoryProductParams params)
{
    net::RequestOptions options;
    // The product travels as the JSON body; no decoder is named, unlike the reads above.
    options.body = params.toJson();
    return m_api->postRequest<ApiResponse>(ApiRoute::add_stock, std::move(options));
}

} // namespace tavrin::inventory
