/*
 * Builds the page bar under a table once, from a fixed set of parameters: they are turned into the
 * kit footer's own parameters, and a page-size choice is placed in its middle. The bar holds no
 * page state of its own, so a click on a number, on next or on a size only calls back to the
 * owner, and the parameters given at construction stay as they are. Either callback may be left
 * empty; the controls then do nothing.
 */
#include "features/inventory/view/components/inventory_table_paginator.h"

#include "core/utils/widgets/common/drop_down.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "features/inventory/view/state/inventory_view_rules.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tavrin::inventory {

namespace {

ui::AppPagesFooter::Params footerParams(const InventoryTablePaginator::Params& p, const QList<int>& numbers, const QWidget* context)
{
    ui::AppPagesFooter::Params f;
    f.page = p.currentPage;
    f.pageCount = p.pageCount;
    // The range counts from the page and its size, as the page bar reads it: a size of 0 shows 0.
    const int first = p.pageSize <= 0 ? 0 : (p.currentPage - 1) * p.pageSize;
    // Page 3 of size 10 over 25 rows gives first 20 and last 25, so 5 are shown. A page past the
    // end would give a negative count, which the max below turns into 0.
    const int last = std::min(p.currentPage * p.pageSize, p.total);
    f.startIndex = first;
    f.shownCount = std::max(0, last - first);
    f.total = p.total;
    f.pages = numbers;
    f.showBack = false;
    f.emptyText = rules::rangeText(p.currentPage, p.pageSize, 0).resolve(languageOf(context));
    f.chipSide = 32;
    f.currentFill = 0.12;
    f.otherInk = 1.0; // read as page numbers, not faded decoration
    auto onPage = p.onPage;
    const int current = p.currentPage;
    f.onPage = [onPage](int n) {
        if (onPage)
            onPage(n);
    };
    // On the last page onNext stays unset rather than leading to a page that isn't there.
    if (p.currentPage < p.pageCount)
        f.onNext = [onPage, current] {
            if (onPage)
                onPage(current + 1);
        };
    return f;
}

} // namespace

// The base starts with empty parameters because the real ones need the members and the widget's
// language. m_numbers reads m_inventory, so m_inventory must stay declared before it.
InventoryTablePaginator::InventoryTablePaginator(Params params, QWidget* parent)
    : ui::AppPagesFooter({}, parent), m_inventory(std::move(params)), m_numbers(rules::windowedPages(m_inventory.pageCount, m_inventory.currentPage))
{
    // The page size between two flexible gaps: "Per page", 8, the choice.
    auto* middle = new QWidget;
    auto* row = new QHBoxLayout(middle);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* label = ui::textLabel(ui::tx(this, "Per page", "لكل صفحة"), middle);
    row->addWidget(label);
    QVector<ui::AppDropdownOption> sizes;
    for (int s : rules::perPageOptions(m_inventory.pageSize))
        sizes.append({s, QString::number(s)});
    m_sizes = new ui::AppLabeledDropdown(QString(), m_inventory.pageSize, sizes, [this](const QVariant& v) {
        const int size = v.toInt();
        // Choosing the size already in use is no change and isn't reported.
        if (size != m_inventory.pageSize && m_inventory.onPageSize)
            m_inventory.onPageSize(size);
    }, middle);
    m_sizes->setObjectName(QStringLiteral("inventoryPerPage"));
    row->addWidget(m_sizes);
    setMiddle(middle);
    setParams(footerParams(m_inventory, m_numbers, this));
    followTheme(middle);
}

QComboBox* InventoryTablePaginator::sizeChoice() const { return m_sizes->box(); }

} // namespace tavrin::inventory
