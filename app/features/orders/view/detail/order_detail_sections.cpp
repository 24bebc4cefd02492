/*
 * Builds the cards of an order's detail view, from client and driver to pricing, sub-orders and QR
 * codes. The section builders take entities and a DetailContext, make their widgets once and keep
 * no state, so changed data or a changed theme means building again. Missing texts are shown as a
 * dash, while the note, parent, waybill and pickup builders return nullptr when their data is
 * absent, which callers have to expect. ctx.wide picks between the row or table layout and the
 * stacked one. Actions come from ctx.env, and their callbacks copy what they need because they can
 * run after the context is gone.
 */
#include "features/orders/view/detail/order_detail_sections.h"

#include "core/constant/order_status.h"
#include "core/utils/json_number.h"
#include "core/utils/layout/color_scheme.h"
#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/common/app_copyable_text.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/app_text_link.h"
#include "core/utils/widgets/common/sar_icon.h"
#include "core/utils/widgets/kit_env/kit_theme.h"
#include "features/orders/support/order_chip_styles.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/support/order_method_labels.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/components/print_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin::orders {

namespace {

const QString kDash = QStringLiteral("—");

// Trimming only decides whether there is anything to show; the text itself comes back untouched. A
// string of spaces and an absent value both give the dash, while " Ali " keeps its spaces.
QString orDash(const std::optional<QString>& s)
{
    return s && !s->trimmed().isEmpty() ? *s : kDash;
}

QMarginsF sectionPadding(const DetailContext& ctx)
{
    return ctx.wide ? QMarginsF(20, 0, 20, 20) : QMarginsF(16, 0, 16, 16);
}

// Without a padding the card keeps its own default body padding, and a null trailing widget means
// no control in the header.
ui::AppSectionCard* titledCard(const QString& title, QWidget* body, const DetailContext&, bool isModal = false,
                               std::optional<QMarginsF> padding = {}, QWidget* trailing = nullptr,
                               std::optional<int> count = {})
{
    ui::SectionTitledOptions o;
    o.tinted = true;
    o.isModal = isModal;
    o.trailing = trailing;
    o.count = count;
    if (padding)
        o.bodyPadding = *padding;
    return ui::AppSectionCard::titled(title, body, o);
}

// Cells side by side in equal shares, aligned to the top.
QWidget* equalRow(const QList<QWidget*>& cells, int spacing = 16)
{
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(spacing);
    for (QWidget* c : cells) {
        // An empty widget holds the place of a null cell, so the others keep their share: two
        // cells with one null still give the other half the width. column() drops null entries
        // instead.
        if (!c)
            c = new QWidget;
        h->addWidget(c, 1, Qt::AlignTop);
    }
    return row;
}

QWidget* column(const QList<QWidget*>& children, int spacing = 12)
{
    auto* col = new QWidget;
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(spacing);
    for (QWidget* c : children)
        if (c)
            v->addWidget(c);
    return col;
}

// Main orders and sub-orders keep the driver in separate detail structs, so the struct that is
// present decides which one is read; with neither there is no driver.
std::optional<QJsonObject> driverOf(const OrderEntity& order)
{
    if (const auto* m = order.mainDetails())
        return m->driver;
    if (const auto* s = order.subDetails())
        return s->driver;
    return std::nullopt;
}

// Only a JSON string is shown: a missing key, a null, a number or a blank string gives the dash,
// as does an order without a driver. The key has to be Latin-1 text, since it is wrapped in a
// QLatin1String.
QString driverEntry(const std::optional<QJsonObject>& driver, const char* key)
{
    if (!driver)
        return kDash;
    const QJsonValue v = driver->value(QLatin1String(key));
    const QString text = v.isString() ? v.toString() : QString();
    return text.trimmed().isEmpty() ? kDash : text;
}

// englishName reads the "en" entry alone, so a location that has a name only in Arabic shows the
// dash as well.
QString locationOrDash(const OrderLocationEntity& l)
{
    const QString name = englishName(l);
    return name.trimmed().isEmpty() ? kDash : name;
}

QWidget* glyphText(OrderGlyph g, const QString& text, const DetailContext& ctx)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    auto* glyph = new QLabel;
    glyph->setTextFormat(Qt::PlainText);
    QPixmap pm = orderGlyphPixmap(g, 14, ctx.muted);
    glyph->setPixmap(pm);
    h->addWidget(glyph);
    h->addWidget(plainLabel(text, ui::TextRole::labelMedium, ctx), 1);
    return w;
}

QString itemsCountText(qsizetype n, const DetailContext& ctx)
{
    return QString::number(n) + QLatin1Char(' ') + ctx.tx(QStringLiteral("Items"), QStringLiteral("العناصر"));
}

OrderChip* paymentChip(const QString& method, bool shortForm, const DetailContext& ctx, double iconSize)
{
    OrderChip::Options o;
    o.iconSize = iconSize;
    // The comparison is exact and case-sensitive: "visa" gets the card glyph and any other method
    // shows cash.
    o.icon = method == QLatin1String("visa") ? OrderGlyph::card : OrderGlyph::cash;
    return new OrderChip(paymentMethodLabel(method, ctx.fmt.arabic, shortForm), paymentColors(method), o);
}

OrderChip* shippingChip(const std::optional<QString>& method, bool shortForm, const DetailContext& ctx, double iconSize)
{
    OrderChip::Options o;
    o.iconSize = iconSize;
    o.icon = OrderGlyph::truck;
    return new OrderChip(shippingMethodLabel(method, ctx.fmt.arabic, shortForm), deliveryColors(method), o);
}

QString subOrderStatusLabel(const OrderEntity& sub, const DetailContext& ctx)
{
    // The lookup passes true for a sub-order, where subOrderParentSection passes false for the
    // parent. Without a config, def stays empty and localizedStatusLabel works from the entity's
    // own labels and the raw status.
    std::optional<OrderStatusDef> def;
    if (ctx.config)
        def = ctx.config->statusFor(true, sub.status);
    return localizedStatusLabel(def, sub.localizedStatus, ctx.fmt, sub.status);
}

