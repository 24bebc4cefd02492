/*
 * Runs an orders page in an off-screen window against a scripted repository and fake time. A test
 * queues answers on the repository and then opens the window, which builds the page with a
 * container over that repository and the shared realtime service. From there the test adds events
 * or emits live messages, settles the event loop, and reads the container's state, the widgets or
 * the log. The log hears events through the one installed observer, so two of these windows should
 * not be alive together.
 */
#pragma once

#include "core/state/bloc_observer.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/orders/view/page/orders_page.h"
#include "features/orders/view/state/orders_bloc.h"
#include "../../fake_orders_repository.h"
#include "../../orders_state_fixtures.h"
#include "support/fake_time.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

namespace tavrin::orders::testing {

// Every event an orders container hears, as its text form.
class EventLog final : public BlocObserver {
public:
    // In the order they arrive. Tests clear it to count only what follows a certain step.
    QStringList events;
    void onEvent(const BlocBase&, const QString& event) override { events << event; }
    [[nodiscard]] QStringList named(const QString& kind) const
    {
        // A substring match that includes the opening bracket, so a kind matches only as a whole
        // name: "load" finds neither "loadConfig(" nor "loadTab(".
        return events.filter(QStringLiteral("OrdersEvent.") + kind + QLatin1Char('('));
    }
};

// A configuration of four statuses, each with English and Arabic labels and a tab key equal to its
// status key. One list serves for both status arguments.
inline OrderConfigEntity simpleConfig()
{
    auto def = [](const char* v, const char* en, const char* ar, const char* tab) {
        return OrderStatusDef{QString::fromLatin1(v), Labels{{QStringLiteral("en"), QString::fromUtf8(en)}, {QStringLiteral("ar"), QString::fromUtf8(ar)}},
                              QString::fromLatin1(tab)};
    };
    const QList<OrderStatusDef> main{def("pending", "Pending", "قيد الانتظار", "pending"),
                                     def("processing", "Processing", "قيد التجهيز", "processing"),
                                     def("ready", "Ready", "جاهز", "ready"),
                                     def("delivered", "Delivered", "تم التوصيل", "delivered")};
    return OrderConfigEntity({}, {}, main, main);
}

// Builds one backend answer. Totals left out stay unset, and a cursor in next says that another
// page follows: two orders with a total of 3 and the cursor "c2" leave one order to load.
inline OrderResponseEntity response(QList<OrderPtr> orders, std::optional<qint64> ordersTotal = std::nullopt,
                                    std::optional<qint64> subTotal = std::nullopt, StatusCounts counts = {},
                                    std::optional<QString> next = std::nullopt)
{
    OrderResponseEntity r;
    r.orders.assign(orders.begin(), orders.end());
    r.pagination = *page(ordersTotal, subTotal, next);
    r.orderStatusCounts = std::move(counts);
    return r;
}

// A pending order for a customer named Noura, placed at 09:00 on the given day, so orders of one
// day differ only in their id.
inline OrderPtr orderOn(qint64 id, QDate day)
{
    auto details = std::make_unique<MainOrderDetails>();
    details->customer.fullName = QStringLiteral("Noura");
    return std::make_shared<const OrderEntity>(id, std::nullopt, QStringLiteral("pending"), Labels{},
                                               QDateTime(day, QTime(9, 0)), QList<OrderItemEntity>{}, std::move(details),
                                               std::nullopt, false);
}

// An orders page in a dressed window over a scripted backend, on fake time.
struct OrdersPageWindow {
    ui::KitEnvironment env;
    QWidget window;
    tavrin::testing::FakeTime time;
    std::shared_ptr<FakeOrdersRepository> repo = std::make_shared<FakeOrdersRepository>();
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    std::shared_ptr<OrdersRealtimeService> realtime = std::make_shared<OrdersRealtimeService>();
    OrdersPage* page = nullptr;

    OrdersPageWindow() { BlocObserver::install(log); }
    ~OrdersPageWindow()
    {
        // The page goes while the window, the clock and the observer still exist, so events sent
        // on closing are still logged. Deleting null is harmless, which lets a test delete the
        // page early if it also clears the pointer.
        delete page;
        BlocObserver::install(nullptr);
    }

    // Call once per window. The look is applied before the page is built, so its widgets start in
    // the right language and theme.
    void open(int width, OrdersPageArgs args = {}, OrdersPageParts parts = {}, bool dark = false,
              const QString& lang = QStringLiteral("en"), int height = 800)
    {
        tavrin::testing::dressForLook(window, env, dark, lang);
        // Qt treats the window as shown and lays it out, but nothing appears on the desktop.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(width, height);
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        // Overrides whatever clock and timers the caller put in the parts, so the page always runs
        // on this window's time.
        parts.clock = &time;
        parts.timers = &time;
        auto makeBloc = [this] { return std::make_shared<OrdersBloc>(useCasesOver(repo), realtime, OrdersOptionPrefetch{}); };
        page = new OrdersPage(makeBloc, std::move(args), std::move(parts), &window);
        l->addWidget(page);
        window.show();
        settle();
    }
    // Five passes, because handling one event often posts another. Deferred deletes are sent by
    // hand since processEvents() leaves them waiting outside a running event loop; without that,
    // replaced widgets would still be found. It waits for nothing, so slower work needs waitUntil.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Valid only between open() and the page's end, as it goes through the page pointer.
    [[nodiscard]] OrdersBloc& bloc() const { return *page->bloc(); }
    // The first match below the window, or null. With no name given, the type alone decides.
    template <class T>
    [[nodiscard]] T* find(const QString& name = {}) const
    {
        return window.findChild<T*>(name);
    }
};

} // namespace tavrin::orders::testing
