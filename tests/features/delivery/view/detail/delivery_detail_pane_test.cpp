/*
 * Drives the detail pane through the bloc: tests load orders into the fake repo, send a selection
 * or live event, let it settle, then read the pane's title, sections, buttons and visible labels.
 * Presses on those buttons either reach the repo, which counts calls by name, or call an overlay
 * callback, which the fixture turns into a line of text in opened. A few plain tests check the
 * formatting and sorting functions and the choice of what to show, with no window. A pane must be
 * opened before its contents are read, while orders may be loaded before that.
 */
#include "features/delivery/view/detail/delivery_detail_pane.h"

#include "features/delivery/view/cards/delivery_detail_cards.h"
#include "features/delivery/view/cards/delivery_order_cards.h"
#include "features/delivery/view/page/orders_delivery_page.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "support/delivery_screen_fixture.h"
#include "support/fake_platform_ports.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;

namespace {

// The reference ties a sub-order to its main order. The default "R1" is the reference of the order
// with id 1, so such a sub-order belongs to onSite(1, ...) unless a test passes another.
SubOrder sub(qint64 id, const QString& status, const QString& reference = QStringLiteral("R1"), bool mine = true)
{
    SubOrder s;
    s.id = id;
    s.orderReferenceNumber = reference;
    s.localizedStatus = {{"en", status}, {"ar", status}};
    s.isAssignedToYou = mine;
    return s;
}

// The order has a payment object even when unpaid, with isPaid telling the two apart. The tests of
// the Collect Payment button and of the automatic prompt rely on that flag.
Order onSite(qint64 id, QList<SubOrder> subs, bool paid = false)
{
    Order o = plainOrder(id, QStringLiteral("pending"), QStringLiteral("Sara"));
    o.shippingMethod = QStringLiteral("On Site Delivery");
    o.subOrders = std::move(subs);
    OrderPayment p;
    p.isPaid = paid;
    o.payment = p;
    return o;
}

// Keeps the order of the buttons, so comparing the result checks their sequence as well as their
// names.
QStringList labels(const QList<ui::AppActionButton*>& buttons)
{
    QStringList out;
    for (auto* b : buttons)
        out << b->accessibleName();
    return out;
}

// Fixture for the pane and the outside effects it can have. Overlay requests end up in opened and
// links in launcher, so no dialog or other application has to open for a test to see them.
class DetailPaneTest : public DeliveryScreenTest {
protected:
    DeliveryOrderDetailPane* pane = nullptr;
    QStringList opened;
    std::shared_ptr<tavrin::testing::RecordingUrlLauncher> launcher = std::make_shared<tavrin::testing::RecordingUrlLauncher>();
    // Built from launcher, which has to stay declared above it, because members are initialized in
    // the order of their declaration.
    ContactServices contact{launcher, [](bool) { return QStringLiteral("On my way"); }};

