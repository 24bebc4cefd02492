#pragma once

#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/session_routes.h"

#include <memory>

// The sign-in, password, permission and binding endpoints with a demo tenant "demo", its store
// "Demo Store" and the user demo@tavrin.test / +966500000001, password "demo1234".
std::shared_ptr<tavrin::testing::SessionBackend> installSessionDevRoutes(tavrin::testing::FakeBackend& backend);

// The demo account may do what `permission` names: granted in the permissions answer and on the
// sign-in's tenants, once.
void grantDemoPermission(tavrin::testing::SessionBackend& session, const QString& permission);
