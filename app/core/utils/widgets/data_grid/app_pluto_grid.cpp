/*
 * Shows rows in a table with a filter field above each column, sorting, a header menu and a
 * placeholder for the empty state. The model keeps the rows in the order given, the proxy filters
 * and sorts them, and the view and its delegate speak in proxy indexes that are mapped back before
 * a row is read. New rows are compared by signature and handed over in one deferred sync, which
 * appends where it can and replaces otherwise. That sync also carries the current row and the
 * caret of a focused text field across the change.
 */
#include "core/utils/widgets/data_grid/app_pluto_grid.h"

#include "core/utils/layout/theme.h"

#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::ui {

namespace {
// The row field that identifies a row when the list is replaced.
const QString kId = QStringLiteral("_id");

// The padding the style sheet gives a cell's text on either side.
constexpr int kCellPadding = 8;

// Cells of a column with a painter are drawn by it over the row's background and selection; the
// others keep their text.
class GridCellDelegate : public QStyledItemDelegate {
public:
    GridCellDelegate(AppGridModel* model, GridFilterProxy* proxy, QObject* parent)
        : QStyledItemDelegate(parent), m_model(model), m_proxy(proxy)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const GridColumn* col = drawnColumn(index);
        if (!col) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // With text and icon emptied, the style draws just the background and the selection, and
        // the column's painter then draws on top.
        opt.text.clear();
        opt.icon = QIcon();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        painter->save();
        // Keeps a drawing wider than its column out of the neighbouring cells; restore() lifts the
        // clip and whatever pen or font the painter set.
        painter->setClipRect(option.rect);
        col->cellPainter(painter, cellOf(*col, option, index));
        painter->restore();
    }

    // A drawn cell is as wide as its drawing wants; the row keeps its fixed height.
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        // The painter is called without a QPainter to measure, so it must accept null and return
        // the width it wants. A drawing 50 wide asks for 66 with the padding.
        if (const GridColumn* col = drawnColumn(index))
            hint.setWidth(col->cellPainter(nullptr, cellOf(*col, option, index)) + 2 * kCellPadding);
        return hint;
    }

private:
    [[nodiscard]] const GridColumn* drawnColumn(const QModelIndex& index) const
    {
        // The view's index belongs to the proxy and has to be mapped before it can address the
        // model. Null sends the cell to the default drawing, both for a column without a painter
        // and for an index outside the model.
        const QModelIndex src = m_proxy->mapToSource(index);
        if (!src.isValid() || src.column() >= m_model->columns().size() || src.row() >= m_model->rows().size())
            return nullptr;
        const GridColumn& col = m_model->columns().at(src.column());
        return col.cellPainter ? &col : nullptr;
    }

    [[nodiscard]] GridCell cellOf(const GridColumn& col, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        // Relies on drawnColumn having accepted the index. The cell points into the model's own
        // row, so it must not be kept past the painter call.
        const GridRow& row = m_model->rows().at(m_proxy->mapToSource(index).row());
        GridCell cell;
        cell.rect = option.rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
        cell.value = row.value(col.field);
        cell.row = &row;
        cell.selected = option.state & QStyle::State_Selected;
        cell.direction = option.direction;
        cell.alignment = col.horizontalAlignment();
        cell.view = const_cast<QWidget*>(option.widget);
        // An item view paints its cells on its viewport, so that is the widget handed to the
        // painter.
        if (auto* v = qobject_cast<const QAbstractItemView*>(option.widget))
            cell.view = v->viewport();
        return cell;
    }


    AppGridModel* m_model;
    GridFilterProxy* m_proxy;
};

} // namespace

// ---------------------------------------------------------------- model

