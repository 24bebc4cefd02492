/*
 * Builds and paints the visual parts of the device set-up wizard: line glyphs, step rails, the
 * navigation bar, summary rows, choice cards with their grid, and the device name field. Functions
 * assemble ready widgets from labels and layouts, while classes with a paintEvent draw themselves
 * and share paintSetupGlyph for their drawings. Step, selection and error text come in through
 * constructors or setters, and taps go out through std::function callbacks. Labels get their
 * colours once, as style sheets, when they are built. The flow layout and the grid derive their
 * height from their width and mirror positions by hand for right-to-left screens.
 */
#include "features/location/view/widgets/setup_pieces.h"

#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/cards/app_selectable_card.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/utils/widgets/common/app_two_tone_heading.h"
#include "core/utils/widgets/common/tenant_logo.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/inputs/app_input.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

namespace tavrin::location {

namespace {

// HexArgb keeps the alpha, so translucent tints survive the way into a style sheet: black with
// alpha 128 becomes #80000000. The default format would drop it.
QString css(const QColor& c) { return c.name(QColor::HexArgb); }

// The colour for secondary text; a theme that leaves onSurfaceVariant unset falls back to
// onSurface.
QColor muted(const QWidget* w)
{
    const auto& s = ui::themeOf(w).scheme;
    return s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface;
}

// A wrapping label cut to two lines, the second ending in an ellipsis when the text is longer.
class TwoLineLabel final : public QLabel {
public:
    TwoLineLabel(const QString& text, QWidget* parent) : QLabel(parent), m_full(text)
    {
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setText(text);
    }
    // text() returns the cut version once the label has been clamped; the whole text is kept here.
    [[nodiscard]] const QString& fullText() const { return m_full; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        // Clamps from m_full and not from text(), so a label that grows wider gets its cut words
        // back. The text is set only when the result differs, since new text makes the layout
        // measure again.
        const QString shown = clamp(width());
        if (shown != text())
            setText(shown);
    }

private:
    // Lays the full text out at width w and stops at the third line. ends holds where the first
    // and second lines start: if the second starts at character 18, the first 18 characters stay
    // as they are and everything after them is elided to one line of w pixels. Text that fits into
    // two lines comes back whole, as does any text while the label has no width.
    [[nodiscard]] QString clamp(int w) const
    {
        if (w <= 0)
            return m_full;
        QTextLayout layout(m_full, font());
        QTextOption opt;
        // Breaks inside a word only when the word alone is wider than the label, so a long name
        // without spaces cannot run past the edge.
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        int ends[2] = {0, 0};
        int lines = 0;
        bool more = false;
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(w);
            // ends has two slots, so a third line has to leave the loop before it is stored; that
            // it exists is all that matters.
            if (lines == 2) {
                more = true;
                break;
            }
            ends[lines] = line.textStart();
            ++lines;
        }
        layout.endLayout();
        if (!more)
            return m_full;
        const QString first = m_full.left(ends[1]);
        const QString rest = m_full.mid(ends[1]);
        return first + QFontMetrics(font()).elidedText(rest, Qt::ElideRight, w);
    }
    QString m_full;
};

} // namespace

