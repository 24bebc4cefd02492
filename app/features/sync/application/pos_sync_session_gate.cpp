#include "features/sync/application/pos_sync_session_gate.h"

#include "core/networking/network_session.h"
#include "features/sync/application/sync_engine.h"

namespace tavrin::sync {

PosSyncSessionGate::PosSyncSessionGate(net::NetworkSession& session, SyncEngine& engine, QObject* parent)
    : QObject(parent), m_session(session), m_engine(engine)
{
}

void PosSyncSessionGate::start()
{
    if (m_started)
        return;
    m_started = true;
    connect(&m_session, &net::NetworkSession::stateChanged, this, &PosSyncSessionGate::handle);
    handle();
}

void PosSyncSessionGate::handle()
{
    const auto snapshot = m_session.snapshot();
    if (!snapshot)
        return; // not restored yet
    const std::optional<qint64> location = snapshot->boundLocationId;
    if (m_seen && location == m_location)
        return;
    m_seen = true;
    m_location = location;
    if (location)
        (void)m_engine.resume();
    else
        m_engine.stop();
}

} // namespace tavrin::sync
