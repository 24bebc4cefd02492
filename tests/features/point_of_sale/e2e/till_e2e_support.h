#pragma once

// The running app for end-to-end suites of the till: built through the injection container in
// a window, against the loopback backend's session and sync-gateway endpoints, signed in and
// bound as a store device; with the steps a cashier takes at the till.
#include "app/root/app_providers.h"
#include "app/root/app_root_view.h"
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/constant/enums/device_mode.h"
#include "core/di/service_locator.h"
#include "core/routing/navigator.h"
#include "core/routing/page_transition.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/authenticate/view/state/auth_bloc.h"
#include "features/location/view/state/location_binding_bloc.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "features/point_of_sale/view/customers/pos_customer_fields.h"
#include "features/point_of_sale/view/customers/pos_customer_selection.h"
#include "features/point_of_sale/view/scanner/keyboard_barcode_listener.h"
#include "features/point_of_sale/view/scanner/scanner_overlay.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"
#include "features/point_of_sale/view/state/pos_customers_bloc.h"
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/till/catalog_pane.h"
#include "features/point_of_sale/view/till/order_pane.h"
#include "features/point_of_sale/view/till/pos_keypad.h"
#include "features/point_of_sale/view/till/product_card.h"
#include "features/point_of_sale/view/till/product_grid.h"
#include "features/point_of_sale/view/till/reload_overlay.h"
#include "features/point_of_sale/view/till/till_shell.h"
#include "injection_container.h"
#include "support/fake_backend/app_round_trip.h"
#include "support/fake_backend/pos_session_routes.h"
#include "support/fake_backend/session_routes.h"
#include "support/fake_backend/sync_gateway_routes.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantAnimation>
#include <QWebSocket>
#include <QWindow>
#include <gtest/gtest.h>

namespace tavrin::testing::e2e {

inline net::NetworkConfig loopbackConfig(quint16 port)
{
    net::NetworkConfig config;
    config.centralHost = QStringLiteral("https://central.test/");
    config.tenantHostSuffix = QStringLiteral("stores.test");
    const QString target = QStringLiteral("127.0.0.1:%1").arg(port);
    config.hostMap.add(QStringLiteral("central.test"), target);
    config.hostMap.add(QStringLiteral("*.stores.test"), target);
    return config;
}

// The loopback backend with the demo account, store, catalogue and customers.
struct TillBackend {
    FakeBackend server;
    std::shared_ptr<SessionBackend> session = demoSessionBackend();
    std::shared_ptr<SyncGatewayBackend> gateway = demoSyncGateway();
    TillBackend()
    {
        session->tenantHostSuffix = QStringLiteral("stores.test");
        installSessionRoutes(server, session);
        installPosSessionRoutes(*gateway, demoPosSession(*gateway));
        installSyncGatewayRoutes(server, gateway);
    }
};

// Runs `seen` with a toast's text whenever one comes onto the screen, at that moment.
class ToastWatch : public QObject {
public:
    explicit ToastWatch(std::function<void(const QString&)> seen) : m_seen(std::move(seen)) { qApp->installEventFilter(this); }
    ~ToastWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == QStringLiteral("tavrinToast"))
            for (QLabel* l : o->findChildren<QLabel*>())
                if (!l->text().isEmpty())
                    m_seen(l->text());
        return false;
    }

private:
    std::function<void(const QString&)> m_seen;
};

