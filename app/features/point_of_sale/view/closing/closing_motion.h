#pragma once

#include <QColor>
#include <QWidget>

namespace tavrin::ui {
class Tween;
} // namespace tavrin::ui

namespace tavrin::pos::closing {

// The chevron of an expandable row: it points to the row's end and turns a quarter turn, over
// 200 ms, to point down while the row is open.
class TurnChevron : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTurnMs = 200;
    TurnChevron(QColor color, QWidget* parent = nullptr);
    void setExpanded(bool expanded);
    [[nodiscard]] bool expanded() const { return m_expanded; }
    // Degrees turned from pointing at the end: 0 closed, 90 open, in between while turning.
    [[nodiscard]] double turn() const;
    [[nodiscard]] ui::Tween* tween() const { return m_tween; }
    [[nodiscard]] QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_color;
    bool m_expanded = false;
    double m_from = 0;
    ui::Tween* m_tween;
};

} // namespace tavrin::pos::closing
