// The mobile order page, pushed from the compact orders list on the app's navigator, over the
// page's container and a scripted backend.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized" // GCC 12, std::expected copies of scripted answers

#include "mobile_detail_world.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "features/orders/view/components/print_action_button.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;

namespace {

using E = OrdersEvent;

// Finds an action by the object name "orderAction_" plus its key, anywhere below the bar. It gives
// null both when the scaffold has no bar and when the bar lacks that action, so callers check the
// bar or the result first. The tests look the button up again after a state change instead of
// keeping the old pointer.
QAbstractButton* barButton(const OrdersMobileDetailScaffold* s, const QString& key)
{
    return s->actionBar() ? s->actionBar()->findChild<QAbstractButton*>(QStringLiteral("orderAction_") + key) : nullptr;
}

// Counts the log entries that contain "OrdersEvent.", the kind and an opening parenthesis. The
// parenthesis ends the name, so a longer event name that starts with the same kind is not counted.
int countOf(const QStringList& events, const QString& kind)
{
    return int(events.filter(QStringLiteral("OrdersEvent.") + kind + QLatin1Char('(')).size());
}

} // namespace

TEST(OrdersMobileDetail, ATappedCardOpensThePageOnTheOrderAndBackPopsAndClearsTheSelection)
{
    MobileDetailWorld w;
    const OrderPtr order = mainOrderWith({});
    w.open({order});
    ASSERT_TRUE(w.ordersPage);
    // Taken before the tap, so the checks are relative: one more page after the tap, the same
    // depth again after going back.
    const int depth = w.nav->depth();
    ASSERT_TRUE(w.tap(order->id));
    OrdersMobileDetailPage* page = w.detail();
    ASSERT_TRUE(page);
    EXPECT_EQ(w.nav->depth(), depth + 1);
    ASSERT_TRUE(page->scaffold());
    EXPECT_EQ(page->scaffold()->order()->id, order->id);
    EXPECT_EQ(w.bloc().state().scope().selectedOrderId, order->id);

    auto* back = page->scaffold()->appBar()->backButton();
    ASSERT_TRUE(back);
    back->click();
    w.settle();
    // The world holds the orders page in a QPointer, so this also fails if the page was destroyed
    // and rebuilt while the order was open.
    EXPECT_EQ(w.nav->currentPage(), w.ordersPage.data());
    EXPECT_EQ(w.nav->depth(), depth);
    EXPECT_FALSE(w.bloc().state().scope().selectedOrderId);
    const QStringList events = w.log->events;
    const auto select = events.indexOf(QRegularExpression(QStringLiteral("^OrdersEvent\\.selectOrder\\(.*")));
    const auto clear = events.indexOf(QRegularExpression(QStringLiteral("^OrdersEvent\\.clearSelection\\(.*")));
    // indexOf gives -1 for an event that never came. With select known to be at least 0, the next
    // check proves both that the clear was sent and that it came later.
    ASSERT_GE(select, 0);
    EXPECT_GT(clear, select);
    // Going back must clear once in total; a clear from the button and another from the closing
    // page would make this 2.
    EXPECT_EQ(countOf(events, QStringLiteral("clearSelection")), 1);
}

// The window here is a bare one without the world's navigator. The open request must leave no page
// under the window and must not run the callback, which is what the counter shows.
TEST(OrdersMobileDetail, OpeningWithoutANavigatorDoesNothing)
{
    LookWindow look;
    auto bloc = std::make_shared<OrdersBloc>(useCasesOver(std::make_shared<FakeOrdersRepository>()),
                                             std::make_shared<OrdersRealtimeService>(), OrdersOptionPrefetch{});
    const OrdersPageParts parts = ordersPageParts(timedServices(look));
    int closed = 0;
    parts.openMobileDetail(&look.window, bloc, mainOrderWith({}), [&] { ++closed; });
    tavrin::testing::settle();
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(look.window.findChild<OrdersMobileDetailPage*>());
}

TEST(OrdersMobileDetail, TheSpinnerStandsInUntilAListHoldsTheSelectedOrder)
{
    MobileDetailWorld w;
    const OrderPtr listed = mainOrderWith({.id = 7});
    const OrderPtr elsewhere = mainOrderWith({.id = 8});
    w.open({listed});
    // The backend's only answer so far holds order 7, so order 8 becomes the selection without
    // being in a list. There is no card to tap for it, which is why the page is then opened
    // through the parts.
    w.bloc().add(E::SelectOrder{elsewhere});
    w.settle();
    const OrdersPageParts parts = ordersPageParts(timedServices(w.look));
    parts.openMobileDetail(w.ordersPage, w.ordersPage->bloc(), elsewhere, {});
    w.settle();
    OrdersMobileDetailPage* page = w.detail();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->spinnerPage());
    EXPECT_FALSE(page->scaffold());

    // The new answer is scripted before the load is requested, because the load reads whatever the
    // repository holds by then.
    w.repo->orders.answer(response({listed, elsewhere}));
    w.bloc().add(E::LoadTab{std::nullopt, std::nullopt, true});
    w.settle();
    // The page pointer is the one from before the load: the same page trades its spinner for the
    // scaffold, with no second push.
    EXPECT_FALSE(page->spinnerPage());
    ASSERT_TRUE(page->scaffold());
    EXPECT_EQ(page->scaffold()->order()->id, 8);
}