// A clickable reference (copyable); its tap opens the drawer when allowed.
QWidget* referenceText(const QString& ref, std::function<void()> onTap, const DetailContext& ctx)
{
    auto* t = new ui::AppCopyableText(ref, std::nullopt, false, std::move(onTap), ctx.host);
    t->setObjectName(QStringLiteral("orderReference"));
    return t;
}

// A whole tile that runs an action on a click.
class TapArea : public QWidget {
public:
    explicit TapArea(std::function<void()> onTap) : m_onTap(std::move(onTap))
    {
        // The opener in detailSubOrdersSection returns an empty function when details may not be
        // opened; the tile then keeps its normal cursor and ignores clicks.
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Qt delivers the release to the widget that was pressed even when the pointer has left
        // it, so the rectangle test lets a user cancel by dragging off the tile.
        if (m_onTap && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

PrintActionButton* printIconButton(const OrderPtr& order, const DetailContext& ctx)
{
    PrintActionButton::Options o;
    o.tooltip = ctx.tx(QStringLiteral("Print waybill"), QStringLiteral("طباعة البوليصة"));
    // Without a print function the button is disabled; the callback tests again because calling an
    // empty std::function throws.
    o.enabled = bool(ctx.env.printOrder);
    // The callback holds copies of the print function and the order, since ctx may be gone by the
    // time of a click. A coroutine lambda keeps its captures in the closure, not in the coroutine
    // frame, so the closure must stay alive for as long as they are read.
    auto* b = new PrintActionButton(
        [print = ctx.env.printOrder, order](QWidget* from) -> QCoro::Task<> {
            if (print)
                co_await print(from, order);
        },
        o);
    b->setObjectName(QStringLiteral("printWaybill"));
    return b;
}

// Gives day, month and year in local time, with English month names whatever the language of the
// context. The day is padded to two digits and month() counts from 1, so day 5 of month 3 reads
// index 2 and starts with "05 Mar".
QString shortDate(const QDateTime& t)
{
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = t.toLocalTime().date();
    return QStringLiteral("%1 %2 %3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[d.month() - 1]))
        .arg(d.year());
}

// Reads the sub-order's destination when the flag is true and its source when it is false. A main
// order has no such pair and gives the dash.
QString subSource(const OrderEntity& o, bool destination)
{
    const auto* s = o.subDetails();
    if (!s)
        return kDash;
    return locationOrDash(destination ? s->destination : s->source);
}

// Header and data rows share these margins and this spacing; changing them for one kind of row
// alone would shift its cells out of line with the other.
QHBoxLayout* tableRowLayout(QWidget* row)
{
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(12, 8, 12, 8);
    h->setSpacing(8);
    return h;
}

// The titles row of a table, in the table's columns; a fixed-width column's title is centred.
QWidget* headerStrip(TableColumns& columns, const QList<std::pair<QString, TableColumns::Column>>& titles,
                     const DetailContext& ctx, bool faint)
{
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("headerStrip"));
    if (faint) {
        // A plain child widget doesn't paint its palette's Window colour unless autoFillBackground
        // is on, so the tint needs both settings.
        strip->setAutoFillBackground(true);
        QPalette pal = strip->palette();
        pal.setColor(QPalette::Window, ui::withOpacity(ctx.outline, 0.08));
        strip->setPalette(pal);
    }
    auto* h = tableRowLayout(strip);
    QList<QWidget*> cells;
    for (const auto& [title, column] : titles) {
        auto* l = plainLabel(title, ui::TextRole::labelSmall, ctx, ctx.muted);
        if (column.fixedWidth > 0)
            l->setAlignment(Qt::AlignCenter);
        cells << l;
    }
    // The titles join the same TableColumns as the data rows, which is what lines them up. Cells
    // are matched by position, in the order of titles.
    columns.addRow(h, cells);
    return strip;
}

// Takes the column specs from the list that also feeds headerStrip, so a column added or moved
// there changes both together. The cells passed to addRow still have to be kept in step by hand.
QList<TableColumns::Column> columnsOf(const QList<std::pair<QString, TableColumns::Column>>& titles)
{
    QList<TableColumns::Column> out;
    for (const auto& t : titles)
        out << t.second;
    return out;
}

} // namespace

// --- client, driver, note, information

QWidget* detailClientSection(const CustomerEntity& customer, bool isModal, const DetailContext& ctx)
{
    auto* name = textOrderField(ctx.tx(QStringLiteral("Client Name"), QStringLiteral("اسم العميل")), customer.fullName, ctx.host);
    auto* phone = new CopyableField(ctx.tx(QStringLiteral("Phone Number"), QStringLiteral("رقم الجوال")),
                                    orDash(customer.phoneNumber), ctx.host);
    auto* address = textOrderField(ctx.tx(QStringLiteral("Address"), QStringLiteral("العنوان")), orDash(customer.address), ctx.host);
    // Wide gives the three fields equal thirds. Compact pairs name and phone and leaves the full
    // width to the address, usually the longest text.
    QWidget* body = ctx.wide ? equalRow({name, phone, address}) : column({equalRow({name, phone}), address});
    auto* card = titledCard(ctx.tx(QStringLiteral("Client Information"), QStringLiteral("بيانات العميل")), body, ctx,
                            isModal, sectionPadding(ctx));
    card->setObjectName(QStringLiteral("detailClientSection"));
    return card;
}

// The order must not be null, as it is dereferenced at once. The route depends on the kind of
// order: a main order goes from its responsible location to its pickup location, a sub-order from
// its source to its destination, and an order with neither struct keeps both dashes.
QWidget* detailDriverSection(const OrderPtr& order, const DetailContext& ctx)
{
    const auto driver = driverOf(*order);
    QString from = kDash, to = kDash;
    if (const auto* m = order->mainDetails()) {
        from = locationOrDash(m->responsibleLocation);
        to = locationOrDash(m->pickupLocation);
    } else if (const auto* s = order->subDetails()) {
        from = locationOrDash(s->source);
        to = locationOrDash(s->destination);
    }
    auto* driverBody = equalRow({textOrderField(ctx.tx(QStringLiteral("Driver Name"), QStringLiteral("اسم السائق")),
                                                driverEntry(driver, "name"), ctx.host),
                                 new CopyableField(ctx.tx(QStringLiteral("Phone Number"), QStringLiteral("رقم الجوال")),
                                                   driverEntry(driver, "phone_number"), ctx.host)});
    // The provider may be empty or may return nullptr for this order; either way titledCard gets a
    // null trailing widget and the header has no control.
    QWidget* assign = ctx.env.assignDriverAction ? ctx.env.assignDriverAction(order) : nullptr;
    auto* driverCard = titledCard(ctx.tx(QStringLiteral("Driver Information"), QStringLiteral("معلومات السائق")),
                                  driverBody, ctx, false, sectionPadding(ctx), assign);
    driverCard->setObjectName(QStringLiteral("driverCard"));
    auto* shipBody = equalRow({textOrderField(ctx.tx(QStringLiteral("From"), QStringLiteral("من")), from, ctx.host),
                               textOrderField(ctx.tx(QStringLiteral("To"), QStringLiteral("إلى")), to, ctx.host)});
    auto* shipCard = titledCard(ctx.tx(QStringLiteral("  Shipping Details"), QStringLiteral("بيانات الشحن")), shipBody,
                                ctx, false, sectionPadding(ctx));
    shipCard->setObjectName(QStringLiteral("shippingCard"));
    QWidget* w = ctx.wide ? equalRow({driverCard, shipCard}) : column({driverCard, shipCard});
    w->setObjectName(QStringLiteral("detailDriverSection"));
    return w;
}

// Trims here so that build() can treat a present result as text to show: a note of spaces or line
// breaks counts as none, and " call first " becomes "call first".
std::optional<QString> DetailNoteSection::noteOf(const OrderEntity& order)
{
    std::optional<QString> note;
    if (const auto* s = order.subDetails())
        note = s->note;
    else if (const auto* m = order.mainDetails())
        note = m->note;
    if (!note)
        return std::nullopt;
    const QString t = note->trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

// Returns nullptr when there is no note, so the caller must check before adding the result to a
// layout. The card can't be collapsed, which keeps the note in view.
QWidget* DetailNoteSection::build(const OrderEntity& order, bool isModal, const DetailContext& ctx)
{
    const auto note = noteOf(order);
    if (!note)
        return nullptr;
    const QColor info = ctx.info;
    auto* body = new QWidget;
    auto* h = new QHBoxLayout(body);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    auto* icon = new QLabel;
    icon->setTextFormat(Qt::PlainText);
    icon->setPixmap(ui::iconPixmap(ui::AppIcon::chat, 16, info, 2.0, 2.0));
    h->addWidget(icon, 0, Qt::AlignTop);
    auto* text = plainLabel(*note, ui::TextRole::bodySmall, ctx, info);
    text->setObjectName(QStringLiteral("noteText"));
    text->setWordWrap(true);
    // These flags replace the label's defaults: the text can be selected and copied by mouse or
    // keyboard, and link interaction is off.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    h->addWidget(text, 1, Qt::AlignTop);
    ui::SectionTitledOptions o;
    o.tinted = true;
    o.isModal = isModal;
    o.collapsible = false;
    o.showHeaderDivider = false;
    o.bodyPadding = sectionPadding(ctx);
    auto* card = ui::AppSectionCard::titled(ctx.tx(QStringLiteral("Customer note"), QStringLiteral("ملاحظة العميل")), body, o);
    card->setObjectName(QStringLiteral("detailNoteSection"));
    return card;
}

// Fills two equal columns row by row: index i goes to row i / 2 and column i % 2, so index 5 lands
// in row 2, column 1. The order of the list is therefore the reading order, and an odd count
// leaves the last right-hand cell empty. Entries must not be null, as nothing filters them here.
QWidget* fieldGrid(const QList<QWidget*>& fields)
{
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("fieldGrid"));
    auto* g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(16);
    g->setVerticalSpacing(14);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    for (int i = 0; i < fields.size(); ++i)
        g->addWidget(fields[i], i / 2, i % 2, Qt::AlignTop);
    return grid;
}

QWidget* detailOrderInfoSection(const OrderEntity& order, const std::optional<OrderStatusDef>& statusDef,
                                const DetailContext& ctx)
{
    const auto* main = order.mainDetails();
    const auto* sub = order.subDetails();
    // The literals go through fromUtf8 because a Latin-1 conversion would garble the Arabic text.
    const auto T = [&](const char* en, const char* ar) { return ctx.tx(QString::fromUtf8(en), QString::fromUtf8(ar)); };

    // These lambdas build a new widget on every call, so each layout below calls just the ones it
    // places, and calls them once.
    const auto statusField = [&] {
        auto* chip = statusChip(localizedStatusLabel(statusDef, order.localizedStatus, ctx.fmt, order.status), order.status, 13);
        return new OrderField(T("Status", "الحالة"), chip, ctx.host);
    };
    const auto itemsField = [&] {
        return textOrderField(T("Order Items", "عناصر الطلب"), itemsCountText(order.items.size(), ctx), ctx.host);
    };
    const auto createdBy = [&] {
        return textOrderField(T("Created By", "أنشئ بواسطة"), main ? main->customer.fullName : kDash, ctx.host);
    };
    // One cell with two meanings: a main order shows its delivery slot, a sub-order the reference
    // of its parent, or a dash when no parent summary is present.
    const auto slotOrParent = [&]() -> QWidget* {
        if (main)
            return textOrderField(T("Delivery Slot", "موعد التسليم"), orDash(main->deliveryTimeSlot.display), ctx.host);
        const QString parent = sub && sub->parentSummary ? parentOrderRef(sub->parentSummary->id, ctx.fmt) : kDash;
        return textOrderField(T("Parent Order", "الطلب الرئيسي"), parent, ctx.host);
    };
    const auto parentField = [&]() -> QWidget* {
        const QString parent = sub && sub->parentSummary ? parentOrderRef(sub->parentSummary->id, ctx.fmt) : kDash;
        return textOrderField(T("Parent Order", "الطلب الرئيسي"), parent, ctx.host);
    };

    QList<QWidget*> fields;
    if (ctx.wide) {
        fields = {itemsField(), createdBy(), statusField(), slotOrParent()};
    } else {
        auto* idField = new CopyableField(T("Order ID", "رقم الطلب"), orderRef(order, ctx.fmt), ctx.host);
        const OrderFlag flag = flagForOrder(order, ctx.fmt);
        QWidget* flagValue = nullptr;
        // An empty flag text means there is nothing to flag; a dash then fills the cell, so the
        // fields after it keep their places in the grid.
        if (!flag.text.isEmpty()) {
            OrderChip::Options o;
            o.iconSize = 13;
            if (ctx.dark)
                o.backgroundAlpha = 0.22;
            flagValue = new OrderChip(flag.text, flag.colors, o);
        } else {
            flagValue = plainLabel(kDash, ui::TextRole::labelMedium, ctx);
        }
        auto* flagField = new OrderField(T("Status updated at", "تاريخ تحديث الحالة"), flagValue, ctx.host);
        auto* created = new OrderField(T("Created At", "تاريخ الإنشاء"),
                                       glyphText(OrderGlyph::calendar, orderDateTime(order.createdAt, ctx.fmt), ctx), ctx.host);
        if (main) {
            auto* pay = new OrderField(T("Payment Status", "حالة الدفع"), paymentChip(main->paymentMethod, false, ctx, 13), ctx.host);
            // The pairs follow from fieldGrid: ID beside flag, items beside creator, status beside
            // slot, payment beside creation date. A delivery type that isn't blank becomes the
            // ninth field, index 8, and stands alone in row 4.
            fields = {idField, flagField, itemsField(), createdBy(), statusField(), slotOrParent(), pay, created};
            if (main->shippingMethod && !main->shippingMethod->trimmed().isEmpty())
                fields << new OrderField(T("Delivery Type", "نوع التوصيل"),
                                         shippingChip(main->shippingMethod, false, ctx, 13), ctx.host);
        } else {
            fields = {idField, flagField, itemsField(), parentField(), statusField(), created};
        }
    }
    auto* card = titledCard(T("Order Information", "معلومات الطلب"), fieldGrid(fields), ctx, false, sectionPadding(ctx));
    card->setObjectName(QStringLiteral("detailOrderInfoSection"));
    return card;
}

// --- parent, pricing, sub-orders, waybill, pickup

QWidget* subOrderParentSection(const OrderEntity& subOrder, const DetailContext& ctx)
{
    // Both checks are needed: subDetails() is null for an order that isn't a sub-order, and a
    // sub-order may have no parent summary.
    const auto* sub = subOrder.subDetails();
    if (!sub || !sub->parentSummary)
        return nullptr;
    const ParentOrderSummary& p = *sub->parentSummary;
    const auto T = [&](const char* en, const char* ar) { return ctx.tx(QString::fromUtf8(en), QString::fromUtf8(ar)); };

    QString statusLabel = kDash;
    // The label falls back step by step: the configured label in the context's language, then the
    // raw status when no definition is found, and the dash when the status is missing or empty.
    // The lookup passes false because this is the status of the main order.
    if (p.status && !p.status->isEmpty()) {
        std::optional<OrderStatusDef> def;
        if (ctx.config)
            def = ctx.config->statusFor(false, *p.status);
        statusLabel = def ? localizedMap(def->labels, ctx.fmt, *p.status) : *p.status;
    }
    const QString ref = parentOrderRef(p.id, ctx.fmt);
    const QString created = p.createdAt ? orderDate(*p.createdAt, ctx.fmt) : kDash;
    const QString loc = p.location ? locationOrDash(*p.location) : kDash;
    const QString qty = p.quantity ? QString::number(*p.quantity) : kDash;
    // Serves both the eye button and the text link. It copies the callback, config, ID and parent
    // order, so it stays valid after ctx and subOrder are gone; the widget passed in tells the
    // callback where the click came from.
    const auto view = [show = ctx.env.showMainOrderDetail, config = ctx.config, id = p.id,
                       parent = sub->parentOrder](QWidget* w) {
        if (show)
            show(w, config, id, parent);
    };

    QWidget* body = nullptr;
    QString title = T("Main Order", "الطلب الرئيسي");
    if (ctx.wide) {
        auto* col = new QWidget;
        auto* v = new QVBoxLayout(col);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        const QList<std::pair<QString, TableColumns::Column>> titles{
            {T("Order ID", "رقم الطلب"), {3}},         {T("Creation Date", "تاريخ الإنشاء"), {2}},
            {T("Responsible loc", "الموقع المسؤول"), {2}}, {T("Items", "العناصر"), {2}},
            {T("Status", "الحالة"), {2}},              {T("Action", "إجراء"), {0, 44}}};
        TableColumns columns(columnsOf(titles));
        v->addWidget(headerStrip(columns, titles, ctx, true));
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("parentRow"));
        auto* h = tableRowLayout(row);
        // The chip sits in a box with a stretch behind it, so it keeps its own width at the start
        // of the column instead of being pulled across it.
        auto* chipBox = new QWidget;
        auto* cb = new QHBoxLayout(chipBox);
        cb->setContentsMargins(0, 0, 0, 0);
        cb->addWidget(statusChip(statusLabel, p.status));
        cb->addStretch(1);
        auto* eye = new QToolButton;
        eye->setObjectName(QStringLiteral("viewParent"));
        eye->setAutoRaise(true);
        eye->setIcon(QIcon(ui::iconPixmap(ui::AppIcon::eye, 18, ctx.muted, 2.0, 2.0)));
        QObject::connect(eye, &QToolButton::clicked, eye, [eye, view] { view(eye); });
        // Six cells for the six titles above, in the same order; a new column needs an entry in
        // both lists.
        columns.addRow(h, {new ui::AppCopyableText(ref, std::nullopt, false, {}, ctx.host),
                           plainLabel(created, ui::TextRole::labelMedium, ctx),
                           plainLabel(loc, ui::TextRole::labelMedium, ctx),
                           plainLabel(qty, ui::TextRole::labelMedium, ctx), chipBox, eye});
        // Called once, after both the header and the data row have been added; the sub-order table
        // keeps the same order of calls.
        columns.finish();
        v->addWidget(row);
        body = col;
    } else {
        // The link's callback has to report the link itself as the source, but the link doesn't
        // exist until its constructor has run. The shared QPointer is captured empty and filled
        // right afterwards, and it turns null if the link is destroyed.
        auto anchor = std::make_shared<QPointer<QWidget>>();
        auto* link = new ui::AppTextLink(T("View Details", "عرض التفاصيل"), [view, anchor] { view(anchor->data()); },
                                         std::nullopt, ui::AppIcon::eye);
        *anchor = link;
        link->setObjectName(QStringLiteral("viewParent"));
        auto* last = new QWidget;
        auto* lh = new QHBoxLayout(last);
        lh->setContentsMargins(0, 0, 0, 0);
        lh->addWidget(statusChip(statusLabel, p.status));
        lh->addStretch(1);
        lh->addWidget(link);
        body = column({equalRow({new CopyableField(T("Order ID", "رقم الطلب"), ref, ctx.host),
                                 textOrderField(T("Creation Date", "تاريخ الإنشاء"), created, ctx.host)}),
                       equalRow({textOrderField(T("Responsible loc", "الموقع المسؤول"), loc, ctx.host),
                                 textOrderField(T("Items", "العناصر"), qty, ctx.host)}),
                       last});
    }
    ui::SectionTitledOptions o;
    o.tinted = true;
    o.showHeaderDivider = !ctx.wide;
    // The compact card can always be collapsed. The wide one can be only inside a collapse scope
    // whose flag is true; no scope and a false flag both come out as false.
    o.collapsible = !ctx.wide || ctx.collapseScope.value_or(false);
    o.bodyPadding = ctx.wide ? QMarginsF(0, 0, 0, 8) : QMarginsF(16, 0, 16, 16);
    auto* card = ui::AppSectionCard::titled(title, body, o);
    card->setObjectName(QStringLiteral("subOrderParentSection"));
    return card;
}

QString percentText(double value) { return jsonNumberText(value); }

// The four amounts come from one source: sums over the lines when the items carry line pricing,
// the order's own fields otherwise. Mixing the two could show a total that doesn't belong to the
// subtotal above it. The percentage is settled separately further down.
PricingFigures pricingFigures(const MainOrderDetails& d, const QList<OrderItemEntity>& items)
{
    const OrderItemsPricingX x(items);
    PricingFigures f;
    if (x.hasLinePricing()) {
        // A sum over an amount that is no number is shown unavailable.
        const auto two = [](std::optional<double> v) { return v ? QString::number(*v, 'f', 2) : kDash; };
        // Sums are printed with two decimals, 12.5 as 12.50, while the order's own values in the
        // other branch go through amountText.
        f.subTotal = two(x.subTotalSum());
        f.discount = two(x.discountSum());
        f.tax = two(x.taxSum());
        f.total = two(x.totalInclTaxSum());
    } else {
        f.subTotal = amountText(d.subTotal, kDash);
        f.discount = amountText(d.discount, kDash);
        f.tax = amountText(d.tax, kDash);
        f.total = amountText(d.totalPrice);
    }
    double pct = 0;
    if (const auto p = x.taxPercent()) {
        pct = *p;
    } else if (d.tax) {
        bool ok = false;
        const double v = d.tax->trimmed().toDouble(&ok);
        pct = ok && std::isfinite(v) ? v : 0;
    }
    f.taxPercent = percentText(pct);
    return f;
}

QWidget* detailPricingFooter(const MainOrderDetails& details, const QList<OrderItemEntity>& items, bool isModal,
                             const DetailContext& ctx)
{
    const PricingFigures f = pricingFigures(details, items);
    const auto T = [&](const char* en, const char* ar) { return ctx.tx(QString::fromUtf8(en), QString::fromUtf8(ar)); };
    const QString sub = T("Sub Total", "الإجمالي الفرعي");
    const QString disc = T("Discount", "الخصم");
    // %1 takes the percentage and the percent sign after it is literal, so 15 gives "Tax (15%)".
    const QString tax = ctx.tx(QStringLiteral("Tax (%1%)"), QStringLiteral("الضريبة (%1%)")).arg(f.taxPercent);
    const QString total = T("Total Price", "السعر الإجمالي");

    const auto valueBox = [&](const QString& value, bool emphasised) {
        auto* w = new QWidget;
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        // An invalid colour makes plainLabel fall back to the context's text colour, so ordinary
        // values follow the theme while the total stands out in primary.
        QColor color = emphasised ? ctx.primary : QColor();
        auto* l = plainLabel(value, emphasised ? ui::TextRole::titleSmall : ui::TextRole::labelLarge, ctx,
                             color);
        l->setObjectName(QStringLiteral("priceValue"));
        if (emphasised) {
            // font() gives the label's current font, which is changed as a copy and set back; this
            // keeps the family and size that plainLabel chose for the role.
            QFont fnt = l->font();
            fnt.setWeight(QFont::Bold);
            l->setFont(fnt);
        }
        h->addWidget(l);
        h->addWidget(new ui::SarIcon(12, emphasised ? std::optional<QColor>(color) : std::nullopt));
        // In a wide cell the box spans the column, and the stretch holds amount and icon together
        // at its start. In a compact row the label takes the free width instead, which pushes the
        // box to the end of the line.
        if (ctx.wide)
            h->addStretch(1);
        return w;
    };
    QList<std::pair<QString, QString>> order;
    QWidget* body = nullptr;
    if (!ctx.wide) {
        // The total must stay last, because the index test in the loop emphasises the last entry,
        // whatever it is. Tax comes before discount here and after it in the wide row.
        order = {{sub, f.subTotal}, {tax, f.tax}, {disc, f.discount}, {total, f.total}};
        auto* col = new QWidget;
        auto* v = new QVBoxLayout(col);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(10);
        for (int i = 0; i < order.size(); ++i) {
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("priceRow"));
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            auto* label = plainLabel(order[i].first, ui::TextRole::labelMedium, ctx, ctx.muted);
            label->setObjectName(QStringLiteral("priceLabel"));
            h->addWidget(label, 1);
            h->addWidget(valueBox(order[i].second, i == order.size() - 1));
            v->addWidget(row);
        }
        body = col;
        auto* card = titledCard(T("Financial Summary", "الملخص المالي"), body, ctx, isModal, QMarginsF(16, 0, 16, 16));
        card->setObjectName(QStringLiteral("detailPricingFooter"));
        return card;
    }
    order = {{sub, f.subTotal}, {disc, f.discount}, {tax, f.tax}, {total, f.total}};
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(16);
    for (int i = 0; i < order.size(); ++i) {
        auto* cell = new QWidget;
        cell->setObjectName(QStringLiteral("priceCell"));
        auto* v = new QVBoxLayout(cell);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        auto* label = plainLabel(order[i].first, ui::TextRole::labelMedium, ctx, ctx.muted);
        label->setObjectName(QStringLiteral("priceLabel"));
        v->addWidget(label);
        v->addWidget(valueBox(order[i].second, i == order.size() - 1));
        h->addWidget(cell, 1);
    }
    ui::AppSectionCard* card = nullptr;
    // This tests whether a scope exists, not its flag: inside a scope the card gets a titled
    // header even when the flag is false. Outside one it has no title, and the body brings its own
    // top padding of 16 instead of 0.
    if (ctx.collapseScope) {
        card = titledCard(T("Financial Summary", "الملخص المالي"), row, ctx, isModal, QMarginsF(20, 0, 20, 20));
    } else {
        ui::SectionCardOptions o;
        o.tinted = true;
        o.isModal = isModal;
        o.bodyPadding = QMarginsF(20, 16, 20, 16);
        card = new ui::AppSectionCard(row, o);
    }
    card->setObjectName(QStringLiteral("detailPricingFooter"));
    return card;
}

