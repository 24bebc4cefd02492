/*
 * Provides the feedback widgets: a centred state with animation, message and optional retry link,
 * a success sheet with one action, and a sheet that is dragged up over a background. For the
 * draggable sheet, the controller holds the size as a fraction of the layout's height. Drags and
 * taps change that size by a jump or an animation, and the resulting signal makes the layout move
 * the sheet and update its arrow. The layout marks the controller as attached when first shown and
 * clears the mark on destruction; a tap moves the sheet only while it is set.
 */
#include "core/utils/widgets/feedback/app_feedback.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/common/image_store.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::ui {

// ---- AppFeedbackState ----

namespace {
// The retry label: outline-coloured, underlined, lifted 3 px above the line.
class RetryLink : public QWidget {
public:
    RetryLink(QString label, std::function<void()> onTap) : m_label(std::move(label)), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        // With a fixed policy the layout gives the link exactly its size hint, on which the
        // offsets in paintEvent() rely.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAccessibleName(m_label);
    }
    QString label() const { return m_label; }
    QSize sizeHint() const override
    {
        const QSizeF s = textSize(m_label, themeOf(this).style(TextRole::labelSmall).withHeight(1.6));
        // Must agree with paintEvent(), which starts 7 px down and stops 13 px short of the right
        // edge. A 40x18 text gives a 55x29 widget and a 42x22 drawing area, so 2 px of width and 4
        // px of height remain as slack.
        return QSizeF(s.width() + 13 + 2, s.height() + 7 + 4).toSize();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& t = themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const TextStyle st = t.style(TextRole::labelSmall).withHeight(1.6);
        const QRectF r(0, 7, width() - 13, height() - 7);
        drawText(p, r.translated(0, -3), m_label, st, t.scheme.outline);
        const QFontMetricsF fm(st.font());
        const double w = fm.horizontalAdvance(m_label);
        // Measured from the centre of the unshifted area, while the text is drawn 3 px higher,
        // which opens the gap. With the centre at 18 and an ascent of 10 the line lies at 18 + 5 +
        // 1 = 24.
        const double y = r.center().y() + fm.ascent() / 2 + 1;
        p.setPen(QPen(t.scheme.outline, 0.3));
        p.drawLine(QPointF(r.center().x() - w / 2, y), QPointF(r.center().x() + w / 2, y));
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (m_onTap)
            m_onTap();
    }

private:
    QString m_label;
    std::function<void()> m_onTap;
};
} // namespace

AppFeedbackState::AppFeedbackState(const QString& message, const QString& animation, bool isError,
                                   std::function<void()> onRetry, double animationHeight, QWidget* parent)
    : QWidget(parent), m_isError(isError), m_onRetry(std::move(onRetry))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_scroll);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("feedbackContent"));
    // The viewport is matched by the object name Qt gives it. All three layers must be transparent
    // for the surface behind the state to show through.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#feedbackContent"
                                           "{background: transparent;}"));
    auto* col = new QVBoxLayout(m_content);
    col->setSpacing(12);
    // Together with the stretch at the end this centres the content vertically while there is
    // spare height.
    col->addStretch();
    m_anim = new LottieView(animation, animationHeight, true);
    col->addWidget(m_anim, 0, Qt::AlignHCenter);
    auto* msg = new ThemedLabel(message, [](const Theme& t) { return t.style(TextRole::labelSmall); },
                                [isError](const Theme& t) { return withOpacity(isError ? t.scheme.error : t.scheme.primary, 0.7); });
    msg->setAlignment(Qt::AlignCenter);
    msg->setWordWrap(true);
    col->addWidget(msg);
    // Without a callback no link is made and m_retry stays null, which the other methods check.
    if (m_onRetry) {
        auto* link = new RetryLink(Ctx::isAr(parent) ? QStringLiteral("إعادة المحاولة") : QStringLiteral("Re-try"), m_onRetry);
        m_retry = link;
        col->addWidget(link, 0, Qt::AlignHCenter);
    }
    col->addStretch();
    m_scroll->setWidget(m_content);
    // Comes last because it needs the content's layout, the animation and the link to exist.
    restyle();
}

QColor AppFeedbackState::toneColor() const { return m_isError ? themeOf(this).scheme.error : themeOf(this).scheme.primary; }

