/*
 * Builds the contents of the two order detail modals and keeps them in step with the container's
 * detail section. Each show function creates an OrderDetailFollower with a builder, then sends the
 * load request, then hands the follower to AppModal::adaptive(). The follower compares the section
 * in each new state with the one it last drew and, when they differ, drops its view and calls the
 * builder again. The views hold no link to the container: they are laid out once, from the section
 * they are given. Missing payment, shipping, driver and place values are shown as a dash.
 */
#include "features/orders/view/modals/order_detail_modals.h"

#include "core/utils/layout/responsive.h"
#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_theme.h"
#include "core/utils/widgets/modal/app_modal.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/detail/detail_items_section.h"
#include "features/orders/view/detail/order_detail_sections.h"
#include "features/orders/view/state/orders_container.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::orders {

namespace {

const QString kDash = QStringLiteral("—");
// The width limit of both modals, and also the fixed width of the spinner box that a side drawer
// shows while it has no order.
constexpr double kMaxWidth = 480;
// From this window width the cards inside take their modal form.
constexpr double kModalCardsFrom = 640;

// Text of nothing but spaces counts as missing; any other text is returned as it came, outer
// spaces included.
QString textOrDash(const QString& s) { return s.trimmed().isEmpty() ? kDash : s; }

// A scroll area as tall as its whole column, so a bottom sheet takes only the height it needs
// (the sheet caps it and the area scrolls from there).
class FittingScroll : public QScrollArea {
public:
    FittingScroll()
    {
        // The column is given the viewport's width, so the height its wrapped text needs depends
        // on that width. The size methods below answer for the column for that reason.
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
    }
    // Measures the column at the wider of the viewport and the column's own minimum, because a
    // narrower trial width would wrap the text more and report too much height. Without a column
    // it falls back to the plain scroll area's hint.
    QSize sizeHint() const override
    {
        QWidget* w = widget();
        if (!w)
            return QScrollArea::sizeHint();
        const int width = std::max(viewport()->width(), w->minimumSizeHint().width());
        const int h = w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
        return {w->sizeHint().width(), h};
    }
    // Layouts ask this before they use heightForWidth(). With false they would take the height
    // from sizeHint() alone, which does not know the width they are about to give.
    bool hasHeightForWidth() const override { return widget() != nullptr; }
    int heightForWidth(int width) const override
    {
        QWidget* w = widget();
        if (!w)
            return QScrollArea::heightForWidth(width);
        return w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
    }
};

// The stretched column of cards of a modal, in a vertical scroll.
QScrollArea* scrollColumn(const QList<QWidget*>& cards)
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("modalColumn"));
    column->setAutoFillBackground(false);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(16, 12, 16, 16);
    v->setSpacing(12);
    // Null cards are skipped, so a caller can pass on a section that was not built.
    for (QWidget* c : cards)
        if (c)
            v->addWidget(c);
    // The stretch takes the spare height when the area is taller than the cards, which keeps them
    // at the top at their own heights.
    v->addStretch(1);
    auto* scroll = new FittingScroll;
    scroll->setObjectName(QStringLiteral("modalScroll"));
    // setWidget() takes ownership of the column and also turns its background filling on, so the
    // flag has to be cleared again after this call.
    scroll->setWidget(column);
    // The sheet's surface shows through (the scroll area would paint its own window colour).
    column->setAutoFillBackground(false);
    return scroll;
}

QProgressBar* thinProgress()
{
    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("detailProgress"));
    // A range of 0 to 0 makes Qt draw the bar as busy, with no percentage, since the progress of
    // the load is not known.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(3);
    return bar;
}

// The one place where the modal cards get their shared look. An empty `count` or a null `trailing`
// leaves that part of the header unset; the info cards pass a status chip as trailing, the item
// cards a count.
ui::AppSectionCard* tintedCard(const QString& title, QWidget* body, bool isModal, QWidget* trailing = nullptr,
                               std::optional<int> count = {}, bool collapsible = true, bool headerDivider = true)
{
    ui::SectionTitledOptions o;
    o.tinted = true;
    o.isModal = isModal;
    o.trailing = trailing;
    o.count = count;
    o.collapsible = collapsible;
    o.showHeaderDivider = headerDivider;
    o.bodyPadding = QMarginsF(16, 0, 16, 16);
    return ui::AppSectionCard::titled(title, body, o);
}

