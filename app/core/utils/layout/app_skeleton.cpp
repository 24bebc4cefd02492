/*
 * Builds loading placeholders out of simple boxes and paints a moving highlight across them. The
 * composite builders assemble a widget tree from SkeletonBox shapes and spacing, then hand it to
 * wrap(), which puts it inside a SkeletonWrap. The wrap owns the animation and the colours, and on
 * each tick it only asks the boxes below it to repaint. A box keeps no animation state: while
 * painting it climbs its parents for a base colour and a phase, so it must sit below a wrap to
 * take part in the sweep.
 */
#include "core/utils/layout/app_skeleton.h"

#include "core/utils/layout/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrin::ui {

// A scheme may leave a role unset, which shows as an invalid QColor; the surface colour stands in
// so that nothing is painted with an invalid one.
static QColor orSurface(const QColor& c, const ColorScheme& s) { return c.isValid() ? c : s.surface; }

// The layout takes the child over as a child widget of the scope, which is what lets boxes inside
// it find the scope by walking up. Zero margins keep the scope the same size as its content.
StaticSkeletonScope::StaticSkeletonScope(QColor color, QWidget* child, QWidget* parent) : QWidget(parent), m_color(color)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (child)
        l->addWidget(child);
}

// The context only supplies theme and direction; it does not become the parent, so the new wrap
// has none until the caller places it. Colours, period and direction are read once here, and a
// later change of theme or layout direction needs a new wrap.
SkeletonWrap::SkeletonWrap(QWidget* content, const QString& semanticLabel, QWidget* context)
    : StaticSkeletonScope(orSurface(themeOf(context).scheme.surfaceContainerHighest, themeOf(context).scheme), content),
      m_period(AppMotion::duration(1400)), m_rtl(context && context->layoutDirection() == Qt::RightToLeft),
      m_highlight(orSurface(themeOf(context).scheme.surfaceBright, themeOf(context).scheme))
{
    // One live region for assistive technology.
    setAccessibleName(semanticLabel.isEmpty() ? QStringLiteral("Loading") : semanticLabel);
    setAccessibleDescription(QStringLiteral("live"));
    // With a period of zero the animation is never set up, and isAnimating() then makes the boxes
    // paint a flat colour.
    if (m_period > 0) {
        m_anim.setStartValue(0.0);
        m_anim.setEndValue(1.0);
        m_anim.setDuration(m_period);
        // A loop count of -1 repeats until the wrap is destroyed.
        m_anim.setLoopCount(-1);
        // The search is recursive and repeated on each tick, so boxes added to the content later
        // join the sweep without registering.
        connect(&m_anim, &QVariantAnimation::valueChanged, this, [this] {
            for (auto* b : findChildren<SkeletonBox*>())
                b->update();
        });
        m_anim.start();
    }
}

SkeletonBox::SkeletonBox(std::optional<double> width, std::optional<double> height, double radius, bool circle,
                         QMargins margin, QWidget* parent)
    : QWidget(parent), m_radius(radius), m_circle(circle), m_margin(margin)
{
    // The margin is part of the widget's size but not of the painted shape; paintEvent takes it
    // off again. A box 72 wide with 4 on the left and right is therefore 80 wide as a widget and
    // still paints 72.
    setContentsMargins(margin);
    QSizePolicy sp(width ? QSizePolicy::Fixed : QSizePolicy::Expanding, height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    setSizePolicy(sp);
    if (width)
        setFixedWidth(int(*width) + margin.left() + margin.right());
    if (height)
        setFixedHeight(int(*height) + margin.top() + margin.bottom());
    // A box with a free height could be squeezed to nothing by its layout; this keeps a strip
    // visible.
    if (!height)
        setMinimumHeight(8);
}

// The nearest scope wins, and since SkeletonWrap is a scope too, a box inside a wrap normally gets
// the wrap's colour. A StaticSkeletonScope placed between them overrides the base colour but not
// the sweep, which paintEvent looks up separately. Without a scope the theme decides.
QColor SkeletonBox::baseColor() const
{
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* s = qobject_cast<StaticSkeletonScope*>(p))
            return s->color();
    const ColorScheme& s = themeOf(this).scheme;
    return orSurface(s.surfaceContainerHighest, s);
}

void SkeletonBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).marginsRemoved(QMarginsF(m_margin));
    QBrush brush(baseColor());
    SkeletonWrap* wrap = nullptr;
    for (QWidget* w = parentWidget(); w && !wrap; w = w->parentWidget())
        wrap = qobject_cast<SkeletonWrap*>(w);
    if (wrap && wrap->isAnimating()) {
        // A highlight band crossing the wrap; placed in wrap coordinates so boxes sweep together.
        const double W = wrap->width();
        // Right to left is the same path with the phase mirrored: phase 0.25 is drawn where 0.75
        // would be.
        const double ph = wrap->sweepsRightToLeft() ? 1 - wrap->phase() : wrap->phase();
        // The centre runs from -0.3 W to 1.3 W and the band reaches 0.2 W to each side, so at both
        // ends of a loop it lies wholly outside the wrap and the jump back is not seen. For a wrap
        // 500 wide the centre goes from -150 to 650 and passes 250 at half time.
        const double cx = -0.3 * W + ph * 1.6 * W;
        // The wrap's origin as seen from this box: for a box 100 right of the wrap's left edge
        // o.x() is -100, which moves the gradient back by the same amount.
        const QPointF o = mapFrom(wrap, QPointF(0, 0));
        QLinearGradient g(o.x() + cx - 0.2 * W, 0, o.x() + cx + 0.2 * W, 0);
        // Both end stops carry the base colour, and a gradient extends its end stops outwards by
        // default, so the parts of the box outside the band look flat.
        g.setColorAt(0, baseColor());
        g.setColorAt(0.5, wrap->highlight());
        g.setColorAt(1, baseColor());
        brush = QBrush(g);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    // The shorter side is the diameter and the circle is centred, so a box stretched by its layout
    // still shows a circle and not an ellipse.
    if (m_circle)
        p.drawEllipse(QRectF(r.center().x() - std::min(r.width(), r.height()) / 2,
                             r.center().y() - std::min(r.width(), r.height()) / 2, std::min(r.width(), r.height()),
                             std::min(r.width(), r.height())));
    else
        p.drawRoundedRect(r, m_radius, m_radius);
}

// ---- primitives ----

QWidget* AppSkeleton::line(double height, std::optional<double> width) { return new SkeletonBox(width, height, 4, false); }
// Height comes first here while SkeletonBox takes the width first, so the two arguments change
// places. Swapping them still compiles, as both have the same type.
QWidget* AppSkeleton::box(std::optional<double> height, std::optional<double> width, QMargins margin, double radius)
{
    return new SkeletonBox(width, height, radius, false, margin);
}
QWidget* AppSkeleton::circle(double size) { return new SkeletonBox(size, size, 0, true); }