void AppGridModel::setColumns(QList<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

// Forgets the id index too, as its row numbers belong to the old list. The reset makes views drop
// their current row and selection, which is why performRowSync puts them back.
void AppGridModel::replaceRows(QList<GridRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_idIndex.clear();
    m_indexed = 0;
    endResetModel();
}

void AppGridModel::appendRows(const QList<GridRow>& rows)
{
    // An empty insertion would announce a last row before the first, which Qt does not accept.
    if (rows.isEmpty())
        return;
    // With 50 rows held and 20 added, rows 50 to 69 are announced. m_indexed stays as it is, so
    // the next id look-up indexes just the new ones.
    const qsizetype first = m_rows.size();
    beginInsertRows({}, int(first), int(first + rows.size() - 1));
    m_rows.append(rows);
    endInsertRows();
}

void AppGridModel::removeAllRows()
{
    replaceRows({});
}

// The ids are indexed when first asked for: appending a page of rows costs no look-ups.
void AppGridModel::indexIds() const
{
    if (m_indexed == 0)
        m_idIndex.reserve(m_rows.size());
    // Goes on from where the last call stopped. Rows without an id are passed over, and of two
    // rows with the same id the later one wins.
    for (qsizetype i = m_indexed; i < m_rows.size(); ++i) {
        const auto it = m_rows.at(i).constFind(kId);
        if (it != m_rows.at(i).cend())
            m_idIndex.insert(it->toString(), int(i));
    }
    m_indexed = m_rows.size();
}

int AppGridModel::rowOfId(const QVariant& id) const
{
    indexIds();
    // Ids are compared as text, so the number 7 and the string "7" find the same row; -1 means the
    // id is unknown.
    return m_idIndex.value(id.toString(), -1);
}

int AppGridModel::columnOfField(const QString& field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field == field)
            return i;
    return -1;
}

// The table is flat: a valid parent is a cell, and cells have no children.
int AppGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int AppGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant AppGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const GridColumn& col = m_columns.at(index.column());
    const GridRow& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return col.displayText(row.value(col.field), row);
    // The value as stored, without formatting; the proxy sorts by it and passes it to the filters.
    case RawRole:
        return row.value(col.field);
    case Qt::TextAlignmentRole:
        // Leading and trailing, unlike a fixed left and right, follow the layout direction.
        // Numbers go to the trailing edge unless the column sets its own alignment.
        return int(col.cellAlignment.value_or(col.type == GridColumnType::number ? Qt::AlignTrailing : Qt::AlignLeading)
                   | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant AppGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).title;
    return {};
}

Qt::ItemFlags AppGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---------------------------------------------------------------- filters

void GridFilterProxy::setColumnFilter(int column, const QString& text)
{
    // An empty text takes the entry out, so an empty map means no filter at all and
    // filterAcceptsRow can return early.
    if (text.isEmpty())
        m_filters.remove(column);
    else
        m_filters.insert(column, text);
    invalidateRowsFilter();
}

void GridFilterProxy::resetFilters()
{
    m_filters.clear();
    invalidateRowsFilter();
}

bool GridFilterProxy::filterAcceptsRow(int row, const QModelIndex& parent) const
{
    if (m_filters.isEmpty())
        return true;
    // The cast holds as long as the source is an AppGridModel, which the grid's constructor sets.
    auto* model = static_cast<AppGridModel*>(sourceModel());
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        // A filter on a column the model does not have is ignored, so it hides no rows.
        if (it.key() >= model->columns().size())
            continue;
        const GridColumn& col = model->columns().at(it.key());
        const QModelIndex idx = model->index(row, it.key(), parent);
        // A row has to pass the filter of each filtered column; one refusal hides it. Both the raw
        // value and the displayed text are offered to the test.
        if (!filterAccepts(col.defaultFilter(), idx.data(AppGridModel::RawRole), idx.data().toString(), it.value()))
            return false;
    }
    return true;
}

bool GridFilterProxy::lessThan(const QModelIndex& a, const QModelIndex& b) const
{
    const QVariant va = a.data(AppGridModel::RawRole), vb = b.data(AppGridModel::RawRole);
    bool oka = false, okb = false;
    const double da = va.toDouble(&oka), db = vb.toDouble(&okb);
    // Two values that both read as numbers compare as numbers, so 9 comes before 10 although "10"
    // sorts first as text. Otherwise both are compared as text by the rules of the locale.
    if (oka && okb)
        return da < db;
    return va.toString().localeAwareCompare(vb.toString()) < 0;
}

// ---------------------------------------------------------------- grid

