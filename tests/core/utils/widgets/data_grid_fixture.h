/*
 * Gives the grid tests their columns, their rows and a window to build a table card in. The
 * columns and rows share field names, so each row has a value for each column, and drawnColumns()
 * puts painters on two of those same columns. With CardFixture a test fills options through
 * params(), may change them, and passes them to make(), which builds and shows the card. Later
 * changes go straight to the card's rebuild().
 */
#pragma once

#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/data_grid/app_pluto_table_card.h"
#include "core/utils/widgets/data_grid/grid_cell_painting.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

namespace tavrin::ui::testing::data_grid {

inline QList<GridColumn> orderColumns()
{
    CustomPlutoColumn::NumberOptions money;
    money.numberFormat = QStringLiteral("#,##0.00");
    money.enableFilterMenuItem = true;
    CustomPlutoColumn::TextOptions text;
    text.enableFilterMenuItem = true;
    return {CustomPlutoColumn::createTextColumn("_id", "id"), CustomPlutoColumn::createTextColumn("ref", "Reference", text),
            CustomPlutoColumn::createTextColumn("customer", "Customer"), CustomPlutoColumn::createNumberColumn("total", "Total", money),
            CustomPlutoColumn::createTextColumn("note", "")};
}

inline QList<GridRow> rows(int from, int to)
{
    QList<GridRow> out;
    // Both ends count: rows(1, 15) gives 15 rows, and an end below the start gives none. Row 16
    // has a total of 16 * 12.5 = 200.
    for (int i = from; i <= to; ++i)
        out.append({{"_id", i}, {"ref", QStringLiteral("ORD-%1").arg(i)}, {"customer", QStringLiteral("Customer %1").arg(i)},
                    {"total", i * 12.5}, {"note", QString()}});
    return out;
}

// The fixture's columns with drawn cells: "ref" with a calendar glyph before its text in the
// primary colour, "customer" as a status chip (green for even ids, amber for odd ones), each
// drawing sharing one set of widgets.
inline QList<GridColumn> drawnColumns(std::shared_ptr<GridCellStamps> stamps = GridCellStamps::shared())
{
    QList<GridColumn> cols = orderColumns();
    for (GridColumn& c : cols) {
        if (c.field == QLatin1String("ref"))
            c.cellPainter = [](QPainter* p, const GridCell& cell) {
                // Read at each paint, so the cell follows the theme its view has at that time.
                const Theme& t = themeOf(cell.view);
                return paintCellText(p, cell, cell.value.toString(), t.style(TextRole::labelMedium).withWeight(600).font(),
                                     t.scheme.primary, glyphPixmap(Glyph::calendar, 13, t.scheme.primary), 4);
            };
        if (c.field == QLatin1String("customer"))
            c.cellPainter = [stamps](QPainter* p, const GridCell& cell) {
                const bool even = cell.row->value("_id").toInt() % 2 == 0;
                const QString label = cell.value.toString();
                // The label names the drawing and the colour is not part of it. That works because
                // the label holds the id: "Customer 4" is green wherever it is drawn.
                return stamps->paint(p, cell, label, [label, even](QWidget* parent) -> QWidget* {
                    AppStatusChip::Options o;
                    o.color = even ? QColor(0x16A34A) : QColor(0xD97706);
                    return new AppStatusChip(label, o, parent);
                });
            };
    }
    return cols;
}

// Members go in reverse order, so the window and the card in it are destroyed while the clock and
// the environment still exist.
struct CardFixture {
    KitEnvironment env;
    QLineEdit search;
    tavrin::testing::FakeTime time;
    QWidget window;
    AppPlutoTableCard* card = nullptr;
    int ready = 0;

    AppPlutoTableCard::Params params(QList<GridRow> r, QString key = "orders_pluto_en")
    {
        AppPlutoTableCard::Params p;
        p.columns = orderColumns();
        p.rows = std::move(r);
        p.gridKey = key;
        p.searchHint = "Search…";
        // Counts the grids that became ready, which tells a new grid from a kept one. It holds the
        // fixture's address, so the options must not outlive the fixture.
        p.onGridReady = [this](AppPlutoGrid*) { ++ready; };
        p.loadingView = [] { return new QLabel("loading"); };
        p.emptyView = [] { return new QLabel("No orders to display"); };
        // Timers given to the card move with time.advance(), not with real time.
        p.timers = &time;
        return p;
    }
    CardFixture()
    {
        setKitEnv(&window, &env);
        window.resize(1000, 600);
    }
    void make(AppPlutoTableCard::Params p)
    {
        card = new AppPlutoTableCard(std::move(p), &search, &window);
        card->setGeometry(0, 0, 1000, 600);
        // Set before show(), so the window is laid out and counts as visible without appearing on
        // a screen.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
    }
};

} // namespace tavrin::ui::testing::data_grid
