// The orders page, its shells and header controls over a container fed by a scripted backend.
#include "orders_page_fixture.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/routing/app_route.h"
#include "core/routing/global_search_prefill.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/header/orders_header.h"
#include "features/orders/view/page/orders_pages.h"

#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;

namespace {

// The log text of a tab load with its two optional arguments unset, for comparison with logged
// events.
QString loadTab(bool refresh)
{
    return OrdersEvent::LoadTab{std::nullopt, std::nullopt, refresh}.toString();
}

// A backend that answers the configuration and the first page at once.
void answerStart(FakeOrdersRepository& repo, OrderResponseEntity first = response({}))
{
    // Both answers must be queued before the page opens, as it asks for them on its own.
    repo.config.answer(simpleConfig());
    repo.orders.answer(std::move(first));
}

} // namespace

// A start is always two events, the configuration first. The second depends on the trimmed text:
// none means a plain tab load, text means a search, and text with a found page means a seeded
// search.
TEST(OrdersPageStart, TheFirstEventsFollowTheHandedSearch)
{
    auto seed = std::make_shared<const OrderResponseEntity>(response({mainOrder(5, QStringLiteral("pending"))}));
    struct Case {
        const char* name;
        std::optional<QString> text;
        std::shared_ptr<const OrderResponseEntity> seed;
        OrdersEvent::Variant second;
    };
    // The third case shows that the text decides: a seed with only spaces is ignored. In the last
    // two, the spaces around "123" are cut before it is sent.
    const Case cases[] = {
        {"no text", std::nullopt, nullptr, OrdersEvent::LoadTab{std::nullopt, std::nullopt, false}},
        {"spaces only", QStringLiteral("   "), nullptr, OrdersEvent::LoadTab{std::nullopt, std::nullopt, false}},
        {"spaces only with a seed", QStringLiteral("  "), seed, OrdersEvent::LoadTab{std::nullopt, std::nullopt, false}},
        {"text without a seed", QStringLiteral("  123 "), nullptr, OrdersEvent::SearchOrders{QStringLiteral("123")}},
        {"text with a seed", QStringLiteral(" 123  "), seed, OrdersEvent::SeedSearched{QStringLiteral("123"), seed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto events = ordersStartEvents({c.text, c.seed});
        // Fatal, because the lines below index both events.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_TRUE(std::holds_alternative<OrdersEvent::LoadConfig>(events[0]));
        EXPECT_EQ(events[1], c.second);
    }
}

// The route's extra value can hold any type. The page's own arguments and the global search's jump
// are understood; another type, such as a bare string, gives empty arguments and not an error.
TEST(OrdersPageStart, TheRouteHandsItsOwnArgumentOrThePalettesJump)
{
    const OrderResponseEntity page = response({mainOrder(5, QStringLiteral("pending"))});
    struct Case {
        const char* name;
        std::any extra;
        std::optional<QString> text;
        bool seeded;
    };
    const Case cases[] = {
        {"none", std::any{}, std::nullopt, false},
        {"its own", OrdersPageArgs{QStringLiteral("9"), nullptr}, QStringLiteral("9"), false},
        {"a jump with the found page", GlobalSearchPrefill{QStringLiteral("1001"), page}, QStringLiteral("1001"), true},
        {"a jump without a page", GlobalSearchPrefill{QStringLiteral("1001"), {}}, QStringLiteral("1001"), false},
        {"a plain text is not this page's", QStringLiteral("1001"), std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouterState r;
        r.extra = c.extra;
        const OrdersPageArgs args = ordersPageArgsOf(r);
        EXPECT_EQ(args.searchText, c.text);
        // Fatal, so the seed is only read below when it is there as expected.
        ASSERT_EQ(args.seedResponse != nullptr, c.seeded);
        if (c.seeded) {
            EXPECT_EQ(args.seedResponse->orders.size(), page.orders.size());
        }
    }
}

TEST(OrdersPageStart, APageSendsItsFirstEventsToItsOwnNewContainer)
{
    OrdersPageWindow w;
    answerStart(*w.repo);
    w.open(1280, {QStringLiteral("  77 "), nullptr});
    // At least two: the container may have logged follow-up events by the time the window has
    // settled.
    ASSERT_GE(w.log->events.size(), 2);
    EXPECT_EQ(w.log->events.value(0), OrdersEvent::LoadConfig{}.toString());
    EXPECT_EQ(w.log->events.value(1), OrdersEvent::SearchOrders{QStringLiteral("77")}.toString());
    EXPECT_EQ(w.repo->configCalls, 1);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !w.repo->orderCalls.empty(); }));
    // The first request for orders already carries the search, so no unfiltered list is fetched
    // ahead of it.
    EXPECT_EQ(w.repo->orderCalls.front().search, QStringLiteral("77"));
}

TEST(OrdersPageStart, ClosingThePageClosesItsContainer)
{
    OrdersPageWindow w;
    answerStart(*w.repo);
    w.open(1280);
    std::weak_ptr<OrdersBloc> bloc = w.page->bloc();
    // Keeps the container alive past its page, so that it can be asked whether it was closed.
    // Being released would not prove that.
    auto held = bloc.lock();
    delete w.page;
    // The window's destructor deletes this pointer again, so it has to be null by then.
    w.page = nullptr;
    EXPECT_TRUE(held->isClosed());
}

