// The task board as the running app builds it: signed in on the demo store, the board walked
// through its widgets against the loopback backend's task routes, and another user's changes
// pushed through the Pusher-protocol server.
#include "app/composition/network_composition.h"
#include "core/networking/api_routes.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/document/document_pane.h"
#include "core/utils/widgets/pdf/pdf_view_plugin_loader.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "features/tasks/view/details/task_attachment_viewer.h"
#include "features/tasks/view/details/task_details_view.h"
#include "features/tasks/view/page/tasks_page.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/tasks_routes.h"

#include "../../../app/sign_in_to_landing/sign_in_to_landing_steps.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;

namespace {

constexpr const char* kStoreChannel = "presence-demo";

class TasksEndToEnd : public ::testing::Test {
protected:
    // The backend's state outlives the app, whose last requests it still answers as the app stops.
    TasksBackendState board;
    SignInToLandingApp app;
    FakePusherServer pusher{kLoopbackRealtimeKey, kLoopbackRealtimeSecret};

    void SetUp() override
    {
        furnish(*app.state);
        ui::setPdfViewPluginFolder(QStringLiteral(TAVRIN_BINARY_DIR "/bin"));
        net::ApiRoutes::install(composition::configuredApiRoutes());
        // The demo tenant's user is user 11.
        board.actorId = 11;
        // Attachments come from a tenant host, which the app's document fetcher follows.
        board.fileHost = QStringLiteral("https://files.stores.test");
        board.members = {{11, QStringLiteral("Demo User")}, {12, QStringLiteral("Sara")}};
        auto add = [this](const char* name, const char* status) {
            TasksBackendState::Task t;
            t.name = QString::fromUtf8(name);
            t.status = QString::fromUtf8(status);
            t.responsibleId = 11;
            t.reporterId = 12;
            if (board.tasks.isEmpty())
                t.attachments = {{QStringLiteral("shelf-plan.pdf"), taskAttachmentPdf(QStringLiteral("Shelf plan"))}};
            return board.addTask(t).id;
        };
        first = add("Count the stock", "To Do");
        second = add("Fix the labels", "In Progress");
        installTasksRoutes(app.backend, board);

        ASSERT_TRUE(pusher.listen());
        app.backend.enableChannelAuth({kLoopbackRealtimeKey, kLoopbackRealtimeSecret, QStringLiteral("/api/broadcasting/auth"), {}});
        const quint16 pusherPort = pusher.port();
        app.network = [pusherPort](net::NetworkConfig& config) { mapLoopbackRealtime(config, pusherPort); };
    }
    void TearDown() override
    {
        app.motion.outlastFlashes();
        ui::setPdfViewPluginFolder({});
    }

    [[nodiscard]] tasks::TasksPage* boardPage() const { return dynamic_cast<tasks::TasksPage*>(app.nav()->currentPage()); }
    [[nodiscard]] bool shows(const QString& text) const
    {
        return shownWhere<QLabel>(app.window(), [&](QLabel* l) { return l->text() == text; }) != nullptr;
    }
    [[nodiscard]] tasks::TaskDetailsView* pane() const
    {
        for (QWidget* w : app.window()->findChildren<QWidget*>())
            if (auto* d = dynamic_cast<tasks::TaskDetailsView*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }

    qint64 first = 0;
    qint64 second = 0;
};

TEST_F(TasksEndToEnd, TheBoardShowsChangesAndTakesAnotherUsersLiveChanges)
{
    app.start(QLocale(QLocale::English));
    ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
    fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
    setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Tasks Desk"));
    if (HasFatalFailure())
        return;
    app.window()->resize(1440, 900);

    app.nav()->go(AppRoute::tasksLanding);
    ASSERT_TRUE(waitUntil([&] { return boardPage() && shows(QStringLiteral("Fix the labels")); }, 10000));
    EXPECT_FALSE(board.callsTo(QStringLiteral("tasks_user_list")).isEmpty());
    EXPECT_FALSE(board.callsTo(QStringLiteral("tasks_reporter_list")).isEmpty());

    // Wide: the first task is open beside the list; its status goes to Completed.
    ASSERT_TRUE(waitUntil([&] { return pane() && shownWhere<ui::AppFilterChip>(pane(), [](ui::AppFilterChip* c) {
                                           auto* l = qobject_cast<QLabel*>(c->label());
                                           return l && l->text() == QStringLiteral("Completed");
                                       }); },
                          10000));
    click(shownWhere<ui::AppFilterChip>(pane(), [](ui::AppFilterChip* c) {
        auto* l = qobject_cast<QLabel*>(c->label());
        return l && l->text() == QStringLiteral("Completed");
    }));
    ASSERT_TRUE(waitUntil([&] { return board.task(first)->status == QStringLiteral("Completed"); }, 10000));

    // A comment with a mention.
    QWidget* editor = pane()->commentInput()->editor();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("Done @Sara"));
    click(pane()->sendButton());
    ASSERT_TRUE(waitUntil([&] { return !board.task(first)->comments.isEmpty(); }, 10000));
    EXPECT_EQ(board.task(first)->comments.first().text, QStringLiteral("Done @Sara"));
    EXPECT_EQ(board.task(first)->comments.first().mentioned, (QList<qint64>{12}));

    // The attached PDF, downloaded from the backend's file store and shown from memory.
    QFrame* tile = shownWhere<QFrame>(pane(), [](QFrame* f) { return f->objectName() == QLatin1String("taskAttachment"); });
    ASSERT_NE(tile, nullptr);
    click(tile);
    tasks::TaskAttachmentView* viewer = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        viewer = dynamic_cast<tasks::TaskAttachmentView*>(
            shownWhere<QWidget>(app.window(), [](QWidget* w) { return w->objectName() == QLatin1String("taskAttachmentView"); }));
        return viewer && viewer->pane()->shown() != ui::DocumentPane::Shown::loading;
    }, 10000));
    EXPECT_EQ(viewer->pane()->shown(), ui::DocumentPane::Shown::pdf);
    EXPECT_EQ(viewer->pane()->pdfPageCount(), 1);
    click(viewer->findChild<QWidget*>(QStringLiteral("taskAttachmentBack")));
    ASSERT_TRUE(waitUntil([&] {
        return !shownWhere<QWidget>(app.window(), [](QWidget* w) { return w->objectName() == QLatin1String("taskAttachmentView"); });
    }, 10000));

    // Sara renames the other task, then deletes the open one.
    ASSERT_TRUE(waitUntil([&] { return pusher.subscribed().contains(QString::fromLatin1(kStoreChannel)); }, 10000))
        << pusher.subscribed().join(", ").toStdString();
    board.task(second)->name = QStringLiteral("Fix the shelf labels");
    const QString host = QStringLiteral("http://127.0.0.1:%1").arg(app.port);
    pushTaskFrame(pusher, QString::fromLatin1(kStoreChannel), taskFramePayload(board, "update", second, host));
    ASSERT_TRUE(waitUntil([&] { return shows(QStringLiteral("Fix the shelf labels")); }, 10000));

    pushTaskFrame(pusher, QString::fromLatin1(kStoreChannel), taskFramePayload(board, "delete", first, host));
    ASSERT_TRUE(waitUntil([&] { return !shows(QStringLiteral("Count the stock")); }, 10000));
    ASSERT_NE(boardPage(), nullptr) << "the board stays";
}

} // namespace
