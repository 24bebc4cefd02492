/*
 * Draws and lays out the small building blocks that order screens are put together from: glyphs,
 * chips, labelled fields, day dividers, placeholders and table columns. Widgets read theme,
 * language and time from the environment found through the widget tree, and the ones that paint
 * themselves measure with the same fonts they paint with. Chips and day dividers get their icons
 * from one glyph painter. Plain functions next to them turn orders into list entries and answer
 * paging questions. Two things depend on call order: orders must arrive sorted for grouping, and
 * table columns are evened out only after their rows are added.
 */
#include "features/orders/view/components/order_components.h"

#include "core/time/clock.h"
#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/common/app_copyable_text.h"
#include "core/utils/widgets/common/lottie_view.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "core/utils/widgets/skeleton/app_skeleton.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::orders {

namespace {

// Holds an environment's ticker for as long as the environment lives, on the time source the
// environment had when it was made.
class TickerHolder : public QObject {
public:
    // The environment becomes the QObject parent and so deletes the holder. The addresses of its
    // timers and clock are kept beside the ticker so that a later lookup can tell whether the
    // environment still uses the same ones.
    TickerHolder(ui::KitEnvironment* env)
        : QObject(env), timers(&env->timers()), clock(&env->clock()), ticker(env->timers(), env->clock())
    {
        setObjectName(QString::fromLatin1(kName));
    }
    // The lookup finds the holder by this name among the environment's direct children, so no
    // other direct child may carry it.
    static constexpr const char* kName = "orderFlagTicker";
    const TimerFactory* timers;
    const Clock* clock;
    OrderFlagTicker ticker;
};

const ui::ColorScheme& schemeOf(const QWidget* w) { return ui::themeOf(w).scheme; }

QLabel* plainLabel(const QString& text, ui::TextRole role, const QColor& color, const QWidget* styleFrom,
                   QWidget* parent = nullptr)
{
    // The theme is looked up through styleFrom, not through parent, because parent may be null.
    // Plain text format keeps markup characters in a message visible as typed instead of being
    // rendered.
    auto* l = ui::makeLabel(text, ui::themeOf(styleFrom).style(role), color, parent);
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QWidget* illustration(const QString& asset, const QColor& primary, const QColor& secondary, QWidget* parent)
{
    // The two colours replace colours in the animation, so one asset can serve different themes
    // and states.
    auto* anim = new ui::LottieView(asset, 100, true, parent);
    anim->setColorOverrides(ui::ColorLottieDelegates::of(primary, secondary));
    return anim;
}

} // namespace

// The clock is read once per call, so all strings formatted from one context agree on what "now"
// is. Make a new context for a later rebuild instead of keeping an old one, or relative dates go
// stale.
FormatContext formatContextFor(const QWidget* w)
{
    const ui::KitEnvironment* env = ui::kitEnv(w);
    return FormatContext{env->isAr(), env->clock().now()};
}

// Gives widgets of one environment a shared ticker, made on first request. The reference stays
// valid until the environment is destroyed, because holders are removed only as its children.
OrderFlagTicker& orderFlagTickerFor(const QWidget* w)
{
    ui::KitEnvironment* env = ui::kitEnv(w);
    if (auto* holder = env->findChild<TickerHolder*>(QString::fromLatin1(TickerHolder::kName), Qt::FindDirectChildrenOnly)) {
        // Compares addresses, not values: the ticker is bound to these exact objects, so a
        // replaced clock or timer factory calls for a new ticker.
        if (holder->timers == &env->timers() && holder->clock == &env->clock())
            return holder->ticker;
        // The environment's time source was swapped: the cards listening to the old ticker keep it
        // (they remove themselves from it), new cards get one on the current source.
        holder->setObjectName(QString());
    }
    return (new TickerHolder(env))->ticker;
}

QPixmap orderGlyphPixmap(OrderGlyph g, int size, const QColor& color, qreal dpr)
{
    // The pixmap is allocated in device pixels: size 14 at a ratio of 1.5 gives 21 by 21. The
    // ratio must be set before the painter starts, since it lets the code below draw in logical
    // units.
    QPixmap pm(int(size * dpr), int(size * dpr));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, size, size);
    const double u = size / 24.0;
    QPen pen(color, 1.7 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // At scale 1.0 the body spans 3 to 17 across and 6 to 20 down, with the lid seam at 10. That
    // leaves the top right free for the small clock or the arrow. The scale changes only the
    // body's sides, not its origin, corner radius or lid height.
    auto parcel = [&](double scale) {
        // A box seen from the front with its lid seam.
        const QRectF r(3 * u, 6 * u, 14 * u * scale, 14 * u * scale);
        p.drawRoundedRect(r, 1.5 * u, 1.5 * u);
        p.drawLine(QPointF(r.left(), r.top() + 4 * u), QPointF(r.right(), r.top() + 4 * u));
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.top() + 4 * u));
    };
    switch (g) {
    case OrderGlyph::parcelClock: {
        parcel(1.0);
        p.setBrush(QColor(Qt::transparent));
        p.drawEllipse(QPointF(17.5 * u, 7 * u), 4.5 * u, 4.5 * u);
        p.drawLine(QPointF(17.5 * u, 7 * u), QPointF(17.5 * u, 4.8 * u));
        p.drawLine(QPointF(17.5 * u, 7 * u), QPointF(19.2 * u, 7 * u));
        break;
    }
    case OrderGlyph::clock:
        p.setBrush(QColor(Qt::transparent));
        p.drawEllipse(QPointF(12 * u, 12 * u), 9 * u, 9 * u);
        p.drawLine(QPointF(12 * u, 12 * u), QPointF(12 * u, 6.5 * u));
        p.drawLine(QPointF(12 * u, 12 * u), QPointF(16 * u, 14 * u));
        break;
    case OrderGlyph::parcelDown:
        parcel(1.0);
        // The arrow stands at 19.5, clear of the parcel's right edge at 17; both head strokes end
        // at the shaft's tip.
        p.drawLine(QPointF(19.5 * u, 2.5 * u), QPointF(19.5 * u, 10 * u));
        p.drawLine(QPointF(16.8 * u, 7.5 * u), QPointF(19.5 * u, 10 * u));
        p.drawLine(QPointF(22.2 * u, 7.5 * u), QPointF(19.5 * u, 10 * u));
        break;
    case OrderGlyph::calendar:
        ui::paintGlyph(p, ui::Glyph::calendar, box, color);
        break;
    case OrderGlyph::card:
        p.drawRoundedRect(QRectF(2.5 * u, 5.5 * u, 19 * u, 13 * u), 2 * u, 2 * u);
        p.drawLine(QPointF(2.5 * u, 9.5 * u), QPointF(21.5 * u, 9.5 * u));
        p.drawLine(QPointF(6 * u, 14.5 * u), QPointF(10 * u, 14.5 * u));
        break;
    case OrderGlyph::cash:
        ui::paintGlyph(p, ui::Glyph::banknotes, box, color);
        break;
    case OrderGlyph::box: {
        // A hexagon forms the outline; the three lines drawn after it meet at (12, 11) and split
        // it into a top and two side faces. Moving that point means changing all three lines.
        QPainterPath path;
        path.moveTo(12 * u, 3 * u);
        path.lineTo(20 * u, 7 * u);
        path.lineTo(20 * u, 17 * u);
        path.lineTo(12 * u, 21 * u);
        path.lineTo(4 * u, 17 * u);
        path.lineTo(4 * u, 7 * u);
        path.closeSubpath();
        p.drawPath(path);
        p.drawLine(QPointF(4 * u, 7 * u), QPointF(12 * u, 11 * u));
        p.drawLine(QPointF(20 * u, 7 * u), QPointF(12 * u, 11 * u));
        p.drawLine(QPointF(12 * u, 11 * u), QPointF(12 * u, 21 * u));
        break;
    }
    case OrderGlyph::tree:
        // The crossbar's ends, 5.5 and 18.5, are the centres of the two lower boxes (2.5 + 3 and
        // 15.5 + 3), and the vertical strokes start and stop on box edges. Shift a box and its
        // connector has to move with it.
        p.drawRoundedRect(QRectF(9 * u, 2.5 * u, 6 * u, 5 * u), 1 * u, 1 * u);
        p.drawRoundedRect(QRectF(2.5 * u, 16.5 * u, 6 * u, 5 * u), 1 * u, 1 * u);
        p.drawRoundedRect(QRectF(15.5 * u, 16.5 * u, 6 * u, 5 * u), 1 * u, 1 * u);
        p.drawLine(QPointF(12 * u, 7.5 * u), QPointF(12 * u, 12 * u));
        p.drawLine(QPointF(5.5 * u, 12 * u), QPointF(18.5 * u, 12 * u));
        p.drawLine(QPointF(5.5 * u, 12 * u), QPointF(5.5 * u, 16.5 * u));
        p.drawLine(QPointF(18.5 * u, 12 * u), QPointF(18.5 * u, 16.5 * u));
        break;
    case OrderGlyph::truck:
        ui::paintGlyph(p, ui::Glyph::truck, box, color);
        break;
    case OrderGlyph::items:
        ui::paintGlyph(p, ui::Glyph::list, box, color);
        break;
    }
    return pm;
}

