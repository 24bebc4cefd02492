#include "core/utils/widgets/common/sar_icon.h"

#include "core/utils/widgets/common/sar_price.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavrin::ui {

// ---- SarIcon / SarPrice ----

SarIcon::SarIcon(double size, std::optional<QColor> color, bool alwaysTint, QWidget* parent)
    : QWidget(parent), m_size(size), m_color(color), m_alwaysTint(alwaysTint)
{
    // As wide as the symbol's ink in its font, with a pixel each side for the antialiased edge:
    // a box in proportion to the size cut off the end of the wider Arabic glyphs.
    const QRectF ink = QFontMetricsF(symbolFont()).tightBoundingRect(symbol());
    setFixedSize(int(std::ceil(ink.width())) + 2 * kEdgePx, std::max(int(std::ceil(size)), int(std::ceil(ink.height())) + 2 * kEdgePx));
}

QFont SarIcon::symbolFont() const
{
    QFont f;
    f.setFamilies({QStringLiteral("Almarai"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(std::max(1, int(m_size * 0.75)));
    f.setBold(true);
    return f;
}

double SarIcon::inkInset() const
{
    return std::max(0.0, (width() - QFontMetricsF(symbolFont()).tightBoundingRect(symbol()).width()) / 2.0);
}

void SarIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawSymbol(p);
}

void SarIcon::drawSymbol(QPainter& p) const
{
    // The bundle's symbol picture is not part of this build, and the fonts here lack the riyal
    // sign: the symbol is the Arabic abbreviation, fitted to the size and tinted like the picture.
    const QColor c = m_color.value_or(themeOf(this).scheme.onSurface);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = symbolFont();
    p.setFont(f);
    p.setPen(c);
    // Centred on its ink rather than its advance, so the blank beside it is known on both sides.
    const QFontMetricsF fm(f);
    const QRectF ink = fm.tightBoundingRect(symbol());
    p.drawText(QPointF((width() - ink.width()) / 2.0 - ink.left(), (height() - fm.height()) / 2.0 + fm.ascent()), symbol());
}

} // namespace tavrin::ui
