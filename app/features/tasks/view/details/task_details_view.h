#pragma once

#include "features/tasks/view/details/task_attachment_viewer.h"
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
class TaskCommentSection;

class TaskDetailsView : public QWidget {
public:
    explicit TaskDetailsView(std::shared_ptr<TasksBloc> bloc, QWidget* parent = nullptr);

    [[nodiscard]] ui::AppInput* commentInput() const { return m_input; }
    [[nodiscard]] ui::AppActionButton* sendButton() const { return m_send; }
    [[nodiscard]] TaskCommentSection* comments() const { return m_comments; }
    // Sends the typed comment with the ids of the members whose "@name" is still in it.
    void sendComment();
    // One change of "status", "priority" or "type" to a choice's value.
    void setChoice(const char* key, const QString& value);
    void setApproved(bool approved);
    // The rows' edit actions are offered only to a team lead: the board was on its team tab
    // when this view began showing the task.
    [[nodiscard]] bool isTeamLead() const { return m_isTeamLead; }
    // Opens the edit of one row: "description", "type", "assigned", "reporter" or "priority".
    void editRow(const QString& key);
    void openApproval();
    // How an attached file is downloaded for the viewer; without it a file opens on the error.
    void setFetchAttachment(FetchAttachment fetch);

protected:
    // Drawn again where it lands: a view built before its window takes that window's theme.
    void showEvent(QShowEvent* e) override;

private:
    void rebuild();

    std::shared_ptr<TasksBloc> m_bloc;
    FetchAttachment m_fetchAttachment;
    bool m_isTeamLead = false;
    std::optional<qint64> m_shownTask;
    QVBoxLayout* m_body = nullptr;
    TaskCommentSection* m_comments = nullptr;
    ui::TextController* m_text = nullptr;
    ui::AppInput* m_input = nullptr;
    ui::AppActionButton* m_send = nullptr;
};

} // namespace tavrin::tasks