QWidget* detailSubOrdersSection(const std::vector<OrderPtr>& subOrders, bool isModal, bool canOpenDetail,
                                const DetailContext& ctx)
{
    const auto T = [&](const char* en, const char* ar) { return ctx.tx(QString::fromUtf8(en), QString::fromUtf8(ar)); };
    PrintActionButton* printAll = nullptr;
    // For an empty list printAll stays null, and the card header gets no trailing control.
    if (!subOrders.empty()) {
        PrintActionButton::Options po;
        po.label = T("Print all", "طباعة الكل");
        po.style = ui::AppButtonStyles::secondary();
        po.enabled = bool(ctx.env.printAllSubOrders);
        // The lambda holds its own copy of the list, so the button prints the orders this card was
        // built from even if the caller's vector changes later.
        printAll = new PrintActionButton(
            [print = ctx.env.printAllSubOrders, subOrders](QWidget* from) -> QCoro::Task<> {
                if (print)
                    co_await print(from, subOrders);
            },
            po);
        printAll->setObjectName(QStringLiteral("printAll"));
        if (!ctx.wide)
            printAll->setFixedHeight(30);
    }
    using Anchor = std::shared_ptr<QPointer<QWidget>>;
    // Returns an empty function when opening isn't allowed or no handler was given. The anchor is
    // shared so that the callback can be made before the widget it reports: the compact tile takes
    // its opener in its constructor.
    const auto opener = [&](const OrderPtr& sub, Anchor anchor) -> std::function<void()> {
        if (!canOpenDetail || !ctx.env.showSubOrderDetail)
            return {};
        return [show = ctx.env.showSubOrderDetail, config = ctx.config, sub, anchor] {
            show(anchor->data(), config, sub);
        };
    };

    auto* col = new QWidget;
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    if (ctx.wide) {
        // Seven titles, matched by position with the seven cells that each row adds below.
        const QList<std::pair<QString, TableColumns::Column>> titles{
            {T("Order ID", "رقم الطلب"), {3}}, {T("Creation Date", "تاريخ الإنشاء"), {3}},
            {T("Items", "العناصر"), {0, 50}}, {T("From", "من"), {2}},
            {T("To", "إلى"), {2}},             {T("Status", "الحالة"), {2}},
            {T("Action", "إجراء"), {0, 36}}};
        TableColumns columns(columnsOf(titles));
        v->addWidget(headerStrip(columns, titles, ctx, true));
        for (std::size_t i = 0; i < subOrders.size(); ++i) {
            const OrderPtr& sub = subOrders[i];
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("subOrderRow"));
            // Rows count from 0, so the second, fourth and so on get the stripe. It needs
            // autoFillBackground for the same reason as the header tint.
            if (i % 2 == 1) {
                row->setAutoFillBackground(true);
                QPalette pal = row->palette();
                pal.setColor(QPalette::Window, ctx.stripe);
                row->setPalette(pal);
            }
            auto* h = tableRowLayout(row);
            // The row already exists here, so its anchor is filled at once, unlike in the compact
            // branch.
            auto anchor = std::make_shared<QPointer<QWidget>>(row);
            auto* items = plainLabel(QString::number(sub->items.size()), ui::TextRole::labelMedium, ctx);
            items->setAlignment(Qt::AlignCenter);
            auto* chipBox = new QWidget;
            auto* cb = new QHBoxLayout(chipBox);
            cb->setContentsMargins(0, 0, 0, 0);
            cb->addWidget(statusChip(subOrderStatusLabel(*sub, ctx), sub->status));
            cb->addStretch(1);
            columns.addRow(h, {referenceText(orderRef(*sub, ctx.fmt), opener(sub, anchor), ctx),
                               glyphText(OrderGlyph::calendar, shortDate(sub->createdAt), ctx), items,
                               plainLabel(subSource(*sub, false), ui::TextRole::labelMedium, ctx),
                               plainLabel(subSource(*sub, true), ui::TextRole::labelMedium, ctx), chipBox,
                               printIconButton(sub, ctx)});
            v->addWidget(row);
        }
        columns.finish();
    } else {
        for (std::size_t i = 0; i < subOrders.size(); ++i) {
            const OrderPtr& sub = subOrders[i];
            // Dividers go between tiles, so the first has none above it: three sub-orders get two
            // dividers.
            if (i > 0)
                v->addWidget(new ui::AppDivider(0.5, false, 0.3));
            auto anchor = std::make_shared<QPointer<QWidget>>();
            // The tile and the reference text inside it each get an opener tied to this one
            // anchor, so a click on either reports the tile as its source.
            auto* tile = new TapArea(opener(sub, anchor));
            *anchor = tile;
            tile->setObjectName(QStringLiteral("subOrderTile"));
            auto* tv = new QVBoxLayout(tile);
            tv->setContentsMargins(0, 8, 0, 8);
            tv->setSpacing(6);
            auto* first = new QWidget;
            auto* fh = new QHBoxLayout(first);
            fh->setContentsMargins(0, 0, 0, 0);
            fh->addWidget(referenceText(orderRef(*sub, ctx.fmt), opener(sub, anchor), ctx));
            fh->addStretch(1);
            fh->addWidget(statusChip(subOrderStatusLabel(*sub, ctx), sub->status));
            fh->addWidget(printIconButton(sub, ctx));
            tv->addWidget(first);
            auto* second = new QWidget;
            auto* sh = new QHBoxLayout(second);
            sh->setContentsMargins(0, 0, 0, 0);
            sh->setSpacing(12);
            sh->addWidget(glyphText(OrderGlyph::calendar, orderDate(sub->createdAt, ctx.fmt), ctx));
            sh->addWidget(glyphText(OrderGlyph::box, itemsCountText(sub->items.size(), ctx), ctx));
            sh->addStretch(1);
            tv->addWidget(second);
            // subSource puts a dash on a side that is missing, so the line keeps its shape and
            // still shows which end is known.
            tv->addWidget(plainLabel(subSource(*sub, false) + QStringLiteral(" → ") + subSource(*sub, true),
                                     ui::TextRole::labelMedium, ctx));
            v->addWidget(tile);
        }
    }
    ui::SectionTitledOptions o;
    o.tinted = true;
    // Only the compact card takes the modal look; in the wide layout isModal has no effect.
    o.isModal = !ctx.wide && isModal;
    o.count = int(subOrders.size());
    o.trailing = printAll;
    o.showHeaderDivider = !ctx.wide;
    o.collapsible = !ctx.wide || ctx.collapseScope.value_or(false);
    o.badgeActiveColor = ctx.primary;
    o.badgeActiveBgColor = ui::withOpacity(ctx.primary, 0.09);
    o.bodyPadding = ctx.wide ? QMarginsF(0, 0, 0, 8) : QMarginsF(16, 0, 16, 16);
    auto* card = ui::AppSectionCard::titled(T("Sub Orders", "الطلبات الفرعية"), col, o);
    card->setObjectName(QStringLiteral("detailSubOrdersSection"));
    return card;
}