namespace {
// Layouts get default margins and spacing from the style; setting both here keeps the
// placeholder's measures the same on every style.
QVBoxLayout* column(QWidget* w, int spacing = 0)
{
    auto* c = new QVBoxLayout(w);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(spacing);
    return c;
}

// A width as a fraction of the row it sits in.
class FractionLine : public QWidget {
public:
    // The box is placed by hand in resizeEvent and not by a layout, since a size policy can't
    // express a share of the width.
    FractionLine(double height, double fraction) : m_f(fraction)
    {
        setFixedHeight(int(height));
        m_box = new SkeletonBox(std::nullopt, height, 4, false, {}, this);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // In a row 200 wide a fraction of 0.7 gives 140; right to left the box then starts at 60.
        const int w = int(width() * m_f);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        m_box->setGeometry(rtl ? width() - w : 0, 0, w, height()); // aligned to the start
    }

private:
    double m_f;
    SkeletonBox* m_box;
};

QWidget* bareListTile()
{
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(16, 8, 16, 8);
    // No automatic spacing, so the gaps are just the ones added by hand. listTile() relies on this
    // when it appends its own.
    row->setSpacing(0);
    row->addWidget(AppSkeleton::circle(40));
    row->addSpacing(12);
    auto* c = new QWidget;
    auto* cl = column(c, 4);
    // The leading alignment keeps the fixed-width line at the start of the column, and layouts
    // mirror it in right-to-left mode.
    cl->addWidget(AppSkeleton::line(14, 180), 0, Qt::AlignLeading);
    cl->addWidget(AppSkeleton::line(12, 120), 0, Qt::AlignLeading);
    row->addWidget(c, 1);
    return w;
}

// The default grid cell: an image area above two text lines.
class BareCard : public QWidget {
public:
    BareCard()
    {
        auto* c = column(this);
        // The stretch of 1 gives the image area all the height that the text block leaves.
        c->addWidget(AppSkeleton::box(std::nullopt, std::nullopt, {}, 0), 1);
        auto* pad = new QWidget;
        auto* pl = column(pad, 4);
        pl->setContentsMargins(12, 12, 12, 12);
        pl->addWidget(AppSkeleton::line(12, 120), 0, Qt::AlignLeading);
        pl->addWidget(AppSkeleton::line(10, 80), 0, Qt::AlignLeading);
        c->addWidget(pad);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ColorScheme& s = themeOf(this).scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(orSurface(s.surfaceContainerHighest, s));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// A cell that keeps a width-to-height ratio.
class RatioCell : public QWidget {
public:
    RatioCell(QWidget* child, double ratio) : m_ratio(ratio)
    {
        auto* l = column(this);
        l->addWidget(child);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    bool hasHeightForWidth() const override { return true; }
    // With a ratio of 0.75 a width of 300 gives a height of 400, and the size hint is 120 by 160.
    // The ratio is a divisor and must be above zero.
    int heightForWidth(int w) const override { return int(w / m_ratio); }
    QSize sizeHint() const override { return {120, int(120 / m_ratio)}; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Layouts that ignore height-for-width still get the ratio.
        const int h = int(width() / m_ratio);
        // Setting the minimum only when it differs keeps a resize from asking for a new layout
        // pass each time.
        if (minimumHeight() != h)
            setMinimumHeight(h);
    }

private:
    double m_ratio;
};
// A radius-0 box in a fixed width-to-height frame.
class RatioBox : public SkeletonBox {
public:
    explicit RatioBox(double ratio) : SkeletonBox(std::nullopt, std::nullopt, 0, false), m_ratio(ratio)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return int(w / m_ratio); }

protected:
    // Fixing the height causes a second resize event. The width is the same then, so the height
    // already matches and the cycle ends. At 16:9 a width of 320 gives 180.
    void resizeEvent(QResizeEvent*) override
    {
        const int h = int(width() / m_ratio);
        if (height() != h)
            setFixedHeight(h);
    }

private:
    double m_ratio;
};
} // namespace

SkeletonWrap* AppSkeleton::wrap(QWidget* context, QWidget* content, const QString& semanticLabel)
{
    return new SkeletonWrap(content, semanticLabel, context);
}

// A given count is used as it is, otherwise the device class decides. The builder may be absent or
// return null for single rows; those rows get the default tile. The separator is cut to whole
// pixels.
QWidget* AppSkeleton::list(QWidget* context, std::optional<int> itemCount, ItemBuilder itemBuilder, double separator)
{
    const int n = itemCount.value_or(listCountFor(deviceClassWith(context)));
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("skeletonList"));
    auto* c = column(w, int(separator));
    for (int i = 0; i < n; ++i) {
        QWidget* item = itemBuilder ? itemBuilder(i) : nullptr;
        c->addWidget(item ? item : bareListTile());
    }
    // The stretch takes the spare height, so the rows stay at the top and don't spread out.
    c->addStretch();
    return wrap(context, w);
}

// The context is read for the padding and the theme, while the height, if given, fixes the whole
// card including image and padding.
QWidget* AppSkeleton::card(QWidget* context, std::optional<double> height, bool withImage, bool withActions)
{
    struct Card : QWidget {
        void paintEvent(QPaintEvent*) override
        {
            const ColorScheme& s = themeOf(this).scheme;
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            // The card is drawn at 0.4 opacity so that the boxes on it, painted in the full base
            // colour, stand out.
            p.setBrush(withOpacity(orSurface(s.surfaceContainerHighest, s), 0.4));
            p.drawRoundedRect(QRectF(rect()), 12, 12);
        }
    };
    auto* w = new Card;
    w->setObjectName(QStringLiteral("skeletonCard"));
    if (height)
        w->setFixedHeight(int(*height));
    auto* c = column(w);
    if (withImage) {
        auto* img = new RatioBox(16.0 / 9.0);
        img->setObjectName(QStringLiteral("skeletonImage"));
        c->addWidget(img);
    }
    auto* body = new QWidget;
    auto* bl = column(body);
    const int pad = int(cardPaddingFor(deviceClassWith(context)));
    bl->setContentsMargins(pad, pad, pad, pad);
    bl->addWidget(AppSkeleton::line(14, 160), 0, Qt::AlignLeading);
    bl->addSpacing(8);
    // No width and no alignment, so this line fills the row; the next one stops at 70 percent,
    // like the end of a text.
    bl->addWidget(AppSkeleton::line(10));
    bl->addSpacing(4);
    bl->addWidget(new FractionLine(10, 0.7));
    if (withActions) {
        bl->addSpacing(16);
        auto* actions = new QWidget;
        actions->setObjectName(QStringLiteral("skeletonActions"));
        auto* al = new QHBoxLayout(actions);
        al->setContentsMargins(0, 0, 0, 0);
        al->setSpacing(8);
        al->addWidget(AppSkeleton::box(32, 72));
        al->addWidget(AppSkeleton::box(32, 72));
        al->addStretch();
        bl->addWidget(actions);
    }
    c->addWidget(body);
    return wrap(context, w);
}

QWidget* AppSkeleton::grid(QWidget* context, std::optional<int> columns, double aspectRatio, double spacing,
                           ItemBuilder itemBuilder)
{
    // The column count divides the cell index below, so it must be at least 1.
    const int cols = columns.value_or(gridColumnsFor(deviceClassWith(context)));
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("skeletonGrid"));
    w->setProperty("columns", cols);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(int(spacing));
    for (int i = 0; i < 6; ++i) {
        QWidget* item = itemBuilder ? itemBuilder(i) : nullptr;
        // Cells fill row by row: with 4 columns, index 5 lands in row 1, column 1. The number of
        // cells stays six whatever the column count, so the last row may be partly empty.
        g->addWidget(new RatioCell(item ? item : new BareCard, aspectRatio), i / cols, i % cols);
    }
    return wrap(context, w);
}

