#include "features/point_of_sale/domain/services/money_rules.h"

#include <algorithm>
#include <cmath>

namespace tavrin::pos {

qint64 toHalalas(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    const double scaled = std::fabs(amount) * 100.0;
    // A product of decimal prices lands a few ulps off its decimal value; a nudge far above that
    // error and far below a halala's fraction that matters puts it back on the decimal tie.
    const double nudge = 1e-12 * std::max(1.0, scaled);
    const auto halalas = static_cast<qint64>(std::floor(scaled + 0.5 + nudge));
    return amount < 0 ? -halalas : halalas;
}

double roundHalala(double amount) { return fromHalalas(toHalalas(amount)); }

double remainingDue(double total, double tendered) { return fromHalalas(toHalalas(total) - toHalalas(tendered)); }

double changeDue(double total, double tendered) { return std::max(0.0, -remainingDue(total, tendered)); }

} // namespace tavrin::pos
