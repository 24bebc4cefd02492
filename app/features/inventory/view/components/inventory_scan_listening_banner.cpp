#include "features/inventory/view/components/inventory_scan_listening_banner.h"

#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tavrin::inventory {

InventoryScanListeningBanner::InventoryScanListeningBanner(std::function<void()> onCancel, QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->addWidget(new ui::AppPulseDot(palette().color(QPalette::Highlight), true, 8, false, this));
    auto* label = new QLabel(ui::tx(this, "Scanner mode active — scan a barcode", "وضع الماسح مفعّل — قم بمسح الباركود"), this);
    row->addWidget(label, 1);
    m_cancel = new QPushButton(ui::tx(this, "Cancel", "إلغاء"), this);
    m_cancel->setFlat(true);
    connect(m_cancel, &QPushButton::clicked, this, [onCancel = std::move(onCancel)] {
        if (onCancel)
            onCancel();
    });
    row->addWidget(m_cancel);
    followTheme(this);
}

} // namespace tavrin::inventory
