/*
 * Writes events and session states out as single-line text, with each value named by its kind and
 * followed by a few identifying fields. Nested entities appear by id only, and AppSessionState
 * adds the text of the snapshot it holds.
 */
#include "core/app_session/view/state/app_session_event.h"

#include "core/app_session/support/value_text.h"

namespace tavrin::session {

QString AppSessionEvent::SignedIn::toString() const
{
    // A null tenant list counts as 0, the same as an empty one.
    return QStringLiteral("AppSessionEvent.signedIn(user: %1, tenants: %2)")
        .arg(user.id)
        .arg(tenants ? tenants->size() : 0);
}

QString AppSessionEvent::BindDevice::toString() const
{
    // One arg() call with several strings fills all the places in a single pass, so a "%2" inside
    // deviceId stays literal text.
    return QStringLiteral("AppSessionEvent.bindDevice(deviceId: %1, isStoreMode: %2, tenant: %3, location: %4, "
                          "awaitingRelogin: %5)")
        .arg(deviceId, text::of(isStoreMode), tenant.id, QString::number(location.id), text::of(awaitingRelogin));
}

QString AppSessionEvent::RenameDevice::toString() const
{
    return QStringLiteral("AppSessionEvent.renameDevice(deviceId: %1, deviceName: %2)").arg(deviceId, deviceName);
}

QString AppSessionEvent::ChoosePersonalMode::toString() const
{
    return QStringLiteral("AppSessionEvent.choosePersonalMode(tenant: %1, markInitialSetupComplete: %2)")
        .arg(tenant.id, text::of(markInitialSetupComplete));
}

QString AppSessionState::toString() const
{
    // The snapshot may be null, as it always is while bootstrapping.
    const QString snap = m_snapshot ? m_snapshot->toString() : QStringLiteral("null");
    switch (m_status) {
    case AppSessionStatus::bootstrapping:
        return QStringLiteral("AppSessionState.bootstrapping(snapshot: %1)").arg(snap);
    case AppSessionStatus::processing:
        return QStringLiteral("AppSessionState.processing(snapshot: %1)").arg(snap);
    case AppSessionStatus::idle:
        return QStringLiteral("AppSessionState.idle(snapshot: %1)").arg(snap);
    case AppSessionStatus::error:
        return QStringLiteral("AppSessionState.error(cause: %1, snapshot: %2)").arg(m_cause, snap);
    }
    return {};
}

} // namespace tavrin::session
