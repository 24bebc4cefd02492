// GCC 12 reports a false maybe-uninitialized inside the std::expected copies of the scripted answers.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "detail_fixture.h"

#include "core/state/bloc_observer.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "features/orders/fake_orders_repository.h"
#include "features/orders/view/components/order_view_fixture.h"
#include "features/orders/view/detail/orders_detail_pane.h"
#include "features/orders/view/state/orders_bloc.h"
#include "support/wait.h"

#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;
using tavrin::testing::settle;

namespace {

using E = OrdersEvent;

// Every event text that reached any container.
struct EventLog : BlocObserver {
    // Texts are appended in the order they arrive and nothing clears the list, so a count taken
    // from it covers the whole test so far.
    QStringList events;
    void onEvent(const BlocBase&, const QString& event) override { events << event; }
};

// Runs a real OrdersBloc and a real pane over a fake repository whose answers are scripted. A test
// normally calls show(), then list() to load orders, then select(). Each helper ends in settle(),
// so its effects can be checked as soon as it returns. The pane is declared after the bloc and the
// window it depends on, so it is also the first of the three to be destroyed.
class OrdersDetailPaneTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeOrdersRepository> repo = std::make_shared<FakeOrdersRepository>();
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    std::unique_ptr<OrdersBloc> bloc;
    LookWindow look{false, "en"};
    // Counts runs of the callback that show() hands over when closable is true, and stays 0
    // otherwise.
    int closes = 0;
    std::unique_ptr<OrdersDetailPane> pane;

    void SetUp() override
    {
        // The observer goes in before the bloc exists, so no event of this bloc can come before
        // the log.
        BlocObserver::install(log);
        bloc = std::make_unique<OrdersBloc>(useCasesOver(repo), std::make_shared<OrdersRealtimeService>(),
                                            OrdersOptionPrefetch{});
    }
    void TearDown() override
    {
        // The pane was built on a reference to the bloc, so it has to go first. The observer is
        // taken out last. If it stayed installed, events of a later test could still reach this
        // test's log.
        pane.reset();
        bloc.reset();
        BlocObserver::install(nullptr);
    }
    // Builds the pane inside the look window. The window and the pane are sized before the window
    // is shown, so the first layout already has its final size.
    void show(OrderDetailEnv env = {}, bool closable = false)
    {
        // Stays an empty function unless the pane is closable, and the pane then shows no close
        // button.
        std::function<void()> onClose;
        if (closable)
            onClose = [this] {
                // The callback stands in for the host: it clears the selection as well as
                // counting, which is what brings the placeholder back after a click.
                ++closes;
                bloc->add(E::ClearSelection{});
            };
        // The new pane is built before the assignment destroys an old one. A test that shows twice
        // resets the pane first, so that two panes never sit on the window together.
        pane = std::make_unique<OrdersDetailPane>(*bloc, std::move(env), onClose, &look.window);
        look.window.resize(1280, 900);
        pane->resize(700, 900);
        look.window.show();
        settle();
    }
    // Loads one page of orders into the dataset `d`. The answer is scripted before the event is
    // added, because the load consumes it while settle() runs.
    void list(std::vector<OrderPtr> orders, OrderDataset d = OrderDataset::all)
    {
        OrderResponseEntity page;
        page.orders = std::move(orders);
        repo->orders.answer(std::move(page));
        bloc->add(E::LoadTab{d, QStringLiteral("all"), true});
        settle();
    }
    // Selects an order and decides what its detail fetch brings back. Without `fetched` the fetch
    // fails, so the pane can only show the copy that list() loaded. With it, the fetched copy
    // arrives as a newer version of the order.
    void select(const OrderPtr& order, std::optional<OrderPtr> fetched = std::nullopt)
    {
        if (fetched)
            repo->detail.answer(FetchedOrder{*fetched});
        else
            repo->detail.answer(fail(Failure::serverError()));
        bloc->add(E::SelectOrder{order});
        settle();
    }
    // Picks the logged events whose text contains confirmAvailability, oldest first. Tests use it
    // to see both how often a confirmation was sent and what it carried.
    [[nodiscard]] QStringList availabilityEvents() const
    {
        QStringList out;
        for (const QString& e : log->events)
            if (e.contains(QStringLiteral("confirmAvailability")))
                out << e;
        return out;
    }
};

} // namespace

TEST_F(OrdersDetailPaneTest, NoSelectionOrAnIdOutsideTheListsShowsThePlaceholder)
{
    show();
    EXPECT_TRUE(pane->placeholder());
    EXPECT_FALSE(pane->body());
    const OrderPtr listed = mainOrderWith({});
    list({listed});
    // Order 77 was not listed and its fetch fails, so there is nothing to show for the selected id
    // and the placeholder stays.
    select(mainOrderWith({.id = 77}));
    EXPECT_TRUE(pane->placeholder());
    select(listed);
    ASSERT_TRUE(pane->body());
    EXPECT_FALSE(pane->placeholder());
    // 1042 is the id mainOrderWith gives an order when the spec names none. Later checks rely on
    // it too.
    EXPECT_EQ(pane->body()->order()->id, 1042);
}