// The limit itself is wide: 920 passes and 919.9 does not. The second half crosses it on a living
// page, where only the shell may be exchanged.
TEST(OrdersShell, WideFrom920AndCompactBelow)
{
    EXPECT_TRUE(ordersUseWideShell(920));
    EXPECT_FALSE(ordersUseWideShell(919.9));
    EXPECT_TRUE(ordersUseWideShell(1280));

    OrdersPageWindow w;
    answerStart(*w.repo);
    w.open(920);
    ASSERT_TRUE(w.page->shell()->isWide());
    EXPECT_NE(w.find<OrdersWideShell>(), nullptr);
    auto* before = &w.bloc();
    // Gives the container a value other than its starting one, so a container made anew during the
    // swap would be noticed.
    w.bloc().add(OrdersEvent::SelectDataset{OrderDataset::subOrders});

    w.window.resize(919, 800);
    // Also carries out the deferred delete of the old shell; without it the wide shell could still
    // be found below.
    w.settle();
    EXPECT_FALSE(w.page->shell()->isWide());
    EXPECT_NE(w.find<OrdersMobileShell>(), nullptr);
    EXPECT_EQ(w.find<OrdersWideShell>(), nullptr);
    // The container and what it holds stay across the swap.
    EXPECT_EQ(&w.bloc(), before);
    EXPECT_EQ(w.bloc().state().activeDataset, OrderDataset::subOrders);
}

// The second part keeps its leading space and gets four dots: "Orders List" becomes "Orders" and "
// List....". A title with no space, or with its only space in front, stays whole, since a split
// would leave one part empty.
TEST(OrdersShell, TheTitleSplitsAtItsLastSpace)
{
    EXPECT_EQ(ordersTitleParts(QStringLiteral("Orders List")), std::pair(QStringLiteral("Orders"), QStringLiteral(" List....")));
    EXPECT_EQ(ordersTitleParts(QStringLiteral("قائمة الطلبات")), std::pair(QStringLiteral("قائمة"), QStringLiteral(" الطلبات....")));
    EXPECT_EQ(ordersTitleParts(QStringLiteral("Orders")), std::pair(QStringLiteral("Orders"), QString()));
    EXPECT_EQ(ordersTitleParts(QStringLiteral(" Orders")), std::pair(QStringLiteral(" Orders"), QString()));
}

TEST(OrdersShell, TheKitchenViewHidesTheStatusTabsAndTheDatasetToggleButNotTheViewToggle)
{
    // A named empty widget in place of the kitchen board, enough to see that the shell asked for
    // this body and put it in.
    OrdersBodyFactory kitchen = [](const OrdersBodyContext&, QWidget* parent) {
        auto* w = new QWidget(parent);
        w->setObjectName(QStringLiteral("kitchenBoard"));
        return w;
    };
    OrdersPageParts parts;
    parts.kitchenView = kitchen;
    OrdersPageWindow w;
    answerStart(*w.repo);
    w.open(1280, {}, parts);
    auto* shell = w.find<OrdersWideShell>();
    ASSERT_NE(shell, nullptr);
    EXPECT_NE(shell->statusTabs(), nullptr);
    EXPECT_NE(shell->titleBar()->datasetToggle(), nullptr);
    EXPECT_NE(w.find<QWidget>(QStringLiteral("ordersCardsView")), nullptr);
    // The address is compared after the change of view, to tell a page window that was kept from
    // an equal new one.
    ui::CursorPageWindow* window = &shell->split()->pageWindow();

    // Changing to the kitchen view loads orders again, so an answer has to be ready for it.
    w.repo->orders.answer(response({}));
    w.bloc().add(OrdersEvent::SetView{OrderView::kitchen});
    w.settle();
    EXPECT_EQ(shell->statusTabs(), nullptr);
    EXPECT_EQ(shell->titleBar()->datasetToggle(), nullptr);
    EXPECT_NE(w.find<OrdersViewToggle>(), nullptr);
    EXPECT_NE(w.find<QWidget>(QStringLiteral("kitchenBoard")), nullptr);
    // The split and its page window outlive a change of view.
    EXPECT_EQ(&shell->split()->pageWindow(), window);
}

TEST(OrdersShell, TheFooterReloadsTheConfigurationThenTheTab)
{
    OrdersPageWindow w;
    answerStart(*w.repo);
    w.open(1280);
    // Drops the start events, which would otherwise stand at the head of the log and pass for the
    // reload's.
    w.log->events.clear();
    w.repo->config.answer(simpleConfig());
    w.repo->orders.answer(response({}));
    w.find<OrdersWideShell>()->reload();
    ASSERT_GE(w.log->events.size(), 2);
    EXPECT_EQ(w.log->events.value(0), OrdersEvent::LoadConfig{}.toString());
    // The load is marked as a refresh, unlike the one a page starts with.
    EXPECT_EQ(w.log->events.value(1), loadTab(true));
}

// The numbers come from the totals in the answer, 7 and 5, and not from its single row. "All" has
// no total of its own and is shown as 7 + 5 = 12.
TEST(OrdersHeader, TheDatasetToggleCountsAllAsOrdersPlusSubOrders)
{
    OrdersPageWindow w;
    answerStart(*w.repo, response({mainOrder(1, QStringLiteral("pending"))}, 7, 5));
    w.open(1280);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.bloc().state().dataSetCount(OrderDataset::orders) == 7; }));
    w.settle();
    auto* toggle = w.find<OrdersDatasetToggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->segment(OrderDataset::all)->count(), 12);
    EXPECT_EQ(toggle->segment(OrderDataset::orders)->count(), 7);
    EXPECT_EQ(toggle->segment(OrderDataset::subOrders)->count(), 5);
    EXPECT_EQ(toggle->segment(OrderDataset::subOrders)->label(), QStringLiteral("Sub Orders"));
    EXPECT_TRUE(toggle->segment(OrderDataset::all)->isSelected());
}

