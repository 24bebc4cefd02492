#pragma once

#include "core/constant/order_status.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QColor>
#include <QString>

#include <optional>

namespace tavrin::delivery {

// How one delivery status is shown: its colour, its glyph and its label.
struct OrderStatusStyle {
    QColor color;
    ui::AppIcon icon = ui::AppIcon::moreDots;
    QString label;
};

// The caller's label wins; without one the status's own label in the language ("ar" or "en"),
// its wire text for a status the table does not name, "—" for none.
[[nodiscard]] OrderStatusStyle statusStyle(const QString& language, const std::optional<QString>& label,
                                           const std::optional<QString>& status);
[[nodiscard]] QColor toneColor(OrderChipTone tone);
// The mark at the end of a sub-order's row: what the driver does next where the status says so
// (scan a ready one, wait for a processing one), otherwise the status's own glyph.
[[nodiscard]] ui::AppIcon subOrderTrailingIcon(const std::optional<QString>& status);

// The shipping method's name; a sub-order of an on-site order is "Sub-Order".
[[nodiscard]] QString shippingMethodLabel(ShippingMethod m, bool arabic);

enum class TimerUrgency { normal, warning, overdue };
[[nodiscard]] QString toString(TimerUrgency u);

// Below 30 minutes left is a warning, past the end overdue.
[[nodiscard]] TimerUrgency timerUrgencyFor(qint64 differenceMs);
// MM:SS under an hour, else H:MM:SS without a day carry; "Delayed " before it once past the end.
[[nodiscard]] QString timeLeftText(qint64 differenceMs, bool arabic);
// The urgency's foreground; `neutral` is the theme's colour for the normal case.
[[nodiscard]] QColor urgencyForeground(TimerUrgency u, bool dark, const QColor& neutral);
[[nodiscard]] QColor urgencyBackground(TimerUrgency u, bool dark, const QColor& neutral);

} // namespace tavrin::delivery
