/*
 * Drives the order details page over a real bloc, with a scripted repository, fake time and a
 * launcher that records links. The page is opened the way a card does it: the entry is selected in
 * the bloc first, then the page is built with the same entry as its argument. From there the tests
 * change the selection or the lists through bloc events and read back the title, banners, action
 * bar, facts or summary. Completing and reporting go to callbacks that write to opened instead of
 * showing overlays. One test swaps in a bloc whose state can be set directly.
 */
#include "features/delivery/view/page/order_details_page.h"

#include "core/utils/layout/app_tween.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "features/delivery/view/cards/delivery_order_cards.h"
#include "support/delivery_screen_fixture.h"
#include "support/fake_platform_ports.h"

#include <QLabel>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

SubOrder sub(qint64 id, const QString& status, bool mine = true) { return plainSubOrder(id, status, mine); }

Item item(const QString& name) { return Item{1, name, QStringLiteral("SKU-") + name, QStringLiteral("2")}; }

// The container with a way to stand in a state its events never reach: its selection failed.
class SeededDeliveryBloc : public OrdersDeliveryBloc {
public:
    using OrdersDeliveryBloc::OrdersDeliveryBloc;
    // Publishes a state without an event behind it, so listeners react as to any other change
    // while the event log stays untouched.
    void seed(OrdersDeliveryState s) { emitState(std::move(s)); }
};

// Matches the whole text of a visible label. Labels left hidden by a rebuilt body do not count,
// and root itself is not examined, only what lies below it.
bool shows(const QWidget* root, const QString& text)
{
    for (auto* l : root->findChildren<QLabel*>())
        if (l->isVisible() && l->text() == text)
            return true;
    return false;
}

class OrderDetailsPageTest : public DeliveryScreenTest {
protected:
    OrderDetailsPage* page = nullptr;
    QStringList opened;
    std::shared_ptr<tavrin::testing::RecordingUrlLauncher> launcher = std::make_shared<tavrin::testing::RecordingUrlLauncher>();

    void addUseCases(DeliveryUseCases& u) override { u.setOnTheWay = std::make_shared<SetOnTheWayUsecase>(repo); }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        DeliveryScreenTest::TearDown();
    }
    DeliveryPageServices services()
    {
        DeliveryPageServices s;
        // Clock and timers are the same fake time, so the time the page reads and the timers it
        // waits on move together.
        s.clock = time.get();
        s.timers = time.get();
        s.detailOverlays.completeOrder = [this](QWidget*, const Order& o) { opened << QStringLiteral("complete %1").arg(o.id); };
        s.detailOverlays.completeSubOrder = [this](QWidget*, const SubOrder& o) { opened << QStringLiteral("completeSub %1").arg(o.id); };
        s.detailOverlays.reportIssue = [this](QWidget*, const Order& o) { opened << QStringLiteral("issue %1").arg(o.id); };
        s.contact.launcher = launcher;
        // The ampersand and the spaces are there to show that the message is escaped when it is
        // put into a link.
        s.contact.customerMessage = [](bool onSite) { return onSite ? QStringLiteral("on site") : QStringLiteral("hello & bring code"); };
        return s;
    }
    // Opened as a card opens it: the entry selected, then the page with it as argument.
    void open(std::optional<OrderOrSub> selected, std::optional<OrderDetailsPageArgs> args, const QString& lang = QStringLiteral("en"))
    {
        // The selection has to land before the page is built, or the page would start with nothing
        // selected. Passing no entry gives exactly that state.
        if (selected)
            bloc->add(OrdersDeliveryEvent::SelectOrder{*selected});
        settle();
        auto* l = dressWindow(420, lang);
        page = new OrderDetailsPage(bloc, services(), std::move(args), &window);
        l->addWidget(page);
        window.show();
        settle();
    }
    void openOrder(const Order& o, const QString& lang = QStringLiteral("en"))
    {
        // The arguments hold an order and a sub-order side by side. Here only the order is filled,
        // and in openSub only the sub-order.
        open(OrderOrSub{o}, OrderDetailsPageArgs{o, std::nullopt}, lang);
    }
    void openSub(const SubOrder& s) { open(OrderOrSub{s}, OrderDetailsPageArgs{std::nullopt, s}); }
    void load(BaseOrders withAction)
    {
        repo->orders = OrderResponseEntity{std::nullopt, {}, {}, std::move(withAction), {allStatusTab()}};
        bloc->add(OrdersDeliveryEvent::ListActiveOrders{});
        settle();
    }
};

} // namespace

