#pragma once

#include "core/networking/dio_delegate.h"
#include "features/orders/domain/entities/order_config_entity.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace tavrin::orders {

// The location's orders configuration, read once per orders screen.
class OrdersConfigRemoteDataSource {
public:
    virtual ~OrdersConfigRemoteDataSource() = default;
    virtual QCoro::Task<Result<OrderConfigEntity>> getConfig() = 0;
};

// A GET with the client's defaults; a body that is not an object or lacks "status" is the
// undecodable-answer failure.
class OrdersConfigRemoteDataSourceImpl final : public OrdersConfigRemoteDataSource {
public:
    explicit OrdersConfigRemoteDataSourceImpl(std::shared_ptr<net::DioDelegate> api) : m_api(std::move(api)) {}
    QCoro::Task<Result<OrderConfigEntity>> getConfig() override;

private:
    std::shared_ptr<net::DioDelegate> m_api;
};

} // namespace tavrin::orders
