#pragma once

#include "features/tasks/view/page/tasks_page.h"

namespace tavrin::ui {
class CompactAppBar;
} // namespace tavrin::ui

namespace tavrin::tasks {

// The task on a page of its own (the narrow board's details): a compact bar titled "Task
// Details" with its back button, and the compact settings drawer.
class TaskDetailsPage : public ui::EndDrawerHost {
public:
    explicit TaskDetailsPage(TasksPageServices services, QWidget* parent = nullptr);
    ~TaskDetailsPage() override;
    [[nodiscard]] TaskDetailsView* details() const { return m_details; }
    [[nodiscard]] ui::CompactAppBar* appBar() const { return m_appBar; }
    [[nodiscard]] const TasksPageServices& services() const { return m_services; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildAppBar();

    TasksPageServices m_services;
    ui::CompactAppBar* m_appBar = nullptr;
    TaskDetailsView* m_details = nullptr;
    quint64 m_seenDeletion = 0;
};

} // namespace tavrin::tasks
