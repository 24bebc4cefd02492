// The till of the running app, built through the injection container, against the loopback
// backend's session and sync-gateway endpoints: a computer bound as a store device opens the
// till, reloads the catalogue and sells from it by tapping, by search and by a keyboard scanner.
#include "app/root/app_providers.h"
#include "app/root/app_root_view.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/di/service_locator.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "core/time/clock.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/constant/enums/device_mode.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "features/location/view/state/location_binding_bloc.h"
#include "features/point_of_sale/data/scanner/scanner_input.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"
#include "features/point_of_sale/view/till/catalog_pane.h"
#include "features/point_of_sale/view/till/narrow_layout.h"
#include "features/point_of_sale/view/till/order_pane.h"
#include "features/point_of_sale/view/till/pos_keypad.h"
#include "features/point_of_sale/view/till/product_card.h"
#include "features/point_of_sale/view/till/product_grid.h"
#include "features/point_of_sale/view/till/quantity_stepper.h"
#include "features/point_of_sale/view/till/reload_overlay.h"
#include "features/point_of_sale/view/till/till_search_field.h"
#include "features/point_of_sale/view/till/till_shell.h"
#include "injection_container.h"
#include "support/fake_backend/pos_session_routes.h"
#include "support/fake_backend/session_routes.h"
#include "support/fake_backend/sync_gateway_routes.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>
#include <QWindow>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::pos;
using namespace tavrin::pos::till;
using tavrin::testing::settle;
using tavrin::testing::waitUntil;

namespace {

net::NetworkConfig loopbackConfig(quint16 port)
{
    net::NetworkConfig config;
    config.centralHost = QStringLiteral("https://central.test/");
    config.tenantHostSuffix = QStringLiteral("stores.test");
    const QString target = QStringLiteral("127.0.0.1:%1").arg(port);
    config.hostMap.add(QStringLiteral("central.test"), target);
    config.hostMap.add(QStringLiteral("*.stores.test"), target);
    return config;
}

// The loopback backend with the demo account, store and catalogue.
struct Backend {
    tavrin::testing::FakeBackend server;
    std::shared_ptr<tavrin::testing::SessionBackend> session = tavrin::testing::demoSessionBackend();
    std::shared_ptr<tavrin::testing::SyncGatewayBackend> gateway = tavrin::testing::demoSyncGateway();
    Backend()
    {
        session->tenantHostSuffix = QStringLiteral("stores.test");
        tavrin::testing::installSessionRoutes(server, session);
        tavrin::testing::installPosSessionRoutes(*gateway, tavrin::testing::demoPosSession(*gateway));
        tavrin::testing::installSyncGatewayRoutes(server, gateway);
    }
};

// The app as the injection container builds it, in a window, signed in and bound as a store.
class TillEndToEnd : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Backend backend;
    ServiceLocator sl;
    std::shared_ptr<session::AppSessionBloc> session;
    std::unique_ptr<AppRootView> root;

    void SetUp() override
    {
        PageTransitionOverlay::setAnimationsEnabled(false);
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(backend.server.listen());
        injection_container::Seams seams;
        seams.webSockets = [] { return std::make_unique<QWebSocket>(); };
        seams.networkAccess = [] { return std::make_shared<QNetworkAccessManager>(); };
        seams.networkConfig = loopbackConfig(backend.server.port());
        const QString path = dir.path();
        seams.preferences = [path] { return std::make_shared<SettingsPreferenceStore>(path + QStringLiteral("/prefs.ini")); };
        auto keyring = std::make_shared<InMemorySecureStore>();
        seams.secureStore = [keyring] { return keyring; };
        seams.databaseDir = path;
        injection_container::init(sl, seams);
        session = sl.get<session::AppSessionBloc>();
        root = std::make_unique<AppRootView>(sl, RootDependencies{nullptr, session});
        root->applyLocale(QLocale(QLocale::English));
        root->resize(1280, 800);
        root->setAttribute(Qt::WA_DontShowOnScreen);
        root->show();
        root->start();
        signInAndBind();
    }

    void TearDown() override
    {
        if (root && root->navigator())
            root->navigator()->go(AppRoute::landing);
        settle();
        root.reset();
        session->closeSession();
        (void)waitUntil([] { return false; }, 300);
    }

