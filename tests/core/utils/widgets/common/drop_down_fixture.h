/*
 * Builds the options shared by the drop-down tests around a given loader; items show as their
 * string form, and two absent selections compare as equal. A selection is required unless the
 * caller says otherwise.
 */
#pragma once

#include "core/utils/widgets/common/drop_down.h"

#include <functional>

namespace tavrin::ui::testing::drop_down {

inline DropDownOptions options(std::function<QCoro::Task<QVariantList>()> loader, bool required = true)
{
    DropDownOptions o;
    o.itemsLoader = std::move(loader);
    o.itemLabel = [](const QVariant& v) { return v.toString(); };
    o.sameItem = [](const std::optional<QVariant>& a, const std::optional<QVariant>& b) { return a == b; };
    o.title = QStringLiteral("Department");
    o.emptyString = QStringLiteral("No data found");
    o.required = required;
    return o;
}

} // namespace tavrin::ui::testing::drop_down
