/*
 * Turns a widget's window size and theme into scale factors, colours and fonts, and paints the
 * icons of the selling screen. The two ratios measure the window against the 1440 x 900 reference,
 * and a design length times a ratio gives the length to use. Nothing is kept between calls:
 * colours and fonts are looked up for the widget passed in. Icons go to the shared kit painters
 * where those have a drawing, and the rest are drawn by hand on a grid scaled to the box.
 */
#include "features/point_of_sale/view/till/till_style.h"

#include "core/utils/layout/responsive.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/action_glyphs.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/kit_env/kit_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace tavrin::pos::till {

double widthRatio(const QWidget* w)
{
    const double width = ui::windowWidth(w);
    // A window 720 wide gives 0.5. A width of zero or less gives 1.0, so lengths keep their design
    // size instead of collapsing to nothing.
    return width > 0 ? width / kDesignWidth : 1.0;
}

double heightRatio(const QWidget* w)
{
    const double height = ui::windowHeight(w);
    return height > 0 ? height / kDesignHeight : 1.0;
}

QColor cardFill(const QWidget* w)
{
    const auto& s = ui::Ctx::colorScheme(w);
    return s.isDark() ? s.surfaceContainer : QColor(Qt::white);
}

QColor successText(const QWidget* w)
{
    // A deeper green than the fixed tone on light, which falls short on the pale tints.
    return ui::Ctx::isDark(w) ? ui::AppColorsContext::colors(w).success : QColor(0x1B, 0x5E, 0x20);
}

QColor infoText(const QWidget* w, const QColor& light)
{
    // The caller's light tone counts only in the light theme; on dark it is ignored.
    return ui::Ctx::isDark(w) ? ui::AppColorsContext::colors(w).info : light;
}

QFont font(const QWidget* w, double px, int weight)
{
    QFont f = ui::Ctx::textTheme(w)[ui::TextRole::bodyMedium].font();
    // Sizes are rounded to whole pixels, 13.6 to 14, and held at 1 or more because Qt refuses a
    // pixel size of zero or less.
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    return f;
}

void paintTillIcon(QPainter& p, TillIcon icon, const QRectF& box, const QColor& color)
{
    using ui::AppIcon;
    using ui::Glyph;
    // Each case returns before the painter's state is touched. Only barcode, people, personAdd,
    // download and clock go on to the drawing below.
    switch (icon) {
    case TillIcon::check: ui::paintIcon(p, AppIcon::check, box, color); return;
    case TillIcon::cross: ui::paintIcon(p, AppIcon::close, box, color); return;
    case TillIcon::warning: ui::paintIcon(p, AppIcon::warning, box, color); return;
    case TillIcon::trash: ui::paintIcon(p, AppIcon::trash, box, color); return;
    case TillIcon::minus: ui::paintIcon(p, AppIcon::minus, box, color, 2.4); return;
    case TillIcon::plus: ui::paintIcon(p, AppIcon::plus, box, color, 2.4); return;
    case TillIcon::backspace: ui::paintIcon(p, AppIcon::backspace, box, color); return;
    case TillIcon::refresh: ui::paintIcon(p, AppIcon::reload, box, color); return;
    case TillIcon::image: ui::paintIcon(p, AppIcon::image, box, color); return;
    case TillIcon::person: ui::paintGlyph(p, Glyph::person, box, color); return;
    case TillIcon::catalog: ui::paintGlyph(p, Glyph::grid, box, color); return;
    case TillIcon::lock: ui::paintGlyph(p, Glyph::lock, box, color); return;
    case TillIcon::back: ui::paintGlyph(p, Glyph::back, box, color); return;
    case TillIcon::chevronDown: ui::paintGlyph(p, Glyph::chevronDown, box, color); return;
    case TillIcon::sync: ui::paintGlyph(p, Glyph::update, box, color); return;
    case TillIcon::bag: ui::paintActionGlyph(p, ui::ActionGlyph::bag, box, color); return;
    default: break;
    }
    // Drawn here on a 24-unit grid.
    p.save();
    p.translate(box.topLeft());
    // The pen scales along with the shapes: in a 48 x 48 box its 1.8 units become 3.6 pixels. A
    // box that is not square stretches the drawing.
    p.scale(box.width() / 24.0, box.height() / 24.0);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (icon) {
    case TillIcon::barcode: {
        // Left edges and widths of the bars, paired by index, so both arrays and the loop's 8 must
        // change together.
        const double xs[] = {4, 6.5, 8, 10.5, 13, 14.5, 17, 19.5};
        const double ws[] = {1.2, 0.8, 1.6, 0.8, 1.4, 0.8, 1.6, 1.0};
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        for (int i = 0; i < 8; ++i)
            p.drawRect(QRectF(xs[i], 5, ws[i], 14));
        break;
    }
    case TillIcon::people:
        p.drawEllipse(QPointF(9, 8.5), 3, 3);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 0
        // to 180 * 16 draws the upper half of the ellipse as shoulders.
        p.drawArc(QRectF(3.5, 13, 11, 9), 0, 180 * 16);
        p.drawEllipse(QPointF(16.5, 9), 2.4, 2.4);
        p.drawArc(QRectF(13.5, 13.5, 8, 7), 0, 180 * 16);
        break;
    case TillIcon::personAdd:
        p.drawEllipse(QPointF(10, 8.5), 3.2, 3.2);
        p.drawArc(QRectF(4, 14, 12, 10), 0, 180 * 16);
        p.drawLine(QPointF(19, 8), QPointF(19, 14));
        p.drawLine(QPointF(16, 11), QPointF(22, 11));
        break;
    case TillIcon::download:
        p.drawLine(QPointF(12, 4), QPointF(12, 15));
        p.drawPolyline(QPolygonF({QPointF(7.5, 10.5), QPointF(12, 15), QPointF(16.5, 10.5)}));
        p.drawLine(QPointF(5, 19.5), QPointF(19, 19.5));
        break;
    case TillIcon::clock:
        p.drawEllipse(QPointF(12, 12), 8, 8);
        p.drawPolyline(QPolygonF({QPointF(12, 7.5), QPointF(12, 12), QPointF(15, 14)}));
        break;
    default: break;
    }
    p.restore();
}

} // namespace tavrin::pos::till
