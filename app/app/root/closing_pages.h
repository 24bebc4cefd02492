#pragma once

#include "features/point_of_sale/domain/entities/pos_cashier.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class AppProviders;
class Navigator;

namespace db {
class AppDatabase;
}
namespace pos {
struct TillEnvironment;
}

// The order history and order details pages under their routes, beside the till.
void registerOrderHistoryPages(Navigator& navigator);
// The till's close-session flow, wired to the session gate, the sync engine and printing.
void fillCloseSession(pos::TillEnvironment& env, AppProviders& providers);
// Who opened the till session now open, for the receipts and their reprints; none without one.
[[nodiscard]] std::function<QCoro::Task<std::optional<pos::PosCashier>>()> activeSessionCashier(std::shared_ptr<db::AppDatabase> database);

} // namespace tavrin
