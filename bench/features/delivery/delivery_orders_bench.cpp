// The driver's orders page (its wide shell: the list beside the detail pane) over 1,000 and
// 10,000 orders an in-process repository answers at once, beside a bare page of the same order
// cards, through the shared list bench (bench/support): opening, one live change, a storm of one
// change every 10 ms, a search typed key by key, a width change and the resident memory.
#include "features/delivery/view/cards/delivery_order_cards.h"
#include "features/delivery/view/detail/delivery_detail_pane.h"
#include "features/delivery/view/list/delivery_list_controls.h"
#include "features/delivery/view/page/orders_delivery_page.h"
#include "support/fake_driver_repositories.h"
#include "support/list_bench.h"

#include "core/time/clock.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace tavrin;
using namespace tavrin::delivery;

namespace {

const QDateTime kT0(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC);

ShippingLocation place(const char* en, const char* district)
{
    ShippingLocation l;
    l.name = {{"en", en}, {"ar", QString::fromUtf8(en)}};
    l.address.city = {QStringLiteral("الرياض"), QStringLiteral("Riyadh")};
    l.address.district = {QString::fromUtf8(district), QString::fromUtf8(district)};
    return l;
}

// The i-th order (from 1) at its v-th version: each version a status and a time later.
Order orderOf(int i, int version)
{
    Order o;
    o.id = i;
    o.referenceNumber = QStringLiteral("DLV-%1").arg(i);
    static const char* const kStatuses[] = {"ready for pickup", "picked up", "on the way"};
    const char* status = kStatuses[(i + version) % 3];
    o.localizedStatus = {{"en", status}, {"ar", status}};
    o.paymentMethod = QStringLiteral("Cash On Delivery");
    o.shippingMethod = QStringLiteral("Home Delivery");
    o.totalPrice = QStringLiteral("%1.50").arg(20 + i % 200);
    o.customer.name = QStringLiteral("customer %1").arg(i);
    o.shipping.pickupLocation = place("Olaya Branch", "Olaya");
    o.shipping.dropoffLocation = place("Home", "Malqa");
    o.updatedAt = kT0.addSecs(version);
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);

    auto timers = std::make_shared<QtTimerFactory>();
    SystemClock clock;
    std::shared_ptr<testing::FakeDriverRepositories> repo;
    std::shared_ptr<OrdersDeliveryBloc> bloc;
    OrdersDeliveryPage* page = nullptr;
    int count = 0;
    // The version each of the first orders was last changed to.
    QHash<qint64, int> versions;

    // The repository's answers, built before anything is timed: making 10,000 orders is the
    // fixture's work (as decoding them is the data source's), not the page's.
    QHash<int, BaseOrders> answers;
    for (const int rows : {1000, 10000}) {
        BaseOrders& orders = answers[rows];
        orders.reserve(rows);
        for (int i = 1; i <= rows; ++i)
            orders << orderOf(i, 0);
    }