TEST(OrdersHeader, ASelectedControlSendsNothingAndAnotherSendsOneEvent)
{
    OrdersPageWindow w;
    answerStart(*w.repo);
    w.open(1280);
    // The tabs are built from the configuration, so until it has arrived there is nothing to tap.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.bloc().state().config != nullptr; }));
    w.settle();
    auto* toggle = w.find<OrdersDatasetToggle>();
    auto* tabs = w.find<OrdersStatusTabs>();
    auto* view = w.find<OrdersViewToggle>();
    ASSERT_TRUE(toggle && tabs && view);
    ASSERT_FALSE(tabs->tabs().isEmpty());

    // From here on the log holds only what the taps cause.
    w.log->events.clear();
    toggle->segment(OrderDataset::all)->tap();
    tabs->tabs().first()->tap(); // "all", the active tab
    // Aims at the middle of segment 0, the view already shown, so this click must stay as silent
    // as the two taps above.
    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(view->toggle()->segmentRect(0).center()),
                      QPointF(view->toggle()->mapToGlobal(view->toggle()->segmentRect(0).center())), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->toggle(), &press);
    EXPECT_TRUE(w.log->events.isEmpty()) << w.log->events.join(QLatin1Char('\n')).toStdString();

    // Two answers, one for the tab chosen next and one for the dataset after it.
    w.repo->orders.answer(response({}));
    w.repo->orders.answer(response({}));
    OrdersHeaderTab* pending = nullptr;
    // Found by its key and not by its label, which changes with the language.
    for (auto* t : tabs->tabs())
        if (t->property("tabKey").toString() == QLatin1String("pending"))
            pending = t;
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->label(), QStringLiteral("Pending"));
    pending->tap();
    // The container's own follow-up load comes after the one event the tab sent.
    EXPECT_EQ(w.log->events.value(0), OrdersEvent::SelectTab{QStringLiteral("pending")}.toString());
    // Counting by kind ignores the follow-up load and still catches a tab that sends its event
    // twice.
    EXPECT_EQ(w.log->named(QStringLiteral("selectTab")).size(), 1);
    w.settle();
    w.log->events.clear();
    w.find<OrdersDatasetToggle>()->segment(OrderDataset::orders)->tap();
    EXPECT_EQ(w.log->events.value(0), OrdersEvent::SelectDataset{OrderDataset::orders}.toString());
    EXPECT_EQ(w.log->named(QStringLiteral("selectDataset")).size(), 1);
}

// The text is label, colon, count, with no space between. "processing" is absent from the answer's
// counts and still gets a chip, reading 0.
TEST(OrdersHeader, CompactChipsReadLabelColonCountWithAMissingKeyAsZero)
{
    TabCounts counts;
    counts.set(QStringLiteral("pending"), 3);
    EXPECT_EQ(compactBadgeText(QStringLiteral("Pending"), counts, QStringLiteral("pending")), QStringLiteral("Pending:3"));
    EXPECT_EQ(compactBadgeText(QStringLiteral("Ready"), counts, QStringLiteral("ready")), QStringLiteral("Ready:0"));

    OrdersPageWindow w;
    answerStart(*w.repo, response({}, 3, 0, {{QStringLiteral("pending"), 3}}));
    w.open(600);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.bloc().state().scope().counts.value(QStringLiteral("pending")) == 3; }));
    w.settle();
    auto* badges = w.find<OrdersCompactStatusBadges>();
    ASSERT_NE(badges, nullptr);
    QStringList texts;
    for (auto* chip : badges->chips())
        texts << chip->findChild<QLabel*>()->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Pending:3"))) << texts.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Processing:0"))) << texts.join(QLatin1Char(',')).toStdString();

    // The selected chip ("all") sends nothing; another one sends its key.
    w.log->events.clear();
    w.repo->orders.answer(response({}));
    for (auto* chip : badges->chips()) {
        if (chip->isSelected()) {
            // A left-button release inside the chip stands for a tap.
            QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(chip, &up);
        }
    }
    EXPECT_TRUE(w.log->events.isEmpty()) << w.log->events.join(QLatin1Char('\n')).toStdString();
}

