// The landing's "My Tasks" feed as the tasks hook puts it in the root's landing parts over the
// filled locator: where a task card goes at 919 and 920 wide, and the dropdown lists asked for
// before the task preview.
#include "core/landing/landing_parts.h"
#include "core/di/service_locator.h"
#include "core/di/shared_scope.h"
#include "core/routing/navigator.h"
#include "core/state/bloc_observer.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_store.h"
#include "features/tasks/view/state/tasks_bloc.h"
#include "features/tasks/view/tasks_attention_feed.h"
#include "features/tasks/view/tasks_pages.h"
#include "injection_container.h"
#include "support/session/session_fixtures.h"
#include "support/wait.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavrin;

namespace {

// Collects event texts in the order they arrive, whichever bloc raised them; the bloc argument is
// dropped. A test clears the list, acts, then filters it by a piece of text.
class Events final : public BlocObserver {
public:
    QStringList events;
    void onEvent(const BlocBase&, const QString& event) override { events << event; }
};

class TasksAttentionFeed : public ::testing::Test {
protected:
    // Declared first so that it is destroyed last: the locator keeps its database in this folder,
    // and the scope lease is released before the locator it was taken from.
    QTemporaryDir dir;
    ServiceLocator sl;
    std::unique_ptr<SharedScopeLease> scope; // as the root holds it
    std::shared_ptr<Events> log = std::make_shared<Events>();
    QWidget window;
    // Made in SetUp and deleted by hand in TearDown, while the window and the locator are still
    // alive.
    Navigator* nav = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        injection_container::Seams seams;
        seams.databaseDir = dir.path();
        // The store is made once, in the capture, so repeated calls hand out the same one; made in
        // the body, each call would start with an empty store.
        seams.preferences = [p = std::make_shared<InMemoryPreferenceStore>()] { return p; };
        seams.secureStore = [k = std::make_shared<InMemorySecureStore>()] { return k; };
        injection_container::init(sl, seams);
        scope = std::make_unique<SharedScopeLease>(sl.get<SharedScope>());
        BlocObserver::install(log);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        nav = new Navigator(nullptr, &window);
        window.show();
    }
    void TearDown() override
    {
        // The observer goes first, so nothing raised while the navigator is torn down reaches the
        // log.
        BlocObserver::install(nullptr);
        delete nav;
        // No event loop runs between tests, so objects waiting on deleteLater are destroyed here,
        // before the fixture's members go.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static session::SnapshotPtr allowing(QStringList permissions, std::vector<qint64> solutions)
    {
        return std::make_shared<const session::AppSessionSnapshot>(session::testing::snapshot(
            DeviceMode::personal, session::testing::tenant(QStringLiteral("demo"), std::move(permissions), std::move(solutions))));
    }
};

TEST_F(TasksAttentionFeed, ATaskCardPushesTheDetailsBelow920AndGoesToTheBoardFrom920)
{
    tasks::TaskEntity task;
    task.id = 9;
    task.name = QStringLiteral("Restock");
    task.status = QStringLiteral("todo");
    // The two widths stand on either side of the limit: 919 must end on the details route, 920 on
    // the board.
    for (auto [width, route] : {std::pair{919, AppRoute::taskDetails}, std::pair{920, AppRoute::tasksLanding}}) {
        SCOPED_TRACE(width);
        window.resize(width, 700);
        // Puts the second pass back on the route the first one started from. The log is cleared
        // after it, so the selectTask found below comes from the card.
        nav->go(AppRoute::landing);
        log->events.clear();
        const landing::AttentionCard card = tasks::taskAttentionCard(task, sl.get<tasks::TasksBloc>(), nav, &window);
        ASSERT_TRUE(card.open);
        card.open(&window);
        tavrin::testing::settle();
        EXPECT_EQ(nav->currentRoute(), route);
        EXPECT_FALSE(log->events.filter(QStringLiteral("selectTask(task: 9")).isEmpty()) << log->events.join(" | ").toStdString();
    }
}

TEST_F(TasksAttentionFeed, TheDropdownListsAreAskedForBeforeTheTaskPreview)
{
    tasks::registerTasksPages(*nav, sl);
    const auto feeds = (*scope)->read<landing::LandingParts>()->attentionFeeds(allowing({QStringLiteral("view tasks")}, {208}), &window);
    ASSERT_EQ(feeds.size(), 1);
    ASSERT_TRUE(feeds[0].refresh);
    auto bloc = sl.get<tasks::TasksBloc>();
    // Lists already loaded would make the count of requests below prove nothing.
    ASSERT_FALSE(bloc->state().taskDropdowns.isLoaded());
    feeds[0].refresh();
    tavrin::testing::settle();
    // One request for the lists has gone out, while the preview is still held by its timer;
    // together they show the order.
    EXPECT_EQ(log->events.filter(QStringLiteral("getDropdownValues")).size(), 1);
    EXPECT_TRUE(bloc->landingTimerPending()) << "the preview's refresh waits for its pause";
}

} // namespace
