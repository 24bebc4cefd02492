#include "features/inventory/view/components/inventory_filter_button.h"

#include "features/inventory/view/components/inventory_filter_panel.h"
#include "features/inventory/view/state/inventory_bloc.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "core/utils/widgets/modal/app_modal_shell.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <limits>

namespace tavrin::inventory {

InventoryFilterButton::InventoryFilterButton(std::shared_ptr<InventoryBloc> bloc, TimerFactory* timers, QWidget* parent)
    : ui::AppToolbarIconButton(ui::AppIcon::filterReset, ui::tx(parent, "Filter", "تصفية"), ui::themeOf(parent).scheme.onSurfaceVariant, parent),
      m_bloc(std::move(bloc)), m_timers(timers)
{
    setObjectName(QStringLiteral("inventoryFilterButton"));
    setOnTap([this] { openSheet(); });
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { refresh(); });
    refresh();
}

void InventoryFilterButton::refresh()
{
    const int count = m_bloc->state().currentFilter.count();
    if (count == m_count)
        return;
    m_count = count;
    setCount(count >= 1 ? std::optional(count) : std::nullopt);
    paintTone();
}

void InventoryFilterButton::paintTone()
{
    // An active filter takes the primary tone; none leaves the funnel muted.
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    setColor(m_count >= 1 ? s.primary : s.onSurfaceVariant);
}

void InventoryFilterButton::changeEvent(QEvent* e)
{
    ui::AppToolbarIconButton::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ParentChange)
        paintTone();
}

void InventoryFilterButton::openSheet()
{
    // Made under the button so it reads the language and look where it opens.
    auto* panel = new InventoryFilterPanel(m_bloc, m_timers, this);
    ui::ModalShellOptions o;
    o.title = ui::tx(this, "Filters", "التصفية");
    // The kit's pills at the foot: Reset outlined on one share of the width, Apply filled on two.
    auto* reset = new ui::AppActionButton(ui::tx(this, "Reset", "إعادة تعيين"));
    reset->setObjectName(QStringLiteral("inventoryFilterReset"));
    reset->setFilled(false);
    reset->setOnPressed([panel] { panel->reset(); });
    auto* apply = new ui::AppActionButton(ui::tx(this, "Apply filters", "تطبيق التصفية"));
    apply->setObjectName(QStringLiteral("inventoryFilterApply"));
    apply->setOnPressed([panel] { panel->apply(); });
    auto* actions = new QWidget;
    auto* shares = new QHBoxLayout(actions);
    shares->setContentsMargins(0, 0, 0, 0);
    shares->setSpacing(8);
    for (auto* b : {reset, apply}) {
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setMinimumWidth(0);
    }
    shares->addWidget(reset, 1);
    shares->addWidget(apply, 2);
    o.actions = {actions};
    o.actionsFill = true;
    // A side sheet from the end edge, a third of a window of 920 or wider; a bottom sheet below.
    ui::AdaptiveOptions modal;
    modal.expanded = window()->width() >= 920;
    modal.desktop = ui::ModalShape::sideSheet;
    modal.widthFraction = 1.0 / 3.0;
    modal.maxWidth = std::numeric_limits<double>::max();
    modal.showDragHandle = true;
    modal.barrierColor = ui::withOpacity(ui::themeOf(this).scheme.outline, 0.3);
    modal.semanticLabel = ui::tx(this, "Filter", "تصفية");
    o.expand = *modal.expanded;
    ui::AppModal::adaptive(this, new ui::AppModalShell(panel, o, this), modal);
}

} // namespace tavrin::inventory
