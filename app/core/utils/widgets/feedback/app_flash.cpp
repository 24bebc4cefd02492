/*
 * Shows short-lived feedback over a window: flash cards that stack, toasts that slide down from
 * the top, a loading dialog and an inline banner. For a flash, AppFlash::show() finds or creates
 * the window's FlashStack, appends an item and calls sync(), which builds the cards and lays them
 * out. A card runs its own animation and timer and asks the stack to remove its item once it has
 * left. The stack closes itself with its last item. Toasts have no such manager: they are direct
 * children of the window, found by object name when a new one replaces them.
 */
#include "core/utils/widgets/feedback/app_flash.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/clock_animation.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/modal_navigator.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainterPath>
#include <QVBoxLayout>

#include <map>
#include <optional>

namespace tavrin::ui {

QColor flashAccent(const QWidget* ctx, AppFlashStatus s)
{
    const Theme& t = themeOf(ctx);
    switch (s) {
    case AppFlashStatus::error:
        return t.scheme.error;
    case AppFlashStatus::warning:
        return t.appColors().warning;
    case AppFlashStatus::success:
        return t.appColors().success;
    case AppFlashStatus::info:
        return t.appColors().info;
    case AppFlashStatus::neutral:
        return t.scheme.primary;
    }
    // Reached only for a value outside the enumerators. The switch has no default, so the compiler
    // can warn when a new status lacks a colour.
    return t.scheme.primary;
}

AppIcon flashDefaultIcon(AppFlashStatus s)
{
    switch (s) {
    case AppFlashStatus::error:
        return AppIcon::errorCircle;
    case AppFlashStatus::warning:
        return AppIcon::warning;
    case AppFlashStatus::success:
        return AppIcon::checkCircle;
    // info and neutral share this icon.
    default:
        return AppIcon::info;
    }
}

// ---- AppFlashMessage ----

AppFlashMessage::AppFlashMessage(AppFlashStatus status, const QString& title, const QString& message,
                                 std::function<void()> onClose, std::optional<AppIcon> icon, AppFlashLayout layout,
                                 QWidget* parent)
    : QWidget(parent), m_status(status), m_title(title), m_message(message), m_onClose(std::move(onClose)), m_icon(icon),
      m_layout(layout)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(title);
}

QColor AppFlashMessage::fillColor() const
{
    const Theme& t = themeOf(this);
    // Blending over the surface gives an opaque tint, so nothing behind the card shows through.
    // Dark themes take 22% of the accent, light ones 10%.
    return alphaBlend(withOpacity(accent(), t.isDark() ? 0.22 : 0.10), t.scheme.surface);
}

// Computes the left-to-right layout for a width; callers mirror the rectangles for right-to-left.
// Painting, hit testing and heightForWidth() all go through here, so they cannot disagree.
AppFlashMessage::Geo AppFlashMessage::geometryFor(int w) const
{
    const Theme& t = themeOf(this);
    const TextStyle ts = t.style(TextRole::titleSmall).withWeight(700);
    const TextStyle bs = t.style(TextRole::bodySmall).withHeight(1.4);
    const double left = 4 + 16, right = 16;
    Geo g;
    const double inner = w - left - right;
    auto textH = [](const QString& s, const TextStyle& st, double width) {
        const QFontMetricsF fm(st.font());
        const QRectF br = fm.boundingRect(QRectF(0, 0, std::max(1.0, width), 10000), Qt::TextWordWrap, s);
        // Counts the wrapped lines at the font's natural height, then applies the style's line
        // height if that is larger. With a font height of 16 and a measured height of 32 there are
        // 2 lines; at a line height of 19.6 they take 39.2. Empty text still counts as one line.
        const double lines = std::max(1.0, std::round(br.height() / fm.height()));
        return lines * std::max(fm.height(), st.lineHeightPx());
    };
    if (m_layout == AppFlashLayout::inline_) {
        // Takes off the icon (22), its gap (12), the gap before the close box (8) and the box
        // itself (36). At w = 400, inner is 364 and tw is 286: the text runs from 54 to 340 and
        // the close box starts at 348.
        const double tw = inner - 22 - 12 - 8 - 36;
        const double th = textH(m_title, ts, tw);
        g.icon = QRectF(left, 16, 22, 22);
        g.title = QRectF(left + 34, 16, tw, th);
        double y = 16 + th;
        if (showsBody()) {
            const double bh = textH(m_message, bs, tw);
            g.body = QRectF(left + 34, y + 4, tw, bh);
            y += 4 + bh;
        }
        // Raising the 36 px box by 7 puts its centre at 27, level with the centre of the 22 px
        // icon that starts at 16.
        g.close = QRectF(w - right - 36, 16 - 7, 36, 36);
        // The icon sets a floor for the height. A 20 px title without a body ends at 36, so the
        // icon's bottom at 38 wins and the card is 54 high.
        g.height = std::max(y, 16.0 + 22) + 16;
    } else {
        g.icon = QRectF(left, 16, 22, 22);
        g.close = QRectF(w - right - 36, 16 - 7, 36, 36);
        // The title sits below the icon row here, so it gets the full inner width and need not
        // leave room for the close box.
        const double th = textH(m_title, ts, inner);
        g.title = QRectF(left, 16 + 22 + 8, inner, th);
        double y = g.title.bottom();
        if (showsBody()) {
            const double bh = textH(m_message, bs, inner);
            g.body = QRectF(left, y + 4, inner, bh);
            y += 4 + bh;
        }
        g.height = y + 16;
    }
    return g;
}

