#pragma once

#include "core/failures/failure.h"
#include "core/app_session/domain/sign_in/cached_credentials.h"

#include <qcoro/qcorotask.h>

namespace tavrin::authenticate {

// The credentials kept for re-login, in the secure store only.
class AuthCacheRepository {
public:
    virtual ~AuthCacheRepository() = default;
    virtual QCoro::Task<bool> has() = 0; // a store error reads as absent
    virtual QCoro::Task<Result<std::optional<CachedCredentials>>> load() = 0;
    virtual QCoro::Task<Result<void>> store(CachedCredentials credentials) = 0;
    virtual QCoro::Task<Result<void>> clear() = 0;
};

} // namespace tavrin::authenticate
