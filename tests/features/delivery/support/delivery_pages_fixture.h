#pragma once
// Delivery pages in a navigator of their own, as the router stacks them, over the screen test
// bed's container, with the kit (page transitions, sheets) on the bed's fake time.

#include "core/routing/navigator.h"
#include "support/delivery_screen_fixture.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "support/kit_motion.h"

#include <functional>

namespace tavrin::delivery::testing {

class DeliveryPagesTest : public DeliveryScreenTest {
protected:
    // The kit runs on the container's time, as the root hands it the app's.
    ui::KitTimeLease kitTime{env, *time, *time};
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
        movePages();
    }
    // `ms` of the time, then what it set going.
    void step(int ms = 0)
    {
        time->advance(ms);
        settle();
    }
    // A page move runs out, on the same time.
    void movePages() { step(tavrin::testing::kPageMoveMs); }
    template <class P>
    [[nodiscard]] P* top() const
    {
        return qobject_cast<P*>(nav->currentPage());
    }
};

} // namespace tavrin::delivery::testing
