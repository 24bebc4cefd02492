#pragma once

#include <QObject>
#include <optional>

namespace tavrin {
class SessionViewSource;
}

namespace tavrin::sync {

class SyncEngine;

// Follows the session's bound location: a till that is (or becomes) bound in store mode resumes
// its sync loops; one that loses its binding, or any other device, stops them.
class PosSyncSessionGate : public QObject {
    Q_OBJECT
public:
    PosSyncSessionGate(SessionViewSource& session, SyncEngine& engine, QObject* parent = nullptr);

    // Subscribes once (a second call does nothing) and handles the current state at once.
    void start();
    [[nodiscard]] std::optional<qint64> boundLocationId() const { return m_location; }

private:
    void handle();

    SessionViewSource& m_session;
    SyncEngine& m_engine;
    bool m_started = false;
    bool m_seen = false;
    std::optional<qint64> m_location;
};

} // namespace tavrin::sync
