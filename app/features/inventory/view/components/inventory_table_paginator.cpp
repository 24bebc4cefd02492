#include "features/inventory/view/components/inventory_table_paginator.h"

#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "features/inventory/view/state/inventory_view_rules.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/drop_down.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tavrin::inventory {

namespace {

QString text(const QWidget* w, const L10nText& t) { return t.resolve(languageOf(w)); }

} // namespace

InventoryTablePaginator::InventoryTablePaginator(Params params, QWidget* parent) : QWidget(parent), m_params(std::move(params))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    m_range = new QLabel(text(this, rules::rangeText(m_params.currentPage, m_params.pageSize, m_params.total)), this);
    row->addWidget(m_range);
    row->addStretch(1);
    row->addWidget(new QLabel(ui::tx(this, "Per page", "لكل صفحة"), this));
    row->addSpacing(8);
    QVector<ui::AppDropdownOption> sizes;
    for (int s : rules::perPageOptions(m_params.pageSize))
        sizes.append({s, QString::number(s)});
    m_sizes = new ui::AppLabeledDropdown(QString(), m_params.pageSize, sizes, [this](const QVariant& v) {
        const int size = v.toInt();
        if (size != m_params.pageSize && m_params.onPageSize)
            m_params.onPageSize(size);
    }, this);
    m_sizes->setObjectName(QStringLiteral("inventoryPerPage"));
    row->addWidget(m_sizes);
    row->addStretch(1);
    for (int p : rules::windowedPages(m_params.pageCount, m_params.currentPage)) {
        auto* b = new QPushButton(p == 0 ? QStringLiteral("…") : QString::number(p), this);
        b->setFlat(true);
        b->setMinimumSize(32, 32);
        b->setMaximumWidth(48);
        const bool current = p == m_params.currentPage;
        b->setEnabled(p != 0);
        b->setCheckable(true);
        b->setChecked(current);
        QFont f = b->font();
        f.setBold(current);
        b->setFont(f);
        if (p > 0 && !current)
            connect(b, &QPushButton::clicked, this, [this, p] {
                if (m_params.onPage)
                    m_params.onPage(p);
            });
        if (current)
            connect(b, &QPushButton::clicked, b, [b] { b->setChecked(true); });
        m_pages << b;
        row->addWidget(b);
    }
    row->addSpacing(4);
    // Towards the end of the line: the language decides, the direction may not be inherited yet.
    const bool rtl = ui::Ctx::isAr(this);
    m_next = new ui::AppToolbarIconButton(rtl ? ui::mirrored(ui::AppIcon::chevronRight) : ui::AppIcon::chevronRight,
                                          ui::tx(this, "Next page", "الصفحة التالية"), ui::themeOf(this).scheme.onSurfaceVariant, this);
    m_next->setObjectName(QStringLiteral("inventoryNextPage"));
    m_next->setEnabled(m_params.currentPage < m_params.pageCount);
    if (m_next->isEnabled())
        m_next->setOnTap([this] {
            if (m_params.onPage)
                m_params.onPage(m_params.currentPage + 1);
        });
    row->addWidget(m_next);
    followTheme(this);
}

QComboBox* InventoryTablePaginator::sizeChoice() const { return m_sizes->box(); }

} // namespace tavrin::inventory
