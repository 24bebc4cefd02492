/*
 * Drives an AppSessionBloc over a fake repository and a fake token link, and checks the states it
 * publishes, the repository calls it makes and what it tells registered resettables. The stored
 * session has to be put into the repository before the bloc is built, because the bloc restores it
 * as it starts. Events are then added and settle() lets the queued work run before the results are
 * read. Tests about one event first clear the recorded states or calls, or note the refresh count,
 * so that the restore is not counted with it. The last two tests need no running bloc: they check
 * text forms, equality and the rule for telling scope dependents.
 */
#include "core/app_session/view/state/app_session_bloc.h"
#include "support/bloc_recorder.h"
#include "support/fake_time.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/test_dirs.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::session::testing;
using tavrin::testing::BlocRecorder;
using tavrin::testing::settle;
using tavrin::testing::waitUntil;

namespace {

// Keeps the flag of each reset in order: true while a session is current, false on a sign-out. The
// bloc gets the bare address of a stack object, so it cannot own it.
struct RecordingResettable : SessionResettable {
    std::vector<bool> calls;
    std::function<void()> during;
    void onSessionReset(bool active) override
    {
        calls.push_back(active);
        if (during)
            during();
    }
};

// The recorder is declared after the bloc it is built on, so it is destroyed first, while that
// bloc still stands. The repository and token link are shared, so a test can go on reading their
// logs after the bloc is gone.
struct SessionFixture {
    std::shared_ptr<FakeSessionRepository> repo = std::make_shared<FakeSessionRepository>();
    std::shared_ptr<FakeTokenLink> tokens = std::make_shared<FakeTokenLink>();
    // Addresses the bloc passes to its third constructor argument; the binding test looks for the
    // tenant's logo here.
    QStringList warmed;
    std::unique_ptr<AppSessionBloc> bloc;
    std::unique_ptr<BlocRecorder<AppSessionBloc>> recorder;

    // Anything the restore should find or fail on must be set in repo before this call. The
    // recorder is attached before the event loop runs, so it sees the first state published after
    // bootstrapping. The wait ends at that state, and settle() then lets follow-up work, such as
    // the permission refresh of a restored session, finish. A failed ASSERT_TRUE leaves start()
    // alone, not the calling test.
    void start()
    {
        bloc = std::make_unique<AppSessionBloc>(repo, tokens, [this](const QString& url) { warmed << url; });
        recorder = std::make_unique<BlocRecorder<AppSessionBloc>>(*bloc);
        ASSERT_TRUE(waitUntil([&] { return bloc->state().status() != AppSessionStatus::bootstrapping; }));
        settle();
    }
    // Repeats are kept: two idle states that differ in the snapshot or the syncing flag give idle
    // twice.
    [[nodiscard]] std::vector<AppSessionStatus> statuses() const
    {
        std::vector<AppSessionStatus> out;
        for (const auto& s : recorder->states())
            out.push_back(s.status());
        return out;
    }
};

AppSessionSnapshot storedStore()
{
    return snapshot(DeviceMode::store, tenant(QStringLiteral("acme")), location(3));
}

} // namespace

// With repo->stored left unset, the bloc goes from bootstrapping to idle with a null snapshot. The
// recorder holds one state, so the bootstrapping state the bloc begins with is not recorded.
TEST(AppSessionBloc, FreshInstallPublishesOneIdleStateAndNothingElse)
{
    SessionFixture f;
    RecordingResettable r;
    f.start();
    // No session is current here, so registration must not call the resettable. Compare the next
    // test, where a late registration is told at once.
    f.bloc->registerResettable(&r);
    ASSERT_EQ(f.recorder->states().size(), 1u);
    EXPECT_EQ(f.recorder->states()[0], AppSessionState::idle(nullptr));
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(f.repo->refreshCount, 0);
    EXPECT_EQ(f.tokens->calls.first(), QStringLiteral("hydrate")); // before the session is read
}

