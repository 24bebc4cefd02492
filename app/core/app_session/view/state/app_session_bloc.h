#pragma once

#include "core/app_session/domain/app_session_repository.h"
#include "core/app_session/domain/session_resettable.h"
#include "core/app_session/domain/session_token_link.h"
#include "core/app_session/view/state/app_session_event.h"
#include "core/app_session/view/state/session_port.h"
#include "core/state/bloc.h"

#include <functional>
#include <memory>
#include <vector>

namespace tavrin::session {

// The app-wide session container: the one source of the signed-in user, tenants, active tenant,
// binding and device mode. Events of every kind are handled one at a time in arrival order.
class AppSessionBloc : public Bloc<AppSessionEvent::Variant, AppSessionState>, public SessionPort {
public:
    // Starts a tenant-logo download without waiting; errors are the warmer's own business.
    using LogoWarmer = std::function<void(const QString& url)>;

    AppSessionBloc(std::shared_ptr<AppSessionRepository> repository, std::shared_ptr<SessionTokenLink> tokens,
                   LogoWarmer warmLogo = {}, QObject* parent = nullptr);
    ~AppSessionBloc() override;

    [[nodiscard]] SnapshotPtr snapshot() const override { return state().snapshot(); }

    // The session port.
    [[nodiscard]] const AppSessionState& sessionState() const override { return state(); }
    void send(AppSessionEvent::Variant event) override { add(std::move(event)); }
    QMetaObject::Connection watchSession(QObject* context, std::function<void()> onChange) override;
    QCoro::Task<std::optional<AppSessionState>> firstSessionState(std::function<bool(const AppSessionState&)> accept,
                                                                  std::chrono::milliseconds timeout,
                                                                  TimerFactory& timers) override;

    void registerResettable(SessionResettable* resettable);
    void unregisterResettable(SessionResettable* resettable);

    // Cancels the watchers before closing, so none delivers into a closed container.
    void closeSession();

protected:
    // An escaped error keeps the snapshot and names its cause.
    std::optional<AppSessionState> stateForError(const QString& error) const override;

private:
    using E = AppSessionEvent;
    // Emits the error state of a failed step; true when the handler must stop.
    template <class T>
    bool failed(const Result<T>& result, Emitter& emit) const;
    // Re-reads the stored session and shows it as idle; false when the handler must stop.
    QCoro::Task<bool> showStored(Emitter& emit);
    QCoro::Task<> onBootstrap(const E::Bootstrap&, Emitter emit);
    QCoro::Task<> onSnapshotChanged(const E::SnapshotChanged&, Emitter emit);
    QCoro::Task<> onSignedIn(const E::SignedIn&, Emitter emit);
    QCoro::Task<> onSignOut(const E::SignOut&, Emitter emit);
    QCoro::Task<> onUnbindDevice(const E::UnbindDevice&, Emitter emit);
    QCoro::Task<> onDowngrade(const E::DowngradeToPersonalMode&, Emitter emit);
    QCoro::Task<> onSwitchActiveTenant(const E::SwitchActiveTenant&, Emitter emit);
    QCoro::Task<> onBindDevice(const E::BindDevice&, Emitter emit);
    QCoro::Task<> onRenameDevice(const E::RenameDevice&, Emitter emit);
    QCoro::Task<> onChoosePersonalMode(const E::ChoosePersonalMode&, Emitter emit);
    QCoro::Task<> onRefreshPermissions(const E::RefreshPermissions&, Emitter emit);

    void notifyResettables(bool hasActiveSession);
    void warmLogo(const QString& url) const;

    std::shared_ptr<AppSessionRepository> m_repository;
    std::shared_ptr<SessionTokenLink> m_tokens;
    LogoWarmer m_warmLogo;
    std::vector<SessionResettable*> m_resettables;
    Subscription m_userSub;
    Subscription m_tenantsSub;
    Subscription m_locationSub;
};

} // namespace tavrin::session
