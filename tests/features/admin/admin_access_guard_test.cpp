/*
 * Tests when the administrator panel opens at once and when it first asks for credentials, and
 * what follows a failed, cancelled or successful login. GuardFixture puts a real navigator,
 * session and admin bloc over fake repositories, and ScriptedAdmin decides each login's answer. A
 * test starts the guard through runGuard, lets events settle, then acts on the modal and watches
 * the done flag, which turns true only when the guard has returned. Flags and fixtures must
 * therefore outlive the guard's wait.
 */
#include "core/app_session/view/state/app_session_bloc.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/routing/navigator.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/modal/app_modal_header.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/admin/view/admin_access_guard.h"
#include "features/admin/view/admin_credentials_modal.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/test_dirs.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::admin;
using namespace tavrin::authenticate;
using namespace tavrin::session::testing;
using tavrin::testing::waitUntil;
using tavrin::testing::settle;

namespace {

const QString kChangeLocation = QStringLiteral("change device location");

class ScriptedAdmin final : public AdminAccessRepository {
public:
    int calls = 0;
    bool throws = false; // an error escaping the repository instead of an answer
    // Logins are refused unless a test replaces this, so success has to be asked for.
    Result<UserEntity> next = fail(Failure::fromException(RestClientException::client(
        L10nText{QStringLiteral("Don't have the permission to change location"), QStringLiteral("ليس لديك الصلاحية لتغيير الموقع")}, {})));
    QCoro::Task<Result<UserEntity>> adminLogin(LoginParams) override
    {
        // Counted before the throw, so an attempt that ends in an error is counted too.
        ++calls;
        // Thrown inside a coroutine, so the error reaches whoever awaits the task and not the line
        // that calls adminLogin.
        if (throws)
            throw std::runtime_error("keyring locked");
        // Returns a copy, so the same answer serves further attempts.
        co_return Result<UserEntity>(next);
    }
};

UserEntity adminAccount()
{
    UserEntity u;
    u.token = QStringLiteral("pat-9");
    return u;
}

QCoro::Task<> runGuard(QWidget* context, std::shared_ptr<AdminSessionBloc> admin, SnapshotPtr snapshot, bool* done)
{
    // The flag is set however the guard ends, whether the panel was opened or the form was closed,
    // so it says only that the wait is over.
    co_await AdminAccessGuard::openAdminPanel(context, std::move(admin), std::move(snapshot));
    *done = true;
}

// A window with the root navigator on a page, and the administrator container over fakes.
struct GuardFixture {
    QWidget window;
    Navigator* nav = new Navigator(nullptr, &window);
    std::shared_ptr<FakeSessionRepository> repo = std::make_shared<FakeSessionRepository>();
    std::shared_ptr<FakeTokenLink> tokens = std::make_shared<FakeTokenLink>();
    std::shared_ptr<AppSessionBloc> session;
    std::shared_ptr<ScriptedAdmin> adminRepo = std::make_shared<ScriptedAdmin>();
    std::shared_ptr<AdminSessionBloc> admin;

    explicit GuardFixture(int width, std::optional<AppSessionSnapshot> stored = std::nullopt)
    {
        // By default this is a store device whose tenant lacks the permission to change location,
        // so the guard has to ask for credentials.
        repo->stored = stored.value_or(snapshot(DeviceMode::store, tenant(QStringLiteral("acme")), session::testing::location(1)));
        tokens->yieldOnHydrate = false;
        session = std::make_shared<AppSessionBloc>(repo, tokens);
        admin = std::make_shared<AdminSessionBloc>(std::make_shared<AdminUseCase>(adminRepo), session);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(nav);
        // Registered before start() and filled with a plain label: the tests check the route and
        // the depth, not the panel's content.
        nav->registerPage(AppRoute::adminPanel, [](const RouterState&) { return new QLabel(QStringLiteral("panel")); });
        window.resize(width, 700);
        window.show();
        nav->start();
        // As the root does: the application's environment knows its navigator.
        ui::defaultKitEnv()->hooks.rootNavigator = [n = nav]() -> Navigator* { return n; };
        settle();
    }
    // The default environment outlives the fixture and the hook holds a bare pointer to its
    // navigator, so it must be cleared.
    ~GuardFixture() { ui::defaultKitEnv()->hooks.rootNavigator = {}; }

