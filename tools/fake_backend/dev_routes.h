#pragma once

#include "dev_state.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/fake_pusher_server.h"

// The routes the local backend serves, and the day they change. Areas add theirs in dev_routes.cpp.
DevState installDevRoutes(tavrin::testing::FakeBackend& backend, tavrin::testing::FakePusherServer& pusher);