AppPlutoGrid::AppPlutoGrid(Params params, QWidget* parent) : QWidget(parent), m_params(std::move(params))
{
    if (!m_params.timers) {
        // m_params holds a bare pointer, so the factory made here is kept in a member to stay
        // alive behind it.
        m_ownTimers = std::make_unique<QtTimerFactory>();
        m_params.timers = m_ownTimers.get();
    }
    m_model = new AppGridModel(this);
    m_proxy = new GridFilterProxy(this);
    m_proxy->setSourceModel(m_model);
    m_view = new QTableView(this);
    m_view->setModel(m_proxy);
    m_view->setItemDelegate(new GridCellDelegate(m_model, m_proxy, m_view));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAlternatingRowColors(true);
    m_view->setShowGrid(true);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    // Fixed heights spare the table from measuring its rows.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(AppPlutoTableConfig::rowHeight);
    m_view->horizontalHeader()->setFixedHeight(AppPlutoTableConfig::headerHeight);
    m_view->horizontalHeader()->setSectionsMovable(false);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view is watched for losing the focus, its viewport for changes of size.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);

    m_filterRow = new QWidget(this);
    m_filterRow->setFixedHeight(AppPlutoTableConfig::filterRowHeight);
    m_filterTimer = m_params.timers->create();
    // Each edit starts the timer anew, so the filters run once after a pause in typing and not at
    // each key.
    m_filterTimer->setSingleShot(true);
    connect(m_filterTimer.get(), &Timer::timeout, this, [this] {
        // There is one field per column in column order, so a field's position is also the number
        // of its source column.
        for (int i = 0; i < m_filterEdits.size(); ++i)
            m_proxy->setColumnFilter(i, m_filterEdits[i]->text());
        updateEmpty();
    });

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(m_filterRow);
    col->addWidget(m_view, 1);

    m_emptyView = m_params.emptyView;
    // As a child of the viewport it covers the cells but leaves the header in view.
    if (m_emptyView)
        m_emptyView->setParent(m_view->viewport());

    // The filter fields are separate widgets and do not follow the columns by themselves, so they
    // are placed again when a column is resized or the table scrolls sideways.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { layoutFilterRow(); });
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { layoutFilterRow(); });
    connect(m_view->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int section, Qt::SortOrder order) {
                if (section < 0 || section >= m_model->columns().size() || !m_model->columns()[section].enableSorting)
                    return;
                // The proxy does the sorting, so the model's rows keep the order they came in and
                // performRowSync can still compare them with the start of a new list.
                m_proxy->sort(section, order);
            });
    connect(m_view->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint& pos) { openHeaderMenu(pos); });
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex& idx) {
        if (!m_params.onRowSelected || !idx.isValid())
            return;
        // The callback gets the row number in the model, not the position on screen: a click on
        // the third row shown reports 7 if sorting brought model row 7 there.
        const QModelIndex src = m_proxy->mapToSource(idx);
        m_params.onRowSelected(m_model->rows().at(src.row()), src.row(), m_model->columns().at(src.column()).field);
    });
    connect(kitEnv(this), &KitEnvironment::changed, this, [this] { restyle(); });

    // The view can hide or size a column only once the model has it, so the columns go in before
    // the loops below.
    m_model->setColumns(m_params.columns);
    m_filterEdits.clear();
    for (int i = 0; i < m_params.columns.size(); ++i) {
        auto* e = new QLineEdit(m_filterRow);
        markKitField(e);
        e->setObjectName(QStringLiteral("filter-") + m_params.columns[i].field);
        const bool en = kitEnv(this)->isEnglish();
        e->setPlaceholderText(AppPlutoTableConfig::filterName(m_params.columns[i].defaultFilter(), en));
        connect(e, &QLineEdit::textEdited, this, [this] { m_filterTimer->start(AppPlutoTableConfig::filterDebounceMs); });
        m_filterEdits.append(e);
        m_view->setColumnHidden(i, m_params.columns[i].hide || m_params.columns[i].isInternal());
    }
    bool anyFilter = false;
    for (const auto& c : m_params.columns)
        anyFilter = anyFilter || c.enableFilterMenuItem;
    m_filterRow->setVisible(anyFilter);
    m_model->replaceRows(m_params.rows);
    // m_signature stands for the rows last asked for and m_modelSignature for those in the model;
    // they differ while a sync is waiting.
    m_signature = rowsSignature(m_params.rows);
    m_modelSignature = m_signature;
    m_view->horizontalHeader()->setSortIndicatorShown(false);
    m_view->setSortingEnabled(false);
    // Starting widths; the first resize has fitColumns work them out anew.
    for (int i = 0; i < m_params.columns.size(); ++i)
        m_view->setColumnWidth(i, int(m_params.columns[i].width));
    restyle();
    updateEmpty();
}

