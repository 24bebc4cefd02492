/*
 * Works out how far lengths and text written for a design size must be scaled for the current
 * window. A resize of the root leads to recompute(), which stores new factors and signals only a
 * real change.
 */
#include "app/root/screen_scale.h"

#include "core/utils/layout/responsive.h"

#include <QEvent>

#include <algorithm>

namespace tavrin {

bool ScreenScale::isTabletDisplay(QSizeF display)
{
    const double shortest = std::min(display.width(), display.height());
    return shortest >= 600 && shortest < 1024;
}

QSizeF ScreenScale::designSizeFor(bool tablet) { return tablet ? QSizeF(820, 1180) : QSizeF(3024, 1964); }

ScaleFactors ScreenScale::factorsFor(QSizeF window, QSizeF design)
{
    ScaleFactors f;
    // An empty window or design keeps all factors at 1, which also avoids dividing by zero.
    if (window.width() <= 0 || window.height() <= 0 || design.width() <= 0 || design.height() <= 0)
        return f;
    f.width = window.width() / design.width();
    // A window of 820 by 600 on the tablet design gets width 820 / 820 = 1 and height 700 / 1180,
    // about 0.59. Text starts from the smaller, 0.59, before clamping.
    f.height = std::max(window.height(), kSplitScreenMinHeight) / design.height();
    const auto range = ui::textScaleForWidth(window.width());
    f.text = std::clamp(std::min(f.width, f.height), range.minScale, range.maxScale);
    return f;
}

ScreenScale::ScreenScale(QWidget* root, bool tablet) : QObject(root), m_root(root), m_design(designSizeFor(tablet))
{
    root->installEventFilter(this);
    recompute();
}

ScreenScale* ScreenScale::of(const QWidget* w)
{
    // The scale is a direct child of its root, so climbing the parents finds the nearest one.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (auto* s = p->findChild<ScreenScale*>(QString(), Qt::FindDirectChildrenOnly))
            return s;
    return nullptr;
}

bool ScreenScale::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_root && e->type() == QEvent::Resize)
        recompute();
    return QObject::eventFilter(o, e);
}

void ScreenScale::recompute()
{
    const auto next = factorsFor(m_root ? QSizeF(m_root->size()) : QSizeF(), m_design);
    // Growing from 500 to 600 high at the same width signals nothing, as both count as 700.
    if (next.width == m_factors.width && next.height == m_factors.height && next.text == m_factors.text)
        return;
    m_factors = next;
    Q_EMIT changed();
}

} // namespace tavrin
