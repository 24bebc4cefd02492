/*
 * Lays out the detail view of one delivery as outlined boxes: customer contact, payment, a
 * sub-order with its next step, and the action bar at the foot. The constructors read the order
 * data, language and colours once and pick the widgets from them, so a changed order needs new
 * cards. OutlinedBox paints the background of the three cards from a tone that their constructors
 * set. Taps leave through callbacks, contact services, overlays or the navigator; the cards do not
 * change the order themselves. After construction the part that still moves is the items list of a
 * sub-order, which opens and closes in place.
 */
#include "features/delivery/view/cards/delivery_detail_cards.h"

#include "core/platform/url_launcher.h"
#include "core/routing/navigator.h"
#include "core/utils/layout/app_motion.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/feedback/app_flash.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/delivery/view/cards/delivery_order_cards.h"
#include "features/delivery/view/components/delivery_status_style.h"
#include "features/delivery/view/list/delivery_list_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin::delivery {

namespace {

using ui::tx;

} // namespace

// The language code must be exactly "ar"; a code with a region, such as "ar-SA", would read as not
// Arabic here.
bool showsArabic(const QWidget* w) { return ui::kitEnv(w)->languageCode() == QLatin1String("ar"); }

// Returns a reference into the environment's theme. The callers here use it within one constructor
// or paint pass and do not store it, so a later paint reads the scheme anew.
const ui::ColorScheme& viewScheme(const QWidget* w) { return ui::kitEnv(w)->theme().scheme; }

