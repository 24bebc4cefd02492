/*
 * Flows items into rows and owns them until they are taken out. place() does the row breaking both
 * for measuring and for applying, so the height promised for a width matches what setGeometry
 * later fills.
 */
#include "core/utils/layout/wrap_layout.h"

#include <QWidget>

#include <algorithm>

namespace tavrin::ui {

WrapLayout::~WrapLayout()
{
    // takeAt returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

QSize WrapLayout::sizeHint() const
{
    // The preferred size is one single row; wrapping only starts when the given width is smaller.
    int w = 0, h = 0;
    for (QLayoutItem* item : m_items) {
        const QSize s = item->sizeHint();
        w += s.width() + (w ? m_spacing : 0);
        h = std::max(h, s.height());
    }
    return {w, h};
}

QSize WrapLayout::minimumSize() const
{
    QSize m;
    for (QLayoutItem* item : m_items)
        m = m.expandedTo(item->minimumSize());
    return m;
}

void WrapLayout::setGeometry(const QRect& r)
{
    QLayout::setGeometry(r);
    place(r, true);
}

int WrapLayout::place(const QRect& r, bool apply) const
{
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int x = 0, y = 0, rowH = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        QSize s = item->sizeHint();
        // An item wider than the layout is cut to its width and gets a row of its own.
        s.setWidth(std::min(s.width(), r.width()));
        // x > 0 keeps the first item of a row from wrapping, which would leave an empty row above
        // it.
        if (x > 0 && x + s.width() > r.width()) {
            x = 0;
            y += rowH + m_spacing;
            rowH = 0;
        }
        if (apply) {
            // right() is left + width - 1, hence the + 1 when counting from the right edge.
            const int left = rtl ? r.right() + 1 - x - s.width() : r.left() + x;
            item->setGeometry(QRect(QPoint(left, r.top() + y), s));
        }
        x += s.width() + m_spacing;
        rowH = std::max(rowH, s.height());
    }
    return y + rowH;
}

} // namespace tavrin::ui
