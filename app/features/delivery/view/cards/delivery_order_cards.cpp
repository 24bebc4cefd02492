/*
 * Provides the cards of the delivery list and the small parts they are made of, several of which
 * the detail cards use too. DeliveryCardFrame paints the surface, the status strip and the
 * selection; the order card derives from it and the group card stacks several of them. An order
 * card is built once as an empty shell and then bound to one order after another, while a group
 * card replaces its whole content at each bind. Names and addresses are picked by the screen's
 * language when texts are set, and the custom painting mirrors itself for right-to-left screens.
 * The time-left pill renews itself each second from the clock it was given.
 */
#include "features/delivery/view/cards/delivery_order_cards.h"

#include "core/time/clock.h"
#include "core/utils/json_reader.h"
#include "core/utils/layout/app_motion.h"
#include "core/utils/layout/app_tween.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/common/layout_helpers.h"
#include "features/delivery/view/components/delivery_status_style.h"
#include "features/delivery/view/list/delivery_list_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::delivery {

namespace {

QString lang(const QWidget* w) { return ui::kitEnv(w)->languageCode(); }
// Decodes both texts as UTF-8, which the Arabic literals need, and leaves the choice between them
// to the environment.
QString tx(const QWidget* w, const char* en, const char* ar)
{
    return ui::kitEnv(w)->tx(QString::fromUtf8(en), QString::fromUtf8(ar));
}
const ui::ColorScheme& scheme(const QWidget* w) { return ui::kitEnv(w)->theme().scheme; }
QFont roleFont(const QWidget* w, ui::TextRole role) { return ui::kitEnv(w)->theme().style(role).font(); }

// An absent background stays absent in the options, which leaves the chip to decide what it paints
// behind its text.
ui::AppStatusChip::Options tinted(QColor color, std::optional<QColor> background = std::nullopt)
{
    ui::AppStatusChip::Options o;
    o.color = std::move(color);
    o.background = std::move(background);
    return o;
}

// A row of a glyph and a text beside it.
QWidget* glyphLine(QWidget* glyph, QWidget* text, QWidget* parent)
{
    // The callers create the glyph and the text under some other parent. Both are moved into the
    // row here, so they show, hide and get deleted together with it.
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    glyph->setParent(row);
    h->addWidget(glyph);
    text->setParent(row);
    h->addWidget(text, 1);
    return row;
}

// A name that is missing in the asked language comes back as an empty string; no other language is
// tried.
QString nameIn(const QJsonObject& names, const QString& language)
{
    return json::toText(names.value(language)).value_or(QString());
}

// Qt swaps left and right alignment in a right-to-left widget. AlignAbsolute stops that, so the
// side chosen here holds even for a label whose own direction differs from the screen's.
Qt::Alignment startOf(const QWidget* w)
{
    return Qt::AlignAbsolute | (ui::kitEnv(w)->isAr() ? Qt::AlignRight : Qt::AlignLeft);
}

} // namespace

// The plain format shows markup in a name literally: "<b>A</b>" appears with its tags. The parent
// supplies the language and the colours, and a caller that wants another colour sets it
// afterwards.
QLabel* plainText(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setOpenExternalLinks(false);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    // A Latin name on an Arabic screen still starts where the screen's lines start.
    l->setAlignment(startOf(parent) | Qt::AlignVCenter);
    ui::setLabelColor(l, ui::kitEnv(parent)->theme().scheme.onSurface);
    return l;
}

// In Arabic the text is wrapped in a left-to-right isolate and its closing mark, both invisible.
// The result is then two characters longer, 6 instead of 4 for "#A12", so it is meant for display
// and not for comparing.
QString hashed(const QString& reference, const QWidget* on)
{
    const QString text = QLatin1Char('#') + reference;
    // Otherwise the line's direction puts "#" on the far side of a Latin reference.
    return ui::kitEnv(on)->isAr() ? QChar(0x2066) + text + QChar(0x2069) : text;
}

QString pickupName(const Shipping& s, const QString& language) { return nameIn(s.pickupLocation.name, language); }
QString dropoffName(const Shipping& s, const QString& language) { return nameIn(s.dropoffLocation.name, language); }

// The Arabic names are used for exactly "ar" and the English ones for any other language. City
// comes first, then district, in both.
QString addressText(const Address& a, const QString& language)
{
    const bool ar = language == QLatin1String("ar");
    return (ar ? a.city.arabicName : a.city.englishName) + QStringLiteral(" — ")
        + (ar ? a.district.arabicName : a.district.englishName);
}

// The full form is the pickup name followed by its address, as in "Main store, City — District";
// nameOnly stops after the name.
QString sourceText(const Shipping& s, const QString& language, bool nameOnly)
{
    if (nameOnly)
        return pickupName(s, language);
    return pickupName(s, language) + QStringLiteral(", ") + addressText(s.pickupLocation.address, language);
}

