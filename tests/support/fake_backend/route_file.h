#pragma once

namespace tavrin::testing {

// Installs the route paths compiled in from the app's route file (config/api_routes.json, as
// the app itself compiles them) and those the build-time configuration names into net::ApiRoutes,
// for programs that serve the app's routes without starting the app.
void installRouteFilePaths();

} // namespace tavrin::testing
