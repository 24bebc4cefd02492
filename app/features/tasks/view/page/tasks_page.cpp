#include "features/tasks/view/page/tasks_page.h"

#include "core/common/status_chip.h"
#include "core/routing/navigator.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/app_bar/adaptive_app_bar.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/pull_to_refresh.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/tasks/view/details/task_details_view.h"
#include "features/tasks/view/filter/task_filter_modal.h"
#include "features/tasks/view/page/task_status_filters.h"
#include "features/tasks/view/page/task_tones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>

namespace tavrin::tasks {

namespace {

// One task in a list; a click opens it.
class TaskCard : public QFrame {
public:
    TaskCard(const TaskEntity& t, const DropdownsLists& lists, bool selected, std::function<void()> onOpen, QWidget* parent)
        : QFrame(parent), m_onOpen(std::move(onOpen))
    {
        const ui::ColorScheme& scheme = ui::themeOf(parent).scheme;
        const QString lang = ui::kitEnv(parent)->languageCode();
        setObjectName(QStringLiteral("taskCard"));
        setCursor(Qt::PointingHandCursor);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, selected ? ui::withOpacity(scheme.primary, 0.10) : scheme.surfaceContainerLow);
        setPalette(pal);
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(12, 10, 12, 10);
        v->setSpacing(6);
        QLabel* name = ui::makeLabel(t.name, ui::themeOf(parent).style(ui::TextRole::titleSmall), scheme.onSurface);
        name->setTextFormat(Qt::PlainText);
        name->setWordWrap(true);
        v->addWidget(name);
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new StatusChip(statusColor(t, scheme), TaskEntity::getLocalizedValue(t.status, lists.statuses, t.status, lang)));
        row->addWidget(new StatusChip(t.priorityColorFor(ui::kitEnv(parent)->isDark()),
                                      TaskEntity::getLocalizedValue(t.priority, lists.priorities, t.priority, lang)));
        if (t.dueDate) {
            QLabel* due = ui::makeLabel(t.dueDateLocalized(lang), ui::themeOf(parent).style(ui::TextRole::bodySmall),
                                        scheme.onSurfaceVariant);
            row->addWidget(due);
        }
        row->addStretch(1);
        if (t.responsible) {
            QLabel* who = ui::makeLabel(t.responsible->name, ui::themeOf(parent).style(ui::TextRole::bodySmall), scheme.onSurfaceVariant);
            who->setTextFormat(Qt::PlainText);
            row->addWidget(who);
        }
        v->addLayout(row);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onOpen)
            m_onOpen();
    }

private:
    std::function<void()> m_onOpen;
};

} // namespace

TasksPage::TasksPage(TasksPageServices services, QWidget* parent) : QWidget(parent), m_services(std::move(services))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_barSlot = new QVBoxLayout;
    m_barSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_barSlot);
    auto* outer = new QVBoxLayout;
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(12);
    column->addLayout(outer, 1);
    m_tabs = new QHBoxLayout;
    m_tabs->setSpacing(8);
    outer->addLayout(m_tabs);
    m_statusRow = new QVBoxLayout;
    m_statusRow->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_statusRow);
    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* listHost = new QWidget;
    m_list = new QVBoxLayout(listHost);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(8);
    scroll->setWidget(listHost);
    scroll->viewport()->setAutoFillBackground(false);
    listHost->setAutoFillBackground(false);
    m_pull = new ui::PullToRefresh(scroll, {[this] { reloadShownTab(); }});
    body->addWidget(scroll, 2);
    m_details = new TaskDetailsView(m_services.bloc, this);
    m_details->setFetchAttachment(m_services.fetchAttachment);
    body->addWidget(m_details, 3);
    outer->addLayout(body, 1);

    TasksBloc& b = *m_services.bloc;
    m_seenDeletion = b.state().openTaskDeleted ? b.state().openTaskDeleted->sequence : 0;
    // Opened on a container nobody reset yet: it still needs its choice lists.
    if (b.state().taskDropdowns.isInitial())
        b.add(TasksEvent::GetDropdownValues{});
    if (b.state().userTasks.isInitial())
        b.add(TasksEvent::GetUserTasks{std::nullopt, false, true});
    if (b.state().reporterTasks.isInitial())
        b.add(TasksEvent::GetReporterTasks{std::nullopt, false});
    if (offersTeam() && b.state().teamTasks.isInitial()) {
        m_teamRequested = true;
        b.add(TasksEvent::GetTeamTasks{std::nullopt, false});
    }
    m_tab = b.selectedSection();
    connect(&b, &BlocBase::stateChanged, this, [this] { rebuild(); });
    rebuild();
}

