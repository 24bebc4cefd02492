#pragma once

namespace tavrin::session {

// Feature containers that keep per-session data register with AppSessionBloc and drop it here:
// true when a session with an active tenant starts or changes, false on sign-out and unbinding.
class SessionResettable {
public:
    virtual ~SessionResettable() = default;
    virtual void onSessionReset(bool hasActiveSession) = 0;
};

} // namespace tavrin::session
