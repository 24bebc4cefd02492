/*
 * Sets up what a test of the order actions needs: a real OrdersBloc over a fake repository, a
 * shown window to host overlays, and fake time for the widget kit. Tests script the repository,
 * open an action through env and then inspect the modal stack of the window. The world owns
 * everything env points to, so env must not be used after the world is gone. A separate helper
 * measures how much of a modal title is painted in the primary colour.
 */
#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/modal/app_modal_header.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/orders/view/actions/order_actions.h"
#include "features/orders/view/state/orders_bloc.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/fake_time.h"
#include "support/kit_motion.h"
#include "support/wait.h"
#include "../../fake_orders_repository.h"
#include "../../support/order_builders.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace tavrin::orders::testing {

// An orders page's container over a scripted backend, a shown window to open overlays on, and
// the kit on fake time.
struct ActionsWorld {
    tavrin::testing::FakeTime kit;
    // Declared after kit because it refers to it: members are destroyed in reverse order, so the
    // lease ends before the fake time does.
    ui::KitTimeLease kitLease{*ui::defaultKitEnv(), kit, kit};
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
        env.timers = &kit;
    }
    ~ActionsWorld()
    {
        // Lets flash messages run out on the fake clock while their window still exists. The
        // window then goes before the bloc, since overlays on it were given env with a raw pointer
        // to that bloc.
        kit.advance(tavrin::testing::kFlashGoneMs);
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
        // A backend refusal with status 422 that carries its message in both languages.
        return Failure::fromException(RestClientException::customBackend(L10nText{en, ar}, 422, QJsonObject{}));
    }
};

// The pixels of the open modal's title text (the accent bar before it left out) that are drawn in
// the primary colour; -1 without a modal header.
inline int primaryTitlePixels(QWidget* window)
{
    ui::AppModalHeader* header = nullptr;
    // With several visible headers the last one found is measured.
    for (ui::AppModalHeader* h : window->findChildren<ui::AppModalHeader*>())
        if (h->isVisible())
            header = h;
    if (!header)
        return -1;
    const QColor primary = ui::themeOf(header).scheme.primary;
    const QImage img = header->grab().toImage();
    const bool rtl = header->layoutDirection() == Qt::RightToLeft;
    const QMargins m = header->rowPadding();
    const QRect close = header->closeRect();
    // The title lies between the leading margin and the close button. In right-to-left layout the
    // two ends swap, so the scan starts just past the button and stops 8 pixels before the right
    // margin.
    const int from = rtl ? close.right() + 1 : m.left() + 8;
    const int to = rtl ? header->width() - m.right() - 8 : close.left();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = std::max(0, from); x < std::min(img.width(), to); ++x) {
            const QColor c = img.pixelColor(x, y);
            // The three channel differences are added, so slightly blended glyph edges still
            // count: 10 + 10 + 10 = 30 passes, while 20 + 20 + 0 = 40 does not.
            if (std::abs(c.red() - primary.red()) + std::abs(c.green() - primary.green()) + std::abs(c.blue() - primary.blue()) < 40)
                ++n;
        }
    return n;
}

} // namespace tavrin::orders::testing
