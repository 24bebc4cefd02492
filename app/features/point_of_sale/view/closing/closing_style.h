/*
 * Builds the Qt style sheet strings of the closing pages from the colour scheme and a few fixed
 * colours. Both sheet builders write their colours through rgba(), so opacity reaches the sheet
 * too.
 */
#pragma once

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/color_scheme.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QColor>
#include <QString>

namespace tavrin::pos::closing {


inline const QColor kGreen{0x16, 0xA3, 0x4A};
inline const QColor kRed{0xDC, 0x26, 0x26};
inline const QColor kAmberBand{0xF5, 0x9E, 0x0B};

[[nodiscard]] inline QString rgba(const QColor& c)
{
    // Alpha is written as a fraction with three decimals: kGreen gives rgba(22,163,74,1.000).
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}

// An outlined entry box of the closing pages, red when `error`.
[[nodiscard]] inline QString fieldSheet(const QWidget* w, bool error = false)
{
    const auto& s = ui::Ctx::colorScheme(w);
    // There is no selector here, so Qt applies these declarations to the widget's children as well
    // as to the widget that gets the sheet.
    return QStringLiteral("border:1px solid %1;border-radius:10px;padding:6px 10px;background:%2;color:%3;")
        .arg(rgba(error ? s.error : s.outlineVariant), rgba(s.surface), rgba(s.onSurface));
}

// A filled button of the closing pages; disabled ones at 40 %.
[[nodiscard]] inline QString buttonSheet(const QColor& fill, const QColor& text, bool outlined = false)
{
    // The outlined form uses this faded fill for border and text alike when disabled; the filled
    // form fades just its background and keeps the text colour.
    const QColor disabled = ui::withOpacity(fill, 0.4);
    if (outlined)
        return QStringLiteral("QPushButton{border:1px solid %1;border-radius:10px;padding:8px 16px;background:transparent;color:%2;}"
                              "QPushButton:disabled{border-color:%3;color:%3;}")
            .arg(rgba(fill), rgba(text), rgba(disabled));
    return QStringLiteral("QPushButton{border:none;border-radius:10px;padding:8px 16px;background:%1;color:%2;}"
                          "QPushButton:disabled{background:%3;}")
        .arg(rgba(fill), rgba(text), rgba(disabled));
}

} // namespace tavrin::pos::closing
