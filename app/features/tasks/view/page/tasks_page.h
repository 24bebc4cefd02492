#pragma once

#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "features/tasks/view/details/task_attachment_viewer.h"
#include "features/tasks/view/details/task_details_view.h"
#include "features/tasks/view/state/tasks_bloc.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace tavrin::ui {
class PullToRefresh;
} // namespace tavrin::ui

namespace tavrin::tasks {

struct TaskCardContext;
class TaskStatusFilters;
class TaskTabBar;
class TasksView;

// What the board takes from outside the slice: the one container, whether the session may see
// the team's tasks, how an attachment is fetched and the signed-in user's name.
struct TasksPageServices {
    std::shared_ptr<TasksBloc> bloc;
    std::function<bool()> canSeeTeam;
    FetchAttachment fetchAttachment;
    std::function<std::optional<QString>()> userName;
};

// The task board: "My Tasks", "Reporter View" and, with a team permission, "Team Tasks". Wide
// (920 and up) each tab is a split view, the list under "Tasks" beside the open task (the first
// one selected), 2 : 1; narrow, a card opens the task on its own page and the bar reaches the
// settings drawer. Each list follows the container in place and asks for its next page as it is
// scrolled near its end.
class TasksPage : public ui::EndDrawerHost {
public:
    explicit TasksPage(TasksPageServices services, QWidget* parent = nullptr);
    ~TasksPage() override;

    [[nodiscard]] const std::shared_ptr<TasksBloc>& bloc() const { return m_services.bloc; }
    [[nodiscard]] const TasksPageServices& services() const { return m_services; }
    [[nodiscard]] TaskTab selectedTab() const { return m_tab; }
    [[nodiscard]] bool offersTeam() const;
    [[nodiscard]] bool isWide() const { return width() >= 920; }
    void selectTab(TaskTab tab);
    // What a page built in another language or look takes from the one it replaces: the tab and
    // the comment being written.
    void takeOver(const TasksPage& replaced);
    void openTask(const TaskEntity& task);
    // The approval shortcut of a card: the approval beside the list, or the task's page.
    void approveTask(const TaskEntity& task);
    // A status chip of the row above the list: "Filter" opens the filter of the tab.
    void chooseStatus(TaskStatusEnum chip);
    void openFilter();
    [[nodiscard]] TaskDetailsView* detailsPane() const { return m_details; }
    [[nodiscard]] QWidget* appBar() const { return m_appBar; }
    [[nodiscard]] TaskTabBar* tabBar() const { return m_tabBar; }
    [[nodiscard]] TaskStatusFilters* statusFilters() const { return m_chips; }
    // None until its tab is first shown.
    [[nodiscard]] TasksView* list(TaskTab tab) const { return m_lists[indexOf(tab)]; }
    [[nodiscard]] TasksView* shownList() const { return list(m_tab); }
    // "loading", "error" or "loaded": what the shown tab's page is.
    [[nodiscard]] QString shownState() const;
    // The pull on the shown list: on while its list is loaded.
    [[nodiscard]] ui::PullToRefresh* pullToRefresh() const { return m_pulls[indexOf(m_tab)]; }
    // The shown tab's first page again, with the container's query of that tab.
    void reloadShownTab();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    [[nodiscard]] static int indexOf(TaskTab tab);
    [[nodiscard]] const TasksState& sliceOf(TaskTab tab) const;
    [[nodiscard]] bool chipsShown() const;
    void onState();
    void rebuildChrome();
    void rebuildAppBar();
    void rebuildTabBar();
    void rebuildShell();
    void showContent();
    void refreshChips();
    void syncDetails();
    void followListInWide();
    void askNextPage(TaskTab tab);
    TasksView* ensureList(TaskTab tab);
    [[nodiscard]] TaskCardContext cardContext() const;

    TasksPageServices m_services;
    TaskTab m_tab = TaskTab::assigned;
    bool m_teamRequested = false;
    bool m_listError = false;
    // The wide board is about to open the first task of its list.
    bool m_selectionPending = false;
    std::optional<bool> m_builtWide;
    // What the bar and tabs were last built for: showing the page builds them anew only when the
    // environment, direction, language, look or width class moved since.
    struct ChromeLook {
        const void* env = nullptr;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QString language;
        bool dark = false;
        bool wide = false;
        bool operator==(const ChromeLook&) const = default;
    };
    [[nodiscard]] ChromeLook chromeLook() const;
    std::optional<ChromeLook> m_builtLook;
    quint64 m_seenDeletion = 0;
    std::optional<CommentDraft> m_carriedDraft;

    QVBoxLayout* m_barSlot = nullptr;
    QWidget* m_appBar = nullptr;
    QVBoxLayout* m_body = nullptr;
    TaskTabBar* m_tabBar = nullptr;
    QWidget* m_tabBarHost = nullptr;
    QStackedWidget* m_content = nullptr;
    QWidget* m_loadingHolder = nullptr;
    QWidget* m_errorHolder = nullptr;
    QWidget* m_shell = nullptr;
    QWidget* m_chipsSlot = nullptr;
    TaskStatusFilters* m_chips = nullptr;
    QStackedWidget* m_listStack = nullptr;
    std::array<TasksView*, 3> m_lists{};
    std::array<ui::PullToRefresh*, 3> m_pulls{};
    QWidget* m_detailsBox = nullptr;
    QWidget* m_emptyPane = nullptr;
    TaskDetailsView* m_details = nullptr;
    QWidget* m_footer = nullptr;
    // What the shown tab's page was last built for.
    struct Shown {
        TaskTab tab = TaskTab::assigned;
        TasksState::Kind kind = TasksState::Kind::initial;
        bool wide = false;
        bool chips = false;
        QString failure;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> m_shown;
};

} // namespace tavrin::tasks
