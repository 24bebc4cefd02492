#pragma once
// A delivery screen's test bed: the container over scripted repositories on fake time, a dressed
// window to show the screen in, and the events the container received.

#include "features/delivery/application/delivery_use_cases.h"
#include "features/delivery/view/state/orders_delivery_bloc.h"

#include "core/state/bloc_observer.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/delivery_view_fixtures.h"
#include "support/fake_driver_repositories.h"
#include "support/fake_reachability.h"
#include "support/fake_time.h"
#include "support/look_window.h"

#include <QApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrin::delivery::testing {

class DeliveryScreenTest : public ::testing::Test {
protected:
    ui::KitEnvironment env;
    QWidget window;
    std::shared_ptr<tavrin::testing::FakeTime> time = std::make_shared<tavrin::testing::FakeTime>();
    std::shared_ptr<FakeDriverRepositories> repo = std::make_shared<FakeDriverRepositories>(*time);
    std::shared_ptr<DeliveryRealtimeService> realtime = std::make_shared<DeliveryRealtimeService>(time);
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    std::shared_ptr<OrdersDeliveryBloc> bloc;

    // The use cases the screen under test starts; the listing is always there.
    virtual void addUseCases(DeliveryUseCases&) {}

    void SetUp() override
    {
        BlocObserver::install(log);
        DeliveryUseCases u;
        u.activeOrders = std::make_shared<ActiveOrdersUseCase>(repo);
        addUseCases(u);
        bloc = std::make_shared<OrdersDeliveryBloc>(u, nullptr, realtime, std::make_shared<tavrin::testing::FakeReachability>(),
                                                    time, DeliveryEffects{});
    }
    void TearDown() override
    {
        bloc->shutDown();
        BlocObserver::install(nullptr);
    }
    // The window in that language, `width` wide, with a column for the screen.
    QVBoxLayout* dressWindow(int width, const QString& lang)
    {
        tavrin::testing::dressForLook(window, env, false, lang);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(width, 800);
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        return l;
    }
    void settle()
    {
        for (int i = 0; i < 8; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

} // namespace tavrin::delivery::testing