int AppFlashMessage::heightForWidth(int w) const { return int(std::ceil(geometryFor(w).height)); }

// Reflects a rectangle across the vertical centre line of a width w. With w = 400, a box from 348
// to 384 moves to 16 to 52.
static QRectF mirror(const QRectF& r, int w, bool rtl) { return rtl ? QRectF(w - r.right(), r.top(), r.width(), r.height()) : r; }

QRect AppFlashMessage::closeRect() const
{
    return mirror(geometryFor(width()).close, width(), layoutDirection() == Qt::RightToLeft).toRect();
}

QRect AppFlashMessage::stripRect() const
{
    return mirror(QRectF(0, 0, 4, height()), width(), layoutDirection() == Qt::RightToLeft).toRect();
}

void AppFlashMessage::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 12, 12);
    // The clip has to be set before the fills: it is what rounds the corners of both the
    // background and the accent strip.
    p.setClipPath(clip);
    p.fillRect(rect(), fillColor());
    p.fillRect(stripRect(), accent());
    const Geo g = geometryFor(width());
    paintIcon(p, shownIcon(), mirror(g.icon, width(), rtl), accent());
    // The side is already chosen from the layout direction. AlignAbsolute stops Qt from swapping
    // left and right a second time in right-to-left layouts.
    const int align = Qt::AlignTop | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::TextWordWrap;
    drawText(p, mirror(g.title, width(), rtl), m_title, t.style(TextRole::titleSmall).withWeight(700), t.scheme.onSurface, align);
    if (showsBody())
        drawText(p, mirror(g.body, width(), rtl), m_message, t.style(TextRole::bodySmall).withHeight(1.4),
                 t.scheme.onSurfaceVariant.isValid() ? t.scheme.onSurfaceVariant : t.scheme.onSurface, align);
    const QRectF c = mirror(g.close, width(), rtl);
    // The glyph is 18 px, centred in the 36 px box that takes the click.
    paintIcon(p, AppIcon::close, QRectF(c.center().x() - 9, c.center().y() - 9, 18, 18),
              t.scheme.onSurfaceVariant.isValid() ? t.scheme.onSurfaceVariant : t.scheme.onSurface);
}

void AppFlashMessage::mouseReleaseEvent(QMouseEvent* e)
{
    // The message does not hide itself; closing is left to the callback, and without one the
    // release does nothing.
    if (m_onClose && closeRect().contains(e->position().toPoint()))
        m_onClose();
}

// ---- the floating stack ----