    // The sign-in and the store binding through their containers, as the session test does.
    void signInAndBind()
    {
        using namespace tavrin::authenticate;
        using namespace tavrin::location;
        auto auth = root->providers().read<AuthBloc>();
        // The splash hands over to the sign-in, which finds no one signed in.
        ASSERT_TRUE(waitUntil([&] { return nav()->currentRoute() == AppRoute::logIn; }, 10000));
        auth->add(AuthEvent::LoginRequest::of({QStringLiteral("demo@tavrin.test"), IdentifierType::email, QStringLiteral("demo1234")}));
        ASSERT_TRUE(waitUntil([&] { return session->snapshot() && session->snapshot()->activeTenant; }, 10000));
        auto binding = root->providers().read<LocationBindingBloc>();
        binding->add(LocationBindingEvent::TenantSelected{*session->snapshot()->activeTenant});
        binding->add(LocationBindingEvent::UserTypeSelected{false});
        binding->add(LocationBindingEvent::LocationsRequested{true});
        ASSERT_TRUE(waitUntil([&] { return binding->state().locations.list.isLoaded(); }, 10000));
        ASSERT_FALSE(binding->state().locations.list.itemsOrEmpty().empty());
        binding->add(LocationBindingEvent::LocationSelected{binding->state().locations.list.itemsOrEmpty().front()});
        binding->add(LocationBindingEvent::Submitted{QStringLiteral("Front Till"), std::nullopt});
        ASSERT_TRUE(waitUntil([&] { return session->snapshot()->deviceMode == DeviceMode::store; }, 15000))
            << binding->state().status.toString().toStdString();
    }

    Navigator* nav() { return root->navigator(); }
    PosShellPage* till() { return qobject_cast<PosShellPage*>(nav()->currentPage()); }
    const PosOrdersState& orders() { return root->providers().read<PosOrdersBloc>()->state(); }
    const SectionState& tab() { return orders().activeTab(); }

    PosShellPage* openTill()
    {
        nav()->go(AppRoute::posLanding);
        const bool opened = waitUntil([&] { return nav()->currentRoute() == AppRoute::posLanding && till() && orders().hasTabs(); }, 10000);
        EXPECT_TRUE(opened) << "route " << (nav()->currentRoute() ? routeName(*nav()->currentRoute()).toStdString() : std::string("none"));
        return opened ? till() : nullptr;
    }

    // "Reload Data" in the settings: the sheet's "Update" on a wide window, the menu drawer's
    // tile on a narrow one; then the overlay's own button.
    void reloadCatalogue(PosShellPage* page)
    {
        page->topBar()->runSettingsAction();
        settle();
        if (page->isCompact()) {
            QWidget* tile = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                for (auto* d : root->findChildren<ui::CompactSidebarDrawer*>())
                    if (d->isVisibleTo(root.get()) && d->tile(QStringLiteral("Reload Data")))
                        tile = d->tile(QStringLiteral("Reload Data"));
                return tile != nullptr;
            }));
            QTest::mouseClick(tile, Qt::LeftButton);
        } else {
            QAbstractButton* update = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                for (auto* b : root->findChildren<QAbstractButton*>())
                    if (b->text() == QStringLiteral("Update") && b->isVisibleTo(root.get()))
                        update = b;
                return update != nullptr;
            }));
            update->click(); // the sheet slides in: its button is pressed directly
        }
        ASSERT_TRUE(waitUntil([&] { return page->reloadOverlay() != nullptr; }));
        ReloadDataOverlay* overlay = page->reloadOverlay();
        overlay->finishEntryAnimation();
        ASSERT_NE(overlay->actionButton(), nullptr);
        QTest::mouseClick(overlay->actionButton(), Qt::LeftButton);
        // The phases pass and the counts climb to what the backend holds.
        ASSERT_TRUE(waitUntil([&] { return overlay->status() == reload::Status::done; }, 30000))
            << overlay->subtitleText().toStdString() << " / " << overlay->statusLineText().toStdString();
        ASSERT_TRUE(waitUntil([&] {
            return overlay->shownCount(QStringLiteral("items")) == backend.gateway->items.size()
                && overlay->shownCount(QStringLiteral("categories")) == backend.gateway->categories.size();
        }, 10000)) << overlay->shownCount(QStringLiteral("items"));
        EXPECT_EQ(overlay->percentText(), QStringLiteral("100%"));
        EXPECT_FALSE(backend.gateway->callsTo(QStringLiteral("/items")).isEmpty());
        QTest::mouseClick(overlay->backButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return page->reloadOverlay() == nullptr; }));
    }

    ProductGrid* grid(PosShellPage* page) { return page->catalogPane() ? page->catalogPane()->grid() : nullptr; }
    bool gridShows(PosShellPage* page, size_t n)
    {
        ProductGrid* g = grid(page);
        if (!g)
            return false;
        g->layoutCards();
        return g->visibleCards().size() == n;
    }
    ProductCard* card(PosShellPage* page, int itemId)
    {
        ProductCard* c = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            if (ProductGrid* g = grid(page)) {
                g->layoutCards();
                c = g->cardForItem(itemId);
            }
            return c != nullptr;
        })) << "no card for " << itemId;
        return c;
    }
    void key(OrderPane* pane, const QString& label)
    {
        PosKeypadButton* b = pane->keypad()->button(label);
        ASSERT_NE(b, nullptr) << label.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Del until the buffer is empty, as a cashier would before typing a new figure.
    void clearBuffer(OrderPane* pane)
    {
        for (int i = 0; i < 8 && pane->bufferText() != QStringLiteral("—"); ++i)
            key(pane, QStringLiteral("Del"));
        EXPECT_EQ(pane->bufferText(), QStringLiteral("—"));
    }
    const PosCartLineEntity* line(int itemId) { return tab().order.line(itemId); }
};

