#pragma once

#include "core/app_session/view/state/session_port.h"
#include "core/state/bloc.h"
#include "features/admin/domain/repositories/admin_repository.h"
#include "core/failures/failure_ref.h"

namespace tavrin::admin {

using session::FailureRef;
using session::AppSessionSnapshot;
using session::AppSessionSnapshotExt;
using session::SessionPort;
using session::SnapshotPtr;

struct AdminSessionEvent {
    struct LoginRequested {
        std::shared_ptr<const LoginParams> creds; // compared by identity
        static LoginRequested of(LoginParams p) { return {std::make_shared<const LoginParams>(std::move(p))}; }
        [[nodiscard]] QString toString() const;
        bool operator==(const LoginRequested&) const = default;
    };
    struct EndRequested {
        [[nodiscard]] QString toString() const { return QStringLiteral("AdminSessionEvent.endRequested()"); }
        bool operator==(const EndRequested&) const = default;
    };
    struct FailureAcknowledged {
        [[nodiscard]] QString toString() const { return QStringLiteral("AdminSessionEvent.failureAcknowledged()"); }
        bool operator==(const FailureAcknowledged&) const = default;
    };
    using Variant = std::variant<LoginRequested, EndRequested, FailureAcknowledged>;
};

// Administrator mode. The token lives only here, in memory; its text form never shows it.
class AdminSessionState {
public:
    enum class Kind { idle, authenticating, active, failed };
    static AdminSessionState idle() { return AdminSessionState(Kind::idle, {}, nullptr); }
    static AdminSessionState authenticating() { return AdminSessionState(Kind::authenticating, {}, nullptr); }
    static AdminSessionState active(QString token) { return AdminSessionState(Kind::active, std::move(token), nullptr); }
    static AdminSessionState failed(FailureRef f) { return AdminSessionState(Kind::failed, {}, std::move(f)); }

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool isActive() const { return m_kind == Kind::active; }
    // The token while active, none otherwise.
    [[nodiscard]] std::optional<QString> token() const { return isActive() ? std::optional(m_token) : std::nullopt; }
    [[nodiscard]] const FailureRef& failure() const { return m_failure; }
    [[nodiscard]] QString toString() const;
    bool operator==(const AdminSessionState&) const = default;

private:
    AdminSessionState(Kind k, QString t, FailureRef f) : m_kind(k), m_token(std::move(t)), m_failure(std::move(f)) {}
    Kind m_kind;
    QString m_token;
    FailureRef m_failure;
};

class AdminSessionBloc : public Bloc<AdminSessionEvent::Variant, AdminSessionState> {
public:
    AdminSessionBloc(std::shared_ptr<AdminUseCase> useCase, std::shared_ptr<SessionPort> session, QObject* parent = nullptr);
    ~AdminSessionBloc() override;

    // Cancels the session watch first, then closes.
    void closeAdmin();

protected:
    // An escaped error ends in the failed state, so the modal stops waiting.
    std::optional<AdminSessionState> stateForError(const QString& error) const override;

private:
    std::shared_ptr<AdminUseCase> m_useCase;
    std::shared_ptr<SessionPort> m_session;
    QMetaObject::Connection m_appSessionSub;
};

// Who may enter the admin panel without the credentials modal: an active administrator mode, or
// a personal-mode session whose tenant grants "change device location".
enum class AdminEntry { openPanel, askCredentials };
[[nodiscard]] AdminEntry adminEntryDecision(const AdminSessionState& admin, const AppSessionSnapshot* snapshot);

// The modal's submit: the identifier trimmed, its type detected as the sign-in form does.
[[nodiscard]] LoginParams adminLoginParams(const QString& identifier, const QString& password);
[[nodiscard]] bool adminCanSubmit(const QString& identifier, const QString& password);

} // namespace tavrin::admin
