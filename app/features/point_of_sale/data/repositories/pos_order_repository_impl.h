#pragma once

#include "features/point_of_sale/data/datasources/pos_order_local_data_source.h"
#include "features/point_of_sale/domain/repositories/local_sale_writer.h"
#include "features/point_of_sale/domain/repositories/pos_order_repository_contract.h"

#include <memory>

namespace tavrin::pos {

// The sale write refuses a sale without its tax QR payload and hands the rest to the
// local-first writer; the watches come from the local data source.
class PosOrderRepositoryImpl final : public PosOrderRepositoryContract {
public:
    // `now` is the trusted clock: every row of a sale carries the one instant read at its start.
    PosOrderRepositoryImpl(std::shared_ptr<PosOrderLocalDataSource> local, std::shared_ptr<LocalSaleWriter> writer,
                           std::function<QDateTime()> now)
        : m_local(std::move(local)), m_writer(std::move(writer)), m_now(std::move(now))
    {
    }

    QCoro::Task<Result<qint64>> createOrder(CreateOrderParams params) override;
    WatchHandle watchAllOrders(QObject* context, ListSink<PosOrderEntity> sink) override
    {
        return m_local->watchAllOrders(context, std::move(sink));
    }
    WatchHandle watchOrderById(qint64 orderId, QObject* context, ValueSink<std::optional<PosOrderEntity>> sink) override
    {
        return m_local->watchOrderById(orderId, context, std::move(sink));
    }
    WatchHandle watchOrderItems(qint64 orderId, QObject* context, ListSink<PosOrderDetailsEntity> sink) override
    {
        return m_local->watchOrderItems(orderId, context, std::move(sink));
    }
    WatchHandle watchOrderTenders(qint64 orderId, QObject* context, ListSink<TenderEntity> sink) override
    {
        return m_local->watchOrderTenders(orderId, context, std::move(sink));
    }
    WatchHandle watchCustomers(QObject* context, ListSink<PosCustomerEntity> sink) override
    {
        return m_local->watchCustomers(context, std::move(sink));
    }
    QCoro::Task<Result<std::vector<PosCustomerEntity>>> searchCustomersRemote(QString text) override;
    QCoro::Task<Result<PosCustomerEntity>> createCustomer(std::optional<QString> email, QString firstName, QString lastName,
                                                          QString phoneNumber) override;

    static inline const QString kMissingQr = QStringLiteral("A sale cannot be stored without its tax QR payload");

private:
    std::shared_ptr<PosOrderLocalDataSource> m_local;
    std::shared_ptr<LocalSaleWriter> m_writer;
    std::function<QDateTime()> m_now;
};

} // namespace tavrin::pos
