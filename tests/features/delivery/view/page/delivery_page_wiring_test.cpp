// The delivery pages as the app builds them: through the slice's page hook over the locator the
// injection container fills, with only the driver's backend scripted. Each row uses one hook of
// the page and checks what the screen shows for it.
#include "../../../../app/root/wired_pages.h"

#include "core/state/bloc_observer.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/layout/app_tween.h"
#include "features/delivery/view/cards/delivery_order_cards.h"
#include "features/delivery/view/components/banner_art.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "features/delivery/view/modals/delivery_overlays.h"
#include "features/delivery/view/page/delivery_pages.h"
#include "features/delivery/view/page/order_details_page.h"
#include "support/fake_platform_ports.h"
#include "support/delivery_view_fixtures.h"
#include "support/fake_driver_repositories.h"

#include <QAbstractButton>
#include <QTest>
#include <QUrlQuery>

#include "core/utils/layout/app_motion.h"

#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

// The scripted backend answers at once; its timers are only for latencies no row sets.
TimerFactory& backendTimers()
{
    // One clock for the whole run, apart from the app's own `app.time`. Being static, it outlives
    // the repositories that are built on it. Moving the app's time does not move this one.
    static tavrin::testing::FakeTime time;
    return time;
}

// The wired app with its backend, URL launcher and photo source replaced by fakes. The members
// point at the same objects the locator hands out, so a row can script an answer before the page
// asks and read afterwards what the page did.
struct WiredDelivery : tavrin::testing::WiredPages {
    std::shared_ptr<FakeDriverRepositories> repo;
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();

    std::shared_ptr<tavrin::testing::RecordingUrlLauncher> launcher;
    std::shared_ptr<tavrin::testing::FakePhotoSource> photos;

    // Creates the fakes and delegates, because the base class is built before this struct's own
    // members. Fakes made as member initialisers would not exist yet when the base is given the
    // function that registers them.
    WiredDelivery()
        : WiredDelivery(std::make_shared<FakeDriverRepositories>(backendTimers()), std::make_shared<tavrin::testing::RecordingUrlLauncher>(),
                        std::make_shared<tavrin::testing::FakePhotoSource>())
    {
    }
    // The lambda copies the three pointers while the base is being initialised, which comes before
    // the members move from the parameters. Both sides therefore end up sharing ownership of the
    // same fakes.
    WiredDelivery(std::shared_ptr<FakeDriverRepositories> r, std::shared_ptr<tavrin::testing::RecordingUrlLauncher> l,
                  std::shared_ptr<tavrin::testing::FakePhotoSource> p)
        : WiredPages(QSize(1440, 900),
                     [r, l, p](ServiceLocator& sl) {
                         // Each fake is registered under its interface, the type the overrides are
                         // keyed by, hence the explicit conversion from the fake's pointer type.
                         sl.overrideForTest<DriverOrdersRepository>(std::shared_ptr<DriverOrdersRepository>(r));
                         sl.overrideForTest<UrlLauncher>(std::shared_ptr<UrlLauncher>(l));
                         sl.overrideForTest<PhotoSource>(std::shared_ptr<PhotoSource>(p));
                     }),
          repo(std::move(r)), launcher(std::move(l)), photos(std::move(p))
    {
        // Installed for the whole process, so two of these structs alive at once would compete for
        // it: the later one takes the events, and the first to be destroyed removes the observer
        // for both.
        BlocObserver::install(log);
    }
    // Runs before the members and the base are destroyed, so blocs closing during teardown no
    // longer write to the log.
    ~WiredDelivery() { BlocObserver::install(nullptr); }

