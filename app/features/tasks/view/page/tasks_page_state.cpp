/*
 * Brings the board in line with the container's state. onState is the entry: it settles which tab
 * is shown, feeds the lists already made, then picks the loading, error or loaded page and updates
 * the chips and the details pane. Choices about the open task go back to the container as events
 * and come round again as a new state, rather than being applied to the pane directly. Since
 * onState runs for any change, the steps compare with what they last built and leave matching
 * widgets alone.
 */
#include "features/tasks/view/page/tasks_page.h"
#include "features/tasks/view/page/tasks_page_internal.h"

// How the board follows its container: the lists, what the shown tab's page is, the chips and
// the open task beside the list.

#include "core/utils/widgets/cards/desktop_empty_pane.h"
#include "core/utils/widgets/common/pull_to_refresh.h"
#include "core/utils/widgets/feedback/app_feedback.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/tasks/view/details/task_details_view.h"
#include "features/tasks/view/page/task_card.h"
#include "features/tasks/view/page/task_page_loading_view.h"
#include "features/tasks/view/page/task_status_filters.h"
#include "features/tasks/view/page/tasks_view.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin::tasks {

using page_internal::kScreenOrder;

namespace {

// Takes the one child of a holder away and puts `next` in its place.
void replaceIn(QWidget* holder, QWidget* next)
{
    // The cast is unchecked: the widget passed in must have a QVBoxLayout, as the boxes made by
    // page_internal::holder do. Old children are deleted later because one of their own callbacks
    // may have led here.
    auto* l = static_cast<QVBoxLayout*>(holder->layout());
    while (QLayoutItem* item = l->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (next)
        l->addWidget(next, 1);
}

} // namespace

TaskCardContext TasksPage::cardContext() const
{
    TaskCardContext c;
    c.lists = m_services.bloc->state().dropdownsLists();
    c.languageCode = ui::kitEnv(this)->languageCode();
    c.dark = ui::kitEnv(this)->isDark();
    c.wide = isWide();
    c.today = ui::kitEnv(this)->clock().now().date();
    return c;
}

void TasksPage::refreshChips()
{
    const bool show = chipsShown();
    const TaskStatusEnum lit = litStatusChip(m_services.bloc->filterOf(m_tab));
    if (!show) {
        replaceIn(m_chipsSlot, nullptr);
        m_chips = nullptr;
        m_chipsSlot->hide();
        return;
    }
    m_chipsSlot->show();
    // The row stays while the same chip is lit and the width class holds; a narrow window has the
    // plain form.
    if (m_chips && m_chips->lit() == lit && m_chips->isPlain() == !isWide())
        return;
    m_chips = new TaskStatusFilters(lit, [this](TaskStatusEnum chip) { chooseStatus(chip); }, !isWide(), m_chipsSlot);
    // The new row is a child of the slot but not yet in its layout, so replaceIn removes just the
    // old one.
    replaceIn(m_chipsSlot, m_chips);
}

void TasksPage::showContent()
{
    const TasksState& slice = sliceOf(m_tab);
    Shown now;
    now.tab = m_tab;
    // Initial counts as loading, so moving from one to the other does not rebuild the loading
    // page.
    now.kind = slice.isInitial() ? TasksState::Kind::loading : slice.kind();
    now.wide = isWide();
    // m_listError outlasts the error itself: after a failure, a reload gives loading with
    // m_listError still true, so that loading page has no chips. Once the list has loaded the flag
    // is cleared and later loading pages have them again.
    now.chips = chipsShown() && !(now.kind == TasksState::Kind::loading && m_listError);
    const QString lang = ui::kitEnv(this)->languageCode();
    // The message is part of the comparison, so a different failure, or the same one in another
    // language, builds the error page anew.
    if (slice.isError())
        now.failure = slice.failure() ? slice.failure()->exception.message().resolve(lang) : QString();
    if (m_shown == now)
        return;
    m_shown = now;
    switch (now.kind) {
    case TasksState::Kind::initial:
    case TasksState::Kind::loading: {
        // This row belongs to the loading page alone; m_chips follows only the one in the shell.
        auto* chips = now.chips ? new TaskStatusFilters(litStatusChip(m_services.bloc->filterOf(m_tab)),
                                                        [this](TaskStatusEnum chip) { chooseStatus(chip); }, !now.wide)
                                : nullptr;
        replaceIn(m_loadingHolder, new TaskPageLoadingView(now.wide, chips, ui::tx(this, "Tasks", "المهام"), m_loadingHolder));
        m_content->setCurrentWidget(m_loadingHolder);
        break;
    }
    case TasksState::Kind::error: {
        auto* feedback = new ui::AppFeedbackState(now.failure, QStringLiteral("assets/icons/error.json"), true,
                                                  [this] { reloadShownTab(); }, 80, m_errorHolder);
        feedback->setObjectName(QStringLiteral("tasksError"));
        replaceIn(m_errorHolder, feedback);
        m_content->setCurrentWidget(m_errorHolder);
        break;
    }
    case TasksState::Kind::loaded:
        // The list exists by now, as onState calls ensureList for the shown tab before
        // showContent.
        m_listStack->setCurrentWidget(list(m_tab));
        m_content->setCurrentWidget(m_shell);
        break;
    }
}

void TasksPage::onState()
{
    const TasksFeaturesState& s = m_services.bloc->state();
    // The team's tasks are asked for whichever tab is open. The flag stops later states from
    // asking again while the slice still reads initial.
    if (offersTeam() && !m_teamRequested && s.teamTasks.isInitial()) {
        m_teamRequested = true;
        addEvent(*m_services.bloc, TasksEvent::GetTeamTasks{std::nullopt, false});
    }
    // Losing the permission on the team tab falls back to the assigned one, before anything below
    // reads m_tab.
    if (!offersTeam() && m_tab == TaskTab::leader)
        m_tab = TaskTab::assigned;
    // A live deletion of the open task: the pane lets it go.
    if (s.openTaskDeleted && s.openTaskDeleted->sequence != m_seenDeletion) {
        // Noted on a narrow window as well, so that widening it later does not act on an old
        // deletion.
        m_seenDeletion = s.openTaskDeleted->sequence;
        if (isWide() && s.selectedTask)
            addEvent(*m_services.bloc, TasksEvent::UnSelectTask{false});
    }
    // Nothing to show it in before the chrome is built.
    if (!m_builtLook)
        return;

    const TaskCardContext context = cardContext();
    const bool noMembers = s.dropdownsLists().departmentMembers.isEmpty();
    // A narrow board has no task beside the list, so no card is marked as selected there.
    const std::optional<qint64> selected = isWide() && s.selectedTask ? std::optional(s.selectedTask->id) : std::nullopt;
    for (TaskTab tab : kScreenOrder) {
        // A tab's list is made when the tab is first shown, and follows the container from then on.
        TasksView* view = tab == m_tab ? ensureList(tab) : list(tab);
        if (!view)
            continue;
        const TasksState& slice = sliceOf(tab);
        view->setContext(context);
        m_pulls[indexOf(tab)]->setEnabled(slice.isLoaded());
        // While a list is loading or has failed, its cards stay as they were last shown.
        if (slice.isLoaded())
            view->showTasks(slice.tasksOrEmpty(), slice.hasNext(), tab == TaskTab::leader && noMembers, selected);
    }
    const TasksState& shown = sliceOf(m_tab);
    if (shown.isLoaded())
        m_listError = false;
    else if (shown.isError())
        m_listError = true;
    showContent();
    if (shown.isLoaded())
        refreshChips();
    // This goes before syncDetails, which reads the m_selectionPending set here.
    followListInWide();
    syncDetails();
}

void TasksPage::followListInWide()
{
    if (!isWide() || !sliceOf(m_tab).isLoaded())
        return;
    const TasksFeaturesState& s = m_services.bloc->state();
    const TaskList tasks = sliceOf(m_tab).tasksOrEmpty();
    const bool inList = s.selectedTask && tasks.indexOf(s.selectedTask->id) >= 0;
    if (inList || (tasks.isEmpty() && !s.selectedTask))
        return;
    // After this frame, as a selection made from the list would be. Until then the pane waits
    // for it instead of showing that nothing is open.
    m_selectionPending = !tasks.isEmpty();
    QPointer<TasksPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->m_selectionPending = false;
        // The width, the tab or the container may have changed while the timer waited. syncDetails
        // then settles the pane, which may have held back its empty state.
        if (!self->isWide() || self->m_services.bloc->isClosed() || !self->sliceOf(self->m_tab).isLoaded()) {
            self->syncDetails();
            return;
        }
        const TasksFeaturesState& now = self->m_services.bloc->state();
        const TaskList list = self->sliceOf(self->m_tab).tasksOrEmpty();
        const bool shown = now.selectedTask && list.indexOf(now.selectedTask->id) >= 0;
        // With tasks 7 and 9 listed and task 4 open, 7 is selected; with an empty list, 4 is let
        // go. If an earlier timer or the user already opened 9, only the pane is synced.
        if (!list.isEmpty() && !shown)
            addEvent(*self->m_services.bloc, TasksEvent::SelectedTask{list.first(), false, false});
        else if (list.isEmpty() && now.selectedTask)
            addEvent(*self->m_services.bloc, TasksEvent::UnSelectTask{false});
        else
            self->syncDetails();
    });
}

