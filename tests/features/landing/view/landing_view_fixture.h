/*
 * Builds session snapshots and a hidden window in which a real landing screen runs against them.
 * The constructor seeds a fake repository with the snapshot and waits until the session bloc has
 * left bootstrapping; only then does it create the navigator and the scope, so the page is first
 * built over a settled session. Navigation creates the screen and hands it the window's fake
 * clock, and screen() finds it again as the current page. After changing state, call
 * settleScreen() before inspecting widgets.
 */
#pragma once

#include "core/app_session/view/app_session_scope.h"
#include "core/routing/navigator.h"
#include "core/settings/domain/app_theme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/landing/view/landing_screen.h"
#include "support/look_window.h"
#include "support/fake_time.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/wait.h"

#include <QVBoxLayout>
#include <QWidget>
#include <memory>

namespace tavrin::landing::testing {

using session::AppSessionBloc;
using session::AppSessionScope;
using session::AppSessionSnapshot;
using session::AppSessionStatus;
using session::testing::FakeSessionRepository;
using session::testing::FakeTokenLink;

// Sessions the landing is shown for.
inline AppSessionSnapshot storeSession()
{
    using namespace session::testing;
    session::FunctionTypeFeatures f;
    f.allowFulfillingOrder = true;
    f.posEnabled = true;
    auto t = tenant(QStringLiteral("acme"), {}, {1, 65}, functionType(QStringLiteral("cashier"), f));
    t.companyNameEn = QStringLiteral("Acme Retail");
    t.companyNameAr = QStringLiteral("أكمي للتجزئة");
    auto s = snapshot(DeviceMode::store, t, location(3, QStringLiteral("Olaya Branch"), QStringLiteral("فرع العليا")));
    // The store session is signed in as the branch account, so the two contact fields that
    // personalSession() fills stay empty.
    s.user = {900, QStringLiteral("Olaya Branch account"), std::nullopt, std::nullopt};
    return s;
}

// The defaults give a picker on a device bound to the branch. Passing driver = true swaps the
// function type and turns on order delivery, but leaves permissions and solutions alone.
inline AppSessionSnapshot personalSession(bool driver = false, DeviceMode mode = DeviceMode::locationPersonal)
{
    using namespace session::testing;
    session::FunctionTypeFeatures f;
    f.allowOrderDelivery = driver;
    auto t = tenant(QStringLiteral("acme"), {"view tasks", "scan codes", "view location stock"}, {8, 208},
                    functionType(driver ? QStringLiteral("driver") : QStringLiteral("picker"), f));
    t.companyNameEn = QStringLiteral("Acme Retail");
    t.companyNameAr = QStringLiteral("أكمي للتجزئة");
    t.role = QStringLiteral("Store Supervisor");
    t.employeId = QStringLiteral("EMP-204");
    t.location = location(3, QStringLiteral("Olaya Branch"), QStringLiteral("فرع العليا"));
    t.departments = {{1, QStringLiteral("Operations"), true}};
    // Only locationPersonal puts the branch on the snapshot itself. With DeviceMode::personal that
    // location is empty, while the tenant still carries Olaya Branch.
    const bool bound = mode == DeviceMode::locationPersonal;
    auto s = snapshot(mode, t, bound ? std::optional(location(3, QStringLiteral("Olaya Branch"), QStringLiteral("فرع العليا")))
                                     : std::nullopt);
    s.user = {42, QStringLiteral("Sara Alqahtani"), QStringLiteral("sara@acme.sa"), QStringLiteral("+966 55 123 4567")};
    return s;
}

// A window with the app's theme for a look, the session scope over a session container that
// holds `stored`, and the router with the landing page open.
struct LandingWindow {
    // Declared before the window, so it is destroyed after it.
    ui::KitEnvironment env;
    QWidget window;
    std::shared_ptr<FakeSessionRepository> repo = std::make_shared<FakeSessionRepository>();
    std::shared_ptr<AppSessionBloc> bloc;
    Navigator* navigator = nullptr;
    tavrin::testing::FakeTime time{QDateTime(QDate(2026, 3, 4), QTime(10, 30))};

    LandingWindow(std::optional<AppSessionSnapshot> stored, int width, bool dark = false, const QString& lang = "en",
                  int height = 860)
    {
        tavrin::testing::dressForLook(window, env, dark, lang);
        window.setAutoFillBackground(true);
        window.resize(width, height);
        // Has to be set before show(): the window is then laid out as if visible but never appears
        // on the desktop.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        // Reads the snapshot here because the next step moves it into the repository.
        if (stored)
            env.setSession(session::sessionViewOf(*stored));
        repo->stored = std::move(stored);
        bloc = std::make_shared<AppSessionBloc>(repo, std::make_shared<FakeTokenLink>());
        (void)tavrin::testing::waitUntil([&] { return bloc->state().status() != AppSessionStatus::bootstrapping; });
        navigator = new Navigator(nullptr);
        navigator->registerPage(AppRoute::landing, [this](const RouterState&) {
            auto* screen = new LandingScreen;
            screen->setTime(&time, &time);
            return screen;
        });
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new AppSessionScope(bloc, navigator, &window));
        window.show();
        navigator->go(AppRoute::landing);
        settleScreen();
    }
    // Runs while the members are still alive, so the session is closed before the bloc, the
    // repository and the window go.
    ~LandingWindow() { bloc->closeSession(); }

    // Null when the current page is not a landing screen, which settleScreen() allows for.
    [[nodiscard]] LandingScreen* screen() const { return qobject_cast<LandingScreen*>(navigator->currentPage()); }
    // Lets queued rebuilds and layouts run.
    void settleScreen()
    {
        // The first pass delivers pending events, the forced rebuild picks up what they changed,
        // and the second pass lays out the widgets that rebuild made.
        tavrin::testing::settle();
        if (auto* s = screen())
            s->rebuildNow();
        tavrin::testing::settle();
    }
};

} // namespace tavrin::landing::testing