TEST_F(TillEndToEnd, ABoundStoreReloadsTheCatalogueAndSellsByTapSearchAndScan)
{
    PosShellPage* page = openTill();
    ASSERT_TRUE(page);
    // The page can be laid out once before it has the window's width: wait for the wide body.
    EXPECT_TRUE(waitUntil([&] { return page->bodyKind() == PosShellPage::BodyKind::twoPane; }, 5000));
    reloadCatalogue(page);
    ASSERT_TRUE(waitUntil([&] { return grid(page) && grid(page)->visibleCards().size() > 0 && !page->catalogPane()->isLoading(); }, 10000));

    // A tap on a card's plus adds one piece; again adds another.
    ProductCard* coffee2 = card(page, 102);
    ASSERT_TRUE(coffee2);
    EXPECT_EQ(coffee2->nameText(), QStringLiteral("Coffee 2"));
    QTest::mouseClick(coffee2->stepper()->plusButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return line(102) != nullptr; }));
    QTest::mouseClick(card(page, 102)->stepper()->plusButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return line(102) && line(102)->quantity == 2; }));
    ASSERT_TRUE(waitUntil([&] { return page->orderPane()->tiles().size() == 1; }));

    // Search: typing narrows the grid on the stored names; plus on the one card found.
    QTest::keyClicks(page->catalogPane()->searchField()->editor(), "Bakery 2");
    ASSERT_TRUE(waitUntil([&] { return gridShows(page, 1); }, 10000));
    ProductCard* bakery2 = card(page, 110);
    ASSERT_TRUE(bakery2);
    QTest::mouseClick(bakery2->stepper()->plusButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return line(110) != nullptr; }));
    QTest::mouseClick(page->catalogPane()->searchField()->clearButton(), Qt::LeftButton);
    ASSERT_TRUE(card(page, 103)); // the whole catalogue again

    // A keyboard scanner types the barcode fast and ends it with Enter; the till's scanner
    // container finds the item by its barcode and adds it.
    auto scanner = root->providers().read<PosScannerBloc>();
    auto clock = sl.get<Clock>();
    auto timers = sl.get<TimerFactory>();
    KeyboardWedgeAdapter wedge(*clock, *timers);
    QObject::connect(&wedge, &ScannerInputAdapter::result, scanner.get(),
                     [scanner](const ScannerResult& r) { scanner->add(scanner_event::BarcodeReceived{r.value}); });
    ASSERT_TRUE(wedge.start().has_value());
    QWindow* window = root->windowHandle();
    ASSERT_TRUE(window);
    for (QChar c : QStringLiteral("628100000118"))
        QTest::keyClick(window, c.toLatin1());
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return line(118) != nullptr; }, 10000)) << scanner->state().toString().toStdString();
    EXPECT_EQ(line(118)->quantity, 1);
    wedge.stop();
    ASSERT_TRUE(waitUntil([&] { return page->orderPane()->tiles().size() == 3; }));

    // The keypad edits the selected line: the scanned one. Quantity 3, price 20, 10% off.
    OrderPane* pane = page->orderPane();
    ASSERT_EQ(tab().order.selectedItem, 118);
    // A new line takes digits as its quantity; a field key starts from the line's own figure.
    EXPECT_EQ(pane->modeText(), QStringLiteral("Quantity"));
    EXPECT_EQ(pane->bufferText(), QStringLiteral("—"));
    key(pane, QStringLiteral("3"));
    ASSERT_TRUE(waitUntil([&] { return line(118)->quantity == 3; }));
    key(pane, QStringLiteral("Price"));
    EXPECT_EQ(pane->bufferText(), QStringLiteral("7.00"));
    clearBuffer(pane);
    key(pane, QStringLiteral("2"));
    key(pane, QStringLiteral("0"));
    ASSERT_TRUE(waitUntil([&] { return line(118)->unitPrice == 20.0; })) << line(118)->unitPrice;
    key(pane, QStringLiteral("%"));
    clearBuffer(pane);
    key(pane, QStringLiteral("1"));
    key(pane, QStringLiteral("0"));
    ASSERT_TRUE(waitUntil([&] { return line(118)->discountPercent == 10.0; }));
    // Coffee 2 at 7 x2, Bakery 2 at 7, the scanned line 3 x 20 less 10%: 75, less 6, 15% tax.
    EXPECT_DOUBLE_EQ(tab().subtotal(), 14 + 7 + 60);
    EXPECT_DOUBLE_EQ(tab().discountTotal(), 6);
    EXPECT_NEAR(tab().taxTotal(), (81 - 6) * 0.15, 1e-9);
    EXPECT_NEAR(tab().total(), 75 * 1.15, 1e-9);
    ASSERT_TRUE(waitUntil([&] { return pane->discountRowShown(); }));
    bool tileShowsDiscount = false;
    for (OrderLineTile* t : pane->tiles())
        if (t->itemId() == 118)
            tileShowsDiscount = t->texts().contains(QStringLiteral("10.0% off"));
    EXPECT_TRUE(tileShowsDiscount);

    // A second tab has its own cart; the first keeps its lines.
    const int first = tab().order.id;
    QTest::mouseClick(page->newOrderButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return orders().tabs.size() == 2 && tab().order.id != first; }));
    ASSERT_TRUE(waitUntil([&] { return page->orderPane() && page->orderPane()->tiles().empty(); }));
    QTest::mouseClick(card(page, 103)->stepper()->plusButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return line(103) != nullptr && page->orderPane()->tiles().size() == 1; }));
    std::vector<QAbstractButton*> tabs = page->tabButtons();
    ASSERT_EQ(tabs.size(), 2u);
    QAbstractButton* firstTab = nullptr;
    for (QAbstractButton* b : tabs)
        if (b->accessibleName() == QStringLiteral("Order #%1").arg(first))
            firstTab = b;
    ASSERT_TRUE(firstTab);
    QTest::mouseClick(firstTab, Qt::LeftButton, {}, QPoint(20, firstTab->height() / 2)); // away from its close mark
    ASSERT_TRUE(waitUntil([&] { return tab().order.id == first && page->orderPane()->tiles().size() == 3; }))
        << tab().order.id << " vs " << first << " tiles " << page->orderPane()->tiles().size();
    EXPECT_EQ(line(103), nullptr);
    EXPECT_EQ(line(118)->quantity, 3);
    EXPECT_NEAR(tab().total(), 75 * 1.15, 1e-9);
}

