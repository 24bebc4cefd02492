// Pictures of the order cards, the list pane with its day dividers and the placeholders.
#include "features/orders/view/cards/order_card.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/components/order_view_fixture.h"
#include "features/orders/view/components/recording_orders_bloc.h"
#include "features/orders/view/list/orders_list_pane.h"

#include "core/utils/widgets/skeleton/app_skeleton.h"
#include "support/artifact_writer.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrin::orders {
namespace {

using namespace testing;

// Noon keeps the two recent sample orders, 25 and 40 minutes old, on the same calendar day as now.
const QDateTime kNow(QDate(2026, 1, 15), QTime(12, 0));

QList<OrderPtr> sampleOrders() { return sampleCardOrders(kNow); }

// Runs one drawing for each look: it builds a fresh window in that look's theme and language, lets
// fill add the widgets, then captures the picture under the screen's name. Nothing carries over
// between looks, because the window and its children are destroyed at the end of each round.
void drawLooks(const QString& screen, tavrin::testing::ArtifactOptions options,
               const std::function<void(QWidget& window, const tavrin::testing::Look&)>& fill)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(screen, options);
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        // Names the look in failure messages, since the same expectations run once per look.
        SCOPED_TRACE(look.suffix().toStdString());
        LookWindow w(look.dark, look.lang, kNow);
        // The layout has to be in place before fill runs: the callbacks add their widgets through
        // window.layout(), and one of them casts it to QVBoxLayout.
        auto* v = new QVBoxLayout(&w.window);
        v->setContentsMargins(16, 16, 16, 16);
        v->setSpacing(12);
        fill(w.window, look);
        const QString path = writer.capture(w.window, look);
        EXPECT_FALSE(path.isEmpty());
    }
}

TEST(OrdersComponentsArtifacts, OrderCards)
{
    // No fixed form: the cards follow the look's width (desktop wide, compact below 920).
    drawLooks(QStringLiteral("orders_card"), {}, [](QWidget& window, const tavrin::testing::Look&) {
        // The orders are built anew for each look. Only the first card gets true as its third
        // argument, so one picture shows both variants side by side with the other data unchanged.
        const QList<OrderPtr> orders = sampleOrders();
        for (int i = 0; i < orders.size(); ++i)
            window.layout()->addWidget(new OrderCard(orders[i], {}, i == 0, std::nullopt, &window));
    });
}

TEST(OrdersComponentsArtifacts, ListPaneWithDayDividers)
{
    auto options = tavrin::testing::atHeight(860);
    drawLooks(QStringLiteral("orders_list_pane"), options, [](QWidget& window, const tavrin::testing::Look&) {
        // The pane takes the bloc by reference, so the bloc must live as long as the pane. Making
        // it a child of the window ties it to that look's round.
        auto* bloc = new RecordingOrdersBloc;
        bloc->setParent(&window);
        auto* pageWindow = new ui::CursorPageWindow;
        window.setProperty("pageWindowHolder", QVariant::fromValue<void*>(pageWindow));
        QObject::connect(&window, &QObject::destroyed, [pageWindow] { delete pageWindow; });
        OrdersState s;
        QList<OrderPtr> orders = sampleOrders();
        const OrderPtr selected = orders[0];
        auto meta = std::make_shared<OrderPaginationEntity>();
        // The total of 24 and the next cursor describe a list that goes on beyond the four loaded
        // orders, so the pane is drawn in the middle of paging and not at the end.
        meta->ordersTotal = 24;
        meta->ordersNextCursor = QStringLiteral("next");
        s.all.tabLists.set(s.all.activeTab, OrderList::loaded(orders, meta));
        s.all.selectedOrderId = selected->id;
        s.all.selectedOrderType = selected->type;
        // The state is complete before the pane is constructed, so the pane finds the loaded list
        // and the selection at once. The divider count below is read straight after construction,
        // without running the event loop.
        bloc->set(s);
        // Seen from noon, the samples date from 11:35, 11:20, the day before and 10 January. Four
        // dividers for four orders means that the two from the same morning are also separated.
        auto* pane = new OrdersListPane(*bloc, *pageWindow, {}, &window);
        window.layout()->addWidget(pane);
        // Today's orders fall under their age labels, then yesterday and an older day.
        EXPECT_EQ(pane->dayDividers().size(), 4);
    });
}

TEST(OrdersComponentsArtifacts, Placeholders)
{
    auto options = tavrin::testing::atHeight(760);
    options.mirror = tavrin::testing::Mirror::directionOnly;
    drawLooks(QStringLiteral("orders_placeholders"), options, [](QWidget& window, const tavrin::testing::Look&) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(new EmptyList(false, &window), 1);
        row->addWidget(new EmptyList(true, &window), 1);
        row->addWidget(new ListErrorView(Failure::fromException(RestClientException::client(
                                             L10nText{QStringLiteral("No internet connection"), QStringLiteral("لا يوجد اتصال بالإنترنت")}, {})),
                                         [] {}, &window),
                       1);
        // The cast holds because drawLooks installs a QVBoxLayout, and it is needed because the
        // QLayout base offers neither addLayout nor a stretch argument. Equal stretch of 1 shares
        // the height between the row and the detail placeholder.
        static_cast<QVBoxLayout*>(window.layout())->addLayout(row, 1);
        static_cast<QVBoxLayout*>(window.layout())->addWidget(new EmptyDetail(&window), 1);
    });
}

TEST(OrdersComponentsArtifacts, CardSkeletons)
{
    drawLooks(QStringLiteral("orders_card_skeleton"), {}, [](QWidget& window, const tavrin::testing::Look&) {
        auto* content = new QWidget;
        auto* v = new QVBoxLayout(content);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(10);
        // Both values of the flag are drawn in one picture, so a change to either variant shows
        // up.
        v->addWidget(orderCardSkeleton(false));
        v->addWidget(orderCardSkeleton(true));
        window.layout()->addWidget(ui::AppSkeleton::wrap(&window, content));
    });
}

} // namespace
} // namespace tavrin::orders
