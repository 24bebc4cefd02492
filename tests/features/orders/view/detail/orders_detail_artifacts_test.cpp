// Pictures of the order detail pane (a main order and a sub-order) and of its sections on their
// own, in English and Arabic.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized" // GCC 12, std::expected copies of scripted answers

#include "detail_fixture.h"

#include "features/orders/fake_orders_repository.h"
#include "features/orders/view/components/order_view_fixture.h"
#include "features/orders/view/detail/detail_items_section.h"
#include "features/orders/view/detail/order_detail_sections.h"
#include "features/orders/view/detail/orders_detail_pane.h"
#include "features/orders/view/state/orders_bloc.h"
#include "support/artifact_writer.h"
#include "support/wait.h"

#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;
using tavrin::testing::settle;

namespace {

// A stand-in QR drawing: a deterministic pattern of modules from the data.
QPixmap fakeQr(const QString& data, int size)
{
    QPixmap p(size, size);
    p.fill(Qt::white);
    QPainter g(&p);
    const int n = 21;
    // The module size is kept fractional so that 21 modules fill the picture exactly at any size:
    // 210 pixels give 10 each, 100 give about 4.76.
    const double m = double(size) / n;
    // qHash is called with its default seed, not the random one QHash uses per process, so the
    // same data gives the same pattern on each run and pictures can be compared.
    const uint seed = qHash(data);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Marks the 7 by 7 blocks at the top left, top right and bottom left, which do not
            // depend on the data.
            const bool finder = (x < 7 && y < 7) || (x >= n - 7 && y < 7) || (x < 7 && y >= n - 7);
            // Outside those blocks, one bit of the hash decides each module. The remainder by 31
            // keeps the shift between 0 and 30, within the width of a 32-bit uint: x = 3, y = 10
            // gives (21 + 130) % 31 = 27, so bit 27 is read.
            const bool on = finder ? (x % 6 == 0 || y % 6 == 0 || (x % 7 >= 2 && x % 7 <= 4 && y % 7 >= 2 && y % 7 <= 4))
                                   : ((seed >> ((x * 7 + y * 13) % 31)) & 1u) != 0;
            if (on)
                g.fillRect(QRectF(x * m, y * m, m, m), Qt::black);
        }
    return p;
}

// Both print callbacks are coroutines that finish at once and do nothing, as the pictures need the
// buttons but never press them.
OrderDetailEnv pictureEnv()
{
    OrderDetailEnv env;
    env.qrImage = fakeQr;
    env.printOrder = [](QWidget*, OrderPtr) -> QCoro::Task<> { co_return; };
    env.printAllSubOrders = [](QWidget*, std::vector<OrderPtr>) -> QCoro::Task<> { co_return; };
    return env;
}

// Fills the optional parts on purpose: without QR data or a note, the matching builders return
// nullptr and their sections would be absent from the picture. The note carries markup, so the
// picture also shows how it is displayed.
OrderPtr pictureMain()
{
    MainSpec s;
    s.qr = QStringLiteral("PICK-1042");
    s.link = QStringLiteral("https://files.example/i/1042.pdf");
    s.note = QStringLiteral("<b>x</b><img src=\"https://evil.example/p.png\"> Please ring twice.");
    s.driver = QJsonObject{{"name", "Sami Al-Qahtani"}, {"phone_number", "0559999999"}};
    s.subOrders = {subOrderWith({}), subOrderWith({.id = 312, .status = QStringLiteral("ready for pickup")})};
    return mainOrderWith(s);
}

OrderPtr pictureSub()
{
    SubSpec s;
    s.qr = QStringLiteral("SUB-311");
    s.link = QStringLiteral("https://files.example/w/311.pdf");
    s.items = {item(7, 1), item(8, 2, QStringLiteral("grocery"))};
    return subOrderWith(s);
}