QWidget* AppSkeleton::chip(QWidget* context, double width, double height)
{
    return wrap(context, new SkeletonBox(width, height, 999, false));
}

QWidget* AppSkeleton::tableRow(QWidget* context)
{
    auto* w = new QWidget;
    w->setFixedHeight(48);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const int n = tableCellsFor(deviceClassWith(context));
    for (int i = 0; i < n; ++i) {
        auto* cell = new QWidget;
        auto* cl = column(cell);
        // Only a vertical alignment is given, so the line keeps its own height in the middle of
        // the row and still spreads over the cell's width.
        cl->addWidget(AppSkeleton::line(12), 0, Qt::AlignVCenter);
        row->addWidget(cell, 1);
    }
    w->setProperty("cells", n);
    return wrap(context, w);
}

QWidget* AppSkeleton::profileCard(QWidget* context)
{
    auto* w = new QWidget;
    auto* c = column(w);
    c->setContentsMargins(16, 16, 16, 16);
    c->addWidget(AppSkeleton::circle(72), 0, Qt::AlignHCenter);
    c->addSpacing(12);
    c->addWidget(AppSkeleton::line(16, 180), 0, Qt::AlignHCenter);
    c->addSpacing(4);
    c->addWidget(AppSkeleton::line(12, 120), 0, Qt::AlignHCenter);
    c->addSpacing(20);
    auto* stats = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* s = new QVBoxLayout;
        s->setSpacing(4);
        s->addWidget(AppSkeleton::line(18, 40), 0, Qt::AlignHCenter);
        s->addWidget(AppSkeleton::line(10, 60), 0, Qt::AlignHCenter);
        // A stretch before each of the three groups and one after the last share the free width
        // equally, which makes four even gaps.
        stats->addStretch();
        stats->addLayout(s);
    }
    stats->addStretch();
    c->addLayout(stats);
    return wrap(context, w);
}

