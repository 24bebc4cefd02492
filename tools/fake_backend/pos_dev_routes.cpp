#include "pos_dev_routes.h"

#include "support/fake_backend/pos_session_routes.h"

void installPosDevRoutes(tavrin::testing::SyncGatewayBackend& gateway)
{
    tavrin::testing::installPosSessionRoutes(gateway, tavrin::testing::demoPosSession(gateway));
}
