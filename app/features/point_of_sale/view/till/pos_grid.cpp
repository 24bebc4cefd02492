/*
 * Wraps the kit's data grid in the till's fixed sizes and fonts and finishes its setup after the
 * first show. The constructor builds the inner grid; the first show event queues onLoad, which
 * hands the grid to the owner, queues the focus row and applies the selection mode. m_loaded
 * divides the two phases: until it is set, setInputs stores its values without touching the grid.
 * m_seenSyncs separates a real row sync from the grid's other state changes, so the focus row is
 * not restored for each of them.
 */
#include "features/point_of_sale/view/till/pos_grid.h"

#include <QHeaderView>
#include <QPainterPath>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::pos::till {

PosPlutoTableConfig::Configuration PosPlutoTableConfig::configuration(std::optional<int> rowHeight)
{
    Configuration c;
    c.rowHeight = rowHeight.value_or(defaultRowHeight);
    return c;
}

void PosPlutoTableConfig::onLoaded(ui::AppPlutoGrid& grid, PosGridMode mode)
{
    QTableView* view = grid.view();
    view->setSelectionMode(mode == PosGridMode::select ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    QPointer<ui::AppPlutoGrid> g(&grid);
    // The zero timer runs once control is back in the event loop, so the columns are fitted after
    // the current setup has finished.
    QTimer::singleShot(0, &grid, [g] {
        if (!g)
            return;
        g->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        g->fitColumns();
    });
}

PosPlutoGrid::PosPlutoGrid(Params params, QWidget* parent) : QWidget(parent), m_p(std::move(params))
{
    setObjectName(QStringLiteral("posPlutoGrid"));
    ui::AppPlutoGrid::Params gp;
    gp.columns = m_p.columns;
    gp.rows = m_p.rows;
    gp.timers = m_p.timers;
    m_grid = new ui::AppPlutoGrid(gp, this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_grid);
    const auto config = PosPlutoTableConfig::configuration(m_p.rowHeight);
    m_grid->view()->verticalHeader()->setDefaultSectionSize(config.rowHeight);
    m_grid->view()->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->view()->horizontalHeader()->setFixedHeight(config.columnHeaderHeight);
    // Text keeps its size whatever the system's text scale: the grid's fonts are set in pixels.
    QFont f = m_grid->font();
    // A font already set in pixels reports a point size of -1 and is kept. Otherwise points become
    // pixels at 96 per inch, so 9 pt gives 12 px.
    if (f.pointSizeF() > 0)
        f.setPixelSize(int(std::lround(f.pointSizeF() * 96.0 / 72.0)));
    m_grid->setFont(f);
    connect(m_grid->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (m_p.onRowDoubleTap && index.isValid())
            m_p.onRowDoubleTap(index.row());
    });
    connect(m_grid, &ui::AppPlutoGrid::stateChanged, this, [this] {
        // A full reload (not an append) puts the focus row back.
        if (m_grid->syncCount() != m_seenSyncs) {
            // The count is stored first, so further state changes with the same count leave the
            // cashier's current cell alone.
            m_seenSyncs = m_grid->syncCount();
            if (m_grid->lastAppendCount() < 0 && m_p.focusRowIndex) {
                const int index = *m_p.focusRowIndex;
                QTimer::singleShot(0, this, [this, index] { focusRow(index); });
            }
        }
    });
}

void PosPlutoGrid::setInputs(const QList<ui::GridColumn>& columns, const QList<ui::GridRow>& rows, std::optional<int> focusRowIndex)
{
    m_p.columns = columns;
    m_p.rows = rows;
    m_p.focusRowIndex = focusRowIndex;
    if (!m_loaded)
        return; // inputs before the load are not taken; the grid keeps its first rows
    m_grid->setRows(columns, rows);
}

void PosPlutoGrid::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Several show events may queue onLoad before it runs; its own check of m_loaded lets one
    // through.
    if (!m_loaded)
        QTimer::singleShot(0, this, &PosPlutoGrid::onLoad);
}

void PosPlutoGrid::onLoad()
{
    if (m_loaded)
        return;
    // Set before the owner's callback, so a setInputs call made from inside it already reaches the
    // grid.
    m_loaded = true;
    m_seenSyncs = m_grid->syncCount();
    if (m_p.onStateManager)
        m_p.onStateManager(m_grid);
    if (m_p.focusRowIndex) {
        const int index = *m_p.focusRowIndex;
        QTimer::singleShot(0, this, [this, index] { focusRow(index); });
    }
    PosPlutoTableConfig::onLoaded(*m_grid, m_p.mode);
}

void PosPlutoGrid::focusRow(int index)
{
    QTableView* view = m_grid->view();
    QAbstractItemModel* model = view->model();
    if (!model || model->rowCount() == 0 || model->columnCount() == 0)
        return;
    // An index past the end falls on the last row: 99 in a table of 10 rows becomes 9. The empty
    // model has returned above, so the upper bound is never negative.
    const int row = std::clamp(index, 0, model->rowCount() - 1);
    // The current cell goes to the first column that is not hidden; with every column hidden there
    // is nothing to focus.
    int column = 0;
    while (column < model->columnCount() && view->isColumnHidden(column))
        ++column;
    if (column >= model->columnCount())
        return;
    const QModelIndex cell = model->index(row, column);
    view->setCurrentIndex(cell);
    const int rowFull = view->rowHeight(row) + (view->showGrid() ? 1 : 0);
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(std::clamp(row * rowFull, 0, bar->maximum()));
}

void PosPlutoGrid::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The mask clips the child grid to the rounded corners too. It does not scale with the widget,
    // so it is made again for each size.
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_p.borderRadius, m_p.borderRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

} // namespace tavrin::pos::till