// --- placeholders

EmptyDetail::EmptyDetail(QWidget* parent) : QWidget(parent)
{
    const auto& s = schemeOf(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 24, 24, 24);
    col->setSpacing(12);
    // This stretch and the one at the end share the spare height equally, which keeps the block
    // centred vertically.
    col->addStretch();
    col->addWidget(illustration(QStringLiteral("assets/icons/doodle_empty_order_box.json"), s.primary, s.secondary, this),
                   0, Qt::AlignHCenter);
    auto* title = plainLabel(ui::tx(this, "No Order Selected", "لم يتم تحديد طلب"), ui::TextRole::titleMedium,
                             s.onSurface, this, this);
    title->setAlignment(Qt::AlignCenter);
    auto* message = plainLabel(ui::tx(this, "Select order from orders list to view the detailed information's",
                                      "حدد طلبًا من قائمة الطلبات لعرض المعلومات التفصيلية"),
                               ui::TextRole::bodyMedium, s.onSurfaceVariant, this, this);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    col->addWidget(title);
    col->addWidget(message);
    col->addStretch();
}

EmptyList::EmptyList(bool isSearching, QWidget* parent) : QWidget(parent)
{
    const auto& s = schemeOf(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(12);
    col->addStretch();
    col->addWidget(illustration(QStringLiteral("assets/icons/doodle_empty_list.json"), s.onSurface, s.primary, this), 0,
                   Qt::AlignHCenter);
    // The search flag only picks the wording: an empty search result and an empty list otherwise
    // look the same.
    m_message = plainLabel(isSearching ? ui::tx(this, "couldn't find any results matching your search",
                                                "لم نعثر على أي نتائج مطابقة لبحثك")
                                       : ui::tx(this, "No orders to display", "لا توجد طلبات لعرضها"),
                           ui::TextRole::bodyMedium, s.outline, this, this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    col->addWidget(m_message);
    col->addStretch();
}

// Picks the text in the wanted language, then the other language, then a generic line, so the
// result is never blank. Trimming only decides whether a text counts as empty; the text itself is
// returned untrimmed. With arabic set, ar = "  " and en = " Timeout ", the result is " Timeout "
// with its spaces.
QString ListErrorView::messageFor(const Failure& failure, bool arabic)
{
    const L10nText& m = failure.exception.message();
    const QString own = (arabic ? m.ar : m.en).trimmed();
    const QString other = (arabic ? m.en : m.ar).trimmed();
    if (!own.isEmpty())
        return arabic ? m.ar : m.en;
    if (!other.isEmpty())
        return arabic ? m.en : m.ar;
    return arabic ? QStringLiteral("حدث خطأ ما !") : QStringLiteral("Something went wrong!");
}

// The failure is only read for its message while the view is built. The retry callback is moved
// into the button, so it must own or outlive whatever it captures.
ListErrorView::ListErrorView(const Failure& failure, std::function<void()> onRetry, QWidget* parent) : QWidget(parent)
{
    const auto& s = schemeOf(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(12);
    col->addStretch();
    col->addWidget(illustration(QStringLiteral("assets/icons/doodle_error.json"), s.onSurface, s.error, this), 0,
                   Qt::AlignHCenter);
    m_message = plainLabel(messageFor(failure, ui::kitEnv(this)->isAr()), ui::TextRole::bodyMedium, s.outline, this, this);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    col->addWidget(m_message);
    m_retry = new ui::AppActionButton(ui::tx(this, "Re-try", "إعادة المحاولة"), this);
    m_retry->setButtonStyle(ui::AppButtonStyles::secondary());
    m_retry->setOnPressed(std::move(onRetry));
    col->addWidget(m_retry, 0, Qt::AlignHCenter);
    col->addStretch();
}

// --- skeleton

namespace {

// A rounded card frame for the placeholder (outlined in the desktop form).
class SkeletonCardFrame : public QWidget {
public:
    SkeletonCardFrame(bool outlined, QWidget* parent) : QWidget(parent), m_outlined(outlined) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& s = schemeOf(this);
        p.setBrush(ui::AppSurfacesContext::surfaces(this).card);
        p.setPen(m_outlined ? QPen(ui::withOpacity(s.outlineVariant, 0.5), 1) : QPen(Qt::NoPen));
        // A 1 px pen is centred on its path, so the rectangle is drawn in by half a pixel;
        // otherwise the outer half of the outline would fall outside the widget and be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    bool m_outlined;
};

} // namespace

QWidget* orderCardSkeleton(bool compact, QWidget* parent)
{
    auto* card = new SkeletonCardFrame(!compact, parent);
    card->setObjectName(compact ? QStringLiteral("orderCardSkeletonCompact") : QStringLiteral("orderCardSkeleton"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(12, 12, 12, 12);
    col->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(ui::AppSkeleton::box(40, 40, std::nullopt, 10));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(6);
    lines->addWidget(ui::AppSkeleton::line(14, 110));
    lines->addWidget(ui::AppSkeleton::line(12, 150));
    top->addLayout(lines);
    top->addStretch();
    top->addWidget(ui::AppSkeleton::box(24, compact ? 64 : 96, std::nullopt, 12));
    // The row's widgets were made without a parent. Adding the row to the card's column reparents
    // them, including those in the nested column, so the card then owns them.
    col->addLayout(top);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    const int pills = compact ? 2 : 3;
    // The pills grow by 10 each, 70 and 80 in the compact form and 70, 80 and 90 otherwise, so
    // they look like chips with different labels.
    for (int i = 0; i < pills; ++i)
        chips->addWidget(ui::AppSkeleton::box(24, 70 + 10 * i, std::nullopt, 12));
    chips->addStretch();
    if (compact)
        chips->addWidget(ui::AppSkeleton::line(12, 72));
    col->addLayout(chips);
    return card;
}

// --- chip

OrderChip::OrderChip(QString label, ChipColors colors, Options options, QWidget* parent)
    : QWidget(parent), m_label(std::move(label)), m_colors(std::move(colors)), m_opt(options)
{
    // Maximum lets a layout squeeze the chip below its size hint but not stretch it past the hint;
    // the height cannot change. The accessible name keeps the full label even when the painted one
    // is cut short.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setAccessibleName(m_label);
}

// Measuring, eliding and painting all take the font from here. It is worked out on each call from
// the current window width, so a change of width class also needs a new layout pass, which
// eventFilter asks for.
QFont OrderChip::labelFont() const
{
    const auto role = ui::isCompactWidth(ui::windowWidth(this)) ? ui::TextRole::labelSmall : ui::TextRole::labelMedium;
    return ui::themeOf(this).style(role).withHeight(1.2).font();
}

// An explicit alpha wins over the theme. Without one, a dark theme uses a 22% wash of the
// foreground, and a light theme uses the palette's own background.
QColor OrderChip::backgroundColor() const
{
    if (m_opt.backgroundAlpha)
        return ui::withOpacity(m_colors.foreground, *m_opt.backgroundAlpha);
    return ui::themeOf(this).isDark() ? ui::withOpacity(m_colors.foreground, 0.22) : m_colors.background;
}

// Adds insets, text and, if there is an icon, its size plus a gap of 4. With side insets of 8,
// text 50.3 wide and an icon of 14: 16 + 51 + 18 = 85, and one spare pixel makes 86. The spare
// pixel keeps rounding from eliding a label that should fit.
QSize OrderChip::sizeHint() const
{
    const QFontMetricsF fm(labelFont());
    double w = m_opt.insets.left() + m_opt.insets.right() + std::ceil(fm.horizontalAdvance(m_label));
    if (m_opt.icon)
        w += m_opt.iconSize + 4;
    const double h = m_opt.insets.top() + m_opt.insets.bottom() + std::max(std::ceil(fm.height()), m_opt.iconSize);
    return {int(std::ceil(w)) + 1, int(std::ceil(h))};
}

QSize OrderChip::minimumSizeHint() const
{
    const QSize full = sizeHint();
    // The icon and an ellipsis stay when the row is short of room.
    const QFontMetricsF fm(labelFont());
    double w = m_opt.insets.left() + m_opt.insets.right() + fm.horizontalAdvance(QStringLiteral("…")) + 2;
    if (m_opt.icon)
        w += m_opt.iconSize + 4;
    // A very short label can be narrower than an ellipsis, so the minimum is capped at the full
    // width to keep it from exceeding the size hint.
    return {std::min(full.width(), int(std::ceil(w))), full.height()};
}

bool OrderChip::event(QEvent* e)
{
    // The label's type follows the window across 920: watch the window, not only this chip.
    if (e->type() == QEvent::Show || e->type() == QEvent::ParentChange) {
        // A chip is often built before it is placed in a window, and may later move to another
        // one. On each show or parent change the filter is taken off the old window and put on the
        // new one. A chip that is its own window gets no filter.
        QWidget* w = window();
        if (w != m_window) {
            if (m_window)
                m_window->removeEventFilter(this);
            m_window = w;
            if (w && w != this)
                w->installEventFilter(this);
        }
        // Records the width class as of now, so the next window resize is compared with the
        // current state and not with one from before the move.
        m_compactFont = ui::isCompactWidth(ui::windowWidth(this));
    }
    return QWidget::event(e);
}

// Dragging a window fires many resizes, but only one that crosses the limit changes the font: 1000
// to 930 does nothing, 930 to 910 does. Then updateGeometry makes the layout ask for the new hint,
// and update repaints even if the chip's size stays the same. The event is passed on, not
// consumed.
bool OrderChip::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_window && e->type() == QEvent::Resize) {
        const bool compact = ui::isCompactWidth(ui::windowWidth(this));
        if (compact != m_compactFont) {
            m_compactFont = compact;
            updateGeometry();
            update();
        }
    }
    return QWidget::eventFilter(o, e);
}

// Takes off the same insets, icon and gap that sizeHint adds, so the two must change together. A
// chip 86 wide with side insets of 8 and an icon of 14 has 52 left, enough for text of 50.3.
// Negative room counts as zero, and the extra 0.5 absorbs rounding.
QString OrderChip::shownText() const
{
    double room = width() - m_opt.insets.left() - m_opt.insets.right();
    if (m_opt.icon)
        room -= m_opt.iconSize + 4;
    return QFontMetricsF(labelFont()).elidedText(m_label, Qt::ElideRight, std::max(0.0, room) + 0.5);
}

void OrderChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(backgroundColor());
    p.drawRoundedRect(QRectF(rect()), 7, 7);
    const QRectF inner = QRectF(rect()).marginsRemoved(m_opt.insets);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // x is the edge where the next item starts and moves inwards from the reading side. For a
    // width of 86, side insets of 8 and an icon of 14, left to right puts the icon at 8 to 22 and
    // the text from 26; right to left puts the icon at 64 to 78 and the text between 8 and 60.
    double x = rtl ? inner.right() : inner.left();
    if (m_opt.icon) {
        const double s = m_opt.iconSize;
        const QRectF iconBox(rtl ? x - s : x, inner.center().y() - s / 2, s, s);
        p.drawPixmap(iconBox.toRect(), orderGlyphPixmap(*m_opt.icon, int(s), m_colors.foreground, devicePixelRatioF()));
        x += rtl ? -(s + 4) : s + 4;
    }
    const QRectF textBox = rtl ? QRectF(inner.left(), inner.top(), x - inner.left(), inner.height())
                               : QRectF(x, inner.top(), inner.right() - x + 1, inner.height());
    p.setFont(labelFont());
    p.setPen(m_colors.foreground);
    p.drawText(textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::TextSingleLine, shownText());
}

// --- fields

OrderField::OrderField(const QString& label, QWidget* child, QWidget* parent) : QWidget(parent), m_child(child)
{
    const auto& s = schemeOf(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    m_label = plainLabel(label, ui::TextRole::labelSmall, s.onSurfaceVariant, this, this);
    col->addWidget(m_label);
    child->setParent(this);
    // Only a label still on the default font gets the small body font; a font the caller set
    // beforehand is kept.
    if (auto* l = qobject_cast<QLabel*>(child); l && l->font() == QFont())
        l->setFont(ui::themeOf(this).font(ui::TextRole::bodySmall));
    col->addWidget(child);
}

OrderField* textOrderField(const QString& label, const QString& text, QWidget* parent)
{
    auto* value = new QLabel(text);
    value->setTextFormat(Qt::PlainText);
    value->setTextInteractionFlags(Qt::NoTextInteraction);
    value->setWordWrap(true);
    auto* field = new OrderField(label, value, parent);
    // Set after the field is built because the constructor gives an untouched label its own
    // default font, which this has to replace. By now the theme can also be looked up through the
    // field.
    value->setFont(ui::themeOf(field).style(ui::TextRole::labelMedium).withHeight(1.3).font());
    ui::setLabelColor(value, schemeOf(field).onSurface);
    return field;
}

CopyableField::CopyableField(const QString& label, const QString& value, QWidget* parent)
    : OrderField(label, new ui::AppCopyableText(value), parent)
{
    // The value widget is created in the initializer list and handed to the base, so it can be
    // styled only here, once the base constructor has stored it.
    child()->setFont(ui::themeOf(this).style(ui::TextRole::labelMedium).withHeight(1.3).font());
}

// --- day divider

OrderDayDivider::OrderDayDivider(QString label, bool compact, QWidget* parent)
    : QWidget(parent), m_label(std::move(label)), m_compact(compact)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(m_label);
}

QSize OrderDayDivider::sizeHint() const
{
    const QFontMetricsF fm(ui::themeOf(this).font(ui::TextRole::labelSmall));
    // The band fits the taller of the text and the 14 px icon, plus 12 of padding. Text 13 high
    // gives 14 + 12 = 26, and the widget is then 32 high in the compact form and 28 otherwise. The
    // extra 6 or 2 is left unpainted below the band as spacing.
    const int band = int(std::ceil(std::max(fm.height(), 14.0))) + 12;
    return {int(fm.horizontalAdvance(m_label)) + 40, band + (m_compact ? 6 : 2)};
}

void OrderDayDivider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = schemeOf(this);
    const QColor tint = s.primaryContainer.isValid() ? s.primaryContainer : s.primary;
    const QFont font = ui::themeOf(this).font(ui::TextRole::labelSmall);
    const QFontMetricsF fm(font);
    // Must match the band height in sizeHint, or the band would be clipped or the gap below it
    // would change.
    const double bandH = std::ceil(std::max(fm.height(), 14.0)) + 12;
    const QRectF band(0, 0, width(), bandH);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::withOpacity(tint, 0.2));
    p.drawRect(band);
    const double textW = fm.horizontalAdvance(m_label);
    // Icon, gap and text are centred as one group. In a width of 300 with text 80 wide, the total
    // is 100 and start is 100: left to right the icon is at 100 and the text at 120, right to left
    // the text is at 100 and the icon at 186.
    const double total = 14 + 6 + textW;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double start = (width() - total) / 2;
    const double iconX = rtl ? start + total - 14 : start;
    const double textX = rtl ? start : start + 20;
    p.drawPixmap(QRectF(iconX, band.center().y() - 7, 14, 14).toRect(),
                 orderGlyphPixmap(OrderGlyph::calendar, 14, s.primary, devicePixelRatioF()));
    p.setFont(font);
    p.setPen(s.primary);
    p.drawText(QRectF(textX, 0, textW + 1, bandH), Qt::AlignVCenter | Qt::TextSingleLine, m_label);
}

