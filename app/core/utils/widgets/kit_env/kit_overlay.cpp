/*
 * Covers a window with a barrier that carries one placed panel, and uses it to slide in nothing
 * but a fixed end drawer. The overlay follows its window's size through an event filter, and
 * dismissing it hides it, announces closed and then schedules its deletion. EndDrawerHost lends
 * its drawer to an overlay and takes it back on closed.
 */
#include "core/utils/widgets/kit_env/kit_overlay.h"

#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tavrin::ui {

KitOverlay::KitOverlay(QWidget* window, QColor barrier, bool dismissible)
    : QWidget(window), m_barrier(barrier), m_dismissible(dismissible)
{
    setObjectName(QStringLiteral("kitOverlay"));
    setGeometry(window->rect());
    window->installEventFilter(this);
    raise();
    show();
}

void KitOverlay::setPanel(QWidget* panel, std::function<QRect(QSize)> place)
{
    // Reparenting makes the overlay own the panel, which dies with it unless a closed handler
    // takes it out.
    m_panel = panel;
    m_place = std::move(place);
    panel->setParent(this);
    panel->show();
    relayout();
}

void KitOverlay::relayout()
{
    if (QWidget* w = parentWidget())
        setGeometry(w->rect());
    if (m_panel && m_place)
        m_panel->setGeometry(m_place(size()));
}

void KitOverlay::dismiss()
{
    // Emits closed only once, even if a handler dismisses again.
    if (m_closing)
        return;
    m_closing = true;
    hide();
    Q_EMIT closed();
    deleteLater();
}

KitOverlay* KitOverlay::find(QWidget* window, const QString& panelName)
{
    // A dismissed overlay stays a child until its deferred deletion, so closing ones are skipped.
    for (auto* o : window->findChildren<KitOverlay*>(QString(), Qt::FindDirectChildrenOnly))
        if (!o->m_closing && o->m_panel && o->m_panel->objectName() == panelName)
            return o;
    return nullptr;
}

void KitOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_barrier);
}

void KitOverlay::mousePressEvent(QMouseEvent* e)
{
    // Presses the panel ignores propagate here, hence the geometry check.
    if (m_dismissible && (!m_panel || !m_panel->geometry().contains(e->pos())))
        dismiss();
}

bool KitOverlay::eventFilter(QObject* o, QEvent* e)
{
    if (o == parentWidget() && e->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(o, e);
}

void EndDrawerHost::setEndDrawer(QWidget* drawer)
{
    m_drawer = drawer;
    if (drawer) {
        drawer->setParent(this);
        drawer->hide();
    }
}

void EndDrawerHost::openEndDrawer()
{
    if (!m_drawer || m_overlay)
        return;
    m_overlay = new KitOverlay(this, withOpacity(Qt::black, 0.3));
    const bool rtl = kitEnv(this)->isAr();
    // The end drawer takes 70 % of the width on the end side.
    m_overlay->setPanel(m_drawer, [rtl](QSize s) {
        // At width 1000 the drawer is 700 wide, at x = 300, or x = 0 in Arabic.
        const int w = int(s.width() * 0.7);
        return QRect(rtl ? 0 : s.width() - w, 0, w, s.height());
    });
    QPointer<QWidget> drawer = m_drawer;
    connect(m_overlay, &KitOverlay::closed, this, [this, drawer] {
        // Taken back before the overlay's deletion, so the drawer can open again.
        if (drawer) {
            drawer->hide();
            drawer->setParent(this);
        }
    });
}

void EndDrawerHost::closeEndDrawer()
{
    if (m_overlay) {
        if (m_drawer) {
            m_drawer->hide();
            m_drawer->setParent(this);
        }
        m_overlay->dismiss();
    }
}

EndDrawerHost* EndDrawerHost::of(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* host = qobject_cast<EndDrawerHost*>(p))
            return host;
    return nullptr;
}

} // namespace tavrin::ui
