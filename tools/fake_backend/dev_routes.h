#pragma once

#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/fake_pusher_server.h"

// The routes the local backend serves. Areas add theirs in dev_routes.cpp.
void installDevRoutes(tavrin::testing::FakeBackend& backend, tavrin::testing::FakePusherServer& pusher);