// --- grouping and page meta

std::vector<OrderListEntry> groupOrdersByDay(const FormatContext& ctx, const QList<OrderPtr>& orders)
{
    std::vector<OrderListEntry> out;
    std::optional<QString> last;
    for (const OrderPtr& o : orders) {
        // Null orders are dropped before their label is worked out, so they leave neither a card
        // nor a divider behind.
        if (!o)
            continue;
        const QString label = orderDayLabel(o->createdAt, ctx);
        // last starts without a value, which differs from any label, so the first order always
        // gets a divider.
        if (label != last) {
            out.emplace_back(DayDividerEntry{label});
            last = label;
        }
        out.emplace_back(OrderCardEntry{o});
    }
    return out;
}

// No page meta means nothing more to load. Order paging tracks orders and sub-orders separately,
// and the combined list has more while either one does. Other kinds of page meta cannot tell
// datasets apart, so their general answer is used.
bool hasMoreForDataset(const PageMeta* meta, OrderDataset dataset)
{
    if (!meta)
        return false;
    if (const auto* m = dynamic_cast<const OrderPaginationEntity*>(meta)) {
        switch (dataset) {
        case OrderDataset::orders:
            return m->hasMoreForDataset(QStringLiteral("orders"));
        case OrderDataset::subOrders:
            return m->hasMoreForDataset(QStringLiteral("subOrders"));
        case OrderDataset::all:
            return m->hasMoreForDataset(QStringLiteral("orders")) || m->hasMoreForDataset(QStringLiteral("subOrders"));
        }
    }
    return meta->hasMore();
}

