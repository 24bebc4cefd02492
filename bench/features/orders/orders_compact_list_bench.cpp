// The orders page's compact shell (its bar, dataset tabs, status badges, result count and the
// day-grouped list of compact order cards) over 1,000 and 10,000 loaded orders an in-process
// repository answers at once, beside a bare page of the same cards, through the shared list
// bench (bench/support): opening, one live frame, a storm of one frame every 10 ms, a width
// change and the resident memory. The compact list has no local filter (its search asks the
// backend), so the typed step is left out.
#include "fake_orders_repository.h"
#include "orders_state_fixtures.h"
#include "support/list_bench.h"

#include "core/time/clock.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/orders/data/realtime/orders_realtime_service.h"
#include "features/orders/view/cards/order_card.h"
#include "features/orders/view/header/orders_header.h"
#include "features/orders/view/page/orders_page.h"
#include "features/orders/view/page/orders_page_parts.h"

#include <QApplication>
#include <QVBoxLayout>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;

namespace {

const QDateTime kT0(QDate(2026, 1, 15), QTime(15, 0), Qt::UTC);

// The i-th order (from 1) at its v-th version; fifty orders a day, the newest first.
OrderPtr orderOf(int i, int version)
{
    auto details = std::make_unique<MainOrderDetails>();
    details->customer.fullName = QStringLiteral("customer %1").arg(i);
    static const char* const kStatuses[] = {"pending", "processing", "ready"};
    const QString status = QString::fromLatin1(kStatuses[(i + version) % 3]);
    return std::make_shared<const OrderEntity>(i, std::nullopt, status, Labels{{QStringLiteral("en"), status}},
                                               kT0.addDays(-(i - 1) / 50).addSecs(-60 * ((i - 1) % 50)),
                                               QList<OrderItemEntity>{}, std::move(details), std::nullopt, false);
}

OrderConfigEntity config()
{
    const QList<OrderStatusDef> statuses{{QStringLiteral("pending"), Labels{{QStringLiteral("en"), QStringLiteral("Pending")}}, QStringLiteral("pending")},
                                         {QStringLiteral("processing"), Labels{{QStringLiteral("en"), QStringLiteral("Processing")}}, QStringLiteral("processing")},
                                         {QStringLiteral("ready"), Labels{{QStringLiteral("en"), QStringLiteral("Ready")}}, QStringLiteral("ready")}};
    return OrderConfigEntity({}, {}, statuses, statuses);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);

    QtTimerFactory timers;
    SystemClock clock;
    OrdersPageServices services;
    services.clock = &clock;
    services.timers = &timers;
    ui::KitTimeLease kitTime(*ui::defaultKitEnv(), clock, timers);
    const auto parts = std::make_shared<const OrdersPageParts>(ordersPageParts(services));

    std::shared_ptr<FakeOrdersRepository> repo;
    std::shared_ptr<OrdersRealtimeService> realtime;
    std::shared_ptr<OrdersBloc> bloc;
    OrdersMobileShell* shell = nullptr;
    int count = 0;
    OrderPtr last;

    // The repository's answers, built before anything is timed.
    QHash<int, QList<OrderPtr>> answers;
    for (const int rows : {1000, 10000}) {
        QList<OrderPtr>& orders = answers[rows];
        orders.reserve(rows);
        for (int i = 1; i <= rows; ++i)
            orders << orderOf(i, 0);
    }

    const auto list = [&]() -> OrdersMobileScrollableList* { return shell && shell->list() ? shell->list()->scrollable() : nullptr; };

    bench::ListSubject subject;
    subject.open = [&](QWidget* window, int rows) {
        count = rows;
        repo = std::make_shared<FakeOrdersRepository>();
        repo->config.answer(config());
        OrderResponseEntity first;
        const QList<OrderPtr>& orders = answers[rows];
        first.orders.assign(orders.begin(), orders.end());
        first.pagination = *page(rows);
        repo->orders.answer(std::move(first));
        realtime = std::make_shared<OrdersRealtimeService>();
        bloc = std::make_shared<OrdersBloc>(useCasesOver(repo), realtime, OrdersOptionPrefetch{});
        for (const auto& e : ordersStartEvents({}))
            addEvent(*bloc, e);
        shell = new OrdersMobileShell(bloc, parts, window);
        auto* l = new QVBoxLayout(window);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(shell);
    };
    subject.opened = [&] {
        auto* l = list();
        return l && l->rows()->entries().size() == count && !l->cards().isEmpty() && l->cards().first()->isVisible();
    };
    // Each change is one of the first ten orders in another status, which the container puts
    // first in its list.
    subject.change = [&](int n) {
        const int id = 1 + n % 10;
        last = orderOf(id, n + 1);
        realtime->emitMessage(OrderRealtimeMessage{QStringLiteral("flutter-order-updated"), orderOf(id, n)->status, last, id,
                                                   std::nullopt});
    };
    subject.changed = [&](int) {
        auto* l = list();
        auto* card = l ? qobject_cast<OrderCard*>(l->cards().value(0)) : nullptr;
        return card && card->order() == last;
    };
    subject.rowsMade = [&] { return list() ? list()->rows()->rowsMade() : 0; };
    subject.close = [&] {
        shell = nullptr;
        if (bloc)
            bloc->close();
        bloc.reset();
        realtime.reset();
        repo.reset();
    };

    // The slice's card is built from its order: a bare row holds one and a change replaces it.
    bench::BareRows bare;
    bare.make = [](QWidget* parent) {
        auto* holder = new QWidget(parent);
        auto* l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        return holder;
    };
    bare.bind = [&](QWidget* holder, int index, int version) {
        if (QLayoutItem* old = holder->layout()->takeAt(0)) {
            delete old->widget();
            delete old;
        }
        holder->layout()->addWidget(parts->compactCard(orderOf(index + 1, version), {}, holder));
    };

    // What the shell shows above its cards, made plainly over a container that loads nothing:
    // the bar, the dataset tabs, the status badges and the result count.
    auto chromeBloc = std::make_shared<OrdersBloc>(useCasesOver(std::make_shared<FakeOrdersRepository>()),
                                                   std::make_shared<OrdersRealtimeService>(), OrdersOptionPrefetch{});
    bare.chrome = [&, chromeBloc](QWidget* parent) -> QWidget* {
        auto* top = new QWidget(parent);
        auto* column = new QVBoxLayout(top);
        ui::CompactAppBar::Params bar;
        bar.title = QStringLiteral("Orders");
        bar.centerTitle = true;
        bar.frosted = false;
        bar.searchHint = QStringLiteral("search");
        bar.timers = &timers;
        bar.onSearch = [](const QString&) {};
        bar.onFilter = [] {};
        auto* appBar = new ui::CompactAppBar(std::move(bar), top);
        appBar->setFixedHeight(appBar->preferredHeight());
        column->addWidget(appBar);
        column->addWidget(new OrdersCompactDatasetTabs(chromeBloc, top));
        column->addWidget(new OrdersCompactStatusBadges(chromeBloc, top));
        column->addWidget(parts->resultCount(chromeBloc, top));
        return top;
    };

    const int code = bench::runListBench({.name = QStringLiteral("orders_compact_list_bench")}, subject, bare, argc, argv);
    chromeBloc->close();
    return code;
}