TEST_F(TillEndToEnd, TheNarrowTillSellsThroughTheOrderDrawer)
{
    root->resize(800, 760);
    PosShellPage* page = openTill();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->bodyKind() == PosShellPage::BodyKind::narrow && page->narrowLayout(); }));
    EXPECT_TRUE(page->isCompact());
    reloadCatalogue(page);
    ASSERT_TRUE(waitUntil([&] { return grid(page) && grid(page)->visibleCards().size() > 0; }, 10000));
    PosOrderDrawer* drawer = page->narrowLayout()->drawer();
    EXPECT_EQ(drawer->countText(), QStringLiteral("0"));

    QTest::mouseClick(card(page, 102)->stepper()->plusButton(), Qt::LeftButton);
    QTest::mouseClick(card(page, 103)->stepper()->plusButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return line(102) && line(103); }));
    // The closed handle counts the lines and shows the total with tax: (7 + 8) * 1.15.
    ASSERT_TRUE(waitUntil([&] { return drawer->countText() == QStringLiteral("2"); }));
    EXPECT_EQ(drawer->totalText(), QStringLiteral("17.25"));

    // Opened, the drawer holds the order pane with its keypad.
    drawer->dragBy(-drawer->fullHeight());
    drawer->endDrag(0);
    drawer->finishAnimation();
    ASSERT_TRUE(drawer->isOpen());
    OrderPane* pane = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto* p : drawer->findChildren<OrderPane*>())
            if (p->inDrawer() && p->isVisibleTo(root.get()))
                pane = p;
        return pane != nullptr;
    }));
    ASSERT_EQ(pane->tiles().size(), 2u);
    key(pane, QStringLiteral("Quantity"));
    clearBuffer(pane);
    key(pane, QStringLiteral("4"));
    ASSERT_TRUE(waitUntil([&] { return line(tab().order.selectedItem.value_or(0)) && line(*tab().order.selectedItem)->quantity == 4; }))
        << tab().order.selectedItem.value_or(-1) << " " << pane->modeText().toStdString() << " " << pane->bufferText().toStdString()
        << " visible " << pane->keypad()->isVisible() << " " << pane->keypad()->width() << "x" << pane->keypad()->height();
    const int edited = *tab().order.selectedItem;
    const double price = edited == 102 ? 7 : 8, other = edited == 102 ? 8 : 7;
    ASSERT_TRUE(waitUntil([&] { return drawer->totalText() == QString::number((4 * price + other) * 1.15, 'f', 2); }))
        << drawer->totalText().toStdString();
}

} // namespace
