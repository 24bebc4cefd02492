/*
 * Checks the table card, the grid inside it, the column factories, cells drawn by widgets and the
 * column count of AppGrid. Most tests make a card from the fixture, run the event loop so that the
 * grid takes its rows, hand new options to rebuild() and run the loop again before they look.
 * Filters wait on the fixture's fake clock instead, so those tests advance it. The model keeps the
 * rows as given while the proxy filters and sorts them, so a row number of the view has to be
 * mapped before it is used on the model's rows. Drawn cells are judged by the colours in a picture
 * of the viewport.
 */
#include "core/utils/widgets/data_grid/app_pluto_table_card.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/search/app_search_bar.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/test_dirs.h"
#include "support/fake_time.h"
#include "data_grid_fixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::data_grid;

namespace {

// Tells which of the label views fills the card's body. Empty when the body is something else,
// such as the grid.
QString bodyText(AppPlutoTableCard* card)
{
    auto* l = qobject_cast<QLabel*>(card->bodyWidget());
    return l ? l->text() : QString();
}

// A block of one colour, as large as it asks to be, to find where a cell drew.
class Swatch : public QWidget {
public:
    Swatch(QColor color, QSize size, QWidget* parent) : QWidget(parent), m_color(color), m_size(size)
    {
        // The name by which the last test counts the swatches left in the viewport.
        setObjectName(QStringLiteral("swatch"));
    }
    [[nodiscard]] QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
    QSize m_size;
};

const QColor kEven(0x16A34A), kOdd(0xD97706);

// The fixture's columns with "customer" drawn as a swatch of the row's colour (even or odd id),
// `size` large.
QList<GridColumn> swatchColumns(std::shared_ptr<GridCellStamps> stamps, QSize size)
{
    QList<GridColumn> cols = orderColumns();
    for (GridColumn& c : cols)
        if (c.field == QLatin1String("customer"))
            c.cellPainter = [stamps, size](QPainter* p, const GridCell& cell) {
                const bool even = cell.row->value("_id").toInt() % 2 == 0;
                // The key stands for the whole drawing: rows with the same key share one swatch,
                // so the builder may depend on nothing that differs between them.
                return stamps->paint(p, cell, even ? "even" : "odd", [even, size](QWidget* parent) -> QWidget* {
                    return new Swatch(even ? kEven : kOdd, size, parent);
                });
            };
    return cols;
}

// Where a cell stands in viewport coordinates. The row counts the rows as shown, after filter and
// sort; the column is looked up by field, so it doesn't depend on the order of the list.
QRect cellRect(AppPlutoGrid* grid, int row, const QString& field)
{
    return grid->view()->visualRect(grid->proxy()->index(row, grid->model()->columnOfField(field)));
}

} // namespace

// Until a grid has been shown, the body is the loading, error or empty view. Once rows have been
// on screen, the grid stays through later loads and errors.
TEST(AppPlutoTableCard, FirstBuildShowsLoadingErrorOrEmptyThenKeepsLastGoodRows)
{
    CardFixture f;
    auto p = f.params(rows(1, 15));
    // The rows are already there, yet loading decides what the first build shows.
    p.isLoading = true;
    f.make(p);
    EXPECT_EQ(bodyText(f.card), "loading");

    auto err = f.params(rows(1, 15));
    err.errorView = new QLabel("failed");
    f.card->rebuild(err);
    EXPECT_EQ(bodyText(f.card), "failed");

    auto noCols = f.params({});
    // With no columns there is nothing to build a grid from, so the empty view takes the body
    // itself. Empty rows with columns do make a grid, as the next test shows.
    noCols.columns.clear();
    f.card->rebuild(noCols);
    EXPECT_EQ(bodyText(f.card), "No orders to display");
    EXPECT_FALSE(f.card->hasShownGrid());

    f.card->rebuild(f.params(rows(1, 15)));
    ASSERT_TRUE(f.card->grid());
    QApplication::processEvents();
    EXPECT_EQ(f.card->grid()->model()->rowCount(), 15);

    // A later load keeps the rows on screen with the thin bar; a later error too.
    auto loading = f.params({});
    // These options carry no rows, so the 15 still counted below are the ones kept from before.
    loading.isLoading = true;
    f.card->rebuild(loading);
    QApplication::processEvents();
    EXPECT_EQ(f.card->grid()->model()->rowCount(), 15);
    EXPECT_TRUE(f.card->progressBar()->isVisible());
    auto later = f.params({});
    later.errorView = new QLabel("failed again");
    f.card->rebuild(later);
    QApplication::processEvents();
    EXPECT_EQ(f.card->bodyWidget(), f.card->grid());
    EXPECT_EQ(f.card->grid()->model()->rowCount(), 15);
    EXPECT_FALSE(f.card->progressBar()->isVisible());
}

