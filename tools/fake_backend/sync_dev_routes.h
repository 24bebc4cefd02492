#pragma once

#include "support/fake_backend/fake_backend.h"

// The sync gateway with a demo catalogue (three categories, 24 items, three customers) and a
// change feed holding one price change.
void installSyncDevRoutes(tavrin::testing::FakeBackend& backend);
