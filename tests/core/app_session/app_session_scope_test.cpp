/*
 * Checks which of the scope's three signals fire as the session changes, and how a widget finds
 * the scope above it. The fixture puts an AppSessionScope around a label, over a bloc with a fake
 * repository, and ScopeLog writes down what each signal's listener read at that moment. A test
 * fills the repository before start(), clears the log, acts through the scope and compares the
 * three lists.
 */
#include "core/app_session/view/app_session_scope.h"
#include "core/utils/extensions/context_extension.h"
#include "support/session/fake_session_repository.h"
#include "support/session/session_fixtures.h"
#include "support/test_dirs.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::session;
using namespace tavrin::session::testing;
using tavrin::testing::waitUntil;
using tavrin::testing::settle;

namespace {

// What each kind of dependent saw, in order.
struct ScopeLog {
    std::vector<AppSessionStatus> changed, status;
    std::vector<SnapshotPtr> snapshots;
    // The connections hold the address of this log, so it must stay where it is once attached.
    // Each slot reads the scope while the signal is being sent, which records the state the
    // listener would see.
    void attach(AppSessionScope& scope)
    {
        QObject::connect(&scope, &AppSessionScope::changed, [this, &scope] { changed.push_back(scope.state().status()); });
        QObject::connect(&scope, &AppSessionScope::statusChanged, [this, &scope] { status.push_back(scope.state().status()); });
        QObject::connect(&scope, &AppSessionScope::snapshotChanged, [this, &scope] { snapshots.push_back(scope.snapshot()); });
    }
    // Empties the lists in place; the log keeps its address and the connections stay valid.
    void clear() { *this = {}; }
};

struct ScopeFixture {
    std::shared_ptr<FakeSessionRepository> repo = std::make_shared<FakeSessionRepository>();
    std::shared_ptr<FakeTokenLink> tokens = std::make_shared<FakeTokenLink>();
    std::shared_ptr<AppSessionBloc> bloc;
    std::unique_ptr<AppSessionScope> scope;
    ScopeLog log;

    void start()
    {
        bloc = std::make_shared<AppSessionBloc>(repo, tokens);
        scope = std::make_unique<AppSessionScope>(bloc, new QLabel);
        // Attached before the event loop runs, so the first change out of bootstrapping is logged
        // too.
        log.attach(*scope);
        ASSERT_TRUE(waitUntil([&] { return bloc->state().status() != AppSessionStatus::bootstrapping; }));
        settle();
    }
};

} // namespace

// The one change is in the status. The snapshot is null before and after, so its readers hear
// nothing.
TEST(AppSessionScope, FreshInstallTellsStatusReadersOnceAndSnapshotReadersNever)
{
    ScopeFixture f;
    f.start();
    // bootstrapping(none) -> idle(none); the watchers' re-reads give equal states.
    EXPECT_EQ(f.log.changed, (std::vector{AppSessionStatus::idle}));
    EXPECT_EQ(f.log.status, (std::vector{AppSessionStatus::idle}));
    EXPECT_TRUE(f.log.snapshots.empty());
    EXPECT_EQ(f.scope->snapshot(), nullptr);
}

TEST(AppSessionScope, FailedTenantSwitchMovesOnlyTheStatus)
{
    ScopeFixture f;
    f.repo->stored = snapshot(DeviceMode::store, tenant(QStringLiteral("acme")), location(3));
    f.start();
    // Kept as a pointer so the end of the test can show that the scope still holds the same
    // object.
    const SnapshotPtr before = f.scope->snapshot();
    ASSERT_NE(before, nullptr);
    f.log.clear();

    f.scope->switchActiveTenant(QStringLiteral("ghost"));
    ASSERT_TRUE(waitUntil([&] { return f.bloc->state().status() == AppSessionStatus::error; }));
    settle();
    // processing and error both carry the old snapshot object.
    EXPECT_EQ(f.log.changed, (std::vector{AppSessionStatus::processing, AppSessionStatus::error}));
    EXPECT_EQ(f.log.status, (std::vector{AppSessionStatus::processing, AppSessionStatus::error}));
    EXPECT_TRUE(f.log.snapshots.empty());
    EXPECT_EQ(f.scope->snapshot(), before);
    EXPECT_TRUE(f.repo->calls.contains(QStringLiteral("switchActiveTenant:ghost")));
}

TEST(AppSessionScope, TenantSwitchTellsSnapshotReadersForEveryNewSnapshot)
{
    ScopeFixture f;
    AppSessionSnapshot s = snapshot(DeviceMode::personal, tenant(QStringLiteral("a")));
    // The target of the switch must be a stored tenant; an unknown one ends in the error state, as
    // in the test above.
    s.tenants.push_back(tenant(QStringLiteral("b")));
    f.repo->stored = s;
    f.start();
    f.log.clear();

    f.scope->switchActiveTenant(QStringLiteral("b"));
    // The restore in start() has already made one refresh, so a count above 1 means the refresh
    // after the switch has begun.
    ASSERT_TRUE(waitUntil([&] { return f.repo->refreshCount > 1; }));
    settle();
    // processing (same snapshot), idle (switched), then the refresh's re-read (same status, new object).
    EXPECT_EQ(f.log.status, (std::vector{AppSessionStatus::processing, AppSessionStatus::idle, AppSessionStatus::idle}));
    // Every published state: the permission refresh rising and falling on the idle state, too.
    EXPECT_EQ(f.log.changed, (std::vector{AppSessionStatus::processing, AppSessionStatus::idle, AppSessionStatus::idle,
                                          AppSessionStatus::idle, AppSessionStatus::idle}));
    EXPECT_FALSE(f.scope->permissionsSyncing());
    // One object comes from the switch and one from the re-read after the refresh. The processing
    // state adds none, because it still carries the old snapshot.
    ASSERT_EQ(f.log.snapshots.size(), 2u);
    EXPECT_NE(f.log.snapshots[0], f.log.snapshots[1]);
    EXPECT_EQ(f.log.snapshots[1], f.scope->snapshot());
    ASSERT_TRUE(f.scope->snapshot()->activeTenant);
    EXPECT_EQ(f.scope->snapshot()->activeTenant->id, QStringLiteral("b"));
}

TEST(AppSessionScope, LookupFindsTheScopeAboveOrFails)
{
    ScopeFixture f;
    f.repo->stored = snapshot(DeviceMode::store, tenant(QStringLiteral("acme")), location(3));
    f.start();
    // The label hangs under the scope's child, so the lookup has to climb the parent chain to
    // reach the scope.
    auto* deep = new QLabel(f.scope->child());
    EXPECT_EQ(&AppSessionScope::of(deep), f.scope.get());
    EXPECT_EQ(AppSessionScope::snapshotOf(deep), f.bloc->snapshot());

    QWidget outside;
    // This label has a parent, but there is no scope anywhere above it. The lookup must throw and
    // not return an empty snapshot, which would look like nobody being signed in.
    QLabel orphan(&outside);
    EXPECT_THROW((void)AppSessionScope::snapshotOf(&orphan), ui::OutOfScopeError);
}
