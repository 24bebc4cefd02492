/*
 * Builds a read-only summary of an order or sub-order as a column of titled cards, all within the
 * constructor. Order facts and shipping come first. A sub-order then ends with its items, while an
 * order goes on to its latest status, on-site payment and sub-orders, and its own items. Each card
 * goes through addSection, which also records the title and rows so that section() can look them
 * up later. Texts are resolved in the language active at construction.
 */
#include "features/delivery/view/detail/finished_order_summary.h"

#include "core/utils/json_reader.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/delivery/view/cards/delivery_detail_cards.h"
#include "features/delivery/view/cards/delivery_order_cards.h"
#include "features/delivery/view/components/delivery_status_style.h"
#include "features/delivery/view/detail/delivery_detail_pane.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::delivery {

namespace {

using ui::tx;

// The text in the active language only; empty without one.
QString inLanguage(const QJsonObject& names, const QWidget* w)
{
    // The language code is the key into the names object. A missing or non-text entry gives an
    // empty string, with no fallback to another language.
    return json::toText(names.value(ui::kitEnv(w)->languageCode())).value_or(QString());
}

QString dateText(const std::optional<QDateTime>& t, bool arabic)
{
    // Returns before longDate, which would turn a missing date into a dash; here the value stays
    // blank.
    if (!t || !t->isValid())
        return {};
    return longDate(t, arabic);
}

// A plain QDateTime has no "none" state, so an invalid one is mapped to nullopt to share the blank
// result above.
QString dateText(const QDateTime& t, bool arabic) { return dateText(t.isValid() ? std::optional(t) : std::nullopt, arabic); }

QString paymentLabel(const Order& o, const QWidget* w, bool arabic)
{
    // The order's own method name comes first and the customer's choice follows in brackets.
    // Without a customer choice the name stands alone.
    QString label = inLanguage(o.localizedPaymentMethod, w);
    if (o.customerPaymentMethod) {
        // Only the exact text "cash" gets the cash label; any other value is shown as credit.
        const QString method = *o.customerPaymentMethod == QLatin1String("cash") ? paymentMethodLabel(QStringLiteral("cash"), arabic)
                                                                                  : paymentMethodLabel(QStringLiteral("credit"), arabic);
        label += QStringLiteral(" (") + method + QLatin1Char(')');
    }
    return label;
}

// Amounts carry the currency glyph as text in a row.
QString amount(const QString& a) { return ui::sarPriceText(a); }

} // namespace

