// The attention panel's feeds as the root builds them over the filled locator: which feeds a
// session gets, where a task card goes at 919 and 920 wide, and the dropdown lists asked for
// before the task preview.
#include "app/root/attention_feeds.h"
#include "core/di/service_locator.h"
#include "core/di/shared_scope.h"
#include "core/routing/navigator.h"
#include "core/state/bloc_observer.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "injection_container.h"
#include "support/session/session_fixtures.h"
#include "support/wait.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavrin;

namespace {

// Writes down the text of each bloc event it is told about. The sending bloc is ignored, so events
// from different blocs share one list and the tests pick out theirs by text.
class Events final : public BlocObserver {
public:
    QStringList events;
    void onEvent(const BlocBase&, const QString& event) override { events << event; }
};

// Fills a fresh locator for each test and puts a navigator in a window beside it. The temporary
// folder is declared before the locator, so it is removed only after the locator that keeps its
// database there has been destroyed.
class AttentionFeeds : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ServiceLocator sl;
    std::shared_ptr<Events> log = std::make_shared<Events>();
    QWidget window;
    Navigator* nav = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        injection_container::Seams seams;
        seams.databaseDir = dir.path();
        // The store is created once, in the capture, so repeated calls of the factory hand out the
        // same one. Being in memory, it keeps the tests away from the user's real preferences.
        seams.preferences = [p = std::make_shared<InMemoryPreferenceStore>()] { return p; };
        seams.secureStore = [k = std::make_shared<InMemorySecureStore>()] { return k; };
        injection_container::init(sl, seams);
        BlocObserver::install(log);
        // The window counts as visible and gets laid out, but nothing appears on the screen.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        nav = new Navigator(nullptr, &window);
        window.show();
    }
    void TearDown() override
    {
        // The observer goes first, so events sent during teardown are not recorded. The navigator
        // and objects queued with deleteLater are then destroyed while the locator is still alive.
        BlocObserver::install(nullptr);
        delete nav;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static session::SnapshotPtr allowing(QStringList permissions, std::vector<qint64> solutions)
    {
        return std::make_shared<const session::AppSessionSnapshot>(session::testing::snapshot(
            DeviceMode::personal, session::testing::tenant(QStringLiteral("demo"), std::move(permissions), std::move(solutions))));
    }
};

TEST_F(AttentionFeeds, TheSessionChoosesTheFeedsTasksFirst)
{
    struct Case {
        const char* name;
        session::SnapshotPtr snapshot;
        QStringList titles;
    };
    // A null snapshot and an empty one both give no feeds. The last case lists the orders
    // permission first and still expects My Tasks first, so the order does not follow the
    // permission list.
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
        for (const landing::AttentionFeed& f : attention::attentionFeeds(*nav, sl, c.snapshot, &window))
            titles << f.title;
        EXPECT_EQ(titles, c.titles);
    }
}

TEST_F(AttentionFeeds, ATaskCardPushesTheDetailsBelow920AndGoesToTheBoardFrom920)
{
    tasks::TaskEntity task;
    task.id = 9;
    task.name = QStringLiteral("Restock");
    task.status = QStringLiteral("todo");
    // The two widths sit on either side of the switch: 919 still pushes the details page, and 920
    // is the first width that goes to the board.
    for (auto [width, route] : {std::pair{919, AppRoute::taskDetails}, std::pair{920, AppRoute::tasksLanding}}) {
        SCOPED_TRACE(width);
        window.resize(width, 700);
        nav->go(AppRoute::landing);
        // Cleared after the reset to landing, so a selectTask event found below must come from
        // opening the card in this pass.
        log->events.clear();
        const landing::AttentionCard card = attention::taskAttentionCard(task, sl.get<tasks::TasksBloc>(), nav, &window);
        ASSERT_TRUE(card.open);
        card.open(&window);
        tavrin::testing::settle();
        EXPECT_EQ(nav->currentRoute(), route);
        EXPECT_FALSE(log->events.filter(QStringLiteral("selectTask(task: 9")).isEmpty()) << log->events.join(" | ").toStdString();
    }
}

TEST_F(AttentionFeeds, TheDropdownListsAreAskedForBeforeTheTaskPreview)
{
    const auto feeds = attention::attentionFeeds(*nav, sl, allowing({QStringLiteral("view tasks")}, {208}), &window);
    ASSERT_EQ(feeds.size(), 1);
    ASSERT_TRUE(feeds[0].refresh);
    auto bloc = sl.get<tasks::TasksBloc>();
    // The lists must not be loaded yet, otherwise the request counted below would prove nothing
    // about this refresh.
    ASSERT_FALSE(bloc->state().taskDropdowns.isLoaded());
    feeds[0].refresh();
    tavrin::testing::settle();
    // By now the dropdown request has gone out exactly once, while the preview is still waiting on
    // its timer. That pair of checks is what establishes the order.
    EXPECT_EQ(log->events.filter(QStringLiteral("getDropdownValues")).size(), 1);
    EXPECT_TRUE(bloc->landingTimerPending()) << "the preview's refresh waits for its pause";
}

} // namespace
