// A language or look switch builds the navigator's stack again: the orders page and the mobile
// order page above it keep the one container, with what it loaded and what the user chose.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized" // GCC 12, std::expected copies of scripted answers

#include "../mobile/mobile_detail_world.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace tavrin::orders::testing {
namespace {

// Searches the whole tree below the navigator, so a replaced page that had not been destroyed
// would be counted too.
QList<OrdersPage*> ordersPages(const Navigator& nav)
{
    return nav.findChildren<OrdersPage*>();
}

// Ids in list order; a list with no items loaded gives an empty result.
QList<qint64> idsOf(const OrderList& list)
{
    QList<qint64> out;
    for (const OrderPtr& o : list.itemsOrEmpty())
        out << o->id;
    return out;
}

// What the user switches to, one after the other.
struct Look {
    bool dark;
    const char* lang;
};

} // namespace

// Builds up state that a fresh container would not have, then switches the look twice and checks
// that the state, the container and the request counts are unchanged.
TEST(OrdersPageRebuild, ARebuiltOrdersPageKeepsItsContainerAndAsksTheBackendNothing)
{
    // At 1280 wide the page uses its wide shell, so the selected order stays on this page.
    MobileDetailWorld w(false, "en", QSize(1280, 800));
    const QDate day(2026, 1, 15);
    const OrderPtr a = orderOn(1, day), b = orderOn(2, day), c = orderOn(3, day), d = orderOn(4, day);
    w.open({a, b});
    ASSERT_TRUE(w.ordersPage);
    // A tab, a search with a second page loaded, and an order of that page selected.
    w.repo->orders.answer(response({a}));
    w.bloc().add(OrdersEvent::SelectTab{QStringLiteral("pending")});
    w.settle();
    // Two of three orders and a cursor, so that the LoadMore below has a next page to ask for.
    w.repo->orders.answer(response({b, c}, 3, std::nullopt, {}, QStringLiteral("c2")));
    w.bloc().add(OrdersEvent::SearchOrders{QStringLiteral("Nou")});
    w.settle();
    // This page is appended to the search's result: 2 and 3 become 2, 3, 4. Order 1 belonged to
    // the list before the search and is gone.
    w.repo->orders.answer(response({d}));
    w.bloc().add(OrdersEvent::LoadMore{});
    w.settle();
    w.bloc().add(OrdersEvent::SelectOrder{d});
    w.settle();
    // Holding the container keeps the object readable after its page has gone. It does not keep it
    // open, as the last check of this test shows.
    const std::shared_ptr<OrdersBloc> bloc = w.ordersPage->bloc();
    ASSERT_EQ(idsOf(bloc->state().scope().currentList()), (QList<qint64>{2, 3, 4}));
    // Counts taken before any switch. They are compared after each one, so neither a request nor a
    // load event may be added.
    const int configCalls = w.repo->configCalls;
    const std::size_t orderCalls = w.repo->orderCalls.size();
    const qsizetype loadConfigs = w.log->named(QStringLiteral("loadConfig")).size();
    const qsizetype loadTabs = w.log->named(QStringLiteral("loadTab")).size();

    // Twice in a row: the page the second switch replaces is the one the first one built.
    for (const Look look : {Look{false, "ar"}, Look{true, "ar"}}) {
        SCOPED_TRACE(std::string(look.lang) + (look.dark ? " dark" : " light"));
        // A QPointer turns null when its page is destroyed, which tells a replaced page from one
        // that was merely hidden.
        QPointer<OrdersPage> before = ordersPages(*w.nav).value(0);
        ASSERT_TRUE(before);
        // Dressing comes first, because the pages built by the next call take their language and
        // theme from the window.
        tavrin::testing::dressForLook(w.look.window, w.look.env, look.dark, QString::fromLatin1(look.lang));
        w.nav->rebuildPages();
        w.settle();
        EXPECT_FALSE(before);
        ASSERT_EQ(ordersPages(*w.nav).size(), 1);
        OrdersPage* page = ordersPages(*w.nav).first();
        EXPECT_EQ(w.nav->currentPage(), page);
        // The very same container, not one with equal contents.
        EXPECT_EQ(page->bloc(), bloc);
        EXPECT_FALSE(bloc->isClosed());
        const OrdersState& s = bloc->state();
        EXPECT_EQ(s.scope().activeTab, QStringLiteral("pending"));
        EXPECT_EQ(s.scope().search, QStringLiteral("Nou"));
        EXPECT_EQ(s.scope().selectedOrderId, 4);
        EXPECT_EQ(idsOf(s.scope().currentList()), (QList<qint64>{2, 3, 4}));
        // The rebuilt search field shows the search it took over.
        QStringList fields;
        // Collects the text of each line edit on the page, so the check doesn't depend on where
        // the search field sits.
        for (const QLineEdit* e : page->findChildren<QLineEdit*>())
            fields << e->text();
        EXPECT_TRUE(fields.contains(QStringLiteral("Nou"))) << fields.join(u'|').toStdString();
        EXPECT_EQ(w.repo->configCalls, configCalls);
        EXPECT_EQ(w.repo->orderCalls.size(), orderCalls);
        EXPECT_EQ(w.log->named(QStringLiteral("loadConfig")).size(), loadConfigs);
        EXPECT_EQ(w.log->named(QStringLiteral("loadTab")).size(), loadTabs);
    }

    // The container still ends with the page that holds it.
    w.nav->go(AppRoute::landing);
    // Settling runs the deferred delete of the page, and with the page the container is closed.
    w.settle();
    EXPECT_TRUE(ordersPages(*w.nav).isEmpty());
    EXPECT_TRUE(bloc->isClosed());
}

