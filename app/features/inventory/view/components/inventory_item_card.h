#pragma once

#include "features/inventory/domain/entities/inventory_entities.h"

#include <QFrame>

namespace tavrin::inventory {

class InventoryStockPill;

// One stock item in the narrow list: picture, name, stock, identifiers and price.
class InventoryItemCard : public QFrame {
    Q_OBJECT
public:
    explicit InventoryItemCard(const InventoryItemEntity& item, QWidget* parent = nullptr);
    [[nodiscard]] int itemId() const { return m_itemId; }
    [[nodiscard]] InventoryStockPill* pill() const { return m_pill; }
    [[nodiscard]] double drawnOpacity() const { return m_opacity; }

private:
    int m_itemId = 0;
    double m_opacity = 1;
    InventoryStockPill* m_pill = nullptr;
};

} // namespace tavrin::inventory