QWidget* itemsBody(const QList<OrderItemEntity>& items, const DetailContext& ctx)
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("modalItems"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    for (const OrderItemEntity& item : items)
        v->addWidget(orderDetailItemCard(item, ctx));
    return body;
}

QWidget* calendarText(const QString& text, const DetailContext& ctx)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    auto* glyph = new QLabel;
    glyph->setTextFormat(Qt::PlainText);
    glyph->setPixmap(orderGlyphPixmap(OrderGlyph::calendar, 14, ctx.muted));
    h->addWidget(glyph);
    auto* label = plainLabel(text, ui::TextRole::labelMedium, ctx);
    label->setObjectName(QStringLiteral("creationTime"));
    h->addWidget(label, 1);
    return w;
}

// Returns the first of `keys` that holds a non-blank string, so their order is their priority:
// with "phone_number" blank and "phone" filled, the second is shown. A value that is not a string,
// such as a number, is passed over. No sub-order details, no driver or no match gives the dash.
QString driverText(const SubOrderDetails* sub, std::initializer_list<const char*> keys)
{
    if (!sub || !sub->driver)
        return kDash;
    for (const char* key : keys) {
        const QJsonValue v = sub->driver->value(QLatin1String(key));
        if (v.isString() && !v.toString().trimmed().isEmpty())
            return v.toString();
    }
    return kDash;
}

// The definition is looked up in the set for the order's type, main or sub. Without a config it
// stays empty, and the label is worked out from the order's own localized text and raw status.
QString statusLabelOf(const OrderEntity& order, const DetailContext& ctx)
{
    std::optional<OrderStatusDef> def;
    if (ctx.config)
        def = ctx.config->statusFor(order.type == OrderType::subOrder, order.status);
    return localizedStatusLabel(def, order.localizedStatus, ctx.fmt, order.status);
}

QWidget* mainOrderInfoCard(const OrderEntity& order, bool isModal, const DetailContext& ctx)
{
    const auto T = [&](const char* en, const char* ar) { return ctx.tx(QString::fromUtf8(en), QString::fromUtf8(ar)); };
    // Payment starts empty and becomes a dash through textOrDash() below, while shipping starts as
    // the dash. An order without main details therefore shows a dash in both fields.
    QString payment, shipping = kDash;
    if (const auto* m = order.mainDetails()) {
        payment = localizedMap(m->localizedPaymentMethod, ctx.fmt, m->paymentMethod);
        shipping = textOrDash(localizedMap(m->localizedShippingMethod, ctx.fmt, m->shippingMethod.value_or(QString())));
    }
    const QList<QWidget*> fields{
        textOrderField(T("Order ID", "رقم الطلب"), orderRef(order, ctx.fmt), ctx.host),
        textOrderField(T("Creation Date", "تاريخ الإنشاء"), orderDate(order.createdAt, ctx.fmt), ctx.host),
        textOrderField(T("Payment Method", "طريقة الدفع"), textOrDash(payment), ctx.host),
        textOrderField(T("Shipment method", "طريقة الشحن"), shipping, ctx.host),
    };
    auto* card = tintedCard(T("Order Information", "معلومات الطلب"), fieldGrid(fields), isModal,
                            statusChip(statusLabelOf(order, ctx), order.status));
    card->setObjectName(QStringLiteral("modalOrderInfo"));
    return card;
}

// Wraps the child in a box that can be stretched by a layout while the child keeps its own size in
// the middle.
QWidget* centred(QWidget* child)
{
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(24, 24, 24, 24);
    v->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

// What the sections inside a modal are built for: compact, with no way to open another modal.
DetailContext modalContext(QWidget* window, const OrderDetailEnv& env, ConfigPtr config)
{
    DetailContext ctx = detailContextFor(window, false);
    // The copy must come before the two callbacks are cleared, as it would bring them back. With
    // both empty, the sections have nothing to call to open a second modal on top of this one.
    ctx.env = env;
    ctx.env.showMainOrderDetail = {};
    ctx.env.showSubOrderDetail = {};
    ctx.config = std::move(config);
    return ctx;
}

// The section as the container sets it on taking a load with that seed.
OrderDetailSection openingSection(const OrderPtr& seed) { return {seed, !(seed && seed->full), std::nullopt}; }

bool compactTier(const QWidget* w) { return ui::isCompactSize(ui::deviceClassWith(w)); }

ui::AdaptiveOptions modalOptions(const QString& title)
{
    ui::AdaptiveOptions o;
    o.title.title = title;
    o.side = ui::SideSheetSide::start;
    o.maxWidth = kMaxWidth;
    o.widthFraction = 1.0;
    return o;
}

} // namespace

