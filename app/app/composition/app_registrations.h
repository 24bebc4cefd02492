#pragma once

namespace tavrin {

class ServiceLocator;

// The application's rows of the locator, in the order of the registration list. Rows whose
// component is not part of the application yet are left out; each area adds its rows here.
namespace composition {

// Rows 1 to 139: feature containers, use cases, repositories, data sources and services.
void registerFeatures(ServiceLocator& sl);
// Rows 143 to 158: the database and its data-access objects, the session's pieces.
void registerCoreData(ServiceLocator& sl);
// Resolves the session container (when the application has one) and hands the boot the root
// view and the session container.
void startSessionServices(ServiceLocator& sl);

} // namespace composition
} // namespace tavrin
