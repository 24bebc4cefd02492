#pragma once

#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/orders/view/actions/order_actions.h"
#include "features/orders/view/state/orders_bloc.h"
#include "support/kit_fake_time.h"
#include "support/wait.h"
#include "../../fake_orders_repository.h"
#include "../../support/order_builders.h"

#include <QWidget>

#include <memory>

namespace tavrin::orders::testing {

// An orders page's container over a scripted backend, a shown window to open overlays on, and
// the kit on fake time.
struct ActionsWorld {
    tavrin::testing::KitFakeTime kit;
    std::shared_ptr<FakeOrdersRepository> repo = std::make_shared<FakeOrdersRepository>();
    std::shared_ptr<OrdersRealtimeService> realtime = std::make_shared<OrdersRealtimeService>();
    std::unique_ptr<OrdersBloc> bloc;
    std::unique_ptr<QWidget> window;
    OrderActionsEnv env;

    explicit ActionsWorld(int width = 1280, int height = 800, OrdersOptionPrefetch prefetch = {})
    {
        bloc = std::make_unique<OrdersBloc>(useCasesOver(repo), realtime, std::move(prefetch));
        window = std::make_unique<QWidget>();
        window->resize(width, height);
        window->show();
        env.bloc = bloc.get();
        env.timers = &kit.time;
    }
    ~ActionsWorld()
    {
        kit.outlastFlashes();
        window.reset();
        bloc.reset();
    }

    [[nodiscard]] ui::ModalNavigator* modals() const { return ui::ModalNavigator::of(window.get()); }
    [[nodiscard]] int openModals() const { return modals()->depth(); }

    static OrderUpdateResponseEntity answer(OrderPtr order, Labels message = Labels{{"en", "Done"}, {"ar", "تم"}})
    {
        return OrderUpdateResponseEntity{std::move(message), std::move(order), std::nullopt, std::nullopt};
    }
    static Failure refused(const QString& en, const QString& ar)
    {
        return Failure::fromException(RestClientException::customBackend(L10nText{en, ar}, 422, QJsonObject{}));
    }
};

} // namespace tavrin::orders::testing
