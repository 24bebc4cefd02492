#pragma once

#include <QWidget>

namespace tavrin::ui {
class Loop;
}

namespace tavrin::notifications {

// A thin progress bar without a value: a segment runs across it for as long as it shows, in
// the theme's primary-fixed-dim colour.
class LinearIndicator : public QWidget {
    Q_OBJECT
public:
    explicit LinearIndicator(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {120, 4}; }
    [[nodiscard]] QColor color() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ui::Loop* m_loop = nullptr;
};

} // namespace tavrin::notifications
