/*
 * Builds a card once and refills it in place whenever another item is set. The constructor creates
 * the thumbnail, the labels and two rows, then calls setItem, which writes the texts, swaps in a
 * new stock pill and chips widget, and sets the fading. The pill joins the top row, and the chips
 * and price the bottom one, during that first call, so both rows must exist before it. paintEvent
 * draws only the frame; the child widgets draw themselves over it.
 */
#include "features/inventory/view/components/inventory_item_card.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/image_thumb.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "features/inventory/view/components/inventory_identifier_chips.h"
#include "features/inventory/view/components/inventory_stock_pill.h"
#include "features/inventory/view/components/inventory_widget_helpers.h"
#include "features/inventory/view/state/inventory_view_rules.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin::inventory {

namespace {

constexpr int kThumb = 64;

} // namespace

InventoryItemCard::InventoryItemCard(const InventoryItemEntity& item, QWidget* parent) : QFrame(parent), m_itemId(item.itemId)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    m_thumb = new ui::ImageThumb(item.image, item.itemId, kThumb, kThumb, 10, this);
    m_thumb->setFixedSize(kThumb, kThumb);
    row->addWidget(m_thumb, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    m_top = new QHBoxLayout;
    m_top->setSpacing(8);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    m_name = new OneLineLabel(QString(), this);
    QFont nameFont = m_name->font();
    nameFont.setWeight(QFont::DemiBold);
    m_name->setFont(nameFont);
    names->addWidget(m_name);
    m_description = new QLabel(this);
    m_description->setTextFormat(Qt::PlainText);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    // Two lines at most: a longer description is cut, not grown into.
    m_description->setMaximumHeight(2 * m_description->fontMetrics().lineSpacing());
    names->addWidget(m_description);
    m_top->addLayout(names, 1);
    texts->addLayout(m_top);
    m_bottom = new QHBoxLayout;
    m_bottom->setSpacing(8);
    // Left out of the layout here: the first setItem call adds it after the chips, which puts it
    // at the row's end.
    m_price = new QLabel(this);
    m_price->setTextFormat(Qt::PlainText);
    texts->addLayout(m_bottom);
    row->addLayout(texts, 1);
    setItem(item);
}

// Defined here because the header only forward-declares OneLineLabel, and turning it into a QLabel
// pointer needs the full type.
QLabel* InventoryItemCard::nameLabel() const { return m_name; }

void InventoryItemCard::setItem(const InventoryItemEntity& item)
{
    const QString lang = languageOf(this);
    m_itemId = item.itemId;
    m_thumb->setItem(item.image, item.itemId);
    m_name->setText(item.name.valueFor(lang).value_or(QString()));
    const QString description = rules::localized(item.description, lang);
    m_description->setText(description);
    // A hidden label takes no room in the layout, so a name without a description leaves no gap
    // under it.
    m_description->setVisible(!description.isEmpty());
    // The card's pill uses the default minimum, whatever the item's own.
    auto* pill = new InventoryStockPill(item.quantity.value_or(0), std::nullopt, true, false, this);
    if (m_pill) {
        // replaceWidget puts the new pill in the old one's slot and hands back the old layout
        // item, which the caller must delete. The old pill is still a child of the card, so it is
        // deleted separately.
        delete m_top->replaceWidget(m_pill, pill);
        delete m_pill;
    } else {
        m_top->addWidget(pill, 0, Qt::AlignTop);
    }
    m_pill = pill;
    // The identifiers under the name at the start, the price at the end.
    auto* chips = new InventoryIdentifierChips(item, this);
    if (m_chips) {
        delete m_bottom->replaceWidget(m_chips, chips);
        delete m_chips;
    } else {
        m_bottom->addWidget(chips, 1, Qt::AlignLeading | Qt::AlignBottom);
        m_bottom->addWidget(m_price, 0, Qt::AlignBottom);
    }
    m_chips = chips;
    m_price->setText(priceText(item.priceInclTax));
    m_opacity = item.isActive ? 1.0 : 0.6;
    // The effect is made on the first fade and reused after that. The card owns it, and setting a
    // null effect deletes it, so an active card is drawn without one.
    if (m_opacity < 1) {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(effect);
        }
        effect->setOpacity(m_opacity);
    } else if (graphicsEffect()) {
        setGraphicsEffect(nullptr);
    }
    followTheme(this);
}

void InventoryItemCard::paintEvent(QPaintEvent*)
{
    // A framed card on the page's surface.
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(s.outlineVariant.isValid() ? s.outlineVariant : ui::withOpacity(s.outline, 0.4), 1));
    p.setBrush(s.surfaceContainerLowest.isValid() ? s.surfaceContainerLowest : s.surface);
    // The 1 wide pen is centred on its path, so half a pixel of inset keeps the whole edge inside
    // the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace tavrin::inventory
