#pragma once

#include "features/inventory/domain/entities/inventory_entities.h"

#include <QStringList>
#include <QWidget>

namespace tavrin::inventory {

// The SKU and barcode of an item, trimmed; nothing when it has neither.
class InventoryIdentifierChips : public QWidget {
    Q_OBJECT
public:
    explicit InventoryIdentifierChips(const InventoryItemEntity& item, QWidget* parent = nullptr);
    [[nodiscard]] QStringList texts() const { return m_texts; }

private:
    QStringList m_texts;
};

} // namespace tavrin::inventory
