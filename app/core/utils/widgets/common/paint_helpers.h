#pragma once

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"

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
#include <QTextDocument>

namespace tavrin::ui {

// A label draws in the text role of its background: window text on a page, text on a list or a
// scroll area's viewport. Both carry the colour.
inline void setLabelColor(QLabel* l, const QColor& c)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    l->setPalette(pal);
}

// A tool tip that shows `text` as its characters: Qt reads a tool tip that looks like markup as
// markup, so such a text goes escaped inside markup of our own.
[[nodiscard]] inline QString plainToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

// A bare label that shows its text as its characters.
[[nodiscard]] inline QLabel* textLabel(const QString& text, QWidget* parent = nullptr)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

// A label in a type role and colour. Plain text, as every label of the kit: what it shows is
// never read as markup.
[[nodiscard]] inline QLabel* makeLabel(const QString& text, const TextStyle& s, const QColor& c, QWidget* parent = nullptr)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setFont(s.font());
    setLabelColor(l, c);
    l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return l;
}

} // namespace tavrin::ui

#include <QEvent>
#include <functional>

namespace tavrin::ui {

// A label whose font and colour come from the theme where it ends up, re-read on theme switches.
// Plain text.
class ThemedLabel : public QLabel {
public:
    using StyleFn = std::function<TextStyle(const Theme&)>;
    using ColorFn = std::function<QColor(const Theme&)>;
    ThemedLabel(const QString& text, StyleFn style, ColorFn color, QWidget* parent = nullptr)
        : QLabel(parent), m_style(std::move(style)), m_color(std::move(color))
    {
        setTextFormat(Qt::PlainText);
        setText(text);
        setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        apply();
    }
    void apply()
    {
        const Theme& t = themeOf(this);
        setFont(m_style(t).font());
        setLabelColor(this, m_color(t));
        // Start-aligned by the layout direction, whatever the script of the text.
        if (!(alignment() & Qt::AlignHCenter)) {
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            setAlignment((alignment() & Qt::AlignVertical_Mask) | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
        }
    }

protected:
    bool event(QEvent* e) override
    {
        const auto t = e->type();
        // Shown again: an ancestor may have moved it under another theme since it was last polished.
        if (t == QEvent::Polish || t == QEvent::PaletteChange || t == QEvent::ParentChange || t == QEvent::LayoutDirectionChange
            || t == QEvent::Show)
            apply();
        return QLabel::event(e);
    }

private:
    StyleFn m_style;
    ColorFn m_color;
};

// An icon drawn at paint time in a box, optionally on a filled circle or rounded square.
class IconBox : public QWidget {
public:
    using ColorFn = std::function<QColor(const Theme&)>;
    IconBox(AppIcon icon, int box, double iconSize, ColorFn iconColor, ColorFn fill = {}, double radius = -1,
            QWidget* parent = nullptr)
        : QWidget(parent), m_icon(icon), m_iconSize(iconSize), m_iconColor(std::move(iconColor)), m_fill(std::move(fill)),
          m_radius(radius)
    {
        setFixedSize(box, box);
    }
    void setIcon(AppIcon icon)
    {
        m_icon = icon;
        update();
    }
    [[nodiscard]] AppIcon icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& t = themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_fill) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_fill(t));
            if (m_radius < 0)
                p.drawEllipse(QRectF(rect()));
            else
                p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
        }
        const QPointF c = QRectF(rect()).center();
        paintIcon(p, m_icon, QRectF(c.x() - m_iconSize / 2, c.y() - m_iconSize / 2, m_iconSize, m_iconSize), m_iconColor(t));
    }

private:
    AppIcon m_icon;
    double m_iconSize;
    ColorFn m_iconColor, m_fill;
    double m_radius;
};

} // namespace tavrin::ui