    // Adds the two use cases that the Notify and Complete presses here need, both working on the
    // fixture's repo, so that its call counts and prepared answers apply to them.
    void addUseCases(DeliveryUseCases& u) override
    {
        u.setOnTheWay = std::make_shared<SetOnTheWayUsecase>(repo);
        u.partialOrderUploadPod = std::make_shared<PartialOrderUploadPodUseCase>(repo);
    }
    void TearDown() override
    {
        // The pane was built on the base fixture's bloc and window and its callbacks write to
        // opened, so it goes before the base tears down.
        delete pane;
        pane = nullptr;
        DeliveryScreenTest::TearDown();
    }
    void open(const QString& lang = QStringLiteral("en"))
    {
        auto* l = dressWindow(900, lang);
        // Each callback notes its kind and the id it was given, such as "complete 5" or "collect
        // 1", so one comparison shows what was asked for, for which order and how often.
        DetailPaneOverlays o;
        o.completeOrder = [this](QWidget*, const Order& x) { opened << QStringLiteral("complete %1").arg(x.id); };
        o.completeSubOrder = [this](QWidget*, const SubOrder& x) { opened << QStringLiteral("completeSub %1").arg(x.id); };
        o.reportIssue = [this](QWidget*, const Order& x) { opened << QStringLiteral("issue %1").arg(x.id); };
        o.collectPayment = [this](QWidget*, const Order& x) { opened << QStringLiteral("collect %1").arg(x.id); };
        pane = new DeliveryOrderDetailPane(bloc, *time, *time, o, contact, &window);
        l->addWidget(pane);
        window.show();
        settle();
    }
    void load(BaseOrders withAction, BaseOrders withoutAction = {})
    {
        // The response takes the list without action before the one with action, the reverse of
        // this method's parameters. Swapping them here would put every loaded order in the wrong
        // list.
        repo->orders = OrderResponseEntity{std::nullopt, {}, std::move(withoutAction), std::move(withAction), {allStatusTab()}};
        bloc->add(OrdersDeliveryEvent::ListActiveOrders{});
        settle();
    }
    // Goes through the bloc, as a tap in the list would, instead of setting the pane directly. The
    // pane shows the entry only once the event has been handled, hence settle().
    void select(OrderOrSub entry)
    {
        bloc->add(OrdersDeliveryEvent::SelectOrder{std::move(entry)});
        settle();
    }
    // Searches the pane's present buttons at every call, so a test never holds on to one from
    // before a change. It gives null when no button has that label, so a test that clicks the
    // result at once must be sure the button is there.
    ui::AppActionButton* action(const QString& label) const
    {
        for (auto* b : pane->actions())
            if (b->accessibleName() == label)
                return b;
        return nullptr;
    }
    // Looks through all top-level widgets and not just the pane, so a message shown in a window of
    // its own is found too. The text must match in full and the label must be visible.
    bool windowShows(const QString& text) const
    {
        for (auto* w : QApplication::topLevelWidgets())
            for (auto* l : w->findChildren<QLabel*>())
                if (l->isVisible() && l->text() == text)
                    return true;
        return false;
    }
};

} // namespace

TEST(DeliveryDetailFormats, DatesReadInEitherLanguageWithWesternDigits)
{
    const QDateTime t(QDate(2026, 1, 5), QTime(14, 5));
    EXPECT_EQ(detailDateTime(t, false), QStringLiteral("5 Jan 2026 • 14:05"));
    EXPECT_EQ(detailDateTime(t, true), QStringLiteral("5 يناير 2026 • 14:05"));
    EXPECT_EQ(longDate(t, false), QStringLiteral("Mon 5 Jan 2026"));
    EXPECT_EQ(longDate(t, true), QStringLiteral("الاثنين 5 يناير 2026"));
    // Qt counts Sunday as day 7 and December as month 12, so this date checks the far end of both
    // name lists, as Monday 5 January checks the near end.
    EXPECT_EQ(longDate(QDateTime(QDate(2026, 12, 27), QTime(1, 0)), false), QStringLiteral("Sun 27 Dec 2026"));
    EXPECT_EQ(detailDateTime(std::nullopt, false), QStringLiteral("—"));
    EXPECT_EQ(longDate(std::nullopt, true), QStringLiteral("—"));
}

