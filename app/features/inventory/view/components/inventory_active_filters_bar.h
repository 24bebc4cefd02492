#pragma once

#include "features/inventory/domain/entities/inventory_entities.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;

namespace tavrin::inventory {

class InventoryBloc;

// The removable chips of the applied filter, under the search field of both layouts: wrapped
// into rows on a wide window, one line that scrolls sideways below 920.
class InventoryActiveFiltersBar : public QWidget {
    Q_OBJECT
public:
    InventoryActiveFiltersBar(std::shared_ptr<InventoryBloc> bloc, bool wide, QWidget* parent = nullptr);
    [[nodiscard]] QStringList chipTexts() const { return m_texts; }
    [[nodiscard]] QWidget* clearAllLink() const { return m_clearAll; }
    // Where the chips stand: their own widget, inside a sideways scroll when narrow.
    [[nodiscard]] QWidget* chipsArea() const { return m_chips; }
    [[nodiscard]] QScrollArea* sideways() const { return m_sideways; }
    // Removes the chip at `index` as its cross would.
    void removeChip(int index);

private:
    void rebuild();
    std::shared_ptr<InventoryBloc> m_bloc;
    bool m_wide;
    QStringList m_texts;
    QList<std::function<void()>> m_removers;
    QWidget* m_clearAll = nullptr;
    QWidget* m_chips = nullptr;
    QScrollArea* m_sideways = nullptr;
    InventoryFilter m_shown;
    bool m_built = false;
};

} // namespace tavrin::inventory
