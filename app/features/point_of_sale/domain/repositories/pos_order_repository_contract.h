#pragma once

#include "features/point_of_sale/domain/entities/pos_order_entities.h"
#include "features/point_of_sale/domain/repositories/pos_catalog_repository.h"

#include <qcoro/qcorotask.h>

#include "core/failures/failure.h"

namespace tavrin::pos {

template <class T>
using ValueSink = std::function<void(const Result<T>&)>;

// The till's sales and customers: the one sale write, the order watches of the history and
// details screens, and the customer operations.
class PosOrderRepositoryContract {
public:
    virtual ~PosOrderRepositoryContract() = default;

    // Gives the stored order's temporary id.
    virtual QCoro::Task<Result<qint64>> createOrder(CreateOrderParams params) = 0;
    virtual WatchHandle watchAllOrders(QObject* context, ListSink<PosOrderEntity> sink) = 0;
    virtual WatchHandle watchOrderById(qint64 orderId, QObject* context, ValueSink<std::optional<PosOrderEntity>> sink) = 0;
    virtual WatchHandle watchOrderItems(qint64 orderId, QObject* context, ListSink<PosOrderDetailsEntity> sink) = 0;
    virtual WatchHandle watchOrderTenders(qint64 orderId, QObject* context, ListSink<TenderEntity> sink) = 0;

    virtual WatchHandle watchCustomers(QObject* context, ListSink<PosCustomerEntity> sink) = 0;
    virtual QCoro::Task<Result<std::vector<PosCustomerEntity>>> searchCustomersRemote(QString text) = 0;
    virtual QCoro::Task<Result<PosCustomerEntity>> createCustomer(std::optional<QString> email, QString firstName,
                                                                  QString lastName, QString phoneNumber) = 0;
};

} // namespace tavrin::pos