QString subOrderCreationText(const QDateTime& createdAt, const FormatContext& fmt)
{
    const QDateTime local = createdAt.toLocalTime();
    const QTime t = local.time();
    // Turns the 24-hour value into a 12-hour one, where 0 and 12 both read 12. So 00:05 becomes
    // "12:05 AM", 12:30 becomes "12:30 PM" and 15:07 becomes "3:07 PM"; the minute is padded to
    // two digits.
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const QString time = QStringLiteral("%1:%2 %3")
                             .arg(hour)
                             .arg(t.minute(), 2, 10, QLatin1Char('0'))
                             .arg(t.hour() < 12 ? fmt.tx(QStringLiteral("AM"), QStringLiteral("ص"))
                                                : fmt.tx(QStringLiteral("PM"), QStringLiteral("م")));
    // Today reads the same in both languages; other days take the lists' day name.
    if (local.date() == fmt.now.toLocalTime().date())
        return QStringLiteral("Today ") + time;
    return orderDate(createdAt, fmt) + QLatin1Char(' ') + time;
}

// --- main order

MainOrderDetailsModal::MainOrderDetailsModal(const OrderDetailSection& detail, bool compact, bool isModal,
                                             const DetailContext& ctx, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mainOrderDetailsModal"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const OrderPtr& order = detail.order;
    // There are three outcomes: no order while loading shows the spinner, no order after loading
    // shows the error, and an order shows its cards. The accessors for the parts that were not
    // built return null.
    if (!order) {
        if (detail.loading) {
            m_spinner = new ui::AppSpinner(28, 3);
            v->addWidget(centred(m_spinner), 1);
        } else {
            // An empty error text counts as none, so the label is not left blank and the general
            // message stands in.
            const QString text = detail.error && !detail.error->isEmpty()
                                     ? *detail.error
                                     : ctx.tx(QStringLiteral("Something went wrong!"), QStringLiteral("حدث خطأ ما !"));
            m_error = plainLabel(text, ui::TextRole::bodyMedium, ctx, ui::themeOf(ctx.host.data()).scheme.error);
            m_error->setObjectName(QStringLiteral("detailError"));
            m_error->setWordWrap(true);
            m_error->setAlignment(Qt::AlignCenter);
            v->addWidget(centred(m_error), 1);
        }
    } else {
        // The cards already held stay readable while the full order loads; the bar above them is
        // the sign that more is coming.
        if (detail.loading) {
            m_progress = thinProgress();
            v->addWidget(m_progress);
        }
        const auto T = [&](const char* en, const char* ar) { return ctx.tx(QString::fromUtf8(en), QString::fromUtf8(ar)); };
        QList<QWidget*> cards{mainOrderInfoCard(*order, isModal, ctx)};
        // Null when the order carries no main details. The customer, sub-orders and pricing
        // sections need them and are left out then, so the info and items cards remain.
        const MainOrderDetails* main = order->mainDetails();
        if (main) {
            cards << detailClientSection(main->customer, isModal, ctx);
            if (!main->subOrders.empty())
                cards << detailSubOrdersSection(main->subOrders, isModal, false, ctx);
        }
        auto* items = tintedCard(T("Order Items", "عناصر الطلب"), itemsBody(order->items, ctx), isModal, nullptr,
                                 int(order->items.size()), true, false);
        items->setObjectName(QStringLiteral("modalItemsCard"));
        cards << items;
        if (main)
            cards << detailPricingFooter(*main, order->items, isModal, ctx);
        m_scroll = scrollColumn(cards);
        v->addWidget(m_scroll, 1);
    }
    if (compact) {
        // A bottom sheet of 85 % of the window, less what the sheet's own header needs.
        const int h = int(ui::windowHeight(ctx.host.data()));
        // The smaller limit wins. In a window 800 high that is min(680, 720 - 110) = 610; from
        // about 2200 upwards the 85 % limit is the lower one. The height is fixed when the view is
        // built.
        setFixedHeight(std::min(int(h * 0.85), int(h * 0.9) - 110));
    }
}

