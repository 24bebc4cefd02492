#pragma once

#include "support/fake_backend/fake_backend.h"

// The landing's version report; each report is echoed on the console.
void installLandingDevRoutes(tavrin::testing::FakeBackend& backend);
