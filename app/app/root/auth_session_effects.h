#pragma once

#include "core/l10n/l10n_text.h"

#include <functional>
#include <memory>

namespace tavrin {

class Navigator;

// The texts the user sees after a 401.
struct UnauthorizedTexts {
    static const L10nText& adminExpired();
    static const L10nText& sessionExpired();
    static const L10nText& deviceDeactivated();
};

// What the 401 policy does to the session: the events it sends to the sign-in, administrator
// and session containers.
class SessionActions {
public:
    virtual ~SessionActions() = default;
    // AuthEvent.logoutRequest with isTokenExpired true.
    virtual void logoutExpired() = 0;
    // AdminSessionEvent.endRequested.
    virtual void endAdminSession() = 0;
    // AppSessionEvent.downgradeToPersonalMode.
    virtual void downgradeToPersonalMode() = 0;
    // AppSessionEvent.unbindDevice.
    virtual void unbindDevice() = 0;
};

// The effects of the 401 policy on the running application: the session events, in their
// order, and the error flash in the active language (English when it has none).
class AuthSessionEffects {
public:
    using ErrorFlash = std::function<void(const QString& text)>;

    AuthSessionEffects(std::shared_ptr<SessionActions> actions, ErrorFlash flash);

    // Sign out: the user's token expired.
    void signOut();
    // The administrator's temporary access ended; the user stays signed in.
    void endAdminSession();
    // A personal device bound to a location falls back to plain personal use.
    void downgradeToPersonalMode();
    // A store device is unbound and its user signed out.
    void unbindDevice();

    // Whether the policy may act on the current screen: there is a root navigator, and its
    // route is unknown or needs a device mode (password reset, mode choice and device set-up
    // do not).
    [[nodiscard]] static bool mayRunOn(const Navigator* root);

private:
    void flash(const L10nText& text);

    std::shared_ptr<SessionActions> m_actions;
    ErrorFlash m_flash;
};

} // namespace tavrin