// The cast holds because only a RetryLink is ever stored in m_retry; keep it so when changing how
// the link is made.
QString AppFeedbackState::retryLabel() const { return m_retry ? static_cast<RetryLink*>(m_retry)->label() : QString(); }

int AppFeedbackState::currentContentMinHeight() const
{
    // The resizable scroll area stretches the content to the free height; taller content scrolls.
    return contentMinHeight(m_scroll->viewport()->height());
}

// Applies what depends on where the widget sits: side padding by device class, animation colours
// and the language of the retry link. It may run any number of times.
void AppFeedbackState::restyle()
{
    const Theme& t = themeOf(this);
    const QMarginsF pad = horizontalSpacingForDevice(deviceClassWith(this), 48);
    m_content->layout()->setContentsMargins(pad.toMargins());
    m_anim->setColorOverrides(ColorLottieDelegates::of(
        toneColor(), t.scheme.inversePrimary.isValid() ? t.scheme.inversePrimary : t.scheme.onPrimary));
    // True when language and label disagree. In English the left side is true, so an Arabic label
    // (false) triggers the rebuild and "Re-try" (true) does not.
    if (m_retry && !Ctx::isAr(this) != (static_cast<RetryLink*>(m_retry)->label() == QStringLiteral("Re-try"))) {
        // The language was not known when built: rebuild the label for where the state ended up.
        auto* col = static_cast<QVBoxLayout*>(m_content->layout());
        // The position is read before the delete, which removes the link from the layout, so that
        // the new link lands in the same place.
        const int i = col->indexOf(m_retry);
        delete m_retry;
        m_retry = new RetryLink(Ctx::isAr(this) ? QStringLiteral("إعادة المحاولة") : QStringLiteral("Re-try"), m_onRetry);
        col->insertWidget(i, m_retry, 0, Qt::AlignHCenter);
    }
}

bool AppFeedbackState::event(QEvent* e)
{
    // Qt sends the polish event before the widget is first shown, when its place in the window is
    // normally settled.
    if (e->type() == QEvent::Polish || e->type() == QEvent::PaletteChange)
        restyle();
    return QWidget::event(e);
}

// ---- AppSuccessSheet ----

AppSuccessSheet::AppSuccessSheet(const QString& title, const std::optional<QString>& message, const QString& actionLabel,
                                 std::function<void()> onAction, const std::optional<QString>& icon, QWidget* parent)
    : QWidget(parent), m_hasMessage(message && !message->isEmpty())
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(32, 64, 32, 64);
    col->setSpacing(0);
    // The default animation plays once; a given animation loops.
    m_visual = new LottieView(icon.value_or(QStringLiteral("assets/icons/successfully.json")), 84, icon.has_value());
    // Read from the parent, since this widget is still under construction. The animation gets its
    // colours here once, whereas the labels receive functions of the theme.
    const Theme& t = themeOf(parent);
    m_visual->setColorOverrides(ColorLottieDelegates::of(t.appColors().success, t.scheme.secondary));
    col->addWidget(m_visual, 0, Qt::AlignHCenter);
    col->addSpacing(20);
    auto* tl = new ThemedLabel(title, [](const Theme& th) { return th.style(TextRole::titleMedium); },
                               [](const Theme& th) { return th.scheme.onSurface; });
    tl->setAlignment(Qt::AlignCenter);
    tl->setWordWrap(true);
    col->addWidget(tl);
    // An empty message counts as none, so neither the label nor its 8 px gap is added.
    if (m_hasMessage) {
        col->addSpacing(8);
        auto* ml = new ThemedLabel(*message, [](const Theme& th) { return th.style(TextRole::bodyMedium).withHeight(1.6); },
                                   [](const Theme& th) {
                                       return th.scheme.onSurfaceVariant.isValid() ? th.scheme.onSurfaceVariant : th.scheme.onSurface;
                                   });
        ml->setAlignment(Qt::AlignCenter);
        ml->setWordWrap(true);
        col->addWidget(ml);
    }
    col->addSpacing(26);
    auto* b = new AppActionButton(actionLabel);
    b->setButtonStyle(AppButtonStyles::primary(std::nullopt, std::nullopt, 32));
    b->setOnPressed(std::move(onAction));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    col->addWidget(b);
}