// The app as the injection container builds it, in a 1280 x 800 window, signed in and bound as
// a store.
class TillAppFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TillBackend backend;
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
        // The window a cashier works in has the keyboard: the focused widget is the app's own.
        QApplication::setActiveWindow(root.get());
        root->start();
        signInAndBind();
    }

    void TearDown() override
    {
        if (root && root->navigator()) {
            while (ui::ModalNavigator* m = modals()) {
                if (m->depth() == 0)
                    break;
                m->pop();
            }
            root->navigator()->go(AppRoute::landing);
        }
        settle();
        root.reset();
        session->closeSession();
        // Reads already on the database worker come back while their owners still live.
        EXPECT_TRUE(databaseCameRound(*sl.get<db::AppDatabase>()));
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
    pos::till::PosShellPage* till() { return qobject_cast<pos::till::PosShellPage*>(nav()->currentPage()); }
    const pos::PosOrdersState& orders() { return root->providers().read<pos::PosOrdersBloc>()->state(); }
    const pos::SectionState& tab() { return orders().activeTab(); }
    const pos::PosCartLineEntity* line(int itemId) { return tab().order.line(itemId); }

    pos::till::PosShellPage* openTill()
    {
        nav()->go(AppRoute::posLanding);
        const bool opened = waitUntil([&] { return nav()->currentRoute() == AppRoute::posLanding && till() && orders().hasTabs(); }, 10000);
        EXPECT_TRUE(opened) << "route " << (nav()->currentRoute() ? routeName(*nav()->currentRoute()).toStdString() : std::string("none"));
        return opened ? till() : nullptr;
    }

    // The till on the wide window, its catalogue reloaded and shown.
    pos::till::PosShellPage* openWideTillWithCatalogue()
    {
        pos::till::PosShellPage* page = openTill();
        if (!page)
            return nullptr;
        // The page can be laid out once before it has the window's width: wait for the wide body.
        EXPECT_TRUE(waitUntil([&] { return page->bodyKind() == pos::till::PosShellPage::BodyKind::twoPane; }, 5000));
        reloadCatalogue(page);
        if (::testing::Test::HasFatalFailure())
            return nullptr;
        const bool shown = waitUntil([&] { return grid(page) && grid(page)->visibleCards().size() > 0 && !page->catalogPane()->isLoading(); }, 10000);
        EXPECT_TRUE(shown);
        return shown ? page : nullptr;
    }

    // "Reload Data" in the settings: the sheet's "Update" on a wide window, the menu drawer's
    // tile on a narrow one; then the overlay's own button.
    void reloadCatalogue(pos::till::PosShellPage* page)
    {
        using pos::till::ReloadDataOverlay;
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
        ASSERT_TRUE(waitUntil([&] { return overlay->status() == pos::till::reload::Status::done; }, 30000))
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

    pos::till::ProductGrid* grid(pos::till::PosShellPage* page) { return page->catalogPane() ? page->catalogPane()->grid() : nullptr; }
    bool gridShows(pos::till::PosShellPage* page, size_t n)
    {
        pos::till::ProductGrid* g = grid(page);
        if (!g)
            return false;
        g->layoutCards();
        return g->visibleCards().size() == n;
    }
    pos::till::ProductCard* card(pos::till::PosShellPage* page, int itemId)
    {
        pos::till::ProductCard* c = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            if (pos::till::ProductGrid* g = grid(page)) {
                g->layoutCards();
                c = g->cardForItem(itemId);
            }
            return c != nullptr;
        })) << "no card for " << itemId;
        return c;
    }
    void key(pos::till::OrderPane* pane, const QString& label)
    {
        pos::till::PosKeypadButton* b = pane->keypad()->button(label);
        ASSERT_NE(b, nullptr) << label.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Del until the buffer is empty, as a cashier would before typing a new figure.
    void clearBuffer(pos::till::OrderPane* pane)
    {
        for (int i = 0; i < 8 && pane->bufferText() != QStringLiteral("—"); ++i)
            key(pane, QStringLiteral("Del"));
        EXPECT_EQ(pane->bufferText(), QStringLiteral("—"));
    }
    // The order pane's customer control (its text is the tab's customer or "Select a customer").
    QPushButton* customerButton(pos::till::OrderPane* pane)
    {
        for (QPushButton* b : pane->findChildren<QPushButton*>())
            if (!pane->customerText().isEmpty() && b->text() == pane->customerText())
                return b;
        return nullptr;
    }

    // Customers: the customers container's list, the active tab's customer.
    std::shared_ptr<pos::PosCustomersBloc> customers() { return root->providers().read<pos::PosCustomersBloc>(); }
    bool knowsCustomer(const QString& fullName)
    {
        for (const auto& c : customers()->state().customers)
            if (c.fullName == fullName)
                return true;
        return false;
    }
    QString tabCustomer()
    {
        const auto& c = tab().order.selectedCustomer;
        return c ? c->fullName : QString();
    }
    // The order pane's customer control opens "Select a customer".
    pos::customers::PosSelectCustomerContent* openSelectCustomer(pos::till::OrderPane* pane)
    {
        QPushButton* button = customerButton(pane);
        EXPECT_TRUE(button) << pane->customerText().toStdString();
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        return inTopModal<pos::customers::PosSelectCustomerContent>();
    }
    // Attaches a customer the till knows: its number typed, its suggestion tapped, Continue.
    void attachCustomer(pos::till::OrderPane* pane, const QString& phone, const QString& fullName)
    {
        pos::customers::PosSelectCustomerContent* select = openSelectCustomer(pane);
        ASSERT_TRUE(select);
        typeInto(select->phoneField()->lineEdit(), phone);
        QWidget* row = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            row = nullptr;
            const auto& list = select->suggestions();
            for (size_t i = 0; i < list.size() && !row; ++i)
                if (list[i].fullName == fullName && int(i) < select->suggestionRows().size())
                    row = select->suggestionRows()[int(i)];
            return row != nullptr;
        }, 10000)) << "no suggestion " << fullName.toStdString();
        QTest::mouseClick(row, Qt::LeftButton);
        QTest::mouseClick(select->continueButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return modalDepth() == 0 && tabCustomer() == fullName; })) << tabCustomer().toStdString();
    }
    // A click into the field, then the keys through the window, replacing what it held.
    void typeInto(QLineEdit* edit, const QString& text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        typeIntoWindow(text);
    }
    // The close mark of the top modal's header.
    void closeTopModal()
    {
        ASSERT_TRUE(modals() && modals()->top());
        auto* header = modals()->top()->findChild<pos::sheet::PosStickyModalHeader*>();
        ASSERT_TRUE(header);
        const int depth = modalDepth();
        QTest::mouseClick(header->closeButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return modalDepth() == depth - 1; }));
    }
    // Whether the backend's pushes created a customer with this number exactly `times` times.
    bool backendCreated(const QString& phone, int times = 1)
    {
        int n = 0;
        for (const QJsonObject& c : backend.gateway->createdCustomers)
            n += c.value(QLatin1String("phone_number")).toString() == phone;
        return n == times;
    }

    // The scanner view through the tab bar's pill (wide) and its overlay once shown.
    pos::scanner::ScannerOverlay* showScannerView(pos::till::PosShellPage* page)
    {
        pos::scanner::ScannerOverlay* overlay = nullptr;
        if (page->activeView() != pos::till::PosMainView::scanner) {
            EXPECT_TRUE(page->scannerPill());
            if (!page->scannerPill())
                return nullptr;
            QTest::mouseClick(page->scannerPill(), Qt::LeftButton);
        }
        EXPECT_TRUE(waitUntil([&] { return (overlay = page->findChild<pos::scanner::ScannerOverlay*>()) && overlay->isVisible(); }));
        return overlay;
    }
    // A keyboard-type scanner: the code's keys and Enter in quick succession, to the window.
    void scan(const QString& code)
    {
        typeIntoWindow(code);
        pressEnter();
    }

    // Modals of the app's window: the stack, the top one's content once it has stopped moving.
    ui::ModalNavigator* modals() { return root ? ui::ModalNavigator::of(root.get()) : nullptr; }
    int modalDepth() { return modals() ? modals()->depth() : 0; }
    template <class T>
    T* inTopModal()
    {
        T* found = nullptr;
        const bool ok = waitUntil([&] {
            ui::ModalRoute* top = modals() ? modals()->top() : nullptr;
            found = top && top->findChildren<QVariantAnimation*>().isEmpty() ? top->findChild<T*>() : nullptr;
            return found != nullptr;
        });
        EXPECT_TRUE(ok) << "no " << T::staticMetaObject.className() << " in the top modal";
        settle();
        return found;
    }
    // The toasts shown now over the window.
    QStringList toastTexts()
    {
        QStringList out;
        for (QWidget* t : root->findChildren<QWidget*>(QStringLiteral("tavrinToast"), Qt::FindDirectChildrenOnly))
            if (t->isVisible())
                for (QLabel* l : t->findChildren<QLabel*>())
                    if (!l->text().isEmpty())
                        out << l->text();
        return out;
    }

    // Keys as the window receives them from the keyboard (or a scanner typing like one), one
    // right after the other: the window hands them to its focused widget.
    QWindow* window() { return root->windowHandle(); }
    void typeIntoWindow(const QString& text)
    {
        for (QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }
    void pressEnter() { QTest::keyClick(window(), Qt::Key_Return); }
};

} // namespace tavrin::testing::e2e
