#pragma once

#include "features/tasks/view/details/task_attachment_viewer.h"
#include "features/tasks/view/state/tasks_bloc.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QVBoxLayout;

namespace tavrin::ui {
class CompactAppBar;
class PullToRefresh;
}

namespace tavrin::tasks {

class TaskDetailsView;

// What the board takes from outside the slice: the one container and whether the session may see
// the team's tasks.
struct TasksPageServices {
    std::shared_ptr<TasksBloc> bloc;
    std::function<bool()> canSeeTeam;
    FetchAttachment fetchAttachment;
};

// The task board: "My Tasks", "Reporter View" and, with a team permission, "Team Tasks". Wide
// (920 and up) it shows the list beside the open task, the first one selected; narrow, a card
// opens the task on its own page.
class TasksPage : public QWidget {
public:
    explicit TasksPage(TasksPageServices services, QWidget* parent = nullptr);
    ~TasksPage() override;

    [[nodiscard]] const std::shared_ptr<TasksBloc>& bloc() const { return m_services.bloc; }
    [[nodiscard]] const TasksPageServices& services() const { return m_services; }
    [[nodiscard]] TaskTab selectedTab() const { return m_tab; }
    [[nodiscard]] bool offersTeam() const;
    [[nodiscard]] bool isWide() const { return width() >= 920; }
    void selectTab(TaskTab tab);
    void openTask(const TaskEntity& task);
    // A status chip of the row above the list: "Filter" opens the filter of the tab.
    void chooseStatus(TaskStatusEnum chip);
    void openFilter();
    [[nodiscard]] TaskDetailsView* detailsPane() const { return m_details; }
    [[nodiscard]] QWidget* appBar() const { return m_appBar; }
    // The pull on the list: on while the shown tab's list is loaded.
    [[nodiscard]] ui::PullToRefresh* pullToRefresh() const { return m_pull; }
    // The shown tab's first page again, with the container's query of that tab.
    void reloadShownTab();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void rebuild();
    void rebuildAppBar(bool force = false);
    void followListInWide();
    [[nodiscard]] const TasksState& shownSlice() const;

    TasksPageServices m_services;
    TaskTab m_tab = TaskTab::assigned;
    bool m_teamRequested = false;
    bool m_wasWide = false;
    bool m_barWide = false;
    quint64 m_seenDeletion = 0;
    QVBoxLayout* m_barSlot = nullptr;
    QWidget* m_appBar = nullptr;
    QHBoxLayout* m_tabs = nullptr;
    QVBoxLayout* m_statusRow = nullptr;
    QVBoxLayout* m_list = nullptr;
    ui::PullToRefresh* m_pull = nullptr;
    TaskDetailsView* m_details = nullptr;
};

// The task on a page of its own (the narrow board's details).
class TaskDetailsPage : public QWidget {
public:
    explicit TaskDetailsPage(std::shared_ptr<TasksBloc> bloc, FetchAttachment fetchAttachment = {}, QWidget* parent = nullptr);
    ~TaskDetailsPage() override;
    [[nodiscard]] TaskDetailsView* details() const { return m_details; }
    [[nodiscard]] ui::CompactAppBar* appBar() const { return m_appBar; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildAppBar();

    std::shared_ptr<TasksBloc> m_bloc;
    ui::CompactAppBar* m_appBar = nullptr;
    TaskDetailsView* m_details = nullptr;
    quint64 m_seenDeletion = 0;
};

} // namespace tavrin::tasks
