// Pictures of the task board (wide with the open task beside the list, compact) and of the task
// details page with pending, received and failed comments, in both languages and both themes.
#include "task_view_bench.h"

#include "core/utils/widgets/document/document_pane.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/pdf/pdf_view_plugin_loader.h"
#include "features/tasks/view/details/task_attachment_viewer.h"
#include "features/tasks/view/edit/task_edit_modals.h"
#include "features/tasks/view/filter/task_filter_modal.h"
#include "features/tasks/view/page/task_details_page.h"
#include "features/tasks/view/page/tasks_page.h"
#include "support/artifact_writer.h"
#include "support/fake_backend/tasks_routes.h"
#include "support/look_window.h"
#include "support/wait.h"

#include <QAbstractScrollArea>
#include <QBuffer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::tasks;
using namespace tavrin::tasks::testing;

namespace {

// Order matters to the callers: the first task carries the attachment and the received comment
// used for the details page and the edits, and the last is the one with is_approval set, used for
// the approval picture.
QList<TaskEntity> sampleTasks()
{
    return {task(1, {{"name", "Count the cold-room stock"}, {"status", "To Do"}, {"priority", "high"},
                     {"due_date", "2026-01-16"}, {"responsible", user(11, "Demo User")},
                     {"description", "Start with the dairy shelves."},
                     {"attached_file", QJsonArray{QJsonObject{{"file_name", "cold-room-plan.pdf"},
                                                              {"view_url", "https://files.example.test/cold-room-plan.pdf"},
                                                              {"download_url", "https://files.example.test/cold-room-plan.pdf"}}}},
                     {"comments", QJsonArray{commentJson(5, "Please finish before the evening delivery.",
                                                         {{"commentator_name", "Sara Ali"}})}}}),
            task(2, {{"name", "Fix the shelf labels in aisle 4"}, {"status", "In Progress"}, {"priority", "normal"},
                     {"responsible", user(11, "Demo User")}}),
            task(3, {{"name", "Approve the weekend rota"}, {"status", "To Do"}, {"priority", "low"},
                     {"is_approval", true}, {"responsible", user(11, "Demo User")}})};
}

// The bench in a look, with the sample board and its choice lists.
struct Shot : TaskViewBench {
    // The answers are set before a test adds its first event, so whatever the bloc asks for meets
    // this sample data.
    explicit Shot(const tavrin::testing::Look& look) : TaskViewBench(look.dark, QString::fromLatin1(look.lang))
    {
        repo->user = [](const QString&) { return FakeTasksRepository::page(sampleTasks()); };
        repo->dropdowns = [] {
            TaskDropdownResults d;
            // The English texts match the statuses in sampleTasks and the "To Do" that the filter
            // test chooses; change one and the others must follow, or a chosen value has no entry
            // in the list.
            d.dropdowns.statuses = QJsonArray{QJsonObject{{"en", "To Do"}, {"ar", "قيد الانتظار"}},
                                              QJsonObject{{"en", "In Progress"}, {"ar", "قيد التنفيذ"}},
                                              QJsonObject{{"en", "Completed"}, {"ar", "مكتملة"}}};
            d.dropdowns.priorities = QJsonArray{QJsonObject{{"en", "high"}, {"ar", "عالية"}},
                                                QJsonObject{{"en", "normal"}, {"ar", "متوسطة"}},
                                                QJsonObject{{"en", "low"}, {"ar", "منخفضة"}}};
            d.dropdowns.types = QJsonArray{QJsonObject{{"en", "Inventory"}, {"ar", "المخزون"}},
                                           QJsonObject{{"en", "Maintenance"}, {"ar", "الصيانة"}},
                                           QJsonObject{{"en", "General"}, {"ar", "عام"}}};
            // Users 12 and 14 are the two that the member picker test ticks, which leaves 13 as an
            // unticked row to compare with. User 11, responsible for the sample tasks, is not in
            // the list.
            d.dropdowns.departmentMembers = {User{12, "Sara Ali"}, User{13, "Omar Khan"}, User{14, "Lina Haddad"}};
            return Result<TaskDropdownResults>(d);
        };
    }
    void settle() { TaskViewBench::settleMotion(5); }
};

// Splits the looks made for 600 and 1280 by their compact() answer, keeping their order, so that a
// writer gets pictures of one layout and its options can differ between wide and compact.
std::vector<tavrin::testing::Look> looksOf(bool compact)
{
    std::vector<tavrin::testing::Look> out;
    for (const auto& l : tavrin::testing::looks(600, 1280))
        if (l.compact() == compact)
            out.push_back(l);
    return out;
}

// The cast gives null for a widget that is no scroll area, so the answer is true just for widgets
// whose content may rightly be larger than what they show.
bool scrolls(const QWidget* w) { return qobject_cast<const QAbstractScrollArea*>(w) != nullptr; }

// The 760 here and the height the windows are resized to in the tests using these options are the
// same number and must change together.
tavrin::testing::ArtifactOptions options()
{
    auto o = tavrin::testing::atHeight(760);
    o.mayOverflow = scrolls;
    return o;
}

} // namespace

