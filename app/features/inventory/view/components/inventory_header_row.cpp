/*
 * Lays out the page's two stock actions, as a title with pill buttons when wide and as round
 * buttons otherwise. Either layout sends its taps through the same permission gate, which runs the
 * caller's callback or shows a refusal. The layout is chosen once, in the constructor, from the
 * parameters kept in the row.
 */
#include "features/inventory/view/components/inventory_header_row.h"

#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tavrin::inventory {

QString InventoryHeaderRow::noPermissionText(const QWidget* w)
{
    return ui::tx(w, "You don't have permission to perform this action.", "ليس لديك صلاحية لتنفيذ هذا الإجراء.");
}

// Clearing first keeps repeated taps from piling up copies of the same message.
void InventoryHeaderRow::notifyNoPermission()
{
    ui::Ctx::clearSnackBarStack(this);
    ui::Ctx::showSnackBarMessage(this, ui::AppIcon::lock, noPermissionText(this), true);
}

InventoryHeaderRow::InventoryHeaderRow(Params params, QWidget* parent) : QWidget(parent), m_params(std::move(params))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (m_params.wide) {
        auto* title = new QLabel(ui::tx(this, "Inventory", "المخزون"), this);
        title->setTextFormat(Qt::PlainText);
        QFont f = title->font();
        // Scales from the inherited font: 10 points become 16.
        f.setPointSizeF(f.pointSizeF() * 1.6);
        f.setBold(true);
        title->setFont(f);
        row->addWidget(title, 1);
    }
    // An allowed action with no callback set does nothing. The handlers below copy this lambda,
    // since they outlive the constructor; it reaches the row through this.
    auto gate = [this](bool allowed, const std::function<void()>& action) {
        if (allowed) {
            if (action)
                action();
        } else {
            notifyNoPermission();
        }
    };
    // Add is gated by the moving-stock-order permission, Create order by add-location-stock.
    auto onAdd = [this, gate] { gate(m_params.mayAdd, m_params.onAdd); };
    auto onCreate = [this, gate] { gate(m_params.mayCreateOrder, m_params.onCreateOrder); };
    const QString addText = ui::tx(this, "Add item", "إضافة عنصر");
    const QString createText = ui::tx(this, "Create order", "إنشاء طلب");
    if (m_params.wide) {
        // Both pills look the same whether the permission is held or not.
        auto* add = new ui::AppActionButton(addText, this);
        add->setFilled(false);
        add->setAppIcon(ui::AppIcon::plus);
        add->setOnPressed(onAdd);
        auto* create = new ui::AppActionButton(createText, this);
        create->setAppIcon(ui::AppIcon::plus);
        create->setOnPressed(onCreate);
        // Both button kinds are kept as QAbstractButton, so the accessors work the same in either
        // layout.
        m_add = add;
        m_create = create;
        row->addWidget(m_add);
        row->addWidget(m_create);
    } else {
        // Round actions, dimmed without their permission, still tappable to say why.
        auto* create = new ui::AppCircleAction(ui::AppIcon::plus, createText, this);
        create->setActionEnabled(m_params.mayCreateOrder);
        create->setOnTap(onCreate);
        auto* add = new ui::AppCircleAction(ui::AppIcon::plus, addText, this);
        add->setActionEnabled(m_params.mayAdd);
        add->setOnTap(onAdd);
        m_add = add;
        m_create = create;
        // Replaces the zero margins set at the top, which stay in force for the wide layout.
        row->setContentsMargins(12, 8, 12, 8);
        // Three equal stretches share the spare width: 90 spare pixels put about 30 before,
        // between and after the buttons. Create order comes first here, whereas Add leads in the
        // wide row.
        row->addStretch(1);
        row->addWidget(m_create);
        row->addStretch(1);
        row->addWidget(m_add);
        row->addStretch(1);
    }
    followTheme(this);
}

} // namespace tavrin::inventory