TEST(DeliveryDetailFormats, ACreatedTextReadsAsWrittenWithoutZoneConversion)
{
    struct Case {
        const char* wire;
        std::optional<QString> shown;
    };
    const Case cases[] = {
        {"2026-01-05T14:05:00.000000Z", QStringLiteral("5 Jan 2026 • 14:05")},
        {"2026-01-05T23:30:00+03:00", QStringLiteral("5 Jan 2026 • 23:30")},
        {"2026-01-05 09:07:00", QStringLiteral("5 Jan 2026 • 09:07")},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(createdAtText(QString::fromUtf8(c.wire), false), c.shown) << c.wire;
}

TEST(DeliveryDetailFormats, ActionableFirstPutsOpenSubOrdersBeforeCompleteOnesEachById)
{
    const QList<SubOrder> in{sub(7, "complete"), sub(3, "on the way"), sub(5, "complete")};
    QList<qint64> ids;
    for (const SubOrder& s : actionableFirst(in))
        ids << s.id;
    // 3 leads as the one still open; 5 and 7 are both complete and follow by id.
    EXPECT_EQ(ids, (QList<qint64>{3, 5, 7}));
    EXPECT_EQ(in.first().id, 7); // the input is left as it was
}

TEST(DeliveryDetailFormats, ASubOrderOfAListedOnSiteOrderShowsItsMainOrderWithActionListFirst)
{
    OrdersDeliveryState s;
    Order withAction = onSite(1, {sub(9, "complete"), sub(4, "pending")});
    Order withoutAction = onSite(2, {});
    // With one reference on both orders the sub-order matches either, so the id that comes back
    // tells which list was searched first.
    withoutAction.referenceNumber = withAction.referenceNumber;
    s.ordersWithoutAction = {withoutAction};
    s.ordersWithAction = {withAction};
    s.selectedOrder = sub(4, "pending");
    ShownDetail shown = shownDetailFor(s);
    ASSERT_TRUE(shown.order);
    EXPECT_EQ(shown.order->id, 1);
    EXPECT_FALSE(shown.subOrder);
    EXPECT_EQ(shown.order->subOrders.first().id, 4); // sorted by id

    // No listed order has the reference R77, so there is no main order to show and the sub-order
    // stands by itself.
    s.selectedOrder = sub(4, "pending", QStringLiteral("R77"));
    shown = shownDetailFor(s);
    EXPECT_FALSE(shown.order);
    ASSERT_TRUE(shown.subOrder);
    EXPECT_EQ(shown.subOrder->id, 4);

    s.selectedOrder.reset();
    EXPECT_TRUE(shownDetailFor(s).isEmpty());
}

TEST_F(DetailPaneTest, NothingSelectedShowsTheEmptyPane)
{
    open();
    EXPECT_TRUE(pane->showsEmpty());
    EXPECT_TRUE(windowShows(QStringLiteral("No Order Selected")));
}

TEST_F(DetailPaneTest, CompletingBeforeNotifyingAsksToNotifyAndNotifyingLetsItThrough)
{
    Order o = plainOrder(5, QStringLiteral("pending"), QStringLiteral("Sara"));
    o.items = {Item{1, "Tea", "T-1", "2"}};
    o.customer.phoneNumber = QStringLiteral("0551230001");
    o.totalPrice = QStringLiteral("86.50");
    // Gives the order a payment that is not paid, so the Payment card has something to collect.
    // The payment has no total, and the card shows the 86.50 of the order.
    o.payment = OrderPayment{};
    open();
    select(o);
    EXPECT_EQ(pane->title(), QStringLiteral("#R5"));
    EXPECT_EQ(labels(pane->actions()), (QStringList{"Report", "Complete Order", "Notify"}));
    EXPECT_EQ(pane->sections(),
              (QStringList{"Notify", "Payment", "Delivery Points", "Client Information", "Order Information", "Order Items"}));
    // What to collect, and the customer to call or message, from the wide pane as from the details page.
    auto* payment = pane->findChild<OrderPaymentCard*>();
    ASSERT_TRUE(payment);
    EXPECT_TRUE(payment->isVisible());
    EXPECT_TRUE(payment->summary().contains(QStringLiteral("86.50"))) << payment->summary().toStdString();
    auto* client = pane->findChild<CustomerContactCard*>();
    ASSERT_TRUE(client);
    // call() and message() each open one link through the launcher, so the count goes from 1 to 2.
    // The first must be a tel link.
    client->call();
    ASSERT_EQ(launcher->opened.size(), 1);
    EXPECT_EQ(launcher->opened.front().scheme(), QStringLiteral("tel"));
    client->message();
    EXPECT_EQ(launcher->opened.size(), 2);
    // First press, with the customer not yet told: the overlay must stay shut and the driver gets
    // a message instead.
    action(QStringLiteral("Complete Order"))->click();
    settle();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(windowShows(QStringLiteral("Please notify the customer before completing the order.")));

    action(QStringLiteral("Notify"))->click();
    settle();
    // Notifying is one repo call. Its success is what sets notified(), removes the Notify section
    // and lets the next press on Complete Order through.
    EXPECT_EQ(repo->calls.value(QStringLiteral("setOnTheWay")), 1);
    EXPECT_TRUE(pane->notified());
    EXPECT_FALSE(pane->sections().contains(QStringLiteral("Notify")));
    action(QStringLiteral("Complete Order"))->click();
    EXPECT_EQ(opened, QStringList{"complete 5"});

    // Another order and back: the customer must hear again.
    select(plainOrder(6, QStringLiteral("pending"), QStringLiteral("Omar")));
    select(o);
    EXPECT_FALSE(pane->notified());
    EXPECT_TRUE(pane->sections().contains(QStringLiteral("Notify")));
}

TEST_F(DetailPaneTest, AFailedNotifyLeavesTheOrderUnnotified)
{
    // Makes the fake repo answer setOnTheWay with a backend failure instead of a success. It has
    // to be in place before Notify is pressed.
    repo->actions.insert(QStringLiteral("setOnTheWay"),
                         std::unexpected(Failure::ofRemoteCall(
                             RestClientException::customBackend(L10nText{"No", "لا"}, 422, QJsonObject{}))));
    open();
    select(plainOrder(5, QStringLiteral("pending"), QStringLiteral("Sara")));
    action(QStringLiteral("Notify"))->click();
    settle();
    EXPECT_FALSE(pane->notified());
    // notified() stayed false, so completing is held back just as if Notify had never been
    // pressed.
    action(QStringLiteral("Complete Order"))->click();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DetailPaneTest, AnOrderOnItsWayCompletesAtOnce)
{
    open();
    select(plainOrder(5, QStringLiteral("on the way"), QStringLiteral("Sara")));
    // An order already on the way has no Notify button, and neither press below needs one first.
    // Both callbacks run within click(), so opened can be read without settling.
    EXPECT_EQ(labels(pane->actions()), (QStringList{"Report", "Complete Order"}));
    action(QStringLiteral("Complete Order"))->click();
    action(QStringLiteral("Report"))->click();
    EXPECT_EQ(opened, (QStringList{"complete 5", "issue 5"}));
}

TEST_F(DetailPaneTest, SubOrderActionsFollowItsStatus)
{
    struct Case {
        const char* status;
        const char* label;
        bool enabled;
    };
    const Case cases[] = {
        {"ready for pickup", "Pickup order", true},
        {"processing", "Pickup order", false},
        {"picked up", "Complete Order", true},
    };
    open();
    for (const Case& c : cases) {
        // Nothing is loaded, so R40 finds no main order and the pane works on the sub-order
        // itself. Its id stays 8 throughout, so a change of status alone has to bring the new
        // button.
        select(sub(8, QString::fromLatin1(c.status), QStringLiteral("R40")));
        ASSERT_EQ(pane->actions().size(), 1) << c.status;
        EXPECT_EQ(pane->actions().first()->accessibleName(), QString::fromLatin1(c.label)) << c.status;
        EXPECT_EQ(pane->actions().first()->isActionable(), c.enabled) << c.status;
    }
    select(sub(8, QStringLiteral("processing"), QStringLiteral("R40")));
    EXPECT_EQ(pane->sections(), (QStringList{"Waiting", "Delivery Points", "Order Information"}));
    // A sub-order is titled by its id, where an order is titled by its reference, as in "#R5".
    EXPECT_EQ(pane->title(), QStringLiteral("#8"));
}

TEST_F(DetailPaneTest, AnOnSiteOrderIsWorkedThroughItsSubOrdersAndPromptsPaymentOnce)
{
    Order main = onSite(1, {sub(12, "picked up"), sub(11, "complete")});
    load({main});
    open();
    // The selection is sub-order 12, but its reference R1 belongs to the loaded on-site order, so
    // title, buttons and sections are those of the main order.
    select(sub(12, "picked up"));
    EXPECT_EQ(pane->title(), QStringLiteral("#R1"));
    // Just the first two are compared, because buttons of the sub-orders follow in the same list,
    // such as the Complete Order pressed below.
    EXPECT_EQ(labels(pane->actions()).mid(0, 2), (QStringList{"Report", "Collect Payment"}));
    const QStringList sections = pane->sections();
    EXPECT_FALSE(sections.contains(QStringLiteral("Notify")));
    EXPECT_EQ(sections.indexOf(QStringLiteral("Sub Orders")), sections.indexOf(QStringLiteral("Order Information")) + 1);
    EXPECT_TRUE(windowShows(QStringLiteral("1 / 2")));
    auto* segments = pane->findChild<SubOrderProgressBars*>(QStringLiteral("subOrdersSegments"));
    ASSERT_TRUE(segments) << "the Sub Orders card marks its progress with a segment per sub-order";
    // One of the two sub-orders is complete, so the bar has two segments with one done, in step
    // with the "1 / 2" text.
    EXPECT_EQ(segments->total(), 2);
    EXPECT_EQ(segments->done(), 1);

    // The body completes sub-order 12 without a photo.
    action(QStringLiteral("Complete Order"))->click();
    settle();
    EXPECT_EQ(repo->calls.value(QStringLiteral("uploadSubPod")), 1);
    EXPECT_TRUE(opened.isEmpty());

    // Every sub-order done while unpaid: the prompt opens by itself, once.
    load({onSite(1, {sub(12, "complete"), sub(11, "complete")})});
    // 99 and 98 are ids of no order loaded here, so these events stand for activity elsewhere.
    // After the first there must be one prompt, and the second must not add another.
    bloc->add(OrdersDeliveryEvent::SetOnTheWay{99, std::nullopt});
    settle();
    EXPECT_EQ(opened, QStringList{"collect 1"});
    bloc->add(OrdersDeliveryEvent::SetOnTheWay{98, std::nullopt});
    settle();
    EXPECT_EQ(opened, QStringList{"collect 1"});
}

TEST_F(DetailPaneTest, TheLastSubOrderCompletingLiveOpensThePromptWithoutAnotherCount)
{
    // The driver completes their own from the pane; the other two complete live, by other drivers.
    Order main = onSite(1, {sub(11, "picked up"), sub(12, "picked up", QStringLiteral("R1"), false), sub(13, "picked up", QStringLiteral("R1"), false)});
    load({main});
    open();
    select(main);
    // A completed copy of a sub-order. The growing seconds make every change newer than the one
    // before it.
    const auto done = [](qint64 id, int secs, bool mine) {
        SubOrder s = sub(id, "complete", QStringLiteral("R1"), mine);
        s.updatedAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0)).addSecs(secs);
        return s;
    };
    // The answer to the upload brings sub-order 11 back as complete. The count can go from 0 to 1
    // of 3 from that alone, with no new load of the list.
    repo->actions.insert(QStringLiteral("uploadSubPod"),
                         OrderActionResult{DriverActionResponse{{{"en", "Done"}}, "success", {}, {}}, OrderOrSub{done(11, 1, true)}});
    // Sub-order 11 is the only one assigned to this driver, so it is the only one that can offer
    // this button.
    action(QStringLiteral("Complete Order"))->click();
    settle();
    EXPECT_TRUE(windowShows(QStringLiteral("1 / 3"))) << "the completed one counts in its order";
    EXPECT_TRUE(opened.isEmpty());
    // Completions by the other drivers arrive as live events. The count moves to 2 and then 3 of
    // 3, and the prompt may open at the third and not before, since collecting waits for the whole
    // order.
    bloc->add(OrdersDeliveryEvent::RealTime{QStringLiteral("picked up"), false, OrderOrSub{done(12, 2, false)}, QStringLiteral("updated")});
    settle();
    EXPECT_TRUE(windowShows(QStringLiteral("2 / 3")));
    EXPECT_TRUE(opened.isEmpty());
    bloc->add(OrdersDeliveryEvent::RealTime{QStringLiteral("picked up"), false, OrderOrSub{done(13, 3, false)}, QStringLiteral("updated")});
    settle();
    EXPECT_TRUE(windowShows(QStringLiteral("3 / 3")));
    EXPECT_EQ(opened, QStringList{"collect 1"}) << "the last one done opens the collection by itself";
    // Each live event carries a bare sub-order, which has to be merged into the order already
    // listed. Adding it as an entry of its own would leave more than one here.
    EXPECT_EQ(bloc->state().ordersWithAction.size(), 1) << "no group of the sub-orders beside their order";
    EXPECT_TRUE(bloc->state().ordersWithoutAction.isEmpty());
}