TEST(TasksViewArtifacts, TheBoard)
{
    tavrin::testing::useAppFonts();
    for (bool compact : {false, true}) {
        tavrin::testing::ArtifactWriter writer(QStringLiteral("tasks_board"), options());
        for (const auto& look : looksOf(compact)) {
            SCOPED_TRACE(look.suffix().toStdString());
            // A new bench for each look: language and theme are given at construction, and neither
            // bloc state nor widgets carry over from the picture before.
            Shot shot(look);
            auto* l = new QVBoxLayout(&shot.window);
            l->setContentsMargins(0, 0, 0, 0);
            shot.window.resize(look.width, 760);
            auto* page = new TasksPage(TasksPageServices{shot.bloc, [] { return true; }, {}, {}}, &shot.window);
            l->addWidget(page);
            shot.window.show();
            shot.settle();
            // Waits on the bloc's state and not on a length of time, since a board still loading
            // would also give a picture. A failed wait ends the whole test, with the remaining
            // looks undrawn.
            ASSERT_TRUE(tavrin::testing::waitUntil([&] { return shot.bloc->state().userTasks.isLoaded(); }));
            // The state is loaded before the widgets have caught up with it; this second settle
            // lets the list be laid out and drawn.
            shot.settle();
            // A failed capture is noted without leaving the loop, so the other looks are still
            // drawn.
            EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
        }
    }
}

TEST(TasksViewArtifacts, TheDetailsWithPendingReceivedAndFailedComments)
{
    tavrin::testing::useAppFonts();
    tavrin::testing::ArtifactWriter writer(QStringLiteral("tasks_details"), options());
    // Just the compact looks: the wide board already shows the open task beside its list.
    for (const auto& look : looksOf(true)) {
        SCOPED_TRACE(look.suffix().toStdString());
        Shot shot(look);
        shot.bloc->add(TasksEvent::GetDropdownValues{});
        TaskEntity t = sampleTasks().first();
        // The two local messages join the comment that came with the task, so one page shows all
        // three kinds: received (id 5), pending ("a") and failed ("b"). They are added to this
        // copy before it is selected, so the bloc gets them with the task.
        t.comments.localeMsg << LocalMessage{"a", "On it, starting now.", "", true, MessageStatus::pending, {}}
                             << LocalMessage{"b", "Could not send this one.", "", true, MessageStatus::failed, {}};
        shot.bloc->add(TasksEvent::SelectedTask{t, false, false});
        auto* l = new QVBoxLayout(&shot.window);
        l->setContentsMargins(0, 0, 0, 0);
        shot.window.resize(look.width, 760);
        l->addWidget(new TaskDetailsPage(TasksPageServices{shot.bloc, {}, {}, [] { return std::optional<QString>(QStringLiteral("Demo User")); }}, &shot.window));
        shot.window.show();
        shot.settle();
        EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
    }
}

