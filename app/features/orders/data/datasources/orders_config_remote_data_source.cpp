/*
 * Fetches the orders configuration with one GET and hands the decoded entity, or the failure, back
 * to the caller.
 */
#include "features/orders/data/datasources/orders_config_remote_data_source.h"

#include "features/orders/data/models/order_config_model.h"

namespace tavrin::orders {

QCoro::Task<Result<OrderConfigEntity>> OrdersConfigRemoteDataSourceImpl::getConfig()
{
    // The delegate signals bad bodies by exception, so a failed Result is rethrown with its
    // original cause.
    const net::Decoder<OrderConfigEntity> decode = [](const QJsonValue& body) {
        Result<OrderConfigEntity> config = decodeOrderConfig(body);
        if (!config)
            throw DecodeError(config.error().exception.cause());
        return std::move(*config);
    };
    co_return co_await m_api->getRequest<OrderConfigEntity>(net::ApiRoute::location_order_config, {}, decode);
}

} // namespace tavrin::orders
