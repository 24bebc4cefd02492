#pragma once

#include "core/constant/enums/api_constants_enum.h"
#include "features/point_of_sale/domain/entities/pos_order_entities.h"
#include "features/point_of_sale/domain/entities/pos_session_context.h"
#include "features/point_of_sale/domain/entities/receipt_data.h"

#include <optional>
#include <vector>

namespace tavrin::pos {

// The order history's narrowing and the reprint of a stored order's receipt.
struct OrderHistoryRules {
    // "completed" in any case is completed; every other status is in progress.
    [[nodiscard]] static OrderStatusType statusFor(const PosOrderEntity& order);
    // The orders, in their order, whose customer name, phone or reference contains the query (in
    // any case; the query is trimmed) and that pass the filter.
    [[nodiscard]] static std::vector<PosOrderEntity> apply(const std::vector<PosOrderEntity>& orders, OrderFilter filter,
                                                           const QString& query, std::optional<qint64> currentSessionId);

    // The stored order's receipt: its own figures, reference and time, the seller of the app
    // session now, the till session's cashier ("Cashier" without one, never the signed-in
    // account), the stored QR payload when it carries the printed total and VAT (else one built
    // from those at the sale's time) and no change.
    [[nodiscard]] static ReceiptData receiptFor(const PosOrderEntity& order, const std::vector<PosOrderDetailsEntity>& lines,
                                                const std::vector<TenderEntity>& tenders, const PosSessionContext& session,
                                                const std::optional<QString>& cashier,
                                                bool arabic);
    // Approved and idle tenders; none left gives one of the stored method for the total due.
    [[nodiscard]] static std::vector<ReceiptTender> receiptTenders(const PosOrderEntity& order,
                                                                   const std::vector<TenderEntity>& tenders, bool arabic);
    // The English name, else the first one, else "--".
    [[nodiscard]] static QString lineName(const QJsonObject& names);
};

} // namespace tavrin::pos
