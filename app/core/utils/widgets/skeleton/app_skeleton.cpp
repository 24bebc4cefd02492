/*
 * Builds loading placeholders as widget trees and paints one moving highlight across them. The
 * larger factories assemble boxes and surfaces, then a SkeletonShimmer wraps them in a
 * SkeletonScope that supplies the box colour. Each timer tick repaints the subtree; a box or
 * surface then asks its nearest shimmer for a gradient shifted to its own position, so separate
 * widgets show one continuous band. Factories that depend on the device tier go through
 * composite(), which hands the shimmer a build function for replacing its content when the tier
 * changes. The timer is started on show and stopped on hide; without it shapes get their flat
 * colour.
 */
#include "core/utils/widgets/skeleton/app_skeleton.h"

#include "core/l10n/l10n_text.h"
#include "core/time/clock.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin::ui {
namespace {


// The tick only triggers repaints. The band's position comes from the clock, so a late tick makes
// the motion coarser but not slower.
constexpr int kFrameMs = 16;

QColor orSurface(const ColorScheme& s, const QColor& c) { return c.isValid() ? c : s.surface; }

QColor schemeBase(const QWidget* w)
{
    const ColorScheme& s = themeOf(w).scheme;
    return orSurface(s, s.surfaceContainerHighest);
}

// Repaints the placeholders below `root`.
void repaintBelow(QWidget* root)
{
    root->update();
    // The search is recursive, so placeholders inside scroll areas and nested holders are updated
    // too.
    for (QWidget* c : root->findChildren<QWidget*>())
        c->update();
}

// Installs a vertical layout with no margins on `host`, which must not have a layout yet: Qt keeps
// the first one and refuses a second. The margins are zeroed because the style would otherwise add
// its own.
QVBoxLayout* column(QWidget* host, int spacing = 0)
{
    auto* l = new QVBoxLayout(host);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    return l;
}

QHBoxLayout* rowOf(QWidget* host, int spacing = 0)
{
    auto* l = new QHBoxLayout(host);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    return l;
}

void gap(QBoxLayout* l, int px) { l->addSpacing(px); }

// Padding that follows the layout direction.
class PaddedBox : public QWidget {
public:
    PaddedBox(const DirectionalInsets& insets, QWidget* parent = nullptr) : QWidget(parent), m_insets(insets) {}
    // Does nothing until a layout is installed, so builders call it once more after creating
    // theirs.
    void apply()
    {
        if (layout())
            layout()->setContentsMargins(m_insets.resolveRounded(layoutDirection()));
    }

protected:
    bool event(QEvent* e) override
    {
        // The insets are resolved again when the direction flips, since start and end swap sides.
        // Doing this on LayoutRequest does not loop, because Qt ignores margins equal to the
        // current ones.
        if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::LayoutRequest ||
            e->type() == QEvent::Polish)
            apply();
        return QWidget::event(e);
    }

private:
    DirectionalInsets m_insets;
};

