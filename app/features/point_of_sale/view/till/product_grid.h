#pragma once

#include "features/point_of_sale/domain/entities/pos_entities.h"

#include <QAbstractListModel>
#include <QAbstractScrollArea>

#include <functional>
#include <vector>

namespace tavrin::pos::till {

class ProductCard;

// The grid's items: the catalogue state's list, held once and read by position.
class CatalogueItemsModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int ItemIdRole = Qt::UserRole + 1;
    using QAbstractListModel::QAbstractListModel;
    // Takes the shared list as it is; a reset costs the same for 20 items as for 100,000.
    void setItems(PosItemList items);
    [[nodiscard]] const PosItemList& items() const { return m_items; }
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    PosItemList m_items;
};

// The catalogue's grid (wide) or list (narrow) of product cards over the items model. Only the
// cards in view exist: they are laid out from the model's positions and rebound as the view
// scrolls, so a catalogue of 100,000 items costs the same as one screenful.
class ProductGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<int(int itemId)> quantityOf;
        std::function<void(const PosItemEntity&, int quantityBefore, int quantityAfter)> onQuantityChanged;
        std::function<void(const PosItemEntity&)> onCardTap;
    };
    ProductGrid(CatalogueItemsModel* model, bool narrow, Callbacks callbacks, QWidget* parent = nullptr);

    void setNarrow(bool narrow);
    // Rebinds the cards in view (the cart changed: quantities move).
    void refreshQuantities();

    // 4 from 980, 3 from 720, 2 from 520, else 1.
    [[nodiscard]] static int columnsFor(double width);
    // Width over height of a cell: 2.5 for one column, 1.8 for two, 1.7 for more.
    [[nodiscard]] static double cellRatioFor(int columns);
    [[nodiscard]] int columns() const;
    [[nodiscard]] QSize cellSize() const;
    // The cards in view, in model order.
    [[nodiscard]] std::vector<ProductCard*> visibleCards() const;
    [[nodiscard]] ProductCard* cardForItem(int itemId) const;
    [[nodiscard]] int cardsBuilt() const { return int(m_pool.size()); }
    // Lays the cards out now (tests and the benchmark; otherwise after the event that moved them).
    void layoutCards();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void scheduleLayout();
    void updateScrollRange();
    [[nodiscard]] int rowHeight() const;
    [[nodiscard]] int rowCount() const;

    CatalogueItemsModel* m_model;
    bool m_narrow;
    Callbacks m_cb;
    std::vector<ProductCard*> m_pool;
    std::vector<int> m_boundRows; // model row per pooled card, -1 when unused
    bool m_layoutQueued = false;
};

} // namespace tavrin::pos::till
