#pragma once

#include "features/point_of_sale/domain/services/reference_number_generator.h"

namespace tavrin {
class ServiceLocator;
}

namespace tavrin::pos {

// The point-of-sale engine's services: the catalogue reads, the one cart container and the
// reference numbers. `boundLocationCode` reads the session's bound location code at each call.
void registerPointOfSale(ServiceLocator& sl, ReferenceNumberGenerator::LocationCode boundLocationCode);

} // namespace tavrin::pos