// Three forms, tested in this order: the name alone, the name with the address, or by default the
// address alone. nameOnly therefore wins if both flags are set.
QString destText(const Shipping& s, const QString& language, bool nameOnly, bool showName)
{
    if (nameOnly)
        return dropoffName(s, language);
    if (showName)
        return dropoffName(s, language) + QStringLiteral(", ") + addressText(s.dropoffLocation.address, language);
    return addressText(s.dropoffLocation.address, language);
}

// On-site delivery gets the pin; any other method, also one not known here, gets the truck.
ui::Glyph deliveryMethodGlyph(const QString& shippingMethod)
{
    return shippingMethodFromWire(shippingMethod) == ShippingMethod::onSiteDelivery ? ui::Glyph::pin : ui::Glyph::truck;
}

// The two constructors differ just in what they paint. draw() calls the given function before it
// returns, and the lambda holds the icon by value.
DeliveryGlyph::DeliveryGlyph(ui::AppIcon icon, QColor color, int size, QWidget* parent, Backing backing)
    : QLabel(parent), m_icon(icon), m_color(std::move(color))
{
    draw([icon](QPainter& p, const QRectF& r, const QColor& c) { ui::paintIcon(p, icon, r, c); }, size, backing);
}

DeliveryGlyph::DeliveryGlyph(ui::Glyph glyph, QColor color, int size, QWidget* parent, Backing backing)
    : QLabel(parent), m_color(std::move(color))
{
    draw([glyph](QPainter& p, const QRectF& r, const QColor& c) { ui::paintGlyph(p, glyph, r, c); }, size, backing);
}

// Renders the glyph once into a pixmap that the label then shows, so later colour or theme changes
// do not reach it. A backing adds 12 to the size: a 16 glyph on a circle makes a box of 28, with
// the glyph inset by 6, and at a pixel ratio of 2 the pixmap is 56 by 56.
void DeliveryGlyph::draw(const std::function<void(QPainter&, const QRectF&, const QColor&)>& paint, int size, Backing backing)
{
    // The parent's pixel ratio decides how sharp the picture is; without a parent it is drawn at
    // 1.
    const qreal dpr = parentWidget() ? parentWidget()->devicePixelRatioF() : 1.0;
    const int box = backing == Backing::none ? size : size + 12;
    QPixmap pm(QSize(box, box) * dpr);
    // Set before the painter opens, so that all drawing below uses logical sizes. The fill is
    // needed as well, because a new pixmap starts with undefined contents.
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A circle is a faint tint of the glyph's own colour, with the glyph in the full colour on
    // top. A tile is filled with the full colour, so its glyph is painted white further down; in
    // its own colour it would vanish.
    if (backing != Backing::none) {
        QColor back = m_color;
        if (backing == Backing::circle) {
            back.setAlphaF(0.14f);
            p.setBrush(back);
            p.drawEllipse(QRectF(0, 0, box, box));
        } else {
            p.setBrush(back);
            p.drawRoundedRect(QRectF(0, 0, box, box), 8, 8);
        }
    }
    const QRectF inner = backing == Backing::none ? QRectF(0, 0, size, size) : QRectF(6, 6, size, size);
    paint(p, inner, backing == Backing::tile ? QColor(Qt::white) : m_color);
    // The painter has to let go of the pixmap before it is handed to the label.
    p.end();
    setPixmap(pm);
    setFixedSize(box, box);
}

// Limits a text to maxLines. The minimum width of 0 is there so that a long name does not force
// its card to stay wide.
ui::ElidedText* clippedText(const QString& text, int maxLines, QWidget* parent)
{
    using ui::ElidedText;
    auto* t = new ElidedText(text,
                             {.maxLines = maxLines,
                              .lineHeight = ElidedText::LineHeight::spacing,
                              .width = ElidedText::Width::given,
                              .minimumWidth = 0},
                             parent);
    t->setColor(scheme(parent).onSurface);
    return t;
}

