/*
 * Shows a stock level either as a dot with the level's words, for tables, or as a chip that adds
 * the quantity. The constructor works out the level once and takes both text and tone from it, so
 * the two agree. The tone function is also used by the stock table's cell painter, which keeps
 * both views in the same colours.
 */
#include "features/inventory/view/components/inventory_stock_pill.h"

#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/layout/theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tavrin::inventory {

// In stock leaves the switch for the primary tone at the end. With no default case, compilers can
// warn when a new level is not handled.
QColor stockToneColor(rules::StockLevel level, const QWidget* w)
{
    const ui::Theme& t = ui::themeOf(w);
    switch (level) {
    case rules::StockLevel::outOfStock:
        return t.scheme.error;
    case rules::StockLevel::low:
        return t.appColors().warning;
    case rules::StockLevel::inStock:
        break;
    }
    return t.scheme.primary;
}

InventoryStockPill::InventoryStockPill(int quantity, std::optional<int> minimum, bool showDot, bool tableForm, QWidget* parent)
    : QWidget(parent), m_level(rules::stockLevel(quantity, minimum))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const QString level = rules::stockLevelText(m_level).resolve(languageOf(this));
    const QColor tone = stockToneColor(m_level, this);
    if (tableForm) {
        // A glowing dot and the level; the quantity has its own column.
        m_text = level;
        row->setSpacing(8);
        row->addWidget(new ui::AppPulseDot(tone, false, 8, true, this));
        auto* label = new QLabel(level, this);
        label->setTextFormat(Qt::PlainText);
        QFont f = label->font();
        f.setWeight(QFont::DemiBold);
        label->setFont(f);
        ui::setLabelColor(label, tone);
        row->addWidget(label);
        row->addStretch(1);
        return;
    }
    m_text = level + QStringLiteral(" · ") + QString::number(quantity);
    ui::AppStatusChip::Options o;
    o.color = tone;
    // With a dot the chip's background is cleared, so the dot and the chip's colour carry the
    // tone.
    if (showDot)
        o.background = QColor(Qt::transparent);
    auto* chip = new ui::AppStatusChip(m_text, o, this);
    if (showDot)
        chip->setLeading(new ui::AppPulseDot(tone, false, 5, false));
    row->addWidget(chip);
}

// Applies the item's own minimum and counts a missing quantity as 0; the chip form made here has
// no dot.
InventoryStockPill* InventoryStockPill::fromItem(const InventoryItemEntity& item, bool tableForm, QWidget* parent)
{
    return new InventoryStockPill(item.quantity.value_or(0), item.minimumQuantity, false, tableForm, parent);
}

QString InventoryStockPill::text() const { return m_text; }

} // namespace tavrin::inventory
