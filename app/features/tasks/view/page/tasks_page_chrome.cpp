/*
 * Builds what stands around the task lists for the current width class and look, and replaces it
 * when either moves. resizeEvent and showEvent decide whether that is needed; rebuildChrome then
 * makes the app bar, the tab bar and the shell in turn. The content stack, the list stack and the
 * details box live on from one build to the next, so they are taken out of the old widgets before
 * those are deleted. A rebuild leaves the shell without chips and clears m_shown, so onState has
 * to run after it to fill the board again.
 */
#include "features/tasks/view/page/tasks_page.h"
#include "features/tasks/view/page/tasks_page_internal.h"

// The board's bar, tabs and shell, built for the window's width, theme and direction.

#include "core/routing/navigator.h"
#include "core/utils/layout/responsive.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/app_bar/adaptive_app_bar.h"
#include "core/utils/widgets/app_bar/wide_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/drawers/compact_sidebar_drawer.h"
#include "core/utils/widgets/cards/desktop_split_view.h"
#include "core/utils/widgets/common/decoration_container.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/navigation/app_bottom_bar.h"
#include "features/tasks/view/page/task_tab_bar.h"

#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrin::tasks {

using page_internal::holder;

void TasksPage::resizeEvent(QResizeEvent* e)
{
    ui::EndDrawerHost::resizeEvent(e);
    // Only crossing 920 rebuilds: 1000 to 1200 keeps the chrome, 930 to 910 replaces it. Before
    // the first build m_builtWide is empty, which equals neither true nor false, so a first resize
    // builds too.
    if (m_builtWide != isWide()) {
        rebuildChrome();
        onState();
    }
}

void TasksPage::showEvent(QShowEvent* e)
{
    ui::EndDrawerHost::showEvent(e);
    // Built before its window: the bar and the tabs take the window's theme and direction now,
    // unless they were built for them already.
    if (m_builtLook != chromeLook())
        rebuildChrome();
    onState();
}

TasksPage::ChromeLook TasksPage::chromeLook() const
{
    // The environment goes into the look as a bare address: a different environment object counts
    // as a new look even when its language and darkness are the same.
    const ui::KitEnvironment* env = ui::kitEnv(this);
    return {env, layoutDirection(), env->languageCode(), env->isDark(), isWide()};
}