// Lays `count` items in `columns`, each item `aspect` wide to high; the first item sits at the
// start side.
class SkeletonGridView : public QWidget {
public:
    // Columns below 1 and aspects of 0 or less are replaced by 1, because both are divisors in the
    // cell arithmetic.
    SkeletonGridView(int columns, double aspect, double spacing, QWidget* parent = nullptr)
        : QWidget(parent), m_columns(std::max(1, columns)), m_aspect(aspect > 0 ? aspect : 1), m_spacing(spacing)
    {
        QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
    // The grid becomes the item's parent and so its owner. There is no layout behind it: the item
    // gets its geometry at the next resize, show or direction change, so add items before the grid
    // is shown.
    void addItem(QWidget* w)
    {
        w->setParent(this);
        m_items.push_back(w);
    }
    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override
    {
        // Rounds up to whole rows: 6 items in 4 columns give (6 + 3) / 4 = 2. At width 436,
        // spacing 12 and aspect 1 a cell is (436 - 36) / 4 = 100, so the height is 2 * 100 + 12 =
        // 212. With no items the result is 0, as the max() prevents a negative gap.
        const int rows = (static_cast<int>(m_items.size()) + m_columns - 1) / m_columns;
        const double cell = cellWidth(w) / m_aspect;
        return qCeil(rows * cell + std::max(0, rows - 1) * m_spacing);
    }
    [[nodiscard]] QSize sizeHint() const override { return {400, heightForWidth(400)}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::Show)
            place();
        return QWidget::event(e);
    }

private:
    [[nodiscard]] double cellWidth(int w) const { return (w - (m_columns - 1) * m_spacing) / m_columns; }
    // Must use the same cell arithmetic as heightForWidth(), or the last row would not fit the
    // height the layout reserved.
    void place()
    {
        const double cw = cellWidth(width()), ch = cw / m_aspect;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
            const int r = i / m_columns, c = i % m_columns;
            double x = c * (cw + m_spacing);
            // Mirrors the column, so item 0 touches the right edge: x = 0 becomes width - cw.
            if (rtl)
                x = width() - x - cw;
            m_items[i]->setGeometry(QRectF(x, r * (ch + m_spacing), cw, ch).toRect());
        }
    }
    int m_columns;
    double m_aspect, m_spacing;
    std::vector<QWidget*> m_items;
};

// A scrolling area, or the content itself when it shrinks to fit.
QWidget* scrollable(QWidget* content, SkeletonPhysics physics, bool shrinkWrap)
{
    // The caller's layout then sizes the content directly, and `physics` has no effect.
    if (shrinkWrap)
        return content;
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // Lets the content fill the viewport; otherwise it would stay at its size hint and the
    // expanding lines would not reach the full width.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (physics == SkeletonPhysics::never)
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    area->setWidget(content);
    return area;
}

QWidget* withPadding(QWidget* content, const DirectionalInsets& insets)
{
    auto* p = new PaddedBox(insets);
    column(p)->addWidget(content);
    // Has to follow column(), which creates the layout that receives the margins.
    p->apply();
    return p;
}

// An avatar and two lines of text; the list tile alone adds a trailing box.
QWidget* bareListTile(bool trailingBox = false)
{
    auto* tile = new PaddedBox({16, 8, 16, 8});
    auto* row = rowOf(tile);
    row->addWidget(AppSkeleton::circle(40), 0, Qt::AlignVCenter);
    gap(row, 12);
    auto* text = new QWidget;
    auto* col = column(text);
    col->addWidget(AppSkeleton::line(14, 180), 0, Qt::AlignLeading);
    gap(col, 4);
    col->addWidget(AppSkeleton::line(12, 120), 0, Qt::AlignLeading);
    row->addWidget(text, 1, Qt::AlignVCenter);
    if (trailingBox) {
        gap(row, 8);
        row->addWidget(AppSkeleton::box(24, 24, std::nullopt, 4), 0, Qt::AlignVCenter);
    }
    tile->apply();
    return tile;
}

QWidget* bareCard(const QWidget* context)
{
    auto* card = new SkeletonSurface(schemeBase(context), 12);
    auto* col = column(card);
    // With neither height nor width set, the box expands and its stretch of 1 takes the space left
    // above the text. Radius 0 is enough, since painting clips it to the card's rounded corners.
    col->addWidget(AppSkeleton::box(std::nullopt, std::nullopt, std::nullopt, 0), 1);
    auto* text = new QWidget;
    auto* t = column(text);
    t->setContentsMargins(12, 12, 12, 12);
    t->addWidget(AppSkeleton::line(12, 120), 0, Qt::AlignLeading);
    gap(t, 4);
    t->addWidget(AppSkeleton::line(10, 80), 0, Qt::AlignLeading);
    col->addWidget(text);
    return card;
}

// Amounts that vary with the tier. The list and grid values are only defaults, used when the
// caller's options leave itemCount or columns unset.
int listCount(DeviceClass d) { return TierValues<int>{6, 6, 8, 10, 12}.value(d); }
int gridColumns(DeviceClass d) { return TierValues<int>{1, 2, 3, 4, 5}.value(d); }
int cardPadding(DeviceClass d) { return TierValues<int>{12, 12, 16, 20, 24}.value(d); }
int tableCells(DeviceClass d) { return TierValues<int>{3, 4, 5, 6, 7}.value(d); }
int statTiles(DeviceClass d) { return TierValues<int>{2, 2, 4, 4, 5}.value(d); }
int paragraphLine(DeviceClass d) { return TierValues<int>{12, 12, 14, 14, 16}.value(d); }

