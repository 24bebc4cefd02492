#pragma once
// Days the demo keeps between runs, as an older build left them.

#include "dev_state.h"

#include "support/fake_backend/session_routes.h"

#include <QJsonObject>

// The day as a build before the slices' grants saved it: the session holds the bare demo
// account's permissions.
inline QJsonObject savedBeforeTheGrants(const DevState& state)
{
    QJsonObject saved = dayToJson(state);
    QJsonObject session = saved.value("session").toObject();
    session.insert("permissions", tavrin::testing::demoSessionBackend()->permissions);
    saved.insert("session", session);
    return saved;
}
