#pragma once

#include "core/time/clock.h"
#include "core/utils/widgets/data_grid/grid_column.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QWidget>
#include <memory>

class QLineEdit;
class QLabel;

namespace tavrin::ui {

// The rows and columns of a grid; rows are kept in order and addressed by their "_id".
class AppGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setColumns(QList<GridColumn> columns);
    [[nodiscard]] const QList<GridColumn>& columns() const { return m_columns; }
    [[nodiscard]] QList<GridColumn>& mutableColumns() { return m_columns; }
    [[nodiscard]] const QList<GridRow>& rows() const { return m_rows; }
    void replaceRows(QList<GridRow> rows);
    void appendRows(const QList<GridRow>& rows);
    void removeAllRows();
    // The row with this "_id", or -1.
    [[nodiscard]] int rowOfId(const QVariant& id) const;
    [[nodiscard]] int columnOfField(const QString& field) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation o, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    static constexpr int RawRole = Qt::UserRole + 1;

private:
    void indexIds() const;

    QList<GridColumn> m_columns;
    QList<GridRow> m_rows;
    mutable QHash<QString, int> m_idIndex;
    mutable qsizetype m_indexed = 0; // rows indexed by id so far
};

// The per-column filters of the filter row (default type per column).
class GridFilterProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setColumnFilter(int column, const QString& text);
    void resetFilters();
    [[nodiscard]] QString columnFilter(int column) const { return m_filters.value(column); }
    [[nodiscard]] bool hasFilters() const { return !m_filters.isEmpty(); }

protected:
    [[nodiscard]] bool filterAcceptsRow(int row, const QModelIndex& parent) const override;
    [[nodiscard]] bool lessThan(const QModelIndex& a, const QModelIndex& b) const override;

private:
    QMap<int, QString> m_filters;
};

// The data grid: a table view over our model with a filter row, the empty view for no rows, rows
// synchronised after the current frame (appended when the old rows are an unchanged prefix),
// the focus row kept across replacements, and the search field's focus and caret kept while
// results stream in.
class AppPlutoGrid : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QList<GridColumn> columns;
        QList<GridRow> rows;
        std::function<void(const GridRow& row, int rowIndex, const QString& field)> onRowSelected;
        QWidget* emptyView = nullptr;
        TimerFactory* timers = nullptr;
    };
    explicit AppPlutoGrid(Params params, QWidget* parent = nullptr);
    ~AppPlutoGrid() override;

    // New parameters from a rebuilt card: renderers refresh, changed rows sync after the frame.
    void setRows(const QList<GridColumn>& columns, const QList<GridRow>& rows);
    // Runs a scheduled synchronisation now (the frame ended).
    void flushPendingSync();

    [[nodiscard]] QTableView* view() const { return m_view; }
    [[nodiscard]] AppGridModel* model() const { return m_model; }
    [[nodiscard]] GridFilterProxy* proxy() const { return m_proxy; }
    [[nodiscard]] QList<GridColumn> columns() const { return m_model->columns(); }
    [[nodiscard]] QList<GridRow> currentRows() const; // the filtered view
    [[nodiscard]] quint64 signature() const { return m_signature; }
    [[nodiscard]] bool syncScheduled() const { return m_syncScheduled; }
    [[nodiscard]] int syncCount() const { return m_syncCount; }
    [[nodiscard]] int lastAppendCount() const { return m_lastAppend; }
    [[nodiscard]] bool hasGridFocus() const;

    [[nodiscard]] bool isColumnHidden(const QString& field) const;
    void setColumnHidden(const QString& field, bool hidden);
    void fitColumns();
    [[nodiscard]] QLineEdit* filterEditor(const QString& field) const;
    [[nodiscard]] QWidget* filterRow() const { return m_filterRow; }
    [[nodiscard]] QWidget* emptyOverlay() const { return m_emptyView; }

    // Synchronises rows at once (what a scheduled sync runs); public for the benchmark.
    void performRowSync();

Q_SIGNALS:
    void stateChanged();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void syncRenderers(const QList<GridColumn>& columns);
    void handleFocusLost();
    void restoreTypingFocus(QPointer<QLineEdit> field, int start, int length);
    void layoutFilterRow();
    void updateEmpty();
    void restyle();
    void openHeaderMenu(const QPoint& pos);

    Params m_params;
    QList<GridRow> m_pendingRows;
    AppGridModel* m_model;
    GridFilterProxy* m_proxy;
    QTableView* m_view;
    QWidget* m_filterRow = nullptr;
    QList<QLineEdit*> m_filterEdits;
    QWidget* m_emptyView = nullptr;
    std::unique_ptr<TimerFactory> m_ownTimers;
    std::unique_ptr<Timer> m_filterTimer;
    quint64 m_signature = 0;      // of the rows last given
    quint64 m_modelSignature = 0; // of the rows the model holds
    struct {
        qsizetype count = -1;
        quint64 signature = 0;
    } m_pendingPrefix; // the given rows' first `count`, as many as the model held then
    bool m_syncing = false;
    bool m_clearing = false;
    bool m_syncScheduled = false;
    int m_syncCount = 0;
    int m_lastAppend = -1;
};

} // namespace tavrin::ui
