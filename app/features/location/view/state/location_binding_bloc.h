#pragma once

#include "core/app_session/view/state/app_session_bloc.h"
#include "core/time/clock.h"
#include "features/admin/view/state/admin_session_bloc.h"
#include "features/location/application/location_usecases.h"
#include "features/location/view/state/location_binding_state.h"

namespace tavrin::session {

// The container behind the first-run wizard, the rebind wizard and the device naming section.
class LocationBindingBloc : public Bloc<LocationBindingEvent::Variant, LocationBindingState> {
public:
    // Reads the stored session afresh (the session repository's bootstrap).
    using StoredSessionReader = std::function<QCoro::Task<SnapshotPtr>()>;

    static constexpr int kSearchDebounceMs = 300;
    static constexpr int kSessionConfirmMs = 8000;

    LocationBindingBloc(LocationUseCases useCases, std::shared_ptr<AppSessionBloc> session,
                        std::shared_ptr<AdminSessionBloc> admin, std::shared_ptr<SessionTokenLink> tokens,
                        StoredSessionReader readStoredSession, TimerFactory& timers, QObject* parent = nullptr);

private:
    using E = LocationBindingEvent;
    [[nodiscard]] std::optional<QString> adminToken() const;
    QCoro::Task<> onLocationsRequested(const E::LocationsRequested&, Emitter emit);
    QCoro::Task<> onSearchChanged(const E::SearchChanged&, Emitter emit);
    QCoro::Task<> onDevicesRequested(const E::RegisteredDevicesRequested&, Emitter emit);
    QCoro::Task<> onNameCheck(const E::DeviceNameCheckRequested&, Emitter emit);
    QCoro::Task<> onSubmitted(const E::Submitted&, Emitter emit);
    QCoro::Task<> onRename(const E::RenameDeviceRequested&, Emitter emit);

    LocationUseCases m_useCases;
    std::shared_ptr<AppSessionBloc> m_session;
    std::shared_ptr<AdminSessionBloc> m_admin;
    std::shared_ptr<SessionTokenLink> m_tokens;
    StoredSessionReader m_readStoredSession;
    TimerFactory& m_timers;
};

// Waits until the session publishes a state that satisfies `accept`, or `ms` pass; true when
// accepted. The current state counts too.
QCoro::Task<bool> waitForSession(AppSessionBloc& session, std::function<bool(const AppSessionState&)> accept,
                                 TimerFactory& timers, int ms);

} // namespace tavrin::session
