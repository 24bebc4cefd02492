/*
 * Refills the field's row on each setChoices call and paints the frame and chevron by hand. The
 * row holds either the chips or the placeholder, and setChoices ends with a repaint because the
 * chevron's tone depends on the flag it stores.
 */
#include "features/inventory/view/components/inventory_multi_select_box.h"

#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/layout/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tavrin::inventory {

InventoryMultiSelectBox::InventoryMultiSelectBox(QWidget* parent) : QAbstractButton(parent)
{
    setMinimumHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_row = new QHBoxLayout(this);
    ui::setLogicalMargins(m_row, ui::DirectionalInsets{8, 6, 36, 6}); // the end keeps room for the chevron
    m_row->setSpacing(4);
}

void InventoryMultiSelectBox::setChoices(const QStringList& chosen, std::function<void(int)> remove, const QString& placeholder, bool openable)
{
    m_chosen = chosen;
    m_openable = openable;
    // With nothing left to open the field stays enabled while it holds chips, because disabling it
    // would disable its child chips too.
    setEnabled(openable || !chosen.isEmpty());
    setCursor(openable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // takeAt gives up the layout item but not its widget, so both are disposed of. The widget goes
    // through deleteLater, so a chip whose remove callback leads back here is not destroyed while
    // it is still handling the click.
    while (auto* item = m_row->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    if (chosen.isEmpty()) {
        auto* hint = new QLabel(placeholder, this);
        hint->setTextFormat(Qt::PlainText);
        ui::setLabelColor(hint, ui::themeOf(this).scheme.onSurfaceVariant);
        m_row->addWidget(hint);
    }
    // `remove` receives the position in the list passed to this call, not the text.
    for (int i = 0; i < chosen.size(); ++i)
        m_row->addWidget(new ui::AppRemovableChip(chosen[i], [remove, i] { remove(i); }, std::nullopt, this));
    m_row->addStretch(1);
    update();
}

void InventoryMultiSelectBox::paintEvent(QPaintEvent*)
{
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(s.surfaceContainerLow.isValid() ? s.surfaceContainerLow : s.surface);
    p.setPen(QPen(ui::withOpacity(s.outline, 0.18), 0.6));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.3, 0.3, -0.3, -0.3), 8, 8);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QColor chevron = m_openable ? s.onSurfaceVariant : ui::withOpacity(s.onSurfaceVariant, 0.4);
    // The icon stays 12 from the end edge: in a field 200 wide it spans 172 to 188, or 12 to 28
    // right to left.
    ui::paintIcon(p, ui::AppIcon::chevronDown, QRectF(rtl ? 12 : width() - 28, height() / 2.0 - 8, 16, 16), chevron);
}

} // namespace tavrin::inventory