// A live frame carries the counts: the strips keep their widgets and show the new numbers.
TEST(OrdersHeader, LiveCountsChangeTheNumbersOnTheSameTabs)
{
    // One width for each shell, since the wide and the compact header have different strips for
    // the same numbers.
    for (const int width : {1280, 600}) {
        SCOPED_TRACE(width);
        OrdersPageWindow w;
        answerStart(*w.repo, response({mainOrder(1, QStringLiteral("pending"))}, 7, 5, {{QStringLiteral("pending"), 3}}));
        w.open(width);
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.bloc().state().dataSetCount(OrderDataset::orders) == 7; }));
        w.settle();
        // Weak pointers to each segment, tab and chip. One that was replaced reads as null after
        // the frames, even if the new one looks the same.
        QList<QPointer<QWidget>> before;
        auto* toggle = w.find<OrdersDatasetToggle>();
        auto* tabs = w.find<OrdersStatusTabs>();
        auto* compactDatasets = w.find<OrdersCompactDatasetTabs>();
        auto* badges = w.find<OrdersCompactStatusBadges>();
        QList<OrdersStateView*> strips;
        if (width > 920) {
            ASSERT_TRUE(toggle && tabs);
            strips = {toggle, tabs};
            for (OrderDataset d : {OrderDataset::all, OrderDataset::orders, OrderDataset::subOrders})
                before << toggle->segment(d);
            for (auto* t : tabs->tabs())
                before << t;
        } else {
            ASSERT_TRUE(compactDatasets && badges);
            strips = {compactDatasets, badges};
            for (OrderDataset d : {OrderDataset::all, OrderDataset::orders, OrderDataset::subOrders})
                before << compactDatasets->tab(d);
            for (auto* c : badges->chips())
                before << c;
        }
        // How often each strip had been built before the first frame. Equal numbers afterwards
        // mean that the counts were changed in place.
        QList<int> builds;
        for (auto* v : strips)
            builds << v->builds();

        // Ten frames: a new order each, the last one counting 13 pending.
        for (int i = 0; i < 10; ++i) {
            // Frame i brings order 100 + i and a pending count of 4 + i, so the last frame leaves
            // 4 + 9 = 13 pending.
            w.realtime->emitMessage(OrderRealtimeMessage{QStringLiteral("flutter-order-created"), QString(),
                                                         mainOrder(100 + i, QStringLiteral("pending")), 100 + i,
                                                         StatusCounts{{QStringLiteral("pending"), 4 + i}}});
            // Settling inside the loop makes the strips take each frame by itself; ten frames
            // handled at once could hide a rebuild for each one.
            w.settle();
        }
        // The 7 orders at the start and ten created ones.
        ASSERT_EQ(w.bloc().state().dataSetCount(OrderDataset::orders), 17);
        for (int i = 0; i < strips.size(); ++i)
            EXPECT_EQ(strips[i]->builds(), builds[i]) << "strip " << i << " was built again";
        for (const auto& p : before)
            EXPECT_TRUE(p) << "a tab of the strip was replaced";
        if (width > 920) {
            // 17 orders and the 5 sub orders, which the frames did not touch.
            EXPECT_EQ(toggle->segment(OrderDataset::all)->count(), 22);
            EXPECT_EQ(toggle->segment(OrderDataset::orders)->count(), 17);
            // Checks the badge's text as well as the stored count, since the number could be kept
            // without being redrawn.
            EXPECT_EQ(toggle->segment(OrderDataset::orders)->findChild<ui::AppCountBadge*>()->text(), QStringLiteral("17"));
        } else {
            EXPECT_EQ(compactDatasets->tab(OrderDataset::orders)->count(), 17);
            QStringList texts;
            for (auto* chip : badges->chips())
                texts << chip->findChild<QLabel*>()->text();
            EXPECT_TRUE(texts.contains(QStringLiteral("Pending:13"))) << texts.join(QLatin1Char(',')).toStdString();
        }
    }
}

// The counterpart of the live counts: a changed selection does rebuild a strip, but once, and only
// the strip it belongs to.
TEST(OrdersHeader, ANewTabOrDatasetBuildsTheStripsAgain)
{
    OrdersPageWindow w;
    answerStart(*w.repo, response({mainOrder(1, QStringLiteral("pending"))}, 7, 5));
    w.open(1280);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.bloc().state().config != nullptr; }));
    w.settle();
    auto* toggle = w.find<OrdersDatasetToggle>();
    auto* tabs = w.find<OrdersStatusTabs>();
    ASSERT_TRUE(toggle && tabs);
    const int toggleBuilds = toggle->builds();
    const int tabBuilds = tabs->builds();
    QPointer<OrdersHeaderTab> firstTab = tabs->tabs().value(0);

    w.repo->orders.answer(response({}));
    w.bloc().add(OrdersEvent::SelectTab{QStringLiteral("pending")});
    w.settle();
    EXPECT_EQ(tabs->builds(), tabBuilds + 1);
    // The old tabs are destroyed and not just hidden, so pointers to them must not be kept across
    // a change of tab.
    EXPECT_FALSE(firstTab) << "the old strip went";
    // A new tab leaves the dataset as it was, so the toggle has no reason to be built again.
    EXPECT_EQ(toggle->builds(), toggleBuilds);
    // Just one tab may be selected, the one with the chosen key.
    for (auto* t : tabs->tabs())
        EXPECT_EQ(t->isSelected(), t->property("tabKey").toString() == QLatin1String("pending"));

    QPointer<OrdersHeaderTab> allSegment = toggle->segment(OrderDataset::all);
    w.repo->orders.answer(response({}));
    w.bloc().add(OrdersEvent::SelectDataset{OrderDataset::orders});
    w.settle();
    EXPECT_EQ(toggle->builds(), toggleBuilds + 1);
    EXPECT_FALSE(allSegment);
    EXPECT_TRUE(toggle->segment(OrderDataset::orders)->isSelected());
}

TEST(OrdersHeader, StripsShowPlaceholdersUntilTheConfigurationThenTheDefaultsAfterAFailure)
{
    OrdersPageWindow w;
    // A held answer keeps the configuration loading until it is released, and what it then
    // delivers is a failure.
    auto hold = w.repo->config.held(fail(Failure::serverError()));
    w.repo->orders.answer(response({}));
    w.open(1280);
    auto* tabs = w.find<OrdersStatusTabs>();
    ASSERT_NE(tabs, nullptr);
    // Eight placeholders in the wide strip; the compact one below has five. Real tabs are absent
    // while they show.
    EXPECT_EQ(tabs->skeletonCount(), 8);
    EXPECT_TRUE(tabs->tabs().isEmpty());

    w.window.resize(600, 800);
    w.settle();
    auto* badges = w.find<OrdersCompactStatusBadges>();
    ASSERT_NE(badges, nullptr);
    EXPECT_EQ(badges->skeletonCount(), 5);

    hold->release();
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.bloc().state().configStatus != SchemaStatus::loading; }));
    w.settle();
    EXPECT_EQ(badges->skeletonCount(), 0);
    QStringList keys;
    for (auto* chip : badges->chips())
        keys << chip->property("tabKey").toString();
    // "canceled" is not among the statuses of simpleConfig, so these tabs can only be the built-in
    // defaults.
    EXPECT_EQ(keys, (QStringList{"all", "pending", "processing", "ready", "delivered", "canceled"}));
}

