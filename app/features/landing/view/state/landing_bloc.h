#pragma once

#include "core/app_session/domain/session_resettable.h"
#include "core/failures/failure_ref.h"
#include "core/state/bloc.h"
#include "features/landing/application/update_version_usecase.h"

#include <memory>
#include <variant>

namespace tavrin::landing {

using session::FailureRef;

struct LandingEvent {
    struct Started {
        [[nodiscard]] QString toString() const { return QStringLiteral("LandingEvent.started()"); }
        bool operator==(const Started&) const = default;
    };
    struct UpdateVersion {
        [[nodiscard]] QString toString() const { return QStringLiteral("LandingEvent.updateVersion()"); }
        bool operator==(const UpdateVersion&) const = default;
    };
    using Variant = std::variant<Started, UpdateVersion>;
};

// The version report's progress; no screen reads it.
class LandingState {
public:
    enum class Kind { initial, loading, loaded, error };
    static LandingState initial() { return LandingState(Kind::initial, nullptr); }
    static LandingState loading() { return LandingState(Kind::loading, nullptr); }
    static LandingState loaded() { return LandingState(Kind::loaded, nullptr); }
    static LandingState error(Failure f) { return LandingState(Kind::error, session::share(std::move(f))); }
    // Where an error escaping the report ends.
    [[nodiscard]] LandingState failedWith(Failure f) const { return error(std::move(f)); }

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const Failure* failure() const { return m_failure.get(); }
    [[nodiscard]] QString toString() const;
    // Errors are equal when their failures are.
    bool operator==(const LandingState& o) const;

private:
    LandingState(Kind k, FailureRef f) : m_kind(k), m_failure(std::move(f)) {}
    Kind m_kind;
    FailureRef m_failure;
};

// The app-wide landing container: it owns the version report and nothing else.
class LandingBloc : public Bloc<LandingEvent::Variant, LandingState>, public session::SessionResettable {
public:
    explicit LandingBloc(std::shared_ptr<UpdateVersionUseCase> updateVersion, QObject* parent = nullptr);

    // Any reset of the session sends the report again, whatever it says.
    void onSessionReset(bool hasActiveSession) override;

private:
    QCoro::Task<> onUpdateVersion(LandingEvent::UpdateVersion, Emitter emit);
    std::shared_ptr<UpdateVersionUseCase> m_updateVersion;
};

} // namespace tavrin::landing
