#pragma once

#include <QAbstractButton>

#include <functional>

namespace tavrin::ui {

// An on/off switch: a pill track with its knob at the reading direction's end when on. A press
// asks `onChanged` for the other position and leaves the switch where it is: its owner moves it
// with setOn once its own value has changed, so it never shows a value nobody holds.
class AppSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit AppSwitch(bool on, std::function<void(bool wanted)> onChanged = {}, QWidget* parent = nullptr);
    void setOn(bool on);
    [[nodiscard]] bool isOn() const { return m_on; }
    // Where the knob stands, in this widget's coordinates.
    [[nodiscard]] QRectF knobRect() const;
    [[nodiscard]] QSize sizeHint() const override { return {44, 26}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_on;
    std::function<void(bool)> m_onChanged;
};

} // namespace tavrin::ui
