#pragma once

#include "features/tasks/view/state/tasks_bloc.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavrin::ui {
class AppActionButton;
class ModalRoute;
class TextController;
} // namespace tavrin::ui

namespace tavrin::tasks {

// The shape an edit takes from 920 up: a dialog (at most 560 wide) or a side sheet (at most 520,
// a third of the window). Narrower, always a bottom sheet with a drag handle.
enum class TwoPaneModificationModalType { dialog, sideSheet };

// Initials of a member: the first letters of the first and the last word, upper-cased; "--"
// for a blank name.
[[nodiscard]] QString nameInitials(const QString& name);

// What every edit and the approval share: it sends its own EditTask under a fresh request id and
// follows only that request's outcome in the container's edit slice, busy while it runs, closing
// on success, showing the failure (in the window's language) and staying open on error. Another
// user's live change, which passes through the same slice, neither closes it nor drops what was
// typed.
class TaskEditContent : public QWidget {
public:
    TaskEditContent(std::shared_ptr<TasksBloc> bloc, TaskEntity task, QWidget* parent = nullptr);

    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] const std::optional<quint64>& requestId() const { return m_requestId; }

protected:
    void send(TaskParams params, const QString& keyToChange);
    // The failure's line under the body.
    [[nodiscard]] QLabel* errorLabel() const { return m_error; }
    virtual void onBusy() {}
    virtual void onFailed() {}
    // Holding the body, actions and header for the modal.
    void shell(QWidget* body, const QString& title, const QString& subtitle, QList<QWidget*> actions,
                                 bool scrollable);

    std::shared_ptr<TasksBloc> m_bloc;
    TaskEntity m_task;

private:
    void follow();
    QLabel* m_error = nullptr;
    std::optional<quint64> m_requestId;
    bool m_busy = false;
};

// One value out of a choice list (the task's type or priority): a tap on a row is the change.
// The row of the current value is ticked; tapping it closes the modal without a change.
class ListEditContent : public TaskEditContent {
public:
    enum class Field { type, priority };
    ListEditContent(std::shared_ptr<TasksBloc> bloc, TaskEntity task, Field field, QJsonArray items,
                    QWidget* parent = nullptr);
    [[nodiscard]] const QString& selectedValue() const { return m_selected; }
    void choose(const QString& enValue);
    [[nodiscard]] QWidget* rowOf(const QString& enValue) const;

protected:
    void onFailed() override;

private:
    void rebuildRows();
    Field m_field;
    QJsonArray m_items;
    QString m_selected;
    QString m_before;
    QVBoxLayout* m_rows = nullptr;
};

// The description as free text; Send is on while the field holds any character.
class TextEditContent : public TaskEditContent {
public:
    TextEditContent(std::shared_ptr<TasksBloc> bloc, TaskEntity task, QWidget* parent = nullptr);
    [[nodiscard]] ui::TextController* text() const { return m_text; }
    [[nodiscard]] ui::AppActionButton* sendButton() const { return m_send; }

protected:
    void onBusy() override;
    void onFailed() override;

private:
    ui::TextController* m_text = nullptr;
    ui::AppActionButton* m_send = nullptr;
};

// The due date on a month calendar from the first allowed day (today, or an earlier current due
// day) to the end of the following year; Send always sends the shown value.
class DateEditContent : public TaskEditContent {
public:
    DateEditContent(std::shared_ptr<TasksBloc> bloc, TaskEntity task, QWidget* parent = nullptr);
    [[nodiscard]] const QDateTime& value() const { return m_value; }
    [[nodiscard]] QDate firstAllowedDay() const { return m_first; }
    [[nodiscard]] QDate lastAllowedDay() const { return m_last; }
    // A day as the calendar would pick it; days outside the range are refused.
    void pickDay(QDate day);
    [[nodiscard]] ui::AppActionButton* sendButton() const { return m_send; }

protected:
    void onBusy() override;
    void onFailed() override;

private:
    QDateTime m_value;
    QDate m_first;
    QDate m_last;
    QLabel* m_summary = nullptr;
    ui::AppActionButton* m_send = nullptr;
};

// One department member as the task's assignee or reporter, searched by name.
class UsersEditContent : public TaskEditContent {
public:
    enum class Field { assignee, reporter };
    UsersEditContent(std::shared_ptr<TasksBloc> bloc, TaskEntity task, Field field, QList<User> members,
                     QWidget* parent = nullptr);
    [[nodiscard]] ui::TextController* search() const { return m_search; }
    [[nodiscard]] QList<User> shownMembers() const;
    void choose(const User& member);
    [[nodiscard]] std::optional<qint64> selectedId() const { return m_selected; }

protected:
    void onFailed() override;

private:
    void rebuildRows();
    Field m_field;
    QList<User> m_members;
    std::optional<qint64> m_selected;
    std::optional<qint64> m_before;
    ui::TextController* m_search = nullptr;
    QVBoxLayout* m_rows = nullptr;
};

// The pending approval: Approve or Reject, both off while the answer is on its way.
class ApprovalContent : public TaskEditContent {
public:
    ApprovalContent(std::shared_ptr<TasksBloc> bloc, TaskEntity task, QWidget* parent = nullptr);
    [[nodiscard]] ui::AppActionButton* approveButton() const { return m_approve; }
    [[nodiscard]] ui::AppActionButton* rejectButton() const { return m_reject; }
    void answer(bool approved);

protected:
    void onBusy() override;
    void onFailed() override;

private:
    ui::AppActionButton* m_approve = nullptr;
    ui::AppActionButton* m_reject = nullptr;
    bool m_approving = true;
};

ui::ModalRoute* showModificationModal(QWidget* context, TaskEditContent* content,
                                      TwoPaneModificationModalType type = TwoPaneModificationModalType::sideSheet);
ui::ModalRoute* showApprovalModal(QWidget* context, std::shared_ptr<TasksBloc> bloc, const TaskEntity& task);

} // namespace tavrin::tasks
