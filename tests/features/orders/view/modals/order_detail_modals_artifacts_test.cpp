// Pictures of the main order modal and the sub-order drawer, open over a plain page, in English
// and Arabic, light and dark, on a wide window (a side sheet) and a phone (a bottom sheet).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized" // GCC 12, std::expected copies of scripted answers

#include "modal_world.h"

#include "core/utils/qr/qr_image.h"
#include "features/orders/view/modals/order_detail_modals.h"
#include "support/artifact_writer.h"


#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;
using tavrin::testing::settle;

namespace {

// The pickup code is drawn by the real QR function, while both print actions are coroutines that
// finish at once, so no picture depends on a printer.
OrderDetailEnv pictureEnv()
{
    OrderDetailEnv env;
    env.qrImage = [](const QString& data, int size) { return QPixmap::fromImage(ui::qrImage(data, size)); };
    env.printOrder = [](QWidget*, OrderPtr) -> QCoro::Task<> { co_return; };
    env.printAllSubOrders = [](QWidget*, std::vector<OrderPtr>) -> QCoro::Task<> { co_return; };
    return env;
}

// Opens the same screen in a fresh ModalWorld for each look, so no modal, language or theme
// carries over into the next picture.
void shoot(const QString& screen, const std::function<void(ModalWorld&)>& open)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactOptions options = tavrin::testing::atHeight(900);
    tavrin::testing::ArtifactWriter writer(screen, options);
    for (const auto& look : tavrin::testing::looks(420, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        ModalWorld w(look.width, 900, look.dark, look.lang);
        open(w);
        settle();
        // The first settle handles what opening posted, the fake second runs timers due within it,
        // and the second settle delivers their results before the capture.
        w.look.time.advance(1000);
        settle();
        EXPECT_FALSE(writer.capture(w.look.window, look).isEmpty());
    }
}

} // namespace

TEST(OrderDetailModalsArtifacts, MainOrderModal)
{
    shoot(QStringLiteral("orders_main_order_modal"), [](ModalWorld& w) {
        MainSpec s;
        s.status = QStringLiteral("processing");
        // The second sub-order overrides id and status, while the first keeps the defaults of
        // subOrderWith.
        s.subOrders = {subOrderWith({}), subOrderWith({.id = 312, .status = QStringLiteral("ready for pickup")})};
        showMainOrderDetail(&w.look.window, *w.bloc, pictureEnv(), nullptr, 1042, mainOrderWith(s));
    });
}

TEST(OrderDetailModalsArtifacts, SubOrderDrawer)
{
    shoot(QStringLiteral("orders_sub_order_drawer"), [](ModalWorld& w) {
        // Five past midnight is an edge of the twelve-hour clock, printed as 12:05 AM, and the
        // markup in the note must appear as typed characters.
        const OrderPtr sub = drawerSub({.createdAt = QDateTime(QDate(2026, 1, 15), QTime(0, 5)),
                                        .note = QStringLiteral("<b>x</b> Leave at the side door."),
                                        .qr = QStringLiteral("SUB-311")});
        showSubOrderDetail(&w.look.window, *w.bloc, pictureEnv(), nullptr, sub);
    });
}
