#pragma once

#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/pos_session_routes.h"
#include "support/fake_backend/sync_gateway_routes.h"

#include <memory>

struct SyncDevState {
    std::shared_ptr<tavrin::testing::SyncGatewayBackend> gateway;
    std::shared_ptr<tavrin::testing::PosSessionBackend> pos;
};

// The sync gateway with a demo catalogue (three categories, 24 items, three customers) and a
// change feed holding one price change.
SyncDevState installSyncDevRoutes(tavrin::testing::FakeBackend& backend);