namespace {

// A QR tile with a title, hint and optional link beside it, laid out left to right in both languages.
QWidget* qrRow(QPixmap qr, const QList<QWidget*>& side)
{
    auto* row = new QWidget;
    // A widget passes its layout direction on to its children, so the code stays on the left in
    // Arabic too. sideBox sets the application's direction again, which lets its texts and link
    // follow the language.
    row->setLayoutDirection(Qt::LeftToRight);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(16);
    auto* tile = new QWidget;
    // subOrderWaybillSection finds the tile by this name; renaming it here alone would make that
    // lookup return null.
    tile->setObjectName(QStringLiteral("qrTile"));
    tile->setAutoFillBackground(true);
    QPalette pal = tile->palette();
    // White in both themes, because scanners need a light margin around a code. The 8 pixel inset
    // around the 104 pixel image makes a tile of 120.
    pal.setColor(QPalette::Window, Qt::white);
    tile->setPalette(pal);
    auto* tl = new QHBoxLayout(tile);
    tl->setContentsMargins(8, 8, 8, 8);
    auto* img = new QLabel;
    img->setTextFormat(Qt::PlainText);
    img->setObjectName(QStringLiteral("qrImage"));
    img->setPixmap(qr);
    // Both callers pass a 208 pixel code, twice the size shown, and scaledContents fits it into
    // 104. The spare pixels keep the code sharp on a screen with a scale factor of 2.
    img->setFixedSize(104, 104);
    img->setScaledContents(true);
    tl->addWidget(img);
    h->addWidget(tile, 0, Qt::AlignTop);
    auto* sideBox = new QWidget;
    sideBox->setLayoutDirection(QGuiApplication::layoutDirection());
    auto* sv = new QVBoxLayout(sideBox);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->setSpacing(6);
    for (QWidget* w : side)
        sv->addWidget(w);
    sv->addStretch(1);
    h->addWidget(sideBox, 1);
    return row;
}

} // namespace