// The bloc is built by hand and not by start(), because the first resettable has to be registered
// while the bloc is still bootstrapping.
TEST(AppSessionBloc, RestoredSessionTellsResettablesAfterIdleAndRefreshesOnce)
{
    SessionFixture f;
    f.repo->stored = storedStore();
    RecordingResettable early;
    bool toldBeforeIdle = false;
    f.bloc = std::make_unique<AppSessionBloc>(f.repo, f.tokens);
    f.bloc->registerResettable(&early); // nothing current yet: not told at registration
    EXPECT_TRUE(early.calls.empty());
    QObject::connect(f.bloc.get(), &AppSessionBloc::stateChanged, [&] {
        if (f.bloc->state().status() == AppSessionStatus::idle && !early.calls.empty())
            toldBeforeIdle = true;
    });
    ASSERT_TRUE(waitUntil([&] { return !early.calls.empty(); }));
    settle();
    EXPECT_FALSE(toldBeforeIdle);
    // One call in all: the permission refresh that follows the restore does not tell resettables
    // again.
    EXPECT_EQ(early.calls, std::vector<bool>{true});
    EXPECT_EQ(f.repo->refreshCount, 1);
    ASSERT_TRUE(f.bloc->snapshot());
    EXPECT_EQ(f.bloc->snapshot()->activeTenant->id, QStringLiteral("acme"));
    EXPECT_EQ(f.tokens->mode, DeviceMode::store);

    RecordingResettable late;
    // A session is current now, so registration itself reports true without any event. Registering
    // the same pointer a second time adds no call.
    f.bloc->registerResettable(&late);
    f.bloc->registerResettable(&late);
    EXPECT_EQ(late.calls, std::vector<bool>{true});
    f.bloc->unregisterResettable(&late);
    // acme is already the active tenant, yet the switch still counts as a reset: early goes from
    // one true to two. late was unregistered just before and stays at one.
    f.bloc->add(AppSessionEvent::SwitchActiveTenant{QStringLiteral("acme")});
    settle();
    EXPECT_EQ(late.calls, std::vector<bool>{true});
    EXPECT_EQ(early.calls, (std::vector<bool>{true, true}));
}

// Runs the same sign-in on a computer with nothing stored, in personal mode and in store mode. All
// three end idle with user 9 as the current user. With nothing stored, no resettable is told and
// no refresh starts; in the other two the resettable is told and exactly one refresh is made.
TEST(AppSessionBloc, SignedInNotifiesOnlyOutsideUnclaimed)
{
    struct Case {
        std::optional<DeviceMode> storedMode;
        bool notified;
    };
    for (const auto& c : std::vector<Case>{{std::nullopt, false}, {DeviceMode::personal, true}, {DeviceMode::store, true}}) {
        SessionFixture f;
        if (c.storedMode)
            f.repo->stored = snapshot(*c.storedMode, tenant(QStringLiteral("old")));
        f.start();
        RecordingResettable r;
        f.bloc->registerResettable(&r);
        // A restored session has already told the resettable at registration and refreshed once.
        // Clearing the calls and keeping refreshBefore leaves the sign-in's own effect: for
        // personal the count goes from 1 to 2, a difference of 1.
        r.calls.clear();
        const int refreshBefore = f.repo->refreshCount;
        f.recorder->clear();
        f.bloc->add(AppSessionEvent::SignedIn::of(user(9), {tenant(QStringLiteral("acme")), tenant(QStringLiteral("beta"))}));
        settle();
        ASSERT_FALSE(f.statuses().empty());
        EXPECT_EQ(f.statuses().front(), AppSessionStatus::processing);
        EXPECT_EQ(f.bloc->state().status(), AppSessionStatus::idle);
        ASSERT_TRUE(f.bloc->snapshot());
        EXPECT_EQ(f.bloc->snapshot()->user.id, 9);
        EXPECT_TRUE(f.repo->calls.contains(QStringLiteral("onSignedIn")));
        EXPECT_EQ(!r.calls.empty(), c.notified);
        EXPECT_EQ(f.repo->refreshCount - refreshBefore, c.notified ? 1 : 0);
    }
}

// On a computer bound to a location a sign-in must not widen the session: of the tenants beta and
// acme it keeps acme, the one the computer is bound to. It goes through refreshAuthenticatedUser
// and not onSignedIn. The second pass signs out first, so there is no snapshot in memory and the
// mode and tenant have to come from the stored binding.
TEST(AppSessionBloc, SignedInOnALocationBoundComputerRefreshesTheActiveTenantOnly)
{
    for (bool afterSignOut : {false, true}) {
        SCOPED_TRACE(afterSignOut);
        SessionFixture f;
        f.repo->stored = snapshot(DeviceMode::locationPersonal, tenant(QStringLiteral("acme")), location(3));
        f.start();
        if (afterSignOut) {
            f.bloc->add(AppSessionEvent::SignOut{});
            settle();
            ASSERT_EQ(f.bloc->snapshot(), nullptr); // the binding stays in storage
        }
        // beta comes first on purpose: taking the first tenant of the list would give the wrong
        // one and fail below.
        f.bloc->add(AppSessionEvent::SignedIn::of(user(9), {tenant(QStringLiteral("beta")), tenant(QStringLiteral("acme"))}));
        settle();
        EXPECT_TRUE(f.repo->calls.contains(QStringLiteral("refreshAuthenticatedUser:acme")));
        EXPECT_FALSE(f.repo->calls.contains(QStringLiteral("onSignedIn")));
        ASSERT_TRUE(f.bloc->snapshot());
        EXPECT_EQ(f.bloc->snapshot()->tenants.size(), 1u);
        EXPECT_EQ(f.bloc->snapshot()->activeTenant->id, QStringLiteral("acme"));
        EXPECT_EQ(f.bloc->snapshot()->deviceMode, DeviceMode::locationPersonal);
        EXPECT_EQ(f.bloc->snapshot()->user.id, 9);
    }
}