TEST(OrdersMobileList, DaysAreDividedAfterTheFirstGroup)
{
    OrdersPageWindow w;
    const QDate a(2026, 1, 15), b(2026, 1, 14);
    // Groups are runs of neighbouring orders with one day, not distinct days: 1 and 2, then 3,
    // then 4. Order 4 starts a third group although its day was seen before, because the list
    // keeps the answer's order.
    answerStart(*w.repo, response({orderOn(1, a), orderOn(2, a), orderOn(3, b), orderOn(4, a)}, 4));
    w.open(600);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.find<OrdersMobileScrollableList>() != nullptr; }));
    // A, B, A: no divider before the first group, one before each later one.
    EXPECT_EQ(w.find<OrdersMobileScrollableList>()->dividerCount(), 2);
}

// A row added above the reader would push the content down. The test notes the first visible card
// and its position, and expects both unchanged while the cards already made are kept.
TEST(OrdersMobileList, ALiveNewOrderJoinsTheHeadWhileTheOtherCardsAndTheScrollStay)
{
    OrdersPageWindow w;
    const QDate day(2026, 1, 15);
    QList<OrderPtr> many;
    for (int i = 1; i <= 15; ++i)
        many << orderOn(i, day);
    answerStart(*w.repo, response(many, 15));
    w.open(600, {}, {}, false, QStringLiteral("en"), 700);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.find<OrdersMobileScrollableList>() != nullptr; }));
    auto* list = w.find<OrdersMobileScrollableList>();
    QScrollBar* bar = list->scrollArea()->verticalScrollBar();
    // The list must be long enough to scroll by 300, or the position would be cut short and the
    // test would prove little.
    ASSERT_GT(bar->maximum(), 300);
    bar->setValue(300);
    w.settle();
    // The reader's place: the first card they see and where it stands in the view.
    const auto place = [&]() -> std::pair<qint64, int> {
        // Rows with an empty rectangle are passed over, as are those that end above the view. The
        // first one left may be cut by the top edge, in which case its top is negative.
        for (const OrderPtr& o : list->rows()->entries())
            if (const QRect r = list->rows()->rowRect(list->rows()->rowOf(compactRowKey(*o))); !r.isEmpty() && r.bottom() >= 0)
                return {o->id, r.top()};
        // No row in view; the check on the first reading rules this out.
        return {-1, 0};
    };
    const auto seen = place();
    ASSERT_NE(seen.first, -1);
    QHash<qint64, QWidget*> before;
    // cardOf gives null for orders without a card at the moment, so only cards that exist are
    // remembered and compared.
    for (const OrderPtr& o : many)
        if (QWidget* c = list->cardOf(*o))
            before.insert(o->id, c);
    ASSERT_FALSE(before.isEmpty());
    const auto labelOf = [](QWidget* card) {
        auto* l = card ? card->findChild<QLabel*>() : nullptr;
        return l ? l->text() : QString();
    };

    w.realtime->emitMessage(OrderRealtimeMessage{QStringLiteral("flutter-order-created"), QString(), orderOn(100, day), 100,
                                                 StatusCounts{{QStringLiteral("pending"), 16}}});
    w.settle();
    ASSERT_EQ(w.find<OrdersMobileScrollableList>(), list) << "the list on screen takes the change";
    ASSERT_EQ(list->rows()->entries().size(), 16);
    EXPECT_EQ(list->rows()->entries().first()->id, 100);
    for (const OrderPtr& o : many)
        if (QWidget* now = list->cardOf(*o); now && before.contains(o->id)) {
            EXPECT_EQ(now, before.value(o->id)) << "order " << o->id << " keeps its card";
        }
    // Compares the id and the pixel position, so the scroll value must have grown by just the
    // height that was added above.
    EXPECT_EQ(place(), seen) << "the reader stays where they were";
    // The new order has the same day as the others, so there is still one group.
    EXPECT_EQ(list->dividerCount(), 0);
    // The new card is at the head, out of view until now, so the list is scrolled there before its
    // text is read.
    bar->setValue(0);
    w.settle();
    EXPECT_EQ(labelOf(list->cardOf(*list->rows()->entries().first())), QStringLiteral("#100"));
}

namespace {

// Compact cards that count how many were made; the day of order i is i / 10 days back.
struct CountedCards {
    // Counts creations and is not lowered when a card is destroyed, so a card made again shows up
    // as one more.
    int made = 0;
    OrdersPageParts parts()
    {
        OrdersPageParts p;
        // The factory keeps a pointer to this object, so it has to outlive the page. The tests
        // declare it before their window for that reason.
        p.compactCard = [this](const OrderPtr& o, std::function<void()>, QWidget* parent) -> QWidget* {
            ++made;
            auto* c = new QLabel(QStringLiteral("#%1").arg(o->id), parent);
            c->setObjectName(QStringLiteral("countedCard"));
            // A fixed height bounds how many cards fit: fewer than eight in a view 700 high, which
            // gives the limits in the tests their meaning.
            c->setFixedHeight(90);
            return c;
        };
        return p;
    }
};

// Ten orders to a day, newest first: ids 1 to 10 are on 15 January, 11 to 20 on the 14th. The 1 is
// taken off first so that id 10 still belongs to the first day.
QDate dayOf(qint64 id)
{
    return QDate(2026, 1, 15).addDays(-(id - 1) / 10);
}

// Both ends are included, so 21 to 520 gives 500 orders.
QList<OrderPtr> ordersFrom(qint64 first, qint64 last)
{
    QList<OrderPtr> out;
    for (qint64 i = first; i <= last; ++i)
        out << orderOn(i, dayOf(i));
    return out;
}

// Counts the cards that exist in the window, whether or not the list still knows them. Equal to
// the list's own number, it shows that no dropped card was left behind.
qsizetype aliveCards(const OrdersPageWindow& w)
{
    return w.window.findChildren<QWidget*>(QStringLiteral("countedCard")).size();
}

QStringList cardTexts(const OrdersMobileScrollableList& list)
{
    QStringList out;
    // The cast holds only for pages opened with the counting card factory, whose cards are plain
    // labels.
    for (QWidget* c : list.cards())
        out << static_cast<QLabel*>(c)->text();
    return out;
}

// The compact page over a thousand loaded orders; the list it shows.
OrdersMobileScrollableList* openThousand(OrdersPageWindow& w, CountedCards& counted)
{
    answerStart(*w.repo, response(ordersFrom(1, 1000), 1000));
    w.open(600, {}, counted.parts(), false, QStringLiteral("en"), 700);
    // The result is not checked here. If the list doesn't appear in time, the function returns
    // null, and each caller has to check for that.
    tavrin::testing::waitUntil([&] { return w.find<OrdersMobileScrollableList>() != nullptr; });
    return w.find<OrdersMobileScrollableList>();
}

} // namespace