AppPlutoGrid::~AppPlutoGrid() = default;

// Copies the rows as they are seen, filtered and in the sorted order, by mapping each proxy row
// back to the model.
QList<GridRow> AppPlutoGrid::currentRows() const
{
    QList<GridRow> out;
    out.reserve(m_proxy->rowCount());
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        out.append(m_model->rows().at(m_proxy->mapToSource(m_proxy->index(r, 0)).row()));
    return out;
}

bool AppPlutoGrid::hasGridFocus() const { return m_view->hasFocus(); }

void AppPlutoGrid::setRows(const QList<GridColumn>& columns, const QList<GridRow>& rows)
{
    // Signals sent during a sync can lead back here; such a call is ignored, so the pending rows
    // do not change under performRowSync.
    if (m_syncing)
        return;
    m_params.columns = columns;
    // One pass gives the new rows' signature and that of as many of them as the model holds, for
    // the check whether they only add rows.
    const qsizetype held = m_model->rows().size();
    const RowsSignatures sig = rowsSignatures(rows, held);
    // The rows are the same as last asked for, so it is enough to take over how the columns draw
    // them; selection and scroll position stay untouched.
    if (sig.all == m_signature) {
        syncRenderers(columns);
        return;
    }
    m_signature = sig.all;
    m_pendingRows = rows;
    // The count is stored beside the signature because the model may hold another number of rows
    // by the time the sync runs.
    m_pendingPrefix = {held, sig.prefix};
    if (m_syncScheduled)
        return;
    // Calls made before the event loop turns share one sync: after three in a row, the rows of the
    // third are shown.
    m_syncScheduled = true;
    QTimer::singleShot(0, this, [this] { flushPendingSync(); });
}

void AppPlutoGrid::flushPendingSync()
{
    if (!m_syncScheduled)
        return;
    // Cleared before the work, so a queued call that finds the sync already done returns at once.
    m_syncScheduled = false;
    performRowSync();
}

void AppPlutoGrid::performRowSync()
{
    // Any focused line edit of the application counts, inside the grid or not. The view is barred
    // from taking the focus during the change, and the caret or selection noted here is put back
    // later.
    QPointer<QLineEdit> typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    int selStart = -1, selLength = 0;
    if (typing) {
        selStart = typing->hasSelectedText() ? typing->selectionStart() : typing->cursorPosition();
        selLength = typing->hasSelectedText() ? int(typing->selectedText().size()) : 0;
        m_view->setFocusPolicy(Qt::NoFocus);
    }
    syncRenderers(m_params.columns);

    // The focus row is kept by its id across a replacement.
    QVariant focusId;
    // The id has to be read before the rows change, since a reset makes the index stale.
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid())
        focusId = m_model->rows().value(m_proxy->mapToSource(current).row()).value(kId);

    // Until this is cleared, setRows and handleFocusLost do nothing, so the selection is not wiped
    // halfway.
    m_syncing = true;
    const qsizetype k = m_model->rows().size();
    const qsizetype n = m_pendingRows.size();
    // -1 marks a replacement; an append stores the number of rows added.
    m_lastAppend = -1;
    const auto pendingPrefix = [&] {
        // The signature from setRows serves if it covers as many rows as the model holds now;
        // otherwise it is worked out again.
        return m_pendingPrefix.count == k ? m_pendingPrefix.signature : rowsSignature(m_pendingRows, k);
    };
    // If the model holds 50 rows and the new list has 70 whose first 50 give the same signature,
    // the last 20 are appended and the view keeps its place. A list of equal or smaller length is
    // a replacement, as is one with a changed start.
    if (k > 0 && k < n && pendingPrefix() == m_modelSignature) {
        m_model->appendRows(m_pendingRows.mid(k));
        m_lastAppend = int(n - k);
    } else {
        m_model->replaceRows(std::move(m_pendingRows));
        if (focusId.isValid()) {
            const int row = m_model->rowOfId(focusId);
            // A row missing from the new list leaves nothing selected. Selecting here does not
            // call onRowSelected, which answers clicks.
            if (row >= 0) {
                const QModelIndex idx = m_proxy->mapFromSource(m_model->index(row, std::max(0, current.column())));
                m_view->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            }
        }
    }
    // The list may have been moved from, so it is brought back to a known empty state.
    m_pendingRows.clear();
    m_pendingPrefix = {};
    m_modelSignature = m_signature;
    m_syncing = false;
    ++m_syncCount;
    updateEmpty();
    if (typing) {
        const int s = selStart, l = selLength;
        // Left to the next turn of the event loop, when events raised by the change have been
        // handled; the guarded pointer covers a field deleted meanwhile.
        QTimer::singleShot(0, this, [this, typing, s, l] { restoreTypingFocus(typing, s, l); });
    }
    // Sent after m_syncing is cleared, so a listener may call setRows and be heard.
    Q_EMIT stateChanged();
}