// An absent value means the total is unknown, which callers must keep apart from a total of zero.
// For the combined list the meta is asked under its own key; the two separate totals are not added
// here.
std::optional<qint64> totalForDataset(const PageMeta* meta, OrderDataset dataset)
{
    if (!meta)
        return std::nullopt;
    if (const auto* m = dynamic_cast<const OrderPaginationEntity*>(meta)) {
        switch (dataset) {
        case OrderDataset::orders:
            return m->totalForDataset(QStringLiteral("orders"));
        case OrderDataset::subOrders:
            return m->totalForDataset(QStringLiteral("subOrders"));
        case OrderDataset::all:
            return m->totalForDataset(QStringLiteral("all"));
        }
    }
    // The other page metas of the app carry no total.
    return std::nullopt;
}

// ---- table columns

void TableColumns::addRow(QHBoxLayout* row, const QList<QWidget*>& cells)
{
    for (int i = 0; i < cells.size() && i < m_columns.size(); ++i) {
        // A null cell becomes an empty widget, so that the cells after it stay under their own
        // headings.
        QWidget* cell = cells[i] ? cells[i] : new QWidget;
        const Column& c = m_columns[i];
        if (c.fixedWidth > 0) {
            cell->setFixedWidth(c.fixedWidth);
            row->addWidget(cell);
        } else {
            // The share alone sizes the cell: what it holds only sets the column's minimum.
            cell->setSizePolicy(QSizePolicy::Ignored, cell->sizePolicy().verticalPolicy());
            row->addWidget(cell, c.share);
        }
        m_cells[i] << cell;
    }
}

// Call this after the last addRow. Rows are separate layouts that know nothing of each other, so a
// wide cell in one would push its column out of line. Each share-based column therefore gets its
// widest minimum in all rows: cells needing 40, 65 and 50 all get 65. Rows added later are not
// covered until it runs again.
void TableColumns::finish()
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].fixedWidth > 0)
            continue;
        int widest = 0;
        // The cells are held as guarded pointers, so a row deleted since it was added is skipped
        // instead of being read.
        for (const QPointer<QWidget>& cell : std::as_const(m_cells[i]))
            if (cell)
                widest = std::max(widest, cell->minimumSizeHint().width());
        for (const QPointer<QWidget>& cell : std::as_const(m_cells[i]))
            if (cell)
                cell->setMinimumWidth(widest);
    }
}

} // namespace tavrin::orders
