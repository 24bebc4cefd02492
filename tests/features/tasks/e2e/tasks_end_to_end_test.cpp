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
#include "core/utils/widgets/modal/modal_navigator.h"
#include "core/utils/widgets/common/app_menu_dropdown.h"
#include "features/tasks/view/details/task_comment_field.h"
#include "features/tasks/view/details/task_status_section.h"
#include "features/tasks/view/page/task_tab_bar.h"
#include "features/tasks/view/details/task_attachment_viewer.h"
#include "features/tasks/view/details/task_details_view.h"
#include "features/tasks/view/edit/task_edit_modals.h"
#include "features/tasks/view/filter/task_filter_modal.h"
#include "features/tasks/view/page/tasks_page.h"
#include "support/fake_backend/fake_pusher_server.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/tasks_routes.h"

#include "../../../app/sign_in_to_landing/sign_in_to_landing_steps.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::testing;

namespace {

// The channel the app is expected to subscribe to once the demo store is set up; the pushed
// changes are sent on it.
constexpr const char* kStoreChannel = "presence-demo";

// Prepares the backend, the tasks and the realtime server, but does not start the app. A test can
// therefore still add tasks or permissions before it calls signInAndOpenTheBoard. The helpers find
// widgets by object name, text or property, and return null or empty while a widget is not there,
// so they can be polled inside waitUntil.
class TasksEndToEnd : public ::testing::Test {
protected:
    // The backend's state outlives the app, whose last requests it still answers as the app stops.
    TasksBackendState board;
    SignInToLandingApp app;
    FakePusherServer pusher{kLoopbackRealtimeKey, kLoopbackRealtimeSecret};

    void SetUp() override
    {
        furnish(*app.state);
        // This folder is set outside the app object and would outlast the test, so TearDown clears
        // it again.
        ui::setPdfViewPluginFolder(QStringLiteral(TAVRIN_BINARY_DIR "/bin"));
        net::ApiRoutes::install(composition::configuredApiRoutes());
        // The demo tenant's user is user 11.
        board.actorId = 11;
        // Attachments come from a tenant host, which the app's document fetcher follows.
        board.fileHost = QStringLiteral("https://files.stores.test");
        // The names matter as well as the ids: a typed "@Sara" has to resolve to user 12.
        board.members = {{11, QStringLiteral("Demo User")}, {12, QStringLiteral("Sara")}};
        auto add = [this](const char* name, const char* status) {
            TasksBackendState::Task t;
            t.name = QString::fromUtf8(name);
            t.status = QString::fromUtf8(status);
            t.responsibleId = 11;
            t.reporterId = 12;
            // The list is empty for the first task alone, so that one gets the PDF and later tasks
            // have no attachment.
            if (board.tasks.isEmpty())
                t.attachments = {{QStringLiteral("shelf-plan.pdf"), taskAttachmentPdf(QStringLiteral("Shelf plan"))}};
            return board.addTask(t).id;
        };
        first = add("Count the stock", "To Do");
        second = add("Fix the labels", "In Progress");
        installTasksRoutes(app.backend, board);

        ASSERT_TRUE(pusher.listen());
        // The backend signs channel access with the same key and secret the realtime server was
        // built with; if they differed, the subscription would not be accepted.
        app.backend.enableChannelAuth({kLoopbackRealtimeKey, kLoopbackRealtimeSecret, QStringLiteral("/api/broadcasting/auth"), {}});
        // The port is copied into a local so that the lambda carries the number and does not
        // depend on the fixture.
        const quint16 pusherPort = pusher.port();
        // This hook has to be in place before app.start, because it points the realtime connection
        // at the loopback server while the network is being configured.
        app.network = [pusherPort](net::NetworkConfig& config) { mapLoopbackRealtime(config, pusherPort); };
    }
    void TearDown() override
    {
        // Moves the app's clock past the life of a flash message, so that none is still pending
        // when the app is torn down.
        app.time->skip(tavrin::testing::kFlashGoneMs);
        ui::setPdfViewPluginFolder({});
    }

