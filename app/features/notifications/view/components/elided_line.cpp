/*
 * Keeps the whole text aside and gives the QLabel a cut copy, made anew from the whole at each
 * resize, so a wider row brings letters back.
 */
#include "features/notifications/view/components/elided_line.h"

namespace tavrin::notifications {

ElidedLine::ElidedLine(QString text, QWidget* parent) : QLabel(parent), m_full(std::move(text))
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_full.replace(QLatin1Char('\n'), QLatin1Char(' '));
    setText(m_full);
}

QSize ElidedLine::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLine::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    cut();
}

void ElidedLine::cut()
{
    const QString shown = fontMetrics().elidedText(m_full, Qt::ElideRight, contentsRect().width());
    // Setting a label's text updates its geometry, so an unchanged cut is not set again.
    if (shown != text())
        setText(shown);
}

} // namespace tavrin::notifications
