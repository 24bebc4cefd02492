#pragma once

#include "features/tasks/view/details/task_attachment_viewer.h"
#include "features/tasks/view/state/tasks_bloc.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tavrin::ui {
class ClockAnimation;
class TextController;
} // namespace tavrin::ui

namespace tavrin::tasks {

class CommentField;
class CommentSection;
class StatusSection;
class TaskDetailsSectionCard;

// What the details take from outside the slice.
struct TaskDetailsServices {
    std::shared_ptr<TasksBloc> bloc;
    FetchAttachment fetchAttachment;
    // The signed-in user's name, written on the comments they send.
    std::function<std::optional<QString>()> userName;
};

// A comment being written: kept when the page is built again in another language or look.
struct CommentDraft {
    std::optional<qint64> taskId;
    QString text;
    QList<qint64> mentioned;
};

// The open task: its name, the "Pending Action" banner of an approval waiting on the signed-in
// user, the status, the General / Details / More information sections whose rows a team lead
// edits, the attachments and the comments with the field that adds to them. Embedded in the
// board's pane on a wide window, or the body of the task's own page. Every change goes to the
// container as one event; server texts show as plain text.
class TaskDetailsView : public QWidget {
public:
    TaskDetailsView(TaskDetailsServices services, bool embedded, QWidget* parent = nullptr);
    ~TaskDetailsView() override;

    [[nodiscard]] bool isEmbedded() const { return m_embedded; }
    // The rows' edit actions are offered only to a team lead: the board was on its team tab when
    // this view began.
    [[nodiscard]] bool isTeamLead() const { return m_isTeamLead; }
    [[nodiscard]] bool isActionNeeded() const { return m_isActionNeeded; }
    [[nodiscard]] const std::optional<TaskEntity>& task() const { return m_task; }

    // Opens the edit of one row: "description", "type", "assigned", "reporter", "dueDate" or
    // "priority".
    void editRow(const QString& key);
    void openApproval();

    [[nodiscard]] CommentField* commentField() const { return m_field; }
    [[nodiscard]] CommentSection* comments() const { return m_comments; }
    [[nodiscard]] StatusSection* statusSection() const { return m_status; }
    [[nodiscard]] TaskDetailsSectionCard* sectionCard(const QString& key) const;
    [[nodiscard]] QScrollArea* body() const { return m_scroll; }
    // "loaded", "error" or "loading".
    [[nodiscard]] QString shownState() const;

    [[nodiscard]] CommentDraft draft() const;
    // Takes a draft written on this task; one of another task is left.
    void restoreDraft(const CommentDraft& draft);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    void onState();
    void showBody();
    void buildLoaded();
    void refreshTaskArea();
    void refreshComments();
    void placeField();
    void scrollToEnd();
    void computeActionNeeded();
    [[nodiscard]] QWidget* generalBody();
    [[nodiscard]] QWidget* detailsBody();
    [[nodiscard]] QWidget* moreInfoBody();
    void setSectionExpanded(const QString& key, bool expanded);

    TaskDetailsServices m_services;
    bool m_embedded;
    bool m_isTeamLead = false;
    bool m_isActionNeeded = false;
    std::optional<TaskEntity> m_task;
    DropdownsLists m_lists;
    // What the areas were last drawn from.
    TasksState m_seenSelection = TasksState::initial();
    TasksState m_seenActions = TasksState::initial();
    TasksState m_seenComment = TasksState::initial();
    std::optional<TaskEntity> m_seenTask;
    std::optional<TaskEntity> m_drawnTask;
    QMap<QString, bool> m_expanded;

    QStackedWidget* m_states = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_error = nullptr;
    QLabel* m_errorText = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_taskArea = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_banner = nullptr;
    StatusSection* m_status = nullptr;
    TaskDetailsSectionCard* m_general = nullptr;
    TaskDetailsSectionCard* m_details = nullptr;
    TaskDetailsSectionCard* m_moreInfo = nullptr;
    CommentSection* m_comments = nullptr;
    QWidget* m_commentsMargin = nullptr;
    ui::TextController* m_text = nullptr;
    CommentField* m_field = nullptr;
    std::unique_ptr<ui::ClockAnimation> m_scrollMotion;
    int m_scrollFrom = 0;
};

} // namespace tavrin::tasks
