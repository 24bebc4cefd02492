#pragma once
// Delivery pages in a navigator of their own, as the router stacks them, over the screen test
// bed's container, with the kit (page transitions, sheets) on fake time.

#include "core/routing/navigator.h"
#include "support/delivery_screen_fixture.h"
#include "support/kit_fake_time.h"

#include <functional>

namespace tavrin::delivery::testing {

class DeliveryPagesTest : public DeliveryScreenTest {
protected:
    tavrin::testing::KitFakeTime kit{&env};
    Navigator* nav = nullptr;

    void TearDown() override
    {
        delete nav;
        nav = nullptr;
        settle();
        ui::defaultKitEnv()->setLanguage(QStringLiteral("en"));
        DeliveryScreenTest::TearDown();
    }
    // The pages `routes` registers, over the orders page (a blank one unless `routes` gives it).
    void startPages(int width, const QString& lang, const std::function<void(Navigator&)>& routes)
    {
        // Pages the router builds read the app's environment until they are placed.
        ui::defaultKitEnv()->setLanguage(lang);
        auto* l = dressWindow(width, lang);
        nav = new Navigator(nullptr, &window);
        l->addWidget(nav);
        routes(*nav);
        if (!nav->hasPage(AppRoute::ordersDelivery))
            nav->registerPage(AppRoute::ordersDelivery, [](const RouterState&) { return new QWidget; });
        window.show();
        nav->go(AppRoute::ordersDelivery);
        step();
    }
    // `ms` of the container's time, then the kit's transitions run out.
    void step(int ms = 0)
    {
        time->advance(ms);
        settle();
        kit.settle();
        settle();
    }
    template <class P>
    [[nodiscard]] P* top() const
    {
        return qobject_cast<P*>(nav->currentPage());
    }
};

} // namespace tavrin::delivery::testing
