/*
 * Declares the administrator sign-in as an interface, with a callable that forwards to it, so
 * callers need not know the implementation.
 */
#pragma once

#include "core/failures/failure.h"
#include "core/app_session/domain/sign_in/auth_params.h"
#include "core/app_session/domain/sign_in/user_entity.h"

#include <qcoro/qcorotask.h>

namespace tavrin::admin {

using authenticate::LoginParams;
using authenticate::UserEntity;

// Signs an administrator account in without touching the device's session.
class AdminAccessRepository {
public:
    // Virtual, so an implementation can be destroyed through a pointer to this interface.
    virtual ~AdminAccessRepository() = default;
    virtual QCoro::Task<Result<UserEntity>> adminLogin(LoginParams params) = 0;
};

class AdminUseCase {
public:
    explicit AdminUseCase(std::shared_ptr<AdminAccessRepository> r) : m_r(std::move(r)) {}
    // Moves the credentials on and returns the repository's task unchanged; the repository pointer
    // must not be null.
    QCoro::Task<Result<UserEntity>> operator()(LoginParams p) { return m_r->adminLogin(std::move(p)); }

private:
    std::shared_ptr<AdminAccessRepository> m_r;
};

} // namespace tavrin::admin
