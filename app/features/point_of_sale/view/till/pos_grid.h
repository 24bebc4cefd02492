#pragma once

#include "core/utils/widgets/data_grid/app_pluto_grid.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin::pos::till {

enum class PosGridMode { normal, select };

// The look and behaviour every grid of the till shares.
struct PosPlutoTableConfig {
    static constexpr int defaultRowHeight = 44;
    static constexpr int columnHeaderHeight = 40;
    static constexpr int columnFilterHeight = 36;
    struct Configuration {
        int rowHeight = defaultRowHeight;
        int columnHeaderHeight = PosPlutoTableConfig::columnHeaderHeight;
        int columnFilterHeight = PosPlutoTableConfig::columnFilterHeight;
        bool enterMovesDown = true;
        bool moveSidewaysWhileEditing = false;
        bool columnsFillWidth = true;
    };
    [[nodiscard]] static Configuration configuration(std::optional<int> rowHeight);
    // Once the grid has loaded: no range selection, the mode, then every column fitted.
    static void onLoaded(ui::AppPlutoGrid& grid, PosGridMode mode);
};

// The one data grid of the till's tables over the kit's grid: the till's configuration, rows
// synchronised without losing scroll, filters and current cell when they did not really change,
// an optional focus row kept current after loading and after every full reload, and the current
// cell cleared when the grid loses the keyboard focus.
class PosPlutoGrid : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QList<ui::GridColumn> columns;
        QList<ui::GridRow> rows;
        PosGridMode mode = PosGridMode::normal;
        std::function<void(int shownRow)> onRowDoubleTap;
        std::optional<int> focusRowIndex;
        double borderRadius = 12;
        std::optional<int> rowHeight;
        std::function<void(ui::AppPlutoGrid*)> onStateManager;
        TimerFactory* timers = nullptr;
    };
    explicit PosPlutoGrid(Params params, QWidget* parent = nullptr);

    // The owner rebuilt the grid: renderers refresh, rows sync after the frame when they changed.
    void setInputs(const QList<ui::GridColumn>& columns, const QList<ui::GridRow>& rows, std::optional<int> focusRowIndex);
    [[nodiscard]] ui::AppPlutoGrid* grid() const { return m_grid; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    void focusRow(int index);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void onLoad();
    Params m_p;
    ui::AppPlutoGrid* m_grid;
    bool m_loaded = false;
    int m_seenSyncs = 0;
};

} // namespace tavrin::pos::till