TEST_F(DetailPaneTest, ALiveChangeOfTheShownOrderKeepsTheReadersPlace)
{
    Order o = plainOrder(5, QStringLiteral("pending"), QStringLiteral("Sara"));
    o.updatedAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    // Thirty items make the body much taller than the window. Without a real scroll range the
    // position checks below would prove nothing.
    for (int i = 0; i < 30; ++i)
        o.items << Item{i, QStringLiteral("Item %1").arg(i), QStringLiteral("S-%1").arg(i), QStringLiteral("1")};
    load({o});
    open();
    select(o);
    auto* scroll = pane->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    auto* bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 200);
    // Ten short of the end is neither the top nor the bottom, so a pane that jumps to either after
    // rebuilding is caught.
    bar->setValue(bar->maximum() - 10);
    const int place = bar->value();
    Order later = o;
    // A minute newer than the shown order, with just the customer's name changed besides. The
    // items stay the same, so the old position still exists in the new body.
    later.updatedAt = o.updatedAt.addSecs(60);
    later.customer.name = QStringLiteral("Sara A.");
    bloc->add(OrdersDeliveryEvent::ApplyOrderChange{OrderOrSub{later}, OrderChangeType::updated, std::nullopt, true});
    settle();
    auto* now = pane->findChild<QScrollArea*>();
    ASSERT_TRUE(now);
    EXPECT_NE(now, scroll) << "the body was built again for the change";
    // The new scroll area would start at 0 by itself, so the pane has to carry the old value over
    // once the new body has its height.
    EXPECT_EQ(now->verticalScrollBar()->value(), place);
    // Another order starts at its top.
    select(plainOrder(6, QStringLiteral("pending"), QStringLiteral("Omar")));
    EXPECT_EQ(pane->findChild<QScrollArea*>()->verticalScrollBar()->value(), 0);
}

