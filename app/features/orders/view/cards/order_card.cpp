/*
 * Draws one order as a clickable card in a wide or a compact form. The contents sit in one child
 * widget that is thrown away and built anew when the form, the environment, the palette or the
 * text direction changes. The card watches its window's size to notice when the form has to
 * switch. The wide form also listens to a ticker that refreshes only its status flag, so that
 * listener must be removed before each rebuild and on destruction. The frame, shadow and selection
 * glow are painted by the card itself, behind the contents.
 */
#include "features/orders/view/cards/order_card.h"

#include "core/constant/order_status.h"
#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_icon.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/orders/support/order_chip_styles.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/support/order_method_labels.h"
#include "features/orders/view/components/order_components.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin::orders {

// --- card

namespace {

QLabel* textLabel(const QString& text, const ui::TextStyle& style, const QColor& color, QWidget* parent)
{
    auto* l = ui::makeLabel(text, style, color, parent);
    // Plain text keeps Qt from reading markup in a text that comes with the order.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The rounded tile with the order's kind drawing.
class IconTile : public QWidget {
public:
    IconTile(OrderGlyph glyph, QColor color, QWidget* parent) : QWidget(parent), m_glyph(glyph), m_color(color)
    {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::withOpacity(m_color, 0.12));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        // The 20-pixel drawing sits 10 pixels in on each side of the 40-pixel tile. The device
        // pixel ratio goes along so that the drawing can be made for high-density screens.
        p.drawPixmap(QRect(10, 10, 20, 20), orderGlyphPixmap(m_glyph, 20, m_color, devicePixelRatioF()));
    }

private:
    OrderGlyph m_glyph;
    QColor m_color;
};

// The calendar drawing before a date text.
QLabel* calendarIcon(const QColor& color, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setPixmap(orderGlyphPixmap(OrderGlyph::calendar, 14, color, parent->devicePixelRatioF()));
    l->setFixedSize(14, 14);
    return l;
}

// Stacks the order's reference over its creation time. The compact form uses a heavier reference,
// while its date takes another text role and the outline colour.
QWidget* identityColumn(const OrderEntity& order, const FormatContext& ctx, bool compact, QWidget* parent)
{
    const ui::Theme& t = ui::themeOf(parent);
    const auto& s = t.scheme;
    auto* col = new QWidget(parent);
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    auto refStyle = t.style(ui::TextRole::titleSmall);
    if (compact)
        refStyle = refStyle.withWeight(600);
    v->addWidget(textLabel(orderRef(order, ctx), refStyle, s.onSurface, col));
    auto* dateRow = new QHBoxLayout;
    dateRow->setSpacing(4);
    const QColor muted = compact ? s.outline : s.onSurfaceVariant;
    dateRow->addWidget(calendarIcon(muted, col));
    dateRow->addWidget(textLabel(orderDateTime(order.createdAt, ctx),
                                 t.style(compact ? ui::TextRole::labelMedium : ui::TextRole::bodySmall), muted, col));
    dateRow->addStretch();
    v->addLayout(dateRow);
    return col;
}

OrderGlyph tileGlyph(const OrderEntity& o) { return o.type == OrderType::order ? OrderGlyph::parcelClock : OrderGlyph::parcelDown; }

QString itemsText(const OrderEntity& o, const FormatContext& ctx)
{
    // Counts the entries of the item list; an empty order reads "0 Items".
    return QString::number(o.items.size()) + QLatin1Char(' ') + ctx.tx(QStringLiteral("Items"), QStringLiteral("العناصر"));
}

} // namespace

// Builds the contents at once from the environment the parent gives. The first show checks the
// form and environment again, as the card may have been placed elsewhere since.
OrderCard::OrderCard(OrderPtr order, std::function<void()> onTap, bool selected, std::optional<bool> compact, QWidget* parent)
    : QWidget(parent), m_order(std::move(order)), m_onTap(std::move(onTap)), m_selected(selected), m_compact(compact)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

OrderCard::~OrderCard()
{
    // The listener holds a pointer to this card, so a ticker that lives on must not call it again.
    // An id of 0 means nothing is registered.
    if (m_tickerId && m_ticker)
        m_ticker->removeListener(m_tickerId);
}

