#pragma once

#include <QList>
#include <QString>

namespace tavrin::admin {

// The groups of the admin panel's list, in their order.
enum class AdminCategory { device, tenant, integrations, system };

// The panel's sections, in their order; only the first two work yet.
enum class AdminSection { locationBinding, deviceNaming, usersAndPermissions, accounting, generalSettings, systemCompany };

[[nodiscard]] QList<AdminCategory> allAdminCategories();
[[nodiscard]] QList<AdminSection> allAdminSections();
[[nodiscard]] AdminCategory categoryOf(AdminSection s);
[[nodiscard]] bool isSoon(AdminSection s);
[[nodiscard]] QString sectionTitle(AdminSection s, bool arabic);
[[nodiscard]] QString sectionDescription(AdminSection s, bool arabic);
[[nodiscard]] QString categoryHeader(AdminCategory c, bool arabic);
// "AdminSection.accounting", "AdminCategory.device".
[[nodiscard]] QString toString(AdminSection s);
[[nodiscard]] QString toString(AdminCategory c);

} // namespace tavrin::admin