TEST_F(DetailPaneTest, AnOnSiteOrdersSubOrdersAreTheSharedCardsWithTheirHints)
{
    load({onSite(1, {sub(12, "picked up"), sub(13, "picked up", QStringLiteral("R1"), false), sub(11, "complete")})});
    open();
    select(sub(12, "picked up"));
    QMap<QString, QString> hints;
    // The first label in a card is its title, which serves as the key. A map compares by key, so
    // this checks which hint belongs to which sub-order and not the order of the cards.
    for (auto* card : pane->findChildren<SubOrderActionCard*>())
        hints[card->findChildren<QLabel*>().first()->text()] = card->actionText();
    EXPECT_EQ(hints, (QMap<QString, QString>{{"Sub-Order #11", "Completed"},
                                             {"Sub-Order #12", "Complete Order"},
                                             {"Sub-Order #13", "Handled by another driver"}}));
}

TEST_F(DetailPaneTest, APaidOnSiteOrderOffersOnlyReport)
{
    load({onSite(1, {sub(12, "picked up")}, true)});
    open();
    select(sub(12, "picked up"));
    // Only the first label is compared, as buttons of the sub-orders may follow it. With the
    // payment made, Collect Payment must be gone from the whole list.
    EXPECT_EQ(labels(pane->actions()).first(), QStringLiteral("Report"));
    EXPECT_EQ(action(QStringLiteral("Collect Payment")), nullptr);
}

