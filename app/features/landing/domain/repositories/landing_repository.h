#pragma once

#include "core/failures/api_response.h"
#include "core/failures/failure.h"

#include <qcoro/qcorotask.h>

namespace tavrin::landing {

// The landing's one call to the backend: the version report.
class LandingRepository {
public:
    virtual ~LandingRepository() = default;
    virtual QCoro::Task<Result<ApiResponse>> updateVersion() = 0;
};

} // namespace tavrin::landing
