/*
 * Shows modals as child widgets covering a top-level window, kept as a stack by one navigator per
 * window. push() wraps a panel in a route that follows the window's size and paints the barrier; a
 * barrier press or a caller leads to pop(), which takes the top route off the stack and closes it.
 * Closing finishes at once or first runs the exit transition; finishing hides the route, hands the
 * result to the callbacks and the signal, and schedules its deletion.
 */
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tavrin::ui {

ModalRoute::ModalRoute(QWidget* window, QWidget* panel, Placement placement)
    : QWidget(window), m_panel(panel), m_placement(std::move(placement))
{
    setAttribute(Qt::WA_NoMousePropagation);
    // The panel becomes a child of the route and is destroyed with it.
    if (m_panel)
        m_panel->setParent(this);
    window->installEventFilter(this);
    setAccessibleName(tr("Dismiss"));
    relayout();
}

void ModalRoute::relayout()
{
    if (!parentWidget())
        return;
    setGeometry(parentWidget()->rect());
    if (m_panel && m_placement)
        m_panel->setGeometry(m_placement(rect(), m_panel));
}

bool ModalRoute::eventFilter(QObject* o, QEvent* e)
{
    if (o == parentWidget() && e->type() == QEvent::Resize)
        relayout();
    // The base filter returns false, so the window still handles its own resize.
    return QWidget::eventFilter(o, e);
}

void ModalRoute::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_barrier);
}

void ModalRoute::mousePressEvent(QMouseEvent* e)
{
    // By the global position: a press that started on the panel and bubbled up is no barrier tap.
    const QPoint at = mapFromGlobal(e->globalPosition()).toPoint();
    if (!m_panel || !m_panel->geometry().contains(at))
        tapBarrier();
}

void ModalRoute::tapBarrier()
{
    // A route on its way out is no longer on the stack: the pop would close the one beneath.
    if (m_closing || m_popped)
        return;
    if (m_dismissible)
        ModalNavigator::of(this)->pop(std::nullopt);
}

void ModalRoute::finish(std::optional<QVariant> result)
{
    if (m_popped)
        return;
    // Set before the callbacks run, so a callback that leads back here returns at the check above.
    m_popped = true;
    m_result = result;
    hide();
    auto callbacks = std::move(m_onPopped);
    for (auto& f : callbacks)
        f(result);
    Q_EMIT popped(result);
    deleteLater();
}

void ModalRoute::close(std::optional<QVariant> result)
{
    if (m_popped || m_closing)
        return;
    if (!m_exit) {
        finish(std::move(result));
        return;
    }
    m_closing = true;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_panel && m_panel->isAncestorOf(QApplication::focusWidget()))
        QApplication::focusWidget()->clearFocus();
    auto exit = std::move(m_exit);
    // The transition may call done after the route was destroyed with its window; the guard turns
    // that into nothing, and a second call stops at m_popped in finish().
    QPointer<ModalRoute> self(this);
    exit([self, result] {
        if (self)
            self->finish(result);
    });
}

ModalNavigator::ModalNavigator(QWidget* window) : QObject(window), m_window(window)
{
    // of() finds the navigator by this name, so the two literals must match.
    setObjectName(QStringLiteral("__tavrin_modal_navigator"));
}

ModalNavigator* ModalNavigator::of(const QWidget* w)
{
    QWidget* win = w->window();
    // A route is a child of its window, so w->window() is already the top-level window.
    if (auto* existing = win->findChild<ModalNavigator*>(QStringLiteral("__tavrin_modal_navigator"),
                                                         Qt::FindDirectChildrenOnly))
        return existing;
    return new ModalNavigator(win);
}

ModalRoute* ModalNavigator::routeOf(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (auto* r = qobject_cast<const ModalRoute*>(p))
            return const_cast<ModalRoute*>(r);
    return nullptr;
}

void ModalNavigator::closeIfTop(const QWidget* w)
{
    ModalRoute* route = routeOf(w);
    // A null w ends here too, before of() would dereference it.
    if (!route || route->isPopped() || route->isClosing())
        return;
    ModalNavigator* nav = of(w);
    if (nav && nav->top() == route)
        nav->pop();
}

ModalRoute* ModalNavigator::push(QWidget* panel, ModalRoute::Placement placement)
{
    auto* r = new ModalRoute(m_window, panel, std::move(placement));
    m_routes.emplace_back(r);
    r->show();
    r->raise();
    if (panel)
        panel->setFocus();
    return r;
}

void ModalNavigator::pop(std::optional<QVariant> result)
{
    // Routes destroyed without a pop leave null pointers behind; those on top are dropped first.
    while (!m_routes.empty() && !m_routes.back())
        m_routes.pop_back();
    if (m_routes.empty())
        return;
    QPointer<ModalRoute> r = m_routes.back();
    // Removed before closing: without an exit transition the callbacks run inside close(), and
    // top() must already give the route beneath.
    m_routes.pop_back();
    r->close(std::move(result));
}

} // namespace tavrin::ui