// Keeps the label and colour that statusStyle() chose beside the chip made from them. The dense
// form has a smaller dot and tighter padding for use inside a row.
OrderStatusChip::OrderStatusChip(const std::optional<QString>& status, const std::optional<QString>& label, bool dense,
                                 QWidget* parent)
    : QWidget(parent)
{
    const OrderStatusStyle style = statusStyle(lang(parent), label, status);
    m_label = style.label;
    m_color = style.color;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* chip = new ui::AppStatusChip(m_label, tinted(m_color), this);
    auto* dot = new ui::AppPulseDot(m_color, false, dense ? 6 : 7, false, chip);
    chip->setLeading(dot);
    if (dense)
        chip->setPadding(QMarginsF(6, 2, 8, 2));
    row->addWidget(chip);
    // A fixed policy keeps the chip at its natural size, so spare width in a row goes to the text
    // beside it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The label is looked up in the screen's language and may be absent; it is then left to
// statusStyle() to settle the label from the status text.
OrderStatusChip* statusChipOf(const QJsonObject& localizedStatus, bool dense, QWidget* parent)
{
    const QString language = lang(parent);
    const std::optional<QString> shown = json::toText(localizedStatus.value(language));
    return new OrderStatusChip(statusText(localizedStatus), shown, dense, parent);
}

// Stacks the two places in a column and leaves a strip free for the painted rail on the side where
// lines start.
OrderRouteLine::OrderRouteLine(const QString& from, const QString& to, QColor accent, int toLines, QWidget* parent)
    : QWidget(parent), m_accent(std::move(accent))
{
    auto* col = new QVBoxLayout(this);
    const bool rtl = ui::kitEnv(parent)->isAr();
    // The free side follows the screen's language, while railX() goes by the layout direction. The
    // two have to agree, or the rail would be drawn over the texts.
    col->setContentsMargins(rtl ? 0 : kRailWidth + 8, 0, rtl ? kRailWidth + 8 : 0, 0);
    col->setSpacing(4);
    m_from = clippedText(from, 1, this);
    m_from->setObjectName(QStringLiteral("routeFrom"));
    m_from->setFont(roleFont(this, ui::TextRole::bodySmall));
    m_from->setColor(scheme(parent).onSurfaceVariant);
    m_to = clippedText(to, toLines, this);
    m_to->setObjectName(QStringLiteral("routeTo"));
    QFont emphasised = roleFont(this, ui::TextRole::bodyMedium);
    emphasised.setWeight(QFont::DemiBold);
    m_to->setFont(emphasised);
    col->addWidget(m_from);
    col->addWidget(m_to);
}

// The texts are widgets and repaint themselves; the accent is used in paintEvent(), so this widget
// needs an update of its own.
void OrderRouteLine::set(const QString& from, const QString& to, QColor accent)
{
    m_from->setText(from);
    m_to->setText(to);
    m_accent = std::move(accent);
    update();
}

QString OrderRouteLine::from() const { return m_from->text(); }
QString OrderRouteLine::to() const { return m_to->text(); }

// The middle of the free strip. If the strip were 16 wide in a widget of 300, the rail would stand
// at 8, or at 292 from right to left.
qreal OrderRouteLine::railX() const
{
    return layoutDirection() == Qt::RightToLeft ? width() - kRailWidth / 2.0 : kRailWidth / 2.0;
}

// The upper text has a single line, so the middle of its label is the middle of that line. The
// position comes from the layout and is valid once the widget has been laid out.
QPointF OrderRouteLine::startDot() const { return {railX(), m_from->geometry().center().y() + 0.0}; }

// The lower text may wrap, so the dot is tied to its first line and not to the middle of the
// label: with a top of 24 and a line spacing of 20 it stands at 34, however many lines follow.
QPointF OrderRouteLine::endDot() const
{
    const QFontMetricsF fm(m_to->font());
    return {railX(), m_to->geometry().top() + fm.lineSpacing() / 2};
}

// Draws a hollow ring at the start and a filled dot at the end. The line between them stops 5
// short of each centre, the radius of 4 and a gap of 1, so with centres at 10 and 34 it runs from
// 15 to 29.
void OrderRouteLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF a = startDot();
    const QPointF b = endDot();
    const qreal r = 4;
    const QColor line = ui::withOpacity(m_accent, 0.45);
    p.setPen(QPen(line, 1.5));
    p.drawLine(QPointF(a.x(), a.y() + r + 1), QPointF(b.x(), b.y() - r - 1));
    p.setPen(QPen(m_accent, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(a, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(m_accent);
    p.drawEllipse(b, r, r);
}

// Builds one row for each stop, in the order given. Empty parts are left out, except the caption,
// which is added in any case. m_marks and m_captions grow together, one entry for each stop.
DeliveryPointsTimeline::DeliveryPointsTimeline(QList<DeliveryStop> stops, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("deliveryPoints"));
    const auto& sc = scheme(parent);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    for (const DeliveryStop& stop : stops) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        // A set icon wins; the glyph in mark is the fallback for a stop whose icon is none.
        auto* mark = stop.icon != ui::AppIcon::none
                         ? new DeliveryGlyph(stop.icon, sc.primary, 16, this, DeliveryGlyph::Backing::circle)
                         : new DeliveryGlyph(stop.mark, sc.primary, 16, this, DeliveryGlyph::Backing::circle);
        mark->setObjectName(QStringLiteral("stopMark"));
        row->addWidget(mark, 0, Qt::AlignTop);
        m_marks << mark;
        auto* text = new QVBoxLayout;
        text->setSpacing(2);
        auto* top = new QHBoxLayout;
        if (!stop.name.isEmpty()) {
            auto* name = clippedText(stop.name, 2, this);
            name->setObjectName(QStringLiteral("stopName"));
            QFont f = roleFont(this, ui::TextRole::bodyMedium);
            f.setWeight(QFont::DemiBold);
            name->setFont(f);
            top->addWidget(name, 1);
        } else {
            // Without a name the stretch takes its place, so a trailing widget still sits at the
            // far end.
            top->addStretch(1);
        }
        if (stop.trailing) {
            // The timeline becomes the parent of the widget handed in and deletes it with itself,
            // so a trailing widget can serve one stop only.
            stop.trailing->setParent(this);
            top->addWidget(stop.trailing, 0, Qt::AlignTop);
        }
        text->addLayout(top);
        if (!stop.address.isEmpty()) {
            auto* address = clippedText(stop.address, 2, this);
            address->setObjectName(QStringLiteral("stopAddress"));
            address->setFont(roleFont(this, ui::TextRole::bodySmall));
            address->setColor(sc.onSurfaceVariant);
            text->addWidget(address);
        }
        if (!stop.extra.isEmpty()) {
            auto* extra = plainText(stop.extra, this);
            // A number reads left to right in either language.
            extra->setLayoutDirection(Qt::LeftToRight);
            // The label now runs left to right, so its alignment is taken from the screen and is
            // absolute: in Arabic the number still stands at the right edge.
            extra->setAlignment(startOf(this) | Qt::AlignVCenter);
            text->addWidget(extra);
        }
        auto* caption = plainText(stop.caption, this);
        caption->setObjectName(QStringLiteral("stopCaption"));
        ui::setLabelColor(caption, sc.onSurfaceVariant);
        caption->setFont(roleFont(this, ui::TextRole::labelSmall));
        text->addWidget(caption);
        // Takes up any extra height of the row, so the texts stay level with the mark at the top.
        text->addStretch(1);
        m_captions << stop.caption;
        row->addLayout(text, 1);
        // The share is the row's stretch, raised to at least 1. Shares of 0 and 2 thus count as 1
        // and 2, and the second row gets twice the part where the height is divided.
        col->addLayout(row, std::max(1, stop.share));
    }
}

// The rows are layouts and not widgets, so the marks are direct children and these rectangles are
// in the timeline's own coordinates.
QList<QRect> DeliveryPointsTimeline::marks() const
{
    QList<QRect> out;
    for (const DeliveryGlyph* m : m_marks)
        out << m->geometry();
    return out;
}

void DeliveryPointsTimeline::paintEvent(QPaintEvent*)
{
    // The rail between one stop's mark and the next: none above the first, none below the last.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::withOpacity(scheme(this).primary, 0.4), 1.5, Qt::DashLine));
    // Stops one short of the end, so three stops give two rails, and one stop or none gives no
    // rail.
    for (qsizetype i = 0; i + 1 < m_marks.size(); ++i) {
        const QRect a = m_marks[i]->geometry();
        const QRect b = m_marks[i + 1]->geometry();
        // Each rail leaves a gap of 4 to both marks. For marks of 28 at heights 0 and 60, both at
        // the left edge, it runs from (13.5, 31) to (13.5, 56); the added half corrects the
        // rounded-down centre of an even width.
        p.drawLine(QPointF(a.center().x() + 0.5, a.bottom() + 4), QPointF(b.center().x() + 0.5, b.top() - 4));
    }
}

// The counts are kept as given and sorted out in bars(); the widget fixes its height and takes
// whatever width the row offers.
SubOrderProgressBars::SubOrderProgressBars(int total, int done, QWidget* parent)
    : QWidget(parent), m_total(total), m_done(done)
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SubOrderProgressBars::set(int total, int done)
{
    m_total = total;
    m_done = done;
    update();
}

// Splits the width into equal bars with gaps of 4 and marks the first m_done as filled. For 4 bars
// in 124 the width is (124 - 12) / 4 = 28, so they start at 0, 32, 64 and 96. From right to left
// the first bar starts at 96, and the progress fills from the right.
QList<std::pair<QRectF, bool>> SubOrderProgressBars::bars() const
{
    QList<std::pair<QRectF, bool>> out;
    // A total of 0 would divide by zero below, so there are simply no bars.
    if (m_total <= 0)
        return out;
    const qreal gap = 4;
    const qreal w = (width() - gap * (m_total - 1)) / m_total;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_total; ++i) {
        const qreal x = rtl ? width() - (i + 1) * w - i * gap : i * (w + gap);
        // In a very narrow widget the gaps alone can exceed the width: 5 bars in 10 would be -1.2
        // wide, which is raised to 0. A done count above the total just fills all the bars.
        out.append({QRectF(x, 0, std::max<qreal>(0, w), height()), i < m_done});
    }
    return out;
}

