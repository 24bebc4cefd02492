/*
 * Sets up the kit's status chip with one colour, then adjusts its padding and label.
 */
#include "core/common/status_chip.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QLabel>

namespace tavrin {

StatusChip::StatusChip(const QColor& color, const QString& label, bool wide, QWidget* parent)
    : ui::AppStatusChip(label, ui::AppStatusChip::Options{color, std::nullopt, std::nullopt, false, false, false}, parent)
{
    setPadding(QMarginsF(wide ? 20 : 8, 4, wide ? 20 : 8, 4));
    // The parameter hides the method of the same name, hence the explicit this. A label that is
    // not a QLabel keeps the kit's own styling.
    if (auto* text = qobject_cast<QLabel*>(this->label())) {
        text->setFont(ui::themeOf(parent).style(ui::TextRole::labelMedium).font());
        ui::setLabelColor(text, color);
    }
}

} // namespace tavrin