TEST(OrdersMobileList, OneLiveChangeOnAThousandLoadedOrdersMakesOneRowInPlace)
{
    CountedCards counted;
    OrdersPageWindow w;
    auto* list = openThousand(w, counted);
    ASSERT_NE(list, nullptr);
    // A thousand orders at ten a day make 100 groups, and the first has no divider.
    EXPECT_EQ(list->dividerCount(), 99);
    EXPECT_LT(counted.made, 40) << "only the cards in view and a margin are made, not one per loaded order";
    EXPECT_EQ(aliveCards(w), list->cards().size());
    const auto byText = [&] {
        QHash<QString, QWidget*> out;
        // Keyed by text, because a card's place in the list shifts when an order moves to the
        // head.
        for (QWidget* c : list->cards())
            out.insert(static_cast<QLabel*>(c)->text(), c);
        return out;
    };
    const QHash<QString, QWidget*> shown = byText();
    const int opened = counted.made;

    // Order 2 changes (and goes to the head): its card alone is made again, every other stays.
    w.realtime->emitMessage(OrderRealtimeMessage{QStringLiteral("flutter-order-updated"), QStringLiteral("pending"),
                                                 orderOn(2, dayOf(2)), 2, std::nullopt});
    w.settle();
    ASSERT_EQ(w.find<OrdersMobileScrollableList>(), list);
    // One card more than at the start: neither the move nor the shifted rows may cause others to
    // be made.
    EXPECT_EQ(counted.made, opened + 1);
    EXPECT_EQ(cardTexts(*list).mid(0, 3), (QStringList{"#2", "#1", "#3"}));
    const QHash<QString, QWidget*> after = byText();
    EXPECT_EQ(after.size(), shown.size());
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (it.key() == QLatin1String("#2")) {
            // The order's contents changed, so its old card may not be reused.
            EXPECT_NE(it.value(), shown.value(it.key()));
        } else if (shown.contains(it.key())) {
            // Only cards present both times are compared; one that came into view through the move
            // has no earlier self.
            EXPECT_EQ(it.value(), shown.value(it.key())) << it.key().toStdString();
        }
    }
    EXPECT_EQ(aliveCards(w), after.size());
}

TEST(OrdersMobileList, OneLiveChangeOnANewDayAddsOneRowAndItsDividerInPlace)
{
    CountedCards counted;
    OrdersPageWindow w;
    auto* list = openThousand(w, counted);
    ASSERT_NE(list, nullptr);
    const int opened = counted.made;
    const auto dividers = [&] {
        QStringList out;
        for (auto* d : w.window.findChildren<OrderDayDivider*>())
            if (d->isVisible())
                out << d->label();
        return out;
    };
    const QStringList shownBefore = dividers();

    // A newer day at the head: its order has no divider, the day it comes before gets one.
    w.realtime->emitMessage(OrderRealtimeMessage{QStringLiteral("flutter-order-created"), QString(),
                                                 orderOn(2000, QDate(2026, 1, 16)), 2000, std::nullopt});
    w.settle();
    ASSERT_EQ(w.find<OrdersMobileScrollableList>(), list);
    // Orders of 16 January now form the first group, so the 15th, first until now, gets a divider:
    // 99 + 1.
    EXPECT_EQ(list->dividerCount(), 100);
    EXPECT_EQ(counted.made, opened + 1) << "the new order's card only";
    EXPECT_EQ(cardTexts(*list).value(0), QStringLiteral("#2000"));
    EXPECT_EQ(dividers().size(), shownBefore.size() + 1);

    // It goes again: so does the divider of the day after it.
    w.realtime->emitMessage(OrderRealtimeMessage{QStringLiteral("flutter-order-deleted"), QStringLiteral("pending"), nullptr,
                                                 2000, std::nullopt});
    w.settle();
    // With the 16th gone, the 15th is first again and loses its divider.
    EXPECT_EQ(list->dividerCount(), 99);
    EXPECT_EQ(cardTexts(*list).value(0), QStringLiteral("#1"));
    EXPECT_EQ(dividers(), shownBefore);
    // Removing a row makes no card: those already there move back up.
    EXPECT_EQ(counted.made, opened + 1);
}