// A composite: built for the window's tier, rebuilt when the tier changes.
SkeletonShimmer* composite(QWidget* context, SkeletonShimmer::Builder build)
{
    const DeviceClass tier = deviceClassWith(context);
    // Has to come before the move below, which empties `build`.
    SkeletonShimmer* s = AppSkeleton::wrap(context, build(tier));
    s->setBuilder(std::move(build));
    return s;
}

} // namespace

// ---- scope

SkeletonScope::SkeletonScope(const QColor& color, QWidget* parent) : QWidget(parent), m_color(color) {}

// Boxes look the colour up while painting, so a repaint is enough and nothing is pushed down to
// them.
void SkeletonScope::setColor(const QColor& c)
{
    if (c == m_color)
        return;
    m_color = c;
    repaintBelow(this);
}

// ---- box

SkeletonBox::SkeletonBox(std::optional<double> width, std::optional<double> height, double radius,
                         SkeletonShape shape, std::optional<QMarginsF> margin, QWidget* parent)
    : QWidget(parent), m_width(width), m_height(height), m_radius(radius), m_shape(shape), m_margin(margin)
{
    const QMarginsF m = margin.value_or(QMarginsF());
    // A dimension that is not given expands to the space available. A given one is fixed with the
    // margin added outside it: width 100 with side margins of 5 makes a widget 110 wide that
    // paints a shape of 100.
    QSizePolicy sp(width ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                   height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    setSizePolicy(sp);
    if (width)
        setFixedWidth(qRound(*width + m.left() + m.right()));
    if (height)
        setFixedHeight(qRound(*height + m.top() + m.bottom()));
}

// Shortens only the painted shape; the widget keeps its full layout width. That gives a line a
// length relative to its container without a fixed size.
void SkeletonBox::setWidthFactor(double f)
{
    m_factor = std::clamp(f, 0.0, 1.0);
    update();
}

// Makes the height follow the width; a ratio of 0 or less removes the link. The vertical policy
// becomes Preferred so that the layout uses heightForWidth() instead of stretching the box.
void SkeletonBox::setAspectRatio(double r)
{
    m_aspect = r > 0 ? std::optional(r) : std::nullopt;
    QSizePolicy sp = sizePolicy();
    sp.setHeightForWidth(m_aspect.has_value());
    sp.setVerticalPolicy(QSizePolicy::Preferred);
    setSizePolicy(sp);
    updateGeometry();
}

int SkeletonBox::heightForWidth(int w) const
{
    // -1 is Qt's answer for a widget whose height does not depend on its width.
    if (!m_aspect)
        return -1;
    const QMarginsF m = m_margin.value_or(QMarginsF());
    // The ratio applies to the shape inside the margins: with 16:9 and side margins of 10, a width
    // of 340 gives 320 / (16 / 9) = 180, plus the top and bottom margins.
    return qRound((w - m.left() - m.right()) / *m_aspect + m.top() + m.bottom());
}

QSize SkeletonBox::sizeHint() const
{
    const QMarginsF m = m_margin.value_or(QMarginsF());
    const int w = qRound(m_width.value_or(0) + m.left() + m.right());
    const int h = m_height ? qRound(*m_height + m.top() + m.bottom()) : (m_aspect ? heightForWidth(w) : 0);
    return {w, h};
}

// The nearest scope wins. Content of a shimmer always finds one, because the shimmer places it
// under its own scope; a box used alone takes the theme's colour.
QColor SkeletonBox::color() const
{
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* s = qobject_cast<SkeletonScope*>(p))
            return s->color();
    return schemeBase(this);
}