// The availability button works in two steps. The first press opens the check and makes the items
// selectable, and the second one sends the confirmation.
TEST_F(OrdersDetailPaneTest, ConfirmingUntouchedItemsSendsFullAvailabilityAtOrderedQuantities)
{
    const OrderPtr order = mainOrderWith({});
    show();
    list({order});
    select(order);
    OrderDetailBody* body = pane->body();
    ASSERT_TRUE(body);
    ASSERT_TRUE(body->offersAvailability());
    EXPECT_TRUE(body->findChild<QWidget*>(QStringLiteral("availabilityHint")));
    body->pressAvailability();
    settle();
    EXPECT_TRUE(body->checkingAvailability());
    EXPECT_TRUE(body->itemsSection()->selectable());
    EXPECT_FALSE(body->findChild<QWidget*>(QStringLiteral("availabilityHint")));

    // The answer is scripted only now, because the first press makes no repository call and needs
    // none.
    repo->operation.answer(OrderUpdateResponseEntity{Labels{{"en", "ok"}}, order, std::nullopt, std::nullopt});
    body->pressAvailability();
    settle();
    // One event after two presses shows that the first press sent nothing.
    ASSERT_EQ(availabilityEvents().size(), 1);
    EXPECT_TRUE(availabilityEvents()[0].contains(QStringLiteral("availability: full_available")))
        << availabilityEvents()[0].toStdString();
    // No item was toggled, so the message carries the ordered quantity, 3 for one of the items,
    // along with full_available.
    EXPECT_TRUE(availabilityEvents()[0].contains(QStringLiteral("\"quantity\":3"))) << availabilityEvents()[0].toStdString();
    EXPECT_EQ(repo->operationCalls, std::vector<QString>{QStringLiteral("availability #1042")});
    EXPECT_FALSE(body->checkingAvailability());
}

TEST_F(OrdersDetailPaneTest, ANewerCopyKeepsTheCheckAndItsSelectionAndAnotherOrderEndsIt)
{
    const OrderPtr order = mainOrderWith({});
    const OrderPtr other = mainOrderWith({.id = 2000});
    show();
    list({order, other});
    select(order);
    // A QPointer turns null when its widget is deleted. If the pane replaced the body, the
    // comparison below would therefore fail instead of reading a dangling pointer.
    QPointer<OrderDetailBody> body = pane->body();
    body->pressAvailability();
    settle();
    // Items start out checked, so toggling row 0 unchecks it and leaves one of the two selected.
    body->itemsSection()->toggle(0);
    ASSERT_EQ(body->selection().size(), 1);

    // The realtime copy of the same order replaces the list entry.
    const OrderPtr newer = mainOrderWith({.status = QStringLiteral("pending"), .note = QStringLiteral("ring twice")});
    // The build count must rise while the body stays the same object. That shows the content was
    // rebuilt in place, which is how the check and its selection can outlive new data.
    const int builds = pane->buildCount();
    select(order, newer);
    EXPECT_GT(pane->buildCount(), builds);
    ASSERT_EQ(pane->body(), body.data());
    EXPECT_TRUE(body->checkingAvailability());
    EXPECT_EQ(body->selection().size(), 1);
    EXPECT_FALSE(body->itemsSection()->isChecked(0));
    // The first copy had no such note, so this section proves that the newer copy is what is
    // drawn.
    EXPECT_TRUE(body->findChild<QWidget*>(QStringLiteral("detailNoteSection")));

    select(other);
    ASSERT_TRUE(pane->body());
    // Passes whether the old body is already deleted, which makes the QPointer null, or still
    // alive, since the current body is known to be non-null.
    EXPECT_NE(pane->body(), body.data());
    EXPECT_FALSE(pane->body()->checkingAvailability());
}

// The hint needs both a pending status and home delivery: changing either one alone removes it.
// Pricing and client depend on the kind of order instead, and a sub-order shows neither even when
// pending.
TEST_F(OrdersDetailPaneTest, HintPricingAndClientOnlyWhereTheyBelong)
{
    struct Case {
        const char* name;
        OrderPtr order;
        bool hint, pricing, client;
    };
    const std::vector<Case> cases{
        {"pending home delivery", mainOrderWith({}), true, true, true},
        {"pending on-site delivery", mainOrderWith({.shipping = QStringLiteral("On Site Delivery")}), false, true, true},
        {"processing", mainOrderWith({.status = QStringLiteral("processing")}), false, true, true},
        {"pending sub-order", subOrderWith({.status = QStringLiteral("pending")}), false, false, false},
    };
    show();
    for (const Case& c : cases) {
        // The three main orders share the default id 1042, so the list is loaded again for each
        // case to put that case's copy in place before it is selected.
        list({c.order});
        select(c.order);
        ASSERT_TRUE(pane->body()) << c.name;
        const QWidget* b = pane->body();
        EXPECT_EQ(bool(b->findChild<QWidget*>(QStringLiteral("availabilityHint"))), c.hint) << c.name;
        EXPECT_EQ(bool(b->findChild<QWidget*>(QStringLiteral("detailPricingFooter"))), c.pricing) << c.name;
        EXPECT_EQ(bool(b->findChild<QWidget*>(QStringLiteral("detailClientSection"))), c.client) << c.name;
    }
}

