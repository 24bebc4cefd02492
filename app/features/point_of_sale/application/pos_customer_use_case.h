/*
 * Forwards customer calls to the shared order repository and returns its handles and tasks
 * directly, keeping no customer data itself. The methods are virtual, so a subclass can replace
 * them.
 */
#pragma once

#include "features/point_of_sale/domain/repositories/pos_order_repository_contract.h"

#include <memory>

namespace tavrin::pos {

// The customers container's access: the local list, the backend's search and the offline creation.
class PosCustomerUseCase {
public:
    explicit PosCustomerUseCase(std::shared_ptr<PosOrderRepositoryContract> repository) : m_repo(std::move(repository)) {}
    virtual ~PosCustomerUseCase() = default;

    virtual WatchHandle watchCustomers(QObject* context, ListSink<PosCustomerEntity> sink)
    {
        return m_repo->watchCustomers(context, std::move(sink));
    }
    virtual QCoro::Task<Result<std::vector<PosCustomerEntity>>> searchCustomersRemote(QString query)
    {
        return m_repo->searchCustomersRemote(std::move(query));
    }
    virtual QCoro::Task<Result<PosCustomerEntity>> createCustomer(QString phoneNumber, QString firstName, QString lastName,
                                                                  std::optional<QString> email)
    {
        // The repository takes the email first and the phone last, the reverse of this method's
        // ends. The values are all text, so a swapped pair would still compile and store a phone
        // number as a name.
        return m_repo->createCustomer(std::move(email), std::move(firstName), std::move(lastName), std::move(phoneNumber));
    }

private:
    std::shared_ptr<PosOrderRepositoryContract> m_repo;
};

} // namespace tavrin::pos
