/*
 * Shows an item's SKU and barcode as small icon-and-text chips, one under the other. Each value is
 * trimmed, and an absent or blank one is skipped, so the column may hold two chips, one or none.
 */
#include "features/inventory/view/components/inventory_identifier_chips.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "features/inventory/view/components/inventory_widget_helpers.h"

#include <QFontDatabase>
#include <QVBoxLayout>

namespace tavrin::inventory {

InventoryIdentifierChips::InventoryIdentifierChips(const InventoryItemEntity& item, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const ui::Theme& theme = ui::themeOf(this);
    // Codes read best in a fixed-width face, small and a little faded.
    QFont code = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The cast drops any fraction, so a size of 11.5 gives 11 pixels.
    code.setPixelSize(int(theme.style(ui::TextRole::labelSmall).size));
    // The order here is the order on screen: SKU above barcode.
    const std::pair<ui::AppIcon, std::optional<QString>> ids[] = {{ui::AppIcon::priceTag, item.sku}, {ui::AppIcon::barcode, item.barcode}};
    for (const auto& [icon, value] : ids) {
        // A missing value becomes an empty string, so it and one of spaces alone meet the same
        // test below; " AB-1 " is shown as "AB-1".
        const QString trimmed = value.value_or(QString()).trimmed();
        if (trimmed.isEmpty())
            continue;
        m_texts << trimmed;
        auto* text = new OneLineLabel(trimmed);
        text->setFont(code);
        ui::setLabelColor(text, ui::withOpacity(theme.scheme.onSurface, 0.7));
        auto* chip = new ui::AppChip(text, this);
        chip->setLeading(new ui::IconBox(icon, 12, 12, [](const ui::Theme& t) { return t.scheme.onSurfaceVariant; }));
        chip->setBackground(QColor(Qt::transparent));
        chip->setBorderColor(QColor(Qt::transparent));
        chip->setPadding(QMarginsF(0, 0, 0, 0));
        // Leading alignment keeps the chip at its own width instead of stretching it across the
        // column, and follows the layout direction.
        column->addWidget(chip, 0, Qt::AlignLeading);
    }
}

} // namespace tavrin::inventory
