// Pictures of the driver's scan, takeover, filter, wallet and transfer screens and the attendance prompt, in both
// languages, both themes, compact and wide.
#include "features/delivery/view/cards/delivery_carousel_cards.h"
#include "features/delivery/view/modals/attendance_prompt.h"
#include "features/delivery/view/modals/order_filters_modal.h"
#include "features/delivery/view/scan/scan_order_page.h"
#include "features/delivery/view/scan/sub_order_assign_page.h"
#include "features/delivery/view/wallet/wallet_page.h"
#include "features/delivery/view/wallet/wallet_transfer_page.h"

#include "core/dynamic_form/dynamic_filter_sheet.h"
#include "core/utils/widgets/common/pull_to_refresh.h"
#include "support/artifact_writer.h"
#include "support/delivery_view_fixtures.h"
#include "support/fake_camera.h"
#include "support/fake_driver_repositories.h"
#include "support/fake_reachability.h"
#include "support/fake_time.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/kit_motion.h"
#include "support/look_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

// The fake clock's start and the date of the newest transaction, fixed so that the pictures do not
// change from day to day.
const QDateTime kNow(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);

using Build = std::function<QWidget*(QWidget* parent, std::shared_ptr<OrdersDeliveryBloc> bloc, TimerFactory& timers)>;
// Runs over the shown window before the picture (a modal opened over it).
using AfterShown = std::function<void(QWidget& window, const OrdersDeliveryState& state)>;

Wallet sampleWallet()
{
    Wallet w;
    w.balance = "1,310.50";
    w.cash = 150;
    w.credit = 1160.5;
    const char* people[] = {"Hala Store", "Olaya Branch", "Main Depot"};
    // The remainders vary the rows without listing them. For i = 0: a debit of 40.00 by Card for
    // order 1200, from Hala Store, dated 15 January. For i = 5: a credit of 115.00 in Cash for
    // order 1205, from Main Depot, dated 10 January.
    for (int i = 0; i < 6; ++i) {
        Transaction t;
        t.transactionId = i + 1;
        t.type = i % 2 ? "credit" : "debit";
        t.orderId = QString::number(1200 + i);
        t.amount = QStringLiteral("%1.00").arg(40 + i * 15);
        t.accountType = i % 3 ? "Cash" : "Card";
        t.facilitatedBy = people[i % 3];
        t.date = kNow.addDays(-i);
        w.transactions.items << t;
    }
    w.transactions.meta = std::make_shared<const net::UrlMeta>(QStringLiteral("https://x/next"));
    return w;
}

// Excuses scroll areas and their direct children from the writer's overflow check, as what they
// hold may be longer than the window.
bool scrolls(const QWidget* w) { return qobject_cast<const QScrollArea*>(w) || qobject_cast<const QScrollArea*>(w->parentWidget()); }