// The steps build on each other: margins come off first, the factor shortens what remains, and a
// circle is fitted into that result.
QRectF SkeletonBox::shapeRect() const
{
    QRectF r = QRectF(rect()).marginsRemoved(m_margin.value_or(QMarginsF()));
    if (m_factor < 1) {
        const double w = r.width() * m_factor;
        // The shortened line stays at the start side. For a width of 200 and a factor of 0.7 it
        // covers 0 to 140, or 60 to 200 when the layout runs right to left.
        if (layoutDirection() == Qt::RightToLeft)
            r.setLeft(r.right() - w);
        else
            r.setWidth(w);
    }
    if (m_shape == SkeletonShape::circle) {
        // The shorter side sets the diameter, so a circle in an oblong widget stays round and
        // centred.
        const double d = std::min(r.width(), r.height());
        r = QRectF(r.center() - QPointF(d / 2, d / 2), QSizeF(d, d));
    }
    return r;
}

namespace {
// Clips to the rounded shapes of the surfaces around `w`.
void clipToSurfaces(QPainter& p, const QWidget* w)
{
    for (QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
        if (auto* s = qobject_cast<SkeletonSurface*>(a)) {
            QPainterPath path;
            // The path is expressed in the coordinates of `w`: if `w` lies at (10, 20) in the
            // surface, the surface starts at (-10, -20).
            path.addRoundedRect(QRectF(QPointF(w->mapTo(s, QPoint(0, 0))) * -1, QSizeF(s->size())), s->radius(),
                                s->radius());
            // Intersecting keeps the clips of nested surfaces in force together.
            p.setClipPath(path, Qt::IntersectClip);
        }
        // Surfaces beyond the nearest shimmer are not considered.
        if (qobject_cast<SkeletonShimmer*>(a))
            break;
    }
}
} // namespace

void SkeletonBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    clipToSurfaces(p, this);
    p.setPen(Qt::NoPen);
    const SkeletonShimmer* sweep = SkeletonShimmer::of(this);
    p.setBrush(sweep ? sweep->brushFor(this, color()) : QBrush(color()));
    const QRectF r = shapeRect();
    if (m_shape == SkeletonShape::circle) {
        p.drawEllipse(r);
    } else {
        // Limits the radius to half the shorter side, so an oversized value yields a pill: radius
        // 999 on a box 32 high and 72 wide becomes 16.
        const double radius = std::min(m_radius, std::min(r.width(), r.height()) / 2);
        p.drawRoundedRect(r, radius, radius);
    }
}

// ---- surface

SkeletonSurface::SkeletonSurface(const QColor& color, double radius, QWidget* parent)
    : QWidget(parent), m_color(color), m_radius(radius)
{
}

void SkeletonSurface::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    clipToSurfaces(p, this);
    p.setPen(Qt::NoPen);
    const SkeletonShimmer* sweep = SkeletonShimmer::of(this);
    // A surface uses its own colour rather than the scope's, which lets a card be fainter than the
    // lines on it.
    p.setBrush(sweep ? sweep->brushFor(this, m_color) : QBrush(m_color));
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

// ---- shimmer

SkeletonShimmer::SkeletonShimmer(QWidget* content, const QColor& base, const QColor& highlight, int periodMs,
                                 const QString& semanticLabel, QWidget* parent)
    : QWidget(parent), m_base(base), m_highlight(highlight), m_period(std::max(0, periodMs)), m_label(semanticLabel),
      m_scope(new SkeletonScope(base, this))
{
    // Both layouts must exist before setContent(), which adds the content to the scope's layout.
    column(this)->addWidget(m_scope);
    column(m_scope);
    setContent(content);
    setAccessibleName(semanticLabel);
    // A live region: screen readers announce the label once, not every placeholder.
    setProperty("liveRegion", true);
    m_tier = deviceClassWith(parent ? parent : this);
    // A period of 0 leaves the timer unset: the placeholders stay still and brushFor() returns
    // flat colours. The timer is only prepared here; showEvent() starts it.
    if (m_period > 0) {
        m_timer = kitEnv(this)->timers().create();
        m_timer->setSingleShot(false);
        connect(m_timer.get(), &Timer::timeout, this, [this] { repaintBelow(this); });
    }
}

SkeletonShimmer::~SkeletonShimmer()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

