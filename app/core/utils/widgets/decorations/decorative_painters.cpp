/*
 * Draws the decorative layers: dots, blurred ovals, a ribbon, orbits, a rotated grid, the scan
 * window's frame and a page gradient. The painter structs hold the drawing and take the area's
 * size, while the widgets' paintEvent methods pick colours and direction, most of them from the
 * kit environment, and pass them on. Since those are read again at each paint, a theme or language
 * change shows at the next repaint. Painters that change the caller's QPainter save and restore
 * it, so text or further layers can follow in plain coordinates.
 */
#include "core/utils/widgets/decorations/decorative_painters.h"

#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace tavrin::ui {

namespace {

// Maps x to width − x: the scale applies to a point first and the translation after it, so at
// width 200 a point at 30 goes to −30 and then 170. The change stays on the painter, so callers
// either restore it or use a short-lived one.
void mirror(QPainter& p, const QSizeF& size, bool mirrored)
{
    if (mirrored) {
        p.translate(size.width(), 0);
        p.scale(-1, 1);
    }
}

// Turns alignment units into a point: −1 is the left or top edge, 0 the centre, 1 the right or
// bottom edge. Values beyond that lie outside the area; ax 2.44 at width 100 gives 50 + 122 = 172.
QPointF alignmentPoint(const QSizeF& s, double ax, double ay)
{
    return {s.width() / 2 + ax * s.width() / 2, s.height() / 2 + ay * s.height() / 2};
}

} // namespace

// ------------------------------------------------------------------ dotted field

const QList<Dot>& DottedFieldPainter::dots()
{
    // Positions are in pixels from the top left and do not scale with the area. The third number
    // is the radius before paint() shrinks it, the fourth the opacity.
    static const QList<Dot> kDots = {
        {137.8, 45.3, 1.4, 0.15}, {85.2, 20.7, 2.2, 0.77}, {40.4, 96.2, 1.0, 0.3},   {219.4, 61.7, 1.1, 0.15},
        {118.6, 14.3, 0.9, 0.6},  {72.9, 169.9, 1.0, 0.1}, {98.6, 38.2, 0.9, 0.1},   {187.2, 29.5, 2.0, 0.1},
        {202.9, 48.1, 0.9, 0.6},  {115.4, 52.1, 2.0, 0.6}, {51.5, 102.1, 1.0, 0.1},  {143.7, 76.1, 1.0, 0.1},
        {140.1, 35.5, 1.4, 0.15}, {137.2, 102.9, 2.0, 0.15}, {59.3, 103.0, 1.0, 0.3}, {58.3, 124.7, 2.0, 0.1},
        {151.2, 91.4, 2.0, 0.6},  {179.3, 86.7, 1.4, 0.3}, {94.4, 137.3, 1.0, 0.1},  {164.8, 18.3, 1.1, 0.8},
        {143.2, 95.9, 1.1, 0.6},  {92.3, 165.9, 0.9, 0.6}, {70.4, 67.7, 1.4, 0.6},   {48.0, 117.9, 2.0, 0.3},
        {101.5, 68.9, 1.4, 0.6},  {53.2, 29.4, 1.1, 0.6},  {165.1, 25.0, 1.1, 0.6},  {91.7, 74.4, 1.1, 0.1},
        {208.4, 69.7, 2.0, 0.1},  {128.9, 48.6, 1.1, 0.15}, {172.4, 76.3, 1.4, 0.1}, {70.6, 76.9, 1.1, 0.15},
        {186.8, 148.1, 1.1, 0.6}, {216.6, 120.1, 1.4, 0.15}, {67.9, 42.1, 1.0, 0.15}, {43.1, 143.0, 1.0, 0.3},
        {91.2, 37.4, 2.0, 0.3},   {120.3, 128.4, 1.0, 0.3}, {160.7, 140.2, 0.9, 0.15}, {199.5, 101.8, 1.1, 0.1},
        {90.4, 53.1, 0.9, 0.3},
    };
    return kDots;
}

void DottedFieldPainter::paint(QPainter& p, const QSizeF& size) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Dot& d : dots()) {
        p.setBrush(withOpacity(color, d.a));
        // The smallest listed radius is 0.9, which leaves 0.43. A new dot needs a radius above
        // 0.47 to keep this positive.
        const double r = d.r - 0.47;
        p.drawEllipse(centre(d, size.width()), r, r);
    }
    p.restore();
}

