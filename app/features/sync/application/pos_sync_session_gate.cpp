#include "features/sync/application/pos_sync_session_gate.h"

#include "core/constant/session_view.h"
#include "features/sync/application/sync_engine.h"

namespace tavrin::sync {

PosSyncSessionGate::PosSyncSessionGate(SessionViewSource& session, SyncEngine& engine, QObject* parent)
    : QObject(parent), m_session(session), m_engine(engine)
{
}

void PosSyncSessionGate::start()
{
    if (m_started)
        return;
    m_started = true;
    connect(&m_session, &SessionViewSource::changed, this, &PosSyncSessionGate::handle);
    handle();
}

void PosSyncSessionGate::handle()
{
    const auto snapshot = m_session.snapshot();
    if (!snapshot)
        return; // not restored yet
    // A till: a device bound to a store. A location-personal computer is bound too but never
    // sells, so it leaves the engine idle.
    const bool till = snapshot->deviceMode == DeviceMode::store;
    const std::optional<qint64> location = till ? snapshot->boundLocationId : std::nullopt;
    if (m_seen && location == m_location)
        return;
    m_seen = true;
    m_location = location;
    if (location)
        (void)m_engine.resume();
    else
        (void)m_engine.shutdown();
}

} // namespace tavrin::sync
