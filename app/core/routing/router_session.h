#pragma once

#include "core/routing/app_redirect.h"

#include <QObject>
#include <optional>

namespace tavrin {

// The router's view of the sign-in and session containers: their current states as the
// redirect reads them, the one event it sends, and a signal for every new state of either.
class RouterSession : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    [[nodiscard]] virtual AuthStatus authStatus() const = 0;
    [[nodiscard]] virtual RedirectSessionStatus sessionStatus() const = 0;
    [[nodiscard]] virtual std::optional<SessionView> snapshot() const = 0;
    // choosePersonalMode with the active tenant and markInitialSetupComplete false.
    virtual void choosePersonalMode() = 0;

Q_SIGNALS:
    // Once for every new state of the sign-in container, then of the session container.
    void changed();
};

} // namespace tavrin
