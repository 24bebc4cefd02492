#pragma once

#include "features/tasks/view/common/task_view_parts.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin::ui {
class ClockAnimation;
}

namespace tavrin::tasks {

// One tab of the board.
struct TaskTabItem {
    QString label;
    TaskGlyph icon = TaskGlyph::myTasks;
    bool selected = false;
    std::function<void()> onTap;
};

// A tab: its icon and label, lit in the primary colour on a light tint when selected; the change
// runs over 180 ms.
class TaskTabButton : public QWidget {
public:
    TaskTabButton(TaskTabItem item, QWidget* parent = nullptr);
    ~TaskTabButton() override;
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_item.selected; }
    [[nodiscard]] const QString& label() const { return m_item.label; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TaskTabItem m_item;
    std::unique_ptr<ui::ClockAnimation> m_lit;
};

// The board's tabs: one scrolling row without a box on a narrow window; wrapping, 8 apart both
// ways, in a surface box with a thin outline on a wide one.
class TaskTabBar : public QWidget {
public:
    TaskTabBar(QList<TaskTabItem> items, bool compact, QWidget* parent = nullptr);
    [[nodiscard]] QList<TaskTabButton*> tabs() const { return m_tabs; }
    [[nodiscard]] bool isCompact() const { return m_compact; }
    void select(int index);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_compact;
    QList<TaskTabButton*> m_tabs;
};

} // namespace tavrin::tasks
