#pragma once

#include <QAbstractButton>

namespace tavrin::ui {

// The small square that takes a row away or closes a sheet: a cross, bare, on a faint circle of
// its colour, or in a rounded outline that lights under the mouse.
class AppRemoveButton : public QAbstractButton {
public:
    enum class Role { remove, close }; // the error colour, or the surface's text colour
    enum class Frame { none, tintedCircle, outlinedSquare };
    // `inset` runs from the square's edge to the cross.
    AppRemoveButton(int side, double inset, QWidget* parent, Frame frame = Frame::none, Role role = Role::remove);
    [[nodiscard]] Frame frame() const { return m_frame; }
    [[nodiscard]] Role role() const { return m_role; }
    [[nodiscard]] QSize sizeHint() const override { return {m_side, m_side}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_side;
    double m_inset;
    Frame m_frame;
    Role m_role;
};

} // namespace tavrin::ui