// A form fixed by the caller wins; otherwise the window's width decides, not the card's own.
bool OrderCard::wantsCompact() const
{
    if (m_compact)
        return *m_compact;
    return ui::isCompactWidth(ui::windowWidth(this));
}

void OrderCard::rebuild()
{
    // Deleted right away rather than later, so the old and the new form never share the layout.
    // The labels and chips inside go with it.
    if (m_form)
        delete m_form;
    // The wide form registers again on each build; without this removal the listeners would pile
    // up, and the compact form would keep one it has no use for.
    if (m_tickerId && m_ticker)
        m_ticker->removeListener(m_tickerId);
    m_tickerId = 0;
    m_ticker = nullptr;
    // The environment and form used for this build are kept so that event() and eventFilter() can
    // tell when they no longer fit.
    m_builtEnv = ui::kitEnv(this);
    m_shownCompact = wantsCompact();
    m_form = new QWidget(this);
    layout()->addWidget(m_form);
    if (m_shownCompact)
        buildCompact();
    else
        buildDesktop();
    update();
}

// Starts what both forms share: the outer column and a header with tile and identity. The header
// is not in the column yet, so the caller must add its own last chip and then the header itself.
std::pair<QVBoxLayout*, QHBoxLayout*> OrderCard::startForm(const FormatContext& ctx, bool compact)
{
    auto* v = new QVBoxLayout(m_form);
    // Room for the selection frame around the card.
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new IconTile(tileGlyph(*m_order), ui::themeOf(this).scheme.primary, m_form), 0, Qt::AlignTop);
    header->addWidget(identityColumn(*m_order, ctx, compact, m_form), 1);
    return {v, header};
}

void OrderCard::buildDesktop()
{
    const FormatContext ctx = formatContextFor(this);
    const ui::Theme& t = ui::themeOf(this);
    const auto& s = t.scheme;
    auto [v, header] = startForm(ctx, false);
    // Starts empty; refreshFlag() fills in text and colours before the build goes on.
    m_flag = textLabel(QString(), t.style(ui::TextRole::labelSmall), s.onSurface, m_form);
    auto* chip = new ui::AppChip(m_flag, m_form);
    chip->setPadding(QMarginsF(8, 4, 8, 4));
    chip->setBorderColor(QColor(Qt::transparent));
    m_flagChip = chip;
    header->addWidget(chip, 0, Qt::AlignTop);
    v->addLayout(header);
    refreshFlag();
    m_ticker = &orderFlagTickerFor(this);
    // Each tick updates only the flag, so the elapsed time moves on without rebuilding the card.
    m_tickerId = m_ticker->addListener([this] { refreshFlag(); });

    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    auto* chipsBox = new QWidget(m_form);
    auto* wrap = new OrderWrapLayout(chipsBox, 6);
    wrap->setContentsMargins(0, 0, 0, 0);
    OrderChip::Options base;
    base.backgroundAlpha = 0.07;
    base.insets = QMarginsF(7, 4, 7, 4);
    base.iconSize = 13;
    auto add = [&](const QString& label, const ChipColors& colors, OrderGlyph icon) {
        // Works on a copy of the shared options, so one chip's icon does not carry over to the
        // next.
        auto o = base;
        o.icon = icon;
        wrap->addWidget(new OrderChip(label, colors, o, chipsBox));
    };
    const ChipColors outlined{s.outline, s.surfaceContainerHigh};
    const MainOrderDetails* main = m_order->mainDetails();
    const SubOrderDetails* sub = m_order->subDetails();
    // Payment, shipping and total come from the main details, so a sub-order shows none of them.
    if (main)
        add(paymentMethodLabel(main->paymentMethod, ctx.arabic, true), paymentColors(main->paymentMethod),
            main->paymentMethod == QLatin1String("visa") ? OrderGlyph::card : OrderGlyph::cash);
    add(orderKindLabel(*m_order, ctx), kindColors(*m_order), OrderGlyph::box);
    // A sub-order of main order 12 shows "#ORD-12" in English.
    if (sub && sub->parentSummary)
        add(QStringLiteral("#") + ctx.tx(QStringLiteral("ORD"), QStringLiteral("طلب")) + QStringLiteral("-") +
                QString::number(sub->parentSummary->id),
            outlined, OrderGlyph::tree);
    if (main && main->shippingMethod)
        add(shippingMethodLabel(main->shippingMethod, ctx.arabic, true), deliveryColors(main->shippingMethod), OrderGlyph::truck);
    add(itemsText(*m_order, ctx), outlined, OrderGlyph::items);
    footer->addWidget(chipsBox, 1);
    if (main) {
        auto* totalBox = new QHBoxLayout;
        totalBox->setSpacing(3);
        m_total = textLabel(amountText(main->totalPrice), t.style(ui::TextRole::bodySmall).withWeight(700), s.onSurface, m_form);
        totalBox->addWidget(m_total);
        totalBox->addWidget(new ui::SarIcon(12, s.onSurface, true, m_form));
        footer->addLayout(totalBox);
        footer->setAlignment(totalBox, Qt::AlignBottom);
    }
    v->addLayout(footer);
}