// Puts the given widget where the animation was. The animation is hidden, not deleted, so m_visual
// stays valid and still marks the position in the layout.
void AppSuccessSheet::setMark(QWidget* mark)
{
    auto* col = static_cast<QVBoxLayout*>(layout());
    col->insertWidget(col->indexOf(m_visual), mark, 0, Qt::AlignHCenter);
    m_visual->hide();
}

// ---- DraggableSheetController ----

void DraggableSheetController::jumpTo(double size)
{
    // A running animation would overwrite the new size on its next step, so it is stopped first.
    m_anim.stop();
    m_size = std::clamp(size, DraggableSheetLayout::kMin, DraggableSheetLayout::kMax);
    Q_EMIT sizeChanged(m_size);
}

void DraggableSheetController::animateTo(double size, int durationMs, QEasingCurve curve)
{
    m_anim.setEasingCurve(curve);
    // A duration of zero, or less, applies the size at once through jumpTo(), which also clamps it
    // and emits the signal.
    if (durationMs <= 0) {
        jumpTo(size);
        return;
    }
    m_anim.stop();
    // Drops the connection of the previous call; otherwise each call would add another handler and
    // every step would emit the signal several times.
    disconnect(&m_anim, nullptr, this, nullptr);
    // Starts from the current size, so interrupting a running animation continues from where the
    // sheet is. The end value is not clamped here, unlike in jumpTo().
    m_anim.setStartValue(m_size);
    m_anim.setEndValue(size);
    m_anim.setDuration(durationMs);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_size = v.toDouble();
        Q_EMIT sizeChanged(m_size);
    });
    m_anim.start();
}

// ---- DraggableSheetLayout ----

namespace {
// The handle on top of the sheet. The layout's event filter sees its mouse events first and
// consumes the release that ends a real drag, so only a tap reaches the release handler and
// toggles.
class SheetStrip : public QWidget {
public:
    SheetStrip(DraggableSheetLayout* owner, QWidget* parent) : QWidget(parent), m_owner(owner)
    {
        setFixedHeight(25);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ColorScheme& s = themeOf(this).scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(width(), 0, 0, 0); // primary on the right in both directions
        g.setColorAt(0, withOpacity(s.primary, 0.99));
        g.setColorAt(1, withOpacity(s.onPrimaryFixedVariant.isValid() ? s.onPrimaryFixedVariant : s.onPrimary, 0.9));
        QPainterPath path;
        const QRectF r(rect());
        // The 30 px corners are taller than the 25 px strip, so the outline runs on 10 px below it
        // and the widget's edge cuts off the rest.
        path.moveTo(r.left(), r.bottom() + 10);
        path.lineTo(r.left(), r.top() + 30);
        path.quadTo(r.left(), r.top(), r.left() + 30, r.top());
        path.lineTo(r.right() - 30, r.top());
        path.quadTo(r.right(), r.top(), r.right(), r.top() + 30);
        path.lineTo(r.right(), r.bottom() + 10);
        p.fillPath(path, g);
        // The arrow depends on the owner's state, so the owner must repaint the strip whenever
        // that state changes.
        paintIcon(p, m_owner->isExpanded() ? AppIcon::doubleArrowDown : AppIcon::doubleArrowUp,
                  QRectF(width() / 2.0 - 10, 2.5, 20, 20), s.onSurface);
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_owner->toggleSheet(); }

private:
    DraggableSheetLayout* m_owner;
};

class SheetPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ColorScheme& s = themeOf(this).scheme;
        const QColor c = s.isDark() ? (s.surfaceContainerLowest.isValid() ? s.surfaceContainerLowest : s.surface)
                                    : (s.surfaceBright.isValid() ? s.surfaceBright : s.surface);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The shape extends 40 px below the panel, which moves its 35 px bottom corners out of
        // sight and leaves only the top ones rounded.
        path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 40), 35, 35);
        p.fillPath(path, c);
    }
};
} // namespace

// Takes over the background as a child and builds the sheet from strip and panel. The builder runs
// once, here, and may return null, which leaves the panel empty.
DraggableSheetLayout::DraggableSheetLayout(QWidget* background, DraggableSheetController* controller, Builder builder,
                                           QWidget* parent)
    : QWidget(parent), m_ctl(controller), m_background(background), m_builder(std::move(builder))
{
    if (background)
        background->setParent(this);
    m_sheet = new QWidget(this);
    auto* col = new QVBoxLayout(m_sheet);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    m_strip = new SheetStrip(this, m_sheet);
    // The filter lets the layout handle drags that begin on the strip.
    m_strip->installEventFilter(this);
    col->addWidget(m_strip);
    auto* panel = new SheetPanel(m_sheet);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 20, 0, 0);
    if (m_builder)
        if (QWidget* content = m_builder(panel, controller, m_expanded))
            pl->addWidget(content);
    col->addWidget(panel, 1);
    m_conn = connect(controller, &DraggableSheetController::sizeChanged, this, &DraggableSheetLayout::onSize);
}