void TasksPage::syncDetails()
{
    if (!isWide())
        return;
    const TasksFeaturesState& s = m_services.bloc->state();
    auto* box = static_cast<QVBoxLayout*>(m_detailsBox->layout());
    if (!s.selectedTask) {
        if (m_details) {
            m_details->hide();
            m_details->deleteLater();
            m_details = nullptr;
        }
        // While a selection is on its way the pane stays blank, so the empty message does not
        // flash before the first task opens.
        if (!m_emptyPane && !m_selectionPending) {
            m_emptyPane = new ui::DesktopEmptyPane(ui::tx(this, "Task Details", "تفاصيل المهمة"),
                                                   ui::tx(this, "No Tasks Available", "لا يوجد مهام"), ui::AppIcon::info,
                                                   m_detailsBox);
            m_emptyPane->setObjectName(QStringLiteral("taskDetailsEmpty"));
            box->addWidget(m_emptyPane);
        }
        return;
    }
    if (m_emptyPane) {
        m_emptyPane->hide();
        m_emptyPane->deleteLater();
        m_emptyPane = nullptr;
    }
    // Another task gets a details view of its own.
    if (m_details && m_details->task() && m_details->task()->id == s.selectedTask->id)
        return;
    // Reached only when the open task's id differs or the old view has no task. An update to the
    // same task keeps its view, and with it a comment being written.
    if (m_details) {
        m_details->hide();
        m_details->deleteLater();
    }
    m_details = new TaskDetailsView(TaskDetailsServices{m_services.bloc, m_services.fetchAttachment, m_services.userName},
                                    true, m_detailsBox);
    m_details->setObjectName(QStringLiteral("task-detail-%1").arg(s.selectedTask->id));
    // The draft goes to the first details view made while one is held, then is dropped so that the
    // next task does not get it too.
    if (m_carriedDraft) {
        m_details->restoreDraft(*m_carriedDraft);
        m_carriedDraft.reset();
    }
    box->addWidget(m_details);
}

} // namespace tavrin::tasks
