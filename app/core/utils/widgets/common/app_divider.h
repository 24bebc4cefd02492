/*
 * Paints a thin line across a widget whose thickness is fixed and whose length is left to the
 * layout. The two factories choose thickness and opacity, and painting asks lineColor for the
 * final colour. Without an explicit colour that comes from the theme at the time of the call.
 */
#pragma once

#include "core/utils/layout/theme.h"

#include <QPainter>
#include <QWidget>
#include <optional>

namespace tavrin::ui {

// A line of a given thickness; without a colour it is outlineVariant, at full strength from a
// thickness of 1 and at `opacity` below that.
class AppDivider : public QWidget {
    Q_OBJECT
public:
    AppDivider(double thickness, bool vertical = false, double opacity = 1.0, std::optional<QColor> color = {},
               double indent = 0, double endIndent = 0, QWidget* parent = nullptr)
        : QWidget(parent), m_thickness(thickness), m_vertical(vertical), m_opacity(opacity), m_color(color),
          m_indent(indent), m_endIndent(endIndent)
    {
        // The widget takes whole pixels while the line keeps its fraction: 0.6 reserves 1 pixel
        // and 1.5 reserves 2.
        const int t = std::max(1, int(std::ceil(thickness)));
        if (vertical)
            setFixedWidth(t);
        else
            setFixedHeight(t);
    }
    static AppDivider* hairline(bool vertical = false, std::optional<QColor> color = {}, double indent = 0,
                                double endIndent = 0, QWidget* parent = nullptr)
    {
        // Being under 1, the 0.6 thickness is what makes lineColor apply the 0.12 opacity. With no
        // parent given, the caller owns the new widget.
        return new AppDivider(0.6, vertical, 0.12, color, indent, endIndent, parent);
    }
    static AppDivider* standard(bool vertical = false, std::optional<QColor> color = {}, double indent = 0,
                                double endIndent = 0, QWidget* parent = nullptr)
    {
        return new AppDivider(1.0, vertical, 1.0, color, indent, endIndent, parent);
    }
    [[nodiscard]] QColor lineColor() const
    {
        // An explicit colour is returned as given; the opacity is not applied to it.
        if (m_color)
            return *m_color;
        const QColor ov = themeOf(this).scheme.outlineVariant;
        return m_thickness >= 1 ? ov : withOpacity(ov, m_opacity);
    }
    [[nodiscard]] double thickness() const { return m_thickness; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The indents follow the reading direction, so they swap sides in right-to-left. A
        // vertical line keeps indent at the top in both directions.
        const double a = rtl ? m_endIndent : m_indent, b = rtl ? m_indent : m_endIndent;
        if (m_vertical)
            p.fillRect(QRectF(0, m_indent, m_thickness, height() - m_indent - m_endIndent), lineColor());
        else
            p.fillRect(QRectF(a, 0, width() - a - b, m_thickness), lineColor());
    }

private:
    double m_thickness;
    bool m_vertical;
    double m_opacity;
    std::optional<QColor> m_color;
    double m_indent, m_endIndent;
};

} // namespace tavrin::ui
