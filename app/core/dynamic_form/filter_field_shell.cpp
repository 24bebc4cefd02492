/*
 * Draws an outlined frame around replaceable content and reports taps on it through a callback.
 * The constructor lays out a host for the content next to the trailing control, and setChild()
 * swaps what the host holds.
 */
#include "core/dynamic_form/filter_field_shell.h"

#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_controls.h"
#include "core/utils/widgets/date_picker/app_date_picker_dialog.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_overlay.h"
#include "core/utils/widgets/search/app_search_bar.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace tavrin::ui;

namespace tavrin::dynamic_form {

FilterFieldShell::FilterFieldShell(QWidget* child, std::function<void()> onTap, QWidget* trailing, QWidget* parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setMinimumHeight(32);
    auto* row = new QHBoxLayout(this);
    setLogicalMargins(row, DirectionalInsets{10, 6, 6, 6});
    auto* host = new QWidget(this);
    m_content = new QVBoxLayout(host);
    m_content->setContentsMargins(0, 0, 0, 0);
    row->addWidget(host, 1);
    if (trailing) {
        trailing->setParent(this);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    setChild(child);
}

void FilterFieldShell::setChild(QWidget* child)
{
    // Detaching takes the old child out of the layout at once, while deletion waits for the event
    // loop, as the swap may have been started by a signal from inside that child.
    if (m_child) {
        m_child->hide();
        m_child->setParent(nullptr);
        m_child->deleteLater();
    }
    m_child = child;
    if (child)
        m_content->addWidget(child);
}

void FilterFieldShell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(withOpacity(kitEnv(this)->theme().scheme.outlineVariant, 0.5), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the 1-wide line inside the widget, so no edge is cut off.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void FilterFieldShell::mouseReleaseEvent(QMouseEvent* e)
{
    // A press that is dragged off the frame before release doesn't count as a tap.
    if (rect().contains(e->pos()) && m_onTap)
        m_onTap();
}

} // namespace tavrin::dynamic_form