// Takes one picture: scripts the backend, loads the orders if asked, builds the screen in a
// window, runs `after` over it and writes the image. Everything but the kit environment is made
// anew for each call, so one look leaves no bloc state to the next.
void capture(tavrin::testing::ArtifactWriter& writer, const tavrin::testing::Look& look, const Build& build, bool loadFirst,
             const AfterShown& after, bool historyFails = false)
{
    // The app's own environment: sheets and pages are built before they are placed in the window.
    ui::KitEnvironment& env = *ui::defaultKitEnv();
    auto time = std::make_shared<tavrin::testing::FakeTime>(kNow);
    // Taken on the shared environment and given up when this function returns, so the next picture
    // can lease it for a clock of its own.
    ui::KitTimeLease kitTime{env, *time, *time}; // one time line, as the root gives the kit the app's
    auto repo = std::make_shared<FakeDriverRepositories>(*time);
    Order order = plainOrder(1, "pending", "Sara");
    order.shipping.pickupLocation.id = 4;
    order.shipping.pickupLocation.name = {{"en", "Olaya Branch"}, {"ar", QString::fromUtf8("فرع العليا")}};
    order.shipping.pickupLocation.address.district = {QString::fromUtf8("العليا"), "Olaya"};
    // City and district are pairs with the Arabic text first. The pickup district above follows
    // the same order.
    order.shipping.dropoffLocation.address = {{QString::fromUtf8("الرياض"), "Riyadh"}, {QString::fromUtf8("الملز"), "Malaz"}};
    repo->orders = OrderResponseEntity{std::nullopt, WalletBalance{2000, 1500, 0}, {}, {order},
                                       {allStatusTab(), StatusTab{{"en", "pending"}, {"ar", QString::fromUtf8("قيد الانتظار")}}}};
    repo->walletPages = {sampleWallet()};
    // Replaces the whole list of wallet replies, so the failure is the one answer scripted for the
    // history. The orders still load as usual.
    if (historyFails)
        repo->walletPages = {Result<Wallet>(std::unexpected(Failure::ofRemoteCall(RestClientException::connection(
            L10nText{QStringLiteral("No connection to the server"), QString::fromUtf8("لا يوجد اتصال بالخادم")}, std::nullopt,
            QStringLiteral("refused")))))};
    DeliveryUseCases u;
    u.activeOrders = std::make_shared<ActiveOrdersUseCase>(repo);
    u.walletHistory = std::make_shared<WalletHistoryUseCase>(repo);
    auto bloc = std::make_shared<OrdersDeliveryBloc>(u, nullptr, std::make_shared<DeliveryRealtimeService>(time),
                                                     std::make_shared<tavrin::testing::FakeReachability>(), time, DeliveryEffects{});
    // Done before the screen is built, because some builders read the bloc's state as they run:
    // the carousel cards are constructed from it and would otherwise get the state from before the
    // first reply.
    if (loadFirst) {
        bloc->add(OrdersDeliveryEvent::ListActiveOrders{});
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }
    {
        // This scope ends before shutDown(), so the screen is gone by the time its bloc closes.
        QWidget window;
        tavrin::testing::dressForLook(window, env, look.dark, QString::fromLatin1(look.lang));
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(look.width, 800);
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        // The window is both parent and host, so it owns whatever the builder returns.
        l->addWidget(build(&window, bloc, *time));
        window.show();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        // Brings the screen past its opening moves before `after` runs, so a modal opens over a
        // page that has settled.
        time->advance(tavrin::testing::kPageMoveMs);
        if (after) {
            // Gets the state as it is now, after the reply if one was loaded. A fatal check inside
            // `after` leaves that function only: the picture is still written and the test still
            // counts as failed.
            after(window, bloc->state());
            // Sheets slide in on Qt's own clock: finish them, so a loaded machine draws them at rest.
            for (auto* in : window.findChildren<QVariantAnimation*>())
                in->setCurrentTime(in->duration());
            // Finishing the animations above covers Qt's clock. This second covers what is timed
            // on the fake one, and the passes after it deliver what both have queued.
            time->advance(1000);
            for (int i = 0; i < 10; ++i)
                QApplication::processEvents();
        }
        EXPECT_FALSE(writer.capture(window, look).isEmpty());
    }
    bloc->shutDown();
}

// Takes one screen through all its looks with a single writer. `mirror` tells the writer how the
// Arabic picture should relate to the English one: screens whose content does not swap sides pass
// directionOnly.
void captureAll(const char* screen, const Build& build, bool loadFirst = false,
                tavrin::testing::Mirror mirror = tavrin::testing::Mirror::leadingSide, const AfterShown& after = {},
                bool historyFails = false)
{
    tavrin::testing::useAppFonts();
    auto options = tavrin::testing::atHeight(800);
    options.mayOverflow = scrolls;
    options.mirror = mirror;
    tavrin::testing::ArtifactWriter writer(QString::fromLatin1(screen), options);
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        SCOPED_TRACE(look.suffix().toStdString());
        capture(writer, look, build, loadFirst, after, historyFails);
    }
}

} // namespace

TEST(DeliveryScreensArtifacts, ScanPageWithoutCamera)
{
    // The false given to FakeCamera makes it a device without a camera, so the picture shows what
    // the page offers in place of a live view.
    captureAll("delivery_scan", [](QWidget* parent, auto bloc, TimerFactory& timers) -> QWidget* {
        return new ScanOrderPage(bloc, std::make_shared<FakeCamera>(false), timers, false, {}, parent);
    }, false, tavrin::testing::Mirror::directionOnly);
}

TEST(DeliveryScreensArtifacts, TakeoverPage)
{
    captureAll("delivery_takeover", [](QWidget* parent, auto bloc, TimerFactory&) -> QWidget* {
        return new SubOrderAssignPage(bloc, parent);
    }, false, tavrin::testing::Mirror::directionOnly);
}

// A wide window shows the filters as a start-side sheet, a compact one as a bottom sheet.
TEST(DeliveryScreensArtifacts, FiltersSheet)
{
    // The page underneath is an empty widget, as the sheet is what the picture is about. The
    // orders are loaded first so that the sheet opens from a state holding the reply.
    captureAll("delivery_filters", [](QWidget* parent, auto, TimerFactory&) -> QWidget* { return new QWidget(parent); }, true,
               tavrin::testing::Mirror::leadingSide, [](QWidget& window, const OrdersDeliveryState& state) {
                   // Works on a copy, as the state passed in is const. The chosen payment filter
                   // is there so that the picture shows a selected option beside the unselected
                   // ones.
                   OrdersDeliveryState s = state;
                   s.filters.payments = {OrderPaymentFilter::cod};
                   ASSERT_TRUE(openOrderFilters(&window, s, {}));
               });
}