FinishedOrderSummary::FinishedOrderSummary(const OrderOrSub& entity, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("finishedSummary"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(12);
    const bool ar = ui::kitEnv(this)->languageCode() == QLatin1String("ar");
    // One of the two pointers is expected to be set: wherever order is null, sub is dereferenced
    // without a check.
    const auto* order = std::get_if<Order>(&entity);
    const auto* sub = std::get_if<SubOrder>(&entity);
    auto* header = plainText(tx(this, "Review the information and actions taken on this order.",
                                "عرض تفاصيل الطلب والإجراءات التي تم اتخاذها."),
                             this);
    // Without wrapping, the full sentence would set the minimum width of the whole column.
    header->setWordWrap(true);
    m_column->addWidget(header);

    const QString status = tx(this, "Status", "الحالة");
    QList<Row> facts{{status, inLanguage(order ? order->localizedStatus : sub->localizedStatus, this)},
                     {tx(this, "Reference No.", "الرقم المرجعي"), order ? order->referenceNumber : sub->orderReferenceNumber}};
    if (order) {
        facts.append({tx(this, "Payment Method", "طريقة الدفع"), paymentLabel(*order, this, ar)});
        facts.append({tx(this, "Total Amount", "الإجمالي"), amount(order->totalPrice)});
    } else {
        facts.append({tx(this, "Delivery Date", "تاريخ التوصيل"), dateText(sub->shippingDetailsUpdatedAt, ar)});
    }
    addSection(tx(this, "Order Details", "تفاصيل الطلب"), facts);

    QList<Row> shipping;
    if (order) {
        shipping.append({tx(this, "Shipment method", "طريقة الشحن"),
                         shippingMethodLabel(shippingMethodFromWire(order->shippingMethod), ar)});
        // No period means no row, while a period with an empty display text keeps its row and
        // shows a dash.
        if (order->deliveryPeriod)
            shipping.append({tx(this, "Delivery Period", "فترة التوصيل"),
                             order->deliveryPeriod->display.isEmpty() ? QStringLiteral("—") : order->deliveryPeriod->display});
    }
    // The phone number is passed on only for a full order; a sub-order leaves the destination stop
    // without one.
    const std::optional<QString> phone = order ? std::optional(order->customer.phoneNumber) : std::nullopt;
    // For a sub-order the shipping rows are empty, so this card holds just the delivery points.
    addSection(tx(this, "  Shipping Details", "بيانات الشحن"), shipping,
               deliveryPoints(order ? order->shipping : sub->shipping, phone, order != nullptr));

    const QString itemsTitle = tx(this, "Order Items", "عناصر الطلب");
    // The count is part of the title, so three items give "Order Items (3)" in English, and
    // section() has to be asked for that full text.
    const auto itemsSection = [&](const QList<Item>& items) {
        addSection(itemsTitle + QStringLiteral(" (") + QString::number(items.size()) + QLatin1Char(')'), {}, new ItemsList(items, this));
    };
    // Leaving here is what lets everything below dereference order unchecked. The stretch is added
    // first because the one at the end is not reached.
    if (sub) {
        itemsSection(sub->items);
        m_column->addStretch(1);
        return;
    }
    const Details& latest = order->latestStatus;
    // The same reason and time from the latest status are read two ways: as the reported issue and
    // its date when held, otherwise as the delivery proof and date.
    if (order->wireStatus() == OrderStatus::holded) {
        addSection(tx(this, "Order Issue", "تفاصيل المشكلة"),
                   {{tx(this, "Reported Issue", "الشكوى المُقدمة"), latest.reason},
                    {tx(this, "Issued On", "تاريخ البلاغ"), dateText(latest.updatedAt, ar)}});
    } else {
        addSection(tx(this, "Delivery Info", "معلومات التوصيل"),
                   {{tx(this, "Delivery Proof", "توثيق التوصيل"), latest.reason},
                    {tx(this, "Delivered on", "التسليم في"), dateText(latest.updatedAt, ar)}});
    }
    if (order->isOnSite()) {
        const auto& pay = order->payment;
        // The payment may be absent. The status then reads "Not collected" and the amount falls
        // back to the order's total.
        QList<Row> payment{{status, pay && pay->isPaid ? tx(this, "Paid", "مدفوع") : tx(this, "Not collected", "لم يُحصَّل")},
                           {tx(this, "Payment Method", "طريقة الدفع"), paymentLabel(*order, this, ar)},
                           {tx(this, "Total Amount", "الإجمالي"),
                            amount(pay && pay->totalPrice ? *pay->totalPrice : order->totalPrice)}};
        if (pay && pay->paidAt)
            payment.append({tx(this, "Collected on", "تاريخ التحصيل"), dateText(pay->paidAt, ar)});
        if (pay && pay->driver)
            payment.append({tx(this, "Collected by", "حُصِّل بواسطة"), pay->driver->name});
        // A single payment record adds no row of its own. With two or more, each gets one: amount
        // 60 and last digits 1234 read "60 · ••••1234", and an absent part is left out along with
        // its separator.
        if (pay && pay->payments.size() > 1) {
            for (const PaymentRecord& r : pay->payments) {
                QStringList value;
                if (r.amount)
                    value << *r.amount;
                if (r.lastFourDigitsOfCardNumber)
                    value << QStringLiteral("••••") + *r.lastFourDigitsOfCardNumber;
                payment.append({paymentMethodLabel(r.paymentMethod, ar), value.join(QStringLiteral(" · "))});
            }
        }
        addSection(tx(this, "Payment Information", "معلومات الدفع"), payment);
        // Sorts a copy, since the order is reached through a pointer to const. Ids 12 and 7 are
        // shown as 7, then 12.
        QList<SubOrder> subs = order->subOrders;
        std::sort(subs.begin(), subs.end(), [](const SubOrder& a, const SubOrder& b) { return a.id < b.id; });
        for (const SubOrder& s : subs) {
            // A missing driver and a driver with an empty name both show "Another driver".
            QList<Row> rows{{status, inLanguage(s.localizedStatus, this)},
                            {tx(this, "Driver Name", "اسم السائق"),
                             s.driver && !s.driver->name.isEmpty() ? s.driver->name : tx(this, "Another driver", "سائق آخر")}};
            if (s.driver && s.driver->phoneNumber && !s.driver->phoneNumber->isEmpty())
                rows.append({tx(this, "Phone Number", "رقم الجوال"), *s.driver->phoneNumber});
            rows.append({tx(this, "Source Location", "الموقع المصدر"), inLanguage(s.shipping.pickupLocation.name, this)});
            rows.append({tx(this, "Destination Location", "الموقع المستلم"), inLanguage(s.shipping.dropoffLocation.name, this)});
            rows.append({tx(this, "Delivery Date", "تاريخ التوصيل"), dateText(s.shippingDetailsUpdatedAt, ar)});
            rows.append({tx(this, "Items", "العناصر"), QString::number(s.items.size())});
            // A null extra widget leaves out the item list when the sub-order has no items; the
            // Items row still shows 0.
            addSection(tx(this, "Sub-Order", "طلب فرعي") + QLatin1Char(' ') + hashed(QString::number(s.id), this), rows,
                       s.items.isEmpty() ? nullptr : new ItemsList(s.items, this));
        }
    }
    if (!order->items.isEmpty())
        itemsSection(order->items);
    m_column->addStretch(1);
}

// Matches the exact title passed to addSection, in the language the summary was built in, and
// returns the first match or null. The pointer refers into m_sections, so it must not be kept
// across a later addSection call.
const FinishedOrderSummary::Section* FinishedOrderSummary::section(const QString& title) const
{
    for (const Section& s : m_sections)
        if (s.title == title)
            return &s;
    return nullptr;
}

// Rows and extra are both optional; when both are given, the grid sits above the extra widget.
void FinishedOrderSummary::addSection(const QString& title, QList<Row> rows, QWidget* extra)
{
    auto* body = new QWidget(this);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    if (!rows.isEmpty()) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(6);
        // The value column takes the spare width, keeping labels at their natural size.
        grid->setColumnStretch(1, 1);
        const QColor muted = ui::kitEnv(this)->theme().scheme.onSurfaceVariant;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            auto* label = plainText(rows[i].label, body);
            ui::setLabelColor(label, muted);
            // Qt mirrors plain left and right alignment in right-to-left layouts, so AlignAbsolute
            // is needed below for the explicitly chosen side to hold.
            auto* value = plainText(rows[i].value, body);
            value->setWordWrap(true);
            // At the row's end whatever the text's own direction (an amount reads left to right).
            value->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (isRightToLeft() ? Qt::AlignLeft : Qt::AlignRight));
            // Top alignment keeps the label level with the first line of a value that wraps.
            grid->addWidget(label, int(i), 0, Qt::AlignTop);
            grid->addWidget(value, int(i), 1);
        }
        col->addLayout(grid);
    }
    if (extra) {
        // Callers create the extra widget as a child of the summary; this moves it under the
        // card's body, which then owns it.
        extra->setParent(body);
        col->addWidget(extra);
    }
    ui::SectionTitledOptions o;
    o.tinted = true;
    o.collapsible = false;
    o.bodyPadding = QMarginsF(16, 8, 16, 14);
    m_column->addWidget(ui::AppSectionCard::titled(title.trimmed(), body, o, this));
    // The card shows the trimmed title but the record keeps it as passed. The rows are moved, so
    // this must stay after their last use in the grid.
    m_sections.append({title, std::move(rows)});
}

