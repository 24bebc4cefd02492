#pragma once

#include "features/landing/view/personal_landing_views.h"

namespace tavrin {
class Navigator;
}

namespace tavrin::landing {

// The landing page under its route.
void registerLandingPages(Navigator& navigator, PersonalLandingParts parts = {});

} // namespace tavrin::landing
