#include "sync_dev_routes.h"

#include "pos_dev_routes.h"

SyncDevState installSyncDevRoutes(tavrin::testing::FakeBackend& backend)
{
    auto gateway = tavrin::testing::demoSyncGateway();
    auto pos = installPosDevRoutes(*gateway);
    tavrin::testing::installSyncGatewayRoutes(backend, gateway);
    return {gateway, pos};
}
