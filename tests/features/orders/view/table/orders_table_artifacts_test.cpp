// Pictures of the orders table with and without its detail pane and the kitchen board, in English
// and Arabic, light and dark, on wide windows (the shells show these views only there), and of the
// filter on wide and compact ones.
#include "../orders_screens_fixture.h"
#include "support/artifact_writer.h"

#include "core/dynamic_form/dynamic_filter_sheet.h"
#include "core/utils/layout/app_motion.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/orders/view/filter/orders_filter.h"
#include "features/orders/view/kitchen/orders_kitchen_view.h"
#include "features/orders/view/table/orders_table_view.h"

#include <QLabel>
#include <QVariantAnimation>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;

namespace {

// Filters the looks built for the widths 600 and 1280 down to those that do not report compact(),
// so a picture of the table or the board is never taken at a size where the shell would show
// something else.
std::vector<tavrin::testing::Look> wideLooks()
{
    std::vector<tavrin::testing::Look> out;
    for (const auto& l : tavrin::testing::looks(600, 1280))
        if (!l.compact())
            out.push_back(l);
    return out;
}

// Six orders that between them cover the cell variants: five different statuses, main orders with
// a customer and a price, and two sub-orders. The second sub-order has no driver, so its driver
// and customer cells are drawn as dashes.
std::vector<OrderPtr> tableOrders(OrderFactory& make, const QDateTime& now)
{
    // The factory stamps createdAt on the orders it makes afterwards, so this has to come before
    // the first make call. Counting back from the clock passed in keeps every order 25 minutes old
    // in the pictures.
    make.createdAt = now.addSecs(-25 * 60);
    std::vector<OrderPtr> out;
    out.push_back(make.main(QStringLiteral("pending"), QStringLiteral("Noura Al-Harbi"), QStringLiteral("125.50")));
    out.push_back(make.main(QStringLiteral("processing"), QStringLiteral("Faisal Al-Qahtani"), QStringLiteral("48.00")));
    out.push_back(make.sub(QStringLiteral("sub processing"), QStringLiteral("Sami Al-Otaibi"), qint64(1001)));
    out.push_back(make.main(QStringLiteral("ready for pickup"), QStringLiteral("Huda Saleh"), QStringLiteral("310.75")));
    out.push_back(make.sub(QStringLiteral("sub processing"), std::nullopt, qint64(1002)));
    out.push_back(make.main(QStringLiteral("complete"), QStringLiteral("Omar Zahrani"), QStringLiteral("19.99")));
    return out;
}

// Draws the table once per wide look and writes each picture under the given screen name. With
// withPane set, the first order is selected through the bloc, and the opening motion is run to its
// end before the capture.
void captureTable(const QString& screen, bool withPane)
{
    tavrin::testing::useAppFonts();
    auto options = tavrin::testing::atHeight(720);
    // The grid is wider than the window and scrolls sideways, its filter row with it.
    options.mayOverflow = [](const QWidget* w) { return w->objectName().startsWith(QLatin1String("filter-")); };
    tavrin::testing::ArtifactWriter writer(screen, options);
    for (const auto& look : wideLooks()) {
        SCOPED_TRACE(look.suffix().toStdString());
        // A new fixture for each look, so the language, the theme, the selection and the loaded
        // list cannot leak from one picture into the next.
        ScreensFixture f(QString::fromLatin1(look.lang), look.dark);
        const auto orders = tableOrders(f.make, f.env.clock().now());
        // The tab is loaded before the view is built, so the table has its rows from the first
        // layout. The cursor c2 tells the footer that there are more orders to load.
        f.loadTab(OrderDataset::all, QStringLiteral("all"), orders, cursors(QStringLiteral("c2"), std::nullopt, 42, 9));
        ui::CursorPageWindow window;
        OrdersTableView::Params p;
        p.bloc = f.bloc.get();
        p.pageWindow = &window;
        // The pane needs some content, and a centred label is enough for a picture. The close
        // callback is ignored because nothing here closes the pane.
        p.detailPane = [&f](QWidget* parent, std::function<void()>) {
            auto* w = new QLabel(f.env.tx(QStringLiteral("Order detail"), QStringLiteral("تفاصيل الطلب")), parent);
            w->setAlignment(Qt::AlignCenter);
            // A plain QLabel takes its text colour from its palette, so the scheme's colour is set
            // by hand to keep the text in step with the light or dark theme.
            QPalette pal = w->palette();
            pal.setColor(QPalette::WindowText, f.env.theme().scheme.onSurface);
            w->setPalette(pal);
            return w;
        };
        auto* view = new OrdersTableView(p, &f.window);
        f.layout->addWidget(view);
        f.window.resize(look.width, 720);
        f.window.show();
        f.settle();
        if (withPane) {
            // The answer is scripted before the selection that asks for the detail. A failure will
            // do, because the pane shows the label above whatever the detail request returns.
            f.repo->detail.answer(fail(Failure::local(QStringLiteral("no detail in pictures"))));
            f.bloc->add(OrdersEvent::SelectOrder{orders.front()});
            f.settle();
            // Null when no motion is running. Otherwise jumping to the full duration gives the
            // pane its final width at once, so the picture does not depend on how fast the machine
            // runs.
            if (auto* a = ui::runningMotion(view->detailPane(), QStringLiteral("orders_table_pane")))
                a->setCurrentTime(a->duration());
        }
        // Applies the row and column changes the grid still holds back, such as the narrowed
        // columns. The settle after it lets the layout catch up before the capture.
        if (auto* g = view->card()->grid())
            g->flushPendingSync();
        f.settle();
        // A picture of the wrong state would still be a valid image, so the pane is checked first.
        // EXPECT rather than ASSERT lets the remaining looks be drawn after a failure.
        EXPECT_EQ(view->detailPane()->isOpen(), withPane);
        EXPECT_FALSE(writer.capture(f.window, look).isEmpty());
    }
}

} // namespace

