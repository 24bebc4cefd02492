#pragma once

#include "features/admin/view/admin_panel_pieces.h"

namespace tavrin {
class Navigator;
class ServiceLocator;
} // namespace tavrin

namespace tavrin::admin {

// What the admin panel shows from other areas, handed in by the composition: its working
// sections (the location binding's, whose "Reset app" signs out).
struct AdminPanelCollaborators {
    AdminSectionContent sections;
};

// The admin panel under its route, over the locator's administrator container and the sections
// the composition handed in.
void registerAdminPages(Navigator& navigator, ServiceLocator& sl);

} // namespace tavrin::admin
