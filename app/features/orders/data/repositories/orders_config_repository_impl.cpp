/*
 * Passes the configuration request to the remote data source and awaits its result.
 */
#include "features/orders/data/repositories/orders_config_repository_impl.h"

namespace tavrin::orders {

QCoro::Task<Result<OrderConfigEntity>> OrdersConfigRepositoryImpl::getConfig()
{
    co_return co_await m_remote->getConfig();
}

} // namespace tavrin::orders
