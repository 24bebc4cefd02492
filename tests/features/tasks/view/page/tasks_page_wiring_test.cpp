// The task pages as the app builds them: through the slice's page hook over the locator the
// injection container fills, with only the task backend scripted. Each row uses one part of a
// page and checks what the screen shows or sends for it.
#include "fake_tasks_repository.h"
#include "../../../../app/root/wired_pages.h"

#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_menu_dropdown.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/inputs/text_controller.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "core/utils/widgets/document/document_pane.h"
#include "features/tasks/view/details/task_comment_field.h"
#include "features/tasks/view/details/task_attachment_viewer.h"
#include "features/tasks/view/details/task_details_view.h"
#include "features/tasks/view/details/task_status_section.h"
#include "features/tasks/view/page/task_details_page.h"
#include "features/tasks/view/page/task_tab_bar.h"
#include "features/tasks/view/filter/task_filter_modal.h"
#include "features/tasks/view/tasks_pages.h"
#include "support/pull_gesture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tasks;
using namespace tavrin::tasks::testing;

namespace {

// The rows rely on these two sizes giving the two layouts: at 1440 wide the board shows the open
// task in a pane beside the list, at 400 there is no pane and a card leads to the task's own page.
constexpr QSize kWide(1440, 900);
constexpr QSize kCompact(400, 860);

// One row's app: the base brings the window, navigator, locator and the app's time, and this type
// adds the scripted backend and ways to find what is on screen. A row scripts `repo` if it needs
// to, calls open(), acts through real widgets or the bloc, then reads the screen or the queries
// and edits that `repo` recorded.
struct WiredTasks : tavrin::testing::WiredPages {
    std::shared_ptr<FakeTasksRepository> repo;

    // The board's own asks of the user's tasks: the landing's preview, which refreshes itself on
    // the app's time as the board changes, is another list.
    [[nodiscard]] QStringList boardQueries() const
    {
        // Works on a copy, so the repository's own record stays whole. Every entry equal to the
        // landing's query is dropped, which lets a row count from the board alone: one query after
        // open(), two after the first chip that changes the filter.
        QStringList out = repo->userQueries;
        out.removeAll(TasksBloc::landingQuery());
        return out;
    }

