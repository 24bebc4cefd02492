/*
 * Scrolls a catalogue of any length with a small pool of product cards placed by hand over the
 * viewport. A model reset, a resize and a scroll all end in layoutCards, which works out the rows
 * in view from the scroll bar and binds one pooled card to each item in them. m_boundRows runs
 * parallel to m_pool and holds each card's model row, or -1 for a spare card. Quantities are not
 * stored here; they are asked for through the callbacks at each binding.
 */
#include "features/point_of_sale/view/till/product_grid.h"

#include "core/utils/layout/responsive.h"
#include "features/point_of_sale/view/till/product_card.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QEvent>
#include <QScrollBar>
#include <QTimer>

namespace tavrin::pos::till {

namespace {
constexpr int kGap = 5;
constexpr int kNarrowCardHeight = 108; // name, description and a price row with its stepper
constexpr int kNarrowGap = 8;
constexpr int kNarrowEndSpace = 16;
} // namespace

void CatalogueItemsModel::setItems(PosItemList items)
{
    // The items must change between these two calls: endResetModel emits modelReset, and the grid
    // reads the new list at once.
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

int CatalogueItemsModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is an item, and items have no children.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant CatalogueItemsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_items.size()))
        return {};
    const PosItemEntity& item = m_items[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return item.name;
    case ItemIdRole: return item.id;
    default: return {};
    }
}

ProductGrid::ProductGrid(CatalogueItemsModel* model, bool narrow, Callbacks callbacks, QWidget* parent)
    : QAbstractScrollArea(parent), m_model(model), m_narrow(narrow), m_cb(std::move(callbacks))
{
    setObjectName(QStringLiteral("productGrid"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
    verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(128,128,128,110); border-radius: 3px; min-height: 32px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // New items start at the top. The explicit layout below is still needed, because a bar
        // already at 0 reports no scroll.
        verticalScrollBar()->setValue(0);
        updateScrollRange();
        layoutCards();
    });
}

void ProductGrid::setNarrow(bool narrow)
{
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    // A card takes its narrow flag only at construction, so the pool is emptied and layoutCards
    // makes new cards.
    for (auto* c : m_pool)
        delete c;
    m_pool.clear();
    m_boundRows.clear();
    updateScrollRange();
    layoutCards();
}

int ProductGrid::columnsFor(double width)
{
    if (width >= 980)
        return 4;
    if (width >= 720)
        return 3;
    if (width >= 520)
        return 2;
    return 1;
}

double ProductGrid::cellRatioFor(int columns) { return columns == 1 ? 2.5 : columns == 2 ? 1.8 : 1.7; }

int ProductGrid::columns() const { return m_narrow ? 1 : columnsFor(viewport()->width()); }

QSize ProductGrid::cellSize() const
{
    const int w = viewport()->width();
    if (m_narrow)
        return {w, kNarrowCardHeight};
    const int cols = columns();
    // The gaps are taken off before dividing: 800 wide has 3 columns, so (800 - 10) / 3 gives 263,
    // and 263 / 1.7 a height of 154. The floor of 1 keeps sizes positive in a viewport with no
    // width.
    const int cw = std::max(1, (w - kGap * (cols - 1)) / cols);
    return {cw, std::max(1, int(cw / cellRatioFor(cols)))};
}

int ProductGrid::rowHeight() const { return cellSize().height() + (m_narrow ? kNarrowGap : kGap); }

int ProductGrid::rowCount() const
{
    const int n = m_model->rowCount();
    const int cols = columns();
    // Rounds up so a part-filled last row counts: 10 items in 3 columns make 4 rows.
    return (n + cols - 1) / cols;
}

void ProductGrid::updateScrollRange()
{
    // With 4 rows of 159, gap included, the content is 636 high; a viewport of 600 can then scroll
    // by 36. Content that fits gives a range of 0.
    const int content = rowCount() * rowHeight() + (m_narrow ? kNarrowEndSpace : 0);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, content - viewport()->height()));
}

void ProductGrid::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The range comes first, since a new column count can shorten the content and layoutCards
    // reads the scroll value the bar has clamped.
    updateScrollRange();
    layoutCards();
}

// Cards are placed afresh from the scroll value, so the distances passed in are not needed.
void ProductGrid::scrollContentsBy(int, int) { layoutCards(); }


void ProductGrid::scheduleLayout()
{
    if (m_layoutQueued)
        return;
    m_layoutQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the layout, so a request made during it queues another pass instead of
        // being lost.
        m_layoutQueued = false;
        layoutCards();
    });
}