void AppPlutoGrid::restoreTypingFocus(QPointer<QLineEdit> field, int start, int length)
{
    if (!field)
        return;
    if (!field->hasFocus())
        field->setFocus(Qt::OtherFocusReason);
    if (start >= 0) {
        const int len = int(field->text().size());
        // The text may have become shorter: start 5 and length 3 in a text of 6 give 5 to 6, one
        // character selected.
        const int s = std::clamp(start, 0, len);
        const int e = std::clamp(start + length, 0, len);
        if (e > s)
            field->setSelection(s, e - s);
        else
            field->setCursorPosition(s);
    }
    // The grid may take the focus again once the field lets it go.
    connect(field, &QObject::destroyed, this, [this] { m_view->setFocusPolicy(Qt::StrongFocus); });
    // eventFilter waits for this field to lose the focus, then lets the view take it again and
    // stops watching.
    field->installEventFilter(this);
}

void AppPlutoGrid::syncRenderers(const QList<GridColumn>& columns)
{
    // Columns are matched by field, not position. The pointers reach into the caller's list and
    // are valid for this call alone.
    QHash<QString, const GridColumn*> byField;
    for (const auto& c : columns)
        byField.insert(c.field, &c);
    bool changed = false;
    for (GridColumn& c : m_model->mutableColumns()) {
        const GridColumn* d = byField.value(c.field);
        // A column absent from the new list keeps its settings. For the others, just drawing,
        // alignment and menu switches are taken over; title, width and visibility stay.
        if (!d)
            continue;
        c.renderer = d->renderer;
        c.cellPainter = d->cellPainter;
        c.cellAlignment = d->cellAlignment;
        c.enableDropToResize = d->enableDropToResize;
        c.enableFilterMenuItem = d->enableFilterMenuItem;
        c.enableHideColumnMenuItem = d->enableHideColumnMenuItem;
        changed = true;
    }
    // Tells the view to repaint all cells; an empty model has no last cell to name, so it is left
    // out.
    if (changed && m_model->rowCount() > 0)
        Q_EMIT m_model->dataChanged(m_model->index(0, 0),
                                    m_model->index(m_model->rowCount() - 1, m_model->columnCount() - 1),
                                    {Qt::DisplayRole});
}

bool AppPlutoGrid::isColumnHidden(const QString& field) const
{
    const int c = m_model->columnOfField(field);
    return c >= 0 && m_view->isColumnHidden(c);
}

void AppPlutoGrid::setColumnHidden(const QString& field, bool hidden)
{
    const int c = m_model->columnOfField(field);
    // An unknown field or an unchanged state ends here without a signal.
    if (c < 0 || m_view->isColumnHidden(c) == hidden)
        return;
    m_view->setColumnHidden(c, hidden);
    // Keeps the model's column in step with the view, which holds its own hidden flag.
    m_model->mutableColumns()[c].hide = hidden;
    fitColumns();
    Q_EMIT stateChanged();
}

QLineEdit* AppPlutoGrid::filterEditor(const QString& field) const
{
    const int c = m_model->columnOfField(field);
    return c >= 0 ? m_filterEdits.value(c) : nullptr;
}