    // Delegates so that the fake exists before the base is built. The base's constructor needs it
    // for the override, while the member `repo` is initialised only after the base.
    WiredTasks() : WiredTasks(std::make_shared<FakeTasksRepository>()) {}
    // The lambda holds its own copy of the pointer, so moving `r` into `repo` afterwards leaves
    // the override intact. Locator and row share one fake, which is why what the pages ask for
    // shows up in `repo`.
    explicit WiredTasks(std::shared_ptr<FakeTasksRepository> r)
        : WiredPages(kWide, [r](ServiceLocator& sl) { sl.overrideForTest<TasksRepository>(std::shared_ptr<TasksRepository>(r)); }),
          repo(std::move(r))
    {
        // Set here, before any page exists, so a row may still replace it ahead of open(). The
        // option chips the filter rows look for, "high", "low" and "Completed", match the English
        // values in this answer.
        repo->dropdowns = [] {
            TaskDropdownResults d;
            d.dropdowns.statuses = QJsonArray{QJsonObject{{"en", "To Do"}, {"ar", "قيد الانتظار"}},
                                              QJsonObject{{"en", "Completed"}, {"ar", "مكتملة"}}};
            d.dropdowns.priorities = QJsonArray{QJsonObject{{"en", "high"}, {"ar", "عالية"}},
                                                QJsonObject{{"en", "low"}, {"ar", "منخفضة"}}};
            d.dropdowns.departmentMembers = {User{12, "Sara"}};
            return Result<TaskDropdownResults>(d);
        };
    }
    // Brings the board to the front at the given size with `mine` as the user's tasks. The same
    // page is returned whatever the query says, so a row about filtering must check the query that
    // was sent, not which cards remain. It may be called again on the same fixture once the board
    // has been left.
    void open(QSize size, QList<TaskEntity> mine)
    {
        // The base was made at the wide size, so a compact row needs its own size in place before
        // the board is built and chooses its layout.
        window.resize(size);
        registerTasksPages(*nav, app.sl);
        // Must be scripted before go(), since opening the board sends the first query. The list is
        // captured by value because the answer is asked for long after open() has returned.
        repo->user = [mine](const QString&) { return FakeTasksRepository::page(mine); };
        window.show();
        nav->go(AppRoute::tasksLanding);
        settle();
        settle();
    }
    // Null whenever another page is in front, such as the landing or a task's own page. Rows use
    // that to poll for the return to the board.
    [[nodiscard]] TasksPage* board() const { return dynamic_cast<TasksPage*>(nav->currentPage()); }
    [[nodiscard]] QList<QFrame*> cards() const { return shown<QFrame>(QStringLiteral("taskCard")); }
    // The card whose title is `name`: the shown widgets come in no particular order.
    [[nodiscard]] QFrame* card(const QString& name) const
    {
        // Compares the whole text of every label on the card, not only the title, so a task name
        // in a row should differ from other texts a card shows. Null means no such card is shown,
        // which the deletion rows check for.
        for (QFrame* c : cards())
            for (QLabel* l : c->findChildren<QLabel*>())
                if (l->text() == name)
                    return c;
        return nullptr;
    }
    // The visible details, whether in the wide pane or on the compact page. Null on a compact
    // board or when no task is open. Hidden views are passed over, so one kept under another page
    // is not mistaken for the one in front.
    [[nodiscard]] TaskDetailsView* details() const
    {
        // The views carry no meta-object of their own: found by their C++ type.
        for (QWidget* w : window.findChildren<QWidget*>())
            if (auto* d = dynamic_cast<TaskDetailsView*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
    // The status chip of the row above the list carrying `value` ("Filter", "All Tasks", "To Do", …).
    [[nodiscard]] ui::AppFilterChip* statusChip(const QString& value) const
    {
        // Told apart by the `taskStatus` property rather than by text. A chip without that
        // property, such as an option inside the filter, yields an empty string and so does not
        // match a named status.
        for (auto* chip : shown<ui::AppFilterChip>())
            if (chip->property("taskStatus").toString() == value)
                return chip;
        return nullptr;
    }
    // The open filter; one on its way out does not count.
    [[nodiscard]] TaskFilterPage* filterPage() const
    {
        // The cast rests on the object name alone, so that name must stay reserved for
        // TaskFilterPage. The route is checked because a closing filter can still be a shown
        // widget while its transition runs.
        for (QWidget* w : shown<QWidget>(QStringLiteral("taskFilterPage")))
            if (ui::ModalRoute* r = routeOf(w); r && !r->isClosing() && !r->isPopped())
                return static_cast<TaskFilterPage*>(w);
        return nullptr;
    }
    // Starts at `w` itself and climbs its parents, so it also works when handed the route. Null
    // means the widget is not inside a modal.
    [[nodiscard]] static ui::ModalRoute* routeOf(QWidget* w)
    {
        for (QWidget* p = w; p; p = p->parentWidget())
            if (auto* r = qobject_cast<ui::ModalRoute*>(p))
                return r;
        return nullptr;
    }
    [[nodiscard]] ui::AppFilterChip* optionChip(const QString& value) const
    {
        // Needs the filter to be open, as filterPage() is used without a null test here; rows
        // assert it first. Only visible chips count.
        for (auto* chip : filterPage()->findChildren<ui::AppFilterChip*>())
            if (chip->isVisible() && chip->property("filterValue").toString() == value)
                return chip;
        return nullptr;
    }
    // Duplicates are kept on purpose: a name found twice tells that both the card and the pane
    // show it.
    [[nodiscard]] QStringList labels() const
    {
        QStringList out;
        for (QLabel* l : shown<QLabel>())
            out << l->text();
        return out;
    }
};

// Takes hidden labels too, since findChildren() does not look at visibility. That differs from
// labels(), so a text found here is present in the widget but not proven to be on screen.
QStringList textsIn(const QWidget* w)
{
    QStringList out;
    for (QLabel* l : w->findChildren<QLabel*>())
        out << l->text();
    return out;
}

// `part` names the row in a failure's trace. `check` returns void because the fatal ASSERT macros
// need that: they leave the function with a plain return.
struct WiringRow {
    const char* part;
    std::function<void(WiredTasks&)> check;
};

TaskEntity withComment(qint64 id, const QString& text)
{
    return task(id, {{"comments", QJsonArray{commentJson(1, text)}}, {"responsible", user(12, "Sara")}});
}

const std::vector<WiringRow>& rows()
{
    // Built once, on the first call, and handed out by reference, so the loop in the test may hold
    // references to its rows.
    static const std::vector<WiringRow> r{
        {"tabs: without a team permission only My Tasks and Reporter View",
         [](WiredTasks& w) {
             w.open(kWide, {task(1)});
             ASSERT_NE(w.board(), nullptr);
             QStringList tabs;
             // tabs() can include buttons that are hidden, so only the visible ones are gathered
             // before the labels are compared.
             for (TaskTabButton* tab : w.board()->tabBar()->tabs())
                 if (tab->isVisible())
                     tabs << tab->label();
             EXPECT_TRUE(tabs.contains("My Tasks"));
             EXPECT_TRUE(tabs.contains("Reporter View"));
             EXPECT_FALSE(tabs.contains("Team Tasks"));
             // The hidden team tab must not ask the backend either, while the reporter tab, though
             // not in front, has already asked for its list exactly once.
             EXPECT_TRUE(w.repo->teamQueries.isEmpty());
             EXPECT_EQ(w.repo->reporterQueries, (QStringList{"?is_reporter=true"}));
         }},
        {"wide: the first task is selected and shown beside the list",
         [](WiredTasks& w) {
             w.open(kWide, {task(1, {{"name", "First"}}), task(2, {{"name", "Second"}})});
             EXPECT_EQ(w.cards().size(), 2);
             ASSERT_TRUE(w.board()->bloc()->state().selectedTask.has_value());
             EXPECT_EQ(w.board()->bloc()->state().selectedTask->id, 1);
             ASSERT_NE(w.details(), nullptr);
             // labels() matches whole texts, so two hits need the name standing alone in the card
             // and again in the pane.
             EXPECT_GE(w.labels().count("First"), 2) << "the card and the pane";
         }},
        {"app bar, compact: titled Tasks; Filter opens the tab's filter and back leads to the landing",
         [](WiredTasks& w) {
             w.open(kCompact, {task(1, {{"name", "First"}})});
             // The cast gives null if the board carries the wide bar, so the assertion below also
             // checks that the compact form was chosen.
             auto* bar = qobject_cast<ui::CompactAppBar*>(w.board()->appBar());
             ASSERT_NE(bar, nullptr);
             EXPECT_TRUE(bar->isVisible());
             const QStringList titles = textsIn(bar);
             EXPECT_TRUE(titles.contains("Tasks")) << titles.join('|').toStdString();
             ASSERT_NE(bar->filterButton(), nullptr);
             QTest::mouseClick(bar->filterButton(), Qt::LeftButton);
             w.settle();
             ASSERT_NE(w.filterPage(), nullptr);
             // Dismisses the filter without applying it. The app's time is then moved on by 1000
             // so that its closing is over before the back button is tried.
             w.routeOf(w.filterPage())->tapBarrier();
             w.time.advance(1000);
             w.settle();
             ASSERT_NE(bar->backButton(), nullptr);
             QTest::mouseClick(bar->backButton(), Qt::LeftButton);
             w.settle();
             EXPECT_EQ(w.nav->currentRoute(), AppRoute::landing);
         }},
        {"app bar, wide: the wide bar with search, language and look; back leads to the landing",
         [](WiredTasks& w) {
             w.open(kWide, {task(1)});
             auto* bar = qobject_cast<ui::WideAppBar*>(w.board()->appBar());
             ASSERT_NE(bar, nullptr) << "the bar follows the window to the wide form";
             for (const char* name : {"search", "language", "theme", "back"})
                 EXPECT_NE(bar->control(name), nullptr) << name;
             QTest::mouseClick(bar->control("back"), Qt::LeftButton);
             w.settle();
             EXPECT_EQ(w.nav->currentRoute(), AppRoute::landing);
         }},
        {"details page: its bar reads Task Details and back returns to the board",
         [](WiredTasks& w) {
             w.open(kCompact, {task(1, {{"name", "First"}})});
             QTest::mouseClick(w.card("First"), Qt::LeftButton);
             w.settle();
             auto* page = dynamic_cast<TaskDetailsPage*>(w.nav->currentPage());
             ASSERT_NE(page, nullptr);
             ui::CompactAppBar* bar = page->appBar();
             ASSERT_NE(bar, nullptr);
             const QStringList titles = textsIn(bar);
             EXPECT_TRUE(titles.contains("Task Details")) << titles.join('|').toStdString();
             ASSERT_NE(bar->backButton(), nullptr);
             QTest::mouseClick(bar->backButton(), Qt::LeftButton);
             // The details page leaves with a transition, so a single settle() may still find it
             // in front. The poll settles on each turn and ends as soon as board() is no longer
             // null.
             EXPECT_TRUE(tavrin::testing::waitUntil([&] {
                 w.settle();
                 return w.board() != nullptr;
             }, 3000)) << "at " << w.nav->currentLocation().toStdString();
             EXPECT_EQ(w.nav->currentRoute(), AppRoute::tasksLanding);
         }},
        {"details: an attached file opens the viewer, whose download goes through the app's fetcher",
         [](WiredTasks& w) {
             const QJsonArray files{QJsonObject{{"file_name", "plan.pdf"},
                                                {"view_url", "https://elsewhere.example/plan.pdf"},
                                                {"download_url", "https://elsewhere.example/plan.pdf"}}};
             w.open(kWide, {task(1, {{"attached_file", files}})});
             // A callable that was never set tests as false, so this fails here rather than later,
             // in a viewer that cannot load.
             ASSERT_TRUE(w.board()->services().fetchAttachment) << "the hook hands the viewer its download";
             const auto tiles = w.shown<QFrame>("taskAttachment");
             ASSERT_EQ(tiles.size(), 1);
             QTest::mouseClick(tiles.first(), Qt::LeftButton);
             w.settle();
             TaskAttachmentView* view = nullptr;
             // The poll waits for two things: the viewer to appear and its pane to leave the
             // loading state. Passing it also guarantees that `view` is set for the checks below.
             ASSERT_TRUE(tavrin::testing::waitUntil([&] {
                 w.settle();
                 for (QWidget* v : w.shown<QWidget>("taskAttachmentView"))
                     view = static_cast<TaskAttachmentView*>(v);
                 return view && view->pane()->shown() != ui::DocumentPane::Shown::loading;
             }, 3000));
             // A host outside the backend's and the file stores' is refused, and says so.
             EXPECT_EQ(view->pane()->shown(), ui::DocumentPane::Shown::error);
             ASSERT_NE(view->pane()->retryButton(), nullptr);
             EXPECT_TRUE(view->pane()->retryButton()->isVisible());
         }},
        {"compact: a card opens the task on its own page",
         [](WiredTasks& w) {
             w.open(kCompact, {task(1, {{"name", "First"}})});
             ASSERT_EQ(w.cards().size(), 1);
             EXPECT_EQ(w.details(), nullptr) << "no pane when narrow";
             QTest::mouseClick(w.card("First"), Qt::LeftButton);
             w.settle();
             // Null would mean that the click left another page in front, so this shows that a
             // route was opened and not just a selection made.
             EXPECT_NE(dynamic_cast<TaskDetailsPage*>(w.nav->currentPage()), nullptr);
             EXPECT_TRUE(w.labels().contains("First"));
         }},
        {"compact: a live deletion of the open task closes only its page",
         [](WiredTasks& w) {
             w.open(kCompact, {task(1, {{"name", "First"}, {"responsible", user(11, "Me")}}), task(2, {{"name", "Second"}})});
             ASSERT_EQ(w.cards().size(), 2);
             ASSERT_NE(w.card("First"), nullptr);
             QTest::mouseClick(w.card("First"), Qt::LeftButton);
             w.settle();
             ASSERT_NE(dynamic_cast<TaskDetailsPage*>(w.nav->currentPage()), nullptr);
             // Taken from the locator, this is the bloc the pages listen to. Calling taskDelete()
             // on it stands for the live event, so no backend script is needed.
             auto bloc = w.app.sl.get<TasksBloc>();
             bloc->taskDelete(1, QJsonObject{{"en", "The task was deleted"}}, QJsonValue());
             w.settle();
             // The state records the deletion at once, while the page needs its transition to go,
             // which is why the state is asserted directly and the board is polled for.
             ASSERT_TRUE(bloc->state().openTaskDeleted.has_value());
             // The page leaves with its transition.
             EXPECT_TRUE(tavrin::testing::waitUntil([&] {
                 w.settle();
                 return w.board() != nullptr;
             }, 3000)) << "the board is in front again, at " << w.nav->currentLocation().toStdString();
             // Unlike the wide layout, which moves on to the next task, the compact one ends with
             // nothing selected, as no pane is there to fill.
             EXPECT_FALSE(bloc->state().selectedTask.has_value());
         }},
        {"wide: a live deletion of the open task clears the pane, the board stays",
         [](WiredTasks& w) {
             w.open(kWide, {task(1, {{"name", "First"}}), task(2, {{"name", "Second"}})});
             auto bloc = w.app.sl.get<TasksBloc>();
             ASSERT_TRUE(bloc->state().selectedTask.has_value());
             bloc->taskDelete(1, QJsonObject{{"en", "The task was deleted"}}, QJsonValue());
             w.settle();
             ASSERT_NE(w.board(), nullptr);
             EXPECT_EQ(w.nav->currentRoute(), AppRoute::tasksLanding);
             // The scripted answer still holds both tasks, so asking the backend again would bring
             // the card back. Its absence means the bloc took the task out of its own list.
             EXPECT_FALSE(w.card("First"));
             // The pane follows the list to the task now first.
             ASSERT_TRUE(bloc->state().selectedTask.has_value());
             EXPECT_EQ(bloc->state().selectedTask->id, 2);
         }},
        {"wide: the last task deleted live leaves the pane saying No Tasks Available",
         [](WiredTasks& w) {
             w.open(kWide, {task(1, {{"name", "Only"}})});
             auto bloc = w.app.sl.get<TasksBloc>();
             ASSERT_NE(w.details(), nullptr);
             // Checked before the deletion as well, so that the empty pane found afterwards is
             // known to come from it.
             EXPECT_TRUE(w.shown<QWidget>("taskDetailsEmpty").isEmpty()) << "a task is open";
             bloc->taskDelete(1, QJsonObject{{"en", "The task was deleted"}}, QJsonValue());
             w.settle();
             EXPECT_EQ(w.details(), nullptr);
             ASSERT_EQ(w.shown<QWidget>("taskDetailsEmpty").size(), 1);
             EXPECT_TRUE(textsIn(w.shown<QWidget>("taskDetailsEmpty").first()).contains("No Tasks Available"));
         }},
        {"details: off the team tab the rows offer no edit",
         [](WiredTasks& w) {
             w.open(kWide, {task(1)});
             ASSERT_NE(w.details(), nullptr);
             EXPECT_FALSE(w.details()->isTeamLead());
             // findChildren() sees hidden widgets too, so an empty result means that no pencil was
             // even created. The next check finds the rows themselves, without which this one
             // would pass on an empty view.
             EXPECT_TRUE(w.details()->findChildren<QWidget*>("taskRowEdit").isEmpty());
             EXPECT_FALSE(w.details()->findChildren<QWidget*>("taskRow").isEmpty());
         }},
        {"details: a team lead's priority pencil opens the list, whose row sends only the priority",
         [](WiredTasks& w) {
             w.open(kWide, {task(1), task(2)});
             auto bloc = w.app.sl.get<TasksBloc>();
             // As the team tab does, then a task opened there.
             bloc->add(TasksEvent::SelectedSection{TaskTab::leader});
             w.settle();
             // The section has to be the leader's before the task is opened, because on the other
             // tabs the details are not a team lead's and their rows have no pencil.
             bloc->add(TasksEvent::SelectedTask{task(2), false, false});
             w.settle();
             TaskDetailsView* view = w.details();
             ASSERT_NE(view, nullptr);
             ASSERT_TRUE(view->isTeamLead());
             QWidget* pencil = nullptr;
             // The pencil is looked up inside the row whose key is "priority", since other rows
             // may carry one under the same object name.
             for (QWidget* r : view->findChildren<QWidget*>("taskRow"))
                 if (r->property("rowKey").toString() == "priority")
                     pencil = r->findChild<QWidget*>("taskRowEdit");
             ASSERT_NE(pencil, nullptr);
             QTest::mouseClick(pencil, Qt::LeftButton);
             w.settle();
             QWidget* high = nullptr;
             for (QWidget* r : w.shown<QWidget>("taskChoiceRow"))
                 if (r->property("value").toString() == "high")
                     high = r;
             ASSERT_NE(high, nullptr);
             QTest::mouseClick(high, Qt::LeftButton);
             w.settle();
             ASSERT_EQ(w.repo->updates.size(), 1);
             // keys() holds only what the edit carries, so this also proves that no untouched
             // field, such as the status, travels along. `task_id` is there to name the task.
             EXPECT_EQ(w.repo->updates[0].keys(), (QStringList{"task_id", "priority"}));
             EXPECT_EQ(w.repo->updates[0].priority, QStringLiteral("high"));
         }},
        {"details: an approval waiting on someone else reads Pending Action, with no banner to act on",
         [](WiredTasks& w) {
             // With no signed-in user, an approval cannot be waiting on the reader, which is the
             // case this row needs.
             ASSERT_FALSE(w.app.sl.get<TasksBloc>()->actorId().has_value()) << "nobody is signed in here";
             w.open(kWide, {task(1, {{"is_approval", true}, {"responsible", user(12, "Sara")}})});
             EXPECT_TRUE(w.shown<ui::AppActionButton>("taskPendingAction").isEmpty());
             // Stays empty if no row has the key "approval", and the comparison below then fails
             // instead of passing unseen.
             QString decision;
             for (QWidget* r : w.details()->findChildren<QWidget*>("taskRow"))
                 if (r->property("rowKey").toString() == "approval")
                     decision = r->findChild<QLabel*>("taskRowValue")->text();
             EXPECT_EQ(decision, QStringLiteral("Pending Action"));
         }},
        {"details: a pick of the status drop-down sends the edit",
         [](WiredTasks& w) {
             // Scripted before open() so the pick finds an answer ready. It returns the same task
             // id with the new status, as an accepted edit would.
             w.repo->update = [](const TaskParams& p) {
                 return Result<UpdateTaskResult>(UpdateTaskResult{MessageMap{{"en", "ok"}}, task(p.taskId, {{"status", "Completed"}})});
             };
             w.open(kWide, {task(1)});
             ui::AppMenuDropdown* status = w.details()->statusSection()->dropDown();
             ASSERT_NE(status, nullptr);
             QTest::mouseClick(status, Qt::LeftButton);
             w.settle();
             ASSERT_NE(status->menu(), nullptr);
             QWidget* completed = nullptr;
             // Entries share one object name, so the accessible name is what tells "Completed"
             // from "To Do".
             for (QWidget* item : status->menu()->findChildren<QWidget*>("appMenuDropdownItem"))
                 if (item->accessibleName() == "Completed")
                     completed = item;
             ASSERT_NE(completed, nullptr);
             QTest::mouseClick(completed, Qt::LeftButton);
             w.settle();
             ASSERT_EQ(w.repo->updates.size(), 1);
             EXPECT_EQ(w.repo->updates[0].status, QStringLiteral("Completed"));
         }},
        {"comments: the keyboard's submit does not send, the button does, with the mention's id",
         [](WiredTasks& w) {
             // Sara has id 12 both as the task's responsible user and in the scripted department
             // members, so the typed "@Sara" must come out as 12.
             w.open(kWide, {task(1, {{"responsible", user(12, "Sara")}})});
             ui::AppInput* input = w.details()->commentField()->input();
             ASSERT_NE(input->lineEdit() ? static_cast<QWidget*>(input->lineEdit()) : input->editor(), nullptr);
             QWidget* editor = input->editor();
             editor->setFocus();
             QTest::keyClicks(editor, "Hi @Sara");
             // Return must neither post nor leave a trace: the message is compared whole further
             // down, so a line break added here would make that check fail.
             QTest::keyClick(editor, Qt::Key_Return);
             w.settle();
             EXPECT_TRUE(w.repo->posts.isEmpty());
             static_cast<QAbstractButton*>(w.details()->commentField()->sendButton())->click();
             w.settle();
             ASSERT_EQ(w.repo->posts.size(), 1);
             EXPECT_EQ(w.repo->posts[0].message, QStringLiteral("Hi @Sara"));
             EXPECT_EQ(w.repo->posts[0].mentionedUserIds, (QList<qint64>{12}));
         }},
        {"comments: a short window squeezes the comments, never the comment field below its own height",
         [](WiredTasks& w) {
             TaskEntity t = task(1, {{"name", "First"}});
             // Only 560 high instead of 860, so the page has too little room and something must
             // give way. The size hint is the floor that the comment field has to keep.
             w.open(QSize(kCompact.width(), 560), {t});
             QTest::mouseClick(w.card("First"), Qt::LeftButton);
             w.settle();
             ASSERT_NE(w.details(), nullptr);
             ui::AppInput* input = w.details()->commentField()->input();
             ASSERT_NE(input, nullptr);
             EXPECT_GE(input->height(), input->sizeHint().height());
         }},
        {"comments: what is being typed, with its mention, outlives the pages built again for a language or look",
         [](WiredTasks& w) {
             // Both sizes run on one fixture, so each pass has to leave the board at its end for
             // the next open() to enter it afresh.
             for (QSize size : {kWide, kCompact}) {
                 SCOPED_TRACE(size.width());
                 w.open(size, {task(1, {{"name", "First"}, {"responsible", user(12, "Sara")}})});
                 if (size == kCompact) {
                     QTest::mouseClick(w.card("First"), Qt::LeftButton);
                     w.settle();
                 }
                 ASSERT_NE(w.details(), nullptr);
                 QWidget* editor = w.details()->commentField()->input()->editor();
                 editor->setFocus();
                 QTest::keyClicks(editor, "Half @Sara ");
                 w.settle();
                 ASSERT_EQ(w.details()->commentField()->mentioned(), (QList<qint64>{12}));
                 // Kept only to compare addresses. The rebuild may delete this view, so the
                 // pointer must not be dereferenced after it.
                 const TaskDetailsView* before = w.details();
                 w.nav->rebuildPages();
                 w.settle();
                 ASSERT_NE(w.details(), nullptr);
                 EXPECT_NE(w.details(), before) << "a page built anew";
                 EXPECT_EQ(w.details()->draft().text, QStringLiteral("Half @Sara "));
                 // The ids must survive along with the text, or "@Sara" would be posted as mere
                 // words with nobody mentioned.
                 EXPECT_EQ(w.details()->commentField()->mentioned(), (QList<qint64>{12}));
                 // The second pass types into the same task and expects exactly "Half @Sara ", so
                 // the first pass's draft must not come back once the board has been left.
                 w.nav->go(AppRoute::landing);
                 w.settle();
             }
         }},
        {"wide: without a selected task the pane says Task Details, No Tasks Available",
         [](WiredTasks& w) {
             w.open(kWide, {});
             EXPECT_EQ(w.details(), nullptr);
             ASSERT_EQ(w.shown<QWidget>("taskDetailsEmpty").size(), 1);
             const QStringList texts = textsIn(w.shown<QWidget>("taskDetailsEmpty").first());
             EXPECT_TRUE(texts.contains("Task Details")) << texts.join('|').toStdString();
             EXPECT_TRUE(texts.contains("No Tasks Available")) << texts.join('|').toStdString();
             // The match is on the whole text, trailing space included, so the space belongs to
             // the string being looked for.
             EXPECT_FALSE(w.labels().contains("The task no longer available "));
         }},
        {"details: no comment field on a task that may not be edited; Not Found under Attachments",
         [](WiredTasks& w) {
             w.open(kWide, {task(1, {{"can_edit", false}})});
             ASSERT_NE(w.details(), nullptr);
             // Null here is the normal state of a task that may not be edited. Code that reaches
             // for the comment field has to allow for it; the other rows use editable tasks.
             EXPECT_EQ(w.details()->commentField(), nullptr);
             const QStringList texts = textsIn(w.details());
             EXPECT_TRUE(texts.contains("Attachments"));
             EXPECT_TRUE(texts.contains("Not Found"));
         }},
        {"comments: server texts are plain text",
         [](WiredTasks& w) {
             w.open(kWide, {withComment(1, "<b>bold</b> <img src=x>")});
             // Guards the loop: if no label carried the raw text, the format check would not run
             // at all. A QLabel left on its default format would guess that this text is rich and
             // render the tags.
             bool found = false;
             for (QLabel* l : w.details()->findChildren<QLabel*>())
                 if (l->text() == "<b>bold</b> <img src=x>") {
                     found = true;
                     EXPECT_EQ(l->textFormat(), Qt::PlainText);
                 }
             EXPECT_TRUE(found);
         }},
        {"pull to refresh, compact: the shown tab's first page again with that tab's query; not when scrolled down",
         [](WiredTasks& w) {
             // Thirty cards overflow the compact window, and a list that cannot scroll could not
             // tell a pull from a scroll. The reporter tab gets the same list for the second half
             // of the row.
             QList<TaskEntity> many;
             for (qint64 id = 1; id <= 30; ++id)
                 many << task(id, {{"name", QStringLiteral("Task %1").arg(id)}});
             w.repo->reporter = [many](const QString&) { return FakeTasksRepository::page(many); };
             w.open(kCompact, many);
             ui::PullToRefresh* pull = w.board()->pullToRefresh();
             ASSERT_NE(pull, nullptr);
             // The pull handler is a child of the scroll area it serves, so its parent is where
             // the gesture has to be made.
             auto* area = qobject_cast<QAbstractScrollArea*>(pull->parent());
             ASSERT_NE(area, nullptr);
             QScrollBar* bar = area->verticalScrollBar();
             ASSERT_GT(bar->maximum(), 0) << "thirty cards scroll";
             QTest::mouseClick(w.statusChip("To Do"), Qt::LeftButton);
             w.settle();
             // Unescaped this reads `?filters[status][]=To Do`. Filtering first gives the refresh
             // a query of its own, so falling back to the unfiltered list would show.
             const QString toDo = QStringLiteral("?filters%5Bstatus%5D%5B%5D=To%20Do");
             ASSERT_EQ(w.boardQueries().last(), toDo);
             // The baseline for the pulls below. Opening and the chip make 2, the two pulls that
             // must not count leave it at 2, and the full pull from the top makes 3.
             const qsizetype asked = w.boardQueries().size();
             bar->setValue(bar->maximum());
             tavrin::testing::pullDown(*area, tavrin::testing::kFullPull);
             w.settle();
             EXPECT_EQ(w.boardQueries().size(), asked) << "scrolled down, a pull is a scroll";
             // Back to the top, so that the length of the next pull is the only reason for it to
             // do nothing.
             bar->setValue(0);
             tavrin::testing::pullDown(*area, tavrin::testing::kShortPull);
             w.settle();
             EXPECT_EQ(w.boardQueries().size(), asked) << "short of the threshold";
             tavrin::testing::pullDown(*area, tavrin::testing::kFullPull);
             w.settle();
             ASSERT_EQ(w.boardQueries().size(), asked + 1);
             EXPECT_EQ(w.boardQueries().last(), toDo) << "the tab's own query, first page";
             EXPECT_FALSE(pull->indicator()->isVisible());

             w.board()->selectTab(TaskTab::reporter);
             w.settle();
             // A snapshot of the whole list, compared again at the end: the pull on the reporter
             // tab must not add a query for the user's own tasks.
             const QStringList mine = w.boardQueries();
             const qsizetype reported = w.repo->reporterQueries.size();
             // Each tab pulls its own list.
             pull = w.board()->pullToRefresh();
             ASSERT_NE(pull, nullptr);
             area = qobject_cast<QAbstractScrollArea*>(pull->parent());
             ASSERT_NE(area, nullptr);
             area->verticalScrollBar()->setValue(0);
             tavrin::testing::pullDown(*area, tavrin::testing::kFullPull);
             w.settle();
             ASSERT_EQ(w.repo->reporterQueries.size(), reported + 1);
             EXPECT_EQ(w.repo->reporterQueries.last(), QStringLiteral("?is_reporter=true"));
             EXPECT_EQ(w.boardQueries(), mine) << "only the shown tab";
         }},
        {"status chips: All Tasks is lit at start; To Do sends that status alone, again sends nothing",
         [](WiredTasks& w) {
             w.open(kWide, {task(1)});
             ASSERT_NE(w.statusChip("All Tasks"), nullptr);
             EXPECT_TRUE(w.statusChip("All Tasks")->isSelected());
             EXPECT_FALSE(w.statusChip("To Do")->isSelected());
             QTest::mouseClick(w.statusChip("All Tasks"), Qt::LeftButton);
             w.settle();
             EXPECT_EQ(w.boardQueries().size(), 1) << "the lit chip sends nothing";
             QTest::mouseClick(w.statusChip("To Do"), Qt::LeftButton);
             w.settle();
             ASSERT_EQ(w.boardQueries().size(), 2);
             EXPECT_EQ(w.boardQueries().last(), QStringLiteral("?filters%5Bstatus%5D%5B%5D=To%20Do"));
             ASSERT_NE(w.statusChip("To Do"), nullptr);
             EXPECT_TRUE(w.statusChip("To Do")->isSelected());
             // Clicking a lit status does not switch it off. The count stays at 2, and leaving the
             // status takes another chip or the filter.
             QTest::mouseClick(w.statusChip("To Do"), Qt::LeftButton);
             w.settle();
             EXPECT_EQ(w.boardQueries().size(), 2);
         }},
        {"status chips: a status with a priority lights Filter; In Progress then replaces the whole filter",
         [](WiredTasks& w) {
             w.open(kWide, {task(1)});
             auto bloc = w.board()->bloc();
             // Sent while My Tasks is in front, yet the row expects the filter on the reporter
             // tab: its Filter chip is lit after the switch, and the assigned tab's status filter
             // is still empty at the end.
             bloc->add(TasksEvent::UpdateFilter{TaskFilter({}, {"high"}, {"To Do"}, {}).applyFilters(), false, true});
             w.settle();
             w.board()->selectTab(TaskTab::reporter);
             w.settle();
             ASSERT_NE(w.statusChip("Filter"), nullptr);
             EXPECT_TRUE(w.statusChip("Filter")->isSelected());
             EXPECT_FALSE(w.statusChip("To Do")->isSelected());
             QTest::mouseClick(w.statusChip("In Progress"), Qt::LeftButton);
             w.settle();
             // `is_reporter=true` belongs to the tab and stays, while "high" and "To Do" are both
             // gone. A status chip replaces the filter rather than adding to it.
             EXPECT_EQ(w.repo->reporterQueries.last(),
                       QStringLiteral("?is_reporter=true&filters%5Bstatus%5D%5B%5D=In%20Progress"));
             EXPECT_EQ(bloc->filterOf(TaskTab::reporter).priorityFilter(), QStringList{});
             EXPECT_TRUE(bloc->filterOf(TaskTab::assigned).statusFilter().isEmpty()) << "only the shown tab";
         }},
        {"filter: the Filter chip opens the tab's filter; nothing stored: close button, Apply off, Reset on",
         [](WiredTasks& w) {
             w.open(kWide, {task(1)});
             QTest::mouseClick(w.statusChip("Filter"), Qt::LeftButton);
             w.settle();
             TaskFilterPage* page = w.filterPage();
             ASSERT_NE(page, nullptr);
             EXPECT_TRUE(w.labels().contains("My Tasks"));
             // Apply depends on the picked count differing from the stored one. Here both are 0;
             // picking "high" below makes it 1 against 0 and turns the button on.
             EXPECT_FALSE(page->applyButton()->isEnabled());
             EXPECT_TRUE(page->resetButton()->isEnabled());
             EXPECT_FALSE(w.shown<QWidget>("taskFilterClose").isEmpty());
             EXPECT_TRUE(w.shown<QWidget>("taskFilterCount").isEmpty());
             EXPECT_EQ(page->memberPicker(), nullptr) << "members only on the team tab";
             // A third of the wide window, at its end edge.
             ui::ModalRoute* route = w.routeOf(page);
             ASSERT_NE(route, nullptr);
             QWidget* panel = route->panel();
             // 1440 / 3 is 480, with 2 pixels allowed for rounding. At the end edge such a panel
             // starts near 960, well past the middle at 720 that the next line tests.
             EXPECT_NEAR(panel->width(), kWide.width() / 3, 2);
             EXPECT_GT(panel->geometry().left(), kWide.width() / 2) << "at the end edge";
             ui::AppFilterChip* high = w.optionChip("high");
             ASSERT_NE(high, nullptr);
             QTest::mouseClick(high, Qt::LeftButton);
             w.settle();
             EXPECT_TRUE(page->applyButton()->isEnabled());
             // The count badge exists only while something is picked: none was shown when the
             // filter opened, one is after the first chip.
             const auto badges = w.shown<ui::AppStatusChip>("taskFilterCount");
             ASSERT_EQ(badges.size(), 1);
             EXPECT_TRUE(w.labels().contains("1 Filter"));
             EXPECT_TRUE(w.boardQueries().size() == 1) << "nothing sent before Apply";
             page->applyButton()->click();
             w.settle();
             EXPECT_EQ(w.boardQueries().last(), QStringLiteral("?filters%5Bpriority%5D%5B%5D=high"));
             EXPECT_TRUE(w.statusChip("Filter")->isSelected());
             // The delay before closing runs on the app's time, which the row moves by hand, so
             // the filter stays open until this call.
             w.time.advance(100);
             w.settle();
             EXPECT_EQ(w.filterPage(), nullptr) << "closed 100 ms after Apply";
         }},
        {"filter: closed by its barrier after toggling chips, the tab's filter and list stay",
         [](WiredTasks& w) {
             w.open(kWide, {task(1)});
             w.board()->openFilter();
             w.settle();
             ASSERT_NE(w.filterPage(), nullptr);
             QTest::mouseClick(w.optionChip("low"), Qt::LeftButton);
             w.settle();
             ui::ModalRoute* route = w.routeOf(w.filterPage());
             ASSERT_NE(route, nullptr);
             route->tapBarrier();
             w.time.advance(1000);
             w.settle();
             EXPECT_EQ(w.filterPage(), nullptr);
             EXPECT_EQ(w.boardQueries().size(), 1);
             // Picks live in the filter page until Apply, so leaving by the barrier discards
             // "low", and the tab's filter still equals a fresh one.
             EXPECT_EQ(w.board()->bloc()->filterOf(TaskTab::assigned), TaskFilter());
         }},
        {"filter: a stored status taken away still applies, with no query; Reset sends the empty filter",
         [](WiredTasks& w) {
             w.open(kCompact, {task(1)});
             QTest::mouseClick(w.statusChip("Completed"), Qt::LeftButton);
             w.settle();
             ASSERT_EQ(w.boardQueries().size(), 2);
             w.board()->openFilter();
             w.settle();
             // The bottom sheet rises on the animation clock; a click lands where it settled.
             QTest::qWait(400);
             TaskFilterPage* page = w.filterPage();
             ASSERT_NE(page, nullptr);
             ui::AppFilterChip* completed = w.optionChip("Completed");
             ASSERT_NE(completed, nullptr);
             EXPECT_TRUE(completed->isSelected());
             QTest::mouseClick(completed, Qt::LeftButton);
             w.settle();
             EXPECT_TRUE(page->applyButton()->isEnabled()) << "0 differs from the stored 1";
             page->applyButton()->click();
             w.settle();
             EXPECT_EQ(w.boardQueries().last(), QString());
             // With its last status taken away the tab holds no query at all, not a query without
             // filters in it.
             EXPECT_FALSE(w.board()->bloc()->queryOf(TaskTab::assigned).has_value());
             w.time.advance(100);
             w.settle();
             // Puts a status back first, so the last query is the "To Do" one and the check after
             // Reset can only pass if Reset sent a new query.
             QTest::mouseClick(w.statusChip("To Do"), Qt::LeftButton);
             w.settle();
             w.board()->openFilter();
             w.settle();
             QTest::qWait(400);
             ASSERT_NE(w.filterPage(), nullptr);
             // Reset takes effect on its own, without Apply: the query goes out and All Tasks is
             // lit again.
             w.filterPage()->resetButton()->click();
             w.settle();
             EXPECT_EQ(w.boardQueries().last(), QString());
             EXPECT_TRUE(w.statusChip("All Tasks")->isSelected());
         }},
    };
    return r;
}

TEST(TasksPageWiring, EachPartWorksOnThePagesTheAppBuilds)
{
    // Each row gets a new fixture, so counts of queries and edits start from zero and no filter or
    // draft leaks into the next. A fatal assertion ends only its own row's function, and the loop
    // carries on with the rest.
    for (const WiringRow& row : rows()) {
        SCOPED_TRACE(row.part);
        WiredTasks w;
        row.check(w);
    }
}

} // namespace