// The binding itself is done in both passes: acme at location 3 becomes beta at location 8.
// awaitingRelogin decides only about the follow-up. When it is true, no resettable is told and no
// refresh starts; when it is false, the resettable is told and one refresh runs.
TEST(AppSessionBloc, BindDeviceAwaitingReloginSkipsResetAndRefresh)
{
    for (bool awaiting : {true, false}) {
        SessionFixture f;
        f.repo->stored = snapshot(DeviceMode::store, tenant(QStringLiteral("acme")), location(3));
        f.start();
        RecordingResettable r;
        f.bloc->registerResettable(&r);
        r.calls.clear();
        const int refreshBefore = f.repo->refreshCount;
        AppSessionEvent::BindDevice e;
        e.user = user(5);
        e.tenant = tenant(QStringLiteral("beta"));
        e.location = location(8);
        // The stored session was in store mode, so false here must change the mode to
        // locationPersonal, not merely leave it alone.
        e.isStoreMode = false;
        e.deviceId = QStringLiteral("dev-1");
        e.deviceName = QStringLiteral("Till 2");
        e.awaitingRelogin = awaiting;
        f.bloc->add(e);
        settle();
        ASSERT_TRUE(f.bloc->snapshot());
        EXPECT_EQ(f.bloc->snapshot()->boundLocation->id, 8);
        EXPECT_EQ(f.bloc->snapshot()->deviceMode, DeviceMode::locationPersonal);
        EXPECT_EQ(r.calls.empty(), awaiting);
        EXPECT_EQ(f.repo->refreshCount - refreshBefore, awaiting ? 0 : 1);
        EXPECT_TRUE(f.warmed.contains(e.tenant.logoSquarePath));
    }
}

// The tenant ghost is not among the stored ones, so the repository refuses the switch. The user
// stays in the old session: the error state still carries its snapshot, and resettables hear
// nothing because no session changed.
TEST(AppSessionBloc, FailedTenantSwitchKeepsThePreviousSnapshotInTheErrorState)
{
    SessionFixture f;
    f.repo->stored = storedStore();
    f.start();
    RecordingResettable r;
    f.bloc->registerResettable(&r);
    r.calls.clear();
    const SnapshotPtr before = f.bloc->snapshot();
    f.recorder->clear();
    f.bloc->add(AppSessionEvent::SwitchActiveTenant{QStringLiteral("ghost")});
    settle();
    ASSERT_EQ(f.statuses(), (std::vector<AppSessionStatus>{AppSessionStatus::processing, AppSessionStatus::error}));
    // Compares shared pointers, so the error state must hold the very same snapshot object, not an
    // equal copy.
    EXPECT_EQ(f.bloc->snapshot(), before);
    // The repository's cause reaches the state word for word. The real repository gives the same
    // text in session_persistence_test.cpp, so the two must change together.
    EXPECT_EQ(f.bloc->state().cause(), QStringLiteral("switchActiveTenant: tenant ghost is not in local storage"));
    EXPECT_TRUE(r.calls.empty());
}

// A sign-out tells resettables false, once, and passes through processing to an idle state without
// a snapshot. The token link ends in unClaimed although the session was in store mode.
TEST(AppSessionBloc, SignOutTellsFalseAndTheWatcherClearsTheSnapshot)
{
    SessionFixture f;
    f.repo->stored = storedStore();
    f.start();
    RecordingResettable r;
    f.bloc->registerResettable(&r);
    r.calls.clear();
    f.recorder->clear();
    f.bloc->add(AppSessionEvent::SignOut{});
    settle();
    EXPECT_EQ(r.calls, std::vector<bool>{false});
    ASSERT_EQ(f.statuses(), (std::vector<AppSessionStatus>{AppSessionStatus::processing, AppSessionStatus::idle}));
    EXPECT_EQ(f.bloc->snapshot(), nullptr);
    EXPECT_EQ(f.tokens->mode, DeviceMode::unClaimed);
}