// Returns a box for addSection to take over; main adds the "Delivery Points" heading, which a
// sub-order goes without.
QWidget* FinishedOrderSummary::deliveryPoints(const Shipping& shipping, const std::optional<QString>& customerPhone, bool main)
{
    auto* box = new QWidget(this);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    if (main)
        col->addWidget(plainText(tx(this, "Delivery Points", "محطات التوصيل"), box));
    const QString language = ui::kitEnv(this)->languageCode();
    // The source a third of the height, the destination two; a shopping cart and a place marker.
    DeliveryStop from{ui::Glyph::pin, ui::AppIcon::cart, tx(this, "Source Location", "الموقع المصدر"),
                      pickupName(shipping, language), addressText(shipping.pickupLocation.address, language), {},
                      nullptr, 1};
    DeliveryStop to{ui::Glyph::pin, ui::AppIcon::none, tx(this, "Destination Location", "الموقع المستلم"),
                    dropoffName(shipping, language), addressText(shipping.dropoffLocation.address, language),
                    customerPhone.value_or(QString()), nullptr, 2};
    auto* card = new OutlinedBox(OutlinedBox::Tone::outline, box);
    // A quarter of the window's height, but at least 140: 1000 gives 250, while 480 gives 120 and
    // is raised to 140. The height is read once here, so later resizing does not change this
    // minimum.
    card->setMinimumHeight(std::max(140, (window() ? window()->height() : 600) / 4));
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(12, 10, 12, 10);
    inner->addWidget(new DeliveryPointsTimeline({from, to}, card));
    col->addWidget(card, 1);
    return box;
}

} // namespace tavrin::delivery