// The previous content is deleted before the new one is added, so `content` must be a different
// widget. It becomes owned through the scope; null leaves the shimmer empty.
void SkeletonShimmer::setContent(QWidget* content)
{
    // Gone at once, so a rebuilt composite never shows old and new items together.
    delete m_content.data();
    m_content = content;
    if (content)
        m_scope->layout()->addWidget(content);
}

// Stores the function without running it. The current tier is recorded as the one already built,
// so the next check rebuilds only after a real change.
void SkeletonShimmer::setBuilder(Builder b)
{
    m_builder = std::move(b);
    m_tier = deviceClassWith(parentWidget() ? parentWidget() : this);
    watchWindow();
}

bool SkeletonShimmer::isAnimating() const { return m_timer && m_timer->isActive(); }

// The fraction of the current sweep, from 0 up to but not including 1. With a period of 1000 ms,
// 2250 ms after the start gives 250 / 1000 = 0.25. A clock reading before the start counts as 0.
double SkeletonShimmer::progress() const
{
    if (m_period <= 0)
        return 0;
    const qint64 elapsed = std::max<qint64>(0, kitEnv(this)->clock().monotonicMs() - m_startMs);
    return static_cast<double>(elapsed % m_period) / m_period;
}

double SkeletonShimmer::highlightCenterX() const
{
    const double w = width();
    // The centre travels from half a width before the start to half a width past the end: at width
    // 400 from -200 through 200 to 600. The light part reaches only 0.15 of the width to each
    // side, so it is out of sight when the sweep wraps and no jump shows.
    const double ltr = (2 * progress() - 0.5) * w;
    return sweepsRightToLeft() ? w - ltr : ltr;
}

// `painted` must be a descendant of this shimmer, because mapTo() needs an ancestor. While the
// sweep runs, `color` contributes only its opacity; the hues come from the shimmer's base and
// highlight.
QBrush SkeletonShimmer::brushFor(const QWidget* painted, const QColor& color) const
{
    if (m_period <= 0 || !isAnimating())
        return color;
    // The band keeps the painted colour's opacity, as a mask over the placeholders would.
    const double alpha = color.alphaF();
    const double offset = painted->mapTo(this, QPoint(0, 0)).x();
    const double w = std::max(1, width());
    // Moves the centre into the painted widget's coordinates. In a shimmer 400 wide with the
    // centre at 200, a box at x = 100 gets a local centre of 100 and a gradient from -100 to 300,
    // which lines up with its neighbours.
    const double centre = highlightCenterX() - offset;
    QLinearGradient g(QPointF(centre - w / 2, 0), QPointF(centre + w / 2, 0));
    const QColor base = withOpacity(m_base, m_base.alphaF() * alpha);
    const QColor light = withOpacity(m_highlight, m_highlight.alphaF() * alpha);
    g.setColorAt(0, base);
    g.setColorAt(0.35, base);
    g.setColorAt(0.5, light);
    g.setColorAt(0.65, base);
    g.setColorAt(1, base);
    g.setSpread(QGradient::PadSpread);
    return g;
}

// Starts at the parent, so a shimmer is never its own result, and the innermost one wins when they
// are nested. Null in gives null out.
const SkeletonShimmer* SkeletonShimmer::of(const QWidget* w)
{
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* s = qobject_cast<SkeletonShimmer*>(p))
            return s;
    return nullptr;
}

void SkeletonShimmer::showEvent(QShowEvent*)
{
    // The widget may have been moved to another window since it was built, so the watched window
    // and the tier are brought up to date before the sweep starts.
    watchWindow();
    rebuildIfTierChanged();
    if (m_timer && !m_timer->isActive()) {
        // Each start begins a new sweep from the edge; a timer that is still running keeps its
        // phase.
        m_startMs = kitEnv(this)->clock().monotonicMs();
        m_timer->start(kFrameMs);
    }
}

void SkeletonShimmer::hideEvent(QHideEvent*)
{
    if (m_timer)
        m_timer->stop();
}