TEST(OrdersMobileList, OneLiveChangeOfANextPageMakesOnlyTheRowsInViewInPlace)
{
    CountedCards counted;
    OrdersPageWindow w;
    // Twenty rows of 520 and a cursor. Twenty cards of 90 are taller than the view, so the next
    // page waits for a scroll to the end.
    answerStart(*w.repo, response(ordersFrom(1, 20), 520, std::nullopt, {}, QStringLiteral("c2")));
    w.open(600, {}, counted.parts(), false, QStringLiteral("en"), 700);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.find<OrdersMobileScrollableList>() != nullptr; }));
    auto* list = w.find<OrdersMobileScrollableList>();
    const int opened = counted.made;
    // The remaining 500 orders arrive as one page, the heaviest single change these tests give the
    // list.
    w.repo->orders.answer(response(ordersFrom(21, 520), 520));
    QScrollBar* bar = list->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_TRUE(tavrin::testing::waitUntil([&] {
        // Settling within the condition keeps events flowing while waiting, so the load that the
        // scroll started can finish.
        w.settle();
        return w.bloc().state().scope().currentList().itemsOrEmpty().size() == 520;
    }));
    w.settle();
    ASSERT_EQ(w.find<OrdersMobileScrollableList>(), list);
    // Subtracting the cards made on opening leaves those caused by the new page.
    EXPECT_LT(counted.made - opened, 40) << "the next page's cards in view only, not its 500";
    EXPECT_LT(aliveCards(w), 60);
    EXPECT_EQ(aliveCards(w), list->cards().size());
}

TEST(OrdersMobileList, DayLabelsFollowTheTimeAtTheNextChange)
{
    OrdersPageWindow w;
    // Takes an exact time, which orderOn can't, as it places its orders at 09:00.
    const auto orderAt = [](qint64 id, const QDateTime& at) {
        return std::make_shared<const OrderEntity>(id, std::nullopt, QStringLiteral("pending"), Labels{}, at,
                                                   QList<OrderItemEntity>{}, std::make_unique<MainOrderDetails>(),
                                                   std::nullopt, false);
    };
    // Ten-minute bands, as "10 min ago" is.
    OrdersPageParts parts;
    // The label is the age in whole bands of 600 seconds, read from the fake clock at each call.
    // Ages 0 and 300 both give "0", so the two orders begin in one group.
    parts.dayLabel = [&w](const OrderEntity& o, bool) { return QString::number(o.createdAt.secsTo(w.time.now()) / 600); };
    const QDateTime t0 = w.time.now();
    answerStart(*w.repo, response({orderAt(1, t0), orderAt(2, t0.addSecs(-300))}, 2));
    w.open(600, {}, parts);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.find<OrdersMobileScrollableList>() != nullptr; }));
    auto* list = w.find<OrdersMobileScrollableList>();
    EXPECT_EQ(list->dividerCount(), 0);

    // Five minutes on, order 1 is 300 seconds old and still "0", but order 2 is 600 seconds old
    // and becomes "1". The labels are only worked out again when the message below changes the
    // list.
    w.time.advance(5 * 60 * 1000);
    w.realtime->emitMessage(OrderRealtimeMessage{QStringLiteral("flutter-order-created"), QString(), orderAt(3, w.time.now()), 3,
                                                 std::nullopt});
    w.settle();
    ASSERT_EQ(w.find<OrdersMobileScrollableList>(), list);
    ASSERT_EQ(list->rows()->entries().size(), 3);
    // From the head the labels read 0, 0, 1, so the one divider stands before order 2.
    EXPECT_EQ(list->dividerCount(), 1) << "order 2 is ten minutes old now, the others are not";
}

// Reaching the end sends a load and then blocks further ones for 800 ms. The second call comes
// after 500 ms and is swallowed; the third, at 600 of 1000, is too far from the end to count.
TEST(OrdersMobileList, TwoScrollsToTheEndWithin800MsSendOneLoadMore)
{
    OrdersPageWindow w;
    // Fifteen orders fill the window, so the list does not ask for more by itself and upset the
    // count.
    QList<OrderPtr> many;
    for (int i = 1; i <= 15; ++i)
        many << orderOn(i, QDate(2026, 1, 15));
    answerStart(*w.repo, response(many, 40, std::nullopt, {}, QStringLiteral("c2")));
    w.open(600, {}, {}, false, QStringLiteral("en"), 700);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.find<OrdersMobileScrollableList>() != nullptr; }));
    auto* list = w.find<OrdersMobileScrollableList>();
    // Held, so the list does not switch to loading more and drop the guard under test.
    auto hold = w.repo->orders.held(response({}));
    w.log->events.clear();
    list->onScroll(1000, 1000);
    w.time.advance(500);
    list->onScroll(1000, 1000);
    list->onScroll(600, 1000); // not near the end
    w.settle();
    EXPECT_EQ(w.log->named(QStringLiteral("loadMore")).size(), 1);
    EXPECT_EQ(w.log->named(QStringLiteral("loadMore")).value(0), OrdersEvent::LoadMore{}.toString());
    // Lets the held request finish while the window and its container still exist.
    hold->release();
}

// Two cards can't fill a window 900 high, so there is nothing to scroll and no scroll could ask
// for more. The list has to do so itself, but only when a cursor says that more remain.
TEST(OrdersMobileList, AShortFirstPageAsksForTheNextByItselfOnlyWhileMoreRemain)
{
    for (const bool more : {true, false}) {
        OrdersPageWindow w;
        answerStart(*w.repo, response({orderOn(1, QDate(2026, 1, 15)), orderOn(2, QDate(2026, 1, 15))}, more ? 40 : 2,
                                      std::nullopt, {}, more ? std::optional<QString>(QStringLiteral("c2")) : std::nullopt));
        // Holding the next page keeps its answer from changing the list before the requests are
        // counted.
        auto hold = w.repo->orders.held(response({}));
        w.open(600, {}, {}, false, QStringLiteral("en"), 900);
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.find<OrdersMobileScrollableList>() != nullptr; }));
        w.settle();
        EXPECT_EQ(w.log->named(QStringLiteral("loadMore")).size(), more ? 1 : 0) << (more ? "more remain" : "the last page");
        hold->release();
    }
}

