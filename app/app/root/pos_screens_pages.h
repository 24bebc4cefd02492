#pragma once

#include <memory>

namespace tavrin {

class AppProviders;
class Navigator;

namespace pos {
struct TillEnvironment;
struct PosScreensEnvironment;
} // namespace pos

// The till's modals, scanner view and customer flow, handed to the till shell through its
// environment, and the customers page under its route.
std::shared_ptr<pos::PosScreensEnvironment> posScreensEnvironment(AppProviders& providers, Navigator& navigator);
void wireTillScreens(pos::TillEnvironment& till, AppProviders& providers, Navigator& navigator);
void registerPosScreenPages(Navigator& navigator);

} // namespace tavrin
