#include "features/point_of_sale/data/repositories/pos_order_repository_impl.h"

#include "features/point_of_sale/data/mappers/pos_mappers.h"

#include <QJsonArray>

namespace tavrin::pos {

namespace {

// The text the till's screens show after "Order failed: ": a local failure's own cause, any
// other in full.
QString textOf(const Failure& f)
{
    return f == Failure::local(f.exception.cause()) ? f.exception.cause() : f.toString();
}

} // namespace

QCoro::Task<std::expected<qint64, QString>> PosOrderRepositoryImpl::createOrder(CreateOrderParams params)
{
    // A tax invoice without its QR payload is not a valid sale: refuse it rather than store it.
    if (!params.qrCodeData || params.qrCodeData->isEmpty())
        co_return std::unexpected(kMissingQr);
    auto task = m_writer->createOrder(std::move(params), m_now());
    auto written = co_await std::move(task);
    if (!written)
        co_return std::unexpected(textOf(written.error()));
    co_return *written;
}

QCoro::Task<std::expected<PosCustomerEntity, QString>> PosOrderRepositoryImpl::createCustomer(std::optional<QString> email,
                                                                                           QString firstName, QString lastName,
                                                                                           QString phoneNumber)
{
    auto task = m_writer->createCustomer(std::move(email), std::move(firstName), std::move(lastName), std::move(phoneNumber));
    auto customer = co_await std::move(task);
    if (!customer)
        co_return std::unexpected(textOf(customer.error()));
    co_return *customer;
}

QCoro::Task<std::expected<std::vector<PosCustomerEntity>, QString>> PosOrderRepositoryImpl::searchCustomersRemote(QString text)
{
    auto task = m_writer->searchCustomersRemote(std::move(text));
    auto found = co_await std::move(task);
    if (!found)
        co_return std::unexpected(textOf(found.error()));
    std::vector<PosCustomerEntity> out;
    for (const QJsonValue& v : *found) {
        if (!v.isObject())
            continue;
        auto customer = PosCustomerEntity::fromJson(v.toObject());
        if (!customer)
            co_return std::unexpected(customer.error());
        out.push_back(*customer);
    }
    co_return out;
}

} // namespace tavrin::pos