// The order page opened above the list holds a way back to the list's container. After a rebuild,
// going back must still clear the selection there, once, and lead to the rebuilt list.
TEST(OrdersPageRebuild, AfterASwitchOnTheMobileOrderPageBackClearsTheSelectionOfTheListsContainer)
{
    MobileDetailWorld w;
    const OrderPtr order = mainOrderWith({});
    w.open({order});
    ASSERT_TRUE(w.tap(order->id));
    QPointer<OrdersMobileDetailPage> detailBefore = w.detail();
    ASSERT_TRUE(detailBefore);
    const std::shared_ptr<OrdersBloc> bloc = w.ordersPage->bloc();
    ASSERT_EQ(bloc->state().scope().selectedOrderId, order->id);
    // Kept to show that the rebuild puts back as many pages as it found, with the order page still
    // on top.
    const int depth = w.nav->depth();

    tavrin::testing::dressForLook(w.look.window, w.look.env, true, QStringLiteral("en"));
    w.nav->rebuildPages();
    w.settle();
    // The world's own pointer goes null with the old page, so the rebuilt page has to be fetched
    // from the navigator from here on.
    EXPECT_FALSE(w.ordersPage);
    EXPECT_FALSE(detailBefore);
    ASSERT_EQ(ordersPages(*w.nav).size(), 1);
    OrdersPage* list = ordersPages(*w.nav).first();
    EXPECT_EQ(list->bloc(), bloc);
    EXPECT_EQ(w.nav->depth(), depth);
    OrdersMobileDetailPage* detail = w.detail();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->scaffold());
    // The rebuilt page shows the same order again without a new tap.
    EXPECT_EQ(detail->scaffold()->order()->id, order->id);
    EXPECT_EQ(bloc->state().scope().selectedOrderId, order->id);

    auto* back = detail->scaffold()->appBar()->backButton();
    ASSERT_TRUE(back);
    back->click();
    w.settle();
    EXPECT_EQ(w.nav->currentPage(), list);
    EXPECT_EQ(list->bloc(), bloc);
    EXPECT_FALSE(bloc->isClosed());
    EXPECT_FALSE(bloc->state().scope().selectedOrderId);
    // The log was not cleared, so this covers the whole test: the rebuild itself cleared no
    // selection, and going back did so just once.
    EXPECT_EQ(w.log->named(QStringLiteral("clearSelection")).size(), 1);
}

// On a compact page the search sits in the app bar, which has a searching mode besides its text.
// Both have to be restored from the container.
TEST(OrdersPageRebuild, TheRebuiltCompactBarShowsTheSearchItTookOver)
{
    MobileDetailWorld w;
    w.open({mainOrderWith({})});
    const std::shared_ptr<OrdersBloc> bloc = w.ordersPage->bloc();
    bloc->add(OrdersEvent::SearchOrders{QStringLiteral("Nou")});
    w.settle();
    ASSERT_EQ(bloc->state().scope().search, QStringLiteral("Nou"));

    tavrin::testing::dressForLook(w.look.window, w.look.env, false, QStringLiteral("ar"));
    w.nav->rebuildPages();
    w.settle();
    ASSERT_EQ(ordersPages(*w.nav).size(), 1);
    auto* bar = ordersPages(*w.nav).first()->findChild<ui::CompactAppBar*>();
    ASSERT_TRUE(bar);
    // The text alone would not do: a bar outside its searching mode would hide that a search is
    // narrowing the list.
    EXPECT_TRUE(bar->isSearching());
    EXPECT_EQ(bar->searchBar()->editor()->text(), QStringLiteral("Nou"));
    // Filling the new field must not send a changed or empty search back to the container.
    EXPECT_EQ(bloc->state().scope().search, QStringLiteral("Nou"));
}

} // namespace tavrin::orders::testing
