// The orders table: its columns and rows, the detail pane with the narrowed columns, and paging
// through the shell's page window, over the real container and a scripted backend.
#include "../orders_screens_fixture.h"

#include "core/utils/layout/app_motion.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/data_grid/grid_cell_painting.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/table/orders_table_columns.h"
#include "features/orders/view/table/orders_table_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;

namespace {

// What a cell shows when its field does not apply to the order. It also replaces the figure of an
// unreadable total, in front of the currency.
const QString kDash = QStringLiteral("\u2014");

// The fields a user can see, in the grid's column order, so comparing the list checks the order
// too. Of the fourteen order columns the two identity cells are hidden, which leaves 12 in the
// full table.
QStringList visibleFields(const ui::AppPlutoGrid& grid)
{
    QStringList out;
    for (const ui::GridColumn& c : grid.columns())
        if (!c.isInternal() && !grid.isColumnHidden(c.field))
            out << c.field;
    return out;
}

// Jumps the pane's opening or closing to its end, and does nothing when no motion runs. Call it
// before reading the pane's width, which is still changing during the motion.
void finishPaneMotion(TableDetailPane* pane)
{
    if (auto* a = ui::runningMotion(pane, QStringLiteral("orders_table_pane")))
        a->setCurrentTime(a->duration());
}

// A main order paid and shipped as given.
OrderPtr mainOrder(qint64 id, const QString& status, const QString& payment, std::optional<QString> shipping)
{
    // A null shipping method is how a main order ends up with a dash instead of a delivery chip.
    auto d = std::make_unique<MainOrderDetails>();
    d->customer.fullName = QStringLiteral("Noura");
    d->paymentMethod = payment;
    d->shippingMethod = std::move(shipping);
    d->totalPrice = QStringLiteral("125.50");
    // Created at 10:00, two hours before the 12:00 that the drawing context below takes as now, so
    // no text depends on the real date.
    return std::make_shared<const OrderEntity>(id, std::nullopt, status, Labels{}, QDateTime(QDate(2026, 3, 2), QTime(10, 0)),
                                               QList<OrderItemEntity>{item(1, 1, QStringLiteral("Cookie"))}, std::move(d),
                                               std::nullopt, false);
}

// What one drawn cell of the table is drawn with: the widgets made for it on the grid's viewport.
struct DrawnCell {
    // The widgets belong to the host's view, so these pointers are good only while the CellHost
    // that drew them lives.
    QList<OrderChip*> chips;
    QList<ui::SarPrice*> prices;
};

// Runs a column's cell painter outside a grid, on an image and a bare widget. Use a new host for
// each cell: draw() collects every chip and price under the view, so a second draw would also
// return the first one's widgets.
struct CellHost {
    ui::KitEnvironment env;
    QWidget view;
    // The environment is attached to the view before anything is drawn, so widgets created under
    // it can find their theme and language. It is declared before the view and therefore outlives
    // it.
    CellHost() { ui::setKitEnv(&view, &env); }

    DrawnCell draw(const OrderPtr& order, const QString& field)
    {
        const FormatContext ctx{false, QDateTime(QDate(2026, 3, 2), QTime(12, 0))};
        // The lookup ignores the row it is given, because the row list below holds just this one
        // order.
        const auto cols = buildOrderColumns(ctx, nullptr, [order](const ui::GridRow&) { return order; });
        const auto rows = buildOrderRows(ctx, {order}, nullptr);
        const auto col = std::find_if(cols.begin(), cols.end(), [&](const ui::GridColumn& c) { return c.field == field; });
        EXPECT_TRUE(col->cellPainter) << field.toStdString();
        QImage image(320, 52, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        ui::GridCell cell;
        // An inset of 8 pixels on both sides of the 320 pixel image: 8 + 304 = 312, which leaves 8
        // on the right.
        cell.rect = QRect(8, 0, 304, 52);
        cell.value = rows[0].value(field);
        cell.row = &rows[0];
        cell.alignment = col->horizontalAlignment();
        // The painter creates its chips and prices as children of this widget, which is where the
        // search below finds them.
        cell.view = &view;
        col->cellPainter(&p, cell);
        return {view.findChildren<OrderChip*>(), view.findChildren<ui::SarPrice*>()};
    }
};

class TableView : public ::testing::Test {
protected:
    ScreensFixture f;
    ui::CursorPageWindow window;
    // Owned by the fixture's window, so it is never deleted here. It stays null until show() has
    // run.
    OrdersTableView* view = nullptr;
    int detailCloses = 0;