// Paints one glyph and leaves the painter as it found it, through save() and restore(). With a box
// 40 wide and a stroke of 2.6 the pen is 2.6 * 24 / 40 = 1.56 grid units, which the scale of 40 /
// 24 turns back into 2.6 pixels. The pen follows the width alone, so a box that is not square
// gives uneven strokes.
void paintSetupGlyph(QPainter& p, SetupGlyph glyph, const QRectF& box, const QColor& color, double stroke)
{
    // Drawn on a 24 x 24 grid scaled into the box.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    p.scale(box.width() / 24.0, box.height() / 24.0);
    // The stroke stays `stroke` pixels wide whatever the box.
    QPen pen(color, stroke * 24.0 / std::max(1.0, box.width()));
    // Round caps also make drawPoint() leave a round dot, as for the building's windows and the
    // dots of the info and warning signs.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A head circle with a curved shoulder line below it. The curve's control point lies r * 1.6 -
    // 1 below the centre of the head: for the single person that is y = 8 + 6.08 - 1 = 13.08, with
    // the ends of the curve at (5, 20.5) and (19, 20.5).
    auto person = [&p](QPointF head, double r, double shoulders, double bottom) {
        p.drawEllipse(head, r, r);
        QPainterPath body;
        body.moveTo(head.x() - shoulders, bottom);
        body.quadTo(head.x(), head.y() + r * 1.6 - 1.0, head.x() + shoulders, bottom);
        p.drawPath(body);
    };
    switch (glyph) {
    case SetupGlyph::building:
        p.drawRect(QRectF(5, 3.5, 10, 17));
        p.drawLine(QPointF(15, 9), QPointF(19, 9));
        p.drawLine(QPointF(19, 9), QPointF(19, 20.5));
        p.drawLine(QPointF(3, 20.5), QPointF(21, 20.5));
        for (double y : {7.5, 11.5, 15.5}) {
            p.drawPoint(QPointF(8.5, y));
            p.drawPoint(QPointF(11.5, y));
        }
        break;
    case SetupGlyph::gearCycle: {
        // drawArc() counts sixteenths of a degree, anticlockwise from three o'clock. The two arcs
        // cover 30 to 170 and 210 to 350 degrees, which leaves two gaps of 40 degrees, and a short
        // tick marks the start of each arc.
        p.drawArc(QRectF(3, 3, 18, 18), 30 * 16, 140 * 16);
        p.drawArc(QRectF(3, 3, 18, 18), 210 * 16, 140 * 16);
        p.drawLine(QPointF(19.8, 7.2), QPointF(20.2, 4.2));
        p.drawLine(QPointF(4.2, 16.8), QPointF(3.8, 19.8));
        p.drawEllipse(QPointF(12, 12), 3.2, 3.2);
        break;
    }
    case SetupGlyph::mapPin: {
        QPainterPath pin;
        pin.moveTo(12, 21);
        pin.cubicTo(6, 14.5, 5, 11.5, 5, 9.5);
        // The negative sweep goes clockwise over the top, from the left side at (5, 9.5) to the
        // right side at (19, 9.5), where the second curve takes over. A positive one would run
        // through the bottom of the circle.
        pin.arcTo(QRectF(5, 2.5, 14, 14), 180, -180);
        pin.cubicTo(19, 11.5, 18, 14.5, 12, 21);
        p.drawPath(pin);
        p.drawEllipse(QPointF(12, 9.5), 2.6, 2.6);
        break;
    }
    case SetupGlyph::device:
        p.drawRoundedRect(QRectF(2.5, 4.5, 14, 10), 1.5, 1.5);
        p.drawLine(QPointF(7, 18.5), QPointF(12, 18.5));
        p.drawLine(QPointF(9.5, 14.5), QPointF(9.5, 18.5));
        p.drawRoundedRect(QRectF(16.5, 8.5, 5, 11), 1.2, 1.2);
        break;
    case SetupGlyph::person:
        person({12, 8}, 3.8, 7, 20.5);
        break;
    case SetupGlyph::twoPersons:
        person({9, 8.5}, 3.3, 6, 20);
        // Runs from six o'clock anticlockwise by the right side to just past twelve, so the second
        // head stays open towards the first person.
        p.drawArc(QRectF(13.5, 5, 6.6, 6.6), -90 * 16, 200 * 16);
        p.drawLine(QPointF(17, 13.5), QPointF(21.5, 19.5));
        break;
    case SetupGlyph::group:
        person({12, 7.5}, 3, 5.5, 15.5);
        person({5.5, 11}, 2.4, 4, 20);
        person({18.5, 11}, 2.4, 4, 20);
        break;
    case SetupGlyph::magnifier:
        p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
        p.drawLine(QPointF(15, 15), QPointF(20.5, 20.5));
        break;
    case SetupGlyph::info:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 11), QPointF(12, 16.5));
        p.drawPoint(QPointF(12, 7.8));
        break;
    case SetupGlyph::checkCircle:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawPolyline(QPolygonF({{8, 12.2}, {10.8, 15}, {16.2, 9.3}}));
        break;
    case SetupGlyph::warning: {
        QPainterPath t;
        t.moveTo(12, 3.5);
        t.lineTo(21, 19.5);
        t.lineTo(3, 19.5);
        t.closeSubpath();
        p.drawPath(t);
        p.drawLine(QPointF(12, 9.5), QPointF(12, 14));
        p.drawPoint(QPointF(12, 16.8));
        break;
    }
    case SetupGlyph::refresh:
        // Covers 60 to 340 degrees; the arrow head sits at the 60 degree end of the gap.
        p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
        p.drawPolyline(QPolygonF({{16, 3.5}, {16.3, 6.3}, {13.5, 6.8}}));
        break;
    case SetupGlyph::chevronDown:
        p.drawPolyline(QPolygonF({{6, 9}, {12, 15}, {18, 9}}));
        break;
    case SetupGlyph::close:
        p.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
        p.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
        break;
    case SetupGlyph::pencil: {
        QPainterPath path;
        path.moveTo(4, 20);
        path.lineTo(5, 15.5);
        path.lineTo(15.5, 5);
        path.lineTo(19, 8.5);
        path.lineTo(8.5, 19);
        path.closeSubpath();
        p.drawPath(path);
        p.drawLine(QPointF(13.5, 7), QPointF(17, 10.5));
        break;
    }
    }
    p.restore();
}

SetupGlyphView::SetupGlyphView(SetupGlyph glyph, double size, QColor color, QWidget* parent)
    : QWidget(parent), m_glyph(glyph), m_size(size), m_color(std::move(color))
{
    // sizeHint() reads m_size, which the initialiser list has already set.
    setFixedSize(sizeHint());
}

void SetupGlyphView::setColor(const QColor& c)
{
    m_color = c;
    update();
}

// Rounded up so that a fractional size is not cut off: 13.5 asks for 14 pixels.
QSize SetupGlyphView::sizeHint() const { return {int(std::ceil(m_size)), int(std::ceil(m_size))}; }

void SetupGlyphView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // An invalid colour stands for the theme's onSurface, looked up at each paint, so the glyph
    // follows the theme until setColor() gets a valid one.
    const QColor c = m_color.isValid() ? m_color : ui::themeOf(this).scheme.onSurface;
    paintSetupGlyph(p, m_glyph, QRectF(0, 0, m_size, m_size), c);
}

SetupSuccessMark::SetupSuccessMark(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("setupSuccessMark"));
    setFixedSize(84, 84);
}

void SetupSuccessMark::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The ring sits inside the circle's 84.
    p.setPen(QPen(ui::withOpacity(kSetupAccent, 0.4), 3));
    p.setBrush(ui::withOpacity(kSetupAccent, 0.12));
    // Half of the 3 pixel pen is 1.5, so this inset keeps the whole ring inside the widget. The
    // glyph below is centred by the same kind of sum: (84 - 40) / 2 = 22.
    p.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    paintSetupGlyph(p, SetupGlyph::checkCircle, QRectF(22, 22, 40, 40), kSetupAccent, 2.6);
}