QWidget* AppSkeleton::statsRow(QWidget* context)
{
    struct Tile : QWidget {
        void paintEvent(QPaintEvent*) override
        {
            const ColorScheme& s = themeOf(this).scheme;
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(orSurface(s.surfaceContainerHighest, s));
            p.drawRoundedRect(QRectF(rect()), 12, 12);
        }
    };
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const int n = statsTilesFor(deviceClassWith(context));
    for (int i = 0; i < n; ++i) {
        auto* t = new Tile;
        auto* tl = column(t);
        tl->setContentsMargins(16, 16, 16, 16);
        tl->addWidget(AppSkeleton::line(10, 80), 0, Qt::AlignLeading);
        tl->addSpacing(8);
        tl->addWidget(AppSkeleton::line(20, 100), 0, Qt::AlignLeading);
        // Equal stretch factors share out the row's spare width evenly between the tiles.
        row->addWidget(t, 1);
    }
    w->setProperty("tiles", n);
    return wrap(context, w);
}

QWidget* AppSkeleton::listTile(QWidget* context)
{
    // Works on the bare tile because list() puts many of them under one wrap, while a single tile
    // needs its own. The casts depend on bareListTile() keeping a QHBoxLayout as its top layout.
    QWidget* tile = bareListTile();
    static_cast<QHBoxLayout*>(tile->layout())->addSpacing(8);
    static_cast<QHBoxLayout*>(tile->layout())->addWidget(AppSkeleton::box(24, 24, {}, 4));
    return wrap(context, tile);
}

// Height 40, width 120, no margin, corner radius 8.
QWidget* AppSkeleton::button(QWidget* context) { return wrap(context, AppSkeleton::box(40, 120, {}, 8)); }

QWidget* AppSkeleton::formField(QWidget* context)
{
    auto* w = new QWidget;
    auto* c = column(w, 4);
    c->addWidget(AppSkeleton::line(10, 100), 0, Qt::AlignLeading);
    c->addWidget(AppSkeleton::box(56, std::nullopt, {}, 8));
    return wrap(context, w);
}

QWidget* AppSkeleton::avatar(QWidget* context)
{
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(AppSkeleton::circle(44));
    auto* c = new QWidget;
    auto* cl = column(c, 4);
    cl->addWidget(AppSkeleton::line(12, 120), 0, Qt::AlignLeading);
    cl->addWidget(AppSkeleton::line(10, 80), 0, Qt::AlignLeading);
    row->addWidget(c, 1);
    return wrap(context, w);
}

// Two full lines and one at 60 percent, with the line height taken from the device class.
QWidget* AppSkeleton::paragraph(QWidget* context)
{
    const double h = paragraphLineFor(deviceClassWith(context));
    auto* w = new QWidget;
    auto* c = column(w, 8);
    c->addWidget(AppSkeleton::line(h));
    c->addWidget(AppSkeleton::line(h));
    c->addWidget(new FractionLine(h, 0.6));
    return wrap(context, w);
}

} // namespace tavrin::ui
