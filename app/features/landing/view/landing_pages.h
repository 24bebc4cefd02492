#pragma once

#include "features/landing/view/personal_landing_views.h"

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::landing {

struct LandingParts;

// The landing page under its route, with what the other areas' hooks put into the root's
// `LandingParts` (read when the page is built).
void registerLandingPages(Navigator& navigator, ServiceLocator& sl);

// The landing's own parts over the areas' ones: the driver's counters and the attention panel
// over the feeds the session near the panel allows.
[[nodiscard]] PersonalLandingParts personalLandingParts(const LandingParts& parts);

} // namespace tavrin::landing