TEST(OrdersTableArtifacts, Table) { captureTable(QStringLiteral("orders_table"), false); }

TEST(OrdersTableArtifacts, TableWithDetailPane) { captureTable(QStringLiteral("orders_table_pane"), true); }

// Five orders of three ages, 4, 18 and 42 minutes, with and without notes, several items or a
// driver, so the tickets differ in height and in elapsed time.
TEST(OrdersTableArtifacts, KitchenBoard)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(QStringLiteral("orders_kitchen"), tavrin::testing::atHeight(760));
    for (const auto& look : wideLooks()) {
        SCOPED_TRACE(look.suffix().toStdString());
        ScreensFixture f(QString::fromLatin1(look.lang), look.dark);
        const QDateTime now = f.env.clock().now();
        std::vector<OrderPtr> orders;
        f.make.createdAt = now.addSecs(-4 * 60);
        orders.push_back(f.make.main(QStringLiteral("processing"), QStringLiteral("Noura"), QStringLiteral("1.00"),
                                     QStringLiteral("No onions, please"),
                                     {item(1, 2, QStringLiteral("Chicken shawarma"), QStringLiteral("شاورما دجاج")),
                                      item(2, 1, QStringLiteral("Fries"), QStringLiteral("بطاطس"))}));
        // This age holds for the next two orders, the sub-order and Faisal's, until createdAt is
        // set again. The 42 minutes below likewise cover Huda's order and the bare one after it.
        f.make.createdAt = now.addSecs(-18 * 60);
        orders.push_back(f.make.sub(QStringLiteral("processing"), QStringLiteral("Sami"), qint64(1234)));
        orders.push_back(f.make.main(QStringLiteral("processing"), QStringLiteral("Faisal"), QStringLiteral("1.00"), std::nullopt,
                                     {item(3, 3, QStringLiteral("Flat white"), QStringLiteral("فلات وايت"))}));
        f.make.createdAt = now.addSecs(-42 * 60);
        orders.push_back(f.make.main(QStringLiteral("processing"), QStringLiteral("Huda"), QStringLiteral("1.00"),
                                     QStringLiteral("Customer waiting at the counter"),
                                     {item(4, 1, QStringLiteral("Margherita pizza"), QStringLiteral("بيتزا مارغريتا")),
                                      item(5, 2, QStringLiteral("Lemon mint"), QStringLiteral("ليمون بالنعناع")),
                                      item(6, 1, QStringLiteral("Cheesecake"), QStringLiteral("تشيز كيك"))}));
        // Only a status is given, so the ticket is drawn from the factory's defaults.
        orders.push_back(f.make.main(QStringLiteral("processing")));
        // Unlike the table, no tab is loaded here. The answer is put in place first, and the
        // orders are fetched once the board exists, so this must stay ahead of building the view.
        f.repo->orders.answer(response(orders));
        OrdersKitchenView::Params p;
        p.bloc = f.bloc.get();
        auto* view = new OrdersKitchenView(p, &f.window);
        f.layout->addWidget(view);
        f.window.resize(look.width, 760);
        f.window.show();
        f.settle();
        // One ticket per order, the sub-order included. A missing one would otherwise only show to
        // someone looking at the picture.
        EXPECT_EQ(view->tickets().size(), 5);
        EXPECT_FALSE(writer.capture(f.window, look).isEmpty());
    }
}

