#include "core/utils/widgets/common/pull_to_refresh.h"

#include "core/time/clock.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tavrin::ui {

namespace {
constexpr int kIndicatorSize = 40;
constexpr int kRestGap = 12;
} // namespace

// A disc that drops in from the top edge; its arc fills as the pull nears the threshold and a
// spinner turns in it while the refresh runs.
class PullIndicator : public QWidget {
public:
    explicit PullIndicator(QWidget* parent) : QWidget(parent), m_spinner(new AppSpinner(22, 2.5, {}, this))
    {
        setFixedSize(kIndicatorSize, kIndicatorSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_spinner->move((kIndicatorSize - 22) / 2, (kIndicatorSize - 22) / 2);
        m_spinner->hide();
        hide();
    }
    void setProgress(double p, bool refreshing)
    {
        m_progress = p;
        m_spinner->setVisible(refreshing);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ColorScheme& s = themeOf(this).scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(s.outlineVariant, 1));
        p.setBrush(s.surfaceContainerHigh);
        p.drawEllipse(disc);
        if (m_spinner->isVisible())
            return;
        QPen pen(s.primary, 2.5, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QRectF arc = disc.adjusted(9, 9, -9, -9);
        p.drawArc(arc, 90 * 16, -int(m_progress * 300 * 16));
    }

private:
    AppSpinner* m_spinner;
    double m_progress = 0;
};

PullToRefresh::PullToRefresh(QAbstractScrollArea* area, Options options)
    : QObject(area), m_area(area), m_options(std::move(options)), m_indicator(new PullIndicator(area))
{
    setObjectName(QStringLiteral("pullToRefresh"));
    // Presses land on the content's own widgets, so the whole app's pointer events are watched
    // and those inside the viewport kept.
    qApp->installEventFilter(this);
}

PullToRefresh::~PullToRefresh()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

PullToRefresh* PullToRefresh::of(const QAbstractScrollArea* area)
{
    return area ? area->findChild<PullToRefresh*>(QStringLiteral("pullToRefresh"), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* PullToRefresh::indicator() const { return m_indicator; }

void PullToRefresh::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (!on) {
        m_tracking = false;
        m_wheelPull = 0;
        if (!m_refreshing)
            setPull(0);
    }
}

void PullToRefresh::endRefresh()
{
    if (!m_refreshing)
        return;
    m_refreshing = false;
    setPull(0);
}

bool PullToRefresh::atTop() const
{
    const QScrollBar* bar = m_area->verticalScrollBar();
    return bar->value() <= bar->minimum();
}

bool PullToRefresh::inside(QObject* o) const
{
    auto* w = qobject_cast<QWidget*>(o);
    QWidget* viewport = m_area->viewport();
    return w && (w == viewport || viewport->isAncestorOf(w));
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* e)
{
    // Every event of the application passes here, those sent while the area itself is being
    // destroyed too: only the guard's state is read until an input event asks for more.
    if (m_area.isNull())
        return false;
    switch (e->type()) {
    case QEvent::Wheel:
        // A wheel event passes each widget up to the one that takes it; it is counted once, at
        // the viewport.
        return watched == m_area->viewport() && wheel(static_cast<QWheelEvent*>(e));
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return pointer(watched, e);
    default:
        return false;
    }
}

bool PullToRefresh::pointer(QObject* watched, QEvent* e)
{
    // The same press is offered to each widget up the chain: every step below gives the same
    // result when repeated, so counting it twice does no harm.
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton && m_enabled && !m_refreshing && inside(watched) && atTop())
            begin(m->globalPosition().y());
        return false;
    }
    case QEvent::TouchBegin: {
        const auto* t = static_cast<QTouchEvent*>(e);
        if (!t->points().isEmpty() && m_enabled && !m_refreshing && inside(watched) && atTop())
            begin(t->points().first().globalPosition().y());
        return false;
    }
    case QEvent::MouseMove: {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m_tracking && (m->buttons() & Qt::LeftButton))
            move(m->globalPosition().y());
        return false;
    }
    case QEvent::TouchUpdate: {
        const auto* t = static_cast<QTouchEvent*>(e);
        if (m_tracking && !t->points().isEmpty())
            move(t->points().first().globalPosition().y());
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m_forwarding || m->button() != Qt::LeftButton || !finish())
            return false;
        // The widget pressed still hears of the release, far off its own area, so it lets go
        // (a button comes up) without taking it for a tap.
        const QPointF away(-1e5, -1e5);
        QMouseEvent off(QEvent::MouseButtonRelease, away, away, m->button(), m->buttons(), m->modifiers());
        m_forwarding = true;
        QCoreApplication::sendEvent(watched, &off);
        m_forwarding = false;
        return true;
    }
    case QEvent::TouchEnd:
        return finish();
    case QEvent::TouchCancel:
        if (m_tracking) {
            m_tracking = false;
            setPull(0);
        }
        return false;
    default:
        return false;
    }
}

