/*
 * Runs the task board: it keeps the shown tab, turns user actions into events on the shared bloc
 * and refreshes from the bloc's state changes. The constructor makes the long-lived parts (content
 * stack, list stack, details box) and requests data nobody has loaded yet, while each tab's list
 * is made on first need. Opening a task always selects it in the bloc first; a wide page then
 * shows it beside the list, and a narrow one pushes the details page.
 */
#include "features/tasks/view/page/tasks_page.h"
#include "features/tasks/view/page/tasks_page_internal.h"

#include "core/routing/navigator.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/pull_to_refresh.h"
#include "features/tasks/view/common/task_view_parts.h"
#include "features/tasks/view/edit/task_edit_modals.h"
#include "features/tasks/view/filter/task_filter_modal.h"
#include "features/tasks/view/page/task_status_filters.h"
#include "features/tasks/view/page/task_tab_bar.h"
#include "features/tasks/view/page/tasks_view.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrin::tasks {

using page_internal::holder;
using page_internal::kScreenOrder;

namespace {

// The details pane: a surface box with a thin outline.
class DetailsBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        paintOutlinedSurface(this);
    }
};

} // namespace

TasksPage::TasksPage(TasksPageServices services, QWidget* parent) : ui::EndDrawerHost(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("tasksPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_barSlot = new QVBoxLayout;
    m_barSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_barSlot);
    m_body = new QVBoxLayout;
    m_body->setSpacing(0);
    column->addLayout(m_body, 1);

    m_content = new QStackedWidget(this);
    m_loadingHolder = holder(m_content);
    m_errorHolder = holder(m_content);
    m_content->addWidget(m_loadingHolder);
    m_content->addWidget(m_errorHolder);

    // The list stack and the details box start without a parent, and can be without one again
    // later; the destructor covers that case.
    m_listStack = new QStackedWidget;
    m_detailsBox = new DetailsBox;
    m_detailsBox->setObjectName(QStringLiteral("taskDetailsPane"));
    auto* box = new QVBoxLayout(m_detailsBox);
    // One pixel is left free on each side so that the content does not cover the outline
    // DetailsBox paints.
    box->setContentsMargins(1, 1, 1, 1);

    TasksBloc& b = *m_services.bloc;
    // Remembers the deletion already announced, so an old one is not taken for news.
    m_seenDeletion = b.state().openTaskDeleted ? b.state().openTaskDeleted->sequence : 0;
    // Opened on a container nobody reset yet: it still needs its choice lists.
    if (b.state().taskDropdowns.isInitial())
        addEvent(b, TasksEvent::GetDropdownValues{});
    // Only slices still in their initial state are requested, so a page made over a bloc that
    // already has its lists does not load them again.
    if (b.state().userTasks.isInitial())
        addEvent(b, TasksEvent::GetUserTasks{std::nullopt, false, true});
    if (b.state().reporterTasks.isInitial())
        addEvent(b, TasksEvent::GetReporterTasks{std::nullopt, false});
    if (offersTeam() && b.state().teamTasks.isInitial()) {
        // Records that the team's list has been asked for, next to the only request the
        // constructor makes for it.
        m_teamRequested = true;
        addEvent(b, TasksEvent::GetTeamTasks{std::nullopt, false});
    }
    // The bloc may still hold the team tab from earlier. If this user is not offered it, the page
    // starts on the assigned tab instead.
    m_tab = b.selectedSection() == TaskTab::leader && !offersTeam() ? TaskTab::assigned : b.selectedSection();
    connect(&b, &BlocBase::stateChanged, this, [this] { onState(); });
    // The bar, the tabs and the shell wait for the page's first size or show: built now, they
    // would be built for no window (narrow, in the default look) and then again for its own.
}

TasksPage::~TasksPage()
{
    // The lists and the pane go with their shell; the ones taken out of it meanwhile go here.
    disconnect(m_services.bloc.get(), nullptr, this, nullptr);
    // A part that has a parent is deleted by that parent, so deleting it here as well would free
    // it twice. Only a parentless one is this page's to delete.
    if (m_listStack && !m_listStack->parent())
        delete m_listStack;
    if (m_detailsBox && !m_detailsBox->parent())
        delete m_detailsBox;
}

// Returns the tab's list, making it with its hooks and its pull-to-refresh on the first call.
// Later calls return the same view, so its contents and scroll position survive a change of tab.
TasksView* TasksPage::ensureList(TaskTab tab)
{
    if (TasksView* made = m_lists[indexOf(tab)])
        return made;
    TasksView::Hooks hooks;
    hooks.open = [this](const TaskEntity& t) { openTask(t); };
    hooks.approve = [this](const TaskEntity& t) { approveTask(t); };
    hooks.loadMore = [this, tab] { askNextPage(tab); };
    auto* view = new TasksView(std::move(hooks), tab == TaskTab::assigned, m_listStack);
    m_lists[indexOf(tab)] = view;
    m_listStack->addWidget(view);
    m_pulls[indexOf(tab)] = new ui::PullToRefresh(view, {[this, tab] {
        // reloadShownTab works on m_tab, so a pull on a list that is no longer shown must not
        // reach it: it would reload a different tab.
        if (tab == m_tab)
            reloadShownTab();
    }});
    return view;
}

