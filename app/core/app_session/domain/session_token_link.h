#pragma once

#include "core/constant/enums/device_mode.h"

#include <QString>
#include <qcoro/qcorotask.h>
#include <optional>

namespace tavrin::session {

// What the session and sign-in need of the REST client's token holder: the token setters keep
// the token in memory and in its secure session entry ("session.token",
// "session.location_token"); hydration copies the stored ones in, never clearing a held token.
class SessionTokenLink {
public:
    virtual ~SessionTokenLink() = default;
    virtual QCoro::Task<> setUserToken(std::optional<QString> token) = 0;
    virtual QCoro::Task<> setLocationToken(std::optional<QString> token) = 0;
    virtual QCoro::Task<> hydrateTokensFromStorage() = 0;
    virtual void setDeviceMode(DeviceMode mode) = 0;
    // Whether the client holds a user token now (in memory, as hydration left it).
    [[nodiscard]] virtual bool holdsUserToken() const = 0;
};

} // namespace tavrin::session
