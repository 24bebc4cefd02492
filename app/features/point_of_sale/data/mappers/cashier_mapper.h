#pragma once

#include "features/point_of_sale/domain/entities/pos_cashier.h"

namespace tavrin::pos {

// The till session's stored cashier information (JSON text) as the cashier; none when the
// text is no JSON object. A value that is no text (an id given as a number) reads as its text.
struct CashierInfoToCashier {
    [[nodiscard]] static std::optional<PosCashier> toCashier(const QString& info);
};

} // namespace tavrin::pos
