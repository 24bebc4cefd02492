#pragma once

#include "features/tasks/view/state/tasks_bloc.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace tavrin::ui {
class AppInput;
class AppActionButton;
class TextController;
} // namespace tavrin::ui

namespace tavrin::tasks {

// The open task: its status and priority (changeable where the task allows edits), due date,
// description, the approval decision it asks for, and its comment thread with the field that
// adds to it. Everything goes to the container as events; server texts show as plain text.
class TaskDetailsView : public QWidget {
public:
    explicit TaskDetailsView(std::shared_ptr<TasksBloc> bloc, QWidget* parent = nullptr);

    [[nodiscard]] ui::AppInput* commentInput() const { return m_input; }
    [[nodiscard]] ui::AppActionButton* sendButton() const { return m_send; }
    // Sends the typed comment with the ids of the members whose "@name" is still in it.
    void sendComment();
    void setStatus(const QString& value);
    void setApproved(bool approved);

private:
    void rebuild();

    std::shared_ptr<TasksBloc> m_bloc;
    QVBoxLayout* m_body = nullptr;
    ui::TextController* m_text = nullptr;
    ui::AppInput* m_input = nullptr;
    ui::AppActionButton* m_send = nullptr;
};

} // namespace tavrin::tasks