TEST(OrdersMobileDetail, AClearedSelectionPopsThePageOnlyWhenNothingIsAboveIt)
{
    for (const bool dialogAbove : {false, true}) {
        SCOPED_TRACE(dialogAbove ? "dialog above" : "page on top");
        MobileDetailWorld w;
        const OrderPtr order = mainOrderWith({});
        w.open({order});
        ASSERT_TRUE(w.tap(order->id));
        OrdersMobileDetailPage* page = w.detail();
        ASSERT_TRUE(page);
        // The dialog goes onto the modal navigator found from the page, and its rectangle is the
        // given one with each edge moved 40 pixels inwards. It must be up before the selection is
        // cleared, since the page decides at that moment whether it may pop.
        if (dialogAbove)
            ui::ModalNavigator::of(page)->push(new QLabel(QStringLiteral("dialog")),
                                               [](const QRect& r, const QWidget*) { return r.adjusted(40, 40, -40, -40); });
        w.bloc().add(E::ClearSelection{});
        w.settle();
        if (dialogAbove) {
            EXPECT_EQ(w.nav->currentPage(), page);
            // It stays on the order it showed.
            ASSERT_TRUE(page->scaffold());
            EXPECT_EQ(page->scaffold()->order()->id, order->id);
            // The dialog is taken down while its page still exists, before the world and its
            // navigator are destroyed at the end of the round.
            ui::ModalNavigator::of(page)->pop();
        } else {
            EXPECT_EQ(w.nav->currentPage(), w.ordersPage.data());
        }
    }
}

