/*
 * Wraps the sign-in repositories in small callable objects, so that a caller can hold a single
 * operation instead of a whole repository. The backend operations go through AuthRepository and
 * the stored credentials through AuthCacheRepository. Nothing here joins the two: a login does not
 * store credentials and a sign-out does not clear them, so the caller has to make those calls
 * itself, in the order it needs.
 */
#pragma once

#include "features/authenticate/domain/repositories/auth_cache_repository.h"
#include "features/authenticate/domain/repositories/auth_repository.h"

#include <memory>

namespace tavrin::authenticate {

// One use case per operation; each forwards to its repository and returns its result unchanged.
class LogInUseCase {
public:
    // The pointer is used without a null test on each call, so a real repository must be passed
    // in.
    explicit LogInUseCase(std::shared_ptr<AuthRepository> r) : m_r(std::move(r)) {}
    // Not a coroutine: the parameters are moved into the repository's by-value argument and its
    // task is handed straight back, so no second coroutine frame is created here.
    QCoro::Task<Result<UserEntity>> operator()(LoginParams p) { return m_r->signIn(std::move(p)); }

private:
    std::shared_ptr<AuthRepository> m_r;
};

class RequestOtpSendUsecase {
public:
    explicit RequestOtpSendUsecase(std::shared_ptr<AuthRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<OtpEntity>> operator()(SendOtpRequestParams p) { return m_r->otpRequest(std::move(p)); }

private:
    std::shared_ptr<AuthRepository> m_r;
};

class VerifyOtpUsecase {
public:
    explicit VerifyOtpUsecase(std::shared_ptr<AuthRepository> r) : m_r(std::move(r)) {}
    // On success the object is the message taken from the backend's answer, not the whole answer.
    QCoro::Task<Result<QJsonObject>> operator()(OtpVerifyParams p) { return m_r->verifyOtp(std::move(p)); }

private:
    std::shared_ptr<AuthRepository> m_r;
};

class SetNewPasswordUseCase {
public:
    explicit SetNewPasswordUseCase(std::shared_ptr<AuthRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<QJsonObject>> operator()(CreatePasswordParams p) { return m_r->setNewPassword(std::move(p)); }

private:
    std::shared_ptr<AuthRepository> m_r;
};

class SignOutUseCase {
public:
    explicit SignOutUseCase(std::shared_ptr<AuthRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<ApiResponse>> operator()() { return m_r->signOut(); }

private:
    std::shared_ptr<AuthRepository> m_r;
};

class HasCachedCredentialsUseCase {
public:
    explicit HasCachedCredentialsUseCase(std::shared_ptr<AuthCacheRepository> r) : m_r(std::move(r)) {}
    // A plain bool, so a failed read looks the same as no entry. Where the difference matters,
    // LoadCredentialsUseCase tells them apart.
    QCoro::Task<bool> operator()() { return m_r->has(); }

private:
    std::shared_ptr<AuthCacheRepository> m_r;
};

class LoadCredentialsUseCase {
public:
    explicit LoadCredentialsUseCase(std::shared_ptr<AuthCacheRepository> r) : m_r(std::move(r)) {}
    // Three outcomes to handle: a failure, a success with an empty optional when nothing is
    // stored, and a success with credentials.
    QCoro::Task<Result<std::optional<CachedCredentials>>> operator()() { return m_r->load(); }

private:
    std::shared_ptr<AuthCacheRepository> m_r;
};

class CacheCredentialsUseCase {
public:
    explicit CacheCredentialsUseCase(std::shared_ptr<AuthCacheRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<void>> operator()(CachedCredentials c) { return m_r->store(std::move(c)); }

private:
    std::shared_ptr<AuthCacheRepository> m_r;
};

class ClearCredentialsUseCase {
public:
    explicit ClearCredentialsUseCase(std::shared_ptr<AuthCacheRepository> r) : m_r(std::move(r)) {}
    QCoro::Task<Result<void>> operator()() { return m_r->clear(); }

private:
    std::shared_ptr<AuthCacheRepository> m_r;
};

// The use cases the sign-in container calls, each the locator's one instance.
struct AuthUseCases {
    // The pointers start out null, so whoever builds this struct must fill each one before it is
    // called.
    std::shared_ptr<LogInUseCase> logIn;
    std::shared_ptr<RequestOtpSendUsecase> requestOtp;
    std::shared_ptr<VerifyOtpUsecase> verifyOtp;
    std::shared_ptr<SetNewPasswordUseCase> setPassword;
    std::shared_ptr<SignOutUseCase> signOut;
    std::shared_ptr<HasCachedCredentialsUseCase> hasCached;
    std::shared_ptr<LoadCredentialsUseCase> loadCached;
    std::shared_ptr<CacheCredentialsUseCase> cacheCredentials;
    std::shared_ptr<ClearCredentialsUseCase> clearCached;
};

} // namespace tavrin::authenticate