// A new parent can mean a new top-level window, and a changed direction reverses the sweep.
bool SkeletonShimmer::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange)
        watchWindow();
    if (e->type() == QEvent::LayoutDirectionChange)
        repaintBelow(this);
    return QWidget::event(e);
}

bool SkeletonShimmer::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_window && e->type() == QEvent::Resize)
        rebuildIfTierChanged();
    // The resize is only observed here; the window still receives it.
    return QWidget::eventFilter(o, e);
}

// Only shimmers with a builder need the window, as the others have nothing to rebuild. The filter
// moves with the shimmer, so the former window no longer triggers rebuilds.
void SkeletonShimmer::watchWindow()
{
    if (!m_builder)
        return;
    QWidget* win = window();
    if (win == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = win;
    if (win && win != this)
        win->installEventFilter(this);
}

void SkeletonShimmer::rebuildIfTierChanged()
{
    if (!m_builder)
        return;
    const DeviceClass tier = deviceClassWith(this);
    // Resizes arrive in quick succession while a window is dragged; comparing tiers keeps the
    // content until a boundary is crossed.
    if (tier == m_tier)
        return;
    m_tier = tier;
    setContent(m_builder(tier));
}

// ---- functions

QColor AppSkeleton::baseColor(const QWidget* context) { return schemeBase(context); }

QColor AppSkeleton::highlightColor(const QWidget* context)
{
    const ColorScheme& s = themeOf(context).scheme;
    return orSurface(s, s.surfaceBright);
}

SkeletonBox* AppSkeleton::line(double height, std::optional<double> width)
{
    return new SkeletonBox(width, height, 4, SkeletonShape::rectangle);
}

// Height comes before width here and in line(), the reverse of the SkeletonBox constructor.
SkeletonBox* AppSkeleton::box(std::optional<double> height, std::optional<double> width,
                              std::optional<QMarginsF> margin, double radius)
{
    return new SkeletonBox(width, height, radius, SkeletonShape::rectangle, margin);
}

SkeletonBox* AppSkeleton::circle(double size) { return new SkeletonBox(size, size, 0, SkeletonShape::circle); }

// Colours, sweep period and label are resolved from `context` at this point, and `context` becomes
// the shimmer's parent and thus its owner.
SkeletonShimmer* AppSkeleton::wrap(QWidget* context, QWidget* content, std::optional<QString> semanticLabel)
{
    static const L10nText loading{QStringLiteral("Loading"), QStringLiteral("جارٍ التحميل")};
    const QString label = semanticLabel.value_or(Ctx::tr(context, loading));
    return new SkeletonShimmer(content, baseColor(context), highlightColor(context),
                               AppMotion::duration(context, kSweepPeriodMs), label, context);
}

SkeletonShimmer* AppSkeleton::list(QWidget* context, SkeletonListOptions o)
{
    // The options are copied into the function because it runs again on a tier change. An
    // itemBuilder is then called again as well and must return new widgets, since the earlier ones
    // are deleted with the old content. A null item falls back to the default tile.
    SkeletonShimmer* s = composite(context, [o](DeviceClass tier) -> QWidget* {
        auto* items = new QWidget;
        auto* col = column(items, qRound(o.separator));
        const int count = o.itemCount.value_or(listCount(tier));
        for (int i = 0; i < count; ++i) {
            QWidget* item = o.itemBuilder ? o.itemBuilder(i) : nullptr;
            col->addWidget(item ? item : bareListTile());
        }
        // Absorbs spare height, so a short list stays at the top instead of spreading out.
        col->addStretch(1);
        return scrollable(withPadding(items, o.padding), o.physics, o.shrinkWrap);
    });
    // Scrolling lists and grids take the height they are given.
    if (!o.shrinkWrap)
        s->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return s;
}

SkeletonShimmer* AppSkeleton::grid(QWidget* context, SkeletonGridOptions o)
{
    // The builder outlives this call, so it holds the context through a pointer that turns null if
    // the widget is destroyed.
    QPointer<QWidget> ctx(context);
    SkeletonShimmer* s = composite(context, [o, ctx](DeviceClass tier) -> QWidget* {
        auto* grid = new SkeletonGridView(o.columns.value_or(gridColumns(tier)), o.aspectRatio, o.spacing);
        // The number of cards is the same on every tier; only the columns change. Five columns
        // therefore give a second row with a single card.
        for (int i = 0; i < 6; ++i) {
            QWidget* item = o.itemBuilder ? o.itemBuilder(i) : nullptr;
            grid->addItem(item ? item : bareCard(ctx));
        }
        // The stretch in this holder takes the surplus height, so the grid keeps the height that
        // its cell aspect asks for.
        auto* holder = new QWidget;
        auto* col = column(holder);
        col->addWidget(grid);
        col->addStretch(1);
        return scrollable(withPadding(holder, o.padding), o.physics, o.shrinkWrap);
    });
    // Scrolling lists and grids take the height they are given.
    if (!o.shrinkWrap)
        s->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return s;
}

SkeletonShimmer* AppSkeleton::card(QWidget* context, SkeletonCardOptions o)
{
    // Fixed when the card is created and reused by rebuilds. brushFor() multiplies the opacity in,
    // so the card stays fainter than its lines during the sweep too.
    const QColor fill = withOpacity(baseColor(context), 0.4);
    return composite(context, [o, fill](DeviceClass tier) -> QWidget* {
        auto* card = new SkeletonSurface(fill, 12);
        if (o.height)
            card->setFixedHeight(qRound(*o.height));
        auto* col = column(card);
        if (o.withImage) {
            SkeletonBox* image = AppSkeleton::box(std::nullopt, std::nullopt, std::nullopt, 0);
            // The image's height follows the card: a card 320 wide gets an image 180 high.
            image->setAspectRatio(16.0 / 9.0);
            col->addWidget(image);
        }
        auto* body = new QWidget;
        auto* b = column(body);
        const int pad = cardPadding(tier);
        b->setContentsMargins(pad, pad, pad, pad);
        b->addWidget(AppSkeleton::line(14, 160), 0, Qt::AlignLeading);
        gap(b, 8);
        b->addWidget(AppSkeleton::line(10));
        gap(b, 4);
        SkeletonBox* shorter = AppSkeleton::line(10);
        shorter->setWidthFactor(0.7);
        b->addWidget(shorter);
        if (o.withActions) {
            gap(b, 16);
            auto* actions = new QWidget;
            actions->setObjectName(QStringLiteral("skeletonCardActions"));
            auto* r = rowOf(actions, 8);
            r->addWidget(AppSkeleton::box(32, 72, std::nullopt, 8));
            r->addWidget(AppSkeleton::box(32, 72, std::nullopt, 8));
            r->addStretch(1);
            b->addWidget(actions);
        }
        col->addWidget(body);
        // With a fixed height the rest of the space goes below the body rather than between its
        // lines.
        if (o.height)
            col->addStretch(1);
        return card;
    });
}

SkeletonShimmer* AppSkeleton::chip(QWidget* context, double width, double height)
{
    auto* holder = new QWidget;
    rowOf(holder)->addWidget(AppSkeleton::box(height, width, std::nullopt, 999), 0, Qt::AlignLeading);
    SkeletonShimmer* s = wrap(context, holder);
    // The fixed policy keeps the surrounding layout from stretching the shimmer beyond the chip,
    // which would also widen the path of the sweep.
    s->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return s;
}

SkeletonShimmer* AppSkeleton::tableRow(QWidget* context)
{
    return composite(context, [](DeviceClass tier) -> QWidget* {
        auto* row = new QWidget;
        row->setFixedHeight(48);
        auto* r = rowOf(row, 12);
        for (int i = 0; i < tableCells(tier); ++i) {
            auto* cell = new QWidget;
            // Only the vertical alignment is given, so the line fills its cell's width and is
            // centred in the row's 48 pixels. The cells share the row equally through their
            // stretch of 1.
            column(cell)->addWidget(AppSkeleton::line(12), 0, Qt::AlignVCenter);
            r->addWidget(cell, 1);
        }
        return row;
    });
}

SkeletonShimmer* AppSkeleton::profileCard(QWidget* context)
{
    auto* card = new QWidget;
    auto* c = column(card);
    c->setContentsMargins(16, 16, 16, 16);
    c->addWidget(AppSkeleton::circle(72), 0, Qt::AlignHCenter);
    gap(c, 12);
    c->addWidget(AppSkeleton::line(16, 180), 0, Qt::AlignHCenter);
    gap(c, 4);
    c->addWidget(AppSkeleton::line(12, 120), 0, Qt::AlignHCenter);
    gap(c, 20);
    auto* stats = new QWidget;
    auto* r = rowOf(stats);
    // Together with the stretch after each stat this makes four equal gaps, so the three stats are
    // spread evenly.
    r->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        auto* stat = new QWidget;
        auto* s = column(stat);
        s->addWidget(AppSkeleton::line(18, 40), 0, Qt::AlignHCenter);
        gap(s, 4);
        s->addWidget(AppSkeleton::line(10, 60), 0, Qt::AlignHCenter);
        r->addWidget(stat);
        r->addStretch(1);
    }
    c->addWidget(stats);
    return wrap(context, card);
}

