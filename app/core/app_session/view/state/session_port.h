#pragma once

#include "core/app_session/view/state/app_session_event.h"
#include "core/time/clock.h"

#include <QMetaObject>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class QObject;

namespace tavrin::session {

// What a feature's container may read of the session and ask of it, without holding the
// session container itself. The session container is the one implementation.
class SessionPort {
public:
    virtual ~SessionPort() = default;

    [[nodiscard]] virtual const AppSessionState& sessionState() const = 0;
    [[nodiscard]] virtual SnapshotPtr snapshot() const = 0;
    // Hands an event to the session; it is handled in its turn.
    virtual void send(AppSessionEvent::Variant event) = 0;
    // Calls `onChange` after each published session state while `context` lives.
    virtual QMetaObject::Connection watchSession(QObject* context, std::function<void()> onChange) = 0;
    // The first session state, the current one included, that satisfies `accept`; none when
    // `timeout` passes on `timers` or the session closes first.
    virtual QCoro::Task<std::optional<AppSessionState>> firstSessionState(std::function<bool(const AppSessionState&)> accept,
                                                                          std::chrono::milliseconds timeout,
                                                                          TimerFactory& timers) = 0;
};

} // namespace tavrin::session
