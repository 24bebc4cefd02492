#pragma once

#include "core/app_session/domain/session_token_link.h"
#include "core/app_session/view/state/session_port.h"
#include "core/state/bloc.h"
#include "core/time/clock.h"
#include "features/location/application/location_usecases.h"
#include "features/location/view/state/location_binding_state.h"

namespace tavrin::location {

using session::AppSessionEvent;
using session::AppSessionSnapshot;
using session::AppSessionState;
using session::AppSessionStatus;
using session::SessionPort;
using session::SessionTokenLink;
using session::SnapshotPtr;

// The container behind the first-run wizard, the rebind wizard and the device naming section.
class LocationBindingBloc : public Bloc<LocationBindingEvent::Variant, LocationBindingState> {
public:
    // Reads the stored session afresh (the session repository's bootstrap).
    using StoredSessionReader = std::function<QCoro::Task<SnapshotPtr>()>;
    // The administrator token while administrator mode is active, none otherwise.
    using AdminTokenReader = std::function<std::optional<QString>()>;

    static constexpr int kSearchDebounceMs = 300;
    static constexpr int kSessionConfirmMs = 8000;

    LocationBindingBloc(LocationUseCases useCases, std::shared_ptr<SessionPort> session, AdminTokenReader adminToken,
                        std::shared_ptr<SessionTokenLink> tokens,
                        StoredSessionReader readStoredSession, TimerFactory& timers, QObject* parent = nullptr);

protected:
    // An escaped error fails the submission or the name check that was running.
    std::optional<LocationBindingState> stateForError(const QString& error) const override;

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
    std::shared_ptr<SessionPort> m_session;
    AdminTokenReader m_adminToken;
    std::shared_ptr<SessionTokenLink> m_tokens;
    StoredSessionReader m_readStoredSession;
    TimerFactory& m_timers;
};

} // namespace tavrin::location
