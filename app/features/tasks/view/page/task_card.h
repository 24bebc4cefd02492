#pragma once

#include "features/tasks/domain/entities/task_entities.h"

#include <QDate>
#include <QFrame>

#include <functional>
#include <memory>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tavrin::ui {
class AppStatusChip;
class AppToolbarIconButton;
class ClockAnimation;
} // namespace tavrin::ui

namespace tavrin::tasks {

class ClampedLabel;
class InitialsAvatar;

// What every card of a list is drawn with besides its task.
struct TaskCardContext {
    DropdownsLists lists;
    QString languageCode;
    bool dark = false;
    // 920 and up: the name and the pills share the first row.
    bool wide = true;
    // The "My Tasks" list: an approval waiting for its decision offers its shortcut there only.
    bool mine = false;
    // Shown for a task without a due date and without a creation date.
    QDate today;
};

// One task of the board: its priority, type and status pills, its name and description, the
// due date (or the day it was made), the person it is with and, on "My Tasks", the approval it
// waits for. Made blank once and shown again for any task.
class TaskCard : public QFrame {
public:
    using Action = std::function<void(const TaskEntity&)>;
    TaskCard(Action onOpen, Action onApprove, QWidget* parent = nullptr);
    ~TaskCard() override;

    void bind(const TaskEntity& task, const TaskCardContext& context, bool selected);
    [[nodiscard]] const TaskEntity& task() const { return m_task; }
    [[nodiscard]] bool isSelected() const { return m_selected; }

    // What the card shows, as read back by tests and the bench.
    [[nodiscard]] QString nameText() const;
    [[nodiscard]] QString descriptionText() const; // empty when none is shown
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] QString personText() const;
    [[nodiscard]] QString initials() const;
    [[nodiscard]] QStringList pillTexts() const; // priority, type, status
    [[nodiscard]] bool offersApproval() const;
    [[nodiscard]] QWidget* approvalButton() const;
    // How far the lit frame has come (0 unlit, 1 lit).
    [[nodiscard]] double litness() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void arrange(bool wide);
    void setPill(int index, const QString& text, const QColor& tone, const QColor& fill);

    Action m_onOpen, m_onApprove;
    TaskEntity m_task;
    bool m_selected = false;
    bool m_hasTask = false;
    std::optional<bool> m_wide;
    QVBoxLayout* m_column = nullptr;
    QHBoxLayout* m_firstRow = nullptr;
    QHBoxLayout* m_pillRow = nullptr;
    QWidget* m_pills = nullptr;
    struct Pill {
        ui::AppStatusChip* chip = nullptr;
        QString text;
        QColor tone, fill;
    };
    Pill m_pill[3];
    ClampedLabel* m_name = nullptr;
    ClampedLabel* m_description = nullptr;
    QLabel* m_dateIcon = nullptr;
    QLabel* m_date = nullptr;
    InitialsAvatar* m_avatar = nullptr;
    ClampedLabel* m_person = nullptr;
    QWidget* m_pendingSlot = nullptr;
    QHBoxLayout* m_pendingRow = nullptr;
    ui::AppStatusChip* m_pending = nullptr;
    QColor m_pendingTone;
    ui::AppToolbarIconButton* m_approve = nullptr;
    std::unique_ptr<ui::ClockAnimation> m_lit;
};

} // namespace tavrin::tasks