namespace {

// What a card is built from. sync() matches cards to items by id alone, so changing an item that
// already has a card does not update what is shown.
struct FlashItem {
    qint64 id;
    AppFlashStatus status;
    QString title, message;
    std::optional<AppIcon> icon;
};

const QString kStackName = QStringLiteral("tavrinFlashStack");

// Ids never repeat, across windows too.
qint64 nextFlashId()
{
    // The first id is 0, so 0 is a real id and cannot stand for "no message".
    static qint64 counter = 0;
    return counter++;
}

class FlashStack;

// One message on screen. Its height follows m_progress, from 0 (gone) to 1 (fully shown), and the
// stack places the cards below it accordingly. It leaves by dismiss(), whether through the close
// button, the timer or AppFlash::dismiss().
class FlashCard : public QWidget {
public:
    FlashCard(const FlashItem& item, FlashStack* stack);
    ~FlashCard() override
    {
        if (m_timer)
            m_timer->stop();
    }
    qint64 id() const { return m_id; }
    AppFlashMessage* face() const { return m_face; }
    double progress() const { return m_progress; }
    void dismiss();
    int cardHeight(int w) const { return int(std::ceil(m_face->heightForWidth(w) * m_progress)); }
    void relayoutParent();

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // The face keeps its full height while the card, its parent, clips it, so the text does
        // not reflow during the animation. With full = 80 and progress 0.5 the face sits at y =
        // -10.
        const int full = m_face->heightForWidth(width());
        // Grows from its top edge and slides down a quarter of its height into place.
        m_face->setGeometry(0, int(-full * 0.25 * (1 - m_progress)), width(), full);
    }

private:
    FlashStack* m_stack;
    qint64 m_id;
    AppFlashMessage* m_face;
    ClockAnimation* m_anim;
    std::unique_ptr<Timer> m_timer;
    // Eased progress, not the raw clock value; the card's height and the face's offset both derive
    // from it.
    double m_progress = 0;
    bool m_leaving = false;
};

// The window's messages and their cards; it goes with its last message.
// The bottom edge of the app bar at the top of the window (under the menu bar, where there is
// one), 0 without one: the messages lie under it, clear of its buttons.
int topBarBottom(QWidget* win)
{
    std::optional<QRect> top;
    // By its class's name: the bars are built above this layer.
    for (const QWidget* bar : win->findChildren<QWidget*>()) {
        // Hidden bars are skipped. inherits() compares the class name as text, so the string must
        // match the bar's full name, namespace included.
        if (!bar->isVisible() || !bar->inherits("tavrin::ui::WideAppBar"))
            continue;
        const QRect r(bar->mapTo(win, QPoint(0, 0)), bar->size());
        // Only a bar that starts in the top quarter of the window counts, and the highest one
        // wins.
        if (r.top() < win->height() / 4 && (!top || r.top() < top->top()))
            top = r;
    }
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A bar at y = 30 that is
    // 56 high has bottom() 85, and the messages start at 86.
    return top ? top->bottom() + 1 : 0;
}