    // Order matters: the pages are registered before the route is opened, and the reply is in
    // place before the page can ask for it. Taking a Result lets a row pass a refusal as easily as
    // a list of orders.
    void open(Result<OrderResponseEntity> first)
    {
        registerDeliveryPages(*nav, app.sl);
        repo->orders = std::move(first);
        window.show();
        nav->go(AppRoute::ordersDelivery);
        settle();
    }
    // Null when another kind of page is on top, for example after the details page has been
    // pushed. Rows that need the orders page therefore reach it before they navigate away.
    [[nodiscard]] OrdersDeliveryPage* page() const { return qobject_cast<OrdersDeliveryPage*>(nav->currentPage()); }
    // Moves the app's clock, then flushes, so that work the fired timers left queued is done
    // before the row checks the screen.
    void advanceApp(int ms)
    {
        app.time->advance(ms);
        flush();
    }
};

OrderResponseEntity withOrders(BaseOrders orders)
{
    return OrderResponseEntity{std::nullopt, {}, {}, std::move(orders), {allStatusTab()}};
}

Order order(qint64 id, const QString& customer) { return plainOrder(id, QStringLiteral("pending"), customer); }

// The wide pane's button of that label for the selected entry, pressed.
void pressPaneAction(WiredDelivery& w, const OrderOrSub& entry, const QString& label)
{
    // Selects through the bloc rather than by clicking a card, so the entry need not be in the
    // list at all. The sub-order row depends on this.
    w.page()->bloc()->add(OrdersDeliveryEvent::SelectOrder{entry});
    w.settle();
    // A fatal check in a helper leaves the helper, not the test: the row goes on to its own
    // checks, which then fail as well.
    ASSERT_TRUE(w.page()->detail());
    for (auto* b : w.page()->detail()->actions())
        if (b->accessibleName() == label) {
            // Returns straight after the click and does not continue the loop, since the press may
            // have changed the pane's set of actions.
            b->click();
            w.settle();
            return;
        }
    ADD_FAILURE() << "no " << label.toStdString();
}

// An on-site order on its way with a blank payment, the case the Collect Payment row presses. The
// other order rows for the pane leave the shipping method as plainOrder sets it.
Order onSiteUnpaid(qint64 id)
{
    Order o = plainOrder(id, QStringLiteral("on the way"), QStringLiteral("Noura"));
    o.shippingMethod = QStringLiteral("On Site Delivery");
    o.payment = OrderPayment{};
    return o;
}

// One scenario: `hook` is the text shown when it fails, and `check` gets a freshly wired app, so
// rows cannot affect each other through it.
struct WiringRow {
    const char* hook;
    std::function<void(WiredDelivery&)> check;
};