namespace {
// Keeps the glyph at the start edge of its button, centred in height.
class LeadingGlyphPlacer final : public QObject {
public:
    LeadingGlyphPlacer(QWidget* button, SetupGlyphView* glyph) : QObject(button), m_button(button), m_glyph(glyph)
    {
        // The button is also this object's parent, so the filter and its raw pointer to the button
        // end together with the button.
        button->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Each of these events can change the size or the start edge that place() works from.
        // Returning false lets the button handle the event as usual.
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::LayoutDirectionChange)
            place();
        return false;
    }
    void place()
    {
        const bool rtl = m_button->layoutDirection() == Qt::RightToLeft;
        // With a button 200 wide and a glyph of 16, the glyph's left edge is at 16, or at 200 - 16
        // - 16 = 168 in a right-to-left layout.
        const int x = rtl ? m_button->width() - 16 - m_glyph->width() : 16;
        m_glyph->move(x, (m_button->height() - m_glyph->height()) / 2);
    }

private:
    QWidget* m_button;
    SetupGlyphView* m_glyph;
};
} // namespace

// Puts a 16 pixel glyph on the button as a child outside any layout and leaves its position to a
// LeadingGlyphPlacer. Set the button's label first: the minimum width is taken from the size hint
// once, here, and does not follow a later text.
void addLeadingGlyph(ui::AppActionButton* button, SetupGlyph glyph, QColor color)
{
    auto* view = new SetupGlyphView(glyph, 16, std::move(color), button);
    // The glyph lies on top of the button, so presses on it have to pass through to the button.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Room for the glyph on both sides keeps the centred label clear of it.
    button->setMinimumWidth(button->sizeHint().width() + 56);
    auto* placer = new LeadingGlyphPlacer(button, view);
    // The filter reacts only to later events, so the first position is set directly.
    placer->place();
}