// Owns the list of messages for one window and the cards that show them. items is the source:
// callers change it and then call sync(), which brings m_cards into line. The order of items is
// the order on screen, oldest at the top.
class FlashStack : public QWidget {
public:
    explicit FlashStack(QWidget* window) : QWidget(window)
    {
        setObjectName(kStackName);
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        window->installEventFilter(this);
    }
    static FlashStack* of(const QWidget* context)
    {
        if (!context)
            return nullptr;
        // A closing stack remains a child of the window until the event loop deletes it. Skipping
        // it makes a message shown in that interval get a new stack instead of one about to
        // vanish.
        for (QObject* c : context->window()->children())
            if (auto* s = dynamic_cast<FlashStack*>(c); s && !s->m_closing)
                return s;
        return nullptr;
    }
    std::vector<FlashItem> items;
    void sync()
    {
        // Cards whose item is still listed are reused, so their animation and timer run on
        // undisturbed. Whatever is left in keep at the end has lost its item.
        std::map<qint64, FlashCard*> keep;
        for (FlashCard* c : m_cards)
            keep[c->id()] = c;
        std::vector<FlashCard*> next;
        for (const FlashItem& it : items) {
            if (auto f = keep.find(it.id); f != keep.end()) {
                next.push_back(f->second);
                keep.erase(f);
            } else {
                auto* c = new FlashCard(it, this);
                c->show();
                next.push_back(c);
            }
        }
        for (auto& [id, c] : keep)
            delete c; // disposed: its timer stops with it
        // The new list must be in place before relayout(), because m_cards may still point to the
        // cards just deleted.
        m_cards = next;
        relayout();
    }
    void remove(qint64 id)
    {
        std::erase_if(items, [id](const FlashItem& i) { return i.id == id; });
        if (!items.empty()) {
            sync();
            return;
        }
        // With no items left the stack retires for good: the flag hides it from of() at once,
        // while deletion waits for the event loop.
        m_closing = true;
        hide();
        deleteLater();
    }
    // Places the cards from top to bottom and then sizes the stack around them. It runs after list
    // changes, on card animation frames and when the window is resized.
    void relayout()
    {
        QWidget* win = parentWidget();
        if (!win)
            return;
        const bool wide = ResponsiveInfo::fromWidth(win->width()).isWide();
        const bool ar = Ctx::isAr(win);
        // On a wide 1200 px window w is 460, inner is 428 and x is 740, or 0 when isAr() holds.
        // Two 54 px cards land at y = 8 and y = 70, and the stack becomes 132 high.
        const int w = std::min(460, win->width());
        const int inner = w - 32;
        int y = 8;
        for (FlashCard* c : m_cards) {
            const int h = c->cardHeight(inner);
            c->setGeometry(16, y, inner, h);
            // A card of height 0 adds no gap, so the others do not jump by 8 px when it is
            // removed.
            y += h + (h > 0 ? 8 : 0);
        }
        const int x = !wide ? (win->width() - w) / 2 : (ar ? 0 : win->width() - w);
        setGeometry(x, topBarBottom(win), w, y);
        raise();
    }
    const std::vector<FlashCard*>& cards() const { return m_cards; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == parentWidget() && e->type() == QEvent::Resize)
            relayout();
        // The event is only observed, never swallowed, so the window still handles its own resize.
        return QWidget::eventFilter(o, e);
    }

private:
    std::vector<FlashCard*> m_cards;
    bool m_closing = false;
};

FlashCard::FlashCard(const FlashItem& item, FlashStack* stack) : QWidget(stack), m_stack(stack), m_id(item.id)
{
    m_face = new AppFlashMessage(item.status, item.title, item.message, [this] { dismiss(); }, item.icon,
                                 AppFlashLayout::inline_, this);
    auto* shadow = new QGraphicsDropShadowEffect(m_face);
    shadow->setColor(withOpacity(QColor(Qt::black), 0.12));
    shadow->setOffset(0, 4);
    shadow->setBlurRadius(16);
    m_face->setGraphicsEffect(shadow);
    const int ms = AppMotion::duration(this, 300);
    m_anim = new ClockAnimation(this, ms);
    // Both callbacks are set before animateTo(), so the entry has them from its start.
    m_anim->onFrame = [this](double v) {
        // The clock value is eased here. At v = 0.25 the progress is 0.0625, which makes an 80 px
        // card 5 px high.
        m_progress = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(v);
        if (parentWidget())
            parentWidget()->updateGeometry();
        relayoutParent();
    };
    m_anim->onFinished = [this] {
        // The entry animation finishes through here too; without this check a card would be
        // removed as soon as it had appeared.
        if (m_leaving)
            m_stack->remove(m_id);
    };
    // With no motion the card starts at full height, and the relayout() at the end of sync()
    // places it.
    if (ms == 0)
        m_progress = 1.0;
    else
        m_anim->animateTo(1.0);
    m_timer = kitEnv(this)->timers().create();
    m_timer->setSingleShot(true);
    QObject::connect(m_timer.get(), &Timer::timeout, this, [this] { dismiss(); });
    // The countdown starts with the card, so the entry animation is part of the display time.
    m_timer->start(AppFlash::kDurationMs);
}

void FlashCard::dismiss()
{
    if (m_leaving)
        return; // at most once
    m_leaving = true;
    m_timer->stop();
    if (AppMotion::duration(this, 300) == 0 || !isVisible()) {
        // remove() can delete this card, so nothing in this method may touch its members
        // afterwards.
        m_stack->remove(m_id);
        return;
    }
    m_anim->animateTo(0.0);
}

void FlashCard::relayoutParent()
{
    m_stack->relayout();
    // Called directly because Qt sends a resize only when the size changes. The face's offset also
    // depends on m_progress, which can move while the rounded height stays the same.
    resizeEvent(nullptr);
}

} // namespace

