/*
 * Builds the stage for the order modal tests: sample sub-orders and a shown window whose container
 * answers from a script. DrawerSub lists the values a test may change, and drawerSub turns them
 * into an immutable shared order. ModalWorld joins the repository, the container and the window; a
 * test opens a modal over look.window, lets the event loop settle, then reaches the result through
 * modals(), panel() and shown().
 */
#pragma once

#include "../detail/detail_fixture.h"
#include "features/orders/fake_orders_repository.h"
#include "features/orders/view/components/order_view_fixture.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/orders/view/state/orders_bloc.h"
#include "support/wait.h"

#include <QJsonObject>

#include <memory>

namespace tavrin::orders::testing {

// Designated initialisers override single fields and must follow the declaration order, so
// createdAt comes before note and note before qr.
struct DrawerSub {
    qint64 id = 311;
    QString status = QStringLiteral("sub processing");
    QDateTime createdAt = QDateTime(QDate(2026, 1, 15), QTime(10, 5));
    std::optional<QJsonObject> driver = QJsonObject{{"name", "Sami Al-Qahtani"}, {"phone_number", "0559999999"}};
    std::optional<QString> note = std::nullopt;
    std::optional<QString> qr = std::nullopt;
    QList<OrderItemEntity> items{item(7, 1), item(8, 2)};
    bool full = true;
};

// A sub-order as the drawer shows it: a driver object, a route, a note and a pickup code.
inline OrderPtr drawerSub(const DrawerSub& s)
{
    auto d = std::make_unique<SubOrderDetails>();
    d->source = place(QStringLiteral("Olaya Branch"), QStringLiteral("فرع العليا"));
    d->destination = place(QStringLiteral("Malqa Store"), QStringLiteral("متجر الملقا"));
    d->driver = s.driver;
    d->note = s.note;
    ParentOrderSummary p;
    p.id = 1042;
    d->parentSummary = p;
    return std::make_shared<const OrderEntity>(s.id, s.qr, s.status, Labels{{"en", "Sub Processing"}, {"ar", "قيد التجهيز"}},
                                               s.createdAt, s.items, std::move(d), std::nullopt, s.full);
}

// A window of a given width with the orders container over a scripted backend, on fake time and
// without motion, so a modal stands where it lands.
struct ModalWorld {
    // Declared before bloc, whose initialiser reads it. Destruction runs the other way, so the
    // window goes while the container and repository still exist.
    std::shared_ptr<FakeOrdersRepository> repo = std::make_shared<FakeOrdersRepository>();
    std::shared_ptr<OrdersBloc> bloc =
        std::make_shared<OrdersBloc>(useCasesOver(repo), std::make_shared<OrdersRealtimeService>(), OrdersOptionPrefetch{});
    LookWindow look;

    explicit ModalWorld(int width = 1000, int height = 900, bool dark = false, const char* lang = "en")
        : look(dark, lang)
    {
        look.env.setReduceMotion(true);
        look.window.resize(width, height);
        look.window.show();
        tavrin::testing::settle();
    }
    ~ModalWorld()
    {
        // Fires timers due in the next five fake seconds and drains their work while the members
        // still exist.
        look.time.advance(5000);
        tavrin::testing::settle();
    }
    [[nodiscard]] ui::ModalNavigator* modals() const { return ui::ModalNavigator::of(&look.window); }
    [[nodiscard]] QWidget* panel() const
    {
        ui::ModalRoute* top = modals()->top();
        return top ? top->panel() : nullptr;
    }
    template <class T>
    [[nodiscard]] T* shown(const QString& name = {}) const
    {
        // With no modal open the answer is null; the default name matches a T child of any object
        // name.
        QWidget* p = panel();
        return p ? p->findChild<T*>(name) : nullptr;
    }
};

} // namespace tavrin::orders::testing