    // Null while another page is current, which lets the waits use it as a condition.
    [[nodiscard]] tasks::TasksPage* boardPage() const { return dynamic_cast<tasks::TasksPage*>(app.nav()->currentPage()); }
    [[nodiscard]] bool shows(const QString& text) const
    {
        return shownWhere<QLabel>(app.window(), [&](QLabel* l) { return l->text() == text; }) != nullptr;
    }
    // Returns the first visible details view, or null. The view can be replaced while a test runs,
    // so callers ask again instead of keeping the pointer.
    [[nodiscard]] tasks::TaskDetailsView* pane() const
    {
        for (QWidget* w : app.window()->findChildren<QWidget*>())
            if (auto* d = dynamic_cast<tasks::TaskDetailsView*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }

    // A fatal assertion in a helper leaves the helper, not the test. That is why HasFatalFailure
    // is checked after the sign-in steps here, and again by each test after calling this.
    void signInAndOpenTheBoard()
    {
        app.start(QLocale(QLocale::English));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
        setUpAStore(app, english, QStringLiteral("Demo Store"), QStringLiteral("Tasks Desk"));
        if (HasFatalFailure())
            return;
        // Wide enough for the open task to stand beside the list, which the tests rely on when
        // they use the pane without opening a card first.
        app.window()->resize(1440, 900);
        app.nav()->go(AppRoute::tasksLanding);
        // The page can exist before its list has arrived, so a card's text is awaited as well.
        ASSERT_TRUE(waitUntil([&] { return boardPage() && shows(QStringLiteral("Fix the labels")); }, 10000));
    }
    // The titles of the cards the board lists.
    [[nodiscard]] QStringList cardTitles() const
    {
        QStringList out;
        // Hidden cards are skipped, as a filtered or replaced list may leave widgets behind that
        // the user no longer sees.
        for (QFrame* card : app.window()->findChildren<QFrame*>(QStringLiteral("taskCard")))
            if (card->isVisible())
                if (auto* title = card->findChild<QLabel*>(QStringLiteral("taskCardName")))
                    out << title->text();
        return out;
    }
    [[nodiscard]] QFrame* card(const QString& title) const
    {
        return shownWhere<QFrame>(app.window(), [&](QFrame* f) {
            auto* name = f->findChild<QLabel*>(QStringLiteral("taskCardName"));
            return f->objectName() == QLatin1String("taskCard") && name && name->text() == title;
        });
    }
    // Accepts null and returns an empty list, so the result of card() can be passed straight in
    // while the card is missing.
    [[nodiscard]] static QStringList textsIn(const QWidget* w)
    {
        QStringList out;
        if (w)
            for (QLabel* l : w->findChildren<QLabel*>())
                out << l->text();
        return out;
    }
    // Gives the shown value of one row by its key, and an empty text when there is no pane or no
    // such visible row. The empty text keeps a polling wait going without a null check.
    [[nodiscard]] QString paneRow(const QString& key) const
    {
        if (!pane())
            return {};
        for (QWidget* r : pane()->findChildren<QWidget*>(QStringLiteral("taskRow")))
            if (r->isVisible() && r->property("rowKey").toString() == key)
                return r->findChild<QLabel*>(QStringLiteral("taskRowValue"))->text();
        return {};
    }
    // Finds the visible widget of that name in a modal that is staying open, or outside any modal.
    // After a confirmed dialog, a plain visibility test would still find the old button during the
    // closing animation.
    [[nodiscard]] QWidget* shownTop(const QString& objectName) const
    {
        // A modal on its way out still holds its widgets: only one standing counts.
        for (QWidget* w : app.window()->findChildren<QWidget*>(objectName)) {
            if (!w->isVisible())
                continue;
            bool leaving = false;
            // The widget is usually deep inside the modal, so its parents are walked up to the
            // window and one closing route among them is enough to rule it out.
            for (QWidget* p = w; p; p = p->parentWidget())
                if (auto* r = qobject_cast<ui::ModalRoute*>(p); r && (r->isClosing() || r->isPopped()))
                    leaving = true;
            if (!leaving)
                return w;
        }
        return nullptr;
    }
    // The last update's own fields: the client adds the store's to every body.
    [[nodiscard]] QJsonObject lastUpdateBody() const
    {
        // Without any update yet the result is an empty object, so the key comparisons in the
        // tests fail and nothing is read from an empty list.
        const auto calls = board.callsTo(QStringLiteral("tasks_update"));
        QJsonObject body = calls.isEmpty() ? QJsonObject() : calls.last().body;
        body.remove(QStringLiteral("location_id"));
        body.remove(QStringLiteral("tenant"));
        return body;
    }

    // Ids handed out by the backend in SetUp, kept so that tests do not depend on their values.
    qint64 first = 0;
    qint64 second = 0;
};

// Follows one open task through a status change, a comment and its attachment, then switches
// sides: changes made by another user arrive over the realtime server and must reach the same
// board without a reload by the test.
TEST_F(TasksEndToEnd, TheBoardShowsChangesAndTakesAnotherUsersLiveChanges)
{
    signInAndOpenTheBoard();
    if (HasFatalFailure())
        return;
    // Opening the board asks for the user's own tasks and for those they reported.
    EXPECT_FALSE(board.callsTo(QStringLiteral("tasks_user_list")).isEmpty());
    EXPECT_FALSE(board.callsTo(QStringLiteral("tasks_reporter_list")).isEmpty());

    // Wide: the first task is open beside the list; its status goes to Completed.
    ASSERT_TRUE(waitUntil([&] { return pane() && pane()->statusSection() && pane()->statusSection()->dropDown(); }, 10000));
    ui::AppMenuDropdown* status = pane()->statusSection()->dropDown();
    click(status);
    // The menu does not exist until the click has been handled, so its items can be searched only
    // after this wait.
    ASSERT_TRUE(waitUntil([&] { return status->menu() != nullptr; }, 10000));
    QWidget* completed = nullptr;
    for (QWidget* item : status->menu()->findChildren<QWidget*>(QStringLiteral("appMenuDropdownItem")))
        if (item->accessibleName() == QStringLiteral("Completed"))
            completed = item;
    ASSERT_NE(completed, nullptr);
    click(completed);
    // The wait is on the backend's task and not on the widget: a changed label alone would not
    // show that the update was sent and accepted.
    ASSERT_TRUE(waitUntil([&] { return board.task(first)->status == QStringLiteral("Completed"); }, 10000));

    // A comment with a mention.
    QWidget* editor = pane()->commentField()->input()->editor();
    editor->setFocus();
    // Typed key by key, so the field handles the text as it would a user's input, mention
    // included.
    QTest::keyClicks(editor, QStringLiteral("Done @Sara"));
    click(pane()->commentField()->sendButton());
    ASSERT_TRUE(waitUntil([&] { return !board.task(first)->comments.isEmpty(); }, 10000));
    EXPECT_EQ(board.task(first)->comments.first().text, QStringLiteral("Done @Sara"));
    // The name in the text was turned into Sara's id before sending.
    EXPECT_EQ(board.task(first)->comments.first().mentioned, (QList<qint64>{12}));

    // The attached PDF, downloaded from the backend's file store and shown from memory.
    QFrame* tile = shownWhere<QFrame>(pane(), [](QFrame* f) { return f->objectName() == QLatin1String("taskAttachment"); });
    ASSERT_NE(tile, nullptr);
    click(tile);
    tasks::TaskAttachmentView* viewer = nullptr;
    // The viewer is looked up afresh on each poll. Waiting for "no longer loading" instead of
    // "pdf" means a failed download ends the wait at once and is reported by the next check, not
    // by a timeout.
    ASSERT_TRUE(waitUntil([&] {
        viewer = dynamic_cast<tasks::TaskAttachmentView*>(
            shownWhere<QWidget>(app.window(), [](QWidget* w) { return w->objectName() == QLatin1String("taskAttachmentView"); }));
        return viewer && viewer->pane()->shown() != ui::DocumentPane::Shown::loading;
    }, 10000));
    EXPECT_EQ(viewer->pane()->shown(), ui::DocumentPane::Shown::pdf);
    // The generated attachment has a single page, so a count of 1 shows that the document was
    // really parsed.
    EXPECT_EQ(viewer->pane()->pdfPageCount(), 1);
    click(viewer->findChild<QWidget*>(QStringLiteral("taskAttachmentBack")));
    ASSERT_TRUE(waitUntil([&] {
        return !shownWhere<QWidget>(app.window(), [](QWidget* w) { return w->objectName() == QLatin1String("taskAttachmentView"); });
    }, 10000));

    // Sara renames the other task, then deletes the open one.
    ASSERT_TRUE(waitUntil([&] { return pusher.subscribed().contains(QString::fromLatin1(kStoreChannel)); }, 10000))
        << pusher.subscribed().join(", ").toStdString();
    // The name is changed in the backend's state without any request from the app. This has to
    // come before the frame below, whose payload is built from that state.
    board.task(second)->name = QStringLiteral("Fix the shelf labels");
    const QString host = QStringLiteral("http://127.0.0.1:%1").arg(app.port);
    pushTaskFrame(pusher, QString::fromLatin1(kStoreChannel), taskFramePayload(board, "update", second, host));
    ASSERT_TRUE(waitUntil([&] { return shows(QStringLiteral("Fix the shelf labels")); }, 10000));

    // The task stays in the backend's state; the pushed frame is what tells the app that it is
    // gone.
    pushTaskFrame(pusher, QString::fromLatin1(kStoreChannel), taskFramePayload(board, "delete", first, host));
    ASSERT_TRUE(waitUntil([&] { return !shows(QStringLiteral("Count the stock")); }, 10000));
    // The deleted task was the one open in the pane, and losing it must not take the user off the
    // board.
    ASSERT_NE(boardPage(), nullptr) << "the board stays";
}

TEST_F(TasksEndToEnd, AFilterAnApprovalAndAnEditReachTheBackendAndTheBoardShowsThem)
{
    // The demo user leads the team: the sign-in's tenant and the permissions answer say so.
    grantPermission(*app.state, QStringLiteral("manage my team tasks"));
    // This is the one task of high priority and the one that asks for approval, so the filter
    // leaves it alone on the board and the approval step needs no further search.
    TasksBackendState::Task rotaTask;
    rotaTask.name = QStringLiteral("Approve the weekend rota");
    rotaTask.priority = QStringLiteral("high");
    rotaTask.isApproval = true;
    rotaTask.responsibleId = 11;
    rotaTask.reporterId = 12;
    const qint64 rota = board.addTask(rotaTask).id;
    TasksBackendState::Task freezerTask;
    freezerTask.name = QStringLiteral("Clean the freezer");
    // Sara is responsible and the demo user is the reporter, so this task is missing from the
    // first list and turns up on the team tab.
    freezerTask.responsibleId = 12;
    freezerTask.reporterId = 11;
    const qint64 freezer = board.addTask(freezerTask).id;
    // Called after the tasks and the permission are in place, so the first lists and the sign-in
    // already include them.
    signInAndOpenTheBoard();
    if (HasFatalFailure())
        return;

    // The filter: high priority only. The board's next request carries it, the list follows.
    ASSERT_TRUE(waitUntil([&] { return cardTitles().size() == 3; }, 10000)) << cardTitles().join('|').toStdString();
    // Remembers how many list requests there were before the filter, so that the search below
    // starts behind them. The three cards are the two from SetUp and the rota; the freezer task is
    // Sara's.
    const qsizetype listCalls = board.callsTo(QStringLiteral("tasks_user_list")).size();
    click(shownWhere<ui::AppFilterChip>(boardPage(), [](ui::AppFilterChip* c) { return c->property("taskStatus").toString() == QLatin1String("Filter"); }));
    tasks::TaskFilterPage* filter = nullptr;
    // The assignment inside the condition keeps the page for later use. The static_cast relies on
    // the object name, which identifies the page's type.
    ASSERT_TRUE(waitUntil([&] { return (filter = static_cast<tasks::TaskFilterPage*>(shownTop("taskFilterPage"))) != nullptr; }, 10000));
    click(shownWhere<ui::AppFilterChip>(filter, [](ui::AppFilterChip* c) { return c->property("filterValue").toString() == QLatin1String("high"); }));
    // Choosing a value has to enable the button; a click on a disabled one would do nothing and
    // the wait for the request would run out.
    ASSERT_TRUE(filter->applyButton()->isEnabled());
    click(filter->applyButton());
    // The landing's own list of open tasks goes the same way: the board's request is the one
    // with a priority.
    QString asked;
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& call : board.callsTo(QStringLiteral("tasks_user_list")).mid(listCalls))
            if (call.query.toString(QUrl::FullyDecoded).contains(QStringLiteral("priority")))
                asked = call.query.toString(QUrl::FullyDecoded);
        return !asked.isEmpty();
    }, 10000));
    // The whole query is compared, so the chosen priority is the only parameter and no status or
    // page size comes along.
    EXPECT_EQ(asked, QStringLiteral("filters[priority][]=high"));
    // The request alone does not prove that the list was redrawn, so the cards are awaited too.
    ASSERT_TRUE(waitUntil([&] { return cardTitles() == QStringList{"Approve the weekend rota"}; }, 10000))
        << cardTitles().join('|').toStdString();
    // The filter closes 100 ms after Apply, on the kit's clock.
    app.time->skip(100);
    // A second step for the page transition, which starts once the first delay has passed.
    app.time->skip(tavrin::testing::kPageMoveMs);
    ASSERT_TRUE(waitUntil([&] { return !shownTop("taskFilterPage"); }, 10000)) << "the filter closes after Apply";

    // The approval: the open task waits on the demo user; its modal approves it.
    click(card(QStringLiteral("Approve the weekend rota")));
    ASSERT_TRUE(waitUntil([&] { return shownTop("taskPendingAction"); }, 10000));
    EXPECT_EQ(paneRow(QStringLiteral("approval")), QStringLiteral("Pending Action"));
    click(shownTop("taskPendingAction"));
    ASSERT_TRUE(waitUntil([&] { return shownTop("taskApprove"); }, 10000));
    click(shownTop("taskApprove"));
    // Waits for any decision to be stored, and the next line checks which one it was. A wrong
    // answer is thus reported as a value and not as a timeout.
    ASSERT_TRUE(waitUntil([&] { return board.task(rota)->isApproved.has_value(); }, 10000));
    EXPECT_EQ(board.task(rota)->isApproved, std::optional(true));
    const QJsonObject approval = lastUpdateBody();
    // QJsonObject returns its keys in sorted order, hence is_approved before task_id. An update
    // sends the changed field and the id, nothing else of the task.
    EXPECT_EQ(approval.keys(), (QStringList{"is_approved", "task_id"}));
    EXPECT_EQ(approval.value("task_id").toInteger(), rota);
    EXPECT_EQ(approval.value("is_approved"), QJsonValue(true));
    // The stored approval comes first and the pane follows when the answer is back, so the row is
    // polled and not read once.
    ASSERT_TRUE(waitUntil([&] { return paneRow(QStringLiteral("approval")) == QStringLiteral("Approved"); }, 10000))
        << paneRow(QStringLiteral("approval")).toStdString();
    EXPECT_TRUE(waitUntil([&] { return !shownTop("taskApprove") && !shownTop("taskPendingAction"); }, 10000))
        << "the modal closes on its answer and nothing waits any more";

    // An edit on the team tab: Sara's task goes to low priority through its edit modal.
    tasks::TaskTabButton* team = nullptr;
    // The tab is found by its visible label; the null check below stops the test if this user is
    // not offered the team tab.
    for (tasks::TaskTabButton* tab : boardPage()->tabBar()->tabs())
        if (tab->isVisible() && tab->label() == QStringLiteral("Team Tasks"))
            team = tab;
    ASSERT_NE(team, nullptr);
    click(team);
    ASSERT_TRUE(waitUntil([&] { return card(QStringLiteral("Clean the freezer")); }, 10000)) << cardTitles().join('|').toStdString();
    EXPECT_FALSE(board.callsTo(QStringLiteral("tasks_team_list")).isEmpty());
    click(card(QStringLiteral("Clean the freezer")));
    // The pane may still show the previous task right after the click. Waiting for the freezer's
    // own title keeps the edit below from going to the wrong task.
    ASSERT_TRUE(waitUntil([&] { return pane() && pane()->isTeamLead() && textsIn(pane()).contains("Clean the freezer"); }, 10000));
    QWidget* pencil = nullptr;
    // Several rows can have an edit button of the same name, so the row is chosen by its key
    // first.
    for (QWidget* r : pane()->findChildren<QWidget*>(QStringLiteral("taskRow")))
        if (r->property("rowKey").toString() == QLatin1String("priority"))
            pencil = r->findChild<QWidget*>(QStringLiteral("taskRowEdit"));
    ASSERT_NE(pencil, nullptr);
    click(pencil);
    QWidget* low = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The choice is matched by its value property and not by its label, so the check does not
        // depend on how the priority is worded.
        low = shownWhere<QWidget>(app.window(), [](QWidget* w) {
            return w->objectName() == QLatin1String("taskChoiceRow") && w->property("value").toString() == QLatin1String("low");
        });
        return low != nullptr;
    }, 10000));
    click(low);
    // Once the backend holds the new priority, the update has been recorded and its body can be
    // read.
    ASSERT_TRUE(waitUntil([&] { return board.task(freezer)->priority == QStringLiteral("low"); }, 10000));
    const QJsonObject edit = lastUpdateBody();
    EXPECT_EQ(edit.keys(), (QStringList{"priority", "task_id"}));
    EXPECT_EQ(edit.value("task_id").toInteger(), freezer);
    EXPECT_EQ(edit.value("priority").toString(), QStringLiteral("low"));
    // Uses textsIn because the card may be missing for a moment while the list is rebuilt; the
    // wait then simply tries again.
    EXPECT_TRUE(waitUntil([&] { return textsIn(card(QStringLiteral("Clean the freezer"))).contains("low"); }, 10000))
        << textsIn(card(QStringLiteral("Clean the freezer"))).join('|').toStdString();
    EXPECT_EQ(paneRow(QStringLiteral("priority")), QStringLiteral("low"));
    // The edit modal has to leave by itself: shownTop no longer counts its rows once the route is
    // closing.
    EXPECT_TRUE(waitUntil([&] { return !shownTop("taskChoiceRow"); }, 10000)) << "the edit closes on its answer";
}

} // namespace