    // Builds the view over whatever the bloc holds by then. Tests load a tab or script an answer
    // first, then call this, and find the rows already synced when it returns.
    void show(int width = 1280)
    {
        OrdersTableView::Params p;
        p.bloc = f.bloc.get();
        p.pageWindow = &window;
        p.detailPane = [this](QWidget* parent, std::function<void()> onClose) {
            auto* w = new QWidget(parent);
            w->setObjectName(QStringLiteral("fakeDetail"));
            // Keeps the callback the table hands to its detail, so a test can close the pane the
            // way the real detail would.
            closeDetail = std::move(onClose);
            return w;
        };
        view = new OrdersTableView(p, &f.window);
        f.layout->addWidget(view);
        f.window.resize(width, 760);
        f.window.show();
        f.settle();
        flush();
    }
    // Carries a bloc change all the way to the grid: the first settle delivers the new state to
    // the view, the flush applies the changes the grid has queued, and the second settle handles
    // what that set off. Reading rows or columns after a plain settle may show the old ones.
    void flush()
    {
        f.settle();
        if (auto* g = view->card()->grid())
            g->flushPendingSync();
        f.settle();
    }
    // Looked up afresh on each call because the view can replace its grid, as a language switch
    // does. Do not keep the result across such a change.
    ui::AppPlutoGrid* grid() const { return view->card()->grid(); }
    // Rebuilds each row's key from its two hidden identity cells, in model order: id 7 with type
    // order gives 7:order.
    QStringList rowKeys() const
    {
        QStringList out;
        for (const ui::GridRow& r : grid()->model()->rows())
            out << orderRowKey(r.value("_id").toLongLong(), r.value("_type").toString());
        return out;
    }
    std::function<void()> closeDetail;
};

} // namespace

TEST(OrdersTableColumns, FourteenColumnsWithTheirTitlesAndTheTwoHiddenIdentityCells)
{
    const FormatContext en{false, QDateTime::currentDateTime()};
    // The empty order lookup is enough here, since only titles and flags are read and no cell is
    // drawn.
    const auto cols = buildOrderColumns(en, nullptr, {});
    QStringList fields, titles;
    for (const auto& c : cols) {
        fields << c.field;
        titles << c.title;
    }
    EXPECT_EQ(fields, (QStringList{"_id", "_type", "order_id", "status", "type", "payment", "delivery", "items_count", "customer",
                                   "date", "total", "driver", "source", "destination"}));
    EXPECT_EQ(titles.at(4), QStringLiteral(" Type")); // the leading space is the system's own
    // The first two columns carry the id and the type that identify a row. They have to exist in
    // every row but must never show, nor be offered in a menu.
    EXPECT_TRUE(cols.at(0).hide && cols.at(1).hide);
    EXPECT_FALSE(cols.at(0).enableSorting || cols.at(0).enableHideColumnMenuItem || cols.at(0).enableContextMenu);
    // Starts at 2 to skip the identity cells. Every other column can be sorted, resized, hidden
    // and filtered.
    for (int i = 2; i < cols.size(); ++i) {
        EXPECT_TRUE(cols.at(i).enableSorting && cols.at(i).enableDropToResize && cols.at(i).enableHideColumnMenuItem &&
                    cols.at(i).enableFilterMenuItem)
            << cols.at(i).field.toStdString();
        EXPECT_FALSE(cols.at(i).hide);
    }
    const FormatContext ar{true, QDateTime::currentDateTime()};
    EXPECT_EQ(buildOrderColumns(ar, nullptr, {}).at(4).title, QStringLiteral(" النوع"));
}

TEST(OrdersTableColumns, MainAndSubOrderRowsFillTheirOwnCellsAndDashTheOthers)
{
    OrderFactory make;
    const FormatContext en{false, QDateTime(QDate(2026, 3, 2), QTime(12, 0))};
    // The total 99.9x is unreadable on purpose: it checks both the value used for sorting and the
    // text that is shown.
    const OrderPtr main = make.main(QStringLiteral("pending"), QStringLiteral("Noura"), QStringLiteral("99.9x"), {}, {},
                                    qint64(42));
    // The same id as the main order, 42, so only the type part of the key tells the two rows
    // apart.
    const OrderPtr sub = make.sub(QStringLiteral("sub_processing"), QStringLiteral("Sami"), std::nullopt, qint64(42));
    const OrderPtr subNoDriver = make.sub(QStringLiteral("sub_processing"), std::nullopt);
    const auto rows = buildOrderRows(en, {main, sub, subNoDriver}, nullptr);
    ASSERT_EQ(rows.size(), 3);

    EXPECT_EQ(orderRowKey(*main), QStringLiteral("42:order"));
    EXPECT_EQ(orderRowKey(*sub), QStringLiteral("42:subOrder"));
    EXPECT_EQ(rows[0].value("type").toString(), QStringLiteral("Order"));
    EXPECT_EQ(rows[0].value("customer").toString(), QStringLiteral("Noura"));
    EXPECT_DOUBLE_EQ(rows[0].value("total").toDouble(), 0.0) << "an unreadable total sorts as 0";
    for (const char* field : {"driver", "source", "destination"})
        EXPECT_EQ(rows[0].value(field).toString(), kDash) << field;

    EXPECT_EQ(rows[1].value("type").toString(), QStringLiteral("Sub Order"));
    EXPECT_EQ(rows[1].value("payment").toString(), kDash);
    EXPECT_EQ(rows[1].value("delivery").toString(), kDash);
    // A sub-order has no customer of its own in this row, so its customer cell repeats the
    // driver's name. Without a driver, both cells turn into dashes, as the third row shows.
    EXPECT_EQ(rows[1].value("customer").toString(), QStringLiteral("Sami"));
    EXPECT_EQ(rows[1].value("driver").toString(), QStringLiteral("Sami"));
    EXPECT_EQ(rows[1].value("source").toString(), QStringLiteral("Olaya"));
    EXPECT_EQ(rows[1].value("destination").toString(), QStringLiteral("Malqa"));
    EXPECT_EQ(rows[2].value("customer").toString(), kDash);
    EXPECT_EQ(rows[2].value("driver").toString(), kDash);

    // The total column shows the amount with two decimals (an unreadable one unavailable, never
    // 0.00), and a dash for a sub-order.
    const auto cols = buildOrderColumns(en, nullptr, [&](const ui::GridRow& r) {
        // With both orders under id 42, the lookup has to go by type.
        return r.value("_type").toString() == QLatin1String("order") ? main : sub;
    });
    const auto total = std::find_if(cols.begin(), cols.end(), [](const auto& c) { return c.field == "total"; });
    // The row's value is 0, yet the text must not be a price of zero. The currency stays to show
    // that an amount belongs here, while a sub-order gets the dash alone.
    EXPECT_EQ(total->displayText(rows[0].value("total"), rows[0]), kDash + QStringLiteral(" SAR"));
    EXPECT_EQ(total->displayText(rows[1].value("total"), rows[1]), kDash);
}

// The drawn cells: status and kind chips in their colours, the payment chip with a card or cash
// icon, the delivery chip with a truck, the amount with its currency; a dash where a main order's
// field does not apply.
TEST(OrdersTableColumns, CellsAreDrawnAsChipsInTheirColoursOrAsADash)
{
    // Each case names an order, a field and the chip expected for it. The colours come from the
    // same helpers the rest of the app uses, so a change of palette needs no change here.
    OrderFactory make;
    const OrderPtr visa = mainOrder(1, QStringLiteral("pending"), QStringLiteral("visa"), QStringLiteral("Home Delivery"));
    const OrderPtr cash = mainOrder(2, QStringLiteral("complete"), QStringLiteral("cash"), std::nullopt);
    const OrderPtr sub = make.sub(QStringLiteral("sub_processing"));
    struct Case {
        OrderPtr order;
        QString field;
        std::optional<ChipColors> colors; // none: no chip
        std::optional<OrderGlyph> icon;
    };
    const Case cases[] = {
        {visa, "status", toneColors(chipToneForStatus(QStringLiteral("pending"))), std::nullopt},
        {cash, "status", toneColors(chipToneForStatus(QStringLiteral("complete"))), std::nullopt},
        {visa, "type", kindColors(*visa), std::nullopt},
        {sub, "type", kindColors(*sub), std::nullopt},
        {visa, "payment", paymentColors(QStringLiteral("visa")), OrderGlyph::card},
        {cash, "payment", paymentColors(QStringLiteral("cash")), OrderGlyph::cash},
        {sub, "payment", std::nullopt, std::nullopt},
        {visa, "delivery", deliveryColors(QStringLiteral("Home Delivery")), OrderGlyph::truck},
        {cash, "delivery", std::nullopt, std::nullopt},
        {sub, "delivery", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.toStdString() + " of " + orderRowKey(*c.order).toStdString());
        CellHost host;
        const DrawnCell drawn = host.draw(c.order, c.field);
        // A case without colours expects the dash, which is painted as text and leaves no chip
        // widget behind.
        if (!c.colors) {
            EXPECT_TRUE(drawn.chips.isEmpty());
            continue;
        }
        ASSERT_EQ(drawn.chips.size(), 1);
        const FormatContext ctx{false, QDateTime(QDate(2026, 3, 2), QTime(12, 0))};
        // The chip must carry the same text as the row's value, because that value is what sorting
        // and filtering work on.
        EXPECT_EQ(drawn.chips[0]->label(), buildOrderRows(ctx, {c.order}, nullptr)[0].value(c.field).toString());
        EXPECT_EQ(drawn.chips[0]->colors(), *c.colors);
        EXPECT_EQ(drawn.chips[0]->icon(), c.icon);
    }
    // Two hosts, so that the price drawn for the main order is not counted again for the
    // sub-order.
    CellHost mainTotal, subTotal;
    EXPECT_EQ(mainTotal.draw(visa, "total").prices.size(), 1);
    EXPECT_TRUE(subTotal.draw(sub, "total").prices.isEmpty());
}

TEST(OrdersTableColumns, ThePaneTakesSixtyPercentWithinItsBounds)
{
    struct Case {
        int window;
        int pane;
    };
    // Worked out: 60 % of 600 is 360, raised to the minimum of 440; 733 gives 439.8, which also
    // ends at 440; 1000 gives 600, inside the bounds; 1100 gives exactly the maximum of 660; 1600
    // gives 960, cut to 660.
    for (const Case c : {Case{600, 440}, Case{733, 440}, Case{1000, 600}, Case{1100, 660}, Case{1600, 660}})
        EXPECT_EQ(TableDetailPane::paneWidthFor(c.window), c.pane) << c.window;
}

TEST_F(TableView, SelectingARowOpensThePaneAndNarrowsTheColumnsUntilTheSelectionClears)
{
    f.loadTab(OrderDataset::all, QStringLiteral("all"), {f.make.main("pending"), f.make.main("pending")});
    show(1280);
    ASSERT_NE(grid(), nullptr);
    EXPECT_EQ(visibleFields(*grid()).size(), 12);
    EXPECT_FALSE(view->detailPane()->isOpen());
    EXPECT_EQ(view->detailPane()->width(), 0);

    // Selecting an order asks for its detail, so an answer has to be ready. Its failure does not
    // matter, because the pane holds a plain widget and opens on the selection alone.
    f.repo->detail.answer(fail(Failure::local(QStringLiteral("no detail in this test"))));
    // A copy taken before the tap, so the check below does not depend on what the grid does to its
    // rows when the columns narrow.
    const ui::GridRow second = grid()->model()->rows().at(1);
    // What the grid hands over when a row is tapped.
    grid()->view()->selectRow(1);
    // The index comes from the proxy, the model the view shows, so row 1 is the second row on
    // screen whatever the sorting.
    view->card()->grid()->view()->clicked(grid()->proxy()->index(1, 2));
    f.settle();
    ASSERT_TRUE(f.bloc->state().scope().selectedOrderId.has_value());
    EXPECT_EQ(*f.bloc->state().scope().selectedOrderId, second.value("_id").toLongLong());
    flush();
    EXPECT_TRUE(view->detailPane()->isOpen());
    finishPaneMotion(view->detailPane());
    EXPECT_EQ(view->detailPane()->width(), 660); // 60 % of 1280, at most 660
    EXPECT_EQ(visibleFields(*grid()), (QStringList{"order_id", "status", "customer", "total"}));

    // Set only if the table has built its detail. Calling an empty std::function would throw, so
    // the test stops here instead.
    ASSERT_TRUE(closeDetail);
    // Closing goes through the callback, and the table has to clear the selection, shut the pane
    // and bring back all 12 columns.
    closeDetail();
    flush();
    EXPECT_FALSE(view->detailPane()->isOpen());
    EXPECT_EQ(visibleFields(*grid()).size(), 12);
}

// The chips fit their columns (nothing cut) and the rows keep their height.
TEST_F(TableView, TheChipColumnsMakeRoomForTheirChips)
{
    f.loadTab(OrderDataset::all, QStringLiteral("all"),
              {f.make.main("ready for pickup"), f.make.sub("sub processing"), f.make.main("pending")});
    show(1280);
    ASSERT_NE(grid(), nullptr);
    // Chips are created while their cells are painted. Grabbing the viewport forces that paint,
    // and without it the search below could find none.
    grid()->view()->viewport()->grab();
    const auto chips = grid()->view()->viewport()->findChildren<OrderChip*>();
    ASSERT_FALSE(chips.isEmpty());
    for (const OrderChip* chip : chips) {
        SCOPED_TRACE(chip->label().toStdString());
        // The shown text differs from the label as soon as the chip has to shorten it, so equality
        // means the column is wide enough.
        EXPECT_EQ(chip->shownText(), chip->label());
        EXPECT_LE(chip->width(), chip->sizeHint().width());
    }
    EXPECT_EQ(grid()->view()->rowHeight(0), ui::AppPlutoTableConfig::rowHeight);
}

TEST_F(TableView, TheSubOrdersDatasetKeepsTheLocationsWhenNarrowed)
{
    const OrderPtr s1 = f.make.sub("sub_processing");
    // The dataset is switched before its tab is loaded, so the table shows the sub-orders' list
    // and picks the narrowed columns that go with it.
    f.bloc->add(OrdersEvent::SelectDataset{OrderDataset::subOrders});
    f.settle();
    f.loadTab(OrderDataset::subOrders, QStringLiteral("all"), {s1, f.make.sub("sub_processing")});
    show(1000);
    f.repo->detail.answer(fail(Failure::local(QStringLiteral("no detail in this test"))));
    // The selection arrives as an event, without a tap, and the pane has to open just the same.
    f.bloc->add(OrdersEvent::SelectOrder{s1});
    flush();
    finishPaneMotion(view->detailPane());
    // The locations take the places that customer and total have in the other dataset, so four
    // columns remain either way.
    EXPECT_EQ(visibleFields(*grid()), (QStringList{"order_id", "status", "source", "destination"}));
    EXPECT_EQ(view->detailPane()->width(), 600);
}

TEST_F(TableView, AMainOrderAndASubOrderWithOneIdSelectTheirOwnOrder)
{
    // Ids are unique only within a type. Both orders get id 7 here, so a selection that compared
    // ids alone could land on the wrong one.
    const OrderPtr main = f.make.main("pending", "Noura", "10.00", {}, {}, qint64(7));
    const OrderPtr sub = f.make.sub("sub_processing", QStringLiteral("Sami"), std::nullopt, qint64(7));
    f.loadTab(OrderDataset::all, QStringLiteral("all"), {main, sub});
    show();
    EXPECT_EQ(rowKeys(), (QStringList{"7:order", "7:subOrder"}));

    f.repo->detail.answer(fail(Failure::local(QStringLiteral("no detail in this test"))));
    grid()->view()->clicked(grid()->proxy()->index(1, 2));
    f.settle();
    EXPECT_EQ(f.bloc->state().scope().selectedOrderType, OrderType::subOrder);
    // Compares the shared pointers, so it must be the very sub-order that was loaded and not
    // merely one with the same id.
    EXPECT_EQ(f.bloc->state().scope().selectedOrder(), sub);
}

TEST_F(TableView, NextBeyondTheLoadedItemsLoadsMoreAndPageTwoShowsTheNewItems)
{
    auto first = f.make.mains(15);
    // Fifteen orders fill one page. The cursor and the total of 30 promise another, which makes
    // the footer offer Next.
    f.loadTab(OrderDataset::all, QStringLiteral("all"), first, cursors(QStringLiteral("c2"), std::nullopt, 30));
    show();
    ASSERT_NE(view->footer(), nullptr);
    EXPECT_EQ(view->footer()->params().page, 1);
    EXPECT_TRUE(view->footer()->params().hasMore);
    EXPECT_EQ(grid()->model()->rows().size(), 15);
    const std::size_t callsBefore = f.repo->orderCalls.size();

    auto second = f.make.mains(15);
    // The response is held back so the test can look at the state in between. Answered at once,
    // the loading flag would be gone before it could be checked.
    auto hold = f.repo->orders.held(response(second, cursors(std::nullopt, std::nullopt, 30)));
    view->footer()->params().onNext();
    f.settle();
    ASSERT_EQ(f.repo->orderCalls.size(), callsBefore + 1) << "Next past the loaded items asks for the next page";
    // The request must continue from the cursor of the first response, or the first page would
    // come again.
    EXPECT_EQ(f.repo->orderCalls.back().ordersCursor, QStringLiteral("c2"));
    EXPECT_TRUE(f.bloc->state().scope().currentList().isLoadingMore());

    // Only now do the new items arrive. They are added to the first 15, and the table moves on to
    // page 2.
    hold->release();
    flush();
    ASSERT_EQ(f.bloc->state().scope().currentList().itemsOrEmpty().size(), 30);
    EXPECT_EQ(view->footer()->params().page, 2);
    const QList<OrderPtr> page = view->pageOrders();
    ASSERT_EQ(page.size(), 15);
    EXPECT_EQ(page.front(), second.front()) << "page 2 starts at the 16th order";
    EXPECT_EQ(page.back(), second.back());
    EXPECT_EQ(rowKeys().front(), orderRowKey(*second.front()));
    // Counted from zero: page 2 starts after 1 x 15 orders, so its first order has index 15.
    EXPECT_EQ(view->footer()->params().startIndex, 15);

    // Back steps to page 1 and its first fifteen.
    view->footer()->params().onPrev();
    flush();
    EXPECT_EQ(view->pageOrders().front(), first.front());
}

TEST_F(TableView, ANewSearchStartsAgainAtPageOne)
{
    f.loadTab(OrderDataset::all, QStringLiteral("all"), f.make.mains(15), cursors(QStringLiteral("c2")));
    show();
    // Fills page 2, so the search below starts from a page that is not the first.
    f.repo->orders.answer(response(f.make.mains(15)));
    view->footer()->params().onNext();
    flush();
    ASSERT_EQ(window.page, 2);

    f.repo->orders.answer(response(f.make.mains(3)));
    f.bloc->add(OrdersEvent::SearchOrders{QStringLiteral("noura")});
    flush();
    // The search finds 3 orders while page 2 starts at index 15, so staying there would show an
    // empty table.
    EXPECT_EQ(window.page, 1);
    EXPECT_EQ(grid()->model()->rows().size(), 3);
}

TEST_F(TableView, ALanguageSwitchBuildsANewGridWithTheArabicTitles)
{
    f.loadTab(OrderDataset::all, QStringLiteral("all"), f.make.mains(2));
    show();
    // Kept only to compare addresses. The switch replaces this grid, so it must not be used after
    // that.
    ui::AppPlutoGrid* english = grid();
    ASSERT_NE(english, nullptr);
    f.env.setLanguage(QStringLiteral("ar"));
    flush();
    ASSERT_NE(grid(), english);
    // Index 2 is the order number, the first column after the two identity cells.
    EXPECT_EQ(grid()->columns().at(2).title, QStringLiteral("رقم الطلب"));
    EXPECT_EQ(OrdersTableView::gridKeyFor(QStringLiteral("ar")), QStringLiteral("orders_pluto_ar"));
}

TEST_F(TableView, ASearchFromElsewhereFillsTheFieldAndFocusesIt)
{
    // The search runs before the view exists, so the field has to take its text from the bloc's
    // state when it is built, not from a later change.
    f.repo->orders.answer(response(f.make.mains(1)));
    f.bloc->add(OrdersEvent::SearchOrders{QStringLiteral("1234")});
    f.settle();
    show();
    EXPECT_EQ(view->searchEditor()->text(), QStringLiteral("1234"));
    f.window.activateWindow();
    f.settle();
    // Some platforms, such as offscreen ones, never activate the window, and then no widget has
    // the focus. What fails the test is focus on some other widget.
    EXPECT_TRUE(view->searchEditor()->hasFocus() || QApplication::focusWidget() == nullptr)
        << "the field takes the focus when the window can give it";
}

TEST_F(TableView, AFailedFirstLoadShowsTheErrorWithARetry)
{
    f.repo->orders.answer(fail(Failure::serverError()));
    f.bloc->add(OrdersEvent::LoadTab{OrderDataset::all, QStringLiteral("all"), true});
    f.settle();
    show();
    auto* error = view->findChild<ListErrorView*>(QStringLiteral("ordersTableError"));
    ASSERT_NE(error, nullptr);
    ui::AppActionButton* retry = error->retryButton();
    // Replaces the failure before the click, since the retry sends its request right away.
    f.repo->orders.answer(response(f.make.mains(2)));
    const std::size_t before = f.repo->orderCalls.size();
    retry->click();
    flush();
    // Exactly one more call: the retry must neither be ignored nor load twice.
    EXPECT_EQ(f.repo->orderCalls.size(), before + 1);
    ASSERT_NE(grid(), nullptr);
    EXPECT_EQ(grid()->model()->rows().size(), 2);
}