// --- sub-order

SubOrderDetailsDrawer::SubOrderDetailsDrawer(const OrderPtr& order, bool loading, bool compact,
                                             const DetailContext& ctx, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("subOrderDetailsDrawer"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    if (loading) {
        m_progress = thinProgress();
        v->addWidget(m_progress);
    }
    const auto T = [&](const char* en, const char* ar) { return ctx.tx(QString::fromUtf8(en), QString::fromUtf8(ar)); };
    // `order` must not be null here; the builder in showSubOrderDetail() answers a section without
    // an order by itself. `sub` may be null, and the driver and place fields then show dashes.
    const SubOrderDetails* sub = order->subDetails();
    // Worked out from the window at each build, so a view rebuilt after a resize takes the card
    // form that fits the new width.
    const bool isModal = ui::windowWidth(ctx.host.data()) >= kModalCardsFrom;

    const QList<QWidget*> infoFields{
        textOrderField(T("Order ID", "رقم الطلب"), QStringLiteral("#%1").arg(order->id), ctx.host),
        new OrderField(T("Creation Date", "تاريخ الإنشاء"), calendarText(subOrderCreationText(order->createdAt, ctx.fmt), ctx),
                       ctx.host),
        textOrderField(T("Driver Name", "اسم السائق"), driverText(sub, {"name"}), ctx.host),
        new CopyableField(T("Phone Number", "رقم الجوال"), driverText(sub, {"phone_number", "phone"}), ctx.host),
    };
    auto* info = tintedCard(T("Order Information", "معلومات الطلب"), fieldGrid(infoFields), isModal,
                            statusChip(statusLabelOf(*order, ctx), order->status));
    info->setObjectName(QStringLiteral("drawerOrderInfo"));

    const auto placeName = [&](bool destination) {
        if (!sub)
            return kDash;
        return textOrDash(englishName(destination ? sub->destination : sub->source));
    };
    auto* shipping = tintedCard(T("  Shipping Details", "بيانات الشحن"),
                                fieldGrid({textOrderField(T("From", "من"), placeName(false), ctx.host),
                                           textOrderField(T("To", "إلى"), placeName(true), ctx.host)}),
                                isModal);
    shipping->setObjectName(QStringLiteral("drawerShipping"));

    QList<QWidget*> cards{info, shipping};
    // The note and the pickup code get a card only when the order has them, so no empty card
    // appears in the column.
    if (DetailNoteSection::noteOf(*order))
        cards << DetailNoteSection::build(*order, true, ctx);
    if (order->qrData)
        cards << orderPickupQrSection(order, ctx);
    auto* items = tintedCard(T("Items", "العناصر"), itemsBody(order->items, ctx), isModal, nullptr,
                             int(order->items.size()), false, false);
    items->setObjectName(QStringLiteral("drawerItemsCard"));
    cards << items;
    m_scroll = scrollColumn(cards);
    // In a bottom sheet the area gets no stretch and keeps the height that FittingScroll reports
    // for its cards. In a side drawer it takes all the height left below the progress bar.
    v->addWidget(m_scroll, compact ? 0 : 1);
}

// --- following the container

OrderDetailFollower::OrderDetailFollower(OrderDetailContainer& bloc, OrderDetailSection opening, QWidget* window,
                                         Builder build, QWidget* parent)
    : QWidget(parent), m_bloc(&bloc), m_window(window), m_build(std::move(build)), m_shown(std::move(opening))
{
    setObjectName(QStringLiteral("orderDetailFollower"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Connected before the first build, which draws `opening` and not the container's present
    // state. That state may still belong to an order opened earlier.
    connect(&bloc, &BlocBase::stateChanged, this, &OrderDetailFollower::follow);
    rebuild();
}

// The container reports changes of its whole state, lists included. Comparing the detail section
// alone keeps the view, and the reader's scroll position in it, through the others. Once the
// container is gone its pointer is null and the last view stays.
void OrderDetailFollower::follow()
{
    if (!m_bloc || m_bloc->state().detail == m_shown)
        return;
    m_shown = m_bloc->state().detail;
    rebuild();
}

void OrderDetailFollower::rebuild()
{
    if (m_view) {
        // Out of the tree at once, so nothing finds or lays out the former view.
        m_view->hide();
        m_view->setParent(nullptr);
        // Deleted from the event loop and not here, because the change being handled may have
        // begun in a widget of that view.
        m_view->deleteLater();
    }
    // The builder returns a widget without a parent, and addWidget() below gives it one. The
    // window pointer passed in is null if the window has been destroyed.
    m_view = m_build(m_shown, m_window.data());
    layout()->addWidget(m_view);
    ++m_builds;
    // The new view may need another height, so the surrounding layout is told to ask for the size
    // again.
    updateGeometry();
}

// --- opening

ui::ModalRoute* showMainOrderDetail(QWidget* from, OrderDetailContainer& bloc, const OrderDetailEnv& env,
                                    ConfigPtr config, qint64 orderId, OrderPtr seed)
{
    if (!from)
        return nullptr;
    QWidget* window = from->window();
    const bool compact = compactTier(from);
    // The builder outlives this call and runs again at each rebuild, so it holds its own copies of
    // the environment and the config. `compact` stays as it was at opening, while the window's
    // width is read anew.
    const auto build = [env, config, compact](const OrderDetailSection& detail, QWidget* win) -> QWidget* {
        const DetailContext ctx = modalContext(win, env, config);
        return new MainOrderDetailsModal(detail, compact, ui::windowWidth(win) >= kModalCardsFrom, ctx);
    };
    // Follows with the window and not `from`, so the view can still be rebuilt if the widget that
    // opened it goes away.
    auto* follower = new OrderDetailFollower(bloc, openingSection(seed), window, build);
    // Following first, so no change of the section is missed.
    addEvent(bloc, OrdersEvent::LoadOrderDetail{orderId, QStringLiteral("order"), seed});
    ui::AdaptiveOptions o = modalOptions(ui::tx(from, "Order Details", "تفاصيل الطلب"));
    return ui::AppModal::adaptive(from, follower, o);
}

ui::ModalRoute* showSubOrderDetail(QWidget* from, OrderDetailContainer& bloc, const OrderDetailEnv& env,
                                   ConfigPtr config, OrderPtr subOrder)
{
    if (!from || !subOrder)
        return nullptr;
    // The load request names the kind of order by text, so the type of the row's order decides
    // which of the two words is sent.
    const QString type = subOrder->type == OrderType::subOrder ? QStringLiteral("sub_order") : QStringLiteral("order");
    QWidget* window = from->window();
    const bool compact = compactTier(from);
    const auto build = [env, config, compact](const OrderDetailSection& detail, QWidget* win) -> QWidget* {
        // SubOrderDetailsDrawer reads its order at once, so a section without one is drawn as a
        // spinner here. The box gets a fixed height in a sheet and a fixed width at the side, the
        // direction in which each would otherwise shrink to the spinner.
        if (!detail.order) {
            auto* box = centred(new ui::AppSpinner(28, 3));
            box->setObjectName(QStringLiteral("drawerSpinner"));
            if (compact)
                box->setFixedHeight(160);
            else
                box->setFixedWidth(int(kMaxWidth));
            return box;
        }
        const DetailContext ctx = modalContext(win, env, config);
        return new SubOrderDetailsDrawer(detail.order, detail.loading, compact, ctx);
    };
    auto* follower = new OrderDetailFollower(bloc, openingSection(subOrder), window, build);
    // Sent after the follower is connected, as for a main order, so an answer that comes at once
    // still reaches the view. The row's order goes along as the seed.
    addEvent(bloc, OrdersEvent::LoadOrderDetail{subOrder->id, type, subOrder});
    ui::AdaptiveOptions o = modalOptions(ui::tx(from, "Sub Order Details", "تفاصيل الطلب الفرعي"));
    return ui::AppModal::adaptive(from, follower, o);
}

} // namespace tavrin::orders