TEST(AppSessionBloc, FailedPermissionRefreshOnlyTogglesTheFlag)
{
    SessionFixture f;
    f.repo->stored = storedStore();
    // The failure has to be in place before the bloc is built, because the restore of a stored
    // session starts the refresh by itself.
    f.repo->failures.insert(QStringLiteral("refreshUserPermissions"), QStringLiteral("offline"));
    f.bloc = std::make_unique<AppSessionBloc>(f.repo, f.tokens);
    f.recorder = std::make_unique<BlocRecorder<AppSessionBloc>>(*f.bloc);
    // Both halves are needed. refreshCount already rises when the request is made, while the
    // answer is still awaited; the flag falls once the failure has been handled.
    ASSERT_TRUE(waitUntil([&] { return f.repo->refreshCount == 1 && !f.bloc->state().permissionsSyncing(); }));
    settle();
    // Joins equal neighbours, so false, true, true, false becomes false, true, false. The test
    // fixes the order of the changes and not the number of states published.
    std::vector<bool> flag;
    for (const auto& s : f.recorder->states()) {
        EXPECT_NE(s.status(), AppSessionStatus::error);
        if (flag.empty() || flag.back() != s.permissionsSyncing())
            flag.push_back(s.permissionsSyncing());
    }
    // The flag rises and falls on the idle state, which keeps the restored session.
    EXPECT_EQ(flag, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(f.bloc->state().status(), AppSessionStatus::idle);
    ASSERT_TRUE(f.bloc->snapshot());
    EXPECT_EQ(f.bloc->snapshot()->activeTenant->id, QStringLiteral("acme"));
}

// Two events of different kinds are added back to back while each repository call takes fake time.
// The second may not reach the repository until the first, with its re-read of the session, is
// done.
TEST(AppSessionBloc, EventsOfDifferentKindsRunOneAfterAnother)
{
    // Declared before the fixture so that it outlives the repository, which is given a bare
    // pointer to it.
    tavrin::testing::FakeTime time;
    SessionFixture f;
    f.repo->stored = snapshot(DeviceMode::personal, tenant(QStringLiteral("acme")));
    f.repo->stored->tenants.push_back(tenant(QStringLiteral("beta")));
    f.start();
    // The delay is switched on after start(), so the restore ran without waiting for the fake
    // clock. Clearing the calls then makes the rename the first entry.
    f.repo->timers = &time;
    f.repo->latencyMs = 100;
    f.repo->calls.clear();
    f.bloc->add(AppSessionEvent::RenameDevice{QStringLiteral("d1"), QStringLiteral("Till")});
    f.bloc->add(AppSessionEvent::SwitchActiveTenant{QStringLiteral("beta")});
    EXPECT_EQ(f.repo->calls, QStringList{QStringLiteral("renameBoundDevice")});
    // Advances in steps because the calls follow one another: an answer at 100 ms lets the next
    // call begin, and that one then waits its own 100 ms.
    for (int i = 0; i < 10; ++i)
        time.advance(100);
    settle();
    ASSERT_GE(f.repo->calls.size(), 4);
    // Each change is followed by its own bootstrap read. Events running side by side would put
    // switchActiveTenant:beta ahead of the first bootstrap. Later calls, such as a permission
    // refresh, are left out of the comparison.
    EXPECT_EQ(f.repo->calls.mid(0, 4), (QStringList{QStringLiteral("renameBoundDevice"), QStringLiteral("bootstrap"),
                                                    QStringLiteral("switchActiveTenant:beta"), QStringLiteral("bootstrap")}));
    EXPECT_EQ(f.bloc->snapshot()->activeTenant->id, QStringLiteral("beta"));
}

// The session ends (a sign-out, the app stopping) while its permission refresh waits: the answer
// that comes later touches nothing of the container that is gone. (A fault the sanitizer build
// shows as a use after free.)
TEST(AppSessionBloc, ARefreshAnsweredAfterTheContainerWentTouchesNothingOfIt)
{
    tavrin::testing::FakeTime time;
    SessionFixture f;
    f.repo->stored = storedStore();
    f.repo->timers = &time;
    f.repo->latencyMs = 100;
    f.bloc = std::make_unique<AppSessionBloc>(f.repo, f.tokens);
    // The restore itself waits on the fake clock here, so the clock is moved inside the condition.
    // The loop stops as soon as the refresh has been asked for, before its 100 ms have passed.
    ASSERT_TRUE(waitUntil([&] {
        time.advance(100);
        return f.repo->refreshCount == 1;
    }));
    ASSERT_TRUE(f.bloc->state().permissionsSyncing()) << "the refresh waits";
    // The repository and its pending timer stay alive in the fixture, so the next advance delivers
    // the answer to a bloc that no longer exists.
    f.bloc.reset();
    time.advance(100);
    settle();
    EXPECT_EQ(f.repo->calls.count(QStringLiteral("refreshUserPermissions")), 1);
}

TEST(AppSessionBloc, CloseStopsTheWatchers)
{
    SessionFixture f;
    f.start();
    EXPECT_TRUE(f.repo->watched());
    // Closing the session ends the repository watches while the bloc object itself still exists.
    f.bloc->closeSession();
    EXPECT_FALSE(f.repo->watched());
}

TEST(AppSessionBloc, EventAndStateTextForms)
{
    const auto s = std::make_shared<const AppSessionSnapshot>(storedStore());
    EXPECT_EQ(AppSessionState::idle(s), AppSessionState::idle(s));
    // State equality goes by the identity of the snapshot. A copy with the same content makes an
    // unequal state, so a re-read that builds a new object counts as a change.
    EXPECT_NE(AppSessionState::idle(s), AppSessionState::idle(std::make_shared<const AppSessionSnapshot>(*s)));
    EXPECT_EQ(AppSessionState::bootstrapping().toString(), QStringLiteral("AppSessionState.bootstrapping(snapshot: null)"));
    EXPECT_TRUE(AppSessionState::error(QStringLiteral("boom"), nullptr).toString().startsWith(
        QStringLiteral("AppSessionState.error(cause: boom, snapshot: null")));

    const auto e1 = AppSessionEvent::SignedIn::of(user(3), {tenant(QStringLiteral("a")), tenant(QStringLiteral("b"))});
    EXPECT_EQ(e1.toString(), QStringLiteral("AppSessionEvent.signedIn(user: 3, tenants: 2)"));
    const auto e2 = AppSessionEvent::SignedIn::of(user(3), {tenant(QStringLiteral("a")), tenant(QStringLiteral("b"))});
    EXPECT_FALSE(e1 == e2); // equal tenants in another list object
    // isStoreMode is not set below; the expected text relies on its default being false.
    AppSessionEvent::BindDevice b;
    b.deviceId = QStringLiteral("dev");
    b.tenant = tenant(QStringLiteral("acme"));
    b.location = location(4);
    b.awaitingRelogin = true;
    EXPECT_EQ(b.toString(), QStringLiteral("AppSessionEvent.bindDevice(deviceId: dev, isStoreMode: false, tenant: acme, "
                                           "location: 4, awaitingRelogin: true)"));
    EXPECT_EQ((AppSessionEvent::ChoosePersonalMode{tenant(QStringLiteral("acme")), true}).toString(),
              QStringLiteral("AppSessionEvent.choosePersonalMode(tenant: acme, markInitialSetupComplete: true)"));
}

// A dependent declares which aspects it reads, and is told only if one of those changed. Snapshots
// are compared by object, statuses by kind.
TEST(AppSessionBloc, ScopeDependentsRebuildByAspect)
{
    // a and b have equal content but are separate objects, so going from idle(a) to idle(b)
    // changes the snapshot and leaves the status as it was.
    const auto a = std::make_shared<const AppSessionSnapshot>(storedStore());
    const auto b = std::make_shared<const AppSessionSnapshot>(storedStore());
    struct Case {
        AppSessionState before, after;
        // snapshot and status say what the dependent reads. For idle(a) to processing(a), a reader
        // of the snapshot alone expects false, since a is the same object; a reader of both
        // expects true.
        bool snapshot, status, expected;
    };
    const std::vector<Case> cases = {
        {AppSessionState::idle(a), AppSessionState::idle(b), false, true, false}, // status only: same kind
        {AppSessionState::idle(a), AppSessionState::idle(b), true, false, true},
        {AppSessionState::idle(a), AppSessionState::processing(a), true, false, false},
        {AppSessionState::idle(a), AppSessionState::processing(a), true, true, true},
        {AppSessionState::idle(a), AppSessionState::idle(b), true, true, true},
        {AppSessionState::idle(nullptr), AppSessionState::idle(nullptr), true, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sessionScopeShouldNotify(c.before, c.after, c.snapshot, c.status), c.expected);
}
