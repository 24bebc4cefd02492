#pragma once

#include "core/utils/layout/theme.h"

#include <QWidget>
#include <functional>

namespace tavrin::ui::testing {

struct Variant {
    bool dark;
    bool arabic;
    int width;
};

// A top-level panel dressed as one variant: theme, locale, direction.
QWidget* makeVariantPanel(const Variant& v);
// Builds the content in light and dark, English and Arabic, compact and wide, and writes one PNG
// sheet into build/artifacts. Returns the file path.
QString writeVisualSheet(const QString& name, const std::function<QWidget*(QWidget* panel)>& make,
                         int compactWidth = 420, int wideWidth = 1000);

} // namespace tavrin::ui::testing