    bench::ListSubject subject;
    subject.open = [&](QWidget* window, int rows) {
        count = rows;
        versions.clear();
        repo = std::make_shared<testing::FakeDriverRepositories>(*timers);
        repo->orders = OrderResponseEntity{std::nullopt, {}, {}, answers.value(rows), {allStatusTab()}};
        DeliveryUseCases u;
        u.activeOrders = std::make_shared<ActiveOrdersUseCase>(repo);
        bloc = std::make_shared<OrdersDeliveryBloc>(u, nullptr, nullptr, nullptr, timers,
                                                    DeliveryEffects{});
        DeliveryPageServices services;
        services.clock = &clock;
        services.timers = timers.get();
        page = new OrdersDeliveryPage(bloc, nullptr, services, window);
        auto* l = new QVBoxLayout(window);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(page);
    };
    subject.opened = [&] {
        return page && page->list() && page->list()->entries().size() == count && !page->list()->cards().isEmpty()
            && page->list()->cards().first()->isVisible();
    };
    // Each change is one of the first ten orders: a new status a moment later, which the
    // container applies in place and puts first in its list.
    subject.change = [&](int n) {
        const int id = 1 + n % 10;
        versions[id] = n + 1;
        addEvent(*bloc, OrdersDeliveryEvent::ApplyOrderChange{OrderOrSub{orderOf(id, n + 1)}, OrderChangeType::updated,
                                                              std::nullopt, true});
    };
    subject.changed = [&](int n) {
        const int id = 1 + n % 10;
        auto* card = qobject_cast<DeliveryOrderCard*>(page->list()->cards().value(0));
        return card && card->order().id == id && card->order().updatedAt == orderOf(id, n + 1).updatedAt;
    };
    // The compact field's way: every key to the container, which waits for the pause.
    subject.type = [&](const QString& typed) {
        if (typed.isEmpty())
            addEvent(*bloc, OrdersDeliveryEvent::ReturnLocalList{});
        else
            addEvent(*bloc, OrdersDeliveryEvent::SearchOrder{typed});
    };
    subject.typedShown = [&](const QString& typed) {
        const OrdersDeliveryState& s = bloc->state();
        if (typed.isEmpty())
            return !s.activeSearch && s.activeOrders.isLoaded() && page->list()->entries().size() == count;
        if (!s.activeSearch || !s.activeOrders.isLoaded())
            return false;
        const auto* card = qobject_cast<DeliveryOrderCard*>(page->list()->cards().value(0));
        return card && card->isVisible() && card->order().customer.name.contains(typed, Qt::CaseInsensitive);
    };
    subject.rowsMade = [&] { return page && page->list() ? page->list()->cardsMade() : 0; };
    subject.close = [&] {
        page = nullptr;
        if (bloc)
            bloc->shutDown();
        bloc.reset();
        repo.reset();
    };

    bench::BareRows bare;
    bare.make = [&](QWidget* parent) { return new DeliveryOrderCard(clock, *timers, parent); };
    bare.bind = [](QWidget* w, int index, int version) { static_cast<DeliveryOrderCard*>(w)->bind(orderOf(index + 1, version), false); };

    // What the page shows beside its cards, made plainly: the bar, the title, the tab strip, the
    // search row with the filter button and the count, the detail pane (over a container holding
    // nothing) and the footer, stacked above the cards where the page puts the list beside the pane.
    auto paneBloc = std::make_shared<OrdersDeliveryBloc>(DeliveryUseCases{}, nullptr, nullptr, nullptr, timers, DeliveryEffects{});
    bare.chrome = [&, paneBloc](QWidget* parent) -> QWidget* {
        auto* top = new QWidget(parent);
        auto* column = new QVBoxLayout(top);
        ui::WideAppBar::Params bar;
        bar.showSearch = true;
        bar.showLanguage = true;
        bar.showDarkMode = true;
        column->addWidget(new ui::WideAppBar(std::move(bar), top));
        column->addWidget(new QLabel(QStringLiteral("Order Delivery...."), top));
        column->addWidget(new DeliveryStatusTab(QStringLiteral("All"), count, true, {}, top));
        auto* row = new QWidget(top);
        auto* line = new QHBoxLayout(row);
        ui::AppSearchBar::Options search;
        search.hintText = QStringLiteral("Search…");
        search.timers = timers.get();
        line->addWidget(new ui::AppSearchBar(search, nullptr, row), 1);
        line->addWidget(new DeliveryFilterButton(true, {}, row));
        column->addWidget(row);
        column->addWidget(new QLabel(QStringLiteral("%1 Orders").arg(count), top));
        column->addWidget(new DeliveryOrderDetailPane(paneBloc, clock, *timers, {}, {}, top));
        column->addWidget(new ui::AppWideFooter({}, {}, {}, top));
        return top;
    };

    const int code = bench::runListBench({.name = QStringLiteral("delivery_orders_bench")}, subject, bare, argc, argv);
    paneBloc->shutDown();
    return code;
}