// ------------------------------------------------------------------ glassy shapes

QList<QRectF> GlassyShapesPainter::ovals(const QSizeF& s)
{
    const double W = s.width(), H = s.height();
    // Takes the centre and the full width and height as fractions of the area and returns the
    // bounding box. In a 100 × 100 area the first oval has its left edge at 55 − 70 = −15 and its
    // top at 102 − 45 = 57, so it runs past the edges and gets cut off there.
    auto oval = [&](double cx, double cy, double w, double h) {
        return QRectF(cx * W - w * W / 2, cy * H - h * H / 2, w * W, h * H);
    };
    return {oval(0.55, 1.02, 1.4, 0.9), oval(1.02, 0.28, 0.9, 1.05), oval(0.8, 0.58, 0.8, 0.6)};
}

void GlassyShapesPainter::paint(QPainter& p, const QSizeF& size) const
{
    if (size.isEmpty())
        return;
    // The normal blur is approximated by drawing small and scaling up smoothly.
    const double sigma = 0.12 * std::min(size.width(), size.height());
    // The larger the blur, the smaller the image: 500 × 200 gives sigma 24 and scale 1/12, so an
    // image of 41 × 16. With a shorter side up to about 16 pixels sigma stays below 2 and the
    // scale is 1; from sigma 40 up it stays at 0.05. The lower bound of 1 on the image's sides
    // keeps a thin area from producing a null image.
    const double scale = std::clamp(2.0 / std::max(1.0, sigma), 0.05, 1.0);
    QImage img(QSize(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale))),
               QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before the translucent ovals are
    // blended in.
    img.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is read below.
        QPainter ip(&img);
        ip.setRenderHint(QPainter::Antialiasing);
        // Scaling first lets the mirroring, the gradient and the ovals all work in full-size
        // coordinates.
        ip.scale(scale, scale);
        mirror(ip, size, mirrored);
        // Starts well outside the right edge, at 1.72 times the width, and fades out at about the
        // centre; past that end the last, transparent stop continues.
        QLinearGradient g(alignmentPoint(size, 2.44, 0.98), alignmentPoint(size, 0.0, 0.04));
        g.setColorAt(0, withOpacity(color, 0.7));
        g.setColorAt(1, withOpacity(color, 0.0));
        ip.setPen(Qt::NoPen);
        ip.setBrush(g);
        for (const QRectF& r : ovals(size))
            ip.drawEllipse(r);
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Enlarges in two smooth steps, first to double size and then to the area: 41 × 16 becomes 82
    // × 32 and then fills 500 × 200.
    p.drawImage(QRectF(QPointF(0, 0), size), img.scaled(img.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.restore();
}

// ------------------------------------------------------------------ ribbon

QPainterPath NewRibbonPainter::ribbonPath(const QSizeF& s)
{
    // Only the right-hand corners are rounded, each by a curve whose control point is the square
    // corner; the left edge stays straight.
    const double W = s.width(), H = s.height(), r = 8;
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(W - r, 0);
    path.quadTo(W, 0, W, r);
    path.lineTo(W, H - r);
    path.quadTo(W, H, W - r, H);
    path.lineTo(0, H);
    path.closeSubpath();
    return path;
}

void NewRibbonPainter::paint(QPainter& p, const QSizeF& size) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    mirror(p, size, mirrored);
    const QPainterPath rib = ribbonPath(size);
    p.fillPath(rib, withOpacity(color, 0.55));
    // The fold hangs 5 pixels below the given size, so the caller must leave that room, as
    // NewRibbon::paintEvent does.
    QPainterPath fold;
    fold.moveTo(0, size.height());
    fold.lineTo(7, size.height());
    fold.lineTo(0, size.height() + 5);
    fold.closeSubpath();
    p.fillPath(fold, withOpacity(color, 0.85));
    QPen pen(color, 0.6);
    // Dash lengths count in pen widths, so dividing by 0.6 gives dashes of 3 and gaps of 2 in
    // painter units.
    pen.setDashPattern({3 / 0.6, 2 / 0.6});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(rib);
    p.restore();
}

// ------------------------------------------------------------------ orbit pattern