SkeletonShimmer* AppSkeleton::statsRow(QWidget* context)
{
    // Captured by value, so a rebuild for another tier keeps the same fill.
    const QColor fill = baseColor(context);
    return composite(context, [fill](DeviceClass tier) -> QWidget* {
        auto* row = new QWidget;
        auto* r = rowOf(row, 12);
        for (int i = 0; i < statTiles(tier); ++i) {
            auto* tile = new SkeletonSurface(fill, 12);
            auto* t = column(tile);
            t->setContentsMargins(16, 16, 16, 16);
            t->addWidget(AppSkeleton::line(10, 80), 0, Qt::AlignLeading);
            gap(t, 8);
            t->addWidget(AppSkeleton::line(20, 100), 0, Qt::AlignLeading);
            r->addWidget(tile, 1);
        }
        return row;
    });
}

SkeletonShimmer* AppSkeleton::listTile(QWidget* context) { return wrap(context, bareListTile(true)); }

SkeletonShimmer* AppSkeleton::button(QWidget* context)
{
    auto* holder = new QWidget;
    rowOf(holder)->addWidget(AppSkeleton::box(40, 120, std::nullopt, 8), 0, Qt::AlignLeading);
    SkeletonShimmer* s = wrap(context, holder);
    s->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return s;
}

