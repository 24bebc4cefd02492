#pragma once

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::employee_scanner {

// The employee scanner's services: the data source and repository over the REST client, the two
// use cases, the stored settings, and the container (a new one per scanner page).
void registerEmployeeScanner(ServiceLocator& sl);

} // namespace tavrin::employee_scanner
