#include "features/point_of_sale/domain/services/money_rules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tavrin::pos {

double roundRemaining(double d)
{
    if (d == 0 || std::fabs(d) < 0.005)
        return 0;
    // An exact tie is d = odd/200 with no rounding in d*200 (fma shows the product's error).
    // printf would round it to even, so it is taken away from zero here.
    const double t = d * 200.0;
    if (std::fma(d, 200.0, -t) == 0 && std::trunc(t) == t && std::fmod(t, 2.0) != 0) {
        const double hundredths = (t + (d > 0 ? 1.0 : -1.0)) / 2.0;
        return hundredths / 100.0;
    }
    // Otherwise printf rounds the exact binary value to the nearest hundredth.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", d);
    return std::strtod(buf, nullptr);
}

} // namespace tavrin::pos
