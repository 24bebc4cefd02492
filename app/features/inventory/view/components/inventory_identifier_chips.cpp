#include "features/inventory/view/components/inventory_identifier_chips.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin::inventory {

namespace {

QLabel* plainLabel(const QString& s, QWidget* parent)
{
    auto* l = new QLabel(s, parent);
    // Server texts are shown as they are: no markup, no links.
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

InventoryIdentifierChips::InventoryIdentifierChips(const InventoryItemEntity& item, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    for (const auto& value : {item.sku, item.barcode}) {
        const QString trimmed = value.value_or(QString()).trimmed();
        if (trimmed.isEmpty())
            continue;
        m_texts << trimmed;
        column->addWidget(plainLabel(trimmed, this));
    }
}

} // namespace tavrin::inventory
