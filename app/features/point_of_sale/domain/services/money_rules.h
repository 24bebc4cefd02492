#pragma once

#include <QtGlobal>

namespace tavrin::pos {

// Money is held as reals but every figure shown, printed, encoded, stored or sent is a whole number
// of halalas: these are the one rounding the till uses.

// An amount in halalas, rounded half away from zero. The amount is read as the decimal it stands
// for (1.005 × 3 is 3.015, a tie), not as its binary neighbour just below.
[[nodiscard]] qint64 toHalalas(double amount);
[[nodiscard]] inline double fromHalalas(qint64 halalas) { return double(halalas) / 100.0; }
// The amount rounded to the halala: the real nearest to a two-decimal figure.
[[nodiscard]] double roundHalala(double amount);

// What is still due on `total` once `tendered` is paid, to the halala; negative when more was tendered
// than is due (the change).
[[nodiscard]] double remainingDue(double total, double tendered);
// The change that `tendered` gives on `total`: what it exceeds the total by, 0 when it does not.
[[nodiscard]] double changeDue(double total, double tendered);

} // namespace tavrin::pos