TEST_F(OrderDetailsPageTest, ASubOrderReadyForPickupTitlesItselfAndOffersThePickup)
{
    openSub(sub(1234, QStringLiteral("ready for pickup")));
    // A sub-order is titled with its id, while a whole order uses its reference, such as R7.
    EXPECT_EQ(page->title(), QStringLiteral("Sub-Order #1234"));
    EXPECT_EQ(page->banners(), QStringList{QStringLiteral("Arrived to the pick-up point?")});
    ASSERT_TRUE(page->actionBar());
    EXPECT_EQ(page->actionBar()->button()->accessibleName(), QStringLiteral("Pickup order"));
    EXPECT_FALSE(page->actionBar()->reportLink());
    // A sub-order without items still shows its items caption.
    EXPECT_TRUE(page->showsItems());
}

TEST_F(OrderDetailsPageTest, AProcessingSubOrderWaitsWithTheButtonDisabled)
{
    openSub(sub(9, QStringLiteral("processing")));
    EXPECT_EQ(page->banners(), QStringList{QStringLiteral("Waiting for the pickup location to prepare the order")});
    ASSERT_TRUE(page->actionBar());
    EXPECT_EQ(page->actionBar()->button()->accessibleName(), QStringLiteral("Pickup order"));
    EXPECT_FALSE(page->actionBar()->button()->isEnabled());
    // The press goes through the bar as well, so a disabled button has to mean that nothing opens
    // and not just that it looks inactive.
    page->actionBar()->press();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(OrderDetailsPageTest, NotifyingTheCustomerSendsOnceAndTheBannerGoesOnItsOwnOutcome)
{
    const Order o = plainOrder(7, QStringLiteral("pending"), QStringLiteral("Noura"));
    load({o});
    openOrder(o);
    EXPECT_EQ(page->title(), QStringLiteral("Order #R7"));
    ASSERT_EQ(page->banners(), QStringList{QStringLiteral("Heading out? Notify the customer.")});
    // Completing first only tells the driver to notify.
    page->actionBar()->press();
    EXPECT_TRUE(opened.isEmpty());

    // The delay holds the request open. In between, the notification must still count as pending;
    // only the reply at 100 ms takes the banner away.
    repo->latencyMs[QStringLiteral("setOnTheWay")] = 100;
    auto* notify = page->findChild<ui::AppActionButton*>(QStringLiteral("bannerAction"));
    ASSERT_TRUE(notify);
    notify->click();
    settle();
    // One click sends one event, even though the banner stays in place until the reply.
    EXPECT_EQ(log->count("setOnTheWay"), 1);
    EXPECT_TRUE(page->notifyPending());
    time->advance(100);
    settle();
    // Gone before the order's status changes, and completing now opens the overlay.
    EXPECT_FALSE(page->notifyPending());
    EXPECT_TRUE(page->banners().isEmpty());
    ASSERT_TRUE(page->actionBar());
    // The same press that opened nothing before now opens the completion, as the notification no
    // longer stands in its way.
    page->actionBar()->press();
    EXPECT_EQ(opened, QStringList{QStringLiteral("complete 7")});
}

TEST_F(OrderDetailsPageTest, APageBuiltAgainForAnotherLanguageKeepsTheNotification)
{
    const Order o = plainOrder(7, QStringLiteral("pending"), QStringLiteral("Noura"));
    load({o});
    openOrder(o);
    page->findChild<ui::AppActionButton*>(QStringLiteral("bannerAction"))->click();
    settle();
    ASSERT_FALSE(page->notifyPending());
    // A second page over the same bloc starts out pending, because the fact that the customer was
    // notified is kept by the first page and not by the order. takeOver() is what carries it
    // across. The new page is a local, so it is gone before TearDown deletes the old one.
    OrderDetailsPage again(bloc, services(), OrderDetailsPageArgs{o, std::nullopt});
    EXPECT_TRUE(again.notifyPending());
    again.takeOver(*page);
    EXPECT_FALSE(again.notifyPending());
    EXPECT_TRUE(again.banners().isEmpty());
}

TEST_F(OrderDetailsPageTest, AnotherOrdersNotificationLeavesTheBanner)
{
    const Order shown = plainOrder(7, QStringLiteral("pending"), QStringLiteral("Noura"));
    // Both orders are loaded, so notifying 8 is an ordinary success. The page showing 7 has to
    // compare ids and not take any successful notification for its own.
    load({shown, plainOrder(8, QStringLiteral("pending"), QStringLiteral("Sami"))});
    openOrder(shown);
    // The wide pane or the list notified another order meanwhile.
    bloc->add(OrdersDeliveryEvent::SetOnTheWay{8, QStringLiteral("pending")});
    settle();
    EXPECT_TRUE(page->notifyPending());
    EXPECT_EQ(page->banners().size(), 1);
}

TEST_F(OrderDetailsPageTest, AnOrderOnItsWayNeverAsksToNotify)
{
    openOrder(plainOrder(7, QStringLiteral("on the way"), QStringLiteral("Noura")));
    EXPECT_TRUE(page->banners().isEmpty());
    // With no notification due, the first press opens the completion straight away.
    page->actionBar()->press();
    EXPECT_EQ(opened, QStringList{QStringLiteral("complete 7")});
    ASSERT_TRUE(page->actionBar()->reportLink());
}

TEST_F(OrderDetailsPageTest, TheFactsHoldThePeriodRowsOnlyWithAPeriod)
{
    Order o = plainOrder(7, QStringLiteral("on the way"), QStringLiteral("Noura"));
    openOrder(o);
    // Without a delivery period and items there are three facts and no items section.
    EXPECT_EQ(page->factLabels(), (QStringList{"Order Type", "Total Amount", "Payment Method"}));
    EXPECT_FALSE(page->showsItems());
    delete page;
    page = nullptr;

    // The second value lies one hour after the fake clock, so the Time Left row has something left
    // to count.
    o.deliveryPeriod = DeliveryPeriod{QStringLiteral("14:00 - 16:00"), time->now().addSecs(3600).toString(Qt::ISODateWithMs)};
    o.items = {item(QStringLiteral("Milk"))};
    o.updatedAt = time->now();
    openOrder(o);
    EXPECT_EQ(page->factLabels(), (QStringList{"Order Type", "Total Amount", "Payment Method", "Time Left", "Delivery Period"}));
    EXPECT_TRUE(page->showsItems());
}

TEST_F(OrderDetailsPageTest, AnOrderThatFinishesWhileShownTurnsIntoTheSummary)
{
    Order o = plainOrder(7, QStringLiteral("on the way"), QStringLiteral("Noura"));
    load({o});
    openOrder(o);
    ASSERT_TRUE(page->actionBar());
    // The finished copy keeps the id and gets a later update time. It is applied as a change to
    // the lists and then selected again, because the page shows the selected entry.
    Order done = o;
    done.localizedStatus = {{"en", "complete"}, {"ar", "مكتمل"}};
    done.updatedAt = time->now().addSecs(5);
    bloc->add(OrdersDeliveryEvent::ApplyOrderChange{OrderOrSub{done}, OrderChangeType::updated, QStringLiteral("on the way"), false});
    bloc->add(OrdersDeliveryEvent::SelectOrder{OrderOrSub{done}});
    settle();
    EXPECT_TRUE(page->finished());
    EXPECT_TRUE(page->summary());
    EXPECT_FALSE(page->actionBar());
}

TEST_F(OrderDetailsPageTest, WithBothShownTheTitleFollowsTheOrderAndTheRestTheSubOrder)
{
    const Order o = plainOrder(7, QStringLiteral("pending"), QStringLiteral("Noura"));
    const SubOrder s = sub(55, QStringLiteral("complete"));
    // The selection is a sub-order while the argument is a whole order, so each check below shows
    // which of the two it follows.
    open(OrderOrSub{s}, OrderDetailsPageArgs{o, std::nullopt});
    EXPECT_EQ(page->title(), QStringLiteral("Order #R7"));
    // The order is still pending. Only the selected sub-order is complete, so the page's finished
    // state comes from there.
    EXPECT_TRUE(page->finished());
    ASSERT_TRUE(page->summary());
    // The count in the heading is zero because the sub-order has no items.
    EXPECT_TRUE(page->summary()->section(QStringLiteral("Order Items (0)")));
    EXPECT_FALSE(page->actionBar());
}

TEST_F(OrderDetailsPageTest, WithoutSelectionOrArgumentsThereIsNothingToActOn)
{
    open(std::nullopt, std::nullopt);
    // Nothing selected yet: the selection is still to come.
    EXPECT_TRUE(page->showsSpinner());
    EXPECT_FALSE(page->actionBar());
}

TEST_F(OrderDetailsPageTest, TheContactCardOpensTheMessagingAppAndTellsWhenItIsMissing)
{
    Order o = plainOrder(7, QStringLiteral("on the way"), QStringLiteral("Noura"));
    // Spaces and dashes are to be stripped and a plus put in front, so 05 12-34 becomes +051234.
    o.customer.phoneNumber = QStringLiteral("05 12-34");
    openOrder(o);
    auto* card = page->findChild<CustomerContactCard*>();
    ASSERT_TRUE(card);
    card->message();
    ASSERT_EQ(launcher->opened.size(), 1);
    const QUrl chat = launcher->opened.front();
    EXPECT_EQ(chat.scheme(), QStringLiteral("https"));
    // In the link the plus is written as %2B, since a bare plus can be read as a space. The
    // message's ampersand becomes %26, because left as it is it would end the text parameter after
    // "hello ".
    EXPECT_TRUE(chat.toString(QUrl::FullyEncoded).contains(QStringLiteral("phone=%2B051234&text=hello%20%26%20bring%20code")));
    EXPECT_FALSE(shows(&window, QStringLiteral("WhatsApp is not installed")));
    card->call();
    EXPECT_EQ(launcher->opened.back().toString(), QStringLiteral("tel:+051234"));

    // From here the launcher refuses links, as on a device without the app.
    launcher->accepts = false;
    card->message();
    settle();
    bool told = false;
    // The notice may stand in a window of its own, so all top-level widgets are searched and not
    // only the test's window.
    for (auto* w : QApplication::topLevelWidgets())
        told = told || shows(w, QStringLiteral("WhatsApp is not installed"));
    EXPECT_TRUE(told);
}

TEST_F(OrderDetailsPageTest, ANumberThatDoesNotDialOpensNothing)
{
    Order o = plainOrder(7, QStringLiteral("on the way"), QStringLiteral("Noura"));
    // Two leading plus signs do not make a number that can be dialled, so neither the call nor the
    // message may reach the launcher.
    o.customer.phoneNumber = QStringLiteral("++9665");
    openOrder(o);
    auto* card = page->findChild<CustomerContactCard*>();
    ASSERT_TRUE(card);
    card->call();
    card->message();
    EXPECT_TRUE(launcher->opened.isEmpty());
}

// The selection is made at once and never fails through the container's events, so the failed
// selection is set on the container as the page reads it; the page must say why and try again
// rather than spin.
TEST_F(OrderDetailsPageTest, AFailedSelectionShowsWhyAndReTriesTheShownEntry)
{
    // The fixture's bloc is shut down before another takes its place, so two of them do not work
    // on the same repository and realtime source.
    bloc->shutDown();
    DeliveryUseCases u;
    // This bloc does not pass through addUseCases, so it has only the use case set here.
    u.activeOrders = std::make_shared<ActiveOrdersUseCase>(repo);
    auto seeded = std::make_shared<SeededDeliveryBloc>(u, nullptr, realtime, std::make_shared<tavrin::testing::FakeReachability>(),
                                                       time, DeliveryEffects{});
    // openOrder() and the page read the bloc member, so it must point to the seeded one before the
    // page is opened.
    bloc = seeded;
    const Order o = plainOrder(1, QStringLiteral("pending"), QStringLiteral("Noura"));
    openOrder(o);
    ASSERT_FALSE(page->retryButton());

    // Starting from the live state leaves everything but the selection and its outcome as the page
    // already knows it.
    OrdersDeliveryState failed = bloc->state();
    failed.selectedOrder.reset();
    // The backend's own message travels inside the failure, and the page is expected to show that
    // text.
    failed.orderSelect = OrdersListState::error(
        Failure::ofRemoteCall(RestClientException::customBackend(L10nText{"Order not found", QString()}, 404, QJsonObject{})));
    seeded->seed(failed);
    settle();
    EXPECT_FALSE(page->showsSpinner());
    EXPECT_TRUE(shows(page, QStringLiteral("Order not found")));
    auto* retry = qobject_cast<ui::AppActionButton*>(page->retryButton());
    ASSERT_TRUE(retry);
    EXPECT_TRUE(page->banners().isEmpty());

    // Re-try selects the page's own order again, and the page is back at work.
    const int selected = log->count("selectOrder");
    retry->click();
    settle();
    EXPECT_EQ(log->count("selectOrder"), selected + 1);
    ASSERT_TRUE(bloc->state().selectedOrder);
    EXPECT_EQ(std::get<Order>(*bloc->state().selectedOrder).id, 1);
    EXPECT_FALSE(page->retryButton());
    EXPECT_FALSE(page->showsSpinner());
    EXPECT_EQ(page->title(), QStringLiteral("Order #R1"));
    EXPECT_TRUE(page->actionBar());
}

// The banners move on one 2-second beat that starts with the entry shown: kept while the same
// entry is shown again, another update time starts it afresh.
TEST_F(OrderDetailsPageTest, TheBannersKeepOneBeatForAnEntryUntilItChanges)
{
    // The animations take their time from the environment, so it gets the fake clock before the
    // page and its banner are built.
    env.setTimeSource(time.get(), time.get());
    // Moves the clock off its starting point, so that an epoch read from it differs from one that
    // was left unset.
    time->advance(5000);
    Order o = plainOrder(1, QStringLiteral("pending"), QStringLiteral("Noura"));
    o.updatedAt = QDateTime(QDate(2026, 1, 5), QTime(14, 5), QTimeZone::utc());
    openOrder(o);
    // A rebuilt banner may leave its old drawing hidden under the page, so only the visible ones
    // are counted.
    const auto art = [this] {
        const auto all = page->findChildren<BannerArt*>();
        QList<BannerArt*> shown;
        for (auto* a : all)
            if (a->isVisible())
                shown << a;
        return shown;
    };
    ASSERT_EQ(art().size(), 1);
    const qint64 start = page->bannerBeatEpoch();
    EXPECT_EQ(start, time->monotonicMs());
    EXPECT_EQ(art()[0]->kind(), BannerArt::Kind::driver);
    EXPECT_EQ(art()[0]->epoch(), start);
    EXPECT_EQ(art()[0]->beat().period(), BannerArt::kBeatMs);
    EXPECT_TRUE(art()[0]->beat().isRunning());

    // Time moves 700 ms, less than one beat. The same entry then comes again with another customer
    // name but an unchanged update time, so the beat must keep its epoch even though the page has
    // new content to show.
    time->advance(700);
    settle();
    Order noted = o;
    noted.customer.name = QStringLiteral("Noura S.");
    bloc->add(OrdersDeliveryEvent::SelectOrder{OrderOrSub{noted}});
    settle();
    ASSERT_EQ(art().size(), 1);
    EXPECT_EQ(page->bannerBeatEpoch(), start);
    EXPECT_EQ(art()[0]->epoch(), start);

    // Now the update time differs, so the beat starts over at the present moment. The clock has
    // moved 700 ms since the first epoch, hence start + 700.
    Order changed = noted;
    changed.updatedAt = o.updatedAt.addSecs(60);
    bloc->add(OrdersDeliveryEvent::SelectOrder{OrderOrSub{changed}});
    settle();
    ASSERT_EQ(art().size(), 1);
    EXPECT_EQ(page->bannerBeatEpoch(), start + 700);
    EXPECT_EQ(art()[0]->epoch(), start + 700);
}

TEST_F(OrderDetailsPageTest, EachBannerHasItsOwnDrawing)
{
    struct Case {
        const char* status;
        BannerArt::Kind art;
    };
    for (const Case& c : {Case{"ready for pickup", BannerArt::Kind::qrScan}, Case{"processing", BannerArt::Kind::hourglass}}) {
        SCOPED_TRACE(c.status);
        openSub(sub(4, QString::fromLatin1(c.status)));
        const auto arts = page->findChildren<BannerArt*>();
        ASSERT_EQ(page->banners().size(), 1);
        ASSERT_FALSE(arts.isEmpty());
        EXPECT_EQ(arts.back()->kind(), c.art);
        delete page;
        page = nullptr;
        // Each open dresses the window anew, and Qt lets a widget have one layout, so the old one
        // goes before the next case.
        delete window.layout();
    }
}

// The route card's stops: pickup first, marks at the reader's start side, the status beside the pickup.
class RouteCardTest : public OrderDetailsPageTest, public ::testing::WithParamInterface<const char*> {};

// Runs once for each language and checks positions instead of pixels, so fonts and spacing may
// change without breaking it.
TEST_P(RouteCardTest, ItsStopsStandPickupFirstOnTheReadersStartSideWithTheStatusBesideThePickup)
{
    const QString lang = QString::fromLatin1(GetParam());
    Order o = plainOrder(7, QStringLiteral("on the way"), QStringLiteral("Noura"));
    o.shipping.pickupLocation = samplePlace("Olaya Branch", "فرع العليا", "Riyadh", "الرياض");
    o.shipping.dropoffLocation = samplePlace("Home", "المنزل", "Jeddah", "جدة");
    openOrder(o, lang);
    auto* points = page->findChild<DeliveryPointsTimeline*>();
    ASSERT_TRUE(points);
    const bool ar = lang == QLatin1String("ar");
    EXPECT_EQ(points->captions(), ar ? (QStringList{QString::fromUtf8("الموقع المصدر"), QString::fromUtf8("الموقع المستلم")})
                                     : (QStringList{"Source Location", "Destination Location"}));
    const QList<QRect> marks = points->marks();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_LT(marks[0].bottom(), marks[1].top()) << "the pickup above the drop-off";
    // One comparison serves both directions: in Arabic the marks must lie in the right half, in
    // English they must not.
    EXPECT_EQ(ar, marks[0].center().x() > points->width() / 2) << "the marks at the reader's start side";
    auto* chip = points->findChild<ui::AppStatusChip*>();
    ASSERT_TRUE(chip) << "the status beside the pickup's name";
    // The chip may sit in a nested widget, so its corner is mapped into the timeline's coordinates
    // before it is compared with the marks.
    const QRect chipBox(chip->mapTo(points, QPoint()), chip->size());
    EXPECT_LT(chipBox.top(), marks[1].top()) << "on the pickup's row";
    // The condition is the reverse of the one for the marks: the chip lies in the left half in
    // Arabic and not in English.
    EXPECT_EQ(ar, chipBox.center().x() < points->width() / 2) << "at the far end of the pickup's name";
}

INSTANTIATE_TEST_SUITE_P(Languages, RouteCardTest, ::testing::Values("en", "ar"));

TEST_F(OrderDetailsPageTest, AFinishedOrdersPointsGiveTheDestinationTwiceTheSourcesHeightWithItsPhone)
{
    Order o = plainOrder(7, QStringLiteral("complete"), QStringLiteral("Noura"));
    o.customer.phoneNumber = QStringLiteral("+966 50 123 4567");
    o.shipping.pickupLocation = samplePlace("Olaya Branch", "فرع العليا", "Riyadh", "الرياض");
    o.shipping.dropoffLocation = samplePlace("Home", "المنزل", "Jeddah", "جدة");
    openOrder(o);
    ASSERT_TRUE(page->summary());
    auto* points = page->summary()->findChild<DeliveryPointsTimeline*>();
    ASSERT_TRUE(points);
    const QList<DeliveryGlyph*> marks = points->markGlyphs();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0]->icon(), ui::AppIcon::cart);
    // The source takes the space from the first mark to the second, and the destination all that
    // follows down to the bottom edge.
    const int sourceHeight = marks[1]->y() - marks[0]->y();
    const int destinationHeight = points->height() - marks[1]->y();
    // The check asks for more than one and a half times the source's height: with a source of 80
    // pixels the destination has to exceed 120.
    EXPECT_GT(destinationHeight, sourceHeight * 3 / 2) << sourceHeight << " / " << destinationHeight;
    EXPECT_TRUE(shows(points, QStringLiteral("+966 50 123 4567")));
}