SetupFlowLayout::SetupFlowLayout(QWidget* parent, int hSpacing, int vSpacing) : QLayout(parent), m_h(hSpacing), m_v(vSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

SetupFlowLayout::~SetupFlowLayout()
{
    // A QLayout subclass has to delete its own items. The widgets they point to belong to the
    // parent widget and are not deleted with them.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void SetupFlowLayout::addItem(QLayoutItem* item) { m_items.push_back(item); }

void SetupFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QSize SetupFlowLayout::minimumSize() const
{
    // The largest item minimum is enough, because at worst each item gets a row to itself; an
    // empty layout needs nothing.
    QSize s;
    for (QLayoutItem* item : m_items)
        s = s.expandedTo(item->minimumSize());
    return s;
}

// Places the items in rows, or only measures when apply is false, and returns the height used. x
// counts from the start edge in both directions. At width 300 with a horizontal spacing of 8,
// items 120 wide start at 0 and 128; a third would reach 256 + 120 = 376, so it opens a new row,
// m_v below the tallest item of the first. With no items the result is 0.
int SetupFlowLayout::arrange(const QRect& rect, bool apply) const
{
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    int x = 0, y = 0, rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        // An item is never made wider than the row; while the rectangle has no width yet, the
        // limit is lifted.
        const QSize size = item->sizeHint().boundedTo(QSize(rect.width() > 0 ? rect.width() : QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        // x > 0 keeps the first item of a row where it is, so an item as wide as the row cannot
        // leave an empty row above it.
        if (x > 0 && x + size.width() > rect.width()) {
            x = 0;
            y += rowHeight + m_v;
            rowHeight = 0;
        }
        if (apply) {
            // QRect::right() is the last pixel inside the rectangle, hence the + 1 before
            // measuring back from the right edge.
            const int left = rtl ? rect.right() + 1 - x - size.width() : rect.x() + x;
            item->setGeometry(QRect(QPoint(left, rect.y() + y), size));
        }
        x += size.width() + m_h;
        rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight;
}

bool setupArabic(const QWidget* context) { return ui::kitEnv(context)->isAr(); }

// Makes a plain-text label that has context as its parent and takes theme and direction from it. A
// weight of 0 or less keeps the role's own weight, and an invalid colour stands for onSurface.
// Direction and colour are read once, when the label is made.
QLabel* setupLabel(const QString& text, ui::TextRole role, QWidget* context, QColor color, int weight, bool wrap)
{
    auto* l = new QLabel(text, context);
    ui::TextStyle st = ui::themeOf(context).style(role);
    if (weight > 0)
        st = st.withWeight(weight);
    l->setFont(st.font());
    l->setWordWrap(wrap);
    // Texts can hold names from data, so markup characters in them are shown as typed and not
    // interpreted.
    l->setTextFormat(Qt::PlainText);
    // Latin names in an Arabic screen still start at the right: the screen's direction decides.
    const bool rtl = context && context->layoutDirection() == Qt::RightToLeft;
    // AlignAbsolute keeps Qt from mirroring the side a second time: in a right-to-left layout a
    // plain AlignRight would end up on the left.
    l->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    const QColor c = color.isValid() ? color : ui::themeOf(context).scheme.onSurface;
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(css(c)));
    return l;
}

// Title and glyph of a step in the asked language. The device case leaves the switch for the
// return below it, which also catches a value outside the enum, so there is a result for any id.
SetupStepInfo setupStepInfo(SetupStepId id, bool arabic)
{
    auto t = [arabic](const char* en, const char* ar) { return arabic ? QString::fromUtf8(ar) : QString::fromUtf8(en); };
    switch (id) {
    case SetupStepId::tenant:
        return {t("Select tenant", "اختر الشركة"), SetupGlyph::building};
    case SetupStepId::userType:
        return {t("Choose Setup Type", "اختر طريقة الإعداد"), SetupGlyph::gearCycle};
    case SetupStepId::location:
        return {t("Pick a location", "اختر الموقع"), SetupGlyph::mapPin};
    case SetupStepId::device:
        break;
    }
    return {t("Name this device", "تسمية هذا الجهاز"), SetupGlyph::device};
}

// --- rail

namespace {
constexpr double kNode = 34;
// i counts from zero, so index 0 reads "Step 1".
QString stepCaption(int i, bool arabic)
{
    return arabic ? QStringLiteral("الخطوة %1").arg(i + 1) : QStringLiteral("Step %1").arg(i + 1);
}
} // namespace

SetupRail::SetupRail(int current, Qt::Orientation axis, QWidget* parent)
    : QWidget(parent), m_current(std::clamp(current, 0, kSetupStepCount - 1)), m_axis(axis)
{
    // The height is fixed on both axes; only the horizontal rail stretches to the width on offer.
    setSizePolicy(axis == Qt::Horizontal ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Horizontally each step asks for 90 pixels, and the height is the node, a gap and two title
// lines: with lines of 20 that is 34 + 8 + 40 + 4 = 86. Vertically each step takes the node plus
// 34 for the connecting line, 68 in all, the same sum as rowH in paintEvent().
QSize SetupRail::sizeHint() const
{
    const QFontMetrics title(ui::themeOf(this).font(ui::TextRole::labelLarge));
    if (m_axis == Qt::Horizontal)
        return {kSetupStepCount * 90, int(kNode + 8 + title.height() * 2 + 4)};
    return {260, int(kSetupStepCount * (kNode + 34))};
}

QSize SetupRail::minimumSizeHint() const
{
    const QSize s = sizeHint();
    // A horizontal rail may shrink to 48 pixels a step but keeps its full height, so wrapped
    // titles still have their two lines.
    return m_axis == Qt::Horizontal ? QSize(kSetupStepCount * 48, s.height()) : s;
}

// Draws the nodes, the lines between them and the texts, across or down the widget according to
// m_axis. Steps before m_current are done, the one at m_current is active and the rest are still
// ahead. Since m_current is clamped to the last index, the last step can be active but never
// ticked. Indexes are cast to SetupStepId, so the enum's values have to follow the order of the
// steps.
void SetupRail::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& theme = ui::themeOf(this);
    const auto& s = theme.scheme;
    const bool arabic = setupArabic(this);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QFont titleFont = theme.style(ui::TextRole::labelLarge).withWeight(600).font();
    const QFont captionFont = theme.font(ui::TextRole::labelSmall);
    const QColor mutedColor = muted(this);
    // Draws one circle with its tick or glyph. It uses the shared painter and leaves its own pen
    // and brush behind, so the code after a call sets the pen again before it draws lines or text.
    auto node = [&](QPointF c, int i) {
        const bool done = i < m_current, active = i == m_current;
        const QRectF r(c.x() - kNode / 2, c.y() - kNode / 2, kNode, kNode);
        if (done) {
            p.setPen(Qt::NoPen);
            p.setBrush(kSetupAccent);
        } else if (active) {
            p.setPen(QPen(kSetupAccent, 2));
            p.setBrush(ui::withOpacity(kSetupAccent, 0.12));
        } else {
            p.setPen(QPen(s.outlineVariant, 1.2));
            p.setBrush(Qt::NoBrush);
        }
        p.drawEllipse(r);
        // The node of 34 less 8 on each side leaves a square of 18 for the tick or the glyph.
        const QRectF g = r.adjusted(8, 8, -8, -8);
        if (done) {
            p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({{g.left() + 3, g.center().y()}, {g.center().x() - 1, g.bottom() - 4},
                                      {g.right() - 2, g.top() + 4}}));
        } else {
            paintSetupGlyph(p, setupStepInfo(SetupStepId(i), arabic).glyph, g, active ? kSetupAccent : mutedColor);
        }
    };
    if (m_axis == Qt::Horizontal) {
        const double cell = double(width()) / kSetupStepCount;
        for (int i = 0; i < kSetupStepCount; ++i) {
            // In a right-to-left layout the first step sits in the last cell; i stays the logical
            // step and pos the place on screen.
            const int pos = rtl ? kSetupStepCount - 1 - i : i;
            const QPointF c(cell * pos + cell / 2, kNode / 2 + 1);
            if (i + 1 < kSetupStepCount) {
                const int nextPos = rtl ? pos - 1 : pos + 1;
                // The line to the next step takes the accent colour once the step it starts from
                // is done. It keeps 6 pixels away from both circles: with cells 90 wide the
                // centres are at 45 and 135, and the line runs from 45 + 23 = 68 to 135 - 23 =
                // 112. dir turns these gaps round when the next step lies to the left.
                const double x2 = cell * nextPos + cell / 2;
                p.setPen(QPen(i < m_current ? kSetupAccent : s.outlineVariant, 2));
                const double dir = x2 > c.x() ? 1 : -1;
                p.drawLine(QPointF(c.x() + dir * (kNode / 2 + 6), c.y()), QPointF(x2 - dir * (kNode / 2 + 6), c.y()));
            }
            node(c, i);
            const QRectF text(cell * pos + 2, kNode + 6, cell - 4, height() - kNode - 6);
            p.setFont(titleFont);
            p.setPen(i == m_current ? s.onSurface : mutedColor);
            const QString title = setupStepInfo(SetupStepId(i), arabic).title;
            // The title may wrap onto a second line, so it is cut at twice the width of its box:
            // in a cell of 90 that is 2 * 86 = 172 pixels.
            p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                       QFontMetrics(titleFont).elidedText(title, Qt::ElideRight, int(text.width()) * 2));
        }
        return;
    }
    // Node centres lie 68 apart, at y = 18, 86 and so on. The first connecting line runs from 18 +
    // 21 = 39 to 18 + 47 = 65, which leaves 4 pixels to each circle.
    const double rowH = kNode + 34;
    for (int i = 0; i < kSetupStepCount; ++i) {
        const double x = rtl ? width() - kNode / 2 - 2 : kNode / 2 + 2;
        const QPointF c(x, i * rowH + kNode / 2 + 1);
        if (i + 1 < kSetupStepCount) {
            p.setPen(QPen(i < m_current ? kSetupAccent : s.outlineVariant, 2));
            p.drawLine(QPointF(x, c.y() + kNode / 2 + 4), QPointF(x, c.y() + rowH - kNode / 2 - 4));
        }
        node(c, i);
        const double textStart = kNode + 16;
        // The box is as high as the node: the caption sits at its top and the title at its bottom,
        // so both stay level with the circle whatever the fonts measure.
        const QRectF text = rtl ? QRectF(0, c.y() - kNode / 2, width() - textStart, kNode)
                                : QRectF(textStart, c.y() - kNode / 2, width() - textStart, kNode);
        const Qt::Alignment side = rtl ? Qt::AlignRight : Qt::AlignLeft;
        p.setFont(captionFont);
        p.setPen(mutedColor);
        p.drawText(text, side | Qt::AlignTop, stepCaption(i, arabic));
        p.setFont(titleFont);
        p.setPen(i == m_current ? s.onSurface : mutedColor);
        p.drawText(text, side | Qt::AlignBottom, setupStepInfo(SetupStepId(i), arabic).title);
    }
}

QWidget* setupMobileRail(int current, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("setupMobileRail"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 8, 0, 8);
    l->addWidget(new SetupRail(current, Qt::Horizontal, box));
    return box;
}

// The vertical rail has a fixed height set by the number of steps, so it goes into a scroll area
// that lets a low window still reach every step.
QWidget* setupVerticalRail(int current, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("setupVerticalRail"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* rail = new SetupRail(current, Qt::Vertical, scroll->viewport());
    scroll->setWidget(rail);
    // setWidget() switches the rail's background filling on, so switching it off has to come after
    // that call.
    rail->setAutoFillBackground(false);
    return scroll;
}

// --- navigation bar

SetupNavBar::SetupNavBar(Values v, std::function<void()> onBack, std::function<void()> onNext, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("setupNavBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Back is left out only at the first step of a compact bar. A wide bar shows it at step 0 too,
    // where it calls onBack like anywhere else.
    const bool showBack = !(v.compact && v.step == 0);
    if (showBack) {
        m_back = new ui::AppActionButton(ui::tx(this, "Previous Step", "الخطوة السابقة"), this);
        m_back->setObjectName(QStringLiteral("setupBack"));
        m_back->setFilled(false);
        m_back->setMinimumHeight(44);
        m_back->setOnPressed(std::move(onBack));
        // Back has no condition but busy: it stays usable while the current step is incomplete and
        // Next is not.
        m_back->setEnabled(!v.busy);
    }
    m_next = new ui::AppActionButton(
        v.summary ? ui::tx(this, "Submit", "إرسال") : ui::tx(this, "Next Step", "الخطوة التالية"), this);
    m_next->setObjectName(QStringLiteral("setupNext"));
    m_next->setFilled(true);
    m_next->setColors(kSetupAccent, QColor(Qt::white));
    m_next->setMinimumHeight(44);
    m_next->setOnPressed(std::move(onNext));
    m_next->setBusy(v.busy);
    // Being busy disables Next even when the step is complete, so a running submission or name
    // check cannot be started again from here.
    m_next->setEnabled(v.canAdvance && !v.busy);
    // In a compact bar the buttons share the row evenly, and Next fills it when it is alone. In a
    // wide bar the stretch pushes them to the end side at their own width.
    if (v.compact) {
        if (m_back) {
            m_back->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            row->addWidget(m_back, 1);
        }
        m_next->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(m_next, 1);
    } else {
        row->addStretch(1);
        if (m_back)
            row->addWidget(m_back);
        row->addWidget(m_next);
    }
}

// The heading of the wizard's sidebar: an accent bar, a spaced caption, the title and a muted
// explanation. Children take language and theme from box, which already has its parent by then.
QWidget* setupSidebarHeader(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("setupSidebarHeader"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    auto* bar = new QWidget(box);
    bar->setFixedSize(28, 4);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(css(kSetupAccent)));
    l->addWidget(bar);
    auto* caption = setupLabel(ui::tx(box, "FIRST-TIME SETUP", "الإعداد الأولي"), ui::TextRole::labelSmall, box,
                               kSetupAccent, 700);
    // The letter spacing is added to a copy of the font the label already has, which keeps the
    // size and weight setupLabel() chose.
    QFont f = caption->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    caption->setFont(f);
    l->addWidget(caption);
    l->addWidget(setupLabel(ui::tx(box, "Bind this device to a location", "اربط هذا الجهاز بموقع"),
                            ui::TextRole::titleLarge, box, {}, 700));
    l->addWidget(setupLabel(
        ui::tx(box,
                  "Connect this terminal to your organisation. Takes less than 2 minutes — everything can be changed "
                  "later from Admin settings.",
                  "اربط هذا الجهاز بمنظمتك. تستغرق العملية أقل من دقيقتين — يمكن تعديل كل شيء لاحقًا من إعدادات المسؤول."),
        ui::TextRole::bodySmall, box, muted(box)));
    return box;
}

// --- tiles and rows

SetupMonogram::SetupMonogram(QString initials, QWidget* parent) : QWidget(parent), m_initials(std::move(initials))
{
    // A square of 38, the same as SetupIconCircle, so rows that lead with either line up.
    setFixedSize(38, 38);
}

void SetupMonogram::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& theme = ui::themeOf(this);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.scheme.primaryContainer);
    p.drawRoundedRect(rect(), 8, 8);
    p.setPen(theme.scheme.primary);
    p.setFont(theme.style(ui::TextRole::labelLarge).withWeight(700).font());
    // The initials are drawn as given, without shortening, so the caller has to pass a text that
    // fits into the tile.
    p.drawText(rect(), Qt::AlignCenter, m_initials);
}

SetupIconCircle::SetupIconCircle(SetupGlyph glyph, bool accent, QWidget* parent)
    : QWidget(parent), m_glyph(glyph), m_accent(accent)
{
    setFixedSize(38, 38);
}

void SetupIconCircle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = ui::themeOf(this).scheme;
    p.setPen(Qt::NoPen);
    p.setBrush(m_accent ? ui::withOpacity(kSetupAccent, 0.12) : ui::withOpacity(s.primaryContainer, 0.6));
    p.drawRoundedRect(rect(), 8, 8);
    // The glyph's box of 20 starts at (38 - 20) / 2 = 9, which centres it in the tile.
    paintSetupGlyph(p, m_glyph, QRectF(9, 9, 20, 20), m_accent ? kSetupAccent : s.primary);
}

SetupSummaryRow::SetupSummaryRow(QWidget* leading, const QString& label, const QString& value, QWidget* trailing,
                                 QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 12, 0, 12);
    row->setSpacing(12);
    // leading and trailing may each be null and are then left out. A widget that is given becomes
    // a child of the row, which deletes it with itself.
    if (leading) {
        leading->setParent(this);
        row->addWidget(leading, 0, Qt::AlignVCenter);
    }
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    // toUpper() changes Latin labels only; Arabic letters have no case and stay as they are.
    texts->addWidget(setupLabel(label.toUpper(), ui::TextRole::labelSmall, this, muted(this), 600));
    m_value = setupLabel(value, ui::TextRole::bodyMedium, this, {}, 500);
    texts->addWidget(m_value);
    // The texts take all spare width, which keeps trailing at the far edge of the row.
    row->addLayout(texts, 1);
    if (trailing) {
        trailing->setParent(this);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
}

QString SetupSummaryRow::value() const { return m_value->text(); }

SetupSummaryCard::SetupSummaryCard(const QList<QWidget*>& rows, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("setupSummaryCard"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(16, 4, 16, 4);
    l->setSpacing(0);
    // The card takes over each row as its child. Unlike the optional parts of a SetupSummaryRow,
    // an entry must not be null.
    for (QWidget* r : rows) {
        r->setParent(this);
        l->addWidget(r);
    }
}

void SetupSummaryCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::themeOf(this).scheme.outlineVariant, 1));
    p.setBrush(Qt::NoBrush);
    // Moving the outline in by half a pixel puts the 1 pixel pen on the outermost pixels; on the
    // bare rectangle half of it would fall outside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// The caller sets the height, so a section can keep its room while it loads; the choice grid uses