void SubOrderProgressBars::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor on = scheme(this).primary;
    const QColor off = ui::withOpacity(scheme(this).outlineVariant, 0.6);
    for (const auto& [r, filled] : bars()) {
        p.setBrush(filled ? on : off);
        p.drawRoundedRect(r, 3, 3);
    }
}

// m_selection is how far the selection is drawn, from 0 to 1, while m_selected is the target. Both
// start at the same end, so a card created as selected is drawn so at once, without a motion.
DeliveryCardFrame::DeliveryCardFrame(QColor strip, bool selected, QWidget* parent, bool outlined)
    : QFrame(parent), m_strip(std::move(strip)), m_selected(selected), m_outlined(outlined), m_selection(selected ? 1 : 0)
{
    setCursor(Qt::PointingHandCursor);
}

// Repeating the present state does nothing, so a list can call this freely for all its cards. A
// change in mid-motion starts from the value reached so far, which avoids a jump in the outline.
void DeliveryCardFrame::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    const double from = m_selection;
    const double to = selected ? 1 : 0;
    ui::runMotion(this, QStringLiteral("selection"), kSelectionChangeMs, QEasingCurve::InOutQuad, [this, from, to](double t) {
        m_selection = from + (to - from) * t;
        update();
    });
}

void DeliveryCardFrame::setStrip(const QColor& strip)
{
    m_strip = strip;
    update();
}

void DeliveryCardFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = scheme(this);
    // The outline grows to 2 wide when selected, half of it outside its path, so an inset of 1
    // keeps it just inside the widget.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor rest = s.outlineVariant;
    // A frame without an outline starts from a fully transparent colour, so a selection fades in
    // from nothing instead of from a grey line.
    if (!m_outlined)
        rest.setAlpha(0);
    // Colour and width follow the same fraction: at 0.5 the line is 1.5 wide and its colour lies
    // between the two. An unselected frame without an outline gets no pen.
    p.setPen(m_selection > 0 || m_outlined ? QPen(ui::mixColor(rest, s.primary, m_selection), 1 + m_selection) : QPen(Qt::NoPen));
    p.setBrush(s.surface);
    p.drawRoundedRect(r, 10, 10);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The strip is 4 wide on the side where reading starts and stays 8 clear of the top and
    // bottom, beyond the rounded corners.
    const QRectF strip(rtl ? r.right() - 4 : r.left(), r.top() + 8, 4, r.height() - 16);
    p.setPen(Qt::NoPen);
    p.setBrush(m_strip);
    p.drawRoundedRect(strip, 2, 2);
}

// A tap counts on release, with the left button and the pointer still inside, so sliding off the
// card cancels it. The base handler runs after onTap, so a tap handler must not delete the card on
// the spot; a deferred delete is fine.
void DeliveryCardFrame::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap)
        onTap();
    QFrame::mouseReleaseEvent(e);
}

// Gives no text for orders that are complete, on hold, returned or canceled, nor for those without
// a delivery period. Any other status, also one added later, counts as still running.
std::optional<QString> timeLeftFor(const Order& order, const Clock& clock, bool arabic)
{
    switch (order.wireStatus()) {
    case OrderStatus::complete:
    case OrderStatus::holded:
    case OrderStatus::returned:
    case OrderStatus::canceled: return std::nullopt;
    default: break;
    }
    if (!order.deliveryPeriod)
        return std::nullopt;
    return timeLeftText(order.deliveryPeriod->deliveryDifferenceMs(clock.now()), arabic);
}

// The layout has to exist before refresh(), which adds the chip to it. That first call also fills
// the pill at once, instead of leaving it empty until the first tick a second later.
DeliveryTimeLeftPill::DeliveryTimeLeftPill(DeliveryPeriod period, const Clock& clock, TimerFactory& timers, QWidget* parent,
                                           bool dense)
    : QWidget(parent), m_period(std::move(period)), m_clock(clock), m_tick(timers.create()), m_dense(dense)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_tick->setSingleShot(false);
    connect(m_tick.get(), &Timer::timeout, this, [this] { refresh(); });
    m_tick->start(1000);
    refresh();
}

DeliveryTimeLeftPill::~DeliveryTimeLeftPill() = default;

// Makes a new chip at each tick, since text, colours and glyph can all change with the time left.
// The old one is deleted first, which also takes it out of the layout; on the first call there is
// none to delete.
void DeliveryTimeLeftPill::refresh()
{
    const qint64 left = m_period.deliveryDifferenceMs(m_clock.now());
    m_text = timeLeftText(left, ui::kitEnv(this)->isAr());
    const auto& s = scheme(this);
    const bool dark = ui::kitEnv(this)->isDark();
    const auto urgency = timerUrgencyFor(left);
    delete m_chip;
    // Text, glyph and background all come from one urgency value, computed from the same reading
    // of the clock as the text, so they cannot disagree.
    const QColor fg = urgencyForeground(urgency, dark, s.onSurfaceVariant);
    auto* chip = new ui::AppStatusChip(m_text, tinted(fg, urgencyBackground(urgency, dark, s.onSurfaceVariant)), this);
    // The clock in place of the dot.
    chip->setLeading(new DeliveryGlyph(statusStyle(QStringLiteral("en"), std::nullopt, QStringLiteral("processing")).icon, fg, 12, chip));
    if (m_dense)
        chip->setPadding(QMarginsF(6, 2, 8, 2));
    m_chip = chip;
    layout()->addWidget(m_chip);
}

// Makes an empty card that shows no order until bind() is called. The other constructor goes
// through this one and then binds, so both kinds can be bound again later.
DeliveryOrderCard::DeliveryOrderCard(const Clock& clock, TimerFactory& timers, QWidget* parent)
    : DeliveryCardFrame(QColor(), false, parent), m_clock(clock), m_timers(timers)
{
    build();
}