QWidget* subOrderWaybillSection(const OrderPtr& subOrder, const DetailContext& ctx)
{
    // Without a waybill link there is no document to open, so an order that isn't a sub-order and
    // a missing or empty link all end here with nullptr.
    const auto* sub = subOrder->subDetails();
    if (!sub || !sub->waybillFileLink || sub->waybillFileLink->isEmpty())
        return nullptr;
    const QString link = *sub->waybillFileLink;
    // The order's own code data wins whenever it is present; only when it is absent does the code
    // carry the document link.
    const QString data = subOrder->qrData.value_or(link);
    const QString title = ctx.tx(QStringLiteral("Waybill"), QStringLiteral("بوليصة الشحن"));
    // Captures by value, as the callback is stored in the event filter below and outlives this
    // function. Without an openDocument handler a click does nothing.
    const auto open = [open = ctx.env.openDocument, subOrder, docTitle = orderDocumentTitle(*subOrder, ctx.fmt),
                       link](QWidget* from) {
        if (open)
            open(from, subOrder, docTitle, link);
    };
    auto* heading = plainLabel(title, ui::TextRole::titleSmall, ctx);
    heading->setWordWrap(true);
    // Caps the wrapped heading at two lines plus 2 pixels of slack: a line spacing of 18 gives a
    // maximum of 38.
    heading->setMaximumHeight(heading->fontMetrics().lineSpacing() * 2 + 2);
    auto* hint = plainLabel(ctx.tx(QStringLiteral("Scan or tap to open the document"),
                                   QStringLiteral("امسح أو اضغط لفتح المستند")),
                            ui::TextRole::bodySmall, ctx, ctx.muted);
    hint->setWordWrap(true);
    // The link gets an empty callback because the filter installed below handles its click.
    auto* linkW = new ui::AppTextLink(ctx.tx(QStringLiteral("view waybill"), QStringLiteral("عرض بوليصة الشحن")), {});
    linkW->setObjectName(QStringLiteral("documentLink"));
    auto* body = qrRow(qrPixmap(ctx, data, 208), {heading, hint, linkW});
    // Both the tile and the link open the document.
    auto* tile = body->findChild<QWidget*>(QStringLiteral("qrTile"));
    tile->setCursor(Qt::PointingHandCursor);
    // One filter serves both widgets, as the plain QWidget used for the tile has no click signal
    // to connect to. It only overrides a virtual method, so it needs no Q_OBJECT.
    struct Opener : QObject {
        std::function<void(QWidget*)> run;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // A release over the code image arrives here too: a QLabel showing a pixmap ignores
            // mouse events, and Qt then offers them to the parent tile.
            if (e->type() == QEvent::MouseButtonRelease) {
                // The cast holds because the filter is installed on widgets only; installing it on
                // another kind of QObject would break it.
                run(static_cast<QWidget*>(o));
                // True ends the handling here, so the watched widget's own release handler doesn't
                // run.
                return true;
            }
            return false;
        }
    };
    auto* opener = new Opener;
    // The body owns the filter and also contains both watched widgets, so the filter lives as long
    // as they can receive clicks.
    opener->setParent(body);
    opener->run = open;
    tile->installEventFilter(opener);
    linkW->installEventFilter(opener);
    auto* card = titledCard(title, body, ctx, false, sectionPadding(ctx));
    card->setObjectName(QStringLiteral("subOrderWaybillSection"));
    return card;
}

