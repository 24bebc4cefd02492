#pragma once

#include "core/components/database/src/tables/all_tables.h"

#include <QJsonArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <expected>
#include <optional>
#include <vector>

namespace tavrin::pos {

// The sync layer's local-first writes and the backend's customer search, as the till uses
// them. The composition hands the sync engine's implementation in; failures are texts.
class LocalSaleWriter {
public:
    virtual ~LocalSaleWriter() = default;
    // `order` without id and uuid, lines and tenders without order id; gives the temporary id.
    virtual QCoro::Task<std::expected<qint64, QString>> createOrder(db::OrdersCompanion order,
                                                                   std::vector<db::OrderItemsCompanion> lines,
                                                                   std::vector<db::OrderTendersCompanion> tenders) = 0;
    // An existing customer with the same phone key, or a new one under a temporary id.
    virtual QCoro::Task<std::expected<db::Customer, QString>> createCustomer(std::optional<QString> email, QString firstName,
                                                                            QString lastName, QString phoneNumber) = 0;
    // The backend's raw records; the ones found are cached locally.
    virtual QCoro::Task<std::expected<QJsonArray, QString>> searchCustomersRemote(QString text) = 0;
};

} // namespace tavrin::pos
