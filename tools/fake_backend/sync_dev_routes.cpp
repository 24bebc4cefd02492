#include "sync_dev_routes.h"

#include "support/fake_backend/sync_gateway_routes.h"

void installSyncDevRoutes(tavrin::testing::FakeBackend& backend)
{
    tavrin::testing::installSyncGatewayRoutes(backend, tavrin::testing::demoSyncGateway());
}