TEST(OrdersMobileList, NoLoadMoreWhileTheListIsLoadingMore)
{
    auto repo = std::make_shared<FakeOrdersRepository>();
    auto log = std::make_shared<EventLog>();
    BlocObserver::install(log);
    auto bloc = std::make_shared<OrdersBloc>(useCasesOver(repo), std::make_shared<OrdersRealtimeService>(), OrdersOptionPrefetch{});
    auto parts = std::make_shared<OrdersPageParts>();
    // Declared before the list, which is therefore destroyed first and doesn't outlive the clock
    // its parts point to.
    tavrin::testing::FakeTime time;
    parts->clock = &time;
    // The list is built without a page, because the last argument can then say outright that more
    // is being loaded.
    OrdersMobileScrollableList list(bloc, parts, {orderOn(1, QDate(2026, 1, 15))}, true);
    list.onScroll(1000, 1000);
    // Gives an event that was put off to the event loop the chance to show up before the log is
    // found empty.
    QApplication::processEvents();
    EXPECT_TRUE(log->named(QStringLiteral("loadMore")).isEmpty());
    // No window fixture is used here, so the observer has to be removed by hand, or it would go on
    // hearing the next tests.
    BlocObserver::install(nullptr);
}

TEST(OrdersMobileList, ARefreshThatGetsNoAnswerClosesAfterEightSeconds)
{
    OrdersPageWindow w;
    answerStart(*w.repo, response({orderOn(1, QDate(2026, 1, 15))}, 1));
    w.open(600);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.find<OrdersMobileScrollableList>() != nullptr; }));
    auto* list = w.find<OrdersMobileScrollableList>();
    // The refresh gets no answer while this is held, which leaves the time limit as its only way
    // to end.
    auto hold = w.repo->orders.held(response({orderOn(1, QDate(2026, 1, 15))}, 1));
    w.log->events.clear();
    list->refresh();
    // The event is logged before anything is settled, so refresh() sends it directly.
    EXPECT_EQ(w.log->events.value(0), loadTab(true));
    w.settle();
    // The list may be replaced by its loader; a refresh still standing ends on time.
    if (auto* still = w.find<OrdersMobileScrollableList>(); still == list) {
        EXPECT_TRUE(list->isRefreshing());
        // Checks both sides of the limit: still refreshing at 7999 ms, ended at 8000.
        w.time.advance(7999);
        EXPECT_TRUE(list->isRefreshing());
        w.time.advance(1);
        EXPECT_FALSE(list->isRefreshing());
    }
    hold->release();
}

TEST(OrdersMobileList, ATappedCardSelectsItsOrderAndClosingTheDetailClearsIt)
{
    std::function<void()> closeDetail;
    OrderPtr opened;
    OrdersPageParts parts;
    // Stands in for opening the mobile page and keeps the callback, so the test decides when the
    // detail closes. The captured variables are declared before the window and so outlive the page
    // that holds this function.
    parts.openMobileDetail = [&](QWidget*, std::shared_ptr<OrdersBloc>, OrderPtr order, std::function<void()> onClosed) {
        opened = order;
        closeDetail = std::move(onClosed);
    };
    OrdersPageWindow w;
    answerStart(*w.repo, response({orderOn(9, QDate(2026, 1, 15))}, 1));
    w.open(600, {}, parts);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.find<OrdersMobileScrollableList>() != nullptr; }));
    auto* card = w.find<QWidget>(QStringLiteral("ordersCompactCard"));
    ASSERT_NE(card, nullptr);
    // The detail request is answered with a failure; opening the page and selecting the order must
    // not depend on it.
    w.repo->detail.answer(fail(Failure::serverError()));
    w.log->events.clear();
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(card, &up);
    EXPECT_TRUE(w.log->events.isEmpty()); // after the frame
    // The selection is sent only now, when the event loop runs, so the tap itself returns without
    // having changed anything.
    w.settle();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->id, 9);
    EXPECT_EQ(w.log->named(QStringLiteral("selectOrder")).size(), 1);
    ASSERT_TRUE(closeDetail);
    closeDetail();
    // Nothing is settled in between: the callback clears the selection at once.
    EXPECT_EQ(w.log->named(QStringLiteral("clearSelection")).size(), 1);
}

TEST(OrdersMobileList, AFailedListOffersARetryThatReloadsTheTab)
{
    OrdersPageWindow w;
    w.repo->config.answer(simpleConfig());
    // Only the orders fail while the configuration arrives, so the error shown belongs to the
    // list.
    w.repo->orders.answer(fail(Failure::serverError()));
    w.open(600);
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return w.find<QWidget>(QStringLiteral("ordersMobileError")) != nullptr; }));
    // The failure's message as the reader reads it, not its log line.
    QStringList said;
    // The texts of all labels in the error view are gathered, so the message may stand in any of
    // them.
    for (auto* l : w.find<QWidget>(QStringLiteral("ordersMobileError"))->findChildren<QLabel*>())
        said << l->text();
    EXPECT_TRUE(said.contains(Failure::serverError().exception.message().en)) << said.join(" | ").toStdString();
    auto* retry = w.find<ui::AppActionButton>(QStringLiteral("ordersRetry"));
    ASSERT_NE(retry, nullptr);
    // The retry's request needs its own answer, queued before the click that sends it.
    w.repo->orders.answer(response({}));
    w.log->events.clear();
    retry->click();
    // The retry is a refresh of the current tab, the same event that pulling the list down sends.
    EXPECT_EQ(w.log->events.value(0), loadTab(true));
}
