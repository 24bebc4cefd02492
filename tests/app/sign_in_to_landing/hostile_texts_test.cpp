// The backend's words are shown as their characters on every page the slices build: over the demo
// company whose every shown text carries a local picture and bold markup, no label on any page a
// personal device or a store device opens reads that markup.
#include "sign_in_to_landing_steps.h"

#include "core/networking/api_routes.h"
#include "app/composition/network_composition.h"
#include "support/hostile_texts.h"
#include "support/fake_backend/landing_routes.h"

#include "../../features/point_of_sale/e2e/till_steps.h"

#include "dev_routes.h"

#include <QElapsedTimer>

using namespace tavrin;
using namespace tavrin::testing;

namespace {

class HostileTexts : public ::testing::Test {
protected:
    SignInToLandingApp app;
    // Lives past the app: the demo's routes hold it.
    static inline FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    DevState demo;
    qsizetype seenRequests = 0;

    void SetUp() override
    {
        net::ApiRoutes::install(composition::configuredApiRoutes());
        demo = installDevRoutes(app.backend, pusher);
        demo.session->tenantHostSuffix = app.state->tenantHostSuffix;
        app.sessionRoutesInstalled = true; // the demo's routes answer sign-in
    }
    void TearDown() override
    {
        if (app.time)
            app.time->skip(kFlashGoneMs);
    }

    // The page is up and the backend has had nothing new to answer for a while.
    void letItLoad()
    {
        QElapsedTimer quiet;
        quiet.start();
        QElapsedTimer all;
        all.start();
        while (all.elapsed() < 8000 && quiet.elapsed() < 600) {
            app.time->skip(50); // the page moves run out; the backend's answers stay well inside their time-outs
            settleAfterInput();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (app.backend.requests().size() != seenRequests) {
                seenRequests = app.backend.requests().size();
                quiet.restart();
            }
        }
    }

    // Whatever `show` brings up, loaded, with every label on screen looked at.
    void look(const QString& what, const std::function<void()>& show, int& holding, QStringList& faults)
    {
        show();
        letItLoad();
        const MarkupOnScreen seen = markupOnScreen();
        holding += int(seen.holding.size());
        for (const QString& d : seen.drawing)
            faults << what + QStringLiteral(": ") + d;
    }

    // Opens each route the way the app does.
    QStringList visit(const QList<AppRoute>& routes, int& holding)
    {
        QStringList faults;
        for (AppRoute route : routes)
            look(routeName(route), [&] { app.nav()->go(route); }, holding, faults);
        return faults;
    }
};

TEST_F(HostileTexts, NoPageOfAPersonalDeviceDrawsTheBackendsMarkup)
{
    // The demo account with every grant of the demo.
    app.state = demo.session;
    app.backend.setAnswerFilter(&hostileAnswers);
    app.start(QLocale(QLocale::English));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
    fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
    setUpForPersonalUse(app);
    if (HasFatalFailure())
        return;

    int holding = 0;
    QStringList faults = visit({AppRoute::landing, AppRoute::tasksLanding, AppRoute::ordersDelivery, AppRoute::ordersDeliveryWallet,
                                      AppRoute::attendance, AppRoute::employeeManagement, AppRoute::inventory,
                                      AppRoute::employeeScanner, AppRoute::landing},
                                     holding);
    // The inbox and the support desk open over the landing.
    look(QStringLiteral("notifications"), [&] {
        ui::defaultKitEnv()->openNotificationList(app.page());
        ui::defaultKitEnv()->requestInbox();
    }, holding, faults);
    popAllModals(app.window());
    look(QStringLiteral("tickets"), [&] { ui::defaultKitEnv()->openSupportChat(app.page()); }, holding, faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_GT(holding, 10) << "the pages showed the backend's texts";
}

TEST_F(HostileTexts, NoPageOfAStoreDeviceDrawsTheBackendsMarkup)
{
    // The fixture's account and stores, answered by the demo's routes.
    *demo.session = *app.state;
    app.state = demo.session;
    furnish(*app.state);
    grantLandingDemoModules(*app.state);
    app.backend.setAnswerFilter(&hostileAnswers);
    app.start(QLocale(QLocale::English));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
    fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
    // The wizard's store and the backend's refusal of a taken name carry the markup too.
    Texts hostile = english;
    hostile.nameTaken += kHostileMarkup;
    setUpAStore(app, hostile, QStringLiteral("Demo Store") + kHostileMarkup, QStringLiteral("Front Desk"));
    if (HasFatalFailure())
        return;

    int holding = 0;
    QStringList faults = visit({AppRoute::landing, AppRoute::orders, AppRoute::customersPage, AppRoute::posOrderHistory,
                                AppRoute::posLanding},
                               holding);
    // The till's catalogue, fetched again from the backend.
    auto* till = qobject_cast<pos::till::PosShellPage*>(app.page());
    ASSERT_TRUE(till);
    reloadCatalogue(app.window(), till, *demo.gateway);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return showsCatalogue(till); }, 10000));
    faults << visit({AppRoute::posLanding}, holding);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_GT(holding, 5) << "the pages showed the backend's texts";
}

} // namespace
