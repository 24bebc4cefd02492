/*
 * Builds the text forms of the sign-in states and of those events that carry printable data. The
 * forms nest: the feature state prints its two halves, and each half prints its flow, which adds
 * the failure when there is one.
 */
#include "features/authenticate/view/state/auth_state.h"

#include "core/app_session/support/value_text.h"

namespace tavrin::authenticate {

namespace text = session::text;

QString AuthFlow::toString() const
{
    switch (m_kind) {
    case Kind::idle:
        return QStringLiteral("AuthFlow.idle()");
    case Kind::loading:
        return QStringLiteral("AuthFlow.loading()");
    case Kind::loaded:
        return QStringLiteral("AuthFlow.loaded()");
    case Kind::failure:
        return QStringLiteral("AuthFlow.failure(failure: %1)").arg(text::of(m_failure));
    }
    // Reached only by a value outside the enumerators. Without a default label, compilers can warn
    // when a new Kind has no case here.
    return {};
}

QString AuthState::toString() const
{
    // The arg() call with several arguments fills the markers in one pass, so a "%3" inside a
    // failure's text is not replaced again.
    return QStringLiteral("AuthState(status: %1, flow: %2, hasCachedCredentials: %3)")
        .arg(authStatusText(status), flow.toString(), text::of(hasCachedCredentials));
}

QString IdentityResetState::toString() const
{
    return QStringLiteral("IdentityResetState(isOtpExp: %1, otpExpTime: %2, param: %3, flow: %4)")
        .arg(text::of(isOtpExp), text::of(otpExpTime), text::of(param), flow.toString());
}

QString AuthFeatureState::toString() const
{
    return QStringLiteral("AuthFeatureState(accessState: %1, identityReset: %2)")
        .arg(accessState.toString(), identityReset.toString());
}

QString AuthEvent::LoginRequest::toString() const
{
    return QStringLiteral("AuthEvent.loginRequest(params: %1)").arg(text::of(params));
}

QString AuthEvent::RequestIdentityReset::toString() const
{
    return QStringLiteral("AuthEvent.requestIdentityReset(param: %1)").arg(param.toString());
}

QString AuthEvent::LogoutRequest::toString() const
{
    return QStringLiteral("AuthEvent.logoutRequest(isTokenExpired: %1)").arg(text::of(isTokenExpired));
}

} // namespace tavrin::authenticate