void TasksPage::rebuildChrome()
{
    m_builtWide = isWide();
    m_builtLook = chromeLook();
    rebuildAppBar();
    // The shared settings drawer on a narrow window; none on a wide one.
    if (isEndDrawerOpen())
        closeEndDrawer();
    setEndDrawer(isWide() ? nullptr : ui::WideAppBar::buildAppCompactSettingsDrawer(this));

    // The body: the content is kept, what stands around it is built for the width.
    m_content->setParent(nullptr);
    // takeAt gives the item to the caller, and deleting it does not delete its widget, hence the
    // two separate steps. m_content left its old parent above, so it is neither met here nor
    // deleted along with the narrow layout's container.
    while (QLayoutItem* item = m_body->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // Both pointed at widgets that now wait for deletion; the footer stays null on a narrow
    // window.
    m_tabBar = nullptr;
    m_footer = nullptr;
    rebuildTabBar();
    if (isWide()) {
        m_body->setContentsMargins(16, 12, 16, 0);
        m_body->setSpacing(12);
        m_body->addWidget(m_tabBarHost);
        m_content->setParent(this);
        m_body->addWidget(m_content, 1);
        m_footer = new ui::AppWideFooter({}, {}, {}, this);
        m_body->addWidget(m_footer);
    } else {
        const QMarginsF pad = ui::horizontalPadding(this, 12);
        m_body->setContentsMargins(0, 0, 0, 0);
        m_body->setSpacing(4);
        auto* tabs = new QWidget(this);
        auto* tl = new QVBoxLayout(tabs);
        tl->setContentsMargins(pad.toMargins());
        tl->addWidget(m_tabBarHost);
        m_body->addWidget(tabs);
        auto* decorated = new ui::DecorationContainer(m_content, this);
        m_body->addWidget(decorated, 1);
    }
    // Changing a widget's parent hides it, so the kept content has to be shown again.
    m_content->show();
    rebuildShell();
    // Without this, showContent could find the same tab and kind as before, return early and never
    // make the new shell the current page.
    m_shown.reset();
}

void TasksPage::rebuildAppBar()
{
    if (m_appBar) {
        // Later: the press that led here may still be running in the old bar.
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
    if (!isWide()) {
        auto* settings = new ui::AppToolbarIconButton(ui::AppIcon::menu, ui::tx(this, "Settings", "الإعدادات"),
                                                      ui::themeOf(this).scheme.onSurface);
        settings->setObjectName(QStringLiteral("tasksDrawerButton"));
        // The drawer is looked up at the tap, since rebuildChrome makes this bar before it sets
        // the drawer that belongs to it.
        settings->setOnTap([self] {
            if (self && self->hasEndDrawer())
                self->openEndDrawer();
        });
        o.compactActions = {settings};
    }
    m_appBar = ui::AdaptiveAppBar::of(this, width(), ui::tx(this, "Tasks", "المهام"), std::move(o));
    m_appBar->setObjectName(QStringLiteral("tasksAppBar"));
    m_barSlot->addWidget(m_appBar);
}

void TasksPage::rebuildTabBar()
{
    QList<TaskTabItem> items;
    const struct {
        TaskTab tab;
        const char* en;
        const char* ar;
        TaskGlyph icon;
    } defs[] = {{TaskTab::assigned, "My Tasks", "مهامي", TaskGlyph::myTasks},
                {TaskTab::reporter, "Reporter View", "مهام للمتابعة", TaskGlyph::reporter},
                {TaskTab::leader, "Team Tasks", "مهام القسم", TaskGlyph::team}};
    for (const auto& d : defs) {
        if (d.tab == TaskTab::leader && !offersTeam())
            continue;
        TaskTabItem item;
        item.label = ui::tx(this, d.en, d.ar);
        item.icon = d.icon;
        item.selected = d.tab == m_tab;
        // The tab is copied into the callback, because the table it comes from is local and gone
        // by the time of a tap.
        item.onTap = [this, tab = d.tab] { selectTab(tab); };
        items << item;
    }
    m_tabBar = new TaskTabBar(items, !isWide(), this);
    m_tabBarHost = m_tabBar;
}

void TasksPage::rebuildShell()
{
    // Both are freed from the old shell first; as its descendants they would be deleted with it,
    // along with the cards and the open task.
    m_listStack->setParent(nullptr);
    m_detailsBox->setParent(nullptr);
    if (m_shell) {
        m_content->removeWidget(m_shell);
        m_shell->hide();
        m_shell->deleteLater();
    }
    // The old row goes with the old shell. Null makes refreshChips build a new one instead of
    // comparing with it.
    m_chips = nullptr;
    m_chipsSlot = holder(nullptr);
    m_chipsSlot->setObjectName(QStringLiteral("taskChipsSlot"));
    if (isWide()) {
        const QColor page = ui::themeOf(this).scaffoldBackground;
        ui::SplitViewOptions o;
        o.topLevels = {m_chipsSlot};
        o.leftTitle = ui::tx(this, "Tasks", "المهام");
        o.leftFlex = 2;
        o.rightFlex = 1;
        o.leftPadding = QMarginsF(0, 8, 0, 0);
        o.leftDecoration = ui::buildDesktopPaneDecoration(page);
        o.rightDecoration = ui::buildDesktopPaneDecoration(page);
        m_detailsBox->show();
        m_shell = new ui::DesktopSplitView(m_listStack, m_detailsBox, o);
    } else {
        m_shell = new QWidget;
        auto* v = new QVBoxLayout(m_shell);
        const QMarginsF pad = ui::horizontalPadding(this, 8);
        v->setContentsMargins(pad.toMargins());
        v->setSpacing(8);
        v->addWidget(m_chipsSlot);
        v->addWidget(m_listStack, 1);
        // The box has no parent in the narrow layout and would open as a window of its own if
        // shown. Its contents are kept for the next wide shell.
        m_detailsBox->hide();
    }
    m_shell->setObjectName(QStringLiteral("tasksShell"));
    m_content->insertWidget(2, m_shell);
    m_listStack->show();
}

} // namespace tavrin::tasks