TEST_F(DetailPaneTest, AFinishedOrderRecordsItsOutcomeWithoutActions)
{
    struct Case {
        const char* status;
        const char* outcome;
        const char* label;
    };
    // The same reason and time are recorded under different headings by status: "holded" gives
    // Order Issue with Issued On, "complete" gives Delivery Info with Delivered on.
    const Case cases[] = {{"holded", "Order Issue", "Issued On"}, {"complete", "Delivery Info", "Delivered on"}};
    open();
    for (const Case& c : cases) {
        Order o = plainOrder(5, QString::fromLatin1(c.status), QStringLiteral("Sara"));
        o.latestStatus.reason = QStringLiteral("Left at the door");
        o.latestStatus.updatedAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
        o.payment = OrderPayment{};
        o.payment->isPaid = true;
        // Both cases select order 5, so the second must replace what the first showed although the
        // id is the same.
        select(o);
        EXPECT_TRUE(pane->actions().isEmpty()) << c.status;
        EXPECT_EQ(pane->sections().first(), QStringLiteral("Payment")) << c.status;
        EXPECT_TRUE(pane->sections().contains(QString::fromLatin1(c.outcome))) << c.status;
        EXPECT_TRUE(windowShows(QString::fromLatin1(c.label))) << c.status;
        EXPECT_TRUE(windowShows(QStringLiteral("Mon 5 Jan 2026"))) << c.status;
    }
    // A finished sub-order keeps its items card even when empty.
    select(sub(8, "complete"));
    EXPECT_EQ(pane->sections().last(), QStringLiteral("Order Items"));
}