void AppFlash::show(QWidget* context, AppFlashStatus status, const QString& title, const QString& message,
                    std::optional<AppIcon> icon, bool stack)
{
    // of() gives null when the window has no open stack. The context itself must not be null,
    // since its window becomes the new stack's parent.
    FlashStack* s = FlashStack::of(context);
    if (!s)
        s = new FlashStack(context->window());
    if (!stack)
        s->items.clear(); // every card on screen goes at once, without an exit animation
    s->items.push_back({nextFlashId(), status, title, message, icon});
    s->sync();
    s->show();
}

std::vector<qint64> AppFlash::itemIds(const QWidget* context)
{
    // Messages on their way out are still listed, because an item is erased only after its card's
    // exit animation.
    std::vector<qint64> out;
    if (FlashStack* s = FlashStack::of(context))
        for (auto& i : s->items)
            out.push_back(i.id);
    return out;
}

QWidget* AppFlash::overlay(const QWidget* context) { return FlashStack::of(context); }

void AppFlash::dismiss(const QWidget* context, qint64 id)
{
    if (FlashStack* s = FlashStack::of(context))
        for (FlashCard* c : s->cards())
            if (c->id() == id)
                c->dismiss();
}

// ---- toast ----

namespace {
// A single toast that manages its own life: the constructor starts the entry and a timer,
// dismiss() plays the same animation backwards, and the toast deletes itself when that ends.
class ToastOverlay : public QWidget {
public:
    enum class Tone { success, error, neutral };
    ToastOverlay(QWidget* window, const QString& message, Tone tone, TimerFactory& timers)
        : QWidget(window), m_tone(tone)
    {
        const bool isError = tone == Tone::error;
        const Theme& t = themeOf(window);
        auto* row = new QHBoxLayout(this);
        const int wv = window->width(), hv = window->height();
        // The margins are a share of the window's size at creation, cut to whole pixels: a height
        // of 800 gives 9. Later resizes move the toast but keep these margins.
        row->setContentsMargins(int(wv * 0.015), int(hv * 0.012), int(wv * 0.015), int(hv * 0.012));
        row->setSpacing(0);
        auto* icon = new QLabel;
        icon->setTextFormat(Qt::PlainText);
        const AppIcon mark = isError ? AppIcon::exclamationCircle : tone == Tone::neutral ? AppIcon::info : AppIcon::checkCircle;
        icon->setPixmap(iconPixmap(mark, 24, Qt::white, 2, devicePixelRatioF()));
        row->addWidget(icon);
        row->addSpacing(12);
        m_text = makeLabel(message, t.style(TextRole::bodyMedium).withWeight(600), Qt::white);
        m_text->setWordWrap(true);
        // At most two lines, the rest cut with an ellipsis.
        const QFontMetrics fm(m_text->font());
        m_text->setMaximumHeight(fm.lineSpacing() * 2);
        row->addWidget(m_text, 1);
        row->addSpacing(8);
        m_close = new QLabel;
        m_close->setTextFormat(Qt::PlainText);
        m_close->setPixmap(iconPixmap(AppIcon::close, 20, withOpacity(Qt::white, 0.6), 2, devicePixelRatioF()));
        row->addWidget(m_close);
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(withOpacity(Qt::black, 0.26));
        shadow->setOffset(0, 4);
        shadow->setBlurRadius(12);
        setGraphicsEffect(shadow);
        // Must come before the end value is set. place() reads the end value of a stopped
        // animation, which is still unset here and counts as 0, so the toast starts one height
        // above its resting place. Set earlier, it would begin at rest.
        place();
        // 300 ms in, fixed: the toast is not shortened for reduced motion.
        m_anim.setStartValue(0.0);
        m_anim.setEndValue(1.0);
        m_anim.setDuration(300);
        m_anim.setEasingCurve(QEasingCurve::OutCubic);
        QObject::connect(&m_anim, &QVariantAnimation::valueChanged, this, [this] { place(); });
        QObject::connect(&m_anim, &QVariantAnimation::finished, this, [this] {
            // finished is also emitted after the entry, when the toast has to stay.
            if (m_leaving) {
                hide();
                deleteLater(); // removes only this toast's entry
            }
        });
        m_anim.start();
        m_timer = timers.create();
        m_timer->setSingleShot(true);
        QObject::connect(m_timer.get(), &Timer::timeout, this, [this] { dismiss(); });
        // The 3 seconds include the 300 ms entry, which leaves about 2.7 seconds at rest.
        m_timer->start(3000);
        window->installEventFilter(this);
    }
    void dismiss()
    {
        if (m_leaving)
            return;
        m_leaving = true;
        m_timer->stop();
        // Reversing a running entry turns it round from where it is: dismissed 100 ms in, the
        // toast takes 100 ms to leave. At rest the animation has stopped and has to be started
        // again, from its end.
        m_anim.setDirection(QAbstractAnimation::Backward);
        if (m_anim.state() != QAbstractAnimation::Running)
            m_anim.start();
    }
    [[nodiscard]] QLabel* text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRgb fill = m_tone == Tone::error ? 0xFFB71C1C : m_tone == Tone::neutral ? 0xFF323232 : 0xFF2E7D32;
        p.setBrush(withOpacity(QColor::fromRgba(fill), 0.92));
        const bool wide = ResponsiveInfo::fromWidth(parentWidget()->width()).isWide();
        const double r = wide ? 20 : 5;
        p.drawRoundedRect(rect(), r, r);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The label does not handle mouse events, so they reach the toast in its own coordinates.
        // A release up to 6 px outside the label still counts.
        if (m_close->geometry().adjusted(-6, -6, 6, 6).contains(e->position().toPoint()))
            dismiss();
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == parentWidget() && e->type() == QEvent::Resize)
            place();
        return QWidget::eventFilter(o, e);
    }

