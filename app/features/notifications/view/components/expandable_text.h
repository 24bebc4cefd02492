#pragma once

#include <QFrame>
#include <QString>

class QLabel;

namespace tavrin::ui {
class KitIconButton;
}

namespace tavrin::notifications {

// A server text on a transparent outlined card: two lines cut with an ellipsis until opened, the
// whole text once open. A text longer than the collapsed limit has a button that switches it;
// switching brings the card into view in the scroll area around it.
class ExpandableText : public QFrame {
    Q_OBJECT
public:
    explicit ExpandableText(QString text, QWidget* parent = nullptr);

    [[nodiscard]] bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    [[nodiscard]] const QString& text() const { return m_text; }
    // What the card shows now.
    [[nodiscard]] QLabel* label() const { return m_label; }
    // None for a text short enough to stay as it is.
    [[nodiscard]] ui::KitIconButton* toggle() const { return m_toggle; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void refresh();

    QString m_text;
    bool m_expanded = false;
    int m_cutAt = -1; // the width the collapsed text was cut for
    QLabel* m_label = nullptr;
    ui::KitIconButton* m_toggle = nullptr;
};

} // namespace tavrin::notifications