// The context is made anew on each call because the elapsed time depends on its clock reading.
// Without a flag label there is nothing to do.
void OrderCard::refreshFlag()
{
    if (!m_flag)
        return;
    const FormatContext ctx = formatContextFor(this);
    const OrderFlag flag = flagForOrder(*m_order, ctx);
    m_flag->setText(flag.statusAndElapsed());
    ui::setLabelColor(m_flag, flag.toneColors.foreground);
    const bool dark = ui::themeOf(this).isDark();
    // On a dark theme the fill is a faint tint of the text colour; on a light one it is the tone's
    // background at just under half strength.
    if (auto* chip = qobject_cast<ui::AppChip*>(m_flagChip.data()))
        chip->setBackground(dark ? ui::withOpacity(flag.toneColors.foreground, 0.22)
                                 : ui::withOpacity(flag.toneColors.background, 0.45));
}

// Shows the status as a plain chip without elapsed time, so this form needs no ticker. The kind
// chip moves up into the header, and neither payment, shipping nor total is shown.
void OrderCard::buildCompact()
{
    const FormatContext ctx = formatContextFor(this);
    const ui::Theme& t = ui::themeOf(this);
    const auto& s = t.scheme;
    auto [v, header] = startForm(ctx, true);
    OrderChip::Options small;
    small.insets = QMarginsF(7, 4, 7, 4);
    small.iconSize = 13;
    auto kind = small;
    kind.icon = OrderGlyph::box;
    header->addWidget(new OrderChip(orderKindLabel(*m_order, ctx), kindColors(*m_order), kind, m_form), 0, Qt::AlignTop);
    v->addLayout(header);

    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    auto* chipsBox = new QWidget(m_form);
    auto* wrap = new OrderWrapLayout(chipsBox, 6);
    wrap->setContentsMargins(0, 0, 0, 0);
    // Prefers the order's own localized text and falls back to the raw status, so the chip still
    // has a label without a translation.
    const QString status = localizedStatusLabel(std::nullopt, m_order->localizedStatus, ctx, m_order->status);
    wrap->addWidget(new OrderChip(status, toneColors(chipToneForStatus(m_order->status)), small, chipsBox));
    if (const SubOrderDetails* sub = m_order->subDetails(); sub && sub->parentSummary) {
        auto o = small;
        o.icon = OrderGlyph::tree;
        // Only the number is shown here, "#12", where the wide form writes "#ORD-12".
        wrap->addWidget(new OrderChip(QStringLiteral("#") + QString::number(sub->parentSummary->id),
                                      ChipColors{s.outline, s.surfaceContainerHigh}, o, chipsBox));
    }
    auto items = small;
    items.icon = OrderGlyph::items;
    wrap->addWidget(new OrderChip(QString::number(m_order->items.size()), ChipColors{s.outline, s.surfaceContainerLow},
                                  items, chipsBox));
    body->addWidget(chipsBox, 1);
    m_viewDetails = new ui::AppTextLink(ctx.tx(QStringLiteral("View Details"), QStringLiteral("عرض التفاصيل")),
                                        [this] {
                                            if (m_onTap)
                                                m_onTap();
                                        },
                                        s.primary, std::nullopt, ui::AppTextLinkSize::small, ui::AppTextLinkWeight::thick,
                                        m_form);
    body->addWidget(m_viewDetails, 0, Qt::AlignBottom);
    v->addLayout(body);
}