TasksPage::~TasksPage() = default;

bool TasksPage::offersTeam() const { return m_services.canSeeTeam && m_services.canSeeTeam(); }

const TasksState& TasksPage::shownSlice() const
{
    const TasksFeaturesState& s = m_services.bloc->state();
    return m_tab == TaskTab::leader ? s.teamTasks : m_tab == TaskTab::reporter ? s.reporterTasks : s.userTasks;
}

void TasksPage::selectTab(TaskTab tab)
{
    if (tab == TaskTab::leader && !offersTeam())
        return;
    m_tab = tab;
    m_services.bloc->add(TasksEvent::SelectedSection{tab});
    rebuild();
}

void TasksPage::openTask(const TaskEntity& task)
{
    m_services.bloc->add(TasksEvent::SelectedTask{task, false, false});
    if (isWide())
        return;
    if (Navigator* nav = Navigator::of(this); nav && nav->hasPage(AppRoute::taskDetails))
        nav->push(AppRoute::taskDetails);
}

void TasksPage::chooseStatus(TaskStatusEnum chip)
{
    if (chip == TaskStatusEnum::filter) {
        openFilter();
        return;
    }
    if (auto filter = filterForStatusChip(chip, m_services.bloc->filterOf(m_tab)))
        m_services.bloc->add(TasksEvent::UpdateFilter{*filter, m_tab == TaskTab::leader, m_tab == TaskTab::reporter});
}

void TasksPage::reloadShownTab()
{
    TasksBloc& b = *m_services.bloc;
    const auto q = b.queryOf(m_tab);
    if (m_tab == TaskTab::leader)
        b.add(TasksEvent::GetTeamTasks{q, false});
    else if (m_tab == TaskTab::reporter)
        b.add(TasksEvent::GetReporterTasks{q, false});
    else
        b.add(TasksEvent::GetUserTasks{q, false, true});
}

void TasksPage::openFilter() { showTaskFilterModal(this, m_services.bloc, m_tab); }

void TasksPage::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (isWide() != m_wasWide)
        rebuild();
}

void TasksPage::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Built before its window: the bar and the cards take the window's theme and direction now.
    rebuildAppBar(true);
    rebuild();
}

void TasksPage::followListInWide()
{
    // The pane follows the list after this frame, as a selection made from the list would.
    QPointer<TasksPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->isWide())
            return;
        const TasksFeaturesState& s = self->m_services.bloc->state();
        const QList<TaskEntity> tasks = self->shownSlice().tasksOrEmpty();
        const bool shown = s.selectedTask && std::ranges::any_of(tasks, [&](const TaskEntity& t) { return t.id == s.selectedTask->id; });
        if (!tasks.isEmpty() && !shown)
            self->m_services.bloc->add(TasksEvent::SelectedTask{tasks.first(), false, false});
        else if (tasks.isEmpty() && s.selectedTask && self->shownSlice().isLoaded())
            self->m_services.bloc->add(TasksEvent::UnSelectTask{false});
    });
}