namespace {

// plainText() already gives the label the normal text colour, so the muted colour has to be set
// after it to win.
QLabel* muted(const QString& text, QWidget* parent)
{
    auto* l = plainText(text, parent);
    ui::setLabelColor(l, viewScheme(parent).onSurfaceVariant);
    return l;
}

// The items toggle's arrow: down when closed, turned half round when open.
class TurningArrow : public QWidget {
public:
    // The fixed 18 by 18 box matches the icon size asked for in paintEvent(), so the picture fills
    // the widget without being scaled in logical pixels.
    TurningArrow(QColor color, QWidget* parent) : QWidget(parent), m_color(std::move(color)) { setFixedSize(18, 18); }
    void setTurn(double t)
    {
        // The turn is a fraction, not an angle: 0 points down, 1 points up, and toggleItems()
        // feeds it the same value that sets the list's height.
        m_turn = t;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // QPainter rotates about its origin, so the origin goes to the centre (9, 9) for the
        // rotation and back again for the drawing. A turn of 0.5 gives 90 degrees; without the two
        // moves the arrow would swing round the widget's corner.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(180 * m_turn);
        p.translate(-width() / 2.0, -height() / 2.0);
        p.drawPixmap(rect(), ui::iconPixmap(ui::AppIcon::chevronDown, 18, m_color, 2.0, devicePixelRatioF()));
    }

private:
    QColor m_color;
    double m_turn = 0;
};

// DeliveryGlyph draws its picture once in its constructor, so the colour given here is final:
// another colour needs another glyph.
QLabel* glyph(ui::AppIcon icon, const QColor& color, QWidget* parent, int size = 18)
{
    return new DeliveryGlyph(icon, color, size, parent);
}

// An icon and a text in a row: the card's hints.
QWidget* hintRow(ui::AppIcon icon, const QString& text, const QColor& color, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    // The glyph keeps its fixed size, while the text below gets the stretch and wraps in the width
    // that remains.
    h->addWidget(glyph(icon, color, row));
    auto* l = plainText(text, row);
    l->setWordWrap(true);
    ui::setLabelColor(l, color);
    h->addWidget(l, 1);
    return row;
}

// statusStyle() receives the name in the screen's language and the status text, both read from the
// same JSON object, and its answer supplies the chip's label and colour.
QWidget* statusChipFor(const QJsonObject& status, QWidget* parent)
{
    const QString language = ui::kitEnv(parent)->languageCode();
    const OrderStatusStyle style = statusStyle(language, localized(status, language), statusText(status));
    ui::AppStatusChip::Options o;
    o.color = style.color;
    return new ui::AppStatusChip(style.label, o, parent);
}

// The button comes without a handler, an icon or a busy state; the callers add those. It expands
// to the width of its row, which OrderPaymentCard undoes because its button stands beside the
// amount.
ui::AppActionButton* fullButton(const QString& label, bool primary, QWidget* parent)
{
    auto* b = new ui::AppActionButton(label, parent);
    b->setAccessibleName(label);
    b->setButtonStyle(primary ? ui::AppButtonStyles::primary() : ui::AppButtonStyles::secondary());
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

QString locationLine(const ShippingLocation& l, const QString& language)
{
    return localized(l.name, language);
}

} // namespace

OutlinedBox::OutlinedBox(Tone tone, QWidget* parent) : QFrame(parent), m_tone(tone) {}

// Repaints the box alone. Labels that were coloured from ink() keep their old colour, so a
// constructor must set the tone before it asks for the ink.
void OutlinedBox::setTone(Tone tone)
{
    m_tone = tone;
    update();
}

// The three filled tones use the text colour that belongs to their container colour. The other
// three have no fill of their own, so their texts take the normal surface colour.
QColor OutlinedBox::ink() const
{
    const ui::AppColors c = ui::AppColorsContext::colors(this);
    switch (m_tone) {
    case Tone::success: return c.onSuccessContainer;
    case Tone::warning: return c.onWarningContainer;
    case Tone::info: return c.onInfoContainer;
    case Tone::bare:
    case Tone::outline:
    case Tone::primaryOutline: break;
    }
    return viewScheme(this).onSurface;
}

// A tone gives either a fill or a border, not both: the filled tones make the border transparent,
// the outlined ones leave the fill transparent. The bare tone returns before a painter is opened.
void OutlinedBox::paintEvent(QPaintEvent*)
{
    const ui::AppColors c = ui::AppColorsContext::colors(this);
    const auto& s = viewScheme(this);
    QColor fill = Qt::transparent;
    QColor border = s.outlineVariant;
    switch (m_tone) {
    case Tone::success: fill = c.successContainer; border = Qt::transparent; break;
    case Tone::warning: fill = c.warningContainer; border = Qt::transparent; break;
    case Tone::info: fill = c.infoContainer; border = Qt::transparent; break;
    case Tone::primaryOutline: border = s.primary; break;
    case Tone::outline: break;
    case Tone::bare: return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A transparent border has alpha 0 and becomes no pen at all.
    p.setPen(border.alpha() ? QPen(border, 1) : Qt::NoPen);
    p.setBrush(fill);
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the line inside the
    // widget: in a box 100 wide the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// The comparison is exact and minds the case: "cash" is translated, while "Cash" or an unknown
// method comes back as it was in either language.
QString paymentMethodLabel(const QString& method, bool arabic)
{
    if (method == QLatin1String("cash"))
        return arabic ? QStringLiteral("نقدا") : QStringLiteral("Cash");
    if (method == QLatin1String("credit"))
        return arabic ? QStringLiteral("بطاقة ") : QStringLiteral("Card");
    return method;
}

// The time is turned to the local zone before the date is taken from it, so the day can change
// too: 23:30 UTC on 4 January reads "5/1 02:30" in a zone three hours ahead. The year is not
// shown, and the caller checks that the time is valid.
QString shortPaidTime(const QDateTime& t)
{
    const QDateTime local = t.toLocalTime();
    return QStringLiteral("%1/%2 %3").arg(local.date().day()).arg(local.date().month()).arg(local.time().toString(QStringLiteral("HH:mm")));
}

// Builds one tile for each item, in the order given, and does not scroll. The list's size hint is
// therefore the full height of its rows, which SubOrderActionCard uses as the height to open to.
ItemsList::ItemsList(const QList<Item>& items, QWidget* parent) : QWidget(parent)
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    const bool ar = showsArabic(this);
    for (const Item& item : items) {
        auto* tile = new QWidget(this);
        auto* h = new QHBoxLayout(tile);
        h->setContentsMargins(0, 4, 0, 4);
        h->setSpacing(10);
        h->addWidget(glyph(ui::AppIcon::copy, viewScheme(this).primary, tile));
        auto* names = new QVBoxLayout;
        auto* name = plainText(item.name, tile);
        name->setWordWrap(true);
        auto* sku = muted((ar ? QStringLiteral("رمز المنتج") : QStringLiteral("SKU")) + QStringLiteral(": ") + item.sku, tile);
        // At the start of the reading direction, whatever the name's own script.
        for (QLabel* l : {name, sku})
            l->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (ar ? Qt::AlignRight : Qt::AlignLeft));
        names->addWidget(name);
        names->addWidget(sku);
        // The names take the free width and wrap, so the quantity column at the end keeps its own
        // width.
        h->addLayout(names, 1);
        auto* qty = new QVBoxLayout;
        auto* qtyCaption = muted(ar ? QStringLiteral("الكمية") : QStringLiteral("QTY"), tile);
        qtyCaption->setAlignment(Qt::AlignCenter);
        auto* qtyValue = plainText(item.quantity, tile);
        qtyValue->setAlignment(Qt::AlignCenter);
        qty->addWidget(qtyCaption);
        qty->addWidget(qtyValue);
        h->addLayout(qty);
        col->addWidget(tile);
        // Counts the tiles as they are added, so rows() equals the number of items and is 0 for an
        // empty list.
        ++m_rows;
    }
}

// The phone text is kept as it was given, both for display and for building the links later. The
// on-site flag does not change the layout; message() passes it on when it asks for the prepared
// text.
CustomerContactCard::CustomerContactCard(const QString& name, const QString& phone, bool bordered, bool onSite,
                                         ContactServices services, QWidget* parent)
    : OutlinedBox(Tone::outline, parent), m_phone(phone), m_onSite(onSite), m_services(std::move(services))
{
    setObjectName(QStringLiteral("customerContact"));
    const auto& s = viewScheme(this);
    // The base starts as an outline; without a border the tone becomes bare and the card paints
    // nothing behind its row.
    setTone(bordered ? Tone::outline : Tone::bare);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(glyph(ui::AppIcon::user, s.primary, this, 28));
    auto* who = new QVBoxLayout;
    who->addWidget(plainText(name, this));
    auto* number = muted(phone, this);
    // A number reads left to right in either language.
    number->setLayoutDirection(Qt::LeftToRight);
    who->addWidget(number);
    row->addLayout(who, 1);
    const ui::AppColors colors = ui::AppColorsContext::colors(this);
    // An icon-only button has no text of its own, so the accessible name is what a screen reader
    // can announce. The same holds for the call button.
    auto* chat = new ui::AppActionButton(QString(), this);
    chat->setAppIcon(ui::AppIcon::chat);
    chat->setIconOnly(true);
    chat->setColors(colors.successContainer, colors.onSuccessContainer);
    chat->setAccessibleName(tx(this, "WhatsApp", "واتساب"));
    // The button is a child of this card and goes away with it, so the captured pointer does not
    // outlast the card.
    chat->setOnPressed([this] { message(); });
    auto* dial = new ui::AppActionButton(QString(), this);
    dial->setAppIcon(ui::AppIcon::headset);
    dial->setIconOnly(true);
    dial->setAccessibleName(tx(this, "Call", "اتصال"));
    dial->setOnPressed([this] { call(); });
    row->addWidget(chat);
    row->addWidget(dial);
    m_message = chat;
    m_call = dial;
}

// A number that yields no link, or services without a launcher, makes this a press without effect.
// message() shows a notice in the same cases.
void CustomerContactCard::call()
{
    // A failed call is not told: the dialer is the driver's own.
    const auto link = telephoneLink(m_phone);
    if (link && m_services.launcher)
        (void)m_services.launcher->openUrl(*link);
}

// The prepared text is optional: without a customerMessage function the link is built with an
// empty text.
void CustomerContactCard::message()
{
    const QString text = m_services.customerMessage ? m_services.customerMessage(m_onSite) : QString();
    const auto link = messagingLink(m_phone, text);
    // The order of the checks matters: the link is tested before it is dereferenced and the
    // launcher before it is called. The result is true only when openUrl() reports success.
    const bool opened = link && m_services.launcher && m_services.launcher->openUrl(*link);
    // The notice is drawn over this card, so it is skipped when the card is no longer on screen
    // after the attempt.
    if (!opened && isVisible())
        ui::showCustomSnackBarOverlay(this, tx(this, "WhatsApp is not installed", "واتساب غير مثبت"), true);
}

// Takes one of three shapes: a flat hidden widget without payment data, a paid summary, or an
// amount to collect. The tone handed to the base is provisional and is set again once the payment
// is known.
OrderPaymentCard::OrderPaymentCard(const Order& order, bool spacious, std::function<void()> onCollect, QWidget* parent)
    : OutlinedBox(Tone::warning, parent)
{
    setObjectName(QStringLiteral("orderPayment"));
    // The card still exists for its owner here, but with no layout, an empty summary and a null
    // collect button. The height of 0 keeps it flat even if someone shows it later.
    if (!order.payment) {
        setFixedHeight(0);
        setVisible(false);
        return;
    }
    const OrderPayment& pay = *order.payment;
    const bool ar = showsArabic(this);
    // The tone comes first because ink() reads it. In the reverse order a paid card would write
    // its texts in the ink of the warning tone.
    setTone(pay.isPaid ? Tone::success : Tone::warning);
    const QColor ink = this->ink();
    // The payment's own total wins and the order's total is the fallback when it is absent: with
    // 120.00 in the payment and 150.00 in the order, 120.00 is shown.
    const QString amount = pay.totalPrice.value_or(order.totalPrice);
    auto* col = new QVBoxLayout(this);
    const int pad = spacious ? 16 : 10;
    col->setContentsMargins(pad, pad, pad, pad);
    col->setSpacing(spacious ? 8 : 4);
    // Hands the label back after colouring it, so that it can be wrapped round the creation of a
    // label inside addWidget().
    const auto inked = [&](QLabel* l) {
        ui::setLabelColor(l, ink);
        return l;
    };
    auto* top = new QHBoxLayout;
    if (pay.isPaid) {
        // The parts that are present are joined, so a missing one leaves no stray separator: "Paid
        // · Card · 5/1 14:05" becomes "Paid · Card" without a valid time.
        QStringList parts{ar ? QStringLiteral("مدفوع") : QStringLiteral("Paid")};
        if (pay.customerPaymentMethod)
            parts << paymentMethodLabel(*pay.customerPaymentMethod, ar);
        if (pay.paidAt && pay.paidAt->isValid())
            parts << shortPaidTime(*pay.paidAt);
        m_summary = parts.join(QStringLiteral(" · "));
        top->addWidget(glyph(ui::AppIcon::checkCircle, ink, this));
        top->addWidget(inked(plainText(m_summary, this)), 1);
        auto* price = new ui::SarPrice(amount, std::nullopt, this);
        top->addWidget(price);
        col->addLayout(top);
        // Separate lines appear from two records on; with one record or none the summary row
        // stands alone. A record of 80.00 by card ending in 1234 reads "Card — 80.00 ••••1234",
        // and an absent amount or card number is left out with its separator.
        if (pay.payments.size() > 1) {
            for (const PaymentRecord& r : pay.payments) {
                QString line = paymentMethodLabel(r.paymentMethod, ar);
                if (r.amount)
                    line += QStringLiteral(" — ") + *r.amount;
                if (r.lastFourDigitsOfCardNumber)
                    line += QStringLiteral(" ••••") + *r.lastFourDigitsOfCardNumber;
                m_records << line;
                col->addWidget(inked(plainText(line, this)));
            }
        }
        // A paid card ends here, so onCollect is dropped and collectButton() stays null.
        return;
    }
    // This text is for summary(); on screen the same words are shown by a label and a price widget
    // side by side.
    m_summary = (ar ? QStringLiteral("تحصيل") : QStringLiteral("Collect")) + QLatin1Char(' ') + amount;
    auto* left = new QVBoxLayout;
    auto* collectRow = new QHBoxLayout;
    collectRow->setSpacing(6);
    collectRow->addWidget(inked(plainText(ar ? QStringLiteral("تحصيل") : QStringLiteral("Collect"), this)));
    collectRow->addWidget(new ui::SarPrice(amount, std::nullopt, this));
    collectRow->addStretch(1);
    left->addLayout(collectRow);
    QStringList hint;
    const QString method = localized(order.localizedPaymentMethod, ui::kitEnv(this)->languageCode());
    if (!method.isEmpty())
        hint << method;
    if (order.isOnSite())
        hint << (ar ? QStringLiteral("يمكن لأي سائق في الطلب تحصيل المبلغ") : QStringLiteral("any driver on the order can collect it"));
    // Both parts are optional. If neither applies the hint is empty and no label is added, so the
    // column has no blank line.
    m_hint = hint.join(QStringLiteral(" · "));
    if (!m_hint.isEmpty()) {
        auto* h = inked(plainText(m_hint, this));
        h->setWordWrap(true);
        left->addWidget(h);
    }
    top->addLayout(left, 1);
    // No callback means no button, so collectButton() must be checked for null before use.
    if (onCollect) {
        m_collect = fullButton(ar ? QStringLiteral("تحصيل") : QStringLiteral("Collect"), true, this);
        // Replaces the expanding width from fullButton(), so the button takes what it needs and
        // the amount gets the rest.
        m_collect->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        m_collect->setOnPressed(std::move(onCollect));
        top->addWidget(m_collect);
    }
    col->addLayout(top);
}

// The foot of the card holds exactly one next step, either a hint or a button, chosen by the chain
// of conditions further down. The two callbacks are attached just to the button they belong to,
// and actionText() gives the words of whichever was chosen.
SubOrderActionCard::SubOrderActionCard(const SubOrder& sub, std::function<void()> onScan, std::function<void()> onComplete,
                                       bool busy, QWidget* parent)
    : OutlinedBox(Tone::outline, parent), m_sub(sub)
{
    setObjectName(QStringLiteral("subOrderCard"));
    const auto& s = viewScheme(this);
    const OrderStatus status = sub.wireStatus();
    setTone(status == OrderStatus::complete ? Tone::primaryOutline : Tone::outline);
    const QString language = ui::kitEnv(this)->languageCode();
    const bool ar = language == QLatin1String("ar");
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(8);
    auto* head = new QHBoxLayout;
    auto* title = plainText(tx(this, "Sub-Order", "طلب فرعي") + QLatin1Char(' ') + hashed(QString::number(sub.id), this), this);
    // An ignored width hint lets the title shrink below its text, so a long title cannot widen the
    // card or push out the status chip.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    head->addWidget(title, 1);
    head->addWidget(statusChipFor(sub.localizedStatus, this));
    col->addLayout(head);
    if (!sub.isAssignedToYou) {
        // A driver without a name is treated like no driver at all: both show the general wording.
        const QString driver = sub.driver && !sub.driver->name.isEmpty() ? sub.driver->name : tx(this, "Another driver", "سائق آخر");
        col->addWidget(hintRow(ui::AppIcon::user, driver, s.onSurfaceVariant, this));
    }
    const OrderStatusStyle style = statusStyle(language, std::nullopt, sub.status());
    // Pickup is written first in both languages. In Arabic it stands at the right, so the arrow
    // points left to keep pointing at the destination.
    auto* route = plainText(locationLine(sub.shipping.pickupLocation, language) + (ar ? QStringLiteral("  ←  ") : QStringLiteral("  →  "))
                                + locationLine(sub.shipping.dropoffLocation, language),
                            this);
    ui::setLabelColor(route, style.color);
    col->addWidget(route);
    auto* toggle = new QWidget(this);
    auto* t = new QHBoxLayout(toggle);
    t->setContentsMargins(0, 0, 0, 0);
    t->addWidget(glyph(ui::AppIcon::copy, s.onSurfaceVariant, toggle));
    t->addWidget(plainText(QString::number(sub.items.size()) + QLatin1Char(' ') + tx(this, "Order Items", "عناصر الطلب"), toggle), 1);
    // Without items the row still reads "0 Order Items", but it gets no arrow, hand cursor or
    // event filter, and m_items stays null.
    if (!sub.items.isEmpty()) {
        m_arrow = new TurningArrow(s.onSurfaceVariant, toggle);
        t->addWidget(m_arrow);
        toggle->setCursor(Qt::PointingHandCursor);
        toggle->installEventFilter(this);
        // eventFilter() recognises the row by this name, so the two strings must stay equal.
        toggle->setObjectName(QStringLiteral("itemsToggle"));
        m_items = new ItemsList(sub.items, this);
        // Hidden from the start, in step with m_expanded being false and m_opening being 0.
        m_items->setVisible(false);
    }
    col->addWidget(toggle);
    if (m_items)
        col->addWidget(m_items);
    const bool finished = status == OrderStatus::holded || status == OrderStatus::returned || status == OrderStatus::canceled;
    // The order of these branches decides the text. Another driver's sub-order says so even when
    // it is canceled or returned; just a complete one falls through to "Completed". All branches
    // below the completed one are thus reached for the driver's own sub-orders alone.
    if (!sub.isAssignedToYou && status != OrderStatus::complete) {
        m_actionText = tx(this, "Handled by another driver", "بعهدة سائق آخر");
        col->addWidget(hintRow(ui::AppIcon::eye, m_actionText, s.onSurfaceVariant, this));
    } else if (finished) {
        m_actionText = localized(sub.localizedStatus, language);
        col->addWidget(hintRow(ui::AppIcon::warning, m_actionText, s.onSurfaceVariant, this));
    } else if (status == OrderStatus::complete) {
        m_actionText = tx(this, "Completed", "مكتمل");
        col->addWidget(hintRow(ui::AppIcon::checkCircle, m_actionText, s.primary, this));
    } else if (status == OrderStatus::processing) {
        m_actionText = tx(this, "Waiting for the pickup location to prepare the order", "جارٍ تجهيز الطلب في موقع الاستلام");
        col->addWidget(hintRow(ui::AppIcon::clockRefresh, m_actionText, s.onSurfaceVariant, this));
    } else if (status == OrderStatus::readyForPickup) {
        m_actionText = tx(this, "Pickup order", "استلام الطلب");
        m_button = fullButton(m_actionText, false, this);
        if (onScan)
            m_button->setOnPressed(std::move(onScan));
    } else {
        // Takes every status not named above, including an unknown one, and offers completion as
        // the main action.
        m_actionText = tx(this, "Complete Order", "إكمال الطلب");
        m_button = fullButton(m_actionText, true, this);
        m_button->setAppIcon(ui::AppIcon::checkCircle);
        if (onComplete)
            m_button->setOnPressed(std::move(onComplete));
    }
    // The hint branches leave m_button null, so the busy state applies to whichever of the two
    // buttons was made.
    if (m_button) {
        m_button->setBusy(busy);
        col->addWidget(m_button);
    }
}

// Flips the target first and then moves towards it from the present opening, so a tap in
// mid-motion turns back without a jump. If the list stands at 0.6 of a full height of 200, closing
// starts from 120.
void SubOrderActionCard::toggleItems()
{
    if (!m_items)
        return;
    m_expanded = !m_expanded;
    // The list grows from where the last change stood, or shrinks back to it, and the arrow turns.
    const double from = m_opening;
    const double to = m_expanded ? 1.0 : 0.0;
    // The height is capped before the list is shown; otherwise the first opening would flash it at
    // full size.
    m_items->setMaximumHeight(int(std::lround(from * m_items->sizeHint().height())));
    m_items->setVisible(true);
    ui::runMotion(
        this, QStringLiteral("itemsToggle"), kItemsToggleMs, QEasingCurve::OutCubic,
        [this, from, to](double t) {
            // A straight mix of start and target: closing from 0.6 reaches 0.3 when t is 0.5. The
            // size hint is read anew at each step, so a list that wraps differently meanwhile
            // still gets a fitting height.
            m_opening = from + (to - from) * t;
            if (m_items)
                m_items->setMaximumHeight(int(std::lround(m_opening * m_items->sizeHint().height())));
            // The header holds the arrow as a plain QWidget because its class is local to this
            // source. The cast holds as long as nothing but a TurningArrow is stored there.
            if (auto* arrow = static_cast<TurningArrow*>(m_arrow))
                arrow->setTurn(m_opening);
        },
        [this] {
            if (!m_items)
                return;
            // Lifts the cap once the motion ends, so an open list can grow again when its texts
            // wrap. A closed one is hidden, not just squeezed to height 0.
            m_items->setMaximumHeight(QWIDGETSIZE_MAX);
            m_items->setVisible(m_expanded);
        });
}

// Just the toggle row with items has this filter installed. The release is consumed once it has
// toggled the list; other events go on to the base class.
bool SubOrderActionCard::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("itemsToggle")) {
        toggleItems();
        return true;
    }
    return QFrame::eventFilter(watched, e);
}