DraggableSheetLayout::~DraggableSheetLayout()
{
    // The controller can outlive the layout, so the link is cut and the mark cleared; otherwise it
    // would go on counting as attached.
    disconnect(m_conn);
    if (m_ctl)
        m_ctl->m_attached = false;
}

void DraggableSheetLayout::showEvent(QShowEvent*)
{
    if (m_ctl)
        m_ctl->m_attached = true;
    place();
}

void DraggableSheetLayout::resizeEvent(QResizeEvent*) { place(); }

void DraggableSheetLayout::place()
{
    if (m_background)
        m_background->setGeometry(rect());
    const double s = m_ctl ? m_ctl->size() : kInitial;
    // The size is a share of the height: at 800 px and 0.5 the sheet is 400 px tall and starts at
    // y = 400. Without a controller the initial size applies.
    const int h = int(height() * s);
    m_sheet->setGeometry(0, height() - h, width(), h);
    // The background fills the same area, so the sheet has to be kept above it.
    m_sheet->raise();
}

void DraggableSheetLayout::onSize(double size)
{
    // Moving down by more than a hair drops the keyboard focus (and with it the keyboard).
    if (size < m_last - 0.001)
        if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f))
            f->clearFocus();
    m_last = size;
    // Derived from the size at every step, so a drag turns the arrow as well as a tap does: 0.57
    // counts as collapsed, 0.6 as expanded.
    m_expanded = size >= 0.58;
    place();
    m_strip->update();
}

void DraggableSheetLayout::toggleSheet()
{
    // Focus inside the layout is dropped for both directions, and even when no attached controller
    // is there to move the sheet.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f))
        f->clearFocus();
    if (!m_ctl || !m_ctl->isAttached())
        return;
    // Flipped first because it selects the target below. Once the animation runs, onSize() sets
    // the flag again from the actual size.
    m_expanded = !m_expanded;
    m_strip->update();
    m_ctl->animateTo(m_expanded ? kMax : kMin, AppMotion::duration(this, 300));
}

bool DraggableSheetLayout::eventFilter(QObject* o, QEvent* e)
{
    // The height is a divisor below, so a layout without height ignores drags.
    if (o == m_strip && m_ctl && height() > 0) {
        if (e->type() == QEvent::MouseButtonPress) {
            // Global coordinates are needed because the strip moves with the sheet; positions
            // relative to the strip would shift during the drag.
            m_dragStartY = static_cast<QMouseEvent*>(e)->globalPosition().y();
            m_dragStartSize = m_ctl->size();
        } else if (e->type() == QEvent::MouseMove && m_dragStartY) {
            const double dy = static_cast<QMouseEvent*>(e)->globalPosition().y() - *m_dragStartY;
            // Upward movement is negative and enlarges the sheet. From 0.5 in an 800 px layout, 80
            // px up asks for 0.5 + 0.1 = 0.6, which jumpTo() then clamps to the allowed range.
            m_ctl->jumpTo(m_dragStartSize - dy / height());
        } else if (e->type() == QEvent::MouseButtonRelease && m_dragStartY) {
            const double dy = static_cast<QMouseEvent*>(e)->globalPosition().y() - *m_dragStartY;
            m_dragStartY.reset();
            // Up to 3 px of vertical movement counts as a tap: the release passes on to the strip,
            // which toggles the sheet.
            if (std::abs(dy) > 3) {
                // Snaps to the minimum or the maximum when a drag ends.
                const double s = m_ctl->size();
                // Picks the nearer end; exactly halfway the comparison is false and the sheet goes
                // to the maximum.
                m_ctl->animateTo(s - kMin < kMax - s ? kMin : kMax, AppMotion::duration(this, 200));
                // Consumes the release, or the strip would also toggle the sheet and override the
                // snap.
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace tavrin::ui
