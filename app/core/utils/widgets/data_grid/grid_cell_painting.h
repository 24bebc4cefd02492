#pragma once

#include "core/utils/widgets/data_grid/grid_column.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin::ui {

// Text on the cell's content side, with an optional icon before it: one line, cut with an
// ellipsis when the column is narrow. Answers the width it wants; no painter: measures only.
int paintCellText(QPainter* painter, const GridCell& cell, const QString& text, const QFont& font, const QColor& color,
                   const QPixmap& icon = {}, int gap = 4);

// How a widget wider than its cell is drawn: narrowed to the cell (it cuts its own content) or
// drawn smaller as a whole.
enum class CellFit { narrow, scaleDown };

// The widgets cells are drawn with, one per key, kept on the grid's viewport so they read its
// theme, direction and window, and never shown. A widget is drawn once per size and theme and the
// picture reused. Painters share one set through `shared()`; the widgets go with the set (a
// rebuilt column list brings a fresh one) or with their viewport.
class GridCellStamps {
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;
    GridCellStamps() = default;
    ~GridCellStamps();
    GridCellStamps(const GridCellStamps&) = delete;
    GridCellStamps& operator=(const GridCellStamps&) = delete;

    [[nodiscard]] static std::shared_ptr<GridCellStamps> shared() { return std::make_shared<GridCellStamps>(); }

    // The widget of `key` on this viewport, made by `make` the first time.
    QWidget& stamp(QWidget* view, const QString& key, const Factory& make);
    [[nodiscard]] int size() const { return int(m_stamps.size()); }

    // Draws the widget of `key` as the cell's content: at its size hint, centred across the row,
    // on the column's side (the start side in Arabic too for leading columns). Answers the width
    // of its size hint; no painter: measures only.
    int paint(QPainter* painter, const GridCell& cell, const QString& key, const Factory& make,
               CellFit fit = CellFit::narrow);

    // More distinct cells than this (amounts, names) start the set again.
    static constexpr int kLimit = 256;

private:
    struct Stamp {
        QPointer<QWidget> widget;
        QPixmap picture;
        QString pictureKey;
    };
    Stamp& entry(QWidget* view, const QString& key, const Factory& make);
    QHash<QString, Stamp> m_stamps;
};

} // namespace tavrin::ui
