/*
 * Builds order data and a ready window for tests of order screens. The free functions and
 * OrderFactory make the entities; ScreensFixture puts an OrdersBloc over a scripted repository and
 * dresses a window on fake time. A test creates orders with make and hands them to loadTab, which
 * scripts the repository's answer, sends the load and settles, so that a screen placed in layout
 * can then be checked.
 */
#pragma once

#include "../fake_orders_repository.h"
#include "order_status_names.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace tavrin::orders::testing {

inline OrderResponseEntity response(std::vector<OrderPtr> orders, OrderPaginationEntity pagination = {})
{
    return OrderResponseEntity{std::move(orders), std::move(pagination), {}, {}};
}

inline OrderPaginationEntity cursors(std::optional<QString> ordersNext, std::optional<QString> subNext = std::nullopt,
                                     std::optional<qint64> ordersTotal = std::nullopt,
                                     std::optional<qint64> subTotal = std::nullopt)
{
    OrderPaginationEntity p;
    p.ordersNextCursor = std::move(ordersNext);
    p.subOrdersNextCursor = std::move(subNext);
    p.ordersTotal = ordersTotal;
    p.subOrdersTotal = subTotal;
    return p;
}

// Without Arabic text the ar key is left out, so the name has English alone rather than an empty
// Arabic entry.
inline OrderItemEntity item(qint64 id, qint64 qty, const QString& en, const QString& ar = {})
{
    OrderItemEntity i;
    i.id = id;
    i.quantity = qty;
    i.name = Labels{{"en", en}};
    if (!ar.isEmpty())
        i.name.insert(QStringLiteral("ar"), ar);
    return i;
}

// Orders as the backend hands them out: one id sequence per kind, never reused.
class OrderFactory {
public:
    // Equal to the time ScreensFixture sets on its fake clock. Being public, it can be changed
    // between calls to date the orders made afterwards.
    QDateTime createdAt = QDateTime(QDate(2026, 3, 2), QTime(10, 0));

    OrderPtr main(const QString& status, QString customer = QStringLiteral("Noura Al-Harbi"),
                  QString total = QStringLiteral("125.50"), std::optional<QString> note = std::nullopt,
                  QList<OrderItemEntity> items = {}, std::optional<qint64> id = std::nullopt)
    {
        auto d = std::make_unique<MainOrderDetails>();
        d->customer.fullName = std::move(customer);
        d->paymentMethod = QStringLiteral("Online Payment");
        d->shippingMethod = QStringLiteral("Home Delivery");
        d->totalPrice = std::move(total);
        d->note = std::move(note);
        // An empty list means the default item, so an order without items cannot be made here.
        if (items.isEmpty())
            items = {item(++m_item, 2, QStringLiteral("Flat white"), QStringLiteral("فلات وايت"))};
        // Counting up before use makes the first id 1001. An id given by the caller leaves the
        // counter where it was, so it should lie outside the range the counter will reach. The
        // final false marks the order as not full.
        return std::make_shared<const OrderEntity>(id ? *id : ++m_main, std::nullopt, status, statusLabelsOf(status), createdAt,
                                                   std::move(items), std::move(d), std::nullopt, false);
    }

    OrderPtr sub(const QString& status, std::optional<QString> driver = QStringLiteral("Sami"),
                 std::optional<qint64> parent = std::nullopt, std::optional<qint64> id = std::nullopt)
    {
        auto d = std::make_unique<SubOrderDetails>();
        if (driver)
            d->driver = QJsonObject{{"name", *driver}};
        d->source.name = Labels{{"en", "Olaya"}, {"ar", "العليا"}};
        d->destination.name = Labels{{"en", "Malqa"}, {"ar", "الملقا"}};
        if (parent) {
            ParentOrderSummary s;
            s.id = *parent;
            d->parentSummary = s;
        }
        // Sub-orders count from 501, while item ids come from the one counter that main orders use
        // too.
        return std::make_shared<const OrderEntity>(id ? *id : ++m_sub, std::nullopt, status, statusLabelsOf(status), createdAt,
                                                   QList<OrderItemEntity>{item(++m_item, 1, QStringLiteral("Cookie"))},
                                                   std::move(d), std::nullopt, false);
    }

    std::vector<OrderPtr> mains(int n, const QString& status = QStringLiteral("pending"))
    {
        std::vector<OrderPtr> out;
        for (int i = 0; i < n; ++i)
            out.push_back(main(status));
        return out;
    }

private:
    qint64 m_main = 1000;
    qint64 m_sub = 500;
    qint64 m_item = 0;
};

// A container over the scripted repository, and a dressed window to put a screen in.
class ScreensFixture {
public:
    std::shared_ptr<FakeOrdersRepository> repo = std::make_shared<FakeOrdersRepository>();
    ui::KitEnvironment env;
    tavrin::testing::FakeTime time;
    // Declared after env and time, which it is built from, and so destroyed before them.
    ui::KitTimeLease timeLease{env, time, time};
    std::unique_ptr<OrdersBloc> bloc;
    // Comes after bloc, so the window and its child widgets are destroyed while the container
    // still exists.
    QWidget window;
    QVBoxLayout* layout = nullptr;
    OrderFactory make;

    explicit ScreensFixture(const QString& lang = QStringLiteral("en"), bool dark = false)
    {
        time.setNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        tavrin::testing::dressForLook(window, env, dark, lang);
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        OrdersOptionPrefetch prefetch;
        // Both prefetches answer with an empty page, so the container needs no scripted options.
        // The lambdas capture nothing, which lets them run after this constructor has returned.
        prefetch.receivingLocations = []() -> QCoro::Task<Result<dynamic_form::RemoteOptionsPage>> {
            co_return dynamic_form::RemoteOptionsPage{};
        };
        prefetch.driverCounts = []() -> QCoro::Task<Result<dynamic_form::RemoteOptionsPage>> {
            co_return dynamic_form::RemoteOptionsPage{};
        };
        bloc = std::make_unique<OrdersBloc>(useCasesOver(repo), std::make_shared<OrdersRealtimeService>(),
                                            std::move(prefetch));
    }

    // Lets the container and the posted frame work run, and deletes what they replaced.
    void settle() { tavrin::testing::settleAfterInput(50); }

    void loadTab(OrderDataset d, const QString& tab, std::vector<OrderPtr> items, OrderPaginationEntity pagination = {})
    {
        // The answer must be in place before the event goes out, since the load reads it. Settling
        // afterwards lets the new state arrive before the caller checks it.
        repo->orders.answer(response(std::move(items), std::move(pagination)));
        bloc->add(OrdersEvent::LoadTab{d, tab, true});
        settle();
    }
};

} // namespace tavrin::orders::testing
