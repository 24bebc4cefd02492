#include "features/point_of_sale/view/payment/payment_motion.h"

#include "core/time/clock.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPixmap>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace tavrin::pos::payment {

QEasingCurve emphasizedCurve()
{
    // Two cubic pieces through (0.166666, 0.4), as the emphasised curve is defined.
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0.05, 0), QPointF(0.133333, 0.06), QPointF(0.166666, 0.4));
    c.addCubicBezierSegment(QPointF(0.208333, 0.82), QPointF(0.25, 1), QPointF(1, 1));
    return c;
}

QEasingCurve elasticOutCurve()
{
    QEasingCurve c(QEasingCurve::OutElastic);
    c.setAmplitude(1.0);
    c.setPeriod(0.4);
    return c;
}

double loaderDotOpacity(double phase, int d)
{
    double own = std::fmod(phase - 0.2 * d, 1.0);
    if (own < 0)
        own += 1;
    if (own < 0.4)
        return 0.3 + 0.7 * (own / 0.4);
    if (own < 0.8)
        return 1.0 - 0.7 * ((own - 0.4) / 0.4);
    return 0.3;
}

double pingPong(double phase)
{
    const double half = phase < 0.5 ? phase * 2 : (1 - phase) * 2;
    return 0.5 - 0.5 * std::cos(M_PI * std::clamp(half, 0.0, 1.0));
}

// ---- modal entry

ui::Tween* enterModal(ui::ModalRoute* route, bool sheet, int ms, int dialogRise)
{
    QWidget* panel = route ? route->panel() : nullptr;
    if (!panel)
        return nullptr;
    auto* entry = new ui::Tween(panel, ms, QEasingCurve::OutCubic);
    QPointer<ui::ModalRoute> r(route);
    entry->onFrame = [r, panel, entry, sheet, dialogRise] {
        if (!r)
            return;
        r->relayout();
        const double t = entry->value();
        const int rise = sheet ? panel->height() : dialogRise;
        panel->move(panel->pos() + QPoint(0, int(std::lround(rise * (1 - t)))));
        if (sheet)
            return;
        if (t >= 1) {
            panel->setGraphicsEffect(nullptr);
            return;
        }
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(panel->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(panel);
            panel->setGraphicsEffect(effect);
        }
        effect->setOpacity(t);
    };
    entry->start();
    return entry;
}

namespace {
const QString kModalExit = QStringLiteral("modalExit");
const QString kModalExitPicture = QStringLiteral("modalExitPicture");
}

void leaveModal(ui::ModalRoute* route, bool sheet, int ms, ui::Tween* entry, int dialogRise)
{
    if (!route)
        return;
    QPointer<ui::ModalRoute> r(route);
    QPointer<ui::Tween> in(entry);
    route->setExitTransition([r, in, sheet, ms, dialogRise](std::function<void()> done) {
        QWidget* panel = r ? r->panel() : nullptr;
        if (!panel) {
            done();
            return;
        }
        // Everything starts from where the modal stands now, mid-entry or at rest.
        if (in)
            in->stop();
        const QPoint at = panel->pos();
        r->relayout();
        const int fromDrop = at.y() - panel->y();
        panel->move(at);
        auto* fade = qobject_cast<QGraphicsOpacityEffect*>(panel->graphicsEffect());
        const double fromOpacity = fade ? fade->opacity() : 1.0;
        QGraphicsOpacityEffect* pictureFade = nullptr;
        QPointer<QLabel> picture;
        if (!sheet) {
            // A dialog fades as a picture of itself: its controls may fade on their own (a
            // disabled button), and Qt cannot paint an effect inside another one.
            panel->setGraphicsEffect(nullptr);
            picture = new QLabel(r);
            picture->setObjectName(kModalExitPicture);
            picture->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Without the window background grab() would paint: the rounded corners stay clear.
            const qreal dpr = panel->devicePixelRatioF();
            QPixmap still(panel->size() * dpr);
            still.setDevicePixelRatio(dpr);
            still.fill(Qt::transparent);
            panel->render(&still, QPoint(), QRegion(), QWidget::DrawChildren);
            picture->setPixmap(still);
            picture->setGeometry(panel->geometry());
            pictureFade = new QGraphicsOpacityEffect(picture);
            pictureFade->setOpacity(fromOpacity);
            picture->setGraphicsEffect(pictureFade);
            picture->show();
            picture->raise();
            panel->hide();
        }
        const QColor barrier = r->barrierColor();
        const int drop = sheet ? panel->height() : dialogRise;
        auto* exit = new ui::Tween(panel, ms, QEasingCurve::InCubic);
        exit->setObjectName(kModalExit);
        exit->onFrame = [r, panel, exit, drop, fromDrop, fromOpacity, barrier, picture, pictureFade] {
            if (!r)
                return;
            const double t = exit->value();
            // Placed afresh each frame, so a window resized meanwhile does not strand it.
            r->relayout();
            panel->move(panel->pos() + QPoint(0, int(std::lround(fromDrop + (drop - fromDrop) * t))));
            QColor c = barrier;
            c.setAlphaF(barrier.alphaF() * (1 - t));
            r->setBarrierColor(c);
            if (picture) {
                picture->move(panel->pos());
                pictureFade->setOpacity(fromOpacity * (1 - t));
            }
        };
        exit->onFinished = std::move(done);
        exit->start();
    });
}

ui::Tween* modalExit(const ui::ModalRoute* route)
{
    QWidget* panel = route ? route->panel() : nullptr;
    if (!panel)
        return nullptr;
    ui::Tween* exit = panel->findChild<ui::Tween*>(kModalExit, Qt::FindDirectChildrenOnly);
    return exit && exit->isRunning() ? exit : nullptr;
}

// ---- DisabledFade

DisabledFade::DisabledFade(QWidget* target, double dimmed, int ms)
    : QObject(target), m_target(target), m_dimmed(dimmed), m_tween(new ui::Tween(target, ms))
{
    m_from = m_to = target->isEnabled() ? 1.0 : dimmed;
    m_tween->onFrame = [this] { apply(); };
    target->installEventFilter(this);
    apply();
}

double DisabledFade::opacity() const { return m_from + (m_to - m_from) * m_tween->value(); }

void DisabledFade::apply()
{
    const double o = m_tween->isRunning() || m_tween->isFinished() ? opacity() : m_to;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_target->graphicsEffect());
    if (o >= 0.999) {
        // Fully shown needs no off-screen pass.
        if (effect)
            effect->setEnabled(false);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(m_target);
        m_target->setGraphicsEffect(effect);
    }
    effect->setEnabled(true);
    effect->setOpacity(o);
}

bool DisabledFade::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_target && e->type() == QEvent::EnabledChange) {
        const double target = m_target->isEnabled() ? 1.0 : m_dimmed;
        if (target != m_to) {
            m_from = m_tween->isRunning() || m_tween->isFinished() ? opacity() : m_to;
            m_to = target;
            if (m_target->isVisible())
                m_tween->start();
            else
                m_tween->finish();
        }
    }
    return QObject::eventFilter(o, e);
}

} // namespace tavrin::pos::payment
