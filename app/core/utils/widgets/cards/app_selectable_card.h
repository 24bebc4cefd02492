#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

#include <QWidget>

#include <functional>

namespace tavrin::ui {

// A selectable tile; its content keeps its place when the border thickens.
class AppSelectableCard : public QWidget {
    Q_OBJECT
public:
    AppSelectableCard(QWidget* child, bool selected, std::function<void()> onTap, QMarginsF padding = {16, 16, 16, 16},
                      double radius = 12, QColor accent = QColor::fromRgba(0xFF2A82D5), QWidget* parent = nullptr);
    void setSelected(bool s);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] double borderWidth() const { return m_selected ? 1.5 : 1.0; }
    [[nodiscard]] QMarginsF contentPadding() const;
    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QColor border() const;
    // With a time, a change of selection fades the fill and border over it (kit motion).
    void setChangeMs(int ms) { m_changeMs = ms; }
    // How far the drawing has turned to the selected look, 0 to 1.
    [[nodiscard]] double selection() const { return m_selection; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    bool m_selected;
    std::function<void()> m_onTap;
    QMarginsF m_padding;
    double m_radius;
    QColor m_accent;
    int m_changeMs = 0;
    double m_selection = 0;
};

} // namespace tavrin::ui