const QPainterPath& OrbitPatternPainter::compactArc(int which)
{
    // Joins the points with one cubic curve per pair, bent around the centre c. The radius is
    // taken at both ends separately, so the points need not lie on an exact circle.
    static const auto build = [](const QList<QPointF>& pts, QPointF c) {
        QPainterPath path(pts.first());
        for (qsizetype i = 0; i + 1 < pts.size(); ++i) {
            const QPointF a = pts[i], b = pts[i + 1];
            const double ra = std::hypot(a.x() - c.x(), a.y() - c.y());
            const double rb = std::hypot(b.x() - c.x(), b.y() - c.y());
            const double aa = std::atan2(a.y() - c.y(), a.x() - c.x());
            double ab = std::atan2(b.y() - c.y(), b.x() - c.x());
            // Brought into −π to π so a segment takes the short way round where atan2 jumps: from
            // 3.0 to −3.0 the difference −6.0 becomes about 0.28.
            double delta = ab - aa;
            while (delta > M_PI) delta -= 2 * M_PI;
            while (delta < -M_PI) delta += 2 * M_PI;
            // The usual handle length for a cubic that follows a circular arc, per unit of radius;
            // a quarter turn gives about 0.552. Its sign follows delta, so the handles point along
            // the direction of travel either way round.
            const double k = 4.0 / 3.0 * std::tan(delta / 4);
            const QPointF ta(-std::sin(aa), std::cos(aa)), tb(-std::sin(ab), std::cos(ab));
            path.cubicTo(a + ta * (k * ra), b - tb * (k * rb), b);
        }
        return path;
    };
    static const QPainterPath first = build({{374.357, -3.72447}, {378.657, 73.4808}, {346.055, 144.263}, {283.531, 193.451},
                                             {204.485, 210.489}, {125.87, 191.718}, {64.5501, 141.17}, {33.6654, 69.69},
                                             {39.8267, -7.40038}},
                                            {206.5, 38});
    static const QPainterPath second = build({{50.7942, 256.976}, {40.6917, 180.314}, {67.8693, 107.277}, {126.511, 53.52},
                                              {204.05, 30.5765}, {283.854, 43.3727}, {348.808, 89.1589}, {384.989, 158.109},
                                              {384.651, 235.445}},
                                             {215, 202.8});
    // Anything other than 0 returns the second arc. Both are built once, and callers get a
    // reference to the shared path.
    return which == 0 ? first : second;
}

void OrbitPatternPainter::paint(QPainter& p, const QSizeF& s) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double W = s.width(), H = s.height();
    if (compact) {
        p.scale(W / 402.0, H / 170.0);
        QPen pen(withOpacity(color, opacity), 1);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawLine(QPointF(147.5, 0), QPointF(147.5, 170));
        p.drawLine(QPointF(255, 0), QPointF(255, 170));
        p.drawPath(compactArc(0));
        p.drawPath(compactArc(1));
    } else {
        p.setPen(QPen(withOpacity(color, opacity), 1));
        p.setBrush(Qt::NoBrush);
        // Both radii come from the width, so these stay circles in any area; only their centres
        // depend on the height. At H = 700 they sit at 200 and 500.
        p.drawEllipse(QPointF(W / 2, H / 3.5), 0.45 * W, 0.45 * W);
        p.drawEllipse(QPointF(W / 2, H / 1.4), 0.45 * W, 0.45 * W);
        p.drawLine(QPointF(W / 2 - 100, 0), QPointF(W / 2 - 100, H));
        p.drawLine(QPointF(W / 2 + 100, 0), QPointF(W / 2 + 100, H));
        // Three lines at fixed distances from the top and one 120 above the bottom edge, so at H =
        // 700 the last is at 580.
        for (double y : {40.0, 150.0, 170.0, H - 120})
            p.drawLine(QPointF(0, y), QPointF(W, y));
    }
    p.restore();
}

// ------------------------------------------------------------------ top-corner grid

QList<double> TopCornerGridPainter::verticalLines(const QSizeF& s)
{
    // W + H is at least the diagonal, so lines reaching this far from a top corner still cover the
    // area after the rotation. For 300 × 200 they run from −500 to 460 in steps of 48, which makes
    // 21. Counting starts at −e, so no line need pass through 0.
    const double e = s.width() + s.height();
    QList<double> out;
    for (double x = -e; x <= e; x += 48)
        out.append(x);
    return out;
}

QList<double> TopCornerGridPainter::horizontalLines(const QSizeF& s)
{
    const double e = s.width() + s.height();
    QList<double> out;
    for (double y = -e; y <= e; y += 66)
        out.append(y);
    return out;
}

