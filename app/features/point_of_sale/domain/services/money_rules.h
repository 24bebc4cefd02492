#pragma once

namespace tavrin::pos {

// The amount still to pay: 0 below half a cent in magnitude, else the exact value rounded to the
// nearest hundredth with ties away from zero (as printing two decimals and reading back gives).
[[nodiscard]] double roundRemaining(double difference);

} // namespace tavrin::pos
