#pragma once

#include "core/utils/widgets/data_grid/app_pluto_grid.h"
#include "features/inventory/domain/entities/inventory_entities.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

namespace tavrin {
class TimerFactory;
}

namespace tavrin::inventory {

class InventoryTablePaginator;

// The stock table with its paginator. The grid is its own state manager: the caller restores
// hidden columns through `onGrid`, called with every new grid.
class InventoryPlutoTable : public QWidget {
    Q_OBJECT
public:
    struct Params {
        InventoryItemList items;
        PaginationEntity pagination;
        const StockFilterListsEntity* lists = nullptr;
        std::function<void(int)> onPage;
        std::function<void(int)> onPageSize;
        std::function<void(ui::AppPlutoGrid*)> onGrid;
        TimerFactory* timers = nullptr;
    };
    explicit InventoryPlutoTable(Params params, QWidget* parent = nullptr);
    [[nodiscard]] ui::AppPlutoGrid* grid() const { return m_grid; }
    [[nodiscard]] InventoryTablePaginator* paginator() const { return m_paginator; }
    [[nodiscard]] static QList<ui::GridColumn> columnsFor(const QString& language, const StockFilterListsEntity* lists,
                                                          std::shared_ptr<QHash<int, InventoryItemEntity>> byId);
    [[nodiscard]] static ui::GridRow rowFor(const InventoryItemEntity& item, const QString& language, const StockFilterListsEntity* lists);

    // Draws the item's picture thumbnail in its image cell.
    [[nodiscard]] ui::GridCellPainter thumbPainter(std::shared_ptr<QHash<int, InventoryItemEntity>> byId);

private:
    ui::AppPlutoGrid* m_grid = nullptr;
    InventoryTablePaginator* m_paginator = nullptr;
};

} // namespace tavrin::inventory
