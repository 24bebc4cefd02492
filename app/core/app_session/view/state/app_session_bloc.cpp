/*
 * Holds the app session's state and runs every change to it as an event handler. A typical handler
 * emits processing with the old snapshot, writes through the repository, reads the stored session
 * back and emits idle, so the state shown comes from storage and not from the event. Where the
 * session becomes usable, the handler then notifies the registered resettables and queues a
 * permission refresh. Repository watchers feed outside changes into the same path as
 * SnapshotChanged events. Handlers are coroutines, so each checks after a wait whether its emitter
 * is done before it emits again.
 */
#include "core/app_session/view/state/app_session_bloc.h"

#include "core/app_session/support/session_log.h"

namespace tavrin::session {

Q_LOGGING_CATEGORY(lcSession, "tavrin.session")

AppSessionBloc::AppSessionBloc(std::shared_ptr<AppSessionRepository> repository, std::shared_ptr<SessionTokenLink> tokens,
                               LogoWarmer warmLogo, QObject* parent)
    : Bloc(AppSessionState::bootstrapping(), QStringLiteral("AppSessionBloc"), parent),
      m_repository(std::move(repository)), m_tokens(std::move(tokens)), m_warmLogo(std::move(warmLogo))
{
    // The handlers rewrite the same stored session, so the order of events matters: a sign-out
    // added after a sign-in must act on its result.
    setContainerPolicy(ContainerPolicy::inArrivalOrder);
    on<E::Bootstrap>([this](const E::Bootstrap& e, Emitter em) { return onBootstrap(e, em); });
    on<E::SnapshotChanged>([this](const E::SnapshotChanged& e, Emitter em) { return onSnapshotChanged(e, em); });
    on<E::SignedIn>([this](const E::SignedIn& e, Emitter em) { return onSignedIn(e, em); });
    on<E::SignOut>([this](const E::SignOut& e, Emitter em) { return onSignOut(e, em); });
    on<E::UnbindDevice>([this](const E::UnbindDevice& e, Emitter em) { return onUnbindDevice(e, em); });
    on<E::DowngradeToPersonalMode>([this](const E::DowngradeToPersonalMode& e, Emitter em) { return onDowngrade(e, em); });
    on<E::SwitchActiveTenant>([this](const E::SwitchActiveTenant& e, Emitter em) { return onSwitchActiveTenant(e, em); });
    on<E::BindDevice>([this](const E::BindDevice& e, Emitter em) { return onBindDevice(e, em); });
    on<E::RenameDevice>([this](const E::RenameDevice& e, Emitter em) { return onRenameDevice(e, em); });
    on<E::ChoosePersonalMode>([this](const E::ChoosePersonalMode& e, Emitter em) { return onChoosePersonalMode(e, em); });
    on<E::RefreshPermissions>([this](const E::RefreshPermissions& e, Emitter em) { return onRefreshPermissions(e, em); });

    // Added before the watchers subscribe, so it stays first in the queue even if a watcher fires
    // at once.
    add(E::Bootstrap{});
    // The watchers ignore the value they receive and ask for a full re-read, since a snapshot
    // combines user, tenants and location. Their callbacks capture this, so the subscriptions must
    // be cancelled before the container goes away.
    m_userSub = m_repository->watchUser([this](const auto&) { add(E::SnapshotChanged{}); });
    m_tenantsSub = m_repository->watchTenants([this](const auto&) { add(E::SnapshotChanged{}); });
    m_locationSub = m_repository->watchBoundLocation([this](const auto&) { add(E::SnapshotChanged{}); });
}

AppSessionBloc::~AppSessionBloc() { closeSession(); }

// Cancels the watchers before closing, so none of them adds an event to a closed container.
void AppSessionBloc::closeSession()
{
    m_userSub.cancel();
    m_tenantsSub.cancel();
    m_locationSub.cancel();
    close();
}

// The connection ends with the context object, so the callback may use that object without
// disconnecting by hand.
QMetaObject::Connection AppSessionBloc::watchSession(QObject* context, std::function<void()> onChange)
{
    return QObject::connect(this, &BlocBase::stateChanged, context, std::move(onChange));
}

QCoro::Task<std::optional<AppSessionState>> AppSessionBloc::firstSessionState(std::function<bool(const AppSessionState&)> accept,
                                                                              std::chrono::milliseconds timeout,
                                                                              TimerFactory& timers)
{
    return firstWhere(std::move(accept), timeout, timers);
}

// Returns true after emitting an error state, which tells the handler to stop. The error keeps the
// last snapshot, so screens do not lose their data. The text is the exception's cause, or the
// whole failure as a string if the cause is empty. Callers test isDone() first, because this
// function emits.
template <class T>
bool AppSessionBloc::failed(const Result<T>& result, Emitter& emit) const
{
    if (result)
        return false;
    const Failure& f = result.error();
    emit(AppSessionState::error(f.exception.cause().isEmpty() ? f.toString() : f.exception.cause(), emit.state().snapshot()));
    return true;
}

// Reads the stored session and publishes it as idle. False means the emitter was done or the read
// failed, with the error already emitted; the caller must then skip its follow-up steps.
QCoro::Task<bool> AppSessionBloc::showStored(Emitter& emit)
{
    const Result<StoredSession> read = co_await m_repository->bootstrap();
    if (emit.isDone() || failed(read, emit))
        co_return false;
    emit(AppSessionState::idle(read->snapshot));
    co_return true;
}

std::optional<AppSessionState> AppSessionBloc::stateForError(const QString& error) const
{
    return AppSessionState::error(error, state().snapshot());
}

// Null and repeated registrations are ignored. A late registrant is called at once if a tenant is
// already active, because it missed the earlier notification. The list holds raw pointers, so an
// object must unregister before it is destroyed.
void AppSessionBloc::registerResettable(SessionResettable* resettable)
{
    if (!resettable || std::ranges::find(m_resettables, resettable) != m_resettables.end())
        return;
    m_resettables.push_back(resettable);
    const auto& snap = snapshot();
    if (snap && snap->activeTenant)
        resettable->onSessionReset(true);
}

void AppSessionBloc::unregisterResettable(SessionResettable* resettable)
{
    auto it = std::ranges::find(m_resettables, resettable);
    if (it != m_resettables.end())
        m_resettables.erase(it);
}

void AppSessionBloc::notifyResettables(bool hasActiveSession)
{
    const auto copy = m_resettables; // changes during the calls count from the next notification
    for (auto* r : copy)
        r->onSessionReset(hasActiveSession);
}

void AppSessionBloc::warmLogo(const QString& url) const
{
    if (m_warmLogo && !url.isEmpty())
        m_warmLogo(url);
}

// Tokens are loaded before the first idle state, so that whoever reacts to idle by calling the
// backend finds them in place. Without an active tenant the start ends at idle, with no
// notification and no permission refresh.
QCoro::Task<> AppSessionBloc::onBootstrap(const E::Bootstrap&, Emitter emit)
{
    co_await m_tokens->hydrateTokensFromStorage();
    if (emit.isDone())
        co_return;
    if (!co_await showStored(emit))
        co_return;
    const SnapshotPtr snap = emit.state().snapshot();
    if (snap && snap->activeTenant) {
        warmLogo(snap->activeTenant->logoSquarePath);
        // After the current step of the event loop, so the screens see the idle state first.
        QMetaObject::invokeMethod(
            this, [this] { notifyResettables(true); }, Qt::QueuedConnection);
        add(E::RefreshPermissions{});
    }
}

// Reacts to a change in storage, so it emits no processing state and notifies nobody. It also
// passes the device mode to the token link, with unClaimed standing for a missing snapshot.
QCoro::Task<> AppSessionBloc::onSnapshotChanged(const E::SnapshotChanged&, Emitter emit)
{
    const Result<StoredSession> read = co_await m_repository->bootstrap();
    if (emit.isDone() || failed(read, emit))
        co_return;
    const SnapshotPtr snap = read->snapshot;
    m_tokens->setDeviceMode(snap ? snap->deviceMode : DeviceMode::unClaimed);
    emit(AppSessionState::idle(snap));
}

QCoro::Task<> AppSessionBloc::onSignedIn(const E::SignedIn& event, Emitter emit)
{
    // The event comes by reference, and this copy lives in the coroutine frame, so its fields stay
    // valid after each wait.
    const E::SignedIn e = event;
    const SnapshotPtr current = emit.state().snapshot();
    emit(AppSessionState::processing(current));
    // After a sign-out there is no snapshot, but the computer is still bound: ask storage.
    DeviceBinding binding;
    if (current) {
        binding = DeviceBinding{current->deviceMode, current->activeTenant};
    } else {
        const Result<DeviceBinding> stored = co_await m_repository->storedBinding();
        if (emit.isDone() || failed(stored, emit))
            co_return;
        binding = *stored;
    }
    // A location-bound computer keeps its own tenant and only has its user refreshed; the tenants
    // in the event are not used. In the other modes the user and the tenant list are stored
    // together, an absent list as an empty one.
    if (binding.mode == DeviceMode::locationPersonal) {
        if (!binding.tenant) {
            // Wrapped as a failed result so that it is reported like a repository error, with the
            // last snapshot kept.
            failed(Result<void>(fail(Failure::local(QStringLiteral("signedIn: no active tenant on a location-bound device")))), emit);
            co_return;
        }
        const Result<void> done = co_await m_repository->refreshAuthenticatedUser(*binding.tenant, e.user);
        if (emit.isDone() || failed(done, emit))
            co_return;
    } else {
        // Named first: g++ 12 mishandles temporaries inside co_await expressions.
        std::vector<TenantEntity> tenants;
        if (e.tenants)
            tenants = *e.tenants;
        const Result<void> done = co_await m_repository->onSignedIn(std::move(tenants), e.user);
        if (emit.isDone() || failed(done, emit))
            co_return;
    }
    if (emit.isDone())
        co_return;
    if (!co_await showStored(emit))
        co_return;
    const SnapshotPtr snap = emit.state().snapshot();
    // An unclaimed computer has no mode yet, so notification and refresh are left to the later
    // choice of personal mode or binding.
    if (snap && snap->deviceMode != DeviceMode::unClaimed) {
        notifyResettables(true);
        add(E::RefreshPermissions{});
    }
}

// On success this handler emits no idle state itself: processing lasts until the watcher's
// SnapshotChanged has been handled.
QCoro::Task<> AppSessionBloc::onSignOut(const E::SignOut&, Emitter emit)
{
    emit(AppSessionState::processing(emit.state().snapshot()));
    const Result<void> done = co_await m_repository->signOut();
    if (emit.isDone() || failed(done, emit))
        co_return;
    // The user watcher publishes the state without a snapshot.
    notifyResettables(false);
}

// Ends like a sign-out: the resettables learn that the session is over, and the next idle state
// comes from a SnapshotChanged event.
QCoro::Task<> AppSessionBloc::onUnbindDevice(const E::UnbindDevice&, Emitter emit)
{
    emit(AppSessionState::processing(emit.state().snapshot()));
    const Result<void> done = co_await m_repository->unbindDevice();
    if (emit.isDone() || failed(done, emit))
        co_return;
    notifyResettables(false);
}

// Only publishes the new stored state; resettables are not notified and permissions are not
// refreshed.
QCoro::Task<> AppSessionBloc::onDowngrade(const E::DowngradeToPersonalMode&, Emitter emit)
{
    emit(AppSessionState::processing(emit.state().snapshot()));
    const Result<void> done = co_await m_repository->downgradeToPersonalMode();
    if (emit.isDone() || failed(done, emit))
        co_return;
    co_await showStored(emit);
}

// The resettables are called after the new tenant's idle state is out, so those that read the
// session during the call see the new tenant.
QCoro::Task<> AppSessionBloc::onSwitchActiveTenant(const E::SwitchActiveTenant& event, Emitter emit)
{
    const QString tenantId = event.tenantId;
    emit(AppSessionState::processing(emit.state().snapshot()));
    const Result<void> done = co_await m_repository->switchActiveTenant(tenantId);
    if (emit.isDone() || failed(done, emit))
        co_return;
    if (!co_await showStored(emit))
        co_return;
    const SnapshotPtr snap = emit.state().snapshot();
    notifyResettables(true);
    add(E::RefreshPermissions{});
}

QCoro::Task<> AppSessionBloc::onBindDevice(const E::BindDevice& event, Emitter emit)
{
    const E::BindDevice e = event;
    emit(AppSessionState::processing(emit.state().snapshot()));
    // Filled by position, so the order here must match the fields of the record.
    LocationBindingRecord record{e.deviceId, e.deviceName, e.isStoreMode, e.location,
                                 e.email,    e.locationUserId, e.tenant,   e.user};
    const Result<void> done = co_await m_repository->onLocationBound(std::move(record));
    if (emit.isDone() || failed(done, emit))
        co_return;
    warmLogo(e.tenant.logoSquarePath);
    if (!co_await showStored(emit))
        co_return;
    const SnapshotPtr snap = emit.state().snapshot();
    // While a new sign-in is still awaited, the session is not announced as active. The SignedIn
    // event that follows notifies and refreshes, as the computer is no longer unclaimed by then.
    if (!e.awaitingRelogin) {
        notifyResettables(true);
        add(E::RefreshPermissions{});
    }
}

// A new name changes neither user nor tenant, so publishing the stored state is enough.
QCoro::Task<> AppSessionBloc::onRenameDevice(const E::RenameDevice& event, Emitter emit)
{
    const E::RenameDevice e = event;
    emit(AppSessionState::processing(emit.state().snapshot()));
    const Result<void> done = co_await m_repository->renameBoundDevice(e.deviceId, e.deviceName);
    if (emit.isDone() || failed(done, emit))
        co_return;
    co_await showStored(emit);
}

// Completes what SignedIn leaves open on an unclaimed computer: stores the mode with its tenant,
// publishes it, then notifies and refreshes.
QCoro::Task<> AppSessionBloc::onChoosePersonalMode(const E::ChoosePersonalMode& event, Emitter emit)
{
    const E::ChoosePersonalMode e = event;
    emit(AppSessionState::processing(emit.state().snapshot()));
    const Result<void> done = co_await m_repository->onPersonalModeChosen(e.markInitialSetupComplete, e.tenant);
    if (emit.isDone() || failed(done, emit))
        co_return;
    warmLogo(e.tenant.logoSquarePath);
    if (!co_await showStored(emit))
        co_return;
    const SnapshotPtr snap = emit.state().snapshot();
    notifyResettables(true);
    add(E::RefreshPermissions{});
}

// A failure here is logged and never becomes an error state, so the user keeps working with the
// permissions already held. The syncing flag is cleared on success and failure alike, unless the
// emitter is done.
QCoro::Task<> AppSessionBloc::onRefreshPermissions(const E::RefreshPermissions&, Emitter emit)
{
    emit(emit.state().withPermissionsSyncing(true));
    const Result<void> refreshed = co_await m_repository->refreshUserPermissions();
    // The session may have ended while the backend answered.
    if (emit.isDone())
        co_return;
    if (!refreshed)
        qCDebug(lcSession).noquote() << "refresh failed (best-effort, keeping snapshot):" << refreshed.error().toString();
    emit(emit.state().withPermissionsSyncing(false));
}

} // namespace tavrin::session