// Serves a whole order or a single sub-order, and the sub-order wins if both are given. The bar
// keeps its own copies, so press() acts on the data it was built with.
OrderDeliveryActionBar::OrderDeliveryActionBar(std::optional<Order> order, std::optional<SubOrder> sub, bool notifyPending,
                                               DetailPaneOverlays overlays, QWidget* parent)
    : QWidget(parent), m_order(std::move(order)), m_sub(std::move(sub)), m_overlays(std::move(overlays))
{
    setObjectName(QStringLiteral("deliveryActionBar"));
    // Without a sub-order the status is unknown, which leaves both flags below false and gives the
    // label for completing.
    const OrderStatus subStatus = m_sub ? m_sub->wireStatus() : OrderStatus::unknown;
    const bool ready = m_sub && subStatus == OrderStatus::readyForPickup;
    const bool preparing = m_sub && subStatus == OrderStatus::processing;
    // Holds back the completion of a whole order until the customer is told, except when it is
    // already on the way. A pending notice has no effect on a sub-order.
    m_mustNotify = !m_sub && m_order && m_order->wireStatus() != OrderStatus::onTheWay && notifyPending;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 8, 16, 12);
    col->setSpacing(6);
    // A sub-order still being prepared shows the pickup label too, but its button is disabled
    // below.
    const QString label = ready || preparing ? tx(this, "Pickup order", "استلام الطلب") : tx(this, "Complete Order", "إكمال الطلب");
    m_button = fullButton(label, true, this);
    if (!preparing && (m_sub || m_order))
        m_button->setOnPressed([this] { press(); });
    else
        m_button->setEnabled(false);
    col->addWidget(m_button);
    // The issue link belongs to whole orders; for a sub-order reportLink() stays null.
    if (!m_sub && m_order) {
        auto* line = new QWidget(this);
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        h->addStretch(1);
        h->addWidget(muted(tx(this, "Having an issue? ", "هل واجهت مشكلة؟ "), line));
        auto* link = new ui::AppTextLink(tx(this, "Report", "إبلاغ"), [this] {
            if (m_overlays.reportIssue && m_order)
                m_overlays.reportIssue(this, *m_order);
        }, std::nullopt, std::nullopt, ui::AppTextLinkSize::small, ui::AppTextLinkWeight::thick, line);
        link->setObjectName(QStringLiteral("reportLink"));
        h->addWidget(link);
        h->addStretch(1);
        col->addWidget(line);
        m_report = link;
    }
}

// Public, so it can be called without the button. It therefore tests the status and the data again
// instead of relying on the button being disabled.
void OrderDeliveryActionBar::press()
{
    if (m_sub) {
        if (m_sub->wireStatus() == OrderStatus::processing)
            return;
        if (m_sub->wireStatus() == OrderStatus::readyForPickup) {
            if (auto* nav = Navigator::of(this))
                nav->push(AppRoute::ordersDeliveryScan, true);
            return;
        }
        if (m_overlays.completeSubOrder)
            m_overlays.completeSubOrder(this, *m_sub);
        // Ends the sub-order path whether or not an overlay was set, so a sub-order cannot fall
        // through to completing the whole order.
        return;
    }
    if (!m_order)
        return;
    // The flag is set in the constructor and does not change afterwards, so the bar has to be
    // built again without a pending notice before completion goes through.
    if (m_mustNotify) {
        ui::showNeutralToast(this, tx(this, "Please notify the customer before completing the order.", "يرجى إشعار العميل قبل إكمال الطلب."));
        return;
    }
    if (m_overlays.completeOrder)
        m_overlays.completeOrder(this, *m_order);
}

} // namespace tavrin::delivery