private:
    // Sets the geometry from the window's size and the animation's value; called at creation, on
    // animation frames and when the window is resized.
    void place()
    {
        QWidget* win = parentWidget();
        const bool wide = ResponsiveInfo::fromWidth(win->width()).isWide();
        const int side = wide ? int(win->width() * 0.30) : 5;
        const int top = wide ? int(win->height() * 0.03) : 0;
        const int w = win->width() - 2 * side;
        // The message wraps, so the height depends on the width; the layout's minimum height is
        // the floor.
        const int h = std::max(layout()->heightForWidth(w), layout()->minimumSize().height());
        // Once the entry is over, a resize must keep the toast at its resting place, so the end
        // value applies. A toast that is leaving keeps the current value, even when the animation
        // has stopped at 0.
        const double t = m_anim.state() == QAbstractAnimation::Stopped && !m_leaving ? m_anim.endValue().toDouble()
                                                                                     : m_anim.currentValue().toDouble();
        // In a wide 1000 by 800 window, side is 300, top is 24 and w is 400. With h = 48 the toast
        // moves from y = -24 through 0 at t = 0.5 to 24.
        setGeometry(side, int(top - h * (1 - t)), w, h);
    }
    Tone m_tone;
    bool m_leaving = false;
    QLabel* m_text;
    QLabel* m_close;
    QVariantAnimation m_anim;
    std::unique_ptr<Timer> m_timer;
};
} // namespace

// Adds a toast without removing earlier ones; the newest is raised above them, and each keeps its
// own timer. A null timers falls back to the factory of the context's environment.
void showCustomSnackBarOverlay(QWidget* context, const QString& message, bool isError, TimerFactory* timers)
{
    auto* t = new ToastOverlay(context->window(), message, isError ? ToastOverlay::Tone::error : ToastOverlay::Tone::success,
                               timers ? *timers : kitEnv(context)->timers());
    t->setObjectName(QStringLiteral("tavrinToast"));
    t->show();
    t->raise();
}

namespace {
void replaceToasts(QWidget* context, const QString& message, ToastOverlay::Tone tone, TimerFactory* timers)
{
    QWidget* window = context->window();
    // The toasts showing go at once, without their exit: the new one takes their place.
    for (QWidget* old : window->findChildren<QWidget*>(QStringLiteral("tavrinToast"), Qt::FindDirectChildrenOnly))
        if (dynamic_cast<ToastOverlay*>(old)) {
            // deleteLater() leaves the old toast among the window's children for a while; without
            // its name, the next search no longer finds it.
            old->setObjectName(QString());
            old->hide();
            old->deleteLater();
        }
    auto* t = new ToastOverlay(window, message, tone, timers ? *timers : kitEnv(context)->timers());
    t->setObjectName(QStringLiteral("tavrinToast"));
    t->show();
    t->raise();
}
} // namespace

