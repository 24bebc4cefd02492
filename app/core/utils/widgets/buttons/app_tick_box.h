#pragma once

#include <QAbstractButton>

#include <functional>

namespace tavrin::ui {

// The kit's tick box: a rounded square of 18 in the middle of a square tap target, filled in the
// primary colour with a tick when ticked, else outlined in the muted text colour, in either
// theme. A press flips it and calls `onToggle`; its owner may rebuild it from its own state.
class AppTickBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit AppTickBox(bool ticked, std::function<void()> onToggle = {}, int side = 22, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {m_side, m_side}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
    // The square drawn, inside the tap target.
    [[nodiscard]] QRectF boxRect() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_side;
};

} // namespace tavrin::ui
