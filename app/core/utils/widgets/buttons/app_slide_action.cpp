/*
 * Implements a drag-to-confirm slider, a biometric sign-in target and a pair of floating buttons.
 * In the slider, mouse events feed dragBy with horizontal differences, and endDrag compares the
 * position with the travel to decide whether to run the callback; the busy state blocks both and
 * replaces the knob with moving dots. The floating pair watches its parent through an event filter
 * and places itself together with a ripple halo. The chat port's unread flag switches the halo,
 * while taps go to the port, the kit environment or the refresh coroutine.
 */
#include "core/utils/widgets/buttons/app_slide_action.h"

#include "core/logging/zone.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tween.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QFile>
#include <QMouseEvent>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace tavrin::ui {

AppSlideAction::AppSlideAction(const QString& label, std::function<void()> onConfirmed, std::optional<QColor> trackColor,
                               std::optional<QColor> foreground, QWidget* parent)
    : QWidget(parent), m_label(label), m_onConfirmed(std::move(onConfirmed)), m_track(trackColor), m_fg(foreground)
{
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label);
    m_wave.setStartValue(0.0);
    m_wave.setEndValue(1.0);
    m_wave.setDuration(900);
    // Loops until setBusy(false) stops it; each step only asks for a repaint, and paintEvent reads
    // the current value.
    m_wave.setLoopCount(-1);
    connect(&m_wave, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void AppSlideAction::setBusy(bool busy)
{
    m_busy = busy;
    // Forgetting the last x ends a drag in progress, so its remaining moves and its release are
    // ignored until a new press.
    m_lastX.reset();
    // With animations disabled the dots are still painted, but they stand still.
    if (busy && !AppMotion::animationsDisabled(this))
        m_wave.start();
    else
        m_wave.stop();
    update();
}

void AppSlideAction::dragBy(double dx)
{
    if (m_busy)
        return;
    // Toward the end always increases the position: right in left-to-right, left in right-to-left.
    const double d = layoutDirection() == Qt::RightToLeft ? -dx : dx;
    // At width 320 the travel is 282, so a drag of 300 from the start stops at 282.
    m_pos = std::clamp(m_pos + d, 0.0, travel());
    update();
}

void AppSlideAction::endDrag()
{
    if (m_busy)
        return;
    // With a travel of 282 the threshold is 253.8. With a travel of 0 the comparison alone would
    // read 0 >= 0 and confirm, which is why t > 0 is tested as well.
    const double t = travel();
    // Mended: a control without room to slide never confirms by itself.
    const bool confirmed = t > 0 && m_pos >= 0.9 * t;
    // The reset precedes the callback, so a callback that reads the position or calls setBusy
    // finds the knob back at its start.
    m_pos = 0; // back at once, confirmed or not
    update();
    if (confirmed && m_onConfirmed)
        m_onConfirmed();
}

QRectF AppSlideAction::knobRect() const
{
    // The track's area inside its 8/4 padding; the knob's start edge at position + 4.
    const QRectF area = QRectF(rect()).adjusted(8, 4, -8, -4);
    const double start = m_pos + 4;
    // In right-to-left layouts the start edge is on the right, so the knob's width of 30 is
    // subtracted as well. At width 320 and position 0, x is 12 left-to-right and 278
    // right-to-left.
    const double x = layoutDirection() == Qt::RightToLeft ? area.right() - start - 30 : area.left() + start;
    return QRectF(x, area.top() + 4, 30, area.height() - 8);
}

void AppSlideAction::mousePressEvent(QMouseEvent* e)
{
    // A press anywhere on the track starts a drag, and the knob does not jump to the pointer
    // because only differences are applied.
    if (!m_busy)
        m_lastX = e->position().x();
}

void AppSlideAction::mouseMoveEvent(QMouseEvent* e)
{
    // A set m_lastX doubles as the mark of a drag in progress.
    if (!m_lastX)
        return;
    dragBy(e->position().x() - *m_lastX);
    // Storing x after every move keeps the deltas from being counted twice. It also means that a
    // pointer which ran past the end moves the knob back as soon as it turns round.
    m_lastX = e->position().x();
}

void AppSlideAction::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_lastX)
        return;
    // Cleared before endDrag, because the callback run there may process further mouse events,
    // which must not continue this drag.
    m_lastX.reset();
    endDrag();
}

void AppSlideAction::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    const QColor track = m_track.value_or(t.scheme.primary), fg = m_fg.value_or(t.scheme.onSurface);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(track);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    if (m_busy) {
        const double phase = m_wave.currentValue().toDouble();
        for (int i = 0; i < 3; ++i) {
            // Each dot runs a fifth of a cycle ahead of the one to its left and swings 4 up and
            // down. At phase 0 the lifts are 0, about 3.8 and about 2.4.
            const double lift = std::sin((phase + i * 0.2) * 2 * M_PI) * 4;
            p.setBrush(fg);
            p.drawEllipse(QPointF(width() / 2.0 + (i - 1) * 10, height() / 2.0 - lift), 3.5, 3.5);
        }
        return;
    }
    const TextStyle ls = t.style(TextRole::labelMedium);
    // The same room is kept free at both ends, so the label's area stays centred and clear of the
    // resting knob.
    const QRectF lr = QRectF(rect()).adjusted(8 + 38, 0, -8 - 38, 0);
    drawText(p, lr, elided(m_label, ls, lr.width()), ls, fg);
    const QRectF k = knobRect();
    p.setBrush(fg);
    p.drawRoundedRect(k, 8, 8);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    paintIcon(p, rtl ? AppIcon::chevronLeft : AppIcon::chevronRight,
              QRectF(k.center().x() - 7, k.center().y() - 7, 14, 14), track, 2.5);
}

