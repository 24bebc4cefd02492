/*
 * Turns the events of the device set-up screens into state: the chosen tenant and location, the
 * paged lists of locations and devices, the name check, and the binding or renaming itself.
 * Handlers copy the current state, change their part and emit the copy; those that wait for a use
 * case then check emit.isDone() and read the state afresh, because other handlers can run in
 * between. The longest path is a submission: the use case binds the device, the new token is set,
 * the session is told, and success is reported only once the session, live or stored, shows that
 * binding.
 */
#include "features/location/view/state/location_binding_bloc.h"


namespace tavrin::location {

using session::escapedFailure;
using session::share;
LocationBindingBloc::LocationBindingBloc(LocationUseCases useCases, std::shared_ptr<SessionPort> session,
                                         AdminTokenReader adminToken, std::shared_ptr<SessionTokenLink> tokens,
                                         StoredSessionReader readStoredSession, TimerFactory& timers, QObject* parent)
    : Bloc(LocationBindingState{}, QStringLiteral("LocationBindingBloc"), parent), m_useCases(std::move(useCases)),
      m_session(std::move(session)), m_adminToken(std::move(adminToken)), m_tokens(std::move(tokens)),
      m_readStoredSession(std::move(readStoredSession)), m_timers(timers)
{
    // A reset clears the choices, not the work: a page on its way still comes in.
    auto reset = [](const auto&, Emitter emit) {
        LocationBindingState fresh;
        // If the flag were lost here, a search that settles during the load would send a request
        // of its own, and the droppable handler would discard it.
        fresh.locationsLoading = emit.state().locationsLoading;
        fresh.searchWaiting = emit.state().searchWaiting;
        emit(fresh);
    };
    on<E::Started>(reset);
    on<E::Reset>(reset);
    on<E::EditStarted>([this](const E::EditStarted&, Emitter) {
        // Starts from the bound location's bilingual name; no screen sends it.
        const SnapshotPtr snap = m_session->snapshot();
        if (snap && snap->boundLocation)
            (void)QJsonObject{{"en", snap->boundLocation->nameEn}, {"ar", snap->boundLocation->nameAr}};
    });
    on<E::UserTypeSelected>([](const E::UserTypeSelected& e, Emitter emit) {
        auto s = emit.state();
        s.selection.isPersonalDevice = e.isPersonalDevice;
        emit(s);
    });
    on<E::TenantSelected>([this](const E::TenantSelected& e, Emitter emit) {
        // Picking the same tenant again keeps the location and the lists already loaded; only a
        // different id goes further.
        const auto& current = emit.state().selection.tenant;
        if (current && current->id == e.tenant.id)
            return;
        auto s = emit.state();
        // Locations and devices are fetched per tenant, so a new tenant clears the location and
        // both lists and keeps nothing but the user type.
        s.selection = WizardSelection{s.selection.isPersonalDevice, e.tenant, std::nullopt};
        s.locations = {};
        s.devices = {};
        emit(s);
        add(E::LocationsRequested{false});
    });
    // Droppable: a request that arrives while a load runs is discarded, which is why
    // onSearchChanged marks its text as waiting instead of asking again.
    on<E::LocationsRequested>([this](const E::LocationsRequested& e, Emitter em) { return onLocationsRequested(e, em); },
                              EventPolicy::Droppable);
    on<E::LocationSelected>([](const E::LocationSelected& e, Emitter emit) {
        auto s = emit.state();
        s.selection.location = e.location;
        emit(s);
    });
    // Restartable: each change ends the handler still waiting for the previous one, so the delay
    // in onSearchChanged starts over.
    on<E::SearchChanged>([this](const E::SearchChanged& e, Emitter em) { return onSearchChanged(e, em); },
                         EventPolicy::Restartable);
    on<E::RegisteredDevicesRequested>(
        [this](const E::RegisteredDevicesRequested& e, Emitter em) { return onDevicesRequested(e, em); },
        EventPolicy::Droppable);
    on<E::DeviceNameCheckRequested>([this](const E::DeviceNameCheckRequested& e, Emitter em) { return onNameCheck(e, em); },
                                    EventPolicy::Droppable);
    on<E::Submitted>([this](const E::Submitted& e, Emitter em) { return onSubmitted(e, em); });
    on<E::RenameDeviceRequested>([this](const E::RenameDeviceRequested& e, Emitter em) { return onRename(e, em); });
}

// An empty reader counts as no administrator token; calling an empty std::function would throw.
std::optional<QString> LocationBindingBloc::adminToken() const { return m_adminToken ? m_adminToken() : std::nullopt; }

std::optional<LocationBindingState> LocationBindingBloc::stateForError(const QString& error) const
{
    // Both loading flags are cleared because the loop that would have cleared them has ended. Left
    // set, they would make every later search mark itself as waiting for a load that no longer
    // runs.
    auto s = state();
    s.locationsLoading = false; // a load that threw is over; the next search loads again
    s.searchWaiting = false;
    // A running name check takes the error first; otherwise it goes into the bind status,
    // whichever handler it escaped from.
    if (s.nameCheck == NameCheckStatus::checking())
        s.nameCheck = NameCheckStatus::unavailable(escapedFailure(error));
    else
        s.status = BindStatus::failed(escapedFailure(error));
    return s;
}

// Loads location pages for the chosen tenant and goes round again when a search settled during the
// load. Say "caf" settles while a page is on its way: onSearchChanged sets searchWaiting, the
// arriving page keeps "caf" as its search text, and the loop sees the flag and loads once more in
// refresh mode. With no tenant the list is emptied and nothing is fetched.
QCoro::Task<> LocationBindingBloc::onLocationsRequested(const E::LocationsRequested& e, Emitter emit)
{
    const auto tenant = emit.state().selection.tenant;
    if (!tenant) {
        auto s = emit.state();
        s.locations = {};
        emit(s);
        co_return;
    }
    const QString tenantId = tenant->id;
    auto useCase = m_useCases.getLocations;
    std::function<QCoro::Task<Result<Paginated<SelectLocationEntity>>>(PageRequest)> fetch =
        [useCase, tenantId](PageRequest p) { return (*useCase)(std::move(p), tenantId); };
    // The search text is the screen's latest: a page that comes in keeps it.
    std::function<void(PagedSlice<SelectLocationEntity>)> put = [emit](PagedSlice<SelectLocationEntity> slice) {
        auto s = emit.state();
        slice.search = s.locations.search;
        s.locations = std::move(slice);
        emit(s);
    };
    PageMode mode = e.refresh ? PageMode::refresh : PageMode::loadMore;
    auto working = [emit](bool loading) {
        auto s = emit.state();
        s.locationsLoading = loading;
        s.searchWaiting = false;
        emit(s);
    };
    for (;;) {
        // Clears searchWaiting as well as raising locationsLoading, so the check after the load
        // sees only a search that settled during this round.
        working(true);
        // Read anew on each round, so the slice carries the newest search text.
        PagedSlice<SelectLocationEntity> current = emit.state().locations;
        co_await PagedFlow::loadSlice<SelectLocationEntity>(std::move(current), fetch, mode, put);
        if (emit.isDone() || !emit.state().searchWaiting)
            break;
        mode = PageMode::refresh; // a search settled while this page loaded: load it now
    }
    // locationsLoading stays up across all rounds and falls only here; from then on a settled
    // search sends its own request.
    working(false);
}

// Puts the trimmed text into the state at once, but asks for locations only after
// kSearchDebounceMs without another change. With "ca" and then "caf" 100 ms later, the first
// handler ends during its 300 ms wait and only "caf" leads to a request.
QCoro::Task<> LocationBindingBloc::onSearchChanged(const E::SearchChanged& e, Emitter emit)
{
    auto s = emit.state();
    s.locations.search = e.query.trimmed();
    emit(s);
    co_await delay(m_timers, kSearchDebounceMs);
    if (emit.isDone()) // a newer change took over
        co_return;
    if (emit.state().locationsLoading) {
        // A request now would be dropped; the running load picks the text up when its page is in.
        auto waiting = emit.state();
        waiting.searchWaiting = true;
        emit(waiting);
        co_return;
    }
    // refresh is true because the pages loaded so far belong to the previous search text.
    add(E::LocationsRequested{true});
}

// Loads the devices registered at the chosen location. It needs both a tenant and a location; with
// either missing the list is emptied. The ids and the administrator token are copied before the
// wait, so all requests of one load use the same values.
QCoro::Task<> LocationBindingBloc::onDevicesRequested(const E::RegisteredDevicesRequested& e, Emitter emit)
{
    const auto sel = emit.state().selection;
    if (!sel.tenant || !sel.location) {
        auto s = emit.state();
        s.devices = {};
        emit(s);
        co_return;
    }
    const QString tenantId = sel.tenant->id;
    const qint64 locationId = sel.location->id;
    const auto admin = adminToken();
    auto useCase = m_useCases.getDevices;
    std::function<QCoro::Task<Result<Paginated<Device>>>(PageRequest)> fetch = [useCase, tenantId, locationId,
                                                                                 admin](PageRequest p) {
        return (*useCase)(std::move(p), tenantId, locationId, admin);
    };
    std::function<void(PagedSlice<Device>)> put = [emit](PagedSlice<Device> slice) {
        auto s = emit.state();
        s.devices = std::move(slice);
        emit(s);
    };
    PagedSlice<Device> current = emit.state().devices;
    const PageMode mode = e.refresh ? PageMode::refresh : PageMode::loadMore;
    co_await PagedFlow::loadSlice<Device>(std::move(current), std::move(fetch), mode, std::move(put));
}

QCoro::Task<> LocationBindingBloc::onNameCheck(const E::DeviceNameCheckRequested& e, Emitter emit)
{
    const auto sel = emit.state().selection;
    std::optional<qint64> locationId;
    if (sel.location) {
        locationId = sel.location->id;
    } else if (const SnapshotPtr snap = m_session->snapshot(); snap && snap->boundLocation) {
        locationId = snap->boundLocation->id; // the naming section has no wizard selection
    }
    if (!sel.tenant || !locationId)
        co_return;
    auto s = emit.state();
    s.nameCheck = NameCheckStatus::checking();
    emit(s);
    CheckDeviceNameParams params{*locationId, e.deviceName.trimmed(), sel.tenant->id, adminToken()};
    auto result = co_await (*m_useCases.checkName)(std::move(params));
    if (emit.isDone())
        co_return;
    // The state is read again after the wait: emitting the copy made before it would undo choices
    // that other events made meanwhile.
    s = emit.state();
    // Whatever error the use case returns is stored as unavailable, so that kind alone does not
    // say the name is taken; the failure tells why.
    s.nameCheck = result ? NameCheckStatus::available() : NameCheckStatus::unavailable(share(result.error()));
    emit(s);
}

// Works in a fixed order: submitting status, use case, token, session event, confirmation, final
// status. An error from the use case stops it before the token or the session is touched.
QCoro::Task<> LocationBindingBloc::onSubmitted(const E::Submitted& e, Emitter emit)
{
    const auto sel = emit.state().selection;
    // All three choices must be made; otherwise the event has no effect and the status stays as it
    // was.
    if (!sel.isPersonalDevice || !sel.tenant || !sel.location)
        co_return;
    // Copies of the choices, so a selection changed during the waits below cannot mix two
    // bindings.
    const bool personal = *sel.isPersonalDevice;
    const TenantEntity tenant = *sel.tenant;
    const qint64 locationId = sel.location->id;
    auto s = emit.state();
    s.status = BindStatus::submitting();
    emit(s);

    // The snapshot from before the binding tells whether the device is new, which mode it leaves
    // and which token to go back to on failure.
    const SnapshotPtr snap = m_session->snapshot();
    const bool isNew = !snap || !snap->deviceId;
    const bool wasStore = snap && snap->deviceMode == DeviceMode::store;
    SetLocationParams params{tenant.id,
                             locationId,
                             isNew,
                             e.deviceName,
                             snap ? snap->deviceId : std::nullopt,
                             snap ? snap->locationToken : std::nullopt,
                             adminToken()};
    auto result = co_await (*m_useCases.setLocation)(std::move(params));
    if (emit.isDone())
        co_return;
    if (!result) {
        s = emit.state();
        s.status = BindStatus::failed(share(result.error()));
        emit(s);
        co_return;
    }
    const LocationSetEntity answer = *result;
    // The new token is in place before the session hears of the binding.
    co_await m_tokens->setLocationToken(answer.token);
    if (emit.isDone())
        co_return;

    AppSessionEvent::BindDevice bind;
    bind.user = answer.user;
    bind.tenant = tenant;
    bind.location = answer.location;
    bind.isStoreMode = !personal;
    bind.deviceId = answer.deviceId;
    bind.deviceName = answer.deviceName;
    bind.locationUserId = answer.user.id;
    bind.email = answer.user.email;
    // Only a store device that turns personal waits for a new login here; requiresLogout in the
    // final status covers new personal devices too.
    bind.awaitingRelogin = personal && wasStore;
    const QString tenantId = tenant.id;
    const DeviceMode mode = personal ? DeviceMode::locationPersonal : DeviceMode::store;
    // The new binding itself, not merely the same place: a rebind at the old location whose
    // storing failed still shows the old tenant and location.
    auto shows = [tenantId, locationId, mode, deviceId = answer.deviceId,
                  deviceName = answer.deviceName](const AppSessionSnapshot* sn) {
        return sn && sn->activeTenant && sn->activeTenant->id == tenantId && sn->boundLocation
            && sn->boundLocation->id == locationId && sn->deviceMode == mode && sn->deviceId == deviceId
            && sn->deviceName == deviceName;
    };
    // A state published before the binding was handed over cannot confirm it.
    const SnapshotPtr before = m_session->snapshot();
    m_session->send(bind);

    std::function<bool(const AppSessionState&)> accept = [shows, before](const AppSessionState& st) {
        return st.status() == AppSessionStatus::idle && st.snapshot() != before && shows(st.snapshot().get());
    };
    // Named: g++ 12 mishandles temporaries inside co_await expressions.
    auto confirmation = m_session->firstSessionState(std::move(accept), std::chrono::milliseconds(kSessionConfirmMs), m_timers);
    // No value means that no accepted state came within kSessionConfirmMs, which is eight seconds.
    const std::optional<AppSessionState> confirmedState = co_await confirmation;
    bool confirmed = confirmedState.has_value();
    if (emit.isDone())
        co_return;
    if (!confirmed && m_readStoredSession) {
        // The backend has bound the device already; trust what is stored before calling it a failure.
        const SnapshotPtr stored = co_await m_readStoredSession();
        if (emit.isDone())
            co_return;
        confirmed = shows(stored.get());
    }
    if (!confirmed) {
        // The binding was not stored: the client goes back to the token of the binding the
        // screen still shows.
        const std::optional<QString> previous = snap ? snap->locationToken : std::nullopt;
        try {
            co_await m_tokens->setLocationToken(previous);
        } catch (const std::exception&) {
            // The failure below is what the screen shows either way.
        }
        if (emit.isDone())
            co_return;
    }
    s = emit.state();
    if (confirmed) {
        // A store device turned personal gets awaitingRelogin and requiresLogout both true. A new
        // personal device that was not in store mode gets only requiresLogout, and a personal
        // device that merely changes its location gets neither.
        s.status = BindStatus::success(answer.message, personal && (isNew || wasStore));
    } else {
        s.status = BindStatus::failed(share(Failure{
            RestClientException::connection(getFailure(FailureStrings::SERVER_ERROR), std::nullopt,
                                            QStringLiteral("session did not confirm the binding")),
            std::nullopt, FailureIcon::NetworkCheck, std::nullopt}));
    }
    emit(s);
}

// Renames through the use case and shares the bind status with onSubmitted, so the screen sees
// renaming and then renameSuccess or failure in the same field. It needs no wizard selection.
QCoro::Task<> LocationBindingBloc::onRename(const E::RenameDeviceRequested& e, Emitter emit)
{
    auto s = emit.state();
    s.status = BindStatus::renaming();
    emit(s);
    QString name = e.deviceName;
    auto result = co_await (*m_useCases.rename)(std::move(name));
    if (emit.isDone())
        co_return;
    s = emit.state();
    if (!result) {
        s.status = BindStatus::failed(share(result.error()));
        emit(s);
        co_return;
    }
    // The session gets the id and name from the answer, not the typed text, and only after the
    // rename succeeded.
    m_session->send(AppSessionEvent::RenameDevice{result->deviceId, result->deviceName});
    s.status = BindStatus::renameSuccess(result->message, result->deviceName);
    emit(s);
}

} // namespace tavrin::location