// the same widget, 48 high, as its footer.
QWidget* setupSectionLoading(int height, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("setupSectionLoading"));
    box->setFixedHeight(height);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new ui::AppSpinner(24, 2.5, kSetupAccent, box), 0, Qt::AlignCenter);
    return box;
}

QWidget* setupLoadMoreButton(std::function<void()> onTap, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("setupLoadMore"));
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 12, 0, 0);
    auto* link = new ui::AppTextLink(ui::tx(box, "Load more", "عرض المزيد"), std::move(onTap), kSetupAccent,
                                     ui::AppIcon::chevronDown, ui::AppTextLinkSize::small, ui::AppTextLinkWeight::thick, box);
    l->addWidget(link, 0, Qt::AlignCenter);
    return box;
}

QWidget* setupSectionError(const QString& message, std::function<void()> onRetry, const QString& retryLabel, QWidget* parent)
{
    // The link is made without a parent, before the banner exists, so its colour is read from the
    // theme of the banner's parent.
    auto* link = new ui::AppTextLink(retryLabel, std::move(onRetry), ui::themeOf(parent).scheme.error, ui::AppIcon::reload,
                                     ui::AppTextLinkSize::small, ui::AppTextLinkWeight::thick);
    link->setObjectName(QStringLiteral("setupRetry"));
    auto* banner = new ui::KavErrorBanner(message, link, parent);
    banner->setObjectName(QStringLiteral("setupSectionError"));
    return banner;
}

