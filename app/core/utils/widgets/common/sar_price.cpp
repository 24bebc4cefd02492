#include "core/utils/widgets/common/sar_price.h"

#include "core/utils/widgets/common/sar_icon.h"

#include "core/l10n/bidi_text.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>

namespace tavrin::ui {

SarPrice::SarPrice(const QString& amount, std::optional<TextStyle> style, QWidget* parent) : QWidget(parent), m_style(style)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const std::optional<double> fs = style ? std::optional(style->size) : std::nullopt;
    auto* text = new ThemedLabel(
        amount,
        [style](const Theme& t) { return style.value_or(t.style(TextRole::bodyMedium)); },
        [style](const Theme& t) { return style && style->color.isValid() ? style->color : t.scheme.onSurface; });
    text->setLayoutDirection(Qt::LeftToRight);
    m_icon = new SarIcon(symbolSizeFor(fs), style && style->color.isValid() ? std::optional(style->color) : std::nullopt);
    m_text = text;
    row->addWidget(text);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    syncGap();
}

// A trailing space in the label is trimmed from its width (and sits on the far side in Arabic),
// so the space is the row's spacing, one space of the amount's font wide.
void SarPrice::syncGap()
{
    const int gap = QFontMetrics(m_text->font()).horizontalAdvance(QLatin1Char(' '));
    if (layout()->spacing() != gap)
        layout()->setSpacing(gap);
}

bool SarPrice::event(QEvent* e)
{
    if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Polish)
        syncGap();
    return QWidget::event(e);
}

QString sarPriceText(const QString& amount) { return ltrRun(amount) + QLatin1Char(' ') + SarIcon::symbol(); }

int SarPrice::gap() const { return layout()->spacing(); }

QColor SarPrice::amountColor() const { return m_text->palette().color(m_text->foregroundRole()); }

double SarPrice::symbolSize() const { return m_icon->size(); }

} // namespace tavrin::ui
