/*
 * Stands in for the sign-in backend and the store of remembered credentials, so tests can script
 * the answers and check the order of calls. Both fakes can append to a `log` list they do not own;
 * pointing them at the same QStringList interleaves their entries, the cache's marked by a
 * "cache:" prefix. Backend operations without a script fail with a server error, except sign-out,
 * which succeeds.
 */
#pragma once

#include "features/authenticate/domain/repositories/auth_cache_repository.h"
#include "features/authenticate/domain/repositories/auth_repository.h"
#include "core/time/clock.h"

#include <QStringList>
#include <functional>

namespace tavrin::session::testing {

using authenticate::AuthCacheRepository;
using authenticate::AuthRepository;
using authenticate::CachedCredentials;
using authenticate::CreatePasswordParams;
using authenticate::LoginParams;
using authenticate::OtpEntity;
using authenticate::OtpVerifyParams;
using authenticate::SendOtpRequestParams;


// Hands `body` both to the exception and to the Failure made from it, so a scripted refusal
// carries the status and JSON the test named.
inline Failure backendFailure(int status, QJsonObject body = {})
{
    auto e = RestClientException::customBackend(L10nText{QStringLiteral("Refused"), QStringLiteral("مرفوض")}, status, body);
    return Failure::fromException(e, body);
}

// Scripted answers per operation; every call is recorded in `log`.
class FakeAuthRepository final : public AuthRepository {
public:
    std::function<Result<UserEntity>(const LoginParams&)> signInAnswer;
    std::function<Result<OtpEntity>(const SendOtpRequestParams&)> otpAnswer;
    std::function<Result<QJsonObject>(const OtpVerifyParams&)> verifyAnswer;
    std::function<Result<QJsonObject>(const CreatePasswordParams&)> passwordAnswer;
    QStringList* log = nullptr;
    QStringList calls;
    TimerFactory* timers = nullptr;
    // Takes effect only when `timers` is set too; at zero, signIn() answers without suspending.
    int signInLatencyMs = 0;

    QCoro::Task<Result<UserEntity>> signIn(LoginParams p) override
    {
        // Recorded before the delay, so a test can see the call while its answer is still held
        // back.
        record(QStringLiteral("signIn:") + p.identifier);
        if (timers && signInLatencyMs)
            co_await delay(*timers, signInLatencyMs);
        // The script is looked up after the delay, so it may still be set or replaced while the
        // sign-in is pending.
        co_return signInAnswer ? signInAnswer(p) : fail(Failure::serverError());
    }
    QCoro::Task<Result<OtpEntity>> otpRequest(SendOtpRequestParams p) override
    {
        record(QStringLiteral("otpRequest:") + p.phoneNumber);
        co_return otpAnswer ? otpAnswer(p) : fail(Failure::serverError());
    }
    QCoro::Task<Result<QJsonObject>> verifyOtp(OtpVerifyParams p) override
    {
        record(QStringLiteral("verifyOtp:") + p.otp);
        co_return verifyAnswer ? verifyAnswer(p) : fail(Failure::serverError());
    }
    QCoro::Task<Result<QJsonObject>> setNewPassword(CreatePasswordParams p) override
    {
        record(QStringLiteral("setNewPassword:") + p.otp);
        co_return passwordAnswer ? passwordAnswer(p) : fail(Failure::serverError());
    }
    QCoro::Task<Result<ApiResponse>> signOut() override
    {
        record(QStringLiteral("signOut"));
        co_return ApiResponse{};
    }

private:
    void record(const QString& s)
    {
        calls << s;
        if (log)
            *log << s;
    }
};

class FakeAuthCache final : public AuthCacheRepository {
public:
    std::optional<CachedCredentials> kept;
    // While set, store() answers with this failure and `kept` stays as it was.
    std::optional<Failure> storeFailure;
    std::optional<Failure> clearFailure;
    QStringList* log = nullptr;
    std::function<void()> onStore;

    QCoro::Task<bool> has() override { co_return kept.has_value(); }
    QCoro::Task<Result<std::optional<CachedCredentials>>> load() override { co_return Result<std::optional<CachedCredentials>>(kept); }
    QCoro::Task<Result<void>> store(CachedCredentials c) override
    {
        // Runs before the entry is logged and before `kept` changes, so the hook still sees the
        // earlier credentials.
        if (onStore)
            onStore();
        if (log)
            *log << QStringLiteral("cache:") + c.identifier;
        if (storeFailure)
            co_return fail(*storeFailure);
        kept = c;
        co_return Result<void>{};
    }
    QCoro::Task<Result<void>> clear() override
    {
        if (log)
            *log << QStringLiteral("cache:clear");
        // The attempt is already logged by now, so a refused clear shows in the log although
        // `kept` survives.
        if (clearFailure)
            co_return fail(*clearFailure);
        kept.reset();
        co_return Result<void>{};
    }
};

} // namespace tavrin::session::testing