SkeletonShimmer* AppSkeleton::formField(QWidget* context)
{
    auto* field = new QWidget;
    auto* c = column(field);
    c->addWidget(AppSkeleton::line(10, 100), 0, Qt::AlignLeading);
    gap(c, 4);
    // No width is given, so the input box spans the field while the label line above it stays at
    // 100.
    c->addWidget(AppSkeleton::box(56, std::nullopt, std::nullopt, 8));
    return wrap(context, field);
}

SkeletonShimmer* AppSkeleton::avatar(QWidget* context)
{
    auto* a = new QWidget;
    auto* r = rowOf(a);
    r->addWidget(AppSkeleton::circle(44), 0, Qt::AlignVCenter);
    gap(r, 8);
    auto* text = new QWidget;
    auto* c = column(text);
    c->addWidget(AppSkeleton::line(12, 120), 0, Qt::AlignLeading);
    gap(c, 4);
    c->addWidget(AppSkeleton::line(10, 80), 0, Qt::AlignLeading);
    r->addWidget(text, 1, Qt::AlignVCenter);
    return wrap(context, a);
}

SkeletonShimmer* AppSkeleton::paragraph(QWidget* context)
{
    return composite(context, [](DeviceClass tier) -> QWidget* {
        auto* p = new QWidget;
        auto* c = column(p, 8);
        const int h = paragraphLine(tier);
        c->addWidget(AppSkeleton::line(h));
        c->addWidget(AppSkeleton::line(h));
        SkeletonBox* last = AppSkeleton::line(h);
        // The last line ends early, like the end of a text: in a paragraph 300 wide it is 180
        // long.
        last->setWidthFactor(0.6);
        c->addWidget(last);
        return p;
    });
}

} // namespace tavrin::ui
