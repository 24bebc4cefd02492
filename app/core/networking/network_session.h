#pragma once

#include "core/constant/session_view.h"

namespace tavrin::net {

// The session as networking sees it: the app session's view (ids and device mode are what the
// REST client and the websocket read), and `unbindDevice()`, which adds its unbind event.
class NetworkSession : public SessionViewSource {
    Q_OBJECT
public:
    using SessionViewSource::SessionViewSource;
    virtual void unbindDevice() = 0;
};

} // namespace tavrin::net
