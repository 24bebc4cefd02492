/*
 * Keeps the state of the history page: the orders last read, the part of them shown, and the
 * filter, query and session id that decide that part. setFilter() and onSearchChanged() change
 * that state and refresh the grid, so the accessors give the new result as soon as they return.
 * The child widgets are held as plain pointers and belong to Qt's parent tree.
 */
#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "core/utils/widgets/data_grid/grid_column.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "features/point_of_sale/domain/repositories/watch_handle.h"
#include "features/point_of_sale/view/history/history_environment.h"
#include "features/point_of_sale/view/state/order_history_filters.h"

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace tavrin::pos::till {
class PosPlutoGrid;
class TillSearchField;
} // namespace tavrin::pos::till

namespace tavrin::pos::history {

// Every stored sale of this computer, newest first, narrowed by four chips and a search; a
// double click opens the order's details. Reads the local database only.
class OrderHistoryTablePage : public ui::EndDrawerHost {
    Q_OBJECT
public:
    explicit OrderHistoryTablePage(std::shared_ptr<HistoryEnvironment> env, QWidget* parent = nullptr);

    [[nodiscard]] const std::vector<PosOrderEntity>& shownOrders() const { return m_shown; }
    [[nodiscard]] OrderFilter filter() const { return m_filter; }
    [[nodiscard]] QString query() const { return m_query; }
    // Chips are stored in the numeric order of OrderFilter; at() throws for a value without a
    // chip.
    [[nodiscard]] QPushButton* chip(OrderFilter f) const { return m_chips.at(int(f)); }
    [[nodiscard]] till::TillSearchField* searchField() const { return m_search; }
    [[nodiscard]] till::PosPlutoGrid* grid() const { return m_grid; }
    [[nodiscard]] bool showsEmptyView() const;
    void setFilter(OrderFilter f);
    void onSearchChanged(const QString& text);
    // The grid reported a double click on the row it shows at `shownRow`.
    void openShownRow(int shownRow);

    [[nodiscard]] static QString statusLabel(const QWidget* w, OrderStatusType t);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void rebuild();
    [[nodiscard]] QList<ui::GridColumn> columns() const;

    std::shared_ptr<HistoryEnvironment> m_env;
    // The last list read without error, before filter and search.
    std::vector<PosOrderEntity> m_all;
    // Rebuilt from m_all; openShownRow() looks up the clicked id here.
    std::vector<PosOrderEntity> m_shown;
    // Empty until the session watch reports an id, and again when it reports none.
    std::optional<qint64> m_sessionId;
    OrderFilter m_filter = OrderFilter::all;
    QString m_query;
    ui::TextController m_searchText;
    db::WatchHandle m_sessionWatch;
    pos::WatchHandle m_ordersWatch;
    std::vector<QPushButton*> m_chips;
    till::TillSearchField* m_search = nullptr;
    QStackedWidget* m_tableStack = nullptr;
    till::PosPlutoGrid* m_grid = nullptr;
    QWidget* m_empty = nullptr;
    // Whether the window was under 920 px wide at the last check.
    bool m_lastCompact = false;
};

} // namespace tavrin::pos::history
