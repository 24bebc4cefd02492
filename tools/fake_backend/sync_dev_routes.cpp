#include "sync_dev_routes.h"

#include "pos_dev_routes.h"
#include "support/fake_backend/sync_gateway_routes.h"

void installSyncDevRoutes(tavrin::testing::FakeBackend& backend)
{
    auto gateway = tavrin::testing::demoSyncGateway();
    installPosDevRoutes(*gateway);
    tavrin::testing::installSyncGatewayRoutes(backend, gateway);
}