// Columns fit their content, then scale together to fill the width, never below their minimum.
void AppPlutoGrid::fitColumns()
{
    QHeaderView* h = m_view->horizontalHeader();
    const int n = m_model->columnCount();
    QList<int> widths(n, 0);
    int total = 0;
    for (int i = 0; i < n; ++i) {
        // A hidden column keeps the width 0, by which the steps below skip it.
        if (m_view->isColumnHidden(i))
            continue;
        m_view->resizeColumnToContents(i);
        // Sizing to contents sets the width by the cells as well as the header; the header's own
        // hint is a lower bound here, and minWidth another.
        const int content = std::max(m_view->columnWidth(i), h->sectionSizeHint(i));
        widths[i] = std::max(int(m_model->columns()[i].minWidth), content);
        total += widths[i];
    }
    const int avail = m_view->viewport()->width();
    // Columns are stretched but not shrunk: when they need more than the viewport has, the table
    // scrolls sideways.
    if (total > 0 && avail > total) {
        const double scale = double(avail) / total;
        int used = 0, last = -1;
        for (int i = 0; i < n; ++i)
            if (widths[i] > 0) {
                widths[i] = int(widths[i] * scale);
                used += widths[i];
                last = i;
            }
        // Rounding down leaves a few pixels over. Widths 100 and 200 in 451 become 150 and 300,
        // and the last column takes the remaining 1.
        if (last >= 0)
            widths[last] += avail - used;
    }
    for (int i = 0; i < n; ++i)
        if (widths[i] > 0)
            m_view->setColumnWidth(i, widths[i]);
    // A width set to its present value sends no signal, so the fields are placed here in any case.
    layoutFilterRow();
}

void AppPlutoGrid::layoutFilterRow()
{
    QHeaderView* h = m_view->horizontalHeader();
    for (int i = 0; i < m_filterEdits.size(); ++i) {
        QLineEdit* e = m_filterEdits[i];
        if (m_view->isColumnHidden(i)) {
            e->hide();
            continue;
        }
        // The section's position already takes the scroll offset into account; the viewport's own
        // offset turns it into the filter row's coordinates. A section at 120 in a viewport that
        // begins at 3 puts its field at 123.
        const int x = h->sectionViewportPosition(i) + m_view->viewport()->x();
        e->setGeometry(x, 2, h->sectionSize(i), AppPlutoTableConfig::filterRowHeight - 4);
        // A column without a filter leaves its place in the row blank.
        e->setVisible(m_model->columns()[i].enableFilterMenuItem);
    }
}

void AppPlutoGrid::updateEmpty()
{
    if (!m_emptyView)
        return;
    // Counts the rows left after filtering, so the placeholder also appears when the filters hide
    // them all.
    const bool empty = m_proxy->rowCount() == 0;
    m_emptyView->setVisible(empty);
    if (empty) {
        m_emptyView->setGeometry(m_view->viewport()->rect());
        m_emptyView->raise();
    }
}

void AppPlutoGrid::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    fitColumns();
    updateEmpty();
}

void AppPlutoGrid::handleFocusLost()
{
    // Clearing the selection can bring the focus handling back here, and a sync manages the
    // selection itself; both cases are left alone.
    if (m_clearing || m_syncing)
        return;
    if (!m_view->currentIndex().isValid() && !m_view->selectionModel()->hasSelection())
        return;
    m_clearing = true;
    // Clears the current index along with the selection, so a later sync has no row to restore.
    m_view->selectionModel()->clear();
    m_clearing = false;
}

bool AppPlutoGrid::eventFilter(QObject* o, QEvent* e)
{
    // The viewport can change size while the grid does not, as when a vertical scroll bar appears.
    if (o == m_view->viewport() && e->type() == QEvent::Resize) {
        fitColumns();
        updateEmpty();
    }
    if (o == m_view && e->type() == QEvent::FocusOut)
        handleFocusLost();
    // Applies to a field that restoreTypingFocus is watching.
    if (e->type() == QEvent::FocusOut && o != m_view && qobject_cast<QLineEdit*>(o)) {
        o->removeEventFilter(this);
        m_view->setFocusPolicy(Qt::StrongFocus);
    }
    return QWidget::eventFilter(o, e);
}

