/*
 * Lays out a pulsing dot, a barcode icon, a line of text and a cancel link in one row, and paints
 * the frame behind them. The constructor does all the setup and picks the texts' language once.
 * The link only runs the given callback: nothing here hides or deletes the banner, so that is left
 * to its owner.
 */
#include "features/inventory/view/components/inventory_scan_listening_banner.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/inventory/view/components/inventory_widget_helpers.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tavrin::inventory {

InventoryScanListeningBanner::InventoryScanListeningBanner(std::function<void()> onCancel, QWidget* parent) : QFrame(parent)
{
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 8, 6);
    row->setSpacing(8);
    row->addWidget(new ui::AppPulseDot(s.primary, true, 8, false, this));
    row->addWidget(new ui::IconBox(ui::AppIcon::barcode, 18, 18, [](const ui::Theme& t) { return t.scheme.primary; }, {}, -1, this));
    m_text = new OneLineLabel(ui::tx(this, "Scanner mode active — scan a barcode", "وضع الماسح مفعّل — قم بمسح الباركود"), this);
    // The text takes all spare width, which keeps Cancel at the end of the row.
    row->addWidget(m_text, 1);
    // An empty callback is allowed; the link then does nothing.
    m_cancel = new ui::AppTextLink(ui::tx(this, "Cancel", "إلغاء"), [onCancel = std::move(onCancel)] {
        if (onCancel)
            onCancel();
    }, s.error, std::nullopt, ui::AppTextLinkSize::small, ui::AppTextLinkWeight::thick, this);
    m_cancel->setObjectName(QStringLiteral("scanListeningCancel"));
    row->addWidget(m_cancel);
    followTheme(this);
}

void InventoryScanListeningBanner::paintEvent(QPaintEvent*)
{
    // The elevated surface with a thin primary edge.
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ui::withOpacity(s.primary, 0.3), 1));
    // Falls back to the plain surface when the scheme has no valid high container colour.
    p.setBrush(s.surfaceContainerHigh.isValid() ? s.surfaceContainerHigh : s.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace tavrin::inventory