// With columns but no rows the grid is built all the same, and the empty view lies over it.
TEST(AppPlutoTableCard, GridWithoutRowsShowsTheEmptyView)
{
    CardFixture f;
    f.make(f.params({}));
    QApplication::processEvents();
    ASSERT_TRUE(f.card->grid());
    ASSERT_TRUE(f.card->grid()->emptyOverlay());
    EXPECT_TRUE(f.card->grid()->emptyOverlay()->isVisible());
}

TEST(AppPlutoGrid, AppendsWhenOldRowsAreAnUnchangedPrefixElseReplaces)
{
    // append is the expected lastAppendCount(): the number of rows added at the end, or -1 when
    // the rows were replaced.
    struct Case { QList<GridRow> next; int append; };
    QList<GridRow> reordered = rows(1, 15);
    std::swap(reordered[0], reordered[1]);
    QList<GridRow> changed = rows(1, 15);
    // The fourth row gets another id while the count stays 15, so comparing lengths would not
    // notice the change.
    changed[3]["_id"] = 99;
    // From 15 rows to 30 that begin with the same 15, 15 are appended. A swapped pair, a shorter
    // list and a changed id each break the prefix and replace everything.
    const Case cases[] = {{rows(1, 30), 15}, {reordered, -1}, {rows(1, 10), -1}, {changed, -1}};
    for (const auto& c : cases) {
        CardFixture f;
        f.make(f.params(rows(1, 15)));
        QApplication::processEvents();
        f.card->rebuild(f.params(c.next));
        QApplication::processEvents();
        EXPECT_EQ(f.card->grid()->lastAppendCount(), c.append) << c.next.size();
        // Appended or replaced, the model must end with exactly the new list.
        EXPECT_EQ(f.card->grid()->model()->rows(), c.next);
    }
}

// Pages arriving one after another each append; the rows appended are found by their id.
TEST(AppPlutoGrid, EachFurtherPageAppendsAndItsRowsAreFoundById)
{
    CardFixture f;
    f.make(f.params(rows(1, 15)));
    QApplication::processEvents();
    AppPlutoGrid* grid = f.card->grid();
    for (int n : {30, 45}) {
        f.card->rebuild(f.params(rows(1, n)));
        QApplication::processEvents();
        // Each list holds all rows so far, and just the part beyond the last one counts: 30 - 15,
        // then 45 - 30.
        EXPECT_EQ(grid->lastAppendCount(), 15) << n;
        EXPECT_EQ(grid->model()->rowOfId(n), n - 1) << n;
    }
    QList<GridRow> changed = rows(1, 60);
    // Index 40 held id 41, which is among the 45 rows already shown. The list of 60 is longer, but
    // its start has changed, so it replaces.
    changed[40]["_id"] = 999;
    f.card->rebuild(f.params(changed));
    QApplication::processEvents();
    EXPECT_EQ(grid->lastAppendCount(), -1);
    EXPECT_EQ(grid->model()->rowOfId(999), 40);
    // The replaced id must be gone from the lookup too, or it would still lead to row 40.
    EXPECT_EQ(grid->model()->rowOfId(41), -1);
}

TEST(AppPlutoGrid, SameRowsRefreshOnlyAndTwoChangesInOneFrameSyncOnce)
{
    CardFixture f;
    f.make(f.params(rows(1, 15)));
    QApplication::processEvents();
    AppPlutoGrid* grid = f.card->grid();
    // The first load may have synced already, so the test compares with this count and not with
    // zero.
    const int before = grid->syncCount();
    // A new list with equal values: rows are compared by what they hold, and equal ones cause no
    // sync.
    f.card->rebuild(f.params(rows(1, 15)));
    QApplication::processEvents();
    EXPECT_EQ(grid->syncCount(), before);
    f.card->rebuild(f.params(rows(1, 20)));
    f.card->rebuild(f.params(rows(1, 25)));
    // rebuild() just schedules the sync. Both calls come before the event loop runs, so one sync
    // takes the last list, with 25 rows.
    EXPECT_TRUE(grid->syncScheduled());
    QApplication::processEvents();
    EXPECT_EQ(grid->syncCount(), before + 1);
    EXPECT_EQ(grid->model()->rowCount(), 25);
}