void TopCornerGridPainter::paint(QPainter& p, const QSizeF& s) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double e = s.width() + s.height();
    // Moves the origin to the top left corner, or the top right when mirrored, so that the
    // rotation and the gradient below are both centred on it.
    p.translate(mirrored ? s.width() : 0, 0);
    // Counter-clockwise on screen is a negative angle with y pointing down.
    p.rotate((mirrored ? 1 : -1) * kAngle * 180 / M_PI);
    // Used as the pen's brush, so the lines fade with distance from the corner and vanish at e /
    // 2, 250 pixels for 300 × 200. Their far ends are therefore invisible.
    QRadialGradient g(QPointF(0, 0), e / 2);
    g.setColorAt(0, withOpacity(color, 0.14));
    g.setColorAt(1, withOpacity(color, 0));
    p.setPen(QPen(QBrush(g), 1));
    for (double x : verticalLines(s))
        p.drawLine(QPointF(x, -e), QPointF(x, e));
    for (double y : horizontalLines(s))
        p.drawLine(QPointF(-e, y), QPointF(e, y));
    p.restore();
}

// ------------------------------------------------------------------ scan overlay

void BorderPainter::paint(QPainter& p, const QSizeF& s) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The clip must be set before the stroke, as it is what cuts the rounded square down to four
    // marks. The 50-pixel squares stay apart as long as both sides are at least 100.
    QPainterPath corners;
    const double W = s.width(), H = s.height();
    corners.addRect(0, 0, 50, 50);
    corners.addRect(W - 50, 0, 50, 50);
    corners.addRect(0, H - 50, 50, 50);
    corners.addRect(W - 50, H - 50, 50, 50);
    p.setClipPath(corners);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    // With a 2-wide pen the inset of 2 keeps the stroke between 1 and 3 pixels inside the edge.
    p.drawRoundedRect(QRectF(2, 2, W - 4, H - 4), 20, 20);
    p.restore();
}

void dimAround(QPainter& p, const QRectF& area, const QRectF& window, double radius, const QColor& dim)
{
    // Fills the difference of the two shapes in one go, so pixels inside the window are left as
    // they were instead of being dimmed and cleared.
    QPainterPath outside;
    outside.addRect(area);
    QPainterPath hole;
    hole.addRoundedRect(window, radius, radius);
    p.fillPath(outside.subtracted(hole), dim);
}

// Centred across but at a fixed height: at width 400 the window starts at x = 70 and the marks at
// 55. The marks stand 15 outside it at the sides, 20 above and 10 below, so a change to one
// rectangle needs the other adjusted.
QRectF QrScanOverlay::windowRect(const QSizeF& a) { return {(a.width() - 260) / 2, 320, 260, 260}; }
QRectF QrScanOverlay::marksRect(const QSizeF& a) { return {(a.width() - 290) / 2, 300, 290, 290}; }

void QrScanOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Dims first, since the marks lie in the dimmed part and would be covered otherwise. It also
    // needs widget coordinates, so it comes before the translation.
    dimAround(p, rect(), windowRect(size()), 20, withOpacity(kitEnv(this)->theme().scheme.primary, 0.5));
    const QRectF marks = marksRect(size());
    p.translate(marks.topLeft());
    BorderPainter().paint(p, marks.size());
}

// ------------------------------------------------------------------ widgets

DecorationWidget::DecorationWidget(QWidget* parent) : QWidget(parent)
{
    // The attribute covers child widgets as well, so a button placed inside such a layer would get
    // no clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

DottedFieldPainter CardGlowBackdrop::painter() const
{
    KitEnvironment* env = kitEnv(this);
    return {env->theme().scheme.primary, env->isAr()};
}

void CardGlowBackdrop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    KitEnvironment* env = kitEnv(this);
    const QColor primary = env->theme().scheme.primary;
    const bool rtl = env->isAr();
    // Runs from the top corner where reading starts to the opposite bottom corner, and has faded
    // out halfway.
    QLinearGradient g(rtl ? QPointF(width(), 0) : QPointF(0, 0), rtl ? QPointF(0, height()) : QPointF(width(), height()));
    g.setColorAt(0, withOpacity(primary, 0.09));
    g.setColorAt(0.5, withOpacity(primary, 0));
    g.setColorAt(1, withOpacity(primary, 0));
    p.fillRect(rect(), g);
    // Set after the fill, so it weakens the dots and leaves the gradient as it is.
    p.setOpacity(0.8);
    painter().paint(p, size());
}

