#pragma once

#include "core/constant/session_view.h"
#include "core/networking/auth_failure_stream.h"
#include "core/networking/dio_delegate.h"
#include "core/networking/dio_manager.h"
#include "core/networking/network_config.h"
#include "core/networking/rest_client_dio.h"
#include "support/fake_backend/fake_network_session.h"

#include <memory>

namespace tavrin::testing {

// User 1 of tenant "t1" on a device in `mode` bound to location `locationId`.
[[nodiscard]] SessionView loopbackSession(DeviceMode mode = DeviceMode::store, qint64 locationId = 4);

// The app's own REST stack (the manager, the base-URL resolver, the client and the delegate the
// data sources take) over `config`, usually loopbackNetwork(...) onto a listening FakeBackend,
// with a session the test may change later. No token is set: each test gives the one its
// routes expect through `dio`. Not movable: the client asks `session` by address.
class LoopbackRestClient {
public:
    explicit LoopbackRestClient(const net::NetworkConfig& config, const SessionView& view = loopbackSession());
    LoopbackRestClient(const LoopbackRestClient&) = delete;
    LoopbackRestClient& operator=(const LoopbackRestClient&) = delete;

    FakeNetworkSession session;
    net::NetworkConfig config;
    net::AuthFailureStream failures;
    std::shared_ptr<net::DioManager> dio;
    std::shared_ptr<net::RestClientDio> client;
    std::shared_ptr<net::DioDelegate> api;
};

} // namespace tavrin::testing
