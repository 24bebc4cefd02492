#pragma once

#include "core/failures/failure.h"
#include "features/point_of_sale/domain/entities/pos_order_entities.h"

#include <QDateTime>
#include <QJsonArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace tavrin::pos {

// The sync layer's local-first writes and the backend's customer search, as the till uses
// them. The composition hands the sync engine's implementation in.
class LocalSaleWriter {
public:
    virtual ~LocalSaleWriter() = default;
    // The sale as the till closed it, every row stamped `soldAt`; gives the temporary id.
    virtual QCoro::Task<Result<qint64>> createOrder(CreateOrderParams sale, QDateTime soldAt) = 0;
    // An existing customer with the same phone key, or a new one under a temporary id.
    virtual QCoro::Task<Result<PosCustomerEntity>> createCustomer(std::optional<QString> email, QString firstName,
                                                                  QString lastName, QString phoneNumber) = 0;
    // The backend's raw records; the ones found are cached locally.
    virtual QCoro::Task<Result<QJsonArray>> searchCustomersRemote(QString text) = 0;
};

} // namespace tavrin::pos