TEST(AppPlutoGrid, FocusRowIsKeptByIdAcrossAReplacement)
{
    CardFixture f;
    f.make(f.params(rows(1, 15)));
    QApplication::processEvents();
    AppPlutoGrid* grid = f.card->grid();
    // The selection is cleared when the view loses focus, so the view takes it before a row is
    // selected.
    grid->view()->setFocus();
    grid->view()->selectRow(6); // _id 7
    QList<GridRow> reversed = rows(1, 15);
    // Id 7 moves from row 6 to row 8, so keeping the row number would land on id 9.
    std::reverse(reversed.begin(), reversed.end());
    f.card->rebuild(f.params(reversed));
    QApplication::processEvents();
    const QModelIndex cur = grid->view()->currentIndex();
    ASSERT_TRUE(cur.isValid());
    // The current index belongs to the proxy and must be mapped to the model before its row is
    // used there.
    EXPECT_EQ(grid->model()->rows().at(grid->proxy()->mapToSource(cur).row()).value("_id").toInt(), 7);
}

TEST(AppPlutoGrid, TypingInTheSearchFieldKeepsFocusAndClampedCaret)
{
    CardFixture f;
    f.make(f.params(rows(1, 15)));
    QApplication::processEvents();
    // focusWidget() returns null unless a window of the application is active.
    QApplication::setActiveWindow(&f.window);
    f.search.setFocus();
    f.search.setText("ORD-12");
    // Four characters from position 2 put the caret at 6, the end of "ORD-12". In the shorter "OR"
    // that place no longer exists, so the caret must come to 2 or less.
    f.search.setSelection(2, 4);
    f.card->rebuild(f.params(rows(1, 5)));
    QApplication::processEvents();
    f.search.setText("OR"); // results streamed while the user deleted text
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &f.search);
    EXPECT_LE(f.search.cursorPosition(), 2);
    EXPECT_EQ(f.card->grid()->model()->rowCount(), 5);
}

// The card, not the grid, remembers which columns are hidden, so the choice outlives the grid it
// was made on.
TEST(AppPlutoTableCard, ColumnChooserSurvivesANewGridAndSkipsInternalColumns)
{
    CardFixture f;
    f.make(f.params(rows(1, 3)));
    EXPECT_FALSE(f.card->columnsButton()->isEnabled()); // not bound before the grid loaded
    QApplication::processEvents();
    EXPECT_TRUE(f.card->columnsButton()->isEnabled());
    EXPECT_EQ(f.ready, 1);

    const auto entries = f.card->columnEntries();
    // Five columns less "_id" leave ref, customer, total and note. The last has an empty title and
    // is listed as "(unnamed)".
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].field, "ref");
    EXPECT_EQ(entries[3].title, "(unnamed)");
    f.card->toggleColumn("customer");
    f.card->toggleColumn("_id"); // never touched
    EXPECT_TRUE(f.card->grid()->isColumnHidden("customer"));
    EXPECT_EQ(f.card->hiddenFields(), QSet<QString>{"customer"});

    f.env.setLanguage("ar");
    // The other key makes the card build a new grid, which the second ready call shows, and the
    // hidden column is applied to it again.
    f.card->rebuild(f.params(rows(1, 3), "orders_pluto_ar"));
    QApplication::processEvents();
    EXPECT_EQ(f.ready, 2);
    EXPECT_TRUE(f.card->grid()->isColumnHidden("customer"));
    EXPECT_FALSE(f.card->grid()->isColumnHidden("ref"));
    f.card->toggleColumn("customer");
    EXPECT_FALSE(f.card->grid()->isColumnHidden("customer"));
    EXPECT_TRUE(f.card->hiddenFields().isEmpty());
}

TEST(AppPlutoGrid, LosingFocusClearsTheSelection)
{
    CardFixture f;
    f.make(f.params(rows(1, 5)));
    QApplication::processEvents();
    // Without an active window the focus changes below would not reach the widgets.
    QApplication::setActiveWindow(&f.window);
    AppPlutoGrid* grid = f.card->grid();
    grid->view()->setFocus();
    grid->view()->selectRow(2);
    ASSERT_TRUE(grid->view()->selectionModel()->hasSelection());
    f.search.setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(grid->view()->selectionModel()->hasSelection());
}

