#pragma once

#include "core/app_session/data/app_session_prefs.h"
#include "core/app_session/domain/session_token_link.h"
#include "core/app_session/view/state/session_port.h"
#include "core/state/bloc.h"
#include "features/authenticate/application/auth_usecases.h"
#include "features/authenticate/view/state/auth_state.h"

#include <functional>

namespace tavrin::authenticate {

using session::FailureRef;
using session::AppSessionEvent;
using session::AppSessionPrefs;
using session::SessionPort;
using session::SessionTokenLink;
using session::SnapshotPtr;

// The one app-wide sign-in container. Events take turns in arrival order: a sign-out sent while
// a sign-in runs waits for it, and the reverse.
class AuthBloc : public Bloc<AuthEvent::Variant, AuthFeatureState> {
public:
    // Whether this computer offers a biometric unlock; none: it does not.
    using BiometricCheck = std::function<QCoro::Task<bool>()>;

    AuthBloc(AuthUseCases useCases, std::shared_ptr<SessionPort> session, std::shared_ptr<SessionTokenLink> tokens,
             std::shared_ptr<AppSessionPrefs> prefs, BiometricCheck biometricAvailable = {}, QObject* parent = nullptr);

protected:
    // An escaped error (a secure store refusing the token, say) fails the flow that was loading.
    std::optional<AuthFeatureState> stateForError(const QString& error) const override;

private:
    using E = AuthEvent;
    QCoro::Task<> onStarted(const E::Started&, Emitter emit);
    QCoro::Task<> onLogin(const E::LoginRequest&, Emitter emit);
    QCoro::Task<> onBiometricLogin(const E::BiometricLogin&, Emitter emit);
    QCoro::Task<> onCheckCached(const E::CheckCachedCredentials&, Emitter emit);
    QCoro::Task<> onLogout(const E::LogoutRequest&, Emitter emit);
    QCoro::Task<> onRequestReset(const E::RequestIdentityReset&, Emitter emit);
    QCoro::Task<> onResend(const E::ResendOtp&, Emitter emit);
    QCoro::Task<> onVerify(const E::VerifyOtp&, Emitter emit);
    QCoro::Task<> onSetPassword(const E::SetPassword&, Emitter emit);
    // Writes the user token (and clears the location token when asked); the failure, or none.
    // Credentials are kept for a biometric re-login only, so only where one is offered.
    QCoro::Task<bool> mayKeepCredentials() const;
    QCoro::Task<FailureRef> writeTokens(std::optional<QString> userToken, bool clearLocationToken);

    AuthUseCases m_useCases;
    std::shared_ptr<SessionPort> m_session;
    std::shared_ptr<SessionTokenLink> m_tokens;
    std::shared_ptr<AppSessionPrefs> m_prefs;
    BiometricCheck m_biometricAvailable;
    bool m_nextIsBiometric = false;
};

} // namespace tavrin::authenticate
