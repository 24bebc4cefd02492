#include "session_dev_routes.h"

#include "support/fake_backend/landing_routes.h"
#include "support/fake_backend/session_routes.h"

void installSessionDevRoutes(tavrin::testing::FakeBackend& backend)
{
    auto state = tavrin::testing::demoSessionBackend();
    // The tenant hosts of the default configuration (config/env.default.json).
    state->tenantHostSuffix = QStringLiteral("tavrin.test");
    tavrin::testing::grantLandingDemoModules(*state);
    tavrin::testing::installSessionRoutes(backend, state);
}
