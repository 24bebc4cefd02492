#pragma once

// What the files of the orders container share; nothing outside them includes this.

#include "core/logging/dev_log.h"
#include "features/orders/application/orders_use_cases.h"

#include <memory>

namespace tavrin::orders::bloc_internal {

DevChannelLog devLog();
QString english(const Failure& f);
QString typeText(OrderType t);

// The backend may quote the code it refused: the failure the state keeps never holds it.
QCoro::Task<Result<OrderUpdateResponseEntity>> completeWithCodeMasked(std::shared_ptr<CompleteOrderUseCase> useCase,
                                                                      CompleteOrderParams params);

} // namespace tavrin::orders::bloc_internal