// Built on first use, as it is needed both for the number of tests and inside each of them.
// Building it only stores the functions: no widget is created until a row runs.
const std::vector<WiringRow>& wiringRows()
{
    static const std::vector<WiringRow> rows{
        {"clock: a card's time left counts from the app's clock",
         [](WiredDelivery& w) {
             Order o = order(1, "Noura");
             // 2 * 3600 + 5 * 60 + 9 is 7509 seconds, which the card has to show as 2:05:09, with
             // minutes and seconds padded to two digits.
             o.deliveryPeriod = DeliveryPeriod{QString(), w.app.time->now().addSecs(2 * 3600 + 5 * 60 + 9).toString(Qt::ISODateWithMs)};
             w.open(withOrders({o}));
             ASSERT_TRUE(w.page());
             const auto cards = w.page()->list()->cards();
             ASSERT_EQ(cards.size(), 1);
             auto* card = qobject_cast<DeliveryOrderCard*>(cards[0]);
             ASSERT_TRUE(card);
             ASSERT_TRUE(card->timeLeft());
             EXPECT_EQ(*card->timeLeft(), "2:05:09");
         }},
        {"clock, timers: the wide detail pane counts the selected order's time left on the app's clock",
         [](WiredDelivery& w) {
             Order o = order(1, "Noura");
             // A second more: opening the page and its moves take some of the app's time.
             o.deliveryPeriod = DeliveryPeriod{QString(), w.app.time->now().addMSecs((59 * 60 + 59) * 1000 + 999).toString(Qt::ISODateWithMs)};
             w.open(withOrders({o}));
             ASSERT_TRUE(w.page() && w.page()->detail());
             // The pane is filled by the selection, so its title and pill are read after this
             // event has settled.
             w.page()->bloc()->add(OrdersDeliveryEvent::SelectOrder{OrderOrSub{o}});
             w.settle();
             EXPECT_EQ(w.page()->detail()->title(), "#R1");
             const auto pills = w.page()->detail()->findChildren<DeliveryTimeLeftPill*>();
             ASSERT_EQ(pills.size(), 1);
             EXPECT_EQ(pills[0]->text(), "59:59");
             // The deadline was set 3599.999 seconds ahead. If opening took 300 ms, 3599.699 are
             // left and the pill reads 59:59; two seconds later 3597.699 are left and it reads
             // 59:57. The spare 999 ms absorb any opening time below a second.
             w.advanceApp(2000);
             EXPECT_EQ(pills[0]->text(), "59:57");
         }},
        {"motion: a selected card's border turns over the app's motion, the same card marked in place",
         [](WiredDelivery& w) {
             w.open(withOrders({order(1, "Noura"), order(2, "Sami")}));
             ASSERT_TRUE(w.page() && w.page()->showsWide());
             const auto cards = w.page()->list()->cards();
             ASSERT_EQ(cards.size(), 2);
             // A newly made order with the same id and customer, not the object given to the list,
             // so the card has to be matched by its content.
             w.page()->bloc()->add(OrdersDeliveryEvent::SelectOrder{OrderOrSub{order(2, "Sami")}});
             w.settle();
             // Compares the widget pointers: the list must keep its card widgets and mark one of
             // them. A rebuilt card would have no earlier border to turn from.
             EXPECT_EQ(w.page()->list()->cards(), cards);
             auto* card = qobject_cast<DeliveryOrderCard*>(cards[1]);
             ASSERT_TRUE(card && card->isSelected());
             // Looked up after settling, so the row also relies on settling not carrying this
             // motion through to its end.
             auto* run = ui::runningMotion(card, QStringLiteral("selection"));
             ASSERT_TRUE(run);
             EXPECT_EQ(run->duration(), DeliveryCardFrame::kSelectionChangeMs);
         }},
        {"timers: the wide search waits on the app's timers",
         [](WiredDelivery& w) {
             w.open(withOrders({order(1, "Noura"), order(2, "Sami")}));
             ASSERT_TRUE(w.page() && w.page()->showsWide());
             // Drops the events of opening the page, so the counts below come from the typing
             // alone.
             w.log->events.clear();
             auto* editor = w.page()->searchBar()->editor();
             editor->setFocus();
             QTest::keyClicks(editor, "nou");
             // One millisecond short of the wait, then exactly on it, which pins the delay from
             // both sides. The three keystrokes must end in a single search, not three.
             w.advanceApp(OrdersDeliveryPage::kSearchDebounceMs - 1);
             EXPECT_TRUE(w.log->events.filter("searchOrder(").isEmpty());
             w.advanceApp(1);
             EXPECT_EQ(w.log->events.filter("searchOrder(").size(), 1);
         }},
        {"detailOverlays.completeOrder: the wide pane's Complete Order opens the code step",
         [](WiredDelivery& w) {
             const Order o = plainOrder(1, QStringLiteral("on the way"), QStringLiteral("Noura"));
             w.open(withOrders({o}));
             // For a whole order this label opens the code step. The sub-order row further down
             // presses the same label and expects the photo step instead.
             pressPaneAction(w, OrderOrSub{o}, QStringLiteral("Complete Order"));
             EXPECT_EQ(w.shown<CompleteOrderFlow>().size(), 1);
         }},
        {"detailOverlays.reportIssue: the wide pane's Report opens the issue report",
         [](WiredDelivery& w) {
             const Order o = plainOrder(1, QStringLiteral("on the way"), QStringLiteral("Noura"));
             w.open(withOrders({o}));
             pressPaneAction(w, OrderOrSub{o}, QStringLiteral("Report"));
             EXPECT_EQ(w.shown<IssueReportForm>().size(), 1);
         }},
        {"detailOverlays.collectPayment: the wide pane's Collect Payment opens the payment form",
         [](WiredDelivery& w) {
             const Order o = onSiteUnpaid(1);
             w.open(withOrders({o}));
             pressPaneAction(w, OrderOrSub{o}, QStringLiteral("Collect Payment"));
             EXPECT_EQ(w.shown<CollectPaymentForm>().size(), 1);
         }},
        {"detailOverlays.completeSubOrder, photos: the proof step takes its photo from the app's photo source",
         [](WiredDelivery& w) {
             SubOrder s;
             s.id = 77;
             s.orderReferenceNumber = QStringLiteral("R9");
             s.localizedStatus = {{"en", "on the way"}};
             // The reply holds no orders: the pane takes the sub-order from the selection event.
             w.open(withOrders({}));
             pressPaneAction(w, OrderOrSub{s}, QStringLiteral("Complete Order"));
             const auto steps = w.shown<ProofPhotoStep>();
             ASSERT_EQ(steps.size(), 1);
             // Queued before capture() is called, so that the photo source has a file to give when
             // the step asks for one.
             w.photos->queueFile(QStringLiteral(TAVRIN_DELIVERY_FIXTURES "/pod_photo.jpg"));
             steps[0]->capture();
             w.settle();
             // One take shows that the step used the app's photo source and asked it once. The
             // next check shows that the photo reached the step.
             EXPECT_EQ(w.photos->takes, 1);
             EXPECT_TRUE(steps[0]->hasPhoto());
         }},
        {"ordersDeliveryDetails, contact: the details page opens the messaging app through the app's launcher",
         [](WiredDelivery& w) {
             Order o = plainOrder(1, QStringLiteral("on the way"), QStringLiteral("Noura"));
             // Spaces and dashes on purpose: the link must carry the digits alone behind a plus
             // sign, so "05 12-34" becomes "+051234".
             o.customer.phoneNumber = QStringLiteral("05 12-34");
             w.open(withOrders({o}));
             w.page()->bloc()->add(OrdersDeliveryEvent::SelectOrder{OrderOrSub{o}});
             // The page below is reached before this push, because page() gives null once the
             // details are on top.
             w.nav->push(AppRoute::ordersDeliveryDetails, OrderDetailsPageArgs{o, std::nullopt});
             w.settle();
             auto* details = qobject_cast<OrderDetailsPage*>(w.nav->currentPage());
             ASSERT_TRUE(details);
             EXPECT_EQ(details->title(), QStringLiteral("Order #R1"));
             auto* card = details->findChild<CustomerContactCard*>();
             ASSERT_TRUE(card);
             card->message();
             // Fatal, since front() on an empty list would be undefined behaviour.
             ASSERT_EQ(w.launcher->opened.size(), 1);
             const QUrlQuery q(w.launcher->opened.front());
             // Fully decoded, so a plus sign that was percent-encoded in the link compares as a
             // plain "+".
             EXPECT_EQ(q.queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded), QStringLiteral("+051234"));
             // The app's own greeting, not an empty text.
             EXPECT_FALSE(q.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded).trimmed().isEmpty());
         }},
        {"openAttendancePrompt: a refusal of 400 shows the prompt",
         [](WiredDelivery& w) {
             // The first load fails with status 400, so the page opens without any orders and the
             // prompt is the answer to that failure.
             w.open(std::unexpected(Failure::ofRemoteCall(
                 RestClientException::customBackend(L10nText{"Refused", QString()}, 400, QJsonObject{}))));
             // Found by object name, because QWidget as the type would match far too much.
             const auto prompts = w.shown<QWidget>(QStringLiteral("attendancePrompt"));
             ASSERT_EQ(prompts.size(), 1);
             // Its driver drawing moves on the app's timers.
             auto* art = prompts[0]->findChild<BannerArt*>();
             ASSERT_TRUE(art);
             EXPECT_EQ(art->kind(), BannerArt::Kind::driver);
             EXPECT_TRUE(art->beat().isRunning());
         }},
    };
    return rows;
}

