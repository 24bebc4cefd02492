#include "features/inventory/view/components/inventory_item_card.h"

#include "features/inventory/view/components/inventory_identifier_chips.h"
#include "features/inventory/view/components/inventory_stock_pill.h"
#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "features/inventory/view/state/inventory_view_rules.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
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

InventoryItemCard::InventoryItemCard(const InventoryItemEntity& item, QWidget* parent) : QFrame(parent), m_itemId(item.itemId)
{
    setFrameShape(QFrame::StyledPanel);
    const QString lang = languageOf(this);
    auto* grid = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->addWidget(plainLabel(item.name.valueFor(lang).value_or(QString()), this));
    const QString description = rules::localized(item.description, lang);
    if (!description.isEmpty()) {
        auto* d = plainLabel(description, this);
        d->setWordWrap(true);
        names->addWidget(d);
    }
    top->addLayout(names, 1);
    // The card's pill uses the default minimum, whatever the item's own.
    m_pill = new InventoryStockPill(item.quantity.value_or(0), std::nullopt, true, false, this);
    top->addWidget(m_pill);
    grid->addLayout(top);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new InventoryIdentifierChips(item, this), 1);
    bottom->addWidget(new QLabel(priceText(item.priceInclTax), this));
    grid->addLayout(bottom);
    if (!item.isActive) {
        m_opacity = 0.6;
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(m_opacity);
        setGraphicsEffect(effect);
    }
    followTheme(this);
}

} // namespace tavrin::inventory
