/*
 * Runs start-up, sign-in, sign-out and the password reset as coroutine handlers, one for each
 * event type, which call the use cases and emit new states. Sign-in and sign-out write in a fixed
 * order: the tokens first, then the stored logged-in flag, then the session event, and the final
 * status last. The reset handlers build on each other through the state: a request leaves its
 * parameters there, a verified code is added to them, and setting the password needs both. Errors
 * that a handler does not catch are turned into a failed flow by stateForError.
 */
#include "features/authenticate/view/state/auth_bloc.h"

#include "features/authenticate/data/repositories/auth_cache_repository_impl.h"

namespace tavrin::authenticate {

using session::checkStored;
using session::escapedFailure;
using session::share;
namespace {

// The body held by the failure itself wins over the one its exception carries. There may be
// neither, so callers have to allow for an empty result.
std::optional<QJsonObject> bodyOf(const Failure& f)
{
    if (f.errorBody)
        return f.errorBody;
    return f.exception.error();
}

// Only a JSON true counts as expired. No body, no such key, the string "true" or the number 1 all
// read as false.
bool readIsExpired(const Failure& f)
{
    const auto body = bodyOf(f);
    const QJsonValue v = body ? body->value(QLatin1String("is_expired")) : QJsonValue();
    return v.isBool() && v.toBool();
}

// The backend has been seen to spell the key "otp_exires_at"; that spelling wins when present.
std::optional<QString> readExpiresAt(const Failure& f)
{
    const auto body = bodyOf(f);
    if (!body)
        return std::nullopt;
    QJsonValue v = body->value(QLatin1String("otp_exires_at"));
    // A missing key reads as undefined and an explicit null as null; both fall back to the other
    // spelling. A value of another type, a number say, does not fall back and ends as no expiry
    // time.
    if (v.isUndefined() || v.isNull())
        v = body->value(QLatin1String("otp_expires_at"));
    return v.isString() ? std::optional(v.toString()) : std::nullopt;
}

} // namespace

QCoro::Task<bool> AuthBloc::mayKeepCredentials() const
{
    // Calling an empty std::function throws, so a missing check is answered here as "no
    // biometrics".
    if (!m_biometricAvailable)
        co_return false;
    co_return co_await m_biometricAvailable();
}

// A secure store that refuses a token is the secure-storage failure, not a generic one.
QCoro::Task<FailureRef> AuthBloc::writeTokens(std::optional<QString> userToken, bool clearLocationToken)
{
    // A throw from either write becomes a returned failure, so the caller can end its flow in the
    // ordinary way. A null reference means success. If the user token is refused, the location
    // token is not touched.
    try {
        co_await m_tokens->setUserToken(std::move(userToken));
        if (clearLocationToken)
            co_await m_tokens->setLocationToken(std::nullopt);
    } catch (const std::exception& e) {
        co_return share(AuthCacheRepositoryImpl::storageFailure(QString::fromUtf8(e.what())));
    }
    co_return FailureRef{};
}

AuthBloc::AuthBloc(AuthUseCases useCases, std::shared_ptr<SessionPort> session, std::shared_ptr<SessionTokenLink> tokens,
                   std::shared_ptr<AppSessionPrefs> prefs, BiometricCheck biometricAvailable, QObject* parent)
    : Bloc(AuthFeatureState{}, QStringLiteral("AuthBloc"), parent), m_useCases(std::move(useCases)),
      m_session(std::move(session)), m_tokens(std::move(tokens)), m_prefs(std::move(prefs)),
      m_biometricAvailable(std::move(biometricAvailable))
{
    // Handlers change the tokens, the flag and the session in several steps with waits in between.
    // Run side by side, a sign-in and a sign-out could mix those steps and leave a flag that does
    // not match the tokens.
    setContainerPolicy(ContainerPolicy::inArrivalOrder);
    on<E::Started>([this](const E::Started& e, Emitter em) { return onStarted(e, em); });
    on<E::LoginRequest>([this](const E::LoginRequest& e, Emitter em) { return onLogin(e, em); });
    on<E::BiometricLogin>([this](const E::BiometricLogin& e, Emitter em) { return onBiometricLogin(e, em); });
    on<E::CheckCachedCredentials>([this](const E::CheckCachedCredentials& e, Emitter em) { return onCheckCached(e, em); });
    on<E::LogoutRequest>([this](const E::LogoutRequest& e, Emitter em) { return onLogout(e, em); });
    on<E::RequestIdentityReset>([this](const E::RequestIdentityReset& e, Emitter em) { return onRequestReset(e, em); });
    on<E::ResendOtp>([this](const E::ResendOtp& e, Emitter em) { return onResend(e, em); });
    on<E::VerifyOtp>([this](const E::VerifyOtp& e, Emitter em) { return onVerify(e, em); });
    on<E::SetPassword>([this](const E::SetPassword& e, Emitter em) { return onSetPassword(e, em); });
}

std::optional<AuthFeatureState> AuthBloc::stateForError(const QString& error) const
{
    const FailureRef failure = escapedFailure(error);
    AuthFeatureState s = state();
    // The loading flow tells which half of the state the error belongs to. The reset half is asked
    // first; everything else lands on the access half, including an error from a handler that sets
    // no loading flow, such as onStarted.
    if (s.identityReset.flow.kind() == AuthFlow::Kind::loading)
        s.identityReset = s.identityReset.failed(failure);
    else
        s.accessState.flow = AuthFlow::failed(failure); // the status stays what it was
    return s;
}

QCoro::Task<> AuthBloc::onStarted(const E::Started&, Emitter emit)
{
    const bool keepsCredentials = co_await mayKeepCredentials();
    // A keyring that refuses (or does not answer in time) is said on the sign-in page: signing
    // in needs it to keep the token.
    FailureRef refused;
    if (!keepsCredentials) {
        // A password kept by an earlier version serves nothing here: remove it.
        const Result<void> cleared = co_await (*m_useCases.clearCached)();
        if (emit.isDone())
            co_return;
        // Held back rather than emitted here: it is shown only if the start ends as guest. A user
        // who is logged in does not see it.
        if (!cleared)
            refused = share(cleared.error());
        emit(emit.state().mapAccess([](AuthState a) {
            a.hasCachedCredentials = false;
            return a;
        }));
    }
    // A flag that was never stored reads as not logged in.
    const bool loggedIn = m_prefs->isLoggedIn().read().value_or(false);
    if (!loggedIn) {
        emit(emit.state().mapAccess([refused](AuthState a) {
            return AuthState{AuthStatus::guest, refused ? AuthFlow::failed(refused) : AuthFlow::idle(), a.hasCachedCredentials};
        }));
        co_return;
    }
    // The stored tokens must be in the client before the router sees "authenticated".
    FailureRef unreadable;
    try {
        co_await m_tokens->hydrateTokensFromStorage();
    } catch (const std::exception& e) {
        unreadable = share(AuthCacheRepositoryImpl::storageFailure(QString::fromUtf8(e.what())));
    }
    if (emit.isDone())
        co_return;
    // A personal session acts through its user token alone: a keyring that answers without it (an
    // unlock prompt dismissed, an entry gone) leaves a session every call of which is refused.
    if (!unreadable && !m_tokens->holdsUserToken()
        && deviceModeFromName(m_prefs->deviceMode().read()) == std::optional(DeviceMode::personal))
        unreadable = share(AuthCacheRepositoryImpl::storageFailure(QStringLiteral("the keyring holds no user token")));
    // The stored logged-in flag is left as it is, so the next Started event tries to read the
    // tokens again.
    if (unreadable) {
        // Without its tokens the client cannot act for the user.
        emit(emit.state().mapAccess([unreadable](AuthState a) { return a.failed(unreadable); }));
        co_return;
    }
    emit(emit.state().mapAccess(
        [](AuthState a) { return AuthState{AuthStatus::authenticated, AuthFlow::idle(), a.hasCachedCredentials}; }));
}

QCoro::Task<> AuthBloc::onLogin(const E::LoginRequest& event, Emitter emit)
{
    // Copied before the first wait, so the rest of the coroutine does not depend on the event
    // reference. An event without parameters is sent on as empty ones.
    const LoginParams params = event.params ? *event.params : LoginParams{};
    emit(emit.state().mapAccess([](AuthState a) {
        a.flow = AuthFlow::loading();
        return a;
    }));
    // Read and cleared in one step before the first wait, so that a later typed sign-in does not
    // inherit the mark.
    const bool biometric = std::exchange(m_nextIsBiometric, false);
    Result<UserEntity> result = co_await (*m_useCases.logIn)(params);
    if (emit.isDone())
        co_return;
    if (result) {
        const UserEntity entity = *result;
        // The token comes before the flag and the SignedIn event. If the store refuses it, neither
        // of those has happened yet, and the user stays a guest with a failure to read. The false
        // leaves the location token alone.
        const FailureRef refused = co_await writeTokens(entity.token, false);
        if (emit.isDone())
            co_return;
        if (refused) {
            emit(emit.state().mapAccess([refused](AuthState a) { return a.failed(refused); }));
            co_return;
        }
        checkStored(m_prefs->isLoggedIn().set(true), m_prefs->isLoggedIn().key());
        m_session->send(AppSessionEvent::SignedIn::of(entity.user, entity.tenants));
        const bool keep = co_await mayKeepCredentials();
        if (keep) {
            CachedCredentials creds{params.identifier, params.identifierType, params.password};
            co_await (*m_useCases.cacheCredentials)(std::move(creds)); // a failed store does not fail the sign-in
        }
        if (emit.isDone())
            co_return;
        emit(emit.state().mapAccess([keep](AuthState) { return AuthState{AuthStatus::authenticated, AuthFlow::loaded(), keep}; }));
        co_return;
    }
    const FailureRef failure = share(result.error());
    // Both conditions matter. A biometric sign-in that fails with 500 keeps the stored password,
    // since the password may still be right; a typed one that fails with 401 keeps it too, since
    // the stored password was not the one tried.
    if (biometric && failure->exception.statusCode() == 401) {
        // The kept password no longer works: forget it so no biometric prompt is offered again.
        co_await (*m_useCases.clearCached)();
        emit(emit.state().mapAccess([failure](AuthState a) {
            auto f = a.failed(failure);
            f.hasCachedCredentials = false;
            return f;
        }));
        co_return;
    }
    emit(emit.state().mapAccess([failure](AuthState a) { return a.failed(failure); }));
}

// Does not sign in by itself: it loads the kept credentials and queues a LoginRequest, which
// onLogin handles once this handler has ended. A read error fails the access flow, while an empty
// store only withdraws the offer of a biometric sign-in and reports no failure.
QCoro::Task<> AuthBloc::onBiometricLogin(const E::BiometricLogin&, Emitter emit)
{
    auto loaded = co_await (*m_useCases.loadCached)();
    if (emit.isDone())
        co_return;
    if (!loaded) {
        const FailureRef failure = share(loaded.error());
        emit(emit.state().mapAccess([failure](AuthState a) { return a.failed(failure); }));
        co_return;
    }
    if (!loaded->has_value()) {
        emit(emit.state().mapAccess([](AuthState a) {
            a.hasCachedCredentials = false;
            return a;
        }));
        co_return;
    }
    const CachedCredentials c = **loaded;
    // Has to be set before add(), because onLogin reads it as it starts.
    m_nextIsBiometric = true;
    add(E::LoginRequest::of(LoginParams{c.identifier, c.type, c.password}));
}

QCoro::Task<> AuthBloc::onCheckCached(const E::CheckCachedCredentials&, Emitter emit)
{
    bool has = co_await mayKeepCredentials();
    // Where no biometrics are offered the store is not asked at all, and the answer is false.
    if (has)
        has = co_await (*m_useCases.hasCached)();
    emit(emit.state().mapAccess([has](AuthState a) {
        a.hasCachedCredentials = has;
        return a;
    }));
}

QCoro::Task<> AuthBloc::onLogout(const E::LogoutRequest& event, Emitter emit)
{
    const bool expired = event.isTokenExpired;
    emit(emit.state().mapAccess([](AuthState a) {
        a.flow = AuthFlow::loading();
        return a;
    }));
    // With an expired token the server call is skipped and only the local sign-out runs.
    if (!expired) {
        (void)co_await (*m_useCases.signOut)(); // the local sign-out goes on whatever the server says
        if (emit.isDone())
            co_return;
    }
    // Read before SignOut is sent, so the mode is that of the session being ended. In store or
    // locationPersonal mode the location token outlives the user's sign-out; in another mode, or
    // without a snapshot, it is cleared along with the user token.
    const SnapshotPtr snap = m_session->snapshot();
    const bool bound = snap && (snap->deviceMode == DeviceMode::locationPersonal || snap->deviceMode == DeviceMode::store);
    // A keyring that refuses the removal does not keep the user signed in: the client has
    // forgotten the tokens already, and the entry left behind goes at the next start.
    try {
        co_await m_tokens->setUserToken(std::nullopt);
    } catch (const std::exception&) {
    }
    if (!bound) {
        try {
            co_await m_tokens->setLocationToken(std::nullopt);
        } catch (const std::exception&) {
        }
    }
    if (emit.isDone())
        co_return;
    checkStored(m_prefs->isLoggedIn().set(false), m_prefs->isLoggedIn().key());
    m_session->send(AppSessionEvent::SignOut{});
    // hasCachedCredentials is carried over, so a biometric sign-in can still be offered after
    // signing out.
    emit(emit.state().mapAccess([](AuthState a) { return AuthState{AuthStatus::guest, AuthFlow::idle(), a.hasCachedCredentials}; }));
}

QCoro::Task<> AuthBloc::onRequestReset(const E::RequestIdentityReset& event, Emitter emit)
{
    const SendOtpRequestParams param = event.param;
    emit(emit.state().mapReset([](IdentityResetState r) {
        r.flow = AuthFlow::loading();
        r.isOtpExp = false;
        return r;
    }));
    auto result = co_await (*m_useCases.requestOtp)(param);
    if (emit.isDone())
        co_return;
    if (result) {
        const OtpEntity otp = *result;
        // mapReset calls the lambda at once, so capturing the locals by reference is enough.
        emit(emit.state().mapReset([&](IdentityResetState r) {
            r.isOtpExp = otp.isExpired;
            r.otpExpTime = otp.otpExpiresAt;
            r.param = param;
            r.flow = AuthFlow::loaded();
            return r;
        }));
        co_return;
    }
    const FailureRef failure = share(result.error());
    emit(emit.state().mapReset([&](IdentityResetState r) {
        r.isOtpExp = readIsExpired(*failure);
        r.otpExpTime = readExpiresAt(*failure);
        // On other failures param keeps its earlier value. After a first request that fails with
        // 500 it is still empty, so onResend and onVerify return without doing anything.
        if (failure->exception.statusCode() == 401)
            r.param = param; // the flow may go on to the code step
        return r.failed(failure);
    }));
}

QCoro::Task<> AuthBloc::onResend(const E::ResendOtp&, Emitter emit)
{
    const auto param = emit.state().identityReset.param;
    // Without an earlier request there is no number to send to; the event is dropped and no state
    // is emitted.
    if (!param)
        co_return;
    emit(emit.state().mapReset([](IdentityResetState r) {
        r.flow = AuthFlow::loading();
        return r;
    }));
    auto result = co_await (*m_useCases.requestOtp)(*param);
    if (emit.isDone())
        co_return;
    if (result) {
        const OtpEntity otp = *result;
        emit(emit.state().mapReset([&](IdentityResetState r) {
            r.isOtpExp = otp.isExpired;
            r.otpExpTime = otp.otpExpiresAt;
            r.flow = AuthFlow::loaded();
            return r;
        }));
        co_return;
    }
    const FailureRef failure = share(result.error());
    emit(emit.state().mapReset([&](IdentityResetState r) {
        r.isOtpExp = readIsExpired(*failure);
        r.otpExpTime = readExpiresAt(*failure);
        return r.failed(failure);
    }));
}

QCoro::Task<> AuthBloc::onVerify(const E::VerifyOtp& event, Emitter emit)
{
    const auto param = emit.state().identityReset.param;
    if (!param)
        co_return;
    const QString otp = event.otp;
    emit(emit.state().mapReset([](IdentityResetState r) {
        r.flow = AuthFlow::loading();
        return r;
    }));
    // The number comes from the request kept in the state, not from the event, so the code is
    // checked against the number it was asked for.
    OtpVerifyParams verify{param->phoneNumber, otp};
    auto result = co_await (*m_useCases.verifyOtp)(std::move(verify));
    if (emit.isDone())
        co_return;
    if (result) {
        emit(emit.state().mapReset([&](IdentityResetState r) {
            // Kept because onSetPassword has to send the code once more together with the new
            // password.
            r.verifiedOtp = otp;
            r.flow = AuthFlow::loaded();
            return r;
        }));
        co_return;
    }
    const FailureRef failure = share(result.error());
    emit(emit.state().mapReset([&](IdentityResetState r) { return r.failed(failure); }));
}

QCoro::Task<> AuthBloc::onSetPassword(const E::SetPassword& event, Emitter emit)
{
    const auto reset = emit.state().identityReset;
    // Both earlier steps must have left their result: the request its number, the verification its
    // code. If either is missing the event is dropped before the flow turns to loading.
    if (!reset.param || !reset.verifiedOtp)
        co_return;
    const QString password = event.password;
    emit(emit.state().mapReset([](IdentityResetState r) {
        r.flow = AuthFlow::loading();
        return r;
    }));
    CreatePasswordParams create{reset.param->phoneNumber, password, *reset.verifiedOtp};
    auto result = co_await (*m_useCases.setPassword)(std::move(create));
    if (emit.isDone())
        co_return;
    if (result) {
        // Only the reset half changes. Setting a password does not sign the user in; that takes a
        // LoginRequest of its own.
        emit(emit.state().mapReset([](IdentityResetState r) {
            r.flow = AuthFlow::loaded();
            return r;
        }));
        co_return;
    }
    const FailureRef failure = share(result.error());
    emit(emit.state().mapReset([&](IdentityResetState r) { return r.failed(failure); }));
}

} // namespace tavrin::authenticate
