#include "core/utils/widgets/modal/app_adaptive_modal.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_motion.h"
#include "core/utils/layout/app_tween.h"
#include "core/utils/layout/responsive.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <cmath>

namespace tavrin::ui {

namespace {

// The modal's card: rounded (the top corners only for a sheet), filled with the page colour.
class SheetPanel : public QWidget {
public:
    SheetPanel(QWidget* content, QColor bg, bool sheet, QWidget* window) : QWidget(window), m_bg(bg), m_sheet(sheet)
    {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(content);
        m_content = content;
    }
    int preferredHeight(int w) const
    {
        const int h = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : m_content->sizeHint().height();
        return std::max(h, m_content->minimumSizeHint().height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF r(rect());
        path.addRoundedRect(m_sheet ? r.adjusted(0, 0, 0, 16) : r, 16, 16);
        p.fillPath(path, m_bg);
    }

private:
    QColor m_bg;
    bool m_sheet;
    QWidget* m_content;
};

// Barrier taps, as the options ask; drags go to SheetDrag.
class ModalGestures : public QObject {
public:
    ModalGestures(ModalRoute* route, bool dismissible, std::function<void()> onTap)
        : QObject(route), m_route(route), m_dismissible(dismissible), m_onTap(std::move(onTap))
    {
        route->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only a press reads the route: other events (a child removed) also come while the route
        // is being destroyed and no longer a ModalRoute.
        if (e->type() != QEvent::MouseButtonPress || o != m_route)
            return false;
        QWidget* panel = m_route->panel();
        const QPoint at = m_route->mapFromGlobal(static_cast<QMouseEvent*>(e)->globalPosition()).toPoint();
        if (panel && panel->geometry().contains(at))
            return false;
        if (m_dismissible) {
            if (m_onTap)
                m_onTap();
            else
                ModalNavigator::of(m_route)->pop();
        }
        return true;
    }

private:
    ModalRoute* m_route;
    bool m_dismissible;
    std::function<void()> m_onTap;
};

// Follows a downward drag of the sheet; let go past a third of its height, it closes.
class SheetDrag : public QObject {
public:
    SheetDrag(ModalRoute* route, std::function<void()> close) : QObject(route), m_route(route), m_close(std::move(close))
    {
        if (route->panel())
            route->panel()->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only the mouse reads the route: other events (the panel's layout removed) also come
        // while the route is being destroyed and no longer a ModalRoute.
        const QEvent::Type type = e->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        QWidget* panel = m_route->panel();
        if (o != panel || m_route->isClosing())
            return false;
        switch (type) {
        case QEvent::MouseButtonPress:
            m_startY = static_cast<QMouseEvent*>(e)->globalPosition().y();
            m_top = panel->y();
            return false;
        case QEvent::MouseMove:
            if (m_startY)
                panel->move(panel->x(), m_top + int(std::max(0.0, static_cast<QMouseEvent*>(e)->globalPosition().y() - *m_startY)));
            return false;
        case QEvent::MouseButtonRelease:
            if (m_startY) {
                const double dy = static_cast<QMouseEvent*>(e)->globalPosition().y() - *m_startY;
                m_startY.reset();
                if (m_close && dy > panel->height() / 3.0) {
                    auto close = m_close;
                    close();
                    return true;
                }
                m_route->relayout();
            }
            return false;
        default:
            return false;
        }
    }

private:
    ModalRoute* m_route;
    std::function<void()> m_close;
    std::optional<double> m_startY;
    int m_top = 0;
};

constexpr double kDialogStartScale = 0.95;

void setBarrierShare(ModalRoute* route, const QColor& full, double share)
{
    QColor c = full;
    c.setAlphaF(full.alphaF() * std::clamp(share, 0.0, 1.0));
    route->setBarrierColor(c);
}

const QString kModalOut = QStringLiteral("modalOut");
const QString kExitPicture = QStringLiteral("modalExitPicture");

// A sheet rises from the bottom edge, a dialog rises `rise` pixels as it fades in, on the kit
// clock (OutCubic). The tween belongs to the panel.
Tween* riseIn(ModalRoute* route, bool sheet, int ms, int rise)
{
    QWidget* panel = route->panel();
    if (!panel)
        return nullptr;
    auto* entry = new Tween(panel, ms, QEasingCurve::OutCubic);
    QPointer<ModalRoute> r(route);
    entry->onFrame = [r, panel, entry, sheet, rise] {
        if (!r)
            return;
        r->relayout();
        const double t = entry->value();
        const int by = sheet ? panel->height() : rise;
        panel->move(panel->pos() + QPoint(0, int(std::lround(by * (1 - t)))));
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

// The way out of riseIn (InCubic): a sheet sinks below the bottom edge, a dialog sinks `rise`
// pixels as it fades out (as a still picture in place of the hidden panel); the barrier clears
// with it. A close during the entry stops the entry and leaves from where the modal stands.
void riseOut(ModalRoute* route, bool sheet, int ms, Tween* entry, int rise)
{
    QPointer<ModalRoute> r(route);
    QPointer<Tween> in(entry);
    route->setExitTransition([r, in, sheet, ms, rise](std::function<void()> done) {
        QWidget* panel = r ? r->panel() : nullptr;
        if (!panel) {
            done();
            return;
        }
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
            picture->setTextFormat(Qt::PlainText);
            picture->setObjectName(kExitPicture);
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
        const int drop = sheet ? panel->height() : rise;
        auto* exit = new Tween(panel, ms, QEasingCurve::InCubic);
        exit->setObjectName(kModalOut);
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

// The sheet rises from the bottom edge (350 ms in, 250 ms out); the dialog fades and grows into
// place (300 ms in, 250 ms out). The barrier darkens and clears with them. A close during the
// entry takes over from where the entry stands.
void growModal(ModalRoute* route, bool sheet)
{
    const QColor barrier = route->barrierColor();
    if (sheet) {
        runMotion(route, QStringLiteral("modalIn"), kAdaptiveSheetInMs, QEasingCurve::OutCubic, [route, barrier](double v) {
            route->relayout();
            setBarrierShare(route, barrier, v);
            if (QWidget* p = route->panel())
                p->move(p->x(), p->y() + int(std::lround(p->height() * (1 - v))));
        });
    } else if (QWidget* panel = route->panel()) {
        auto* effect = new ScaleFadeEffect(panel);
        panel->setGraphicsEffect(effect);
        QPointer<QWidget> guard(panel);
        runMotion(
            route, QStringLiteral("modalIn"), kAdaptiveDialogInMs, QEasingCurve::OutCubic,
            [route, barrier, effect](double v) {
                setBarrierShare(route, barrier, v);
                effect->setOpacity(v);
                effect->setScale(kDialogStartScale + (1 - kDialogStartScale) * v);
            },
            [guard] {
                if (guard)
                    guard->setGraphicsEffect(nullptr); // the still panel draws directly again
            });
    }
    route->setExitTransition([route, sheet, barrier](std::function<void()> done) {
        // The entry stops where it stands; the exit starts from there.
        double shown = 1;
        if (QVariantAnimation* in = runningMotion(route, QStringLiteral("modalIn"))) {
            shown = in->currentValue().toDouble();
            in->disconnect();
            in->stop();
            in->deleteLater();
            in->setObjectName(QString());
        }
        QWidget* panel = route->panel();
        if (!panel) {
            done();
            return;
        }
        if (sheet) {
            const int fromY = panel->y();
            runMotion(
                route, QStringLiteral("modalOut"), kAdaptiveSheetOutMs, QEasingCurve::InCubic,
                [route, panel, fromY, barrier, shown](double v) {
                    panel->move(panel->x(), fromY + int(std::lround((route->height() - fromY) * v)));
                    setBarrierShare(route, barrier, shown * (1 - v));
                },
                done);
            return;
        }
        auto* effect = qobject_cast<ScaleFadeEffect*>(panel->graphicsEffect());
        if (!effect) {
            effect = new ScaleFadeEffect(panel);
            panel->setGraphicsEffect(effect);
        }
        const double fromOpacity = effect->opacity(), fromScale = effect->scale();
        runMotion(
            route, QStringLiteral("modalOut"), kAdaptiveDialogOutMs, QEasingCurve::InCubic,
            [route, effect, barrier, fromOpacity, fromScale, shown](double v) {
                effect->setOpacity(fromOpacity * (1 - v));
                effect->setScale(fromScale + (kDialogStartScale - fromScale) * v);
                setBarrierShare(route, barrier, shown * (1 - v));
            },
            done);
    });
}

} // namespace

ModalRoute* showAdaptiveModal(QWidget* context, QWidget* content, AdaptiveModalOptions o)
{
    const bool sheet = windowWidth(context) < kAdaptiveSheetBelowWidth;
    const QColor bg = o.background ? *o.background : Ctx::pageBackground(context);
    auto* panel = new SheetPanel(content, bg, sheet, context->window());
    panel->setObjectName(QStringLiteral("adaptiveModalPanel"));
    ModalRoute::Placement placement;
    if (sheet) {
        placement = [panel](const QRect& win, const QWidget*) {
            const int h = std::min(int(win.height() * 0.9), panel->preferredHeight(win.width()));
            return QRect(0, win.height() - h, win.width(), h);
        };
    } else {
        placement = [panel](const QRect& win, const QWidget*) {
            const int w = std::min(win.width() - 48, 600);
            const int h = std::min(win.height() - 48, panel->preferredHeight(w));
            return QRect(win.center().x() - w / 2 + 1, win.center().y() - h / 2 + 1, w, h);
        };
    }
    ModalRoute* route = ModalNavigator::of(context)->push(panel, placement);
    route->setProperty("adaptiveModalShape", sheet ? QStringLiteral("sheet") : QStringLiteral("dialog"));
    route->setBarrierColor(QColor::fromRgbF(0, 0, 0, 0.38));
    // The gestures below decide; the route's own barrier tap never closes it.
    route->setBarrierDismissible(false);
    new ModalGestures(route, o.isDismissible, o.onBarrierTap);
    if (sheet && o.isDismissible)
        closeOnDragDown(route, [route, onDrag = o.onDraggedAway] {
            ModalNavigator::of(route)->pop();
            if (onDrag)
                onDrag();
        });
    route->show();
    route->raise();
    presentModal(route, sheet ? AdaptiveModalShape::bottomSheet : AdaptiveModalShape::dialog, AdaptiveModalMotion::grow);
    return route;
}

Tween* presentModal(ModalRoute* route, AdaptiveModalShape shape, AdaptiveModalMotion motion, int dialogRise)
{
    if (!route)
        return nullptr;
    const bool sheet = shape == AdaptiveModalShape::bottomSheet;
    if (motion == AdaptiveModalMotion::grow) {
        growModal(route, sheet);
        return nullptr;
    }
    Tween* entry = riseIn(route, sheet, sheet ? kAdaptiveSheetInMs : kAdaptiveDialogInMs, dialogRise);
    riseOut(route, sheet, sheet ? kAdaptiveSheetOutMs : kAdaptiveDialogOutMs, entry, dialogRise);
    return entry;
}

void finishModalExit(ModalRoute* route)
{
    if (!route)
        return;
    if (QVariantAnimation* out = runningMotion(route, QStringLiteral("modalOut")))
        out->setCurrentTime(out->duration());
    QWidget* panel = route->panel();
    Tween* exit = panel ? panel->findChild<Tween*>(kModalOut, Qt::FindDirectChildrenOnly) : nullptr;
    if (exit && exit->isRunning())
        exit->finish();
}

void closeOnDragDown(ModalRoute* route, std::function<void()> close)
{
    new SheetDrag(route, std::move(close));
}

QCoro::Task<void> untilClosed(ModalRoute* route)
{
    if (!route || route->isPopped())
        co_return;
    QPointer<ModalRoute> guard(route);
    auto pending = qCoro(route, &ModalRoute::popped);
    co_await std::move(pending);
}

AdaptiveModalShape adaptiveShapeOf(const ModalRoute* route)
{
    return route->property("adaptiveModalShape").toString() == QLatin1String("sheet") ? AdaptiveModalShape::bottomSheet
                                                                                 : AdaptiveModalShape::dialog;
}

void closeModalOf(QWidget* w)
{
    ModalRoute* route = ModalNavigator::routeOf(w);
    if (!route || route->isPopped())
        return;
    ModalNavigator* nav = ModalNavigator::of(route);
    if (nav->top() == route)
        nav->pop();
}

bool isModalOpen(const QWidget* w)
{
    ModalRoute* route = ModalNavigator::routeOf(w);
    return route && !route->isPopped();
}

} // namespace tavrin::ui