// --- choice cards and grid

SetupChoiceCard::SetupChoiceCard(Content c, bool selected, std::function<void()> onTap, bool compact, QWidget* parent)
    : QWidget(parent), m_selected(selected), m_onTap(std::move(onTap)), m_title(c.title)
{
    setCursor(Qt::PointingHandCursor);
    // With WA_Hover Qt repaints the card when the pointer enters or leaves; paintEvent() reads
    // underMouse() and would otherwise keep the old tint.
    setAttribute(Qt::WA_Hover);
    const auto& s = ui::themeOf(this).scheme;
    const int pad = compact ? 8 : 16;
    // The cast gives both branches the common type QBoxLayout*, which the conditional needs and
    // which has the addStretch() and addLayout() used below.
    QBoxLayout* l = c.horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    l->setContentsMargins(pad, pad, pad, pad);
    l->setSpacing(c.horizontal ? 14 : 8);
    QWidget* lead = nullptr;
    // A glyph goes before a logo, and a logo before the initials. With a logo the initials go
    // along as its fallback; m_monogram is set only when the card shows the monogram directly.
    if (c.glyph) {
        auto* tile = new QWidget(this);
        tile->setFixedSize(44, 44);
        tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                                .arg(css(selected ? ui::withOpacity(kSetupAccent, 0.14) : ui::withOpacity(s.primaryContainer, 0.6))));
        auto* tl = new QHBoxLayout(tile);
        tl->setContentsMargins(0, 0, 0, 0);
        tl->addWidget(new SetupGlyphView(*c.glyph, 22, selected ? kSetupAccent : s.primary, tile), 0, Qt::AlignCenter);
        lead = tile;
    } else {
        if (!c.logoUrl) {
            m_monogram = new SetupMonogram(c.initials, this);
            lead = m_monogram;
        } else {
            auto* fallback = new SetupMonogram(c.initials);
            lead = new ui::TenantLogo(c.logoUrl, 44, 8, fallback, this);
        }
    }
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* title = new TwoLineLabel(c.title, this);
    title->setFont(ui::themeOf(this).style(compact ? ui::TextRole::titleSmall : ui::TextRole::titleMedium).withWeight(600).font());
    title->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(css(selected ? kSetupAccent : s.onSurface)));
    title->setObjectName(QStringLiteral("choiceTitle"));
    texts->addWidget(title);
    if (!c.subtitle.isEmpty())
        texts->addWidget(setupLabel(c.subtitle, ui::TextRole::bodySmall, this, muted(this)));
    if (c.horizontal) {
        l->addWidget(lead, 0, Qt::AlignVCenter);
        l->addLayout(texts, 1);
    } else {
        // The stretches above and below the content keep it centred when the grid makes the tile
        // taller than this card needs.
        l->addStretch(1);
        l->addWidget(lead, 0, Qt::AlignHCenter);
        title->setAlignment(Qt::AlignHCenter);
        // setupLabel() aligned the subtitle to the start side; in a vertical card that is
        // replaced, so it is centred under the icon like the title.
        for (int i = 0; i < texts->count(); ++i)
            if (auto* lab = qobject_cast<QLabel*>(texts->itemAt(i)->widget()))
                lab->setAlignment(Qt::AlignHCenter);
        l->addLayout(texts);
        l->addStretch(1);
    }
}