QWidget* orderPickupQrSection(const OrderPtr& order, const DetailContext& ctx)
{
    // Only the code data decides whether this card appears, and the document link doesn't stand in
    // for it as it does in the waybill card. The link is an extra, left out when it is missing or
    // empty.
    if (!order->qrData)
        return nullptr;
    std::optional<QString> link;
    if (const auto* m = order->mainDetails())
        link = m->waybillFileLink;
    else if (const auto* s = order->subDetails())
        link = s->waybillFileLink;
    auto* ref = plainLabel(orderRef(*order, ctx.fmt), ui::TextRole::titleSmall, ctx);
    QFont f = ref->font();
    f.setWeight(QFont::DemiBold);
    ref->setFont(f);
    auto* hint = plainLabel(ctx.tx(QStringLiteral("Scan this code to confirm pickup"),
                                   QStringLiteral("امسح هذا الرمز لتأكيد الاستلام")),
                            ui::TextRole::bodySmall, ctx, ctx.muted);
    hint->setWordWrap(true);
    QList<QWidget*> side{ref, hint};
    if (link && !link->isEmpty()) {
        // The type picks the wording alone: a main order's document is called an invoice and any
        // other a waybill. The link itself was taken from the details above.
        const bool main = order->type == OrderType::order;
        const QString label = main ? ctx.tx(QStringLiteral("view Invoice"), QStringLiteral("عرض الفاتورة"))
                                   : ctx.tx(QStringLiteral("view waybill"), QStringLiteral("عرض بوليصة الشحن"));
        // The same deferred anchor as in subOrderParentSection: captured empty, then pointed at
        // the link once it exists.
        auto anchor = std::make_shared<QPointer<QWidget>>();
        auto* linkW = new ui::AppTextLink(label, [anchor, open = ctx.env.openDocument, order,
                                                  title = orderDocumentTitle(*order, ctx.fmt), l = *link] {
            if (open)
                open(anchor->data(), order, title, l);
        });
        *anchor = linkW;
        linkW->setObjectName(QStringLiteral("documentLink"));
        side << linkW;
    }
    auto* body = qrRow(qrPixmap(ctx, *order->qrData, 208), side);
    auto* card = titledCard(ctx.tx(QStringLiteral("Pickup QR Code"), QStringLiteral("رمز الاستلام")), body, ctx, false,
                            sectionPadding(ctx));
    card->setObjectName(QStringLiteral("orderPickupQrSection"));
    return card;
}

} // namespace tavrin::orders