TEST_F(DetailPaneTest, ArabicPointsTheRouteArrowLeft)
{
    open(QStringLiteral("ar"));
    select(plainOrder(5, QStringLiteral("pending"), QStringLiteral("Sara")));
    auto* arrow = pane->findChild<QLabel*>(QStringLiteral("routeArrow"));
    ASSERT_NE(arrow, nullptr);
    // Arabic runs from right to left, so the way from source to destination points left.
    EXPECT_EQ(arrow->text(), QStringLiteral("←"));
}

TEST_F(DetailPaneTest, TheRoutePointsCaptionTheirMarksAndDashANameThatIsMissing)
{
    open();
    Order o = plainOrder(5, QStringLiteral("pending"), QStringLiteral("Sara"));
    // Only the pickup place gets a name. The destination is left without one and must show a dash,
    // so that its mark still has a caption.
    o.shipping.pickupLocation = samplePlace("Olaya Branch", "فرع العليا", "Riyadh", "الرياض");
    select(o);
    const auto marks = pane->findChildren<DeliveryGlyph*>(QStringLiteral("routePointMark"));
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0]->icon(), ui::AppIcon::target) << "the source's target";
    EXPECT_EQ(marks[1]->icon(), ui::AppIcon::none) << "the destination's pin, a glyph";
    QStringList names;
    for (auto* n : pane->findChildren<ui::ElidedText*>(QStringLiteral("routePointName")))
        names << n->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Olaya Branch"), QString::fromUtf8("—")}));
}