void PullToRefresh::begin(double globalY)
{
    if (m_tracking && globalY == m_startY)
        return;
    m_tracking = true;
    m_startY = globalY;
    m_wheelPull = 0;
    setPull(0);
}

void PullToRefresh::move(double globalY) { setPull(std::max(0.0, globalY - m_startY)); }

bool PullToRefresh::finish()
{
    if (!m_tracking)
        return false;
    m_tracking = false;
    const double pulled = m_pull;
    if (pulled >= m_options.threshold)
        trigger();
    else
        setPull(0);
    // A real pull is no tap on what lies under it.
    return pulled > kSlopPx;
}

bool PullToRefresh::wheel(QWheelEvent* e)
{
    if (!m_enabled || m_refreshing || m_tracking || e->phase() == Qt::ScrollMomentum)
        return false;
    const QPoint angle = e->angleDelta();
    const QPoint pixels = e->pixelDelta();
    if (std::abs(angle.x()) > std::abs(angle.y()))
        return false;
    const double dy = pixels.y() != 0 ? double(pixels.y()) : angle.y() * double(kWheelNotchPx) / 120.0;
    // Only a push beyond a top already reached counts: the scroll up to it does not.
    if (e->phase() == Qt::ScrollEnd || dy <= 0 || !atTop()) {
        if (m_wheelPull > 0) {
            m_wheelPull = 0;
            m_wheelRest->stop();
            setPull(0);
        }
        return false;
    }
    if (!m_wheelRest) {
        // On the timers of the window the area sits in by now.
        m_wheelRest = kitEnv(m_area)->timers().create();
        m_wheelRest->setSingleShot(true);
        connect(m_wheelRest.get(), &Timer::timeout, this, [this] {
            m_wheelPull = 0;
            if (!m_refreshing && !m_tracking)
                setPull(0);
        });
    }
    m_wheelPull += dy;
    if (m_wheelPull >= m_options.threshold) {
        m_wheelPull = 0;
        m_wheelRest->stop();
        trigger();
    } else {
        setPull(m_wheelPull);
        m_wheelRest->start(kWheelRestMs);
    }
    return true;
}

void PullToRefresh::trigger()
{
    m_refreshing = true;
    setPull(m_options.threshold);
    const QPointer<PullToRefresh> self(this);
    if (m_options.onRefresh)
        m_options.onRefresh();
    if (self && m_options.endsAtOnce)
        endRefresh();
}

void PullToRefresh::setPull(double px)
{
    m_pull = px;
    const bool shown = m_refreshing || px > 0;
    if (!shown) {
        m_indicator->hide();
        return;
    }
    const double progress = m_refreshing ? 1.0 : std::min(1.0, px / std::max(1, m_options.threshold));
    m_indicator->setProgress(progress, m_refreshing);
    place();
    m_indicator->show();
    m_indicator->raise();
}

void PullToRefresh::place()
{
    const double progress = m_refreshing ? 1.0 : std::min(1.0, m_pull / std::max(1, m_options.threshold));
    const int x = (m_area->width() - kIndicatorSize) / 2;
    const int y = int(std::lround(progress * (kIndicatorSize + kRestGap))) - kIndicatorSize;
    m_indicator->move(x, y);
}

} // namespace tavrin::ui