void TasksPage::rebuildAppBar(bool force)
{
    if (m_appBar && m_barWide == isWide() && !force)
        return;
    m_barWide = isWide();
    // Later: the press that led here may still be running in the old bar.
    if (m_appBar) {
        m_appBar->hide();
        m_appBar->deleteLater();
    }
    ui::AdaptiveAppBar::Options o;
    o.showSearch = true;
    o.showLanguage = true;
    o.showDarkMode = true;
    QPointer<TasksPage> self(this);
    // Back leaves the board for the landing, however the board was reached.
    o.onBack = [self] {
        if (Navigator* nav = self ? Navigator::of(self) : nullptr)
            nav->go(AppRoute::landing);
    };
    o.onFilter = [self] {
        if (self)
            self->openFilter();
    };
    m_appBar = ui::AdaptiveAppBar::of(this, width(), ui::tx(this, "Tasks", "المهام"), std::move(o));
    m_appBar->setObjectName(QStringLiteral("tasksAppBar"));
    m_barSlot->addWidget(m_appBar);
}

void TasksPage::rebuild()
{
    const TasksFeaturesState& s = m_services.bloc->state();
    const ui::ColorScheme& scheme = ui::themeOf(this).scheme;
    m_wasWide = isWide();
    m_details->setVisible(m_wasWide);
    rebuildAppBar();

    if (offersTeam() && !m_teamRequested && s.teamTasks.isInitial()) {
        m_teamRequested = true;
        m_services.bloc->add(TasksEvent::GetTeamTasks{std::nullopt, false});
    }
    // A live deletion of the open task: the pane lets it go.
    if (s.openTaskDeleted && s.openTaskDeleted->sequence != m_seenDeletion) {
        m_seenDeletion = s.openTaskDeleted->sequence;
        if (m_wasWide && s.selectedTask)
            m_services.bloc->add(TasksEvent::UnSelectTask{false});
    }

    auto clear = [](QLayout* l) {
        while (QLayoutItem* item = l->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
    };
    clear(m_tabs);
    struct TabDef {
        TaskTab tab;
        QString label;
    };
    QList<TabDef> tabs{{TaskTab::assigned, ui::tx(this, "My Tasks", "مهامي")},
                       {TaskTab::reporter, ui::tx(this, "Reporter View", "مهام للمتابعة")}};
    if (offersTeam())
        tabs << TabDef{TaskTab::leader, ui::tx(this, "Team Tasks", "مهام القسم")};
    for (const TabDef& d : tabs)
        m_tabs->addWidget(new ui::AppFilterChip(d.label, d.tab == m_tab, [this, tab = d.tab] { selectTab(tab); }));
    m_tabs->addStretch(1);

    clear(m_list);
    clear(m_statusRow);
    const TasksState& slice = shownSlice();
    m_pull->setEnabled(slice.isLoaded());
    const qsizetype members = s.dropdownsLists().departmentMembers.size();
    // No chips over an error, nor on the team tab of a user without a team.
    if (!slice.isError() && (m_tab != TaskTab::leader || members > 0))
        m_statusRow->addWidget(new TaskStatusFilters(litStatusChip(m_services.bloc->filterOf(m_tab)),
                                                     [this](TaskStatusEnum chip) { chooseStatus(chip); }, this));
    if (slice.isError()) {
        const QString lang = ui::kitEnv(this)->languageCode();
        QLabel* msg = ui::makeLabel(slice.failure()->exception.message().resolve(lang),
                                    ui::themeOf(this).style(ui::TextRole::bodyMedium), scheme.error);
        msg->setTextFormat(Qt::PlainText);
        msg->setWordWrap(true);
        m_list->addWidget(msg);
        auto* retry = new ui::AppActionButton(ui::tx(this, "Re-try", "إعادة المحاولة"));
        retry->setOnPressed([this] { reloadShownTab(); });
        m_list->addWidget(retry, 0, Qt::AlignLeading);
    } else if (slice.isLoading() || slice.isInitial()) {
        m_list->addWidget(ui::makeLabel(ui::tx(this, "Loading…", "جارٍ التحميل…"), ui::themeOf(this).style(ui::TextRole::bodyMedium),
                                        scheme.onSurfaceVariant));
    } else if (slice.tasksOrEmpty().isEmpty()) {
        const bool noTeam = m_tab == TaskTab::leader && members == 0;
        QLabel* empty = ui::makeLabel(noTeam ? ui::tx(this, "You don't have a team", "ليس لديك فريق")
                                             : ui::tx(this, "No Tasks Available", "لا يوجد مهام"),
                                      ui::themeOf(this).style(ui::TextRole::bodyMedium), scheme.onSurfaceVariant);
        empty->setAlignment(Qt::AlignCenter);
        m_list->addWidget(empty);
    } else {
        const DropdownsLists lists = s.dropdownsLists();
        for (const TaskEntity& t : slice.tasksOrEmpty()) {
            const bool selected = m_wasWide && s.selectedTask && s.selectedTask->id == t.id;
            m_list->addWidget(new TaskCard(t, lists, selected, [this, t] { openTask(t); }, this));
        }
        if (slice.hasNext()) {
            auto* more = new ui::AppActionButton(ui::tx(this, "Load more", "تحميل المزيد"));
            more->setFilled(false);
            more->setOnPressed([this] {
                TasksBloc& b = *m_services.bloc;
                if (m_tab == TaskTab::leader)
                    b.add(TasksEvent::GetTeamTasks{std::nullopt, true});
                else if (m_tab == TaskTab::reporter)
                    b.add(TasksEvent::GetReporterTasks{std::nullopt, true});
                else
                    b.add(TasksEvent::GetUserTasks{std::nullopt, true, true});
            });
            m_list->addWidget(more, 0, Qt::AlignHCenter);
        }
    }
    m_list->addStretch(1);
    followListInWide();
}

TaskDetailsPage::TaskDetailsPage(std::shared_ptr<TasksBloc> bloc, FetchAttachment fetchAttachment, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc))
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    buildAppBar();
    m_details = new TaskDetailsView(m_bloc, this);
    m_details->setFetchAttachment(std::move(fetchAttachment));
    v->addWidget(m_details);
    m_seenDeletion = m_bloc->state().openTaskDeleted ? m_bloc->state().openTaskDeleted->sequence : 0;
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] {
        const auto& deleted = m_bloc->state().openTaskDeleted;
        if (!deleted || deleted->sequence == m_seenDeletion)
            return;
        m_seenDeletion = deleted->sequence;
        // Only this page closes: the board under it stays.
        if (Navigator* nav = Navigator::of(this))
            nav->pop();
    });
}

void TaskDetailsPage::buildAppBar()
{
    auto* v = static_cast<QVBoxLayout*>(layout());
    if (m_appBar) {
        m_appBar->hide();
        m_appBar->deleteLater();
    }
    ui::CompactAppBar::Params bar;
    bar.title = ui::tx(this, "Task Details", "تفاصيل المهمة");
    bar.onBack = [this] {
        if (Navigator* nav = Navigator::of(this); nav && nav->canPop())
            nav->pop();
    };
    m_appBar = new ui::CompactAppBar(std::move(bar), this);
    m_appBar->setObjectName(QStringLiteral("taskDetailsAppBar"));
    v->insertWidget(0, m_appBar);
}

void TaskDetailsPage::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Built before its window: the bar takes the window's theme and direction now.
    buildAppBar();
}

TaskDetailsPage::~TaskDetailsPage()
{
    // The views go first: the unselect below redraws whatever still listens.
    disconnect(m_bloc.get(), nullptr, this, nullptr);
    delete m_details;
    m_details = nullptr;
    if (m_bloc && !m_bloc->isClosed())
        m_bloc->add(TasksEvent::UnSelectTask{false});
}

} // namespace tavrin::tasks