TEST(GridColumn, NumberPatternsAndDefaultFilters)
{
    const GridColumn plain = CustomPlutoColumn::createNumberColumn("n", "N");
    // The default pattern groups thousands and has no decimals. The pattern below fills up to two,
    // so 1234.5 reads 1,234.50.
    EXPECT_EQ(plain.displayText(1234567, {}), "1,234,567");
    EXPECT_EQ(plain.defaultFilter(), GridFilterType::greaterThanOrEqual);
    CustomPlutoColumn::NumberOptions o;
    o.numberFormat = "#,##0.00";
    EXPECT_EQ(CustomPlutoColumn::createNumberColumn("n", "N", o).displayText(1234.5, {}), "1,234.50");
    const GridColumn text = CustomPlutoColumn::createTextColumn("t", "T");
    EXPECT_EQ(text.defaultFilter(), GridFilterType::contains);
    EXPECT_TRUE(text.readOnly);
    EXPECT_EQ(text.minWidth, 100);
    EXPECT_EQ(text.width, 150);
    // A missing value shows as an empty cell.
    EXPECT_EQ(text.displayText(QVariant(), {}), "");
    // With false the texts are the Arabic ones.
    EXPECT_EQ(AppPlutoTableConfig::localeText(false).value("hideColumn"), "إخفاء العمود");
}

TEST(AppPlutoGrid, FilterRowAppliesAfterItsDebounce)
{
    CardFixture f;
    f.make(f.params(rows(1, 20)));
    QApplication::processEvents();
    AppPlutoGrid* grid = f.card->grid();
    QLineEdit* total = grid->filterEditor("total");
    ASSERT_TRUE(total);
    QTest::keyClicks(total, "200");
    // One millisecond short of the 250 ms wait: the text is typed but all 20 rows are still there.
    f.time.advance(249);
    EXPECT_EQ(grid->currentRows().size(), 20);
    f.time.advance(1);
    EXPECT_EQ(grid->currentRows().size(), 5); // 16..20 × 12.5 ≥ 200
    QLineEdit* ref = grid->filterEditor("ref");
    QTest::keyClicks(ref, "ord-2");
    f.time.advance(250);
    // Both filters hold together and case is ignored. "ord-2" alone fits ORD-2 and ORD-20, but a
    // total of at least 200 leaves ids 16 to 20, so ORD-20 remains.
    ASSERT_EQ(grid->currentRows().size(), 1);
    EXPECT_EQ(grid->currentRows()[0].value("_id").toInt(), 20);
}

TEST(AppGrid, ColumnsFromWidth)
{
    AppGrid::Params p;
    p.minItemWidth = 150;
    p.spacing = 20;
    p.maxColumns = 4;
    // Two columns of 150 and one gap of 20 need 320 px. Three would need 490.
    EXPECT_EQ(AppGrid::columnsFor(p, 340), 2);
    // Too narrow for even one item, yet there is at least one column.
    EXPECT_EQ(AppGrid::columnsFor(p, 100), 1);
    // Eleven columns would fit, and maxColumns stops at four.
    EXPECT_EQ(AppGrid::columnsFor(p, 2000), 4);
    // A fixed count goes before the one worked out from the width.
    p.crossAxisCount = 2;
    EXPECT_EQ(AppGrid::columnsFor(p, 2000), 2);
    // The greatest item width goes before the fixed count. Three columns in 1000 px would be 320
    // wide, over the 300 allowed, while four are 235.
    p.maxCrossAxisExtent = 300;
    EXPECT_EQ(AppGrid::columnsFor(p, 1000), 4);
}

