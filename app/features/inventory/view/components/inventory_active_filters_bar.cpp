/*
 * Shows the bloc's applied filter as a heading with removable chips and sends every removal back
 * to the bloc. No chip deletes itself: its cross asks the bloc for a smaller filter, the bloc's
 * stateChanged signal leads to rebuild, and the row is made anew from currentFilter. rebuild
 * remembers the filter it last drew, so state changes that leave the filter alone make no widgets.
 * Texts and removers are filled in step, which lets removeChip address a chip by its position.
 */
#include "features/inventory/view/components/inventory_active_filters_bar.h"

#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "features/inventory/view/state/inventory_bloc.h"
#include "features/inventory/view/state/inventory_view_rules.h"
#include "core/utils/layout/theme.h"
#include "core/utils/layout/wrap_layout.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin::inventory {

InventoryActiveFiltersBar::InventoryActiveFiltersBar(std::shared_ptr<InventoryBloc> bloc, bool wide, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_wide(wide)
{
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 10, 0, 0);
    layout()->setSpacing(8);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { rebuild(); });
    rebuild();
}

// An index outside the list, such as one taken before the filter shrank, does nothing.
void InventoryActiveFiltersBar::removeChip(int index)
{
    if (index >= 0 && index < m_removers.size())
        m_removers[index]();
}

void InventoryActiveFiltersBar::rebuild()
{
    const InventoryFilter filter = m_bloc->state().currentFilter;
    // m_built lets the first call through even when the filter equals the default-made m_shown;
    // otherwise the visibility below would never be set. After that, both the comparison and the
    // query segments must match to skip the work.
    if (m_built && filter == m_shown && filter.toQuerySegments() == m_shown.toQuerySegments())
        return;
    m_built = true;
    m_shown = filter;
    auto* column = layout();
    while (auto* item = column->takeAt(0)) {
        // A rebuild can start from the click of a chip that stands in this very row, so the
        // widgets are deleted once control is back in the event loop, not here.
        if (auto* w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_texts.clear();
    m_removers.clear();
    m_clearAll = nullptr;
    m_chips = nullptr;
    m_sideways = nullptr;
    setVisible(!filter.isEmpty());
    if (filter.isEmpty())
        return;
    const QString lang = languageOf(this);
    const ui::ColorScheme& scheme = ui::themeOf(this).scheme;
    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(ui::tx(this, "Active filters", "التصفيات المفعلة"), header);
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = ui::themeOf(this).style(ui::TextRole::labelSmall).font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setProperty("inventoryThemed", true);
    ui::setLabelColor(title, scheme.onSurfaceVariant);
    headerRow->addWidget(title, 1);
    auto bloc = m_bloc;
    // With a single part in the filter, that chip's own cross already clears everything, so the
    // link appears from two parts on.
    if (filter.count() > 1) {
        // In the danger tone, with a close mark: it takes every part away at once.
        m_clearAll = new ui::AppTextLink(ui::tx(this, "Clear all", "مسح الكل"), [bloc] { bloc->clearFilter(); }, scheme.error,
                                         ui::AppIcon::close, ui::AppTextLinkSize::small, ui::AppTextLinkWeight::thick, header);
        m_clearAll->setObjectName(QStringLiteral("inventoryChipsClearAll"));
        headerRow->addWidget(m_clearAll);
    }
    column->addWidget(header);
    // Made without a parent: the wide branch below parents it to the bar, the narrow one hands it
    // to the scroll area.
    m_chips = new QWidget;
    QLayout* chipRow = nullptr;
    if (m_wide) {
        chipRow = new ui::WrapLayout(m_chips, 4);
    } else {
        auto* line = new QHBoxLayout(m_chips);
        line->setSpacing(4);
        chipRow = line;
    }
    chipRow->setContentsMargins(0, 0, 0, 0);
    auto addChip = [&](const QString& label, std::function<void()> remove) {
        m_texts << label;
        m_removers << remove;
        chipRow->addWidget(new ui::AppRemovableChip(label, remove, std::nullopt, m_chips));
    };
    if (filter.active != InventoryActiveFilter::all)
        addChip(ui::tx(this, "Status", "الحالة") + QStringLiteral(": ") + rules::statusText(filter.active).resolve(lang), [bloc] {
            // Reads the filter at the moment of the click. If the status was its only part, the
            // remainder is empty and goes through clearFilter instead of being applied.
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
    if (m_wide) {
        m_chips->setParent(this);
        column->addWidget(m_chips);
    } else {
        // One line that scrolls sideways; the row keeps the chips' height.
        static_cast<QHBoxLayout*>(chipRow)->addStretch(1);
        m_sideways = new QScrollArea(this);
        m_sideways->setObjectName(QStringLiteral("inventoryChipsLine"));
        m_sideways->setWidget(m_chips);
        m_sideways->setWidgetResizable(true);
        m_sideways->setFrameShape(QFrame::NoFrame);
        m_sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_sideways->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_sideways->viewport()->setAutoFillBackground(false);
        m_chips->setAutoFillBackground(false);
        // The bar's height is added to the chips' so that it never covers them: chips asking for
        // 28 and a scroll bar asking for 12 fix the area at 40.
        m_sideways->setFixedHeight(m_chips->sizeHint().height() + m_sideways->horizontalScrollBar()->sizeHint().height());
        column->addWidget(m_sideways);
    }
    followTheme(this);
}

} // namespace tavrin::inventory