DeliveryOrderCard::DeliveryOrderCard(const Order& order, bool selected, const Clock& clock, TimerFactory& timers, QWidget* parent)
    : DeliveryOrderCard(clock, timers, parent)
{
    bind(order, selected);
}

std::optional<QString> DeliveryOrderCard::timeLeft() const
{
    return m_pill ? std::optional<QString>(m_pill->text()) : std::nullopt;
}

// Creates the parts that stay for the life of the card, with empty texts. What depends on the
// order, such as the status chip, the time-left pill and the method chip, is added by bind() to
// the rows kept here.
void DeliveryOrderCard::build()
{
    setObjectName(QStringLiteral("deliveryOrderCard"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 12, 16, 12);
    col->setSpacing(8);
    m_head = new QHBoxLayout;
    m_head->setSpacing(6);
    // A placeholder that holds the first place in the head row; bind() swaps it for the glyph of
    // the order's status.
    m_mark = new DeliveryGlyph(ui::AppIcon::moreDots, QColor(), 18, this);
    m_head->addWidget(m_mark);
    m_reference = new ui::ThemedLabel(QString(), [](const ui::Theme& t) { return t.style(ui::TextRole::titleSmall); },
                                      [](const ui::Theme& t) { return t.scheme.onSurface; }, this);
    m_reference->setObjectName(QStringLiteral("cardReference"));
    m_reference->setTextFormat(Qt::PlainText);
    // The width hint of the reference is ignored, so a long one gives way to the chips that bind()
    // puts after it. The customer's name is treated the same way.
    m_reference->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_head->addWidget(m_reference, 1);
    col->addLayout(m_head);
    m_customer = new ui::ThemedLabel(QString(), [](const ui::Theme& t) { return t.style(ui::TextRole::bodyMedium); },
                                     [](const ui::Theme& t) { return t.scheme.onSurface; }, this);
    m_customer->setObjectName(QStringLiteral("cardCustomer"));
    m_customer->setTextFormat(Qt::PlainText);
    m_customer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    col->addWidget(glyphLine(new DeliveryGlyph(ui::AppIcon::user, scheme(this).onSurfaceVariant, 16, this), m_customer, this));
    m_route = new OrderRouteLine(QString(), QString(), QColor(), 2, this);
    col->addWidget(m_route);
    m_subs = new QWidget(this);
    m_subsColumn = new QVBoxLayout(m_subs);
    m_subsColumn->setContentsMargins(0, 0, 0, 0);
    m_subsColumn->setSpacing(4);
    auto* progress = new QHBoxLayout;
    progress->setSpacing(8);
    auto* caption = plainText(tx(this, "Sub Orders", "الطلبات الفرعية"), m_subs);
    ui::setLabelColor(caption, scheme(this).onSurfaceVariant);
    progress->addWidget(caption);
    m_bars = new SubOrderProgressBars(0, 0, m_subs);
    progress->addWidget(m_bars, 1);
    m_progressLabel = plainText(QString(), m_subs);
    m_progressLabel->setObjectName(QStringLiteral("subOrdersDone"));
    progress->addWidget(m_progressLabel);
    m_subsColumn->addLayout(progress);
    // The section rows have a container of their own, so bind() can empty it without touching the
    // progress row above.
    m_mine = new QWidget(m_subs);
    new QVBoxLayout(m_mine);
    m_mine->layout()->setContentsMargins(0, 0, 0, 0);
    m_mine->layout()->setSpacing(2);
    m_subsColumn->addWidget(m_mine);
    col->addWidget(m_subs);
    col->addWidget(new ui::AppDivider(1, false, 0.6, {}, 0, 0, this));
    m_foot = new QHBoxLayout;
    // The stretch keeps the total at the far end. bind() inserts the method chip at position 0,
    // ahead of it.
    m_foot->addStretch(1);
    ui::TextStyle price = ui::kitEnv(this)->theme().style(ui::TextRole::titleSmall);
    m_total = new ui::SarPrice(QString(), price, this);
    m_total->setObjectName(QStringLiteral("cardTotal"));
    m_foot->addWidget(m_total);
    col->addLayout(m_foot);
}

// Brings the card to the given order. Fixed parts get new texts, while glyph, chips, pill and
// section rows are made again because they are drawn for one state.
void DeliveryOrderCard::bind(const Order& order, bool selected)
{
    // Tells a fresh card from a bound one. Without this an order equal to the card's initial one
    // would count as unchanged and leave the card blank. After the first bind the reference holds
    // at least "#", so this is not true again.
    const bool first = m_order.id == 0 && m_reference->text().isEmpty();
    const bool same = !first && order == m_order;
    m_order = order;
    // Set before the early return, because the selection can change while the order stays the
    // same. An unchanged order then keeps all its widgets, and the pill keeps its running timer.
    setSelected(selected);
    if (same)
        return;
    const QString language = lang(this);
    const OrderStatusStyle style = statusStyle(language, std::nullopt, order.status());
    setStrip(statusStyle(QStringLiteral("en"), std::nullopt, order.status()).color);
    // The glyph's picture is drawn once: a status change brings a new one.
    auto* mark = new DeliveryGlyph(style.icon, style.color, 18, this);
    mark->setObjectName(QStringLiteral("statusGlyph"));
    // Replacing keeps the glyph at the start of the row; adding the new one would put it at the
    // end.
    m_head->replaceWidget(m_mark, mark);
    m_mark->deleteLater();
    m_mark = mark;
    m_reference->setText(hashed(order.referenceNumber, this));
    // The deleted chip leaves the row by itself and the new one goes to the end. The pill follows
    // below, so the row reads glyph, reference, status, time left.
    delete m_chip;
    m_chip = statusChipOf(order.localizedStatus, true, this);
    m_head->addWidget(m_chip);
    delete m_pill;
    // Asked here just for whether there is a time to show, so the language passed does not matter;
    // the pill writes its own text.
    if (timeLeftFor(order, m_clock, false)) {
        m_pill = new DeliveryTimeLeftPill(*order.deliveryPeriod, m_clock, m_timers, this, true);
        m_head->addWidget(m_pill);
    }
    m_customer->setText(order.customer.name);
    // For an on-site order the destination is the name alone; for the others it is the address
    // without the name.
    m_route->set(sourceText(order.shipping, language), destText(order.shipping, language, order.isOnSite()), style.color);

    m_subs->setVisible(!order.subOrders.isEmpty());
    // Cleared before the check below, so a card that moves to an order without sub-orders does not
    // keep the progress and rows of the one before.
    m_progress.clear();
    ui::clearLayout(m_mine->layout());
    if (!order.subOrders.isEmpty()) {
        // The bars and the label share this count: with one of three sub-orders complete the label
        // reads "1/3" and the first of three bars is filled.
        const int done = int(std::count_if(order.subOrders.begin(), order.subOrders.end(),
                                           [](const SubOrder& s) { return s.wireStatus() == OrderStatus::complete; }));
        m_progress = QString::number(done) + QLatin1Char('/') + QString::number(order.subOrders.size());
        m_bars->set(int(order.subOrders.size()), done);
        m_progressLabel->setText(m_progress);
        const auto mine = order.mySections();
        // Shows at most three of the sections that mySections() returns and sums up the rest: with
        // five there are three rows and a "+2".
        for (qsizetype i = 0; i < mine.size() && i < 3; ++i) {
            auto* row = new QWidget(m_mine);
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            auto* what = plainText(hashed(QString::number(mine[i].id), this) + QStringLiteral(" · ") + pickupName(mine[i].shipping, language), row);
            what->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            h->addWidget(what, 1);
            auto* status = plainText(nameIn(mine[i].localizedStatus, language), row);
            status->setObjectName(QStringLiteral("subOrderStatus"));
            ui::setLabelColor(status, statusStyle(language, std::nullopt, mine[i].status()).color);
            h->addWidget(status);
            m_mine->layout()->addWidget(row);
        }
        if (mine.size() > 3)
            m_mine->layout()->addWidget(plainText(QStringLiteral("+") + QString::number(mine.size() - 3), m_mine));
    }

    delete m_method;
    const QString methodLabel = shippingMethodLabel(shippingMethodFromWire(order.shippingMethod), language == QLatin1String("ar"));
    const QColor primary = scheme(this).primary;
    auto* method = new ui::AppStatusChip(methodLabel, tinted(primary), this);
    method->setLeading(new DeliveryGlyph(deliveryMethodGlyph(order.shippingMethod), primary, 12, method));
    method->setObjectName(QStringLiteral("cardMethod"));
    m_method = method;
    m_foot->insertWidget(0, method);
    m_total->setAmount(order.totalPrice);
}

// The column holds nothing but the content widget, which bind() supplies.
DeliveryGroupCard::DeliveryGroupCard(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("deliveryGroupCard"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
}

DeliveryGroupCard::DeliveryGroupCard(const SubGroup& group, std::optional<qint64> selectedSubOrderId,
                                     std::function<void()> headerAction, std::function<void(const SubOrder&)> onSubOrder,
                                     QWidget* parent)
    : DeliveryGroupCard(parent)
{
    bind(group, selectedSubOrderId, std::move(headerAction), std::move(onSubOrder));
}

// Builds the header and one row for each sub-order into a new content widget. The old one goes by
// a deferred delete, so a row whose tap handler led here still exists when that handler returns.
void DeliveryGroupCard::bind(const SubGroup& group, std::optional<qint64> selectedSubOrderId, std::function<void()> headerAction,
                             std::function<void(const SubOrder&)> onSubOrder)
{
    m_group = group;
    // The rows of a group are few: a changed group is laid out again inside the same card.
    if (m_content)
        m_content->deleteLater();
    // The stored pointers lead into the content that is about to be deleted, so they are dropped
    // now; setSelectedSubOrder() must not reach the old rows.
    m_rows.clear();
    m_rowIds.clear();
    m_content = new QWidget(this);
    m_column->addWidget(m_content);
    auto* col = new QVBoxLayout(m_content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    QWidget* host = m_content;
    const QString language = lang(this);
    // A group with sub-orders has a fixed accent that does not follow the theme; an empty group
    // takes the theme's primary colour.
    const QColor accent = group.orders.isEmpty() ? scheme(this).primary : QColor(0xFFE5793B);
    auto* header = new DeliveryCardFrame(accent, false, host);
    header->setObjectName(QStringLiteral("groupHeader"));
    auto* hrow = new QHBoxLayout(header);
    hrow->setContentsMargins(16, 10, 16, 10);
    auto* parcel = new DeliveryGlyph(ui::AppIcon::package, accent, 18, header, DeliveryGlyph::Backing::tile);
    parcel->setObjectName(QStringLiteral("parcelGlyph"));
    hrow->addWidget(parcel);
    auto* hl = new QVBoxLayout;
    hrow->addLayout(hl, 1);
    auto* reference = plainText(hashed(group.referenceNumber, this), header);
    reference->setFont(ui::kitEnv(this)->theme().style(ui::TextRole::titleSmall).font());
    hl->addWidget(reference);
    m_count = QString::number(group.orders.size()) + QLatin1Char(' ') + tx(this, "Sub Orders", "الطلبات الفرعية");
    auto* kindLine = new QHBoxLayout;
    auto* kind = plainText(shippingMethodLabel(ShippingMethod::subOrder, language == QLatin1String("ar")), header);
    ui::setLabelColor(kind, accent);
    kindLine->addWidget(kind);
    auto* count = plainText(QStringLiteral("• ") + m_count, header);
    ui::setLabelColor(count, scheme(this).onSurfaceVariant);
    kindLine->addWidget(count);
    kindLine->addStretch(1);
    hl->addLayout(kindLine);
    // The frame sets a hand cursor by itself, so a header without an action goes back to the arrow
    // and does not look like it can be tapped.
    if (headerAction)
        header->onTap = headerAction;
    else
        header->setCursor(Qt::ArrowCursor);
    col->addWidget(header);
    for (qsizetype i = 0; i < group.orders.size(); ++i) {
        const SubOrder& sub = group.orders.at(i);
        const QColor tone = statusStyle(language, std::nullopt, sub.status()).color;
        // An empty selection equals no id, so no row is marked then. The rows have no outline of
        // their own because dividers part them.
        auto* row = new DeliveryCardFrame(tone, selectedSubOrderId == sub.id, host, false);
        row->setObjectName(QStringLiteral("subOrderRow"));
        auto* rl = new QVBoxLayout(row);
        rl->setContentsMargins(16, 10, 16, 10);
        rl->setSpacing(6);
        auto* top = new QHBoxLayout;
        auto* title = plainText(tx(this, "Sub-Order", "طلب فرعي") + QLatin1Char(' ') + hashed(QString::number(sub.id), this), row);
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        top->addWidget(title, 1);
        top->addWidget(statusChipOf(sub.localizedStatus, true, row));
        auto* trailing = new DeliveryGlyph(subOrderTrailingIcon(sub.status()), tone, 16, row, DeliveryGlyph::Backing::circle);
        trailing->setObjectName(QStringLiteral("trailingGlyph"));
        top->addWidget(trailing);
        rl->addLayout(top);
        // A row names its destination and gives the address as well, cut to one line to keep the
        // rows low.
        rl->addWidget(new OrderRouteLine(sourceText(sub.shipping, language), destText(sub.shipping, language, false, true), tone, 1, row));
        rl->addWidget(glyphLine(new DeliveryGlyph(ui::AppIcon::package, scheme(this).onSurfaceVariant, 16, row),
                                plainText(QString::number(sub.items.size()) + QLatin1Char(' ') + tx(this, "Order Items", "عناصر الطلب"), row),
                                row));
        // A group of an on-site order leads to that order from every row.
        row->onTap = [headerAction, onSubOrder, sub] {
            // The header's action wins over onSubOrder, which is used when there is no header
            // action. The sub-order is captured as a copy, so the tap does not depend on the list
            // it came from.
            if (headerAction)
                headerAction();
            else if (onSubOrder)
                onSubOrder(sub);
        };
        // The row and its id go into their lists together; setSelectedSubOrder() matches them by
        // position.
        m_rows.append(row);
        m_rowIds.append(sub.id);
        col->addWidget(row);
        // Dividers stand between rows, so three rows have two and the last row has none below it.
        if (i + 1 < group.orders.size())
            col->addWidget(new ui::AppDivider(1, false, 0.6, {}, 16, 16, host));
    }
}

// Moves the selection without laying out the group again. Rows whose state stays the same ignore
// the call, so just the old and the new one animate, and an empty id clears them all.
void DeliveryGroupCard::setSelectedSubOrder(std::optional<qint64> id)
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setSelected(id == m_rowIds[i]);
}

} // namespace tavrin::delivery