TEST(DeliveryScreensArtifacts, WalletPage)
{
    captureAll("delivery_wallet", [](QWidget* parent, auto bloc, TimerFactory& timers) -> QWidget* {
        return new WalletPage(bloc, timers, parent);
    }, true);
}

// The history failing: the error with its retry beside the figures, which keep their share. The
// figures wait on shimmer lines kept at the left in both languages, so only the direction is checked.
TEST(DeliveryScreensArtifacts, WalletPageWhenTheHistoryFails)
{
    // The last argument makes the history fail, while the loading before it still succeeds for the
    // orders.
    captureAll("delivery_wallet_failing", [](QWidget* parent, auto bloc, TimerFactory& timers) -> QWidget* {
        return new WalletPage(bloc, timers, parent);
    }, true, tavrin::testing::Mirror::directionOnly, {}, true);
}

TEST(DeliveryScreensArtifacts, WalletTransferPageWithoutCamera)
{
    captureAll("delivery_transfer", [](QWidget* parent, auto bloc, TimerFactory&) -> QWidget* {
        return new WalletTransferPage(bloc, std::make_shared<FakeCamera>(false), {}, parent);
    }, false, tavrin::testing::Mirror::directionOnly);
}

// Both cards of the compact screen's carousel, one above the other, after the first reply.
TEST(DeliveryScreensArtifacts, CarouselCards)
{
    captureAll("delivery_carousel", [](QWidget* parent, auto bloc, TimerFactory&) -> QWidget* {
        auto* column = new QWidget(parent);
        auto* l = new QVBoxLayout(column);
        l->setContentsMargins(16, 16, 16, 16);
        l->setSpacing(16);
        // Both cards are given the state at construction, which is why this test asks for the
        // orders to be loaded first.
        auto* wallet = new OrderActionSlider(bloc->state(), column);
        auto* statistics = new OrdersStatisticsSlider(bloc->state(), column);
        // The casts give the two cards one common type, which the braced list needs.
        for (QWidget* card : {static_cast<QWidget*>(wallet), static_cast<QWidget*>(statistics)}) {
            // The carousel's own height, so the cards are drawn at the size they have on the
            // compact screen.
            card->setFixedHeight(DeliveryCarousel::kCardHeight);
            l->addWidget(card);
        }
        // Takes up the space left over, which keeps both cards at the top instead of spreading
        // them over the window.
        l->addStretch(1);
        return column;
    }, true);
}

// The prompt a refused load opens, over the page it was opened from.
TEST(DeliveryScreensArtifacts, AttendancePrompt)
{
    // Opened directly over an empty page, without a refused load: the picture is of the prompt
    // itself.
    captureAll("delivery_attendance_prompt", [](QWidget* parent, auto, TimerFactory&) -> QWidget* { return new QWidget(parent); },
               false, tavrin::testing::Mirror::directionOnly,
               [](QWidget& window, const OrdersDeliveryState&) { ASSERT_TRUE(openAttendancePrompt(&window, {})); });
}

// The wallet's history pulled part of the way down: the indicator drops in above it (compact,
// where the driver pulls with a finger).
TEST(DeliveryScreensArtifacts, WalletPagePulled)
{
    // Repeats the setup of captureAll because that one runs through every look, and this picture
    // is for the compact ones alone.
    tavrin::testing::useAppFonts();
    auto options = tavrin::testing::atHeight(800);
    options.mayOverflow = scrolls;
    tavrin::testing::ArtifactWriter writer(QStringLiteral("delivery_wallet_pulled"), options);
    const Build build = [](QWidget* parent, auto bloc, TimerFactory& timers) -> QWidget* { return new WalletPage(bloc, timers, parent); };
    const AfterShown pullPartWay = [](QWidget& window, const OrdersDeliveryState&) {
        auto* page = window.findChild<WalletPage*>();
        ASSERT_TRUE(page && page->scroll());
        auto* pull = ui::PullToRefresh::of(page->scroll());
        ASSERT_TRUE(pull);
        QWidget* viewport = page->scroll()->viewport();
        // A press at y = 20 and a move to y = 60 make a pull of 40 pixels. No release follows, so
        // the gesture is still under way and the indicator is out when the picture is taken.
        for (const auto& [type, y] : {std::pair{QEvent::MouseButtonPress, 20.0}, std::pair{QEvent::MouseMove, 60.0}}) {
            const QPointF at(80, y);
            QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // sendEvent delivers at once, so the indicator can be checked right after the loop
            // without running the event loop.
            QApplication::sendEvent(viewport, &e);
        }
        // Without this check, a pull too short to bring the indicator out would still give a
        // picture, one that looks like the plain wallet page.
        ASSERT_TRUE(pull->indicator()->isVisible());
    };
    for (const auto& look : tavrin::testing::looks(600, 1280)) {
        if (!look.compact())
            continue;
        SCOPED_TRACE(look.suffix().toStdString());
        capture(writer, look, build, true, pullPartWay);
    }
}