void showNeutralToast(QWidget* context, const QString& message, TimerFactory* timers)
{
    replaceToasts(context, message, ToastOverlay::Tone::neutral, timers);
}

void showErrorToastReplacing(QWidget* context, const QString& message, TimerFactory* timers)
{
    replaceToasts(context, message, ToastOverlay::Tone::error, timers);
}

// ---- progress dialog ----

ModalRoute* ProgressDialog::showLoading(QWidget* context)
{
    auto* body = new QWidget;
    auto* l = new QVBoxLayout(body);
    auto* spinner = new AppSpinner(70, 4, themeOf(context).scheme.primary);
    l->addWidget(spinner, 0, Qt::AlignCenter);
    // The function recomputes the 100 by 100 box from the rectangle it is given. For 1000 by 800
    // at the origin, center() is (499, 399), so the box starts at (449, 349).
    ModalRoute* r = ModalNavigator::of(context)->push(body, [](const QRect& win, const QWidget*) {
        return QRect(win.center().x() - 50, win.center().y() - 50, 100, 100);
    });
    r->setBarrierColor(withOpacity(themeOf(context).scheme.outline, 0.3));
    // The barrier is set not to dismiss the dialog, so the caller needs the returned route to end
    // the loading state.
    r->setBarrierDismissible(false);
    return r;
}

// ---- banner ----

KavBanner::KavBanner(const QString& message, KavBannerTone, AppIcon icon, QWidget* action, QWidget* parent)
    : QWidget(parent), m_action(action), m_icon(icon)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    auto* ic = new QLabel;
    ic->setTextFormat(Qt::PlainText);
    ic->setObjectName(QStringLiteral("bannerIcon"));
    row->addWidget(ic, 0, Qt::AlignTop);
    auto* text = new QLabel(message);
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(QStringLiteral("bannerText"));
    text->setWordWrap(true);
    row->addWidget(text, 1);
    // The action is optional; adding it to the row makes it a child of the banner.
    if (action)
        row->addWidget(action, 0, Qt::AlignTop);
    // The labels must have their names by now, because restyle() looks them up by name and uses
    // them without a null check.
    restyle();
}

// Reapplies whatever depends on the theme or the layout direction. The message itself is set once,
// in the constructor.
void KavBanner::restyle()
{
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    auto* ic = findChild<QLabel*>(QStringLiteral("bannerIcon"));
    ic->setPixmap(iconPixmap(m_icon, 16, s.error, 2, devicePixelRatioF()));
    auto* text = findChild<QLabel*>(QStringLiteral("bannerText"));
    text->setFont(t.font(TextRole::bodySmall));
    setLabelColor(text, s.onErrorContainer.isValid() ? s.onErrorContainer : s.onError);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    text->setAlignment(Qt::AlignAbsolute | Qt::AlignTop | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    update();
}

bool KavBanner::event(QEvent* e)
{
    // Polish arrives before the first show, when the banner normally has its final parent, so the
    // theme is looked up again then.
    if (e->type() == QEvent::Polish || e->type() == QEvent::PaletteChange || e->type() == QEvent::LayoutDirectionChange)
        restyle();
    if (e->type() == QEvent::Paint) {
        const ColorScheme& s = themeOf(this).scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(withOpacity(s.errorContainer.isValid() ? s.errorContainer : s.error, 0.35));
        p.setPen(QPen(withOpacity(s.error, 0.35), 1));
        // A 1 px pen is centred on its path. The half-pixel inset keeps the border within the
        // widget and on whole pixels.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        return true;
    }
    return QWidget::event(e);
}

// Only hosts the page, edge to edge, and takes it as a child through the layout. A null page
// leaves the widget empty.
AppUpgradeAlert::AppUpgradeAlert(QWidget* page, QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (page)
        l->addWidget(page);
}

} // namespace tavrin::ui