TEST(OrdersMobileDetail, TheConfirmActionIsOnlyForPendingOrders)
{
    struct Case {
        const char* status;
        bool bar;
        bool entersCheck;
    };
    // Pending and placed orders both show the button, but only a click on the pending one starts
    // the check. A canceled order has no bar at all, so its round ends before the button is looked
    // up.
    const Case cases[] = {
        {"pending", true, true},
        {"placed", true, false},
        {"canceled", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        MobileDetailWorld w;
        OrdersMobileDetailScaffold* s = w.show(mainOrderWith({.status = QString::fromLatin1(c.status)}));
        ASSERT_TRUE(s);
        EXPECT_EQ(bool(s->actionBar()), c.bar);
        if (!c.bar)
            continue;
        QAbstractButton* check = barButton(s, QStringLiteral("check_availability"));
        ASSERT_TRUE(check);
        check->click();
        w.settle();
        EXPECT_EQ(s->checkingAvailability(), c.entersCheck);
        EXPECT_EQ(s->itemsSection()->selectable(), c.entersCheck);
        EXPECT_EQ(s->currentTab(), c.entersCheck ? 1 : 0);
        EXPECT_EQ(bool(s->infoTab()->findChild<QWidget*>(QStringLiteral("availabilityBadge"))), c.entersCheck);
        // The first click only switches the page into the check. Nothing is sent until the check
        // is confirmed, and each case has its own log, so the count starts from 0.
        EXPECT_EQ(countOf(w.log->events, QStringLiteral("confirmAvailability")), 0);
    }
}

TEST(OrdersMobileDetail, ConfirmingTheCheckSendsTheSelectionAndLeavesTheCheck)
{
    MobileDetailWorld w;
    const OrderPtr order = mainOrderWith({.items = {item(1, 2), item(2, 3)}});
    OrdersMobileDetailScaffold* s = w.show(order);
    ASSERT_TRUE(s);
    barButton(s, QStringLiteral("check_availability"))->click();
    w.settle();
    ASSERT_TRUE(s->checkingAvailability());
    // Item 1 is not there; item 2 only twice.
    s->itemsSection()->toggle(0);
    // The first argument is a row, not an item id: row 1 is item 2, whose quantity drops from 3 to
    // 2. Row 0 was toggled off just before, as entering the check starts with the items selected.
    s->itemsSection()->setQuantity(1, 2);
    w.settle();

    // The answer has to be in place before the confirming click, which sets off the repository
    // call.
    w.repo->operation.answer(OrderUpdateResponseEntity{Labels{{"en", "ok"}}, order, std::nullopt, std::nullopt});
    QAbstractButton* confirm = barButton(s, QStringLiteral("check_availability"));
    ASSERT_TRUE(confirm);
    confirm->click();
    w.settle();

    // Item 1 is left out of the list instead of being sent with quantity 0, and one missing item
    // makes the whole "partial_available". Comparing the event's full text with a one-entry list
    // covers each parameter and also rules out a second send.
    ConfirmAvailabilityParams sent;
    sent.orderId = order->id;
    sent.availability = QStringLiteral("partial_available");
    sent.items = QJsonArray{QJsonObject{{"item_id", 2}, {"quantity", 2}}};
    const QString expected = E::ConfirmAvailability{sent, QStringLiteral("pending")}.toString();
    EXPECT_EQ(w.log->named(QStringLiteral("confirmAvailability")), QStringList{expected});
    EXPECT_EQ(w.repo->operationCalls, std::vector<QString>{QStringLiteral("availability #1042")});
    EXPECT_FALSE(s->checkingAvailability());
    EXPECT_FALSE(s->itemsSection()->selectable());
}

TEST(OrdersMobileDetail, AnotherOrderLeavesTheCheckAndEmptiesTheSelection)
{
    MobileDetailWorld w;
    const OrderPtr first = mainOrderWith({.id = 21});
    const OrderPtr second = mainOrderWith({.id = 22});
    w.open({first, second});
    ASSERT_TRUE(w.tap(first->id));
    OrdersMobileDetailPage* page = w.detail();
    OrdersMobileDetailScaffold* s = page->scaffold();
    ASSERT_TRUE(s);
    s->confirmAvailability();
    w.settle();
    ASSERT_TRUE(s->checkingAvailability());
    // Nothing was toggled, so the selection is filled by entering the check itself. Without this
    // the later check for an empty one would prove nothing.
    ASSERT_FALSE(s->selection().isEmpty());

    w.bloc().add(E::SelectOrder{second});
    w.settle();
    // The scaffold is kept when the order changes. The check mode, the selection and the badge
    // therefore have to be reset inside it; they do not vanish with a rebuilt widget.
    ASSERT_EQ(page->scaffold(), s);
    EXPECT_EQ(s->order()->id, 22);
    EXPECT_FALSE(s->checkingAvailability());
    EXPECT_TRUE(s->selection().isEmpty());
    EXPECT_FALSE(s->itemsSection()->selectable());
    EXPECT_FALSE(s->infoTab()->findChild<QWidget*>(QStringLiteral("availabilityBadge")));
}

TEST(OrdersMobileDetail, WaybillAndPickupCodeSectionsByKindStatusAndLink)
{
    const QString link = QStringLiteral("https://files.example/w/311.pdf");
    const QString qr = QStringLiteral("SUB-311");
    struct Case {
        const char* name;
        OrderPtr order;
        bool waybill;
        bool pickupQr;
    };
    // A link decides first: a sub-order with one shows the waybill even when it has a code, and a
    // main order with one shows neither section. Without a link a sub-order shows its code, while
    // a main order does so only once it is ready for pickup.
    const Case cases[] = {
        {"sub-order with link and code", subOrderWith({.qr = qr, .link = link}), true, false},
        {"sub-order with a code only", subOrderWith({.qr = qr}), false, true},
        {"ready main order with a code", mainOrderWith({.status = QStringLiteral("ready for pickup"), .qr = qr}), false, true},
        {"ready main order with link and code",
         mainOrderWith({.status = QStringLiteral("ready for pickup"), .qr = qr, .link = link}), false, false},
        {"pending main order with a code", mainOrderWith({.qr = qr}), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MobileDetailWorld w;
        OrdersMobileDetailScaffold* s = w.show(c.order);
        ASSERT_TRUE(s);
        const QWidget* info = s->infoTab();
        EXPECT_EQ(bool(info->findChild<QWidget*>(QStringLiteral("subOrderWaybillSection"))), c.waybill);
        EXPECT_EQ(bool(info->findChild<QWidget*>(QStringLiteral("orderPickupQrSection"))), c.pickupQr);
    }
}

TEST(OrdersMobileDetail, TheAppBarPrintsProcessingOrdersAndOpensALinkedDocument)
{
    const QString link = QStringLiteral("https://files.example/w/311.pdf");
    struct Case {
        const char* name;
        OrderPtr order;
        bool print;
        bool waybill;
    };
    // The two buttons follow separate rules: print depends on the processing status, the document
    // button on the link alone, for main orders and sub-orders alike.
    const Case cases[] = {
        {"processing with a link", mainOrderWith({.status = QStringLiteral("processing"), .link = link}), true, true},
        {"pending without a link", mainOrderWith({}), false, false},
        {"sub-order with a link", subOrderWith({.link = link}), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MobileDetailWorld w;
        OrdersMobileDetailScaffold* s = w.show(c.order);
        ASSERT_TRUE(s);
        const QWidget* bar = s->appBar();
        EXPECT_EQ(bool(bar->findChild<QWidget*>(QStringLiteral("mobileDetailPrint"))), c.print);
        EXPECT_EQ(bool(bar->findChild<QWidget*>(QStringLiteral("mobileDetailWaybill"))), c.waybill);
    }
}

TEST(OrdersMobileDetail, TheAppBarButtonsHandTheOrderAndItsLinkOn)
{
    std::vector<qint64> printed;
    QStringList opened;
    OrderDetailEnv env;
    // The body never awaits, so the id is recorded as soon as the task runs. The lambda writes to
    // locals by reference; they are declared before the world and so outlive the page that calls
    // it.
    env.printOrder = [&](QWidget*, OrderPtr o) -> QCoro::Task<> {
        printed.push_back(o->id);
        co_return;
    };
    env.openDocument = [&](QWidget*, OrderPtr o, QString title, QString link) {
        // Title and link go in with one arg call, so a percent sign followed by a digit in the
        // title is not taken for a placeholder.
        opened << QStringLiteral("%1|%2|%3").arg(o->id).arg(title, link);
    };
    MobileDetailWorld w;
    const QString link = QStringLiteral("https://files.example/i/77.pdf");
    OrdersMobileDetailScaffold* s = w.showWith(mainOrderWith({.id = 77, .status = QStringLiteral("processing"), .link = link}), env);
    ASSERT_TRUE(s);
    auto* print = s->appBar()->findChild<PrintActionButton*>(QStringLiteral("mobileDetailPrint"));
    ASSERT_TRUE(print);
    print->press();
    w.settle();
    EXPECT_EQ(printed, std::vector<qint64>{77});
    auto* waybill = s->appBar()->findChild<ui::AppToolbarIconButton*>(QStringLiteral("mobileDetailWaybill"));
    ASSERT_TRUE(waybill);
    waybill->click();
    ASSERT_EQ(opened.size(), 1);
    // Entries read id|title|link. Only the two ends are compared, which leaves the title's wording
    // free to change.
    EXPECT_TRUE(opened[0].startsWith(QStringLiteral("77|"))) << opened[0].toStdString();
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("|") + link)) << opened[0].toStdString();
}

TEST(OrdersMobileDetail, OneButtonSpansTheBarTwoShareItAndMoreWrapCentred)
{
    for (const int count : {1, 2, 3}) {
        SCOPED_TRACE(count);
        OrderDetailEnv env;
        // The count is captured by value because the lambda is stored in the env. Each call makes
        // a fresh set of buttons without a parent, named action0, action1 and so on for the lookup
        // below.
        env.actionButtons = [count](const OrderActionButtonsRequest&) {
            QList<QWidget*> out;
            for (int i = 0; i < count; ++i) {
                auto* b = new ui::AppActionButton(QStringLiteral("A rather long action %1").arg(i + 1));
                b->setObjectName(QStringLiteral("action%1").arg(i));
                out << b;
            }
            return out;
        };
        MobileDetailWorld w;
        OrdersMobileDetailScaffold* s = w.showWith(mainOrderWith({}), env);
        ASSERT_TRUE(s && s->actionBar());
        w.settle();
        const QWidget* bar = s->actionBar();
        QList<QRect> rects;
        for (int i = 0; i < count; ++i) {
            const auto* b = bar->findChild<QWidget*>(QStringLiteral("action%1").arg(i));
            ASSERT_TRUE(b);
            // Positions are mapped into the bar's coordinates, since a button may sit in a nested
            // container where its own position would not compare with the others.
            rects << QRect(b->mapTo(bar, QPoint(0, 0)), b->size());
        }
        const int inner = bar->contentsRect().width();
        if (count == 1) {
            EXPECT_EQ(rects[0].width(), inner);
        } else if (count == 2) {
            // An odd width cannot be halved evenly, hence the one pixel. The next line leaves at
            // most 12 pixels for the gap: with 376 inside the bar, the two buttons must cover at
            // least 364.
            EXPECT_LE(std::abs(rects[0].width() - rects[1].width()), 1);
            EXPECT_GE(rects[0].width() + rects[1].width(), inner - 12);
            EXPECT_EQ(rects[0].top(), rects[1].top());
        } else {
            // Too wide for one row: the last one wraps onto a row of its own, in the middle.
            EXPECT_GT(rects[2].top(), rects[0].top());
            // The middle is that of the whole bar, not of its contents rectangle, and two pixels
            // are allowed for integer rounding of both centres.
            EXPECT_LE(std::abs(rects[2].center().x() - bar->width() / 2), 2);
            for (const QRect& r : rects)
                EXPECT_TRUE(bar->rect().contains(r)) << r.x() << "," << r.y() << " " << r.width();
        }
    }
}