// A drawn cell shows its row's drawing on the start side (the right in Arabic), no taller than
// the row, which keeps its height.
TEST(AppPlutoGrid, DrawnCellsSitOnTheStartSideWithinTheRowsHeight)
{
    struct Case {
        const char* lang;
        bool atLeft;
    };
    for (const Case c : {Case{"en", true}, Case{"ar", false}}) {
        SCOPED_TRACE(c.lang);
        CardFixture f;
        f.env.setLanguage(c.lang);
        auto p = f.params(rows(1, 4));
        // 90 px is higher than a row, so the drawing has to be cut.
        p.columns = swatchColumns(GridCellStamps::shared(), QSize(40, 90));
        f.make(p);
        QApplication::processEvents();
        AppPlutoGrid* grid = f.card->grid();
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->view()->rowHeight(0), AppPlutoTableConfig::rowHeight);
        const QImage shot = grid->view()->viewport()->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        // The grabbed picture is in device pixels, so a viewport point is scaled first: at a ratio
        // of 2, point (10, 5) is pixel (20, 10).
        const auto at = [&](QPoint pt) { return QColor(shot.pixel((QPointF(pt) * dpr).toPoint())); };
        for (int row : {0, 1}) {
            const QRect cell = cellRect(grid, row, "customer");
            // The swatch covers 40 px after a padding of 8. In a cell wider than 80 px the far
            // probe, 13 px from the other edge, lies clear of it.
            ASSERT_GT(cell.width(), 80);
            const QColor want = row % 2 == 0 ? kOdd : kEven; // ids start at 1
            // Past the padding of 8 and half of the 40 px swatch, so the probe hits its middle.
            const QPoint start(c.atLeft ? cell.left() + 8 + 20 : cell.right() - 8 - 20, cell.center().y());
            const QPoint end(c.atLeft ? cell.right() - 8 - 5 : cell.left() + 8 + 5, cell.center().y());
            EXPECT_EQ(at(start), want) << row;
            EXPECT_NE(at(end), want) << row;
            // The 90 high drawing is cut to the row: it reaches the row's top, not the row above.
            EXPECT_EQ(at(QPoint(start.x(), cell.top() + 1)), want) << row;
            // Row 0 has nothing above it in the picture. Above row 1 stands the other colour, so a
            // drawing that spilled over would show there.
            if (row == 1) {
                EXPECT_NE(at(QPoint(start.x(), cell.top() - 2)), want);
            }
        }
    }
}

// Fitting the columns makes room for what a cell draws, not only for its text.
TEST(AppPlutoGrid, FittingMakesRoomForADrawnCell)
{
    CardFixture f;
    auto p = f.params(rows(1, 4));
    p.columns = swatchColumns(GridCellStamps::shared(), QSize(260, 20));
    f.make(p);
    QApplication::processEvents();
    AppPlutoGrid* grid = f.card->grid();
    grid->fitColumns();
    // 16 is the padding of 8 on both sides. The text "Customer 1" alone would need far less than
    // 260.
    EXPECT_GE(grid->view()->columnWidth(grid->model()->columnOfField("customer")), 260 + 16);
}

// The drawing is only the look: sorting and the filter row read the cells' values.
TEST(AppPlutoGrid, SortingAndFilteringReadTheValuesOfDrawnCells)
{
    CardFixture f;
    auto p = f.params(rows(1, 20));
    p.columns = drawnColumns();
    for (GridColumn& c : p.columns)
        c.enableSorting = true;
    f.make(p);
    QApplication::processEvents();
    AppPlutoGrid* grid = f.card->grid();
    // Sorts through the header's indicator, as a click on the header does.
    grid->view()->horizontalHeader()->setSortIndicator(grid->model()->columnOfField("customer"), Qt::DescendingOrder);
    ASSERT_EQ(grid->currentRows().size(), 20);
    EXPECT_EQ(grid->currentRows().first().value("_id").toInt(), 9) << "\"Customer 9\" sorts last as text";
    QTest::keyClicks(grid->filterEditor("ref"), "ord-20");
    f.time.advance(AppPlutoTableConfig::filterDebounceMs);
    ASSERT_EQ(grid->currentRows().size(), 1);
    EXPECT_EQ(grid->currentRows()[0].value("_id").toInt(), 20);
    // The painter changes what is seen, while the index still returns the text as its data.
    EXPECT_EQ(grid->proxy()->index(0, grid->model()->columnOfField("ref")).data().toString(), "ORD-20");
}

// A rebuilt column list brings a fresh set of drawing widgets; the old set's go with it.
TEST(GridCellStamps, ARebuiltColumnListLeavesNoWidgetsBehind)
{
    CardFixture f;
    f.make(f.params(rows(1, 4)));
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i) {
        auto p = f.params(rows(1, 4 + i));
        // Each round brings its own set of stamps, as a screen does that builds its columns anew.
        p.columns = swatchColumns(GridCellStamps::shared(), QSize(40, 20));
        f.card->rebuild(p);
        QApplication::processEvents();
        // Grabbing forces a paint, and it is the painting of a cell that asks the stamps for their
        // swatch.
        f.card->grid()->view()->viewport()->grab();
        QApplication::processEvents();
    }
    // processEvents() does not run deferred deletes here, so widgets given to deleteLater() would
    // still be counted without this call.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One even and one odd swatch of the last set. Were the sets of all three rounds kept, there
    // would be six.
    EXPECT_EQ(f.card->grid()->view()->viewport()->findChildren<QWidget*>("swatch").size(), 2);
}