// The attachment viewer on a PDF and on an image, as its sheet holds it.
TEST(TasksViewArtifacts, TheAttachmentViewer)
{
    tavrin::testing::useAppFonts();
    // Set before the first viewer is opened, so the PDF view is looked for in the build's own
    // output folder.
    ui::setPdfViewPluginFolder(QStringLiteral(TAVRIN_BINARY_DIR "/bin"));
    // Drawn in code, so the test needs no picture file: one flat colour, 480 by 360.
    const QImage photo = [] {
        QImage img(QSize(480, 360), QImage::Format_RGB32);
        img.fill(QColor(0x2F, 0x6B, 0x4F));
        return img;
    }();
    QByteArray png;
    {
        // The inner block ends the buffer's life, and with it the open write into png, before the
        // bytes are copied into the table below.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
    }
    // One row for each picture set: the artifact's name, the file name the viewer is given, and
    // the bytes its fetch returns.
    const struct {
        const char* name;
        const char* file;
        QByteArray bytes;
    } kinds[] = {{"tasks_attachment_pdf", "cold-room-plan.pdf", tavrin::testing::taskAttachmentPdf(QStringLiteral("Cold room"))},
                 // A name in Arabic script keeps to the start edge of the language shown.
                 {"tasks_attachment_image", "رف الألبان.jpg", png}};
    for (const auto& kind : kinds) {
        for (bool compact : {false, true}) {
            // A fresh copy for each width, so the looser mirror check set for the wide sheet does
            // not reach the compact one.
            auto o = options();
            // Wide, the sheet stands wholly in the window's end half: nothing leads to compare.
            if (!compact)
                o.mirror = tavrin::testing::Mirror::directionOnly;
            tavrin::testing::ArtifactWriter writer(QString::fromLatin1(kind.name), o);
            for (const auto& look : looksOf(compact)) {
                SCOPED_TRACE(look.suffix().toStdString());
                Shot shot(look);
                // Set before the sheet is opened, since the opening is the motion it has to stop.
                shot.env.setReduceMotion(true); // the sheet where it comes to rest
                auto* l = new QVBoxLayout(&shot.window);
                l->setContentsMargins(0, 0, 0, 0);
                l->addStretch(1);
                shot.window.resize(look.width, 760);
                shot.window.show();
                shot.settle();
                // A local copy, which the lambda then copies again: the viewer may run the fetch
                // after this statement is over, and it must not depend on the loop's variables.
                QByteArray bytes = kind.bytes;
                // Answers at once with the bytes and ignores the address, so the address passed
                // below is never contacted.
                FetchAttachment fetch = [bytes](QUrl) -> QCoro::Task<Result<net::FetchedDocument>> {
                    co_return net::FetchedDocument{bytes};
                };
                ui::ModalRoute* route = openTaskAttachment(
                    &shot.window, FileEntity{QString::fromUtf8(kind.file), QStringLiteral("https://x.test/f")}, fetch);
                ASSERT_NE(route, nullptr);
                // The view carries no meta-object of its own: found by its name.
                auto* view = dynamic_cast<TaskAttachmentView*>(route->findChild<QWidget*>(QStringLiteral("taskAttachmentView")));
                // Null covers two cases: no child of that name, or a child that is not a
                // TaskAttachmentView.
                ASSERT_NE(view, nullptr);
                // Leaving the loading state is not yet success, because an error ends it too. The
                // next check tells them apart; without it a picture of the error page would pass.
                ASSERT_TRUE(tavrin::testing::waitUntil([&] { return view->pane()->shown() != ui::DocumentPane::Shown::loading; }));
                ASSERT_NE(view->pane()->shown(), ui::DocumentPane::Shown::error);
                shot.settle();
                // The PDF view draws its pages once their pictures come back from its renderer.
                tavrin::testing::waitUntil([] { return false; }, 400);
                EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
            }
        }
    }
}

// The filter as its sheet shows it: a third of the wide window, the whole compact one. On "My
// Tasks" with a priority and a status chosen; on "Team Tasks" with two members ticked and the
// picker open.
TEST(TasksViewArtifacts, TheFilterAndItsMemberPicker)
{
    tavrin::testing::useAppFonts();
    for (bool team : {false, true}) {
        for (bool compact : {false, true}) {
            // Both widths of a case write under the same name, and the look passed to capture is
            // what differs between them.
            tavrin::testing::ArtifactWriter writer(team ? QStringLiteral("tasks_member_picker") : QStringLiteral("tasks_filter"),
                                                   tavrin::testing::atHeight(760));
            for (const auto& look : looksOf(compact)) {
                SCOPED_TRACE(look.suffix().toStdString());
                Shot shot(look);
                // Asked for ahead of the filter update, so the choice lists and the chosen values
                // are both in the bloc once it settles.
                shot.bloc->add(TasksEvent::GetDropdownValues{});
                // The tab given to the page and the first flag of UpdateFilter both follow team.
                // They have to agree, or the page would be opened for one list while the choices
                // were set for the other.
                const TaskTab tab = team ? TaskTab::leader : TaskTab::assigned;
                if (team)
                    shot.bloc->add(TasksEvent::UpdateFilter{
                        TaskFilter({}, {}, {}, {User{12, "Sara Ali"}, User{14, "Lina Haddad"}}).applyFilters(), true, false});
                else
                    shot.bloc->add(TasksEvent::UpdateFilter{TaskFilter({}, {"high"}, {"To Do"}, {}).applyFilters(), false, false});
                // The page is built after this, from a bloc that already holds the lists and the
                // applied filter.
                shot.settle();
                auto* l = new QVBoxLayout(&shot.window);
                l->setContentsMargins(0, 0, 0, 0);
                auto* page = new TaskFilterPage(shot.bloc, tab, &shot.window);
                l->addWidget(page);
                // The window plays the sheet itself: 480 wide in the wide looks, the look's own
                // width in the compact ones. The look handed to capture stays the same.
                shot.window.resize(compact ? look.width : 480, 760);
                shot.window.show();
                // The picker may be null, so it is checked before use. It is opened after the
                // window is shown, and the settle that follows lets the open list take its place.
                if (page->memberPicker())
                    page->memberPicker()->setOpen(true);
                shot.settle();
                EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
            }
        }
    }
}