    [[nodiscard]] ui::ModalNavigator* modals() { return ui::ModalNavigator::of(&window); }
    [[nodiscard]] AdminCredentialsModalContent* form()
    {
        // Looked up on each call because the form goes away with its modal. Null when no modal is
        // open or the top one holds no such form.
        ui::ModalRoute* top = modals()->top();
        return top ? top->findChild<AdminCredentialsModalContent*>() : nullptr;
    }
    [[nodiscard]] QString banner()
    {
        QWidget* b = form() ? form()->errorBanner() : nullptr;
        return b ? b->property("message").toString() : QString();
    }
    void fillAndSubmit()
    {
        // Needs an open form: form() is used without a null check, so tests assert it first.
        form()->identifier().setText(QStringLiteral("boss@example.com"));
        form()->password().setText(QStringLiteral("pw"));
        form()->submit();
        settle();
    }
};

} // namespace

TEST(AdminAccessGuard, OpensThePanelDirectlyOnlyForActiveModeOrASessionThatMayChangeLocation)
{
    struct Case {
        const char* name;
        bool adminActive;
        std::optional<AppSessionSnapshot> snapshot;
        bool direct;
    };
    // The permission opens the panel directly for a personal device only; a store device that has
    // it still gets the form. An active administrator needs no session at all.
    const std::vector<Case> cases = {
        {"active admin, no session", true, std::nullopt, true},
        {"personal with permission", false, snapshot(DeviceMode::personal, tenant(QStringLiteral("acme"), {kChangeLocation})), true},
        {"store with permission", false, snapshot(DeviceMode::store, tenant(QStringLiteral("acme"), {kChangeLocation}), session::testing::location(1)), false},
        {"personal without permission", false, snapshot(DeviceMode::personal, tenant(QStringLiteral("acme"))), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuardFixture f(1000);
        if (c.adminActive) {
            // Signs in through the bloc before the guard runs, so the guard finds an administrator
            // who is already active.
            f.adminRepo->next = adminAccount();
            f.admin->add(AdminSessionEvent::LoginRequested::of(adminLoginParams(QStringLiteral("a@b.c"), QStringLiteral("x"))));
            ASSERT_TRUE(waitUntil([&] { return f.admin->state().isActive(); }));
        }
        // Taken before the guard starts, so the checks show whether it pushed a page.
        const int depth = f.nav->depth();
        bool done = false;
        auto task = runGuard(f.nav->currentPage(), f.admin,
                             c.snapshot ? std::make_shared<const AppSessionSnapshot>(*c.snapshot) : nullptr, &done);
        settle();
        if (c.direct) {
            EXPECT_TRUE(done);
            EXPECT_EQ(f.nav->currentRoute(), AppRoute::adminPanel);
            EXPECT_EQ(f.nav->depth(), depth + 1);
            EXPECT_EQ(f.modals()->depth(), 0);
        } else {
            EXPECT_FALSE(done); // waits for the modal
            EXPECT_EQ(f.nav->depth(), depth);
            EXPECT_EQ(f.modals()->depth(), 1);
            EXPECT_NE(f.form(), nullptr);
            // Closing the form ends the guard's wait. This has to happen before the loop turn
            // ends, as the coroutine still writes to done and uses the fixture.
            f.modals()->pop();
            EXPECT_TRUE(waitUntil([&] { return done; }));
        }
    }
}

TEST(AdminAccessGuard, FailureKeepsThePageAndTheMessageSuccessPushesThePanel)
{
    GuardFixture f(1000);
    const QString start = f.nav->currentLocation();
    bool done = false;
    auto first = runGuard(f.nav->currentPage(), f.admin, f.session->snapshot(), &done);
    settle();
    ASSERT_NE(f.form(), nullptr);
    EXPECT_EQ(f.modals()->top()->barrierColor(), ui::AppColorsContext::colors(&f.window).scrim);

    f.fillAndSubmit();
    EXPECT_EQ(f.adminRepo->calls, 1);
    EXPECT_EQ(f.banner(), QStringLiteral("Don't have the permission to change location"));
    // The refusal is shown inside the form, and the guard goes on waiting, so the administrator
    // can try again.
    EXPECT_EQ(f.modals()->depth(), 1); // the form stays open on a failure
    EXPECT_FALSE(done);

    // Cancelling leaves the page where it was.
    f.modals()->pop();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(f.nav->currentLocation(), start);
    EXPECT_EQ(f.nav->depth(), 1);

    // The failure outlives the modal until the next attempt.
    done = false;
    // A second guard run builds a new form, while the bloc it reads is the same one. That is why
    // the earlier message is there before anything is submitted.
    auto second = runGuard(f.nav->currentPage(), f.admin, f.session->snapshot(), &done);
    settle();
    ASSERT_NE(f.form(), nullptr);
    EXPECT_EQ(f.banner(), QStringLiteral("Don't have the permission to change location"));

    f.adminRepo->next = adminAccount();
    f.fillAndSubmit();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(f.modals()->depth(), 0);
    EXPECT_EQ(f.nav->currentRoute(), AppRoute::adminPanel);
    // The panel is pushed on top of the starting page, so the depth goes from 1 to 2.
    EXPECT_EQ(f.nav->depth(), 2);
    EXPECT_EQ(f.admin->state().token(), QStringLiteral("pat-9"));
}

TEST(AdminAccessGuard, SuccessClosesTheFormAfterTheWidgetThatOpenedItHasGone)
{
    // The landing's app bar opens the form and may be rebuilt while the administrator types.
    GuardFixture f(1000);
    // This label, not the page, is handed to the guard as its context, so it can be deleted while
    // the page stays.
    auto* opener = new QLabel(QStringLiteral("bar"), f.nav->currentPage());
    bool done = false;
    auto task = runGuard(opener, f.admin, f.session->snapshot(), &done);
    settle();
    ASSERT_NE(f.form(), nullptr);
    // The guard is suspended at this moment. After it resumes it must reach the navigator without
    // the widget it was given.
    delete opener;
    settle();

    f.adminRepo->next = adminAccount();
    f.fillAndSubmit();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(f.modals()->depth(), 0);
    EXPECT_EQ(f.nav->currentRoute(), AppRoute::adminPanel);
}

TEST(AdminSessionBloc, AnEscapedErrorEndsFailedNotAuthenticating)
{
    GuardFixture f(1000);
    f.adminRepo->throws = true;
    f.admin->add(AdminSessionEvent::LoginRequested::of(adminLoginParams(QStringLiteral("a@b.c"), QStringLiteral("x"))));
    ASSERT_TRUE(waitUntil([&] { return f.admin->state().kind() != AdminSessionState::Kind::authenticating; }));
    // The wait above rules out only the authenticating state. Settling lets late work finish
    // before the exact kind is compared.
    settle();
    ASSERT_EQ(f.admin->state().kind(), AdminSessionState::Kind::failed);
    ASSERT_TRUE(f.admin->state().failure());
    EXPECT_FALSE(f.admin->state().failure()->exception.message().en.isEmpty());
    EXPECT_FALSE(f.admin->state().token());
    f.admin->add(AdminSessionEvent::FailureAcknowledged{});
    // Compared straight after add(), with no wait, so the acknowledgement has to take effect
    // within that call.
    EXPECT_EQ(f.admin->state(), AdminSessionState::idle());
}

TEST(AdminAccessGuard, WindowWidthPicksBottomSheetOrDialog)
{
    // 919 is the last width that gives a bottom sheet and 920 the first that gives a dialog. Both
    // the function and a real window of that width are checked.
    for (const auto& [width, shape] : {std::pair{919, ui::ModalShape::bottomSheet}, std::pair{920, ui::ModalShape::dialog}}) {
        SCOPED_TRACE(width);
        EXPECT_EQ(adminModalShapeFor(width), shape);
        GuardFixture f(width);
        bool done = false;
        // With no session and no active administrator the guard has to ask, so a modal appears at
        // either width.
        auto task = runGuard(f.nav->currentPage(), f.admin, nullptr, &done);
        settle();
        ASSERT_EQ(f.modals()->depth(), 1);
        EXPECT_EQ(f.modals()->top()->property("modalShape").toInt(), int(shape));
        f.modals()->pop();
        EXPECT_TRUE(waitUntil([&] { return done; }));
    }
}
