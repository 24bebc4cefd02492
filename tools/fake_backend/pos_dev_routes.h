#pragma once

#include "support/fake_backend/pos_session_routes.h"
#include "support/fake_backend/sync_gateway_routes.h"

#include <memory>

// The till session on the demo gateway: an open session the first pull brings to the till,
// its summary, and its closing with employee 42 and PIN 1234.
std::shared_ptr<tavrin::testing::PosSessionBackend> installPosDevRoutes(tavrin::testing::SyncGatewayBackend& gateway);
