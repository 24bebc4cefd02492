#pragma once

#include "features/orders/data/datasources/orders_config_remote_data_source.h"
#include "features/orders/domain/repositories/orders_repository.h"

#include <memory>

namespace tavrin::orders {

// The data source's answer as it came: its failures already carry the icon of their kind.
class OrdersConfigRepositoryImpl final : public OrdersConfigRepository {
public:
    explicit OrdersConfigRepositoryImpl(std::shared_ptr<OrdersConfigRemoteDataSource> remote)
        : m_remote(std::move(remote))
    {
    }
    QCoro::Task<Result<OrderConfigEntity>> getConfig() override;

private:
    std::shared_ptr<OrdersConfigRemoteDataSource> m_remote;
};

} // namespace tavrin::orders
