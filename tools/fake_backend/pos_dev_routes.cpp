/*
 * Creates the demo till session on the given gateway, installs its routes there and returns it.
 */
#include "pos_dev_routes.h"

#include "support/fake_backend/pos_session_routes.h"

std::shared_ptr<tavrin::testing::PosSessionBackend> installPosDevRoutes(tavrin::testing::SyncGatewayBackend& gateway)
{
    auto session = tavrin::testing::demoPosSession(gateway);
    tavrin::testing::installPosSessionRoutes(gateway, session);
    return session;
}