void ProductGrid::refreshQuantities()
{
    for (size_t i = 0; i < m_pool.size(); ++i) {
        // Spare cards carry -1 and are skipped. Nothing moves here; the bound cards just take the
        // current quantity.
        const int row = m_boundRows[i];
        if (row < 0 || row >= m_model->rowCount())
            continue;
        const PosItemEntity& item = m_model->items()[size_t(row)];
        m_pool[i]->bind(item, m_cb.quantityOf ? m_cb.quantityOf(item.id) : 0);
    }
}

void ProductGrid::layoutCards()
{
    const int cols = columns();
    const QSize cell = cellSize();
    const int rh = rowHeight();
    const int top = verticalScrollBar()->value();
    const int n = m_model->rowCount();
    // With rows of 159, a viewport 600 high and a scroll of 200, rows 1 to 5 are in view. In 3
    // columns that is items 3 up to but not including 18, so 15 cards, or fewer when the list ends
    // sooner.
    const int firstRow = rh > 0 ? top / rh : 0;
    const int lastRow = rh > 0 ? (top + viewport()->height()) / rh : 0;
    const int first = std::min(n, firstRow * cols);
    const int last = std::min(n, (lastRow + 1) * cols); // exclusive
    const int needed = std::max(0, last - first);

    const int h = m_narrow ? 0 : int(std::lround(viewport()->width() / ((cols == 1 ? 100 : cols == 2 ? 140 : 380) * widthRatio(this)) ));
    const int v = m_narrow ? 0 : int(std::lround(0.01 * ui::windowHeight(this)));
    const QMargins margins(h, v, h, v);

    // The pool grows to the largest number needed so far; surplus cards are hidden below and kept
    // for later.
    while (int(m_pool.size()) < needed) {
        auto* card = new ProductCard({PosItemEntity{}, 0, {}, {}, margins, m_narrow}, viewport());
        m_pool.push_back(card);
        m_boundRows.push_back(-1);
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (size_t i = 0; i < m_pool.size(); ++i) {
        ProductCard* card = m_pool[i];
        const int row = first + int(i);
        if (int(i) >= needed) {
            card->hide();
            m_boundRows[i] = -1;
            continue;
        }
        const PosItemEntity& item = m_model->items()[size_t(row)];
        const int r = row / cols, c = row % cols;
        int x = c * (cell.width() + kGap);
        // Mirrors the column: in a viewport of 800 the first cell, 263 wide, moves from 0 to 537.
        if (rtl)
            x = viewport()->width() - x - cell.width();
        // A row partly scrolled out gets a negative top: row 1 at 159 with a scroll of 200 starts
        // at -41.
        card->setGeometry(x, r * rh - top, cell.width(), cell.height());
        card->setMargins(margins);
        card->bind(item, m_cb.quantityOf ? m_cb.quantityOf(item.id) : 0);
        m_boundRows[i] = row;
        // Replaced on each pass, because they capture the id and row of the item the card shows
        // now.
        card->setCallbacks(
            [this, id = item.id](int q) {
                const auto& items = m_model->items();
                auto it = std::find_if(items.begin(), items.end(), [id](const auto& x) { return x.id == id; });
                if (it == items.end() || !m_cb.onQuantityChanged)
                    return;
                // A copy, so the item stays valid even if the handler replaces the model's list.
                const PosItemEntity picked = *it;
                m_cb.onQuantityChanged(picked, m_cb.quantityOf ? m_cb.quantityOf(id) : 0, q);
            },
            [this, row] {
                if (row < m_model->rowCount() && m_cb.onCardTap)
                    m_cb.onCardTap(m_model->items()[size_t(row)]);
            });
        card->show();
    }
}

std::vector<ProductCard*> ProductGrid::visibleCards() const
{
    std::vector<std::pair<int, ProductCard*>> bound;
    for (size_t i = 0; i < m_pool.size(); ++i)
        if (m_boundRows[i] >= 0)
            bound.emplace_back(m_boundRows[i], m_pool[i]);
    // Ordered by model row, which is reading order, whatever the order of the pool.
    std::sort(bound.begin(), bound.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ProductCard*> out;
    for (auto& [_, c] : bound)
        out.push_back(c);
    return out;
}

ProductCard* ProductGrid::cardForItem(int itemId) const
{
    // Looks only at bound cards, so an item scrolled out of view gives null just like an unknown
    // id.
    for (auto* c : visibleCards())
        if (c->item().id == itemId)
            return c;
    return nullptr;
}

} // namespace tavrin::pos::till
