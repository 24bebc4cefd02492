#pragma once

#include "support/fake_backend/employee_scanner_routes.h"

#include <memory>

// The demo codes for the employee scanner: a customer pass with every block and action kind, a
// request code in the success envelope, and codes answered 404 (JSON and HTML), 409, 422, 500,
// version 2 and slowly. Signed addresses are on the demo tenant's host.
std::shared_ptr<tavrin::testing::EmployeeScannerBackendState> demoScannerCodes(const QString& tenantHost);
std::shared_ptr<tavrin::testing::EmployeeScannerBackendState> installEmployeeScannerDevRoutes(
    tavrin::testing::FakeBackend& backend, const QString& tenantHost);
