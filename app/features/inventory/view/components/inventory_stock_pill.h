#pragma once

#include "features/inventory/domain/entities/inventory_entities.h"
#include "features/inventory/view/state/inventory_view_rules.h"

#include <QColor>
#include <QWidget>
#include <optional>

namespace tavrin::inventory {

// The stock level mark; the table form shows a dot and the level, the card form the quantity too.
class InventoryStockPill : public QWidget {
    Q_OBJECT
public:
    InventoryStockPill(int quantity, std::optional<int> minimum, bool showDot, bool tableForm, QWidget* parent = nullptr);
    static InventoryStockPill* fromItem(const InventoryItemEntity& item, bool tableForm = false, QWidget* parent = nullptr);
    [[nodiscard]] rules::StockLevel level() const { return m_level; }
    [[nodiscard]] QString text() const;

private:
    rules::StockLevel m_level;
    QString m_text;
};

// The colour of a stock level: danger, warning or primary.
[[nodiscard]] QColor stockToneColor(rules::StockLevel level, const QWidget* w);

} // namespace tavrin::inventory