// ---- BiometricButton ----

BiometricButton::BiometricButton(QList<BiometricKind> kinds, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_kinds(std::move(kinds)), m_onTap(std::move(onTap))
{
    setFixedHeight(100);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(showsFace() ? QStringLiteral("Sign in with Face ID") : QStringLiteral("Sign in with fingerprint"));
}

bool BiometricButton::showsFace() const
{
    // A strong kind counts as face. An empty list, or one with only fingerprint, iris or weak,
    // gives the fingerprint look.
    return m_kinds.contains(BiometricKind::face) || m_kinds.contains(BiometricKind::strong);
}

void BiometricButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(width() / 2.0 - 35, 15, 70, 70);
    const QColor tint = QColor::fromRgba(0xFFEEEFF0);
    if (showsFace()) {
        QSvgRenderer svg(QStringLiteral(":/assets/icons/Face_ID.svg"));
        // If the resource cannot be loaded, control falls through to the drawn face icon below.
        if (svg.isValid()) {
            // Sized in device pixels to stay sharp: a ratio of 2 gives 140 by 140, and setting the
            // ratio on the image afterwards makes it cover 70 by 70 logical units again.
            QImage img(QSize(70, 70) * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter ip(&img);
            svg.render(&ip);
            // SourceIn keeps the alpha already in the image and replaces the colour, so the tint
            // lands only where the icon was drawn. This relies on the transparent fill above.
            ip.setCompositionMode(QPainter::CompositionMode_SourceIn);
            ip.fillRect(img.rect(), tint);
            ip.end();
            img.setDevicePixelRatio(devicePixelRatioF());
            p.drawImage(box.topLeft(), img);
            return;
        }
        paintIcon(p, AppIcon::faceId, box, tint, 1.6);
        return;
    }
    paintIcon(p, AppIcon::fingerprint, box, tint, 1.6);
}

void BiometricButton::mouseReleaseEvent(QMouseEvent*)
{
    if (m_onTap)
        m_onTap();
}

// ---- FloatingActionButtons ----

namespace {
// A round icon button whose colours are functions of the theme, evaluated at each paint, so a
// theme change needs a repaint but no new button.
class RoundFab : public QWidget {
public:
    RoundFab(AppIcon icon, std::function<QColor(const Theme&)> bg, std::function<QColor(const Theme&)> fg,
             std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), m_icon(icon), m_bg(std::move(bg)), m_fg(std::move(fg)), m_onTap(std::move(onTap))
    {
        setFixedSize(FloatingActionButtons::kButton, FloatingActionButtons::kButton);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& t = themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = QRectF(rect()).center();
        const double r = width() / 2.0;
        // The resting shadow of a floating button.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawEllipse(c + QPointF(0, 1.5), r - 1, r - 1);
        p.setBrush(m_bg(t));
        p.drawEllipse(c, r - 2, r - 2);
        paintIcon(p, m_icon, QRectF(c.x() - 12, c.y() - 12, 24, 24), m_fg(t));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Only a left release inside the circle counts. At size 56 the radius is 28, so a release
        // at (2, 2), about 36.8 from the centre, does nothing, and neither does dragging off the
        // button before letting go.
        if (e->button() == Qt::LeftButton && QLineF(e->position(), QRectF(rect()).center()).length() <= width() / 2.0
            && m_onTap)
            m_onTap();
    }

private:
    AppIcon m_icon;
    std::function<QColor(const Theme&)> m_bg, m_fg;
    std::function<void()> m_onTap;
};

// Five red rings from radius 50 to 70 around the chat button, one cycle every 4.5 s.
class RippleHalo : public QWidget {
public:
    explicit RippleHalo(QWidget* parent) : QWidget(parent)
    {
        // The square overlaps the page and the buttons, so mouse events have to pass through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Twice the largest ring radius of 70, so no ring is cut off.
        setFixedSize(140, 140);
        m_loop = new Loop(this, FloatingActionButtons::kRippleMs);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QPointF c = QRectF(rect()).center();
        for (int i = 0; i < 5; ++i) {
            // The rings are a fifth of a cycle apart and fade as they grow. At phase 0.5, ring 3
            // wraps from 1.1 to 0.1, which gives radius 52 and opacity 0.225.
            const double f = std::fmod(m_loop->phase() + i / 5.0, 1.0);
            const double r = 50 + 20 * f;
            p.setBrush(withOpacity(QColor::fromRgba(0xFFF44336), 0.25 * (1 - f)));
            p.drawEllipse(c, r, r);
        }
    }

private:
    Loop* m_loop;
};
} // namespace

// Without a parent there is no environment to ask, so the port is null and the ripple never
// starts.
FloatingActionButtons::FloatingActionButtons(std::function<QCoro::Task<>()> onRefresh, QWidget* parent)
    : FloatingActionButtons(parent ? kitEnv(parent)->ticketChats() : nullptr, std::move(onRefresh), parent)
{
}

FloatingActionButtons::FloatingActionButtons(TicketChatPort* chats, std::function<QCoro::Task<>()> onRefresh, QWidget* parent)
    : QWidget(parent), m_chats(chats), m_onRefresh(std::move(onRefresh))
{
    setObjectName(QStringLiteral("floatingActionButtons"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    m_chat = new RoundFab(
        AppIcon::chat, [](const Theme& t) { return t.scheme.secondary; }, [](const Theme& t) { return t.scheme.onPrimary; },
        [this] { tapChat(); }, this);
    m_chat->setObjectName(QStringLiteral("supportChatButton"));
    m_chat->setAccessibleName(tx(parent, "Support", "الدعم"));
    col->addWidget(m_chat);
    m_refresh = new RoundFab(
        AppIcon::reload, [](const Theme& t) { return t.scheme.onPrimary; }, [](const Theme& t) { return t.scheme.primary; },
        [this] { runDetached(tapRefresh()); }, this);
    m_refresh->setObjectName(QStringLiteral("refreshPageButton"));
    m_refresh->setToolTip(tx(parent, "Refresh The Page", "تحديث الصفحة"));
    col->addWidget(m_refresh);
    // Taken once both buttons are in the layout: 56 wide and 56 + 10 + 56 = 122 high. place()
    // relies on this size.
    setFixedSize(sizeHint());
    if (parent) {
        // The halo is a child of the parent, since this 56-wide widget would clip its 140-wide
        // rings. The parent owns it, and m_halo is a QPointer that turns null if it is deleted.
        m_halo = new RippleHalo(parent);
        m_halo->setObjectName(QStringLiteral("supportChatRipple"));
        m_halo->hide();
        parent->installEventFilter(this);
    }
    if (m_chats)
        connect(m_chats.data(), &TicketChatPort::stateChanged, this, &FloatingActionButtons::syncChat);
    // The signal reports later changes only, so the initial flag is read here, before place() uses
    // it to show or hide the halo.
    m_rippling = m_chats && m_chats->hasUnReadChats();
    place();
}

bool FloatingActionButtons::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == parentWidget()) {
        const auto t = e->type();
        // ChildAdded is included because a newly added sibling would otherwise stack above the
        // buttons; place() raises them again.
        if (t == QEvent::Resize || t == QEvent::LayoutDirectionChange || t == QEvent::Show || t == QEvent::ChildAdded)
            place();
    }
    return QWidget::eventFilter(watched, e);
}

void FloatingActionButtons::place()
{
    QWidget* host = parentWidget();
    if (!host)
        return;
    const bool rtl = host->layoutDirection() == Qt::RightToLeft;
    // In a host of 400 by 800 the pair lands at x = 400 - 56 - 16 = 328 and y = 800 - 122 - 16 =
    // 662; right-to-left, x is 16.
    const int x = rtl ? kMargin : host->width() - width() - kMargin;
    move(x, host->height() - height() - kMargin);
    if (m_halo) {
        // Both are an even size: centred on each other exactly.
        const QPoint chatAt = pos() + m_chat->pos();
        // The offset is (56 - 140) / 2 = -42 on both axes, applied to the chat button's position
        // in host coordinates.
        m_halo->move(chatAt + QPoint((m_chat->width() - m_halo->width()) / 2, (m_chat->height() - m_halo->height()) / 2));
        // The visibility test hides the rings whenever the buttons themselves are hidden.
        m_halo->setVisible(m_rippling && isVisibleTo(host));
        m_halo->raise();
    }
    // Over what the page lays out, the rings under the buttons.
    raise();
}

void FloatingActionButtons::syncChat()
{
    // A destroyed port turns the QPointer null and counts as nothing unread.
    const bool unread = m_chats && m_chats->hasUnReadChats();
    if (unread == m_rippling)
        return; // only a change of the unread flag rebuilds the chat button
    // Must be stored before place(), which derives the halo's visibility from it.
    m_rippling = unread;
    ++m_chatRebuilds;
    place();
    m_chat->update();
}

void FloatingActionButtons::tapChat()
{
    if (m_chats)
        m_chats->showChat(this);
    else
        kitEnv(this)->openSupportChat(this);
}

QCoro::Task<> FloatingActionButtons::tapRefresh()
{
    // The port calls return nothing to await, so the coroutine finishes with the page's own
    // refresh, or at once if none was given.
    if (m_chats) {
        m_chats->started(false, true);
        m_chats->fetchTickets(true);
    }
    if (m_onRefresh)
        co_await m_onRefresh();
}

} // namespace tavrin::ui