QList<OrderChip*> OrderCard::chips() const
{
    // The search goes down through nested widgets, so it finds the chip in the header as well as
    // those in the wrapping box.
    return m_form ? m_form->findChildren<OrderChip*>() : QList<OrderChip*>();
}

std::optional<QString> OrderCard::flagText() const
{
    if (!m_flag)
        return std::nullopt;
    return m_flag->text();
}

bool OrderCard::event(QEvent* e)
{
    // Either event can mean a new window, and with it another width or environment.
    if (e->type() == QEvent::Show || e->type() == QEvent::ParentChange) {
        QWidget* w = window();
        if (w != m_watchedWindow) {
            // Stops watching the old window, whose resizes no longer say anything about this card.
            if (m_watchedWindow)
                m_watchedWindow->removeEventFilter(this);
            m_watchedWindow = w;
            // A card that is its own window is not made a filter on itself.
            if (w && w != this)
                w->installEventFilter(this);
        }
        // Language, theme, clock and ticker come from the environment of where the card sits.
        if (wantsCompact() != m_shownCompact || ui::kitEnv(this) != m_builtEnv.data())
            rebuild();
    } else if ((e->type() == QEvent::PaletteChange || e->type() == QEvent::LayoutDirectionChange) && m_form && !m_rebuilding) {
        // A theme or language switch: the chips and texts take the new colours and direction.
        m_rebuilding = true;
        // The rebuild may itself raise a palette or direction change on the card; m_rebuilding
        // keeps that from starting another rebuild inside this one.
        rebuild();
        m_rebuilding = false;
    }
    return QWidget::event(e);
}

bool OrderCard::eventFilter(QObject* o, QEvent* e)
{
    // Rebuilds only when the resize crosses the compact limit, not on each step of a drag. With a
    // fixed form the two sides agree and nothing happens.
    if (o == m_watchedWindow && e->type() == QEvent::Resize && wantsCompact() != m_shownCompact)
        rebuild();
    // The event is only observed, so the window still handles its own resize.
    return QWidget::eventFilter(o, e);
}

void OrderCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ui::Theme& t = ui::themeOf(this);
    const auto& s = t.scheme;
    const bool dark = t.isDark();
    const QColor surface = ui::AppSurfacesContext::surfaces(this).card;
    // The 2-pixel inset leaves room for strokes centred on this edge: the widest glow pen is 4
    // pixels and reaches 2 outwards, just to the widget's border.
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (m_shownCompact) {
        // The shadow is the same shape moved down 1.5 pixels and drawn first, so the surface
        // covers all but its lower rim. Dark themes go without it.
        if (!dark) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 12));
            p.drawRoundedRect(r.translated(0, 1.5), 12, 12);
        }
        p.setBrush(surface);
        p.setPen(QPen(s.surfaceContainer, 1));
        p.drawRoundedRect(r, 12, 12);
        // The compact form ends here, so a selected card looks no different in it.
        return;
    }
    if (m_selected) {
        // A soft glow, then the 2-pixel frame with its thin primary border.
        const QColor glow = ui::withOpacity(s.primary, dark ? 0.4 : 0.2);
        // The wide, weak stroke goes first. On a light theme that is 4 pixels at 0.2 / 2 = 0.1,
        // then 2 pixels at 0.2, so the glow fades outwards.
        for (int i = 2; i >= 1; --i) {
            p.setPen(QPen(ui::withOpacity(glow, glow.alphaF() / i), i * 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r, 12, 12);
        }
        // Filling after the glow hides its inner half and leaves only the part outside the frame.
        p.setBrush(surface);
        p.setPen(QPen(s.primary, 1));
        p.drawRoundedRect(r, 12, 12);
        return;
    }
    p.setBrush(surface);
    p.setPen(QPen(ui::withOpacity(s.outlineVariant, dark ? 0.9 : 0.4), 1));
    p.drawRoundedRect(r, 12, 12);
}

void OrderCard::mouseReleaseEvent(QMouseEvent* e)
{
    // The tap counts on release and only inside the card, so dragging off before letting go
    // cancels it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
        m_onTap();
    QWidget::mouseReleaseEvent(e);
}

} // namespace tavrin::orders
