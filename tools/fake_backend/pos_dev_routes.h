#pragma once

#include "support/fake_backend/sync_gateway_routes.h"

// The till session on the demo gateway: an open session the first pull brings to the till,
// its summary, and its closing with employee 42 and PIN 1234.
void installPosDevRoutes(tavrin::testing::SyncGatewayBackend& gateway);