void SetupChoiceCard::tap()
{
    if (m_onTap)
        m_onTap();
}

void SetupChoiceCard::mouseReleaseEvent(QMouseEvent* e)
{
    // Only a left button let go inside the card counts, so a press can be taken back by moving off
    // the card first.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        tap();
}

void SetupChoiceCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = ui::themeOf(this).scheme;
    const bool hover = underMouse();
    // The tint is blended into the base colour before filling. Selection goes before hover, so a
    // selected card looks the same with the pointer on it.
    QColor fill = s.surfaceContainerLowest.isValid() ? s.surfaceContainerLowest : s.surface;
    if (m_selected)
        fill = ui::alphaBlend(ui::withOpacity(kSetupAccent, 0.07), fill);
    else if (hover)
        fill = ui::alphaBlend(ui::withOpacity(s.onSurface, 0.04), fill);
    p.setBrush(fill);
    p.setPen(QPen(m_selected ? kSetupAccent : s.outlineVariant, m_selected ? 1.5 : 1.0));
    // 0.75 is half of the thicker pen of 1.5. The thinner pen uses the same inset, so the outline
    // does not move when the selection changes.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
}

namespace {
// What a card needs at a width: its wrapped texts included.
int neededHeight(QWidget* card, int width)
{
    QLayout* l = card->layout();
    // A card without a layout can only offer its own hint, which does not depend on the width.
    if (!l)
        return card->minimumSizeHint().height();
    // totalHeightForWidth() wraps the texts at this width and counts the margins; minimumSize()
    // serves layouts whose height does not depend on the width.
    return l->hasHeightForWidth() ? l->totalHeightForWidth(width) : l->minimumSize().height();
}
} // namespace

// Takes over the cards as children and places them itself, without a QLayout. Columns, tile size
// and total height all come from the width, through columnsFor(), heightForWidth() and place().
SetupChoiceGrid::SetupChoiceGrid(QList<QWidget*> cards, Options o, QWidget* parent)
    : QWidget(parent), m_cards(std::move(cards)), m_options(std::move(o))
{
    setObjectName(QStringLiteral("setupChoiceGrid"));
    for (QWidget* c : m_cards)
        c->setParent(this);
    // There is at most one footer: the spinner while a page loads, otherwise the link, and that
    // only when there is more to load and a callback to do it.
    if (m_options.loadingMore)
        m_footer = setupSectionLoading(48, this);
    else if (m_options.hasMore && m_options.onLoadMore)
        m_footer = setupLoadMoreButton(m_options.onLoadMore, this);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask heightForWidth() and would size the grid
    // from its hints alone.
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

// Divides the width by one tile plus its gap of 16 and rounds up. At width 480 with maxTileWidth
// 220 that is (480 + 16 + 219) / 236 = 715 / 236, so 3 columns, and each tile gets (480 - 32) / 3
// = 149 pixels. Before the grid has a width the answer is 1, and it is never less, since callers
// divide by it.
int SetupChoiceGrid::columnsFor(int width) const
{
    if (width <= 0)
        return 1;
    return std::max(1, (width + 16 + m_options.maxTileWidth - 1) / (m_options.maxTileWidth + 16));
}

// All tiles share one height: the width divided by the aspect, or more when a card's wrapped text
// needs it. Five cards at width 480 in 3 columns of 149 with an aspect of 1.5 are 99 high; they
// fill 2 rows, so the grid needs 2 * 99 + 16 = 214, plus the footer and its gap of 8. The aspect
// must not be zero.
int SetupChoiceGrid::heightForWidth(int w) const
{
    const int cols = columnsFor(w);
    const int tileW = (w - (cols - 1) * 16) / cols;
    int tileH = int(tileW / m_options.aspect);
    for (QWidget* c : m_cards)
        tileH = std::max(tileH, neededHeight(c, tileW));
    // Rounds up, so a partly filled last row counts; with no cards there are no rows and the
    // footer alone gives the height.
    const int rows = (int(m_cards.size()) + cols - 1) / cols;
    int h = rows * tileH + std::max(0, rows - 1) * 16;
    if (m_footer)
        h += m_footer->sizeHint().height() + 8;
    return h;
}

QSize SetupChoiceGrid::sizeHint() const
{
    // Asks for room for at least two full tiles and the gap between them, with the height that
    // belongs to that width.
    const int w = std::max(width(), m_options.maxTileWidth * 2 + 16);
    return {w, heightForWidth(w)};
}

// The least width is fixed at 120, but the least height belongs to the current width; 120 is used
// for it only while there is none.
QSize SetupChoiceGrid::minimumSizeHint() const { return {120, heightForWidth(width() > 0 ? width() : 120)}; }

void SetupChoiceGrid::resizeEvent(QResizeEvent* e)
{
    place();
    // The least height follows the width: a grid measured before it had its width would keep a
    // narrow grid's height as the scroll area's least, an empty stretch with a bar.
    if (e->oldSize().width() != width())
        updateGeometry();
}

// Repeats the sums of heightForWidth(). Spacing, column count and footer gap have to change in
// both places, or the reported height no longer matches where the cards and the footer end.
void SetupChoiceGrid::place()
{
    const int w = width();
    const int cols = columnsFor(w);
    const int tileW = (w - (cols - 1) * 16) / cols;
    int tileH = int(tileW / m_options.aspect);
    for (QWidget* c : m_cards)
        tileH = std::max(tileH, neededHeight(c, tileW));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_cards.size(); ++i) {
        const int r = i / cols, col = i % cols;
        const int x = col * (tileW + 16);
        // Mirrored for right-to-left: with width 480 and tiles of 149, columns 0, 1 and 2 start at
        // 331, 166 and 1 instead of 0, 165 and 330.
        m_cards[i]->setGeometry(rtl ? w - x - tileW : x, r * (tileH + 16), tileW, tileH);
    }
    if (m_footer) {
        const int rows = (int(m_cards.size()) + cols - 1) / cols;
        const int y = rows * tileH + std::max(0, rows - 1) * 16 + 8;
        m_footer->setGeometry(0, y, w, m_footer->sizeHint().height());
    }
    // Asks the parent layout for another pass when the grid did not get the height this width
    // needs. Once the two agree nothing is asked, so the passes come to an end.
    if (height() != heightForWidth(w))
        updateGeometry();
}