// Each edit and the approval as their modal holds them, compact and at the dialog's width.
TEST(TasksViewArtifacts, TheEditModalsAndTheApproval)
{
    tavrin::testing::useAppFonts();
    // The factories below capture this by reference, so it has to outlive the loop that runs them.
    const TaskEntity t = sampleTasks().first();
    using Make = std::function<QWidget*(Shot&)>;
    // Functions and not ready widgets: each look has its own bench, so the content needs that
    // bench's bloc and window. The choice lists are also read when the function runs, which is
    // after they have loaded.
    const std::vector<std::pair<QString, Make>> screens{
        {"tasks_edit_priority",
         [&](Shot& s) {
             return new ListEditContent(s.bloc, t, ListEditContent::Field::priority, s.bloc->state().dropdownsLists().priorities,
                                        &s.window);
         }},
        {"tasks_edit_type",
         [&](Shot& s) {
             return new ListEditContent(s.bloc, t, ListEditContent::Field::type, s.bloc->state().dropdownsLists().types, &s.window);
         }},
        {"tasks_edit_description", [&](Shot& s) { return new TextEditContent(s.bloc, t, &s.window); }},
        {"tasks_edit_due_date",
         [&](Shot& s) {
             // Due in a later month: the page shown has no days before the first allowed one.
             TaskEntity later = t;
             // Counted from the bench's clock, not the machine's. From 31 January this gives 31
             // March, and the due date becomes 1 March at 17:00: moving back to the first of the
             // month still leaves it in a later month than today.
             const QDate first = s.env.clock().now().date().addMonths(2);
             later.dueDate = QDateTime(QDate(first.year(), first.month(), 1), QTime(17, 0));
             return new DateEditContent(s.bloc, later, &s.window);
         }},
        {"tasks_edit_assignee",
         [&](Shot& s) {
             return new UsersEditContent(s.bloc, t, UsersEditContent::Field::assignee,
                                         s.bloc->state().dropdownsLists().departmentMembers, &s.window);
         }},
        {"tasks_approval", [&](Shot& s) { return new ApprovalContent(s.bloc, sampleTasks().last(), &s.window); }},
    };
    for (const auto& [name, make] : screens) {
        for (bool compact : {false, true}) {
            // The 560 matches the height the window is resized to below.
            tavrin::testing::ArtifactWriter writer(name, tavrin::testing::atHeight(560));
            for (const auto& look : looksOf(compact)) {
                SCOPED_TRACE((name + look.suffix()).toStdString());
                Shot shot(look);
                shot.bloc->add(TasksEvent::GetDropdownValues{});
                // Needed before make is called: the priority, type and assignee factories copy
                // their choices out of the bloc's state, and without this they would find the
                // lists not yet loaded.
                shot.settle();
                auto* l = new QVBoxLayout(&shot.window);
                l->setContentsMargins(0, 0, 0, 0);
                l->addWidget(make(shot));
                // The window takes the place of the modal: 520 wide for the dialog, the look's own
                // width when compact.
                shot.window.resize(compact ? look.width : 520, 560);
                shot.window.show();
                shot.settle();
                EXPECT_FALSE(writer.capture(shot.window, look).isEmpty());
            }
        }
    }
}
