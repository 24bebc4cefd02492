/*
 * Breaks a string into at most a set number of lines and paints them. lines() does the wrapping
 * for both heightForWidth() and paintEvent(), so the height asked of the layout and the drawn text
 * follow the same breaks.
 */
#include "features/point_of_sale/view/till/elided_text.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace tavrin::pos::till {

// At least 1, so the last-line test in lines() can match.
ElidedText::ElidedText(int maxLines, QWidget* parent) : QWidget(parent), m_maxLines(std::max(1, maxLines))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void ElidedText::setColor(const QColor& c)
{
    m_color = c;
    update();
}

QStringList ElidedText::lines(int width) const
{
    QStringList out;
    if (m_text.isEmpty() || width <= 0)
        return out;
    const QFontMetrics fm(font());
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last allowed line takes all the remaining text, and elidedText() cuts it only if it
        // is too wide. With m_maxLines 2, this is the line made when out already holds one.
        if (out.size() == m_maxLines - 1) {
            out << fm.elidedText(m_text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
            break;
        }
        out << m_text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

int ElidedText::heightForWidth(int w) const
{
    // Empty text still takes one line of height.
    const int n = std::max<qsizetype>(1, lines(w).size());
    return int(n) * QFontMetrics(font()).height();
}

QSize ElidedText::sizeHint() const
{
    const QFontMetrics fm(font());
    return {std::min(fm.horizontalAdvance(m_text), 240), fm.height()};
}

QSize ElidedText::minimumSizeHint() const { return {10, QFontMetrics(font()).height()}; }

void ElidedText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    const int lh = QFontMetrics(font()).height();
    const QStringList ls = lines(width());
    for (int i = 0; i < ls.size(); ++i) {
        // One pixel of shortfall is tolerated: with lh 16, the second line needs 32 and is drawn
        // at height 31 but not at 30.
        if (i > 0 && (i + 1) * lh > height() + 1)
            break; // never leave the first line out
        p.drawText(QRect(0, i * lh, width(), lh), int(QStyle::visualAlignment(layoutDirection(), m_align) | Qt::AlignVCenter),
                   ls[i]);
    }
}

void ElidedText::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Line breaks and height depend on the font.
    if (e->type() == QEvent::FontChange)
        updateGeometry();
}

} // namespace tavrin::pos::till
