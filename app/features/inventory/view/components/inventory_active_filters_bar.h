#pragma once

#include "features/inventory/domain/entities/inventory_entities.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QPushButton;

namespace tavrin::inventory {

class InventoryBloc;

// The removable chips of the applied filter, under the search field of both layouts.
class InventoryActiveFiltersBar : public QWidget {
    Q_OBJECT
public:
    explicit InventoryActiveFiltersBar(std::shared_ptr<InventoryBloc> bloc, QWidget* parent = nullptr);
    [[nodiscard]] QStringList chipTexts() const { return m_texts; }
    [[nodiscard]] QPushButton* clearAllLink() const { return m_clearAll; }
    // Removes the chip at `index` as its cross would.
    void removeChip(int index);

private:
    void rebuild();
    std::shared_ptr<InventoryBloc> m_bloc;
    QStringList m_texts;
    QList<std::function<void()>> m_removers;
    QPushButton* m_clearAll = nullptr;
    InventoryFilter m_shown;
    bool m_built = false;
};

} // namespace tavrin::inventory