TEST(OrdersTableArtifacts, Filter)
{
    tavrin::testing::useAppFonts();
    auto options = tavrin::testing::atHeight(720);
    tavrin::testing::ArtifactWriter writer(QStringLiteral("orders_filter"), options);
    // A wide window shows the filter as a side sheet, a compact one as a bottom sheet.
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        ScreensFixture f(QString::fromLatin1(look.lang), look.dark);
        // Two fields of different kinds: the customer keeps the default input, while the payment
        // method is a select with its own options.
        dynamic_form::DynamicFilterField customer;
        customer.key = QStringLiteral("customer_name");
        customer.labels = {{"en", "Customer name"}, {"ar", "اسم العميل"}};
        dynamic_form::DynamicFilterField payment;
        payment.key = QStringLiteral("payment_method");
        payment.labels = {{"en", "Payment method"}, {"ar", "طريقة الدفع"}};
        payment.input = dynamic_form::DynamicFilterInput::select;
        // Each option holds the stored value first, then its English and its Arabic label.
        payment.options = {{QStringLiteral("cash"), QStringLiteral("Cash"), QStringLiteral("نقدي"), std::nullopt},
                           {QStringLiteral("visa"), QStringLiteral("Card"), QStringLiteral("بطاقة"), std::nullopt}};
        f.repo->config.answer(OrderConfigEntity({customer, payment}, {customer}, {}, {}));
        // The configuration has to arrive before the filter is opened, since the sheet gets its
        // fields through the bloc. Hence the settle here and again after the window is shown.
        f.bloc->add(OrdersEvent::LoadConfig{});
        f.settle();
        f.window.resize(look.width, 720);
        f.window.show();
        f.settle();
        // The compact shell opens it in its compact form.
        ui::ModalRoute* route = openOrdersFilter(&f.window, *f.bloc, {}, look.compact());
        // The side sheet slides in on Qt's own clock: finish it, so a loaded machine draws it at rest.
        ASSERT_TRUE(route);
        for (auto* in : route->findChildren<QVariantAnimation*>())
            in->setCurrentTime(in->duration());
        // The fixture's own time is separate from Qt's animation clock, so it is moved on as well
        // for whatever waits on it.
        f.time.advance(1000);
        f.settle();
        // Both forms must hold the same sheet widget; only the route around it differs between
        // wide and compact.
        EXPECT_NE(f.window.findChild<dynamic_form::DynamicFilterSheet*>(), nullptr);
        EXPECT_FALSE(writer.capture(f.window, look).isEmpty());
    }
}
