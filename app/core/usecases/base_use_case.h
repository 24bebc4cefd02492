#pragma once

#include "core/failures/failure.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace tavrin {

// The parameter of a use case that takes none.
struct NoParams {
    bool operator==(const NoParams&) const = default;
};

// The base of every use case: one optional parameter in, a failure or the result out.
template <class T, class Params = NoParams>
class BaseUseCase {
public:
    virtual ~BaseUseCase() = default;
    virtual QCoro::Task<Result<T>> call(std::optional<Params> params = std::nullopt) = 0;

protected:
    // A use case that needs its parameter treats a missing one as a programming error.
    static const Params& require(const std::optional<Params>& params)
    {
        if (!params)
            throw std::logic_error("use case called without its parameter");
        return *params;
    }
};

} // namespace tavrin
