// What the app's page table leaves in the root's landing parts over the filled locator: which
// attention feeds a session gets, tasks first, whatever order the hooks ran in.
#include "app/root/app_pages.h"
#include "core/di/service_locator.h"
#include "core/di/shared_scope.h"
#include "core/landing/landing_parts.h"
#include "core/routing/navigator.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "injection_container.h"
#include "support/session/session_fixtures.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavrin;

namespace {

// Both lists are taken by value and moved on into the tenant "demo". The shared snapshot is const,
// so a case cannot change what a later one reads.
session::SnapshotPtr allowing(QStringList permissions, std::vector<qint64> solutions)
{
    return std::make_shared<const session::AppSessionSnapshot>(session::testing::snapshot(
        DeviceMode::personal, session::testing::tenant(QStringLiteral("demo"), std::move(permissions), std::move(solutions))));
}

TEST(AppPages, TheSessionChoosesTheAttentionFeedsTasksFirst)
{
    // Declared first, so it is destroyed last: the directory holding the database outlives the
    // locator.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ServiceLocator sl;
    injection_container::Seams seams;
    seams.databaseDir = dir.path();
    // The store is made once, when the lambda is, and each call hands out that same object.
    seams.preferences = [p = std::make_shared<InMemoryPreferenceStore>()] { return p; };
    seams.secureStore = [k = std::make_shared<InMemorySecureStore>()] { return k; };
    injection_container::init(sl, seams);
    SharedScopeLease scope(sl.get<SharedScope>());
    QWidget window;
    auto* nav = new Navigator(nullptr, &window);
    registerAppPages(*nav, sl);
    // Read after registerAppPages, so that what the page table put there is seen.
    const auto parts = scope->read<landing::LandingParts>();
    EXPECT_TRUE(parts->driverStats) << "the driver's counters";
    struct Case {
        const char* name;
        session::SnapshotPtr snapshot;
        QStringList titles;
    };
    // "both" names the orders permission and solution 1 first, yet expects "My Tasks" before
    // "Orders": the order of the grants must not show.
    const Case cases[] = {
        {"no session", nullptr, {}},
        {"neither", allowing({}, {}), {}},
        {"tasks", allowing({QStringLiteral("view tasks")}, {208}), {"My Tasks"}},
        {"orders", allowing({QStringLiteral("deliver orders")}, {1}), {"Orders"}},
        {"both", allowing({QStringLiteral("deliver orders"), QStringLiteral("view tasks")}, {1, 208}), {"My Tasks", "Orders"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList titles;
        for (const landing::AttentionFeed& f : parts->attentionFeeds(c.snapshot, &window))
            titles << f.title;
        EXPECT_EQ(titles, c.titles);
    }
    // The navigator goes while the locator and the scope still stand. The flush then runs pending
    // deleteLater calls here, not after those locals are gone.
    delete nav;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
