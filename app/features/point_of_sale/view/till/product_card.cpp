/*
 * Shows one catalogue item as a card that can be rebound to another item cheaply. build creates
 * the child widgets and arranges them in the wide or the narrow form, then calls fill, which puts
 * in the item's contents. bind is the frequent path: it calls fill only when something shown has
 * changed, and otherwise just updates the stepper. The params in m_p are the shared source for all
 * of these, and the painted background repeats the margins that build gives the layout.
 */
#include "features/point_of_sale/view/till/product_card.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/common/elided_text.h"
#include "core/utils/widgets/common/image_thumb.h"
#include "core/utils/widgets/common/sar_price.h"
#include "features/point_of_sale/view/till/quantity_stepper.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <tuple>

namespace tavrin::pos::till {

ProductCard::ProductCard(Params params, QWidget* parent) : QWidget(parent), m_p(std::move(params))
{
    setObjectName(QStringLiteral("productCard"));
    setCursor(Qt::PointingHandCursor);
    build();
}

void ProductCard::build()
{
    // Deleting a layout leaves its widgets alive, so the children are deleted separately. Only
    // direct children are listed: each takes its own children with it, and a recursive list would
    // still hold pointers to those.
    delete layout();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete child;
    // fill reuses the picture and the price when these are set, so they must not keep pointing at
    // the widgets just deleted.
    m_thumb = nullptr;
    m_price = nullptr;
    m_wide = wideFormFor(m_p.isNarrow, ui::windowWidth(this));
    const auto& s = ui::Ctx::colorScheme(this);
    const double wh = ui::windowHeight(this);
    const double ww = ui::windowWidth(this);

    m_name = new ui::ElidedText({.maxLines = m_wide ? 2 : 1}, this);
    m_name->setFont(till::font(this, m_wide ? 15 : 14, m_wide ? 800 : 700));
    m_name->setColor(s.onSurface);
    m_description = new ui::ElidedText({.maxLines = m_wide ? 2 : 1}, this);
    m_description->setFont(till::font(this, 12));
    m_description->setColor(s.onSurfaceVariant);
    m_stepper = new QuantityStepper({0, 999, m_p.quantityInCart, {}, false, ui::QtyStepperSize::sm}, this);
    // The callback is read from m_p at the moment of the change, so setCallbacks takes effect
    // without touching the stepper.
    m_stepper->setOnChanged([this](int v) {
        if (m_p.onQuantityChanged)
            m_p.onQuantityChanged(v);
    });

    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(2);
    text->addWidget(m_name);
    text->addWidget(m_description);

    // The price and picture sit in slots of their own, so fill can replace either without knowing
    // which form surrounds it.
    m_priceSlot = new QHBoxLayout;
    m_priceSlot->setContentsMargins(0, 0, 0, 0);
    m_thumbSlot = new QHBoxLayout;
    m_thumbSlot->setContentsMargins(0, 0, 0, 0);

    if (m_wide) {
        auto* outer = new QVBoxLayout(this);
        // Must match the inset in paintEvent, or the contents drift off the painted card. A window
        // 1000 high gives 3; the extra 6 above and 4 below are padding inside the card.
        const int m = int(std::lround(0.003 * wh));
        outer->setContentsMargins(m + m_p.margins.left(), m + m_p.margins.top() + 6, m + m_p.margins.right(),
                                  m + m_p.margins.bottom() + 4);
        outer->setSpacing(4);
        auto* upper = new QHBoxLayout;
        upper->setContentsMargins(8, 0, 8, 0);
        upper->setSpacing(int(std::lround(0.01 * ww)));
        upper->addLayout(m_thumbSlot);
        // Takes up the spare height, so the name and description stay at the top beside the
        // picture.
        text->addStretch(1);
        upper->addLayout(text, 1);
        outer->addLayout(upper, 3);
        auto* lower = new QHBoxLayout;
        lower->setContentsMargins(8, 0, 4, 0);
        lower->addLayout(m_priceSlot);
        lower->addStretch(1);
        lower->addWidget(m_stepper, 0, Qt::AlignBottom);
        outer->addLayout(lower, 1);
    } else {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(12);
        row->addLayout(m_thumbSlot);
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addLayout(text);
        column->addSpacing(5);
        auto* priceRow = new QHBoxLayout;
        priceRow->setContentsMargins(0, 0, 0, 0);
        priceRow->setSpacing(8);
        priceRow->addLayout(m_priceSlot);
        priceRow->addStretch(1);
        priceRow->addWidget(m_stepper);
        column->addLayout(priceRow);
        row->addLayout(column, 1);
    }
    fill();
}

void ProductCard::fill()
{
    const auto& s = ui::Ctx::colorScheme(this);
    const QString lc = lang(this);
    m_name->setText(displayName(m_p.item.name, lc));
    const QString desc = m_p.item.description ? displayName(*m_p.item.description, lc) : QString();
    m_description->setText(desc);
    m_description->setVisible(!desc.isEmpty());

    // A card rebound to another item keeps its picture box and its price row, given other
    // contents: new child widgets to polish, show and lay out were most of a grid's rebinding.
    const double side = m_wide ? 0.08 * ui::windowHeight(this) : 70;
    // With a window 1000 high the wide form gets a picture of 80 by 80; the narrow form uses 65 by
    // 70 whatever the window.
    const QSize thumbSize(int(m_wide ? side : 65), int(side));
    if (m_thumb && m_thumb->size() == thumbSize) {
        static_cast<ui::ImageThumb*>(m_thumb)->setItem(m_p.item.image, m_p.item.id);
    } else {
        // Deleting a widget also removes it from its layout, so the slot is empty for the new
        // picture. On the first fill the pointer is null and the delete does nothing.
        delete m_thumb;
        m_thumb = new ui::ImageThumb(m_p.item.image, m_p.item.id, side, m_wide ? side : 65, 10.0, this);
        m_thumb->setFixedSize(thumbSize);
        m_thumbSlot->addWidget(m_thumb, 0, Qt::AlignTop);
    }

    const ui::TextStyle style = ui::Ctx::textTheme(this)[ui::TextRole::titleSmall].withColor(s.primary).withWeight(700);
    // Compares the styles field by field. A new colour or font size therefore makes a new price
    // widget, while an equal style needs only the new amount.
    const auto key = [](const ui::TextStyle& t) { return std::tie(t.family, t.fallback, t.size, t.weight, t.height, t.letterSpacing, t.color); };
    if (m_price && key(m_priceStyle) == key(style)) {
        m_price->setAmount(money(m_p.item.price));
    } else {
        delete m_price;
        m_price = new ui::SarPrice(money(m_p.item.price), style, this);
        m_priceSlot->addWidget(m_price, 0, Qt::AlignVCenter);
        m_priceStyle = style;
    }
    m_stepper->setValue(m_p.quantityInCart);
}

void ProductCard::bind(const PosItemEntity& item, int quantityInCart)
{
    // Worked out before m_p.item is overwritten; afterwards the item would be compared with itself
    // and the card would never refill.
    const bool same = item.id == m_p.item.id && sameFigures(item);
    m_p.item = item;
    m_p.quantityInCart = quantityInCart;
    if (same) {
        m_stepper->setValue(quantityInCart);
        return;
    }
    fill();
}

bool ProductCard::sameFigures(const PosItemEntity& item) const
{
    // Covers what fill shows, apart from the id, which bind checks itself. A field newly shown by
    // fill must be added here, or a card bound again to the same id would keep the old value.
    return item.name == m_p.item.name && item.price == m_p.item.price && item.description == m_p.item.description
           && item.image == m_p.item.image;
}

void ProductCard::setCallbacks(std::function<void(int)> onQuantityChanged, std::function<void()> onCardTap)
{
    m_p.onQuantityChanged = std::move(onQuantityChanged);
    m_p.onCardTap = std::move(onCardTap);
}

void ProductCard::setMargins(const QMargins& m)
{
    // The grid sets the margins on each layout pass, and a change rebuilds all the child widgets,
    // so equal margins must stop here.
    if (m == m_p.margins)
        return;
    m_p.margins = m;
    build();
}

QString ProductCard::nameText() const { return m_name->text(); }
QString ProductCard::descriptionText() const { return m_description->text(); }
// Asks whether the label itself was hidden, not whether it is on screen, so the answer also holds
// while the card is not shown.
bool ProductCard::descriptionShown() const { return !m_description->isHidden(); }
QString ProductCard::priceText() const { return m_price ? m_price->amount() : QString(); }
QColor ProductCard::nameColor() const { return m_name->color(); }
QColor ProductCard::priceColor() const { return m_price ? m_price->amountColor() : QColor(); }

void ProductCard::paintEvent(QPaintEvent*)
{
    const auto& s = ui::Ctx::colorScheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_wide) {
        const int m = int(std::lround(0.003 * ui::windowHeight(this)));
        const QRectF r = QRectF(rect()).adjusted(m + m_p.margins.left(), m + m_p.margins.top(),
                                                 -(m + m_p.margins.right()), -(m + m_p.margins.bottom()));
        // The cap at a third of the height keeps low cards from turning into pills: at 90 high the
        // radius is at most 30.
        const double radius = std::min(35 * minRatio(this), r.height() / 3);
        p.setPen(Qt::NoPen);
        // The shadow is the same shape moved down by 2 and drawn first, so the card covers all but
        // its lower edge.
        p.setBrush(QColor(0, 0, 0, s.isDark() ? 40 : 14)); // light shadow
        p.drawRoundedRect(r.translated(0, 2), radius, radius);
        p.setBrush(s.isDark() ? s.surfaceContainer : s.onPrimary);
        p.drawRoundedRect(r, radius, radius);
        return;
    }
    // The bottom gives up 2 pixels instead of 1 to leave room for the shadow, which lies one pixel
    // lower.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 10));
    p.drawRoundedRect(r.translated(0, 1), 14, 14);
    p.setPen(QPen(s.isDark() ? s.outlineVariant : QColor(0xE0, 0xE0, 0xE0), 0.6));
    p.setBrush(cardFill(this));
    p.drawRoundedRect(r, 14, 14);
}

// The release reaches the card even when the pointer has left it after the press, so the position
// is tested: letting go outside is not a tap.
void ProductCard::mouseReleaseEvent(QMouseEvent* e)
{
    // The stepper takes its own clicks; anywhere else on the card is a tap.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_p.onCardTap)
        m_p.onCardTap();
    QWidget::mouseReleaseEvent(e);
}

void ProductCard::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // The item has not changed, so bind would not refill the card; the name and description are
    // picked again here for the new language.
    if (e->type() == QEvent::LanguageChange || e->type() == QEvent::LayoutDirectionChange)
        fill();
}

} // namespace tavrin::pos::till
