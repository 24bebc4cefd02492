#pragma once

#include "core/utils/layout/theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tavrin::ui {

// Width and height a text takes in a style (one line).
[[nodiscard]] inline QSizeF textSize(const QString& text, const TextStyle& s)
{
    const QFontMetricsF fm(s.font());
    return {fm.horizontalAdvance(text), std::max(fm.height(), s.lineHeightPx())};
}

inline void drawText(QPainter& p, const QRectF& r, const QString& text, const TextStyle& s, const QColor& c,
                     int flags = Qt::AlignCenter)
{
    p.save();
    p.setFont(s.font());
    p.setPen(c);
    p.drawText(r, flags, text);
    p.restore();
}

// One line cut with an ellipsis to fit `width`.
[[nodiscard]] inline QString elided(const QString& text, const TextStyle& s, double width)
{
    return QFontMetricsF(s.font()).elidedText(text, Qt::ElideRight, width);
}

} // namespace tavrin::ui

#include <QLabel>

namespace tavrin::ui {

// A label in a type role and colour.
[[nodiscard]] inline QLabel* makeLabel(const QString& text, const TextStyle& s, const QColor& c, QWidget* parent = nullptr)
{
    auto* l = new QLabel(text, parent);
    l->setFont(s.font());
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
    l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return l;
}

inline void setLabelColor(QLabel* l, const QColor& c)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
}

} // namespace tavrin::ui