// --- intro and name field

QWidget* setupStepIntro(const QString& chip, const QString& heading, const QString& explanation, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("setupStepIntro"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    auto* chipLabel = setupLabel(chip, ui::TextRole::labelMedium, box, kSetupAccent, 600, false);
    chipLabel->setObjectName(QStringLiteral("setupStepChip"));
    // This replaces the style sheet from setupLabel(), so the text colour has to be given again
    // along with the background.
    chipLabel->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 12px; padding: 4px 12px;")
                                 .arg(css(kSetupAccent), css(ui::withOpacity(kSetupAccent, 0.12))));
    // An alignment in the layout keeps the chip at the width of its text; without it the
    // background would stretch across the whole column.
    l->addWidget(chipLabel, 0, Qt::AlignLeading);
    // The last word is handed to the heading as its second tone: "Name this device" gives
    // "device". Skipping empty parts ignores double or trailing spaces, and a blank heading passes
    // none.
    const QStringList words = heading.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto* title = new ui::AppTwoToneHeading(heading, words.isEmpty() ? std::nullopt : std::optional(words.last()), box);
    title->setObjectName(QStringLiteral("setupHeading"));
    l->addWidget(title);
    auto* note = setupLabel(explanation, ui::TextRole::bodyMedium, box, muted(box));
    note->setObjectName(QStringLiteral("setupExplanation"));
    l->addWidget(note);
    return box;
}

DeviceNameField::DeviceNameField(ui::TextController* controller, std::function<void()> onChanged,
                                 std::optional<QString> error, QWidget* parent)
    : QWidget(parent), m_error(std::move(error))
{
    setObjectName(QStringLiteral("deviceNameField"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    auto* title = new QLabel(this);
    title->setTextFormat(Qt::RichText);
    title->setFont(ui::themeOf(this).style(ui::TextRole::labelLarge).withWeight(600).font());
    // The title is rich text for the sake of the coloured asterisk, so the translated name is
    // escaped before it goes in.
    title->setText(QStringLiteral("<span style='color:%1'>%2</span> <span style='color:%3'>*</span>")
                       .arg(css(ui::themeOf(this).scheme.onSurface), ui::tx(this, "Device Name", "اسم الجهاز").toHtmlEscaped(),
                            css(ui::themeOf(this).scheme.error)));
    l->addWidget(title);
    // Made without a colour, since setError() at the end of the constructor chooses it.
    m_prefix = new SetupGlyphView(SetupGlyph::device, 14, {}, nullptr);
    ui::AppInputOptions o;
    o.accessibleName = ui::tx(this, "Device Name", "اسم الجهاز");
    o.hint = ui::tx(this, "Enter device name", "أدخل اسم الجهاز");
    o.prefix = m_prefix;
    o.capitalization = ui::Capitalization::words;
    m_input = new ui::AppInput(controller, o, this);
    // Every change of the name, typed or set, reaches the host.
    connect(controller, &ui::TextController::changed, this, [cb = std::move(onChanged)] {
        // The connection has this field as its context, so it ends with the field even if the
        // controller lives on.
        if (cb)
            cb();
    });
    l->addWidget(m_input);
    // Has to come last, because setError() uses both m_input and m_prefix.
    setError(m_error);
}

// Shows or clears the error; no value becomes an empty error text, and the glyph goes back from
// the error colour to the muted one. The parameter is a copy, which is why the constructor can
// pass m_error itself.
void DeviceNameField::setError(std::optional<QString> error)
{
    m_error = std::move(error);
    m_input->setErrorText(m_error.value_or(QString()));
    const auto& s = ui::themeOf(this).scheme;
    m_prefix->setColor(m_error ? s.error : muted(this));
}

} // namespace tavrin::location