// The parameter is an index into wiringRows(), not the row itself: a std::function has no readable
// printed form, while a number gives each test a plain name.
class DeliveryPageWiring : public ::testing::TestWithParam<std::size_t> {};

} // namespace

TEST_P(DeliveryPageWiring, TheAppsPageShowsWhatTheHookDoes)
{
    const auto& row = wiringRows()[GetParam()];
    // Test names carry only the index, so this puts the hook's text into the failure message.
    SCOPED_TRACE(row.hook);
    WiredDelivery w;
    row.check(w);
}

// The range leaves out its end, so ten rows give the indexes 0 to 9. A row added to the list
// becomes a test without a change here.
INSTANTIATE_TEST_SUITE_P(Hooks, DeliveryPageWiring, ::testing::Range<std::size_t>(0, wiringRows().size()));

// The page's own ways out, on the page the hook builds: each control leads to its route.
TEST(DeliveryPageWays, EachControlOfTheBarsAndFooterLeadsToItsRoute)
{
    // The width picks the shell the control belongs to, 1440 for the wide one and 800 for the
    // compact one. `find` may return null, which the test reports under the control's name.
    struct Way {
        int width;
        const char* control;
        std::function<QWidget*(OrdersDeliveryPage&)> find;
        AppRoute to;
    };
    // The inner lambda keeps the bare pointer, which is fine for the string literals passed here
    // but not for a temporary string.
    const auto named = [](const char* name) {
        return [name](OrdersDeliveryPage& p) -> QWidget* { return p.findChild<QAbstractButton*>(QString::fromLatin1(name)); };
    };
    const std::vector<Way> ways{
        {1440, "the title bar's scan button", named("deliveryScanButton"), AppRoute::ordersDeliveryScan},
        {1440, "the title bar's wallet button", named("deliveryWalletButton"), AppRoute::ordersDeliveryWallet},
        {1440, "the footer's wallet button",
         [](OrdersDeliveryPage& p) -> QWidget* {
             // The button has no name of its own here and is reached through its bar. The null
             // check turns a missing bar into a failed assertion instead of a crash.
             auto* footer = p.findChild<ui::AppWideFooter*>(QStringLiteral("deliveryFooter"));
             return footer ? footer->secondaryButton() : nullptr;
         },
         AppRoute::ordersDeliveryWallet},
        {800, "the compact bar's back button",
         [](OrdersDeliveryPage& p) -> QWidget* {
             auto* bar = p.findChild<ui::CompactAppBar*>();
             return bar ? bar->backButton() : nullptr;
         },
         AppRoute::landing},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.control);
        // A new app for each control, because a click leaves the orders page and the next control
        // has to be looked for on it again.
        WiredDelivery w;
        // Resized before opening, since the base starts at 1440 by 900 and the page should meet
        // its final width from the first layout.
        w.window.resize(way.width, 900);
        w.open(withOrders({order(1, "Noura")}));
        ASSERT_TRUE(w.page());
        QWidget* control = way.find(*w.page());
        // Visibility is checked too, as findChild also returns hidden widgets, such as a control
        // of the shell not in use.
        ASSERT_TRUE(control && control->isVisible());
        // A real mouse click at the centre, so the button has to react to input and not merely to
        // a direct call.
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        w.settle();
        EXPECT_EQ(w.nav->currentRoute(), way.to);
    }
}
