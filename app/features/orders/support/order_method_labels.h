#pragma once

#include <QString>

#include <optional>

namespace tavrin::orders {

// The shipping and payment method texts the backend sends, as the screens name them (the short
// form for chips); a text outside the known ones is shown as it came.
[[nodiscard]] QString shippingMethodLabel(const std::optional<QString>& method, bool arabic, bool shortForm = false);
[[nodiscard]] QString paymentMethodLabel(const QString& method, bool arabic, bool shortForm = false);

} // namespace tavrin::orders
