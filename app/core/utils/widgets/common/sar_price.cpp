#include "core/utils/widgets/common/sar_price.h"

#include "core/utils/widgets/common/sar_icon.h"

#include "core/l10n/bidi_text.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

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

// The blank the eye sees between the amount and the symbol is 0.4 of the amount's size in either
// language: the row's spacing makes up what the amount's digits (their bearing on the symbol's
// side) and the symbol's box do not leave. A space of the amount's font would not do: Almarai's
// space and its digits' bearings are far narrower than Poppins', so Arabic prices ran together.
void SarPrice::syncGap()
{
    // The font the label takes from the theme, whether or not the label has been polished yet.
    const QFont font = m_style.value_or(themeOf(this).style(TextRole::bodyMedium)).font();
    const QFontMetricsF fm(font);
    const QString amount = static_cast<QLabel*>(m_text)->text();
    double bearing = 0;
    if (!amount.isEmpty()) {
        // The amount reads left to right; the symbol follows it on the side the row's direction gives.
        const QRectF ink = fm.tightBoundingRect(amount);
        // The label is as wide as its text box and draws from its left edge.
        const int box = QFontMetrics(font).boundingRect(QRect(0, 0, 4096, 4096), Qt::AlignLeft | Qt::AlignTop, amount).width();
        bearing = layoutDirection() == Qt::RightToLeft ? ink.left() : box - ink.right();
    }
    const double em = QFontInfo(font).pixelSize();
    const int gap = std::max(1, int(std::lround(0.4 * em - std::max(0.0, bearing) - m_icon->inkInset())));
    if (layout()->spacing() != gap)
        layout()->setSpacing(gap);
}

bool SarPrice::event(QEvent* e)
{
    if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Polish || e->type() == QEvent::LayoutDirectionChange)
        syncGap();
    return QWidget::event(e);
}

QString sarPriceText(const QString& amount) { return ltrRun(amount) + QLatin1Char(' ') + SarIcon::symbol(); }

int SarPrice::gap() const { return layout()->spacing(); }

QColor SarPrice::amountColor() const { return m_text->palette().color(m_text->foregroundRole()); }

double SarPrice::symbolSize() const { return m_icon->size(); }

void SarPrice::setAmount(const QString& amount)
{
    auto* text = static_cast<QLabel*>(m_text);
    if (text->text() == amount)
        return;
    text->setText(amount);
    syncGap();
}

QString SarPrice::amount() const { return static_cast<QLabel*>(m_text)->text(); }

} // namespace tavrin::ui
