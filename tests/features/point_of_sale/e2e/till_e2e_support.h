#pragma once

// The running app for end-to-end suites of the till: the app of the sign-in suites, with the
// loopback backend's sync gateway and till session added, signed in and bound as a store device
// through the containers.
#include "app/sign_in_to_landing/sign_in_to_landing_fixture.h"
#include "core/constant/enums/device_mode.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "features/location/view/state/location_binding_bloc.h"
#include "features/point_of_sale/view/customers/pos_customer_fields.h"
#include "features/point_of_sale/view/customers/pos_customer_selection.h"
#include "core/scanning/view/keyboard_barcode_listener.h"
#include "features/point_of_sale/view/state/pos_customers_bloc.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/state/pos_scanner_bloc.h"
#include "support/fake_backend/pos_session_routes.h"
#include "support/fake_backend/sync_gateway_routes.h"
#include "till_steps.h"

#include <QApplication>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace tavrin::testing::e2e {

// The app as the injection container builds it, in a 1280 x 800 window over the demo account,
// store, catalogue and customers, signed in and bound as a store.
class TillAppFixture : public ::testing::Test {
protected:
    SignInToLandingApp app;
    std::shared_ptr<SyncGatewayBackend> gateway = demoSyncGateway();

    void SetUp() override
    {
        installPosSessionRoutes(*gateway, demoPosSession(*gateway));
        installSyncGatewayRoutes(app.backend, gateway);
        app.time = std::make_shared<RunningFakeTime>();
        app.start(QLocale(QLocale::English));
        if (HasFatalFailure())
            return;
        // The window a cashier works in has the keyboard: the focused widget is the app's own.
        QApplication::setActiveWindow(app.window());
        signInAndBind();
    }

    void TearDown() override
    {
        if (app.root && app.root->navigator()) {
            popAllModals(app.window());
            app.nav()->go(AppRoute::landing);
        }
        settle();
    }

    // The sign-in and the store binding through their containers, as the session test does.
    void signInAndBind()
    {
        using namespace tavrin::authenticate;
        using namespace tavrin::location;
        auto auth = app.root->providers().read<AuthBloc>();
        // The splash hands over to the sign-in, which finds no one signed in.
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
        auth->add(AuthEvent::LoginRequest::of({QStringLiteral("demo@tavrin.test"), IdentifierType::email, QStringLiteral("demo1234")}));
        ASSERT_TRUE(waitUntil([&] { return app.session->snapshot() && app.session->snapshot()->activeTenant; }, 10000));
        auto binding = app.root->providers().read<LocationBindingBloc>();
        binding->add(LocationBindingEvent::TenantSelected{*app.session->snapshot()->activeTenant});
        binding->add(LocationBindingEvent::UserTypeSelected{false});
        binding->add(LocationBindingEvent::LocationsRequested{true});
        ASSERT_TRUE(waitUntil([&] { return binding->state().locations.list.isLoaded(); }, 10000));
        ASSERT_FALSE(binding->state().locations.list.itemsOrEmpty().empty());
        binding->add(LocationBindingEvent::LocationSelected{binding->state().locations.list.itemsOrEmpty().front()});
        binding->add(LocationBindingEvent::Submitted{QStringLiteral("Front Till"), std::nullopt});
        ASSERT_TRUE(waitUntil([&] { return app.session->snapshot()->deviceMode == DeviceMode::store; }, 15000))
            << binding->state().status.toString().toStdString();
    }

    pos::till::PosShellPage* till() { return qobject_cast<pos::till::PosShellPage*>(app.page()); }
    const pos::PosOrdersState& orders() { return app.root->providers().read<pos::PosOrdersBloc>()->state(); }
    const pos::SectionState& tab() { return orders().activeTab(); }
    const pos::PosCartLineEntity* line(int itemId) { return tab().order.line(itemId); }

    pos::till::PosShellPage* openTill()
    {
        app.nav()->go(AppRoute::posLanding);
        const bool opened = waitUntil([&] { return app.at(AppRoute::posLanding) && till() && orders().hasTabs(); }, 10000);
        EXPECT_TRUE(opened) << "route "
                            << (app.nav()->currentRoute() ? routeName(*app.nav()->currentRoute()).toStdString() : std::string("none"));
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
        reloadCatalogue(app.window(), page, *gateway);
        if (::testing::Test::HasFatalFailure())
            return nullptr;
        const bool shown = waitUntil([&] { return showsCatalogue(page); }, 10000);
        EXPECT_TRUE(shown);
        return shown ? page : nullptr;
    }

    // Customers: the customers container's list, the active tab's customer.
    std::shared_ptr<pos::PosCustomersBloc> customers() { return app.root->providers().read<pos::PosCustomersBloc>(); }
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
        return inTopModal<pos::customers::PosSelectCustomerContent>(app.window());
    }
    // Attaches a customer the till knows: its number typed, its suggestion tapped, Continue.
    void attachCustomer(pos::till::OrderPane* pane, const QString& phone, const QString& fullName)
    {
        pos::customers::PosSelectCustomerContent* select = openSelectCustomer(pane);
        ASSERT_TRUE(select);
        typeIntoField(select->phoneField()->lineEdit(), phone);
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
        ASSERT_TRUE(waitUntil([&] { return modalDepth(app.window()) == 0 && tabCustomer() == fullName; })) << tabCustomer().toStdString();
    }
    // Whether the backend's pushes created a customer with this number exactly `times` times.
    bool backendCreated(const QString& phone, int times = 1)
    {
        int n = 0;
        for (const QJsonObject& c : gateway->createdCustomers)
            n += c.value(QLatin1String("phone_number")).toString() == phone;
        return n == times;
    }
};

} // namespace tavrin::testing::e2e
