#include "session_dev_routes.h"

#include "support/fake_backend/session_routes.h"

void installSessionDevRoutes(tavrin::testing::FakeBackend& backend)
{
    tavrin::testing::installSessionRoutes(backend, tavrin::testing::demoSessionBackend());
}
