#include "features/inventory/view/components/inventory_active_filters_bar.h"

#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "features/inventory/view/state/inventory_bloc.h"
#include "features/inventory/view/state/inventory_view_rules.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin::inventory {

InventoryActiveFiltersBar::InventoryActiveFiltersBar(std::shared_ptr<InventoryBloc> bloc, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc))
{
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 10, 0, 0);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { rebuild(); });
    rebuild();
}

void InventoryActiveFiltersBar::removeChip(int index)
{
    if (index >= 0 && index < m_removers.size())
        m_removers[index]();
}

void InventoryActiveFiltersBar::rebuild()
{
    const InventoryFilter filter = m_bloc->state().currentFilter;
    if (m_built && filter == m_shown && filter.toQuerySegments() == m_shown.toQuerySegments())
        return;
    m_built = true;
    m_shown = filter;
    auto* column = layout();
    while (auto* item = column->takeAt(0)) {
        if (auto* w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_texts.clear();
    m_removers.clear();
    m_clearAll = nullptr;
    setVisible(!filter.isEmpty());
    if (filter.isEmpty())
        return;
    const QString lang = languageOf(this);
    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(new QLabel(ui::tx(this, "Active filters", "التصفيات المفعلة"), header), 1);
    auto bloc = m_bloc;
    if (filter.count() > 1) {
        m_clearAll = new QPushButton(ui::tx(this, "Clear all", "مسح الكل"), header);
        m_clearAll->setFlat(true);
        connect(m_clearAll, &QPushButton::clicked, this, [bloc] { bloc->clearFilter(); });
        headerRow->addWidget(m_clearAll);
    }
    column->addWidget(header);
    auto* chips = new QWidget(this);
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 8, 0, 0);
    chipRow->setSpacing(4);
    auto addChip = [&](const QString& label, std::function<void()> remove) {
        m_texts << label;
        m_removers << remove;
        chipRow->addWidget(new ui::AppRemovableChip(label, remove, std::nullopt, chips));
    };
    if (filter.active != InventoryActiveFilter::all)
        addChip(ui::tx(this, "Status", "الحالة") + QStringLiteral(": ") + rules::statusText(filter.active).resolve(lang), [bloc] {
            const InventoryFilter next = bloc->state().currentFilter.cleared(InventoryFilterSlot::active);
            if (next.isEmpty())
                bloc->clearFilter();
            else
                bloc->applyFilter(next);
        });
    for (const auto& t : filter.types)
        addChip(ui::tx(this, "Type", "النوع") + QStringLiteral(": ") + t.name.valueFor(lang).value_or(t.value.value_or(QString())),
                [bloc, filter, t] { bloc->applyFilter(filter.withoutType(t)); });
    for (const auto& c : filter.categories)
        addChip(ui::tx(this, "Category", "الفئة") + QStringLiteral(": ") + c.name.valueFor(lang).value_or(QString()),
                [bloc, filter, c] { bloc->applyFilter(filter.withoutCategory(c)); });
    chipRow->addStretch(1);
    column->addWidget(chips);
    followTheme(this);
}

} // namespace tavrin::inventory
