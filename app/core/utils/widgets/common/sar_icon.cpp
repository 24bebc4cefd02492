#include "core/utils/widgets/common/sar_icon.h"

#include "core/utils/widgets/common/sar_price.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

namespace tavrin::ui {

// ---- SarIcon / SarPrice ----

SarIcon::SarIcon(double size, std::optional<QColor> color, bool alwaysTint, QWidget* parent)
    : QWidget(parent), m_size(size), m_color(color), m_alwaysTint(alwaysTint)
{
    setFixedSize(int(std::ceil(size * 1.4)), int(std::ceil(size)));
}

void SarIcon::paintEvent(QPaintEvent*)
{
    // The bundle's symbol picture is not part of this build, and the fonts here lack the riyal
    // sign: the symbol is the Arabic abbreviation, fitted to the size and tinted like the picture.
    const QColor c = m_color.value_or(themeOf(this).scheme.onSurface);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f;
    f.setFamilies({QStringLiteral("Almarai"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(std::max(1, int(m_size * 0.75)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(rect(), Qt::AlignCenter, symbol());
}

} // namespace tavrin::ui