void AppPlutoGrid::openHeaderMenu(const QPoint& pos)
{
    const int section = m_view->horizontalHeader()->logicalIndexAt(pos);
    // A point beyond the last column gives -1 and opens no menu.
    if (section < 0 || !m_model->columns()[section].enableContextMenu)
        return;
    const auto texts = AppPlutoTableConfig::localeText(kitEnv(this)->isEnglish());
    QMenu menu(this);
    menu.addAction(texts.value("autoFitColumn"), this, [this, section] { m_view->resizeColumnToContents(section); });
    if (m_model->columns()[section].enableHideColumnMenuItem)
        menu.addAction(texts.value("hideColumn"), this,
                       [this, section] { setColumnHidden(m_model->columns()[section].field, true); });
    if (m_model->columns()[section].enableFilterMenuItem) {
        menu.addAction(texts.value("setFilter"), this, [this, section] { m_filterEdits[section]->setFocus(); });
        menu.addAction(texts.value("resetFilter"), this, [this] {
            // Resets the fields of all columns, not just the one clicked. clear() does not emit
            // textEdited, so the timer stays idle and the proxy is reset directly.
            for (auto* ed : m_filterEdits)
                ed->clear();
            m_proxy->resetFilters();
            updateEmpty();
        });
    }
    // exec() returns when the menu closes, so the menu can live on the stack.
    menu.exec(m_view->horizontalHeader()->mapToGlobal(pos));
}

// Runs at the end of construction and again whenever the environment changes, so it sets each
// style anew from the current theme.
void AppPlutoGrid::restyle()
{
    KitEnvironment* env = kitEnv(this);
    const Theme& t = env->theme();
    setLayoutDirection(env->direction());
    QFont cell = textFont(TextRole::bodySmall, env->isAr());
    cell.setPixelSize(12);
    m_view->setFont(cell);
    QFont head = cell;
    head.setWeight(QFont::Bold);
    m_view->horizontalHeader()->setFont(head);
    const QColor inner = withOpacity(t.scheme.outlineVariant, 0.2);
    // The colours fill %1 to %7 in order: surface, banded rows, text, grid lines, selection,
    // header text and scroll bar handle. The 8px cell padding has to agree with kCellPadding, by
    // which drawn cells are inset and measured.
    m_view->setStyleSheet(
        QStringLiteral("QTableView{background:%1;alternate-background-color:%2;color:%3;gridline-color:%4;"
                       "border:none;selection-background-color:%5;selection-color:%3;}"
                       "QTableView::item{padding:0 8px;}"
                       "QHeaderView{background:%1;border:none;}"
                       "QHeaderView::section{background:%1;color:%6;border:none;border-right:1px solid %4;"
                       "border-bottom:1px solid %4;padding:0 8px;}"
                       "QScrollBar:vertical{width:3px;background:transparent;}"
                       "QScrollBar::handle:vertical{background:%7;border-radius:1px;min-height:24px;}"
                       "QScrollBar:horizontal{height:3px;background:transparent;}"
                       "QScrollBar::handle:horizontal{background:%7;border-radius:1px;}"
                       "QScrollBar::add-line,QScrollBar::sub-line{width:0;height:0;}")
            .arg(css(t.scheme.surface), css(t.scheme.surfaceContainerLowest.isValid() ? t.scheme.surfaceContainerLowest : t.scheme.surface),
                 css(t.scheme.onSurface), css(inner), css(withOpacity(t.scheme.primary, 0.08)), css(t.scheme.primary),
                 css(withOpacity(t.scheme.outline, 0.5))));
    // Odd rows are banded a shade off the surface.
    QPalette pal = m_view->palette();
    pal.setColor(QPalette::AlternateBase, t.isDark() ? t.scheme.surfaceContainerLow : t.scheme.surfaceContainerLow);
    m_view->setPalette(pal);
    // The cells' size, not the app sheet's field size and height: the filter row is 36 high.
    for (auto* e : m_filterEdits)
        e->setStyleSheet(QStringLiteral("QLineEdit{background:%1;color:%2;border:1px solid %3;padding:0 6px;min-height:0;"
                                        "font-size:12px;}")
                             .arg(css(t.scheme.surface), css(t.scheme.onSurface), css(inner)));
    m_filterRow->setStyleSheet(QStringLiteral("background:%1;").arg(css(t.scheme.surface)));
}

} // namespace tavrin::ui
