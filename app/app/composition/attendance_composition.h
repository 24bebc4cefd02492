#pragma once

#include "core/common/user_model.h"
#include "core/failures/failure.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::composition {

// Who has attendance at the bound location today, for another area to list (the tickets' create
// form): the roster's first page of 20, each user once, in the roster's order, by user id and
// name. The roster use case is found in the locator when the function runs.
using PresentEmployees = std::function<QCoro::Task<Result<std::vector<User>>>()>;
[[nodiscard]] PresentEmployees presentEmployees(ServiceLocator& sl);

} // namespace tavrin::composition
