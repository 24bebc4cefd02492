#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavrin::ui {
class ClockAnimation;
}

namespace tavrin::tasks {

// A collapsible section of the details. Wide (embedded): a tinted header with the title, the
// subtitle and a turning arrow over a divider and the body, which folds over 220 ms. Compact: a
// filled card whose title row opens and closes it. It starts expanded; each toggle is reported
// at once.
class TaskDetailsSectionCard : public QWidget {
public:
    TaskDetailsSectionCard(bool embedded, const QString& title, std::function<void(bool expanded)> onExpansion,
                           QWidget* parent = nullptr);
    ~TaskDetailsSectionCard() override;

    // The section's rows; the previous body goes.
    void setBody(QWidget* body);
    [[nodiscard]] QWidget* body() const { return m_body; }
    void setSubtitle(const std::optional<QString>& subtitle);
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    // How far the body is unfolded (1 open, 0 folded).
    [[nodiscard]] double openness() const;
    void toggle();
    [[nodiscard]] QWidget* header() const { return m_header; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void place();
    [[nodiscard]] int headerHeight(int width) const;
    [[nodiscard]] int bodyHeight(int width) const;

    bool m_embedded;
    bool m_expanded = true;
    std::function<void(bool)> m_onExpansion;
    QWidget* m_header = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QLabel* m_arrow = nullptr;
    QWidget* m_divider = nullptr;
    QWidget* m_body = nullptr;
    std::unique_ptr<ui::ClockAnimation> m_fold;
};

// One label and value line of a section. Wide (embedded): the label (after the leading avatar)
// with the value at the end and, with an edit action, a small pencil; a tap on the value part
// edits too; a rule below. Compact: the label in bold with the pencil at its far end, the value
// under it, then the gap.
class TaskDetailsAdaptiveRow : public QWidget {
public:
    struct Params {
        bool embedded = true;
        QString key;
        QString label;
        QWidget* value = nullptr;
        QColor labelColor;
        std::function<void()> onEdit;
        QWidget* leading = nullptr; // wide only
        std::optional<QColor> ruleColor;
        int gapBelow = 0;            // compact only
    };
    explicit TaskDetailsAdaptiveRow(Params params, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* editButton() const { return m_edit; }
    [[nodiscard]] QWidget* value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool m_embedded;
    std::function<void()> m_onEdit;
    std::optional<QColor> m_rule;
    QWidget* m_valueArea = nullptr;
    QWidget* m_value = nullptr;
    QWidget* m_edit = nullptr;
};

} // namespace tavrin::tasks