// Member order matters. The bloc is initialised from repo, so repo comes first. Members are
// destroyed in reverse, so the window in look, with the pane inside it, goes before the bloc the
// pane was built on.
struct PaneWindow {
    std::shared_ptr<FakeOrdersRepository> repo = std::make_shared<FakeOrdersRepository>();
    OrdersBloc bloc{useCasesOver(repo), std::make_shared<OrdersRealtimeService>(), OrdersOptionPrefetch{}};
    LookWindow look;
    OrdersDetailPane* pane = nullptr;
    PaneWindow(const tavrin::testing::Look& l, const OrderPtr& order) : look(l.dark, l.lang)
    {
        OrderResponseEntity page;
        page.orders = {order};
        // The answer is scripted before the event is added, so it is ready when the load asks for
        // it. The order must be loaded before it is selected, hence a settle() after each event.
        repo->orders.answer(std::move(page));
        bloc.add(OrdersEvent::LoadTab{OrderDataset::all, QStringLiteral("all"), true});
        settle();
        // The detail request is made to fail, so what the pane shows comes from the order passed
        // in and not from a second, fetched copy.
        repo->detail.answer(fail(Failure::serverError()));
        bloc.add(OrdersEvent::SelectOrder{order});
        settle();
        auto* v = new QVBoxLayout(&look.window);
        v->setContentsMargins(0, 0, 0, 0);
        // Created only after the selection has settled, so the pane has to build its body from the
        // state the bloc already holds.
        pane = new OrdersDetailPane(bloc, pictureEnv(), [] {});
        v->addWidget(pane);
    }
};

// Takes a function rather than an order, so each look gets a freshly built one and shares nothing
// with the look before.
void capturePane(const QString& screen, const std::function<OrderPtr()>& order)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactOptions options;
    options.wholeScrollContent = true;
    tavrin::testing::ArtifactWriter writer(screen, options);
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        if (look.compact())
            continue; // the pane is the wide layout's; compact layouts have their own page
        SCOPED_TRACE(look.suffix().toStdString());
        PaneWindow w(look, order());
        // A failed ASSERT returns from this function and skips the remaining looks, while a failed
        // capture below lets them go on.
        ASSERT_TRUE(w.pane->body());
        EXPECT_FALSE(writer.capture(w.look.window, look).isEmpty());
    }
}

// Every section of a main order and of a sub-order, in the layout the look's width gives.
void captureSections(const QString& screen, bool checking)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(screen);
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        LookWindow w(look.dark, look.lang);
        // Made anew for each look, since the context belongs to this window and its layout. The
        // environment is set before any section is built, because sections receive a context that
        // already holds the QR callback.
        DetailContext ctx = detailContextFor(&w.window, !look.compact());
        ctx.env = pictureEnv();
        const OrderPtr main = pictureMain();
        const OrderPtr sub = pictureSub();
        auto* v = new QVBoxLayout(&w.window);
        v->setContentsMargins(20, 20, 20, 20);
        v->setSpacing(16);
        // While checking, the items section stands alone; otherwise the sections are stacked in
        // one window, those of the main order first and the two of the sub-order last.
        if (checking) {
            auto* items = new DetailItemsSection(main->items, true, {}, [] {}, ctx);
            // One item unticked, so the picture shows a chosen line beside one left out.
            items->toggle(int(main->items.size()) - 1);
            v->addWidget(items);
        } else {
            // The layout gives each section the window as its parent, so none needs deleting here.
            // QBoxLayout refuses a null widget with a mere warning, so an order lacking a note, QR
            // data or a parent would quietly lose that section from the picture.
            v->addWidget(DetailNoteSection::build(*main, false, ctx));
            v->addWidget(new DetailItemsSection(main->items, false, {}, {}, ctx));
            v->addWidget(detailPricingFooter(*main->mainDetails(), main->items, false, ctx));
            v->addWidget(detailOrderInfoSection(*main, std::nullopt, ctx));
            v->addWidget(detailDriverSection(main, ctx));
            v->addWidget(detailClientSection(main->mainDetails()->customer, false, ctx));
            v->addWidget(orderPickupQrSection(main, ctx));
            v->addWidget(detailSubOrdersSection(main->mainDetails()->subOrders, false, true, ctx));
            v->addWidget(subOrderParentSection(*sub, ctx));
            v->addWidget(subOrderWaybillSection(sub, ctx));
        }
        // Takes up the spare height, so the sections keep their natural size at the top.
        v->addStretch(1);
        EXPECT_FALSE(writer.capture(w.window, look).isEmpty());
    }
}

} // namespace

// pictureMain is passed uncalled; capturePane calls it once for each wide look.
TEST(OrdersDetailArtifacts, MainOrderPane) { capturePane(QStringLiteral("orders_detail_main"), pictureMain); }

TEST(OrdersDetailArtifacts, SubOrderPane) { capturePane(QStringLiteral("orders_detail_sub"), pictureSub); }

TEST(OrdersDetailArtifacts, Sections) { captureSections(QStringLiteral("orders_detail_sections"), false); }

TEST(OrdersDetailArtifacts, ItemsWhileCheckingAvailability)
{
    captureSections(QStringLiteral("orders_detail_items_checking"), true);
}
