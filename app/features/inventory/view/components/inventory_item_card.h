#pragma once

#include "features/inventory/domain/entities/inventory_entities.h"

#include <QFrame>

class QHBoxLayout;
class QLabel;

namespace tavrin::ui {
class ImageThumb;
}

namespace tavrin::inventory {

class InventoryIdentifierChips;
class InventoryStockPill;
class OneLineLabel;

// One stock item in the narrow list: its picture, name and description, stock, identifiers and
// price; an inactive item is drawn faded.
class InventoryItemCard : public QFrame {
    Q_OBJECT
public:
    explicit InventoryItemCard(const InventoryItemEntity& item, QWidget* parent = nullptr);
    // Shows another item, or the same one changed, on this card.
    void setItem(const InventoryItemEntity& item);
    [[nodiscard]] int itemId() const { return m_itemId; }
    [[nodiscard]] InventoryStockPill* pill() const { return m_pill; }
    [[nodiscard]] InventoryIdentifierChips* identifiers() const { return m_chips; }
    [[nodiscard]] ui::ImageThumb* thumb() const { return m_thumb; }
    [[nodiscard]] QLabel* nameLabel() const;
    [[nodiscard]] QLabel* priceLabel() const { return m_price; }
    [[nodiscard]] double drawnOpacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_itemId = 0;
    double m_opacity = 1;
    ui::ImageThumb* m_thumb = nullptr;
    OneLineLabel* m_name = nullptr;
    QLabel* m_description = nullptr;
    QHBoxLayout* m_top = nullptr;
    QHBoxLayout* m_bottom = nullptr;
    InventoryStockPill* m_pill = nullptr;
    InventoryIdentifierChips* m_chips = nullptr;
    QLabel* m_price = nullptr;
};

} // namespace tavrin::inventory
