/*
 * Shows one task on a page of its own: a compact bar stacked above a details view that works on
 * the same bloc as the board. The constructor lays out the column, notes which deletion the bloc
 * has already announced and then listens for state changes; a deletion with a new sequence pops
 * the page. The bar and the end drawer are built in the constructor and again at every show, so
 * buildAppBar has to replace its own earlier result.
 */
#include "features/tasks/view/page/task_details_page.h"

#include "core/routing/navigator.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QVBoxLayout>

namespace tavrin::tasks {

TaskDetailsPage::TaskDetailsPage(TasksPageServices services, QWidget* parent)
    : ui::EndDrawerHost(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("taskDetailsPage"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    buildAppBar();
    m_details = new TaskDetailsView(TaskDetailsServices{m_services.bloc, m_services.fetchAttachment, m_services.userName},
                                    false, this);
    v->addWidget(m_details, 1);
    const auto& bloc = m_services.bloc;
    // A deletion announced before this page opened must not close it. If the state already carries
    // sequence 3, further changes still carrying 3 are ignored and 4 pops the page; 0 stands for
    // none so far.
    m_seenDeletion = bloc->state().openTaskDeleted ? bloc->state().openTaskDeleted->sequence : 0;
    connect(bloc.get(), &BlocBase::stateChanged, this, [this] {
        const auto& deleted = m_services.bloc->state().openTaskDeleted;
        if (!deleted || deleted->sequence == m_seenDeletion)
            return;
        // Stored before the pop, so a later state change that still carries this deletion cannot
        // pop a second page.
        m_seenDeletion = deleted->sequence;
        // Only this page closes: the board under it stays.
        if (Navigator* nav = Navigator::of(this))
            nav->pop();
    });
}

void TaskDetailsPage::buildAppBar()
{
    // The cast holds because the constructor installs a QVBoxLayout before its first call here.
    auto* v = static_cast<QVBoxLayout*>(layout());
    if (m_appBar) {
        // deleteLater waits for the event loop, so the old bar is hidden now; otherwise both would
        // show until then.
        m_appBar->hide();
        m_appBar->deleteLater();
    }
    ui::CompactAppBar::Params bar;
    bar.title = ui::tx(this, "Task Details", "تفاصيل المهمة");
    bar.onBack = [this] {
        if (Navigator* nav = Navigator::of(this); nav && nav->canPop())
            nav->pop();
    };
    auto* settings = new ui::AppToolbarIconButton(ui::AppIcon::menu, ui::tx(this, "Settings", "الإعدادات"),
                                                  ui::themeOf(this).scheme.onSurface);
    settings->setObjectName(QStringLiteral("tasksDrawerButton"));
    settings->setOnTap([this] {
        if (hasEndDrawer())
            openEndDrawer();
    });
    bar.compactActions = {settings};
    m_appBar = new ui::CompactAppBar(std::move(bar), this);
    m_appBar->setObjectName(QStringLiteral("taskDetailsAppBar"));
    v->insertWidget(0, m_appBar);
    if (isEndDrawerOpen())
        closeEndDrawer();
    setEndDrawer(ui::WideAppBar::buildAppCompactSettingsDrawer(this));
}

void TaskDetailsPage::showEvent(QShowEvent* e)
{
    ui::EndDrawerHost::showEvent(e);
    // Built before its window: the bar takes the window's theme and direction now.
    buildAppBar();
}

// The selection stays in the container when the page closes: the board decides what is open.
TaskDetailsPage::~TaskDetailsPage() { disconnect(m_services.bloc.get(), nullptr, this, nullptr); }

} // namespace tavrin::tasks