// Covers a status change in the middle of a check. The offer to confirm goes away, but the check
// itself stays open until the user cancels it.
TEST_F(OrdersDetailPaneTest, AWithdrawnActionLeavesItemsSelectableAndCancelStillEndsTheCheck)
{
    const OrderPtr order = mainOrderWith({});
    show();
    list({order});
    select(order);
    OrderDetailBody* body = pane->body();
    body->pressAvailability();
    settle();
    // The same order comes back as processing while the check is open. The body must remain the
    // same object, because `body` is used again below.
    select(order, mainOrderWith({.status = QStringLiteral("processing")}));
    ASSERT_EQ(pane->body(), body);
    EXPECT_FALSE(body->offersAvailability());
    EXPECT_TRUE(body->itemsSection()->selectable());
    auto* cancel = body->findChild<QWidget*>(QStringLiteral("revertLink"));
    ASSERT_TRUE(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    settle();
    EXPECT_FALSE(body->checkingAvailability());
    EXPECT_FALSE(body->itemsSection()->selectable());
    // Once the check is over the selection may be either empty or back to both items. What must
    // not remain is a partial selection.
    EXPECT_TRUE(body->selection().isEmpty() || body->selection().size() == 2);
}

TEST_F(OrdersDetailPaneTest, OperationFeedbackFollowsOnlyTheActiveDataset)
{
    const OrderPtr order = mainOrderWith({});
    show();
    // The orders go into the `orders` dataset, which is then made the active one, so the operation
    // below belongs to the dataset in view.
    list({order}, OrderDataset::orders);
    bloc->add(E::SelectDataset{OrderDataset::orders});
    settle();
    select(order);
    // Counts the flashes on the window afresh at each call, so the same lambda serves before and
    // after an action.
    const auto flashes = [this] { return ui::AppFlash::itemIds(&look.window).size(); };
    const auto before = flashes();

    repo->operation.answer(OrderUpdateResponseEntity{Labels{{"en", "ok"}}, order, std::nullopt, std::nullopt});
    pane->body()->pressAvailability();
    settle();
    // The second press is the one that sends the operation, and its result raises the flash.
    pane->body()->pressAvailability();
    settle();
    EXPECT_GT(flashes(), before);

    // Switching datasets alone reports nothing.
    const auto afterOwn = flashes();
    // Leaves the dataset and comes back to it. An equal count afterwards means the finished
    // operation was not reported a second time on return.
    bloc->add(E::SelectDataset{OrderDataset::subOrders});
    settle();
    bloc->add(E::SelectDataset{OrderDataset::orders});
    settle();
    EXPECT_EQ(flashes(), afterOwn);
}

TEST_F(OrdersDetailPaneTest, TheCloseButtonClearsTheSelectionAndThePlaceholderReturns)
{
    const OrderPtr order = mainOrderWith({});
    show({}, true);
    list({order});
    select(order);
    auto* close = pane->findChild<QAbstractButton*>(QStringLiteral("detailClose"));
    ASSERT_TRUE(close);
    close->click();
    settle();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(pane->placeholder());

    pane.reset();
    show({}, false);
    // The bloc still holds the list loaded earlier, so the new pane needs only a selection.
    select(order);
    EXPECT_FALSE(pane->findChild<QAbstractButton*>(QStringLiteral("detailClose")));
}

TEST_F(OrdersDetailPaneTest, TheActionAreaGetsTheOrderAndTheAvailabilityActionOnlyWhenPendingOrPlaced)
{
    std::vector<std::pair<qint64, bool>> requests;
    OrderDetailEnv env;
    // The fake action area adds no buttons and records each request as the order's id and whether
    // a confirm callback came with it. An empty callback converts to false.
    env.actionButtons = [&](const OrderActionButtonsRequest& r) {
        requests.emplace_back(r.order->id, bool(r.onConfirmAvailability));
        return QList<QWidget*>{};
    };
    const OrderPtr pending = mainOrderWith({});
    const OrderPtr processing = mainOrderWith({.id = 9, .status = QStringLiteral("processing")});
    show(env);
    list({pending, processing});
    select(pending);
    select(processing);
    // The pane may ask more than once for an order as it rebuilds, so only the first and last
    // requests are compared: (1042, true) for the pending order and (9, false) for the processing
    // one.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests.front(), (std::pair<qint64, bool>(1042, true)));
    EXPECT_EQ(requests.back(), (std::pair<qint64, bool>(9, false)));
}

TEST(OrderMetaChips, PaymentShippingAndLocationByKind)
{
    // Turns each chip into "objectName=label", so one list shows which chips exist, their order
    // and their text.
    const auto chipNames = [](const OrderPtr& o, bool arabic) {
        std::unique_ptr<QWidget> w(orderMetaChips(*o, detailContext(true, arabic)));
        QStringList out;
        for (const OrderChip* c : w->findChildren<OrderChip*>())
            out << c->objectName() + QLatin1Char('=') + c->label();
        return out;
    };
    const QStringList main = chipNames(mainOrderWith({}), true);
    ASSERT_EQ(main.size(), 4);
    EXPECT_TRUE(main[0].startsWith(QStringLiteral("statusChip=")));
    EXPECT_TRUE(main[1].startsWith(QStringLiteral("paymentChip=")));
    EXPECT_TRUE(main[2].startsWith(QStringLiteral("shippingChip=")));
    EXPECT_EQ(main[3], QStringLiteral("locationChip=متجر الملقا"));

    // Without a parent a sub-order has just two chips, with the location second. With a parent,
    // the payment chip takes that second place. Neither has a shipping chip.
    SubSpec orphan;
    orphan.parentId = std::nullopt;
    const QStringList sub = chipNames(subOrderWith(orphan), false);
    EXPECT_EQ(sub.size(), 2) << sub.join('|').toStdString();
    EXPECT_EQ(sub[1], QStringLiteral("locationChip=Malqa Store"));
    const QStringList withParent = chipNames(subOrderWith({}), false);
    EXPECT_TRUE(withParent[1].startsWith(QStringLiteral("paymentChip=")));
    EXPECT_FALSE(withParent.join('|').contains(QStringLiteral("shippingChip")));
}

TEST(OrderMetaChips, ALocationWithoutTheActiveLanguageFallsBackToEnglishElseNoChip)
{
    auto d = std::make_unique<SubOrderDetails>();
    // The name exists in English only while the context is Arabic, so the label has to come from
    // the fallback.
    d->destination.name = Labels{{"en", "Malqa Store"}};
    const auto englishOnly = std::make_shared<const OrderEntity>(5, std::nullopt, QStringLiteral("sub processing"), Labels{},
                                                                 QDateTime(), QList<OrderItemEntity>{}, std::move(d),
                                                                 std::nullopt, true);
    std::unique_ptr<QWidget> w(orderMetaChips(*englishOnly, detailContext(true, true)));
    auto* loc = w->findChild<OrderChip*>(QStringLiteral("locationChip"));
    ASSERT_TRUE(loc);
    EXPECT_EQ(loc->label(), QStringLiteral("Malqa Store"));

    auto bare = std::make_unique<SubOrderDetails>();
    // French is neither the active language nor the fallback. The chip is left out altogether
    // instead of showing a name in some other language.
    bare->destination.name = Labels{{"fr", "Magasin"}};
    const auto nameless = std::make_shared<const OrderEntity>(6, std::nullopt, QStringLiteral("sub processing"), Labels{},
                                                              QDateTime(), QList<OrderItemEntity>{}, std::move(bare),
                                                              std::nullopt, true);
    std::unique_ptr<QWidget> n(orderMetaChips(*nameless, detailContext(true, true)));
    EXPECT_FALSE(n->findChild<OrderChip*>(QStringLiteral("locationChip")));
}

TEST(HeaderWaybillQr, WithoutADocumentLinkTheTileTakesNoTaps)
{
    // Counts calls of openDocument. It must stay 0 after a click on the tile without a link and
    // become 1 after a click on the linked one, though both carry the same QR text.
    int opened = 0;
    DetailContext ctx = detailContext();
    ctx.env.openDocument = [&](QWidget*, OrderPtr, QString, QString) { ++opened; };
    const OrderPtr order = mainOrderWith({.qr = QStringLiteral("Q")});
    std::unique_ptr<QWidget> none(headerWaybillQr(order, std::nullopt, QStringLiteral("Q"), QStringLiteral("t"), ctx));
    none->show();
    QTest::mouseClick(none.get(), Qt::LeftButton);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(none->toolTip(), QStringLiteral("view Invoice"));
    std::unique_ptr<QWidget> linked(
        headerWaybillQr(order, QStringLiteral("https://files.example/i.pdf"), QStringLiteral("Q"), QStringLiteral("t"), ctx));
    linked->show();
    QTest::mouseClick(linked.get(), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
}