void GlassyShapes::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    KitEnvironment* env = kitEnv(this);
    // An unset QColor is invalid, so a theme without a container colour falls back to the primary
    // one.
    const QColor c = env->theme().scheme.primaryContainer.isValid() ? env->theme().scheme.primaryContainer : env->theme().scheme.primary;
    GlassyShapesPainter{c, env->isAr()}.paint(p, size());
}

// The side is the caller's choice, unlike the layers that mirror by language.
NewRibbon::NewRibbon(bool mirrored, QWidget* parent) : DecorationWidget(parent), m_mirrored(mirrored) {}

QString NewRibbon::label() const { return kitEnv(this)->tx(QStringLiteral("New"), QStringLiteral("جديد")); }

// Adds the padding of 14 and 16, then 4 above and below the text and 5 for the fold: text of 20 ×
// 12 gives 50 × 25. The font must match the one in paintEvent, or the label would not fit the
// measured width.
QSize NewRibbon::sizeHint() const
{
    QFont f = textFont(TextRole::labelSmall, kitEnv(this)->isAr());
    f.setWeight(QFont::DemiBold);
    const QFontMetrics fm(f);
    return {14 + fm.horizontalAdvance(label()) + 16, 4 + fm.height() + 4 + 5};
}

void NewRibbon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    KitEnvironment* env = kitEnv(this);
    const QSizeF box(width(), height() - 5);
    NewRibbonPainter{env->theme().scheme.primary, m_mirrored}.paint(p, box);
    QFont f = textFont(TextRole::labelSmall, env->isAr());
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    p.setPen(env->theme().scheme.onPrimary);
    // The painter is back in unmirrored coordinates here, so the text reads normally and the wider
    // padding of 16 is moved to the left by hand.
    const QRectF text = m_mirrored ? QRectF(16, 0, box.width() - 30, box.height()) : QRectF(14, 0, box.width() - 30, box.height());
    p.drawText(text, Qt::AlignCenter, label());
}

OrbitPattern::OrbitPattern(QWidget* parent, double opacity, bool compact) : DecorationWidget(parent)
{
    m_painter.opacity = opacity;
    m_painter.compact = compact;
}

void OrbitPattern::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setClipRect(rect());
    m_painter.paint(p, size());
}

void TopCornerGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setClipRect(rect());
    KitEnvironment* env = kitEnv(this);
    const QColor c = env->theme().scheme.inversePrimary.isValid() ? env->theme().scheme.inversePrimary : env->theme().scheme.onPrimary;
    TopCornerGridPainter{c, env->isAr()}.paint(p, size());
}

AppGradientBackground::AppGradientBackground(QWidget* parent, QList<QColor> colors)
    : QWidget(parent), m_colors(std::move(colors))
{
}

const QList<QColor>& AppGradientBackground::gredLight()
{
    static const QList<QColor> colors = [] {
        const QColor c(0xFF2A82D5);
        // Moves a channel 87 % of the way from a to b: red 42 becomes 227, green 130 becomes 239
        // and blue 213 becomes 250.
        auto blend = [](int a, int b) { return int(std::lround(a + (b - a) * 0.87)); };
        return QList<QColor>{QColor(blend(c.red(), 255), blend(c.green(), 255), blend(c.blue(), 255)), QColor(Qt::white)};
    }();
    return colors;
}

QList<AppGradientBackground::Stop> AppGradientBackground::stops() const
{
    if (!m_colors.isEmpty()) {
        // A single colour goes to both ends, because the spacing below would divide by zero. Three
        // colours land at 0, 0.5 and 1.
        if (m_colors.size() == 1)
            return {{0, m_colors[0]}, {1, m_colors[0]}};
        QList<Stop> out;
        for (qsizetype i = 0; i < m_colors.size(); ++i)
            out.append({double(i) / double(m_colors.size() - 1), m_colors[i]});
        return out;
    }
    if (!kitEnv(this)->isDark())
        return {{0, gredLight()[0]}, {0.3, gredLight()[1]}};
    // Fully transparent stops, so the fill in paintEvent leaves what is behind visible.
    return {{0, QColor(0, 0, 0, 0)}, {0.8, QColor(0, 0, 0, 0)}};
}

void AppGradientBackground::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(QPointF(width() / 2.0, 0), QPointF(width() / 2.0, height()));
    for (const Stop& s : stops())
        g.setColorAt(s.at, s.color);
    p.fillRect(rect(), g);
}

} // namespace tavrin::ui
