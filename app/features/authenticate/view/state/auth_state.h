/*
 * Holds the state that the sign-in container publishes and the events it accepts, all as values
 * that can be compared. The state has two independent halves, one for access and one for the
 * password reset, each with its own AuthFlow, so one can load or fail without disturbing the
 * other. A handler does not edit a published state: mapAccess and mapReset copy it, replace one
 * half and return the copy.
 */
#pragma once

#include "core/constant/enums/auth_status.h"
#include "core/failures/failure_ref.h"
#include "core/app_session/domain/sign_in/auth_params.h"

#include <memory>
#include <optional>
#include <variant>

namespace tavrin::authenticate {

using session::FailureRef;

// Progress of one operation; a failure compares by identity, so each new failure is published.
class AuthFlow {
public:
    enum class Kind { idle, loading, loaded, failure };
    static AuthFlow idle() { return AuthFlow(Kind::idle, nullptr); }
    static AuthFlow loading() { return AuthFlow(Kind::loading, nullptr); }
    static AuthFlow loaded() { return AuthFlow(Kind::loaded, nullptr); }
    static AuthFlow failed(FailureRef f) { return AuthFlow(Kind::failure, std::move(f)); }

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const FailureRef& failure() const { return m_failure; }
    [[nodiscard]] QString toString() const;
    bool operator==(const AuthFlow&) const = default;

private:
    // Private, so a flow is built through the factories above, which pair idle, loading and loaded
    // with a null failure.
    AuthFlow(Kind k, FailureRef f) : m_kind(k), m_failure(std::move(f)) {}
    Kind m_kind;
    FailureRef m_failure;
};

struct AuthState {
    AuthStatus status = AuthStatus::unknown;
    AuthFlow flow = AuthFlow::idle();
    bool hasCachedCredentials = false;

    // Always drops to guest, whatever the status was: {authenticated, loaded, true} becomes
    // {guest, failure, true}. A caller that has to keep the status must set flow alone, as
    // AuthBloc::stateForError does.
    [[nodiscard]] AuthState failed(FailureRef f) const { return {AuthStatus::guest, AuthFlow::failed(std::move(f)), hasCachedCredentials}; }
    [[nodiscard]] QString toString() const;
    bool operator==(const AuthState&) const = default;
};

// Gathers the results of the reset steps as they come in. failed() changes the flow only, so param
// and verifiedOtp survive an error and the same step can be tried again.
struct IdentityResetState {
    bool isOtpExp = false;
    std::optional<QString> otpExpTime;
    std::optional<SendOtpRequestParams> param;
    std::optional<QString> verifiedOtp; // never in the text form
    AuthFlow flow = AuthFlow::idle();

    [[nodiscard]] IdentityResetState failed(FailureRef f) const
    {
        auto copy = *this;
        copy.flow = AuthFlow::failed(std::move(f));
        return copy;
    }
    [[nodiscard]] QString toString() const;
    bool operator==(const IdentityResetState&) const = default;
};

struct AuthFeatureState {
    AuthState accessState;
    IdentityResetState identityReset;

    // f gets the current half and must return a complete new one. A lambda that builds the half
    // from scratch loses what it does not pass on, which is why onLogout hands
    // a.hasCachedCredentials along.
    template <class F>
    [[nodiscard]] AuthFeatureState mapAccess(F&& f) const
    {
        auto copy = *this;
        copy.accessState = f(accessState);
        return copy;
    }
    template <class F>
    [[nodiscard]] AuthFeatureState mapReset(F&& f) const
    {
        auto copy = *this;
        copy.identityReset = f(identityReset);
        return copy;
    }
    [[nodiscard]] QString toString() const;
    bool operator==(const AuthFeatureState&) const = default;
};

struct AuthEvent {
    struct Started {
        [[nodiscard]] QString toString() const { return QStringLiteral("AuthEvent.started()"); }
        bool operator==(const Started&) const = default;
    };
    // LoginParams compares by identity.
    struct LoginRequest {
        std::shared_ptr<const LoginParams> params;
        // Makes a new shared object on each call, so two requests with the same identifier and
        // password still compare as different.
        static LoginRequest of(LoginParams p) { return {std::make_shared<const LoginParams>(std::move(p))}; }
        [[nodiscard]] QString toString() const;
        bool operator==(const LoginRequest&) const = default;
    };
    struct RequestIdentityReset {
        SendOtpRequestParams param;
        [[nodiscard]] QString toString() const;
        bool operator==(const RequestIdentityReset&) const = default;
    };
    struct ResendOtp {
        [[nodiscard]] QString toString() const { return QStringLiteral("AuthEvent.resendOto()"); }
        bool operator==(const ResendOtp&) const = default;
    };
    struct VerifyOtp {
        QString otp;
        // The code is left out of the text form, as the password is in SetPassword below.
        [[nodiscard]] QString toString() const { return QStringLiteral("AuthEvent.verifyOtp()"); }
        bool operator==(const VerifyOtp&) const = default;
    };
    struct SetPassword {
        QString password;
        [[nodiscard]] QString toString() const { return QStringLiteral("AuthEvent.setPassword()"); }
        bool operator==(const SetPassword&) const = default;
    };
    struct LogoutRequest {
        // True makes onLogout skip the server call; the local sign-out is the same either way.
        bool isTokenExpired = false;
        [[nodiscard]] QString toString() const;
        bool operator==(const LogoutRequest&) const = default;
    };
    struct CheckCachedCredentials {
        [[nodiscard]] QString toString() const { return QStringLiteral("AuthEvent.checkCachedCredentials()"); }
        bool operator==(const CheckCachedCredentials&) const = default;
    };
    struct BiometricLogin {
        [[nodiscard]] QString toString() const { return QStringLiteral("AuthEvent.biometricLogin()"); }
        bool operator==(const BiometricLogin&) const = default;
    };

    using Variant = std::variant<Started, LoginRequest, RequestIdentityReset, ResendOtp, VerifyOtp, SetPassword,
                                 LogoutRequest, CheckCachedCredentials, BiometricLogin>;
};

} // namespace tavrin::authenticate
