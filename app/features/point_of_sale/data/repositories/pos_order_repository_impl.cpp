/*
 * Checks and forwards sale and customer writes to the local-first writer, and turns the raw JSON
 * of a remote customer search into entities.
 */
#include "features/point_of_sale/data/repositories/pos_order_repository_impl.h"

#include "features/point_of_sale/data/mappers/pos_mappers.h"

#include <QJsonArray>

namespace tavrin::pos {

// The check comes before the writer is called, so a refused sale leaves nothing behind. The clock
// is read once, here, and handed over with the order.
QCoro::Task<Result<qint64>> PosOrderRepositoryImpl::createOrder(CreateOrderParams params)
{
    // A tax invoice without its QR payload is not a valid sale: refuse it rather than store it.
    if (!params.qrCodeData || params.qrCodeData->isEmpty())
        co_return fail(Failure::local(kMissingQr));
    auto task = m_writer->createOrder(std::move(params), m_now());
    co_return co_await std::move(task);
}

QCoro::Task<Result<PosCustomerEntity>> PosOrderRepositoryImpl::createCustomer(std::optional<QString> email, QString firstName,
                                                                             QString lastName, QString phoneNumber)
{
    return m_writer->createCustomer(std::move(email), std::move(firstName), std::move(lastName), std::move(phoneNumber));
}

// Keeps the order of the reply. Entries that are not JSON objects are skipped, but one object that
// fails to parse fails the whole search, and the customers read before it are dropped.
QCoro::Task<Result<std::vector<PosCustomerEntity>>> PosOrderRepositoryImpl::searchCustomersRemote(QString text)
{
    auto task = m_writer->searchCustomersRemote(std::move(text));
    auto found = co_await std::move(task);
    if (!found)
        co_return fail(found.error());
    std::vector<PosCustomerEntity> out;
    for (const QJsonValue& v : *found) {
        if (!v.isObject())
            continue;
        auto customer = PosCustomerEntity::fromJson(v.toObject());
        if (!customer)
            co_return fail(customer.error());
        out.push_back(*customer);
    }
    co_return out;
}

} // namespace tavrin::pos