// The slot of a tab in m_lists and m_pulls. It is not the position on screen, which comes from
// kScreenOrder.
int TasksPage::indexOf(TaskTab tab) { return tab == TaskTab::leader ? 2 : tab == TaskTab::reporter ? 1 : 0; }

// Asked afresh at every call, so the answer can change while the page lives. Without a callback
// the team tab is not offered.
bool TasksPage::offersTeam() const { return m_services.canSeeTeam && m_services.canSeeTeam(); }

// The result refers into the bloc's state, so it should be read at once and not kept across
// events.
const TasksState& TasksPage::sliceOf(TaskTab tab) const
{
    const TasksFeaturesState& s = m_services.bloc->state();
    return tab == TaskTab::leader ? s.teamTasks : tab == TaskTab::reporter ? s.reporterTasks : s.userTasks;
}

bool TasksPage::chipsShown() const
{
    // Every tab but the team's; that one only for a user with a team.
    return m_tab != TaskTab::leader || !m_services.bloc->state().dropdownsLists().departmentMembers.isEmpty();
}

QString TasksPage::shownState() const
{
    // Whatever is neither the error nor the loading holder counts as loaded.
    if (m_content->currentWidget() == m_errorHolder)
        return QStringLiteral("error");
    if (m_content->currentWidget() == m_loadingHolder)
        return QStringLiteral("loading");
    return QStringLiteral("loaded");
}

void TasksPage::selectTab(TaskTab tab)
{
    if (tab == TaskTab::leader && !offersTeam())
        return;
    m_tab = tab;
    // The choice is also stored in the bloc, where the constructor of a later page finds it.
    // onState is then called directly, so the view follows without waiting for a state change.
    addEvent(*m_services.bloc, TasksEvent::SelectedSection{tab});
    if (m_tabBar)
        m_tabBar->select(int(std::ranges::find(kScreenOrder, tab) - kScreenOrder.begin()));
    onState();
}

// Brings over the tab and any unsaved draft from the page this one replaces. A live details view
// has the newest draft; without one, a draft that page was itself still carrying is passed on, so
// it survives several replacements in a row.
void TasksPage::takeOver(const TasksPage& replaced)
{
    selectTab(replaced.selectedTab());
    if (replaced.m_details)
        m_carriedDraft = replaced.m_details->draft();
    else if (replaced.m_carriedDraft)
        m_carriedDraft = replaced.m_carriedDraft;
    syncDetails();
}

void TasksPage::openTask(const TaskEntity& task)
{
    addEvent(*m_services.bloc, TasksEvent::SelectedTask{task, false, false});
    if (isWide())
        return;
    if (Navigator* nav = Navigator::of(this); nav && nav->hasPage(AppRoute::taskDetails))
        nav->push(AppRoute::taskDetails);
}

// Only a wide page opens the approval modal directly. A narrow one goes to the task's details
// page, as openTask does.
void TasksPage::approveTask(const TaskEntity& task)
{
    addEvent(*m_services.bloc, TasksEvent::SelectedTask{task, false, false});
    if (!isWide()) {
        if (Navigator* nav = Navigator::of(this); nav && nav->hasPage(AppRoute::taskDetails))
            nav->push(AppRoute::taskDetails);
        return;
    }
    showApprovalModal(this, m_services.bloc, task);
}

void TasksPage::chooseStatus(TaskStatusEnum chip)
{
    if (chip == TaskStatusEnum::filter) {
        openFilter();
        return;
    }
    // No filter comes back when the chip is already lit, and then nothing is sent. The two flags
    // name the team and reporter tabs; both false means the assigned one.
    if (auto filter = filterForStatusChip(chip, m_services.bloc->filterOf(m_tab)))
        addEvent(*m_services.bloc, TasksEvent::UpdateFilter{*filter, m_tab == TaskTab::leader, m_tab == TaskTab::reporter});
}

// Reloads with the query the tab now holds, so its filter stays in force. The false after the
// query sets this apart from askNextPage, which passes true and no query.
void TasksPage::reloadShownTab()
{
    TasksBloc& b = *m_services.bloc;
    const auto q = b.queryOf(m_tab);
    if (m_tab == TaskTab::leader)
        addEvent(b, TasksEvent::GetTeamTasks{q, false});
    else if (m_tab == TaskTab::reporter)
        addEvent(b, TasksEvent::GetReporterTasks{q, false});
    else
        addEvent(b, TasksEvent::GetUserTasks{q, false, true});
}

void TasksPage::askNextPage(TaskTab tab)
{
    TasksBloc& b = *m_services.bloc;
    // A list can ask for more after the bloc has closed, and no event may be added then.
    if (b.isClosed())
        return;
    if (tab == TaskTab::leader)
        addEvent(b, TasksEvent::GetTeamTasks{std::nullopt, true});
    else if (tab == TaskTab::reporter)
        addEvent(b, TasksEvent::GetReporterTasks{std::nullopt, true});
    else
        addEvent(b, TasksEvent::GetUserTasks{std::nullopt, true, true});
}

void TasksPage::openFilter() { showTaskFilterModal(this, m_services.bloc, m_tab); }

} // namespace tavrin::tasks
