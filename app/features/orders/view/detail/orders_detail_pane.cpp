/*
 * Turns the selected order into a scrolling detail view and keeps it current as the bloc emits
 * states. The pane compares each state with the order and configuration it last drew, then shows a
 * placeholder, hands newer data to the existing body or builds a new one. The body redraws itself
 * on such a change but carries the items section and, for the same order, the availability check
 * over to the next redraw. Operation progress takes a shorter path, from pane to body to header,
 * and replaces just the action buttons.
 */
#include "features/orders/view/detail/orders_detail_pane.h"

#include "core/constant/order_status.h"
#include "core/utils/widgets/cards/app_section_collapse_scope.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/kit_env/kit_theme.h"
#include "features/orders/support/order_chip_styles.h"
#include "features/orders/support/order_method_labels.h"
#include "features/orders/view/components/order_components.h"
#include "features/orders/view/detail/order_detail_sections.h"
#include "features/orders/view/state/orders_bloc.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin::orders {

namespace {

bool pendingOrPlaced(const OrderEntity& order)
{
    const OrderStatus s = orderStatusFromWire(order.status);
    return s == OrderStatus::pending || s == OrderStatus::placed;
}

// A flowing row of chips that wraps onto further lines.
class ChipWrap : public QWidget {
public:
    explicit ChipWrap(QList<QWidget*> chips) : m_chips(std::move(chips))
    {
        for (QWidget* c : m_chips)
            c->setParent(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    // Makes an enclosing layout ask heightForWidth(), since the height depends on where the row
    // breaks. With sizeHint() alone a narrow pane would reserve a single line and cut off the
    // wrapped chips.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return place(w, false); }
    QSize sizeHint() const override
    {
        // The ideal is one unbroken line. Each chip adds a gap after itself, so the last gap is
        // taken off again; with no chips the width comes to -6 and is raised to 0.
        int width = 0, height = 0;
        for (QWidget* c : m_chips) {
            width += c->sizeHint().width() + kGap;
            height = std::max(height, c->sizeHint().height());
        }
        return {std::max(0, width - kGap), height};
    }
    QSize minimumSizeHint() const override
    {
        int width = 0;
        for (QWidget* c : m_chips)
            width = std::max(width, c->minimumSizeHint().width());
        return {width, heightForWidth(width)};
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

private:
    static constexpr int kGap = 6;
    // Lays the chips out for width w and returns the height used. With apply false it only
    // measures, so the reserved height and the real placement follow the same rules. With w 200
    // and chips 90, 80 and 60 wide, each 24 high, the first two end at 176, the third would end at
    // 242 and wraps to y 30, and the result is 54.
    int place(int w, bool apply) const
    {
        int x = 0, y = 0, line = 0;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (QWidget* c : m_chips) {
            const QSize s = c->sizeHint();
            // A chip wider than the row is cut to the row's width. The x > 0 test keeps it from
            // wrapping when it is already first on its line, which would only add blank space
            // above it.
            const int cw = std::min(s.width(), w);
            if (x > 0 && x + cw > w) {
                x = 0;
                y += line + kGap;
                line = 0;
            }
            // x counts from the leading edge, so right-to-left mirrors it: at width 200 a first
            // chip 90 wide is placed at 110.
            if (apply)
                c->setGeometry(rtl ? w - x - cw : x, y, cw, s.height());
            x += cw + kGap;
            line = std::max(line, s.height());
        }
        return y + line;
    }
    QList<QWidget*> m_chips;
};

} // namespace

// Gathers the values from whichever details the order has, then makes a chip for each that is not
// blank. A sub-order borrows the payment from its parent summary, shows its destination instead of
// a pickup location and gets no shipping chip. The status chip is added in every case.
QWidget* orderMetaChips(const OrderEntity& order, const DetailContext& ctx)
{
    QString payment;
    std::optional<QString> shipping;
    const OrderLocationEntity* location = nullptr;
    if (const auto* m = order.mainDetails()) {
        payment = m->paymentMethod;
        shipping = m->shippingMethod;
        location = &m->pickupLocation;
    } else if (const auto* s = order.subDetails()) {
        if (s->parentSummary)
            payment = s->parentSummary->paymentMethod.value_or(QString());
        location = &s->destination;
    }
    QString locationName;
    if (location) {
        // The Arabic name is taken when the map has that key, the English one otherwise. An empty
        // result leaves the location chip out.
        const QString code = ctx.fmt.arabic ? QStringLiteral("ar") : QStringLiteral("en");
        locationName = location->name.contains(code) ? location->name.value(code).toString()
                                                     : location->name.value(QStringLiteral("en")).toString();
    }

    QList<QWidget*> chips;
    chips << statusChip(localizedStatusLabel(std::nullopt, order.localizedStatus, ctx.fmt, order.status), order.status);
    if (!payment.trimmed().isEmpty()) {
        OrderChip::Options o;
        o.icon = payment == QLatin1String("visa") ? OrderGlyph::card : OrderGlyph::cash;
        auto* c = new OrderChip(paymentMethodLabel(payment, ctx.fmt.arabic, true), paymentColors(payment), o);
        c->setObjectName(QStringLiteral("paymentChip"));
        chips << c;
    }
    if (shipping && !shipping->trimmed().isEmpty()) {
        OrderChip::Options o;
        o.icon = OrderGlyph::truck;
        auto* c = new OrderChip(shippingMethodLabel(shipping, ctx.fmt.arabic, true), deliveryColors(shipping), o);
        c->setObjectName(QStringLiteral("shippingChip"));
        chips << c;
    }
    if (!locationName.isEmpty()) {
        OrderChip::Options o;
        o.icon = OrderGlyph::tree;
        auto* c = new OrderChip(locationName, ChipColors{ctx.outline, ctx.surfaceLow}, o);
        c->setObjectName(QStringLiteral("locationChip"));
        chips << c;
    }
    auto* wrap = new ChipWrap(chips);
    wrap->setObjectName(QStringLiteral("orderMetaChips"));
    return wrap;
}

namespace {

class QrTile : public QWidget {
public:
    QrTile(QPixmap qr, std::function<void(QWidget*)> onTap) : m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("headerWaybillQr"));
        // The code is drawn 42 pixels wide in a 52 pixel tile, which leaves a white border of 5 on
        // each side, whatever the theme.
        setFixedSize(52, 52);
        auto* l = new QLabel(this);
        l->setTextFormat(Qt::PlainText);
        l->setPixmap(qr);
        l->setScaledContents(true);
        l->setGeometry(5, 5, 42, 42);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }
    [[nodiscard]] bool takesTaps() const { return bool(m_onTap); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (m_onTap && e->button() == Qt::LeftButton)
            m_onTap(this);
    }

private:
    std::function<void(QWidget*)> m_onTap;
};

} // namespace

QWidget* headerWaybillQr(const OrderPtr& order, const std::optional<QString>& documentUrl, const QString& qrData,
                         const QString& title, const DetailContext& ctx)
{
    // Stays empty unless there is a non-empty link and the environment can open documents; the
    // tile is then a plain picture without a hand cursor. The lambda captures by value because the
    // tap comes after this call has returned.
    std::function<void(QWidget*)> onTap;
    if (documentUrl && !documentUrl->isEmpty() && ctx.env.openDocument)
        onTap = [open = ctx.env.openDocument, order, title, url = *documentUrl](QWidget* from) {
            open(from, order, title, url);
        };
    auto* tile = new QrTile(qrPixmap(ctx, qrData, 96), std::move(onTap));
    tile->setProperty("takesTaps", tile->takesTaps());
    tile->setToolTip(ctx.tx(QStringLiteral("view Invoice"), QStringLiteral("عرض الفاتورة")));
    return tile;
}

// --- header

DetailActionHeader::DetailActionHeader(OrderPtr order, bool checkingAvailability, std::function<void()> onClose,
                                       std::function<void()> onConfirmAvailability, const DetailContext& ctx,
                                       QWidget* parent)
    : QWidget(parent), m_order(std::move(order)), m_checking(checkingAvailability),
      m_onConfirm(std::move(onConfirmAvailability)), m_ctx(ctx), m_actions(new QWidget)
{
    setObjectName(QStringLiteral("detailActionHeader"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 16, 20, 12);
    col->setSpacing(10);
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    if (onClose) {
        auto* close = new QToolButton;
        close->setObjectName(QStringLiteral("detailClose"));
        close->setAutoRaise(true);
        close->setIcon(QIcon(ui::iconPixmap(ui::AppIcon::close, 18, ctx.muted, 2.0, 2.0)));
        connect(close, &QToolButton::clicked, this, [onClose] { onClose(); });
        h->addWidget(close, 0, Qt::AlignTop);
    }
    // Identity: a package tile, the reference and the creation time.
    auto* identity = new QWidget;
    identity->setObjectName(QStringLiteral("detailIdentity"));
    auto* ih = new QHBoxLayout(identity);
    ih->setContentsMargins(0, 0, 0, 0);
    ih->setSpacing(10);
    auto* tile = new QLabel;
    tile->setTextFormat(Qt::PlainText);
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(orderGlyphPixmap(OrderGlyph::box, 20, ctx.primary));
    tile->setAutoFillBackground(true);
    QPalette tp = tile->palette();
    tp.setColor(QPalette::Window, ui::withOpacity(ctx.primary, 0.09));
    tile->setPalette(tp);
    ih->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QWidget;
    auto* tv = new QVBoxLayout(texts);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->setSpacing(2);
    auto* ref = plainLabel(orderRef(*m_order, ctx.fmt), ui::TextRole::titleMedium, ctx);
    ref->setObjectName(QStringLiteral("detailReference"));
    QFont rf = ref->font();
    rf.setWeight(QFont::DemiBold);
    ref->setFont(rf);
    tv->addWidget(ref);
    auto* when = new QWidget;
    auto* wh = new QHBoxLayout(when);
    wh->setContentsMargins(0, 0, 0, 0);
    wh->setSpacing(4);
    auto* cal = new QLabel;
    cal->setTextFormat(Qt::PlainText);
    cal->setPixmap(orderGlyphPixmap(OrderGlyph::calendar, 13, ctx.muted));
    wh->addWidget(cal);
    auto* time = plainLabel(orderDateTime(m_order->createdAt, ctx.fmt), ui::TextRole::labelSmall, ctx,
                            ctx.muted);
    time->setObjectName(QStringLiteral("detailCreatedAt"));
    wh->addWidget(time);
    wh->addStretch(1);
    tv->addWidget(when);
    ih->addWidget(texts);
    h->addWidget(identity, 0, Qt::AlignTop);
    m_actions->setObjectName(QStringLiteral("detailActions"));
    auto* ah = new QHBoxLayout(m_actions);
    ah->setContentsMargins(0, 0, 0, 0);
    ah->setSpacing(8);
    h->addWidget(m_actions, 1, Qt::AlignTop);
    // QR data alone brings up the tile. The waybill link only decides whether a tap opens
    // something.
    if (m_order->qrData) {
        std::optional<QString> link;
        if (const auto* m = m_order->mainDetails())
            link = m->waybillFileLink;
        else if (const auto* s = m_order->subDetails())
            link = s->waybillFileLink;
        h->addWidget(headerWaybillQr(m_order, link, *m_order->qrData, orderDocumentTitle(*m_order, ctx.fmt), ctx), 0,
                     Qt::AlignTop);
    }
    col->addWidget(row);
    col->addWidget(orderMetaChips(*m_order, ctx));
    rebuildActions();
}

void DetailActionHeader::setFlow(const OperationFlow& flow)
{
    if (flow == m_flow)
        return;
    m_flow = flow;
    rebuildActions();
}

void DetailActionHeader::rebuildActions()
{
    // The cast holds because the constructor gives m_actions a QHBoxLayout before the first call.
    auto* h = static_cast<QHBoxLayout*>(m_actions->layout());
    // takeAt() hands over the item, so it is deleted here. The widget is a separate object and is
    // deleted later, since the press that led here may still be running inside one of these
    // buttons. The stretch has no widget, hence the test.
    while (QLayoutItem* item = h->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    h->addStretch(1);
    if (!m_ctx.env.actionButtons)
        return;
    OrderActionButtonsRequest req{m_order, m_checking, false, m_flow, m_onConfirm};
    for (QWidget* b : m_ctx.env.actionButtons(req))
        h->addWidget(b, 0, Qt::AlignTop);
}

// --- body

OrderDetailBody::OrderDetailBody(OrdersBloc& bloc, OrderPtr order, ConfigPtr config, std::function<void()> onClose,
                                 const DetailContext& ctx, QWidget* parent)
    : QWidget(parent), m_bloc(bloc), m_order(std::move(order)), m_config(std::move(config)),
      m_onClose(std::move(onClose)), m_ctx(ctx), m_root(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("orderDetailBody"));
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    // The body puts its own configuration into the context and turns collapseScope on before
    // rebuild() reads them.
    m_ctx.config = m_config;
    m_ctx.collapseScope = true;
    rebuild();
}

// Needs a non-null order, since rebuild() dereferences it. A different id ends the check and drops
// the selection, which belong to the old order's items; a newer copy of the same order keeps both.
void OrderDetailBody::setOrder(OrderPtr order, ConfigPtr config)
{
    if (order && m_order && order->id != m_order->id) {
        m_checking = false;
        m_selection.clear();
    }
    m_order = std::move(order);
    m_config = std::move(config);
    m_ctx.config = m_config;
    rebuild();
}

void OrderDetailBody::setContext(const DetailContext& ctx)
{
    // The incoming context replaces the whole copy, so the two values set by the constructor are
    // put back. The items section outlives rebuild() and would keep the old language and colours
    // if it were not told separately.
    m_ctx = ctx;
    m_ctx.config = m_config;
    m_ctx.collapseScope = true;
    if (m_items)
        m_items->setContext(m_ctx);
    rebuild();
}

void OrderDetailBody::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Chips measure their label by the window they end up in; ask the layouts again once shown.
    for (OrderChip* chip : findChildren<OrderChip*>())
        chip->updateGeometry();
}

// The flow is remembered as well as passed on, because rebuild() makes a new header and that one
// starts idle.
void OrderDetailBody::setFlow(const OperationFlow& flow)
{
    m_flow = flow;
    if (m_header)
        m_header->setFlow(flow);
}

bool OrderDetailBody::offersAvailability() const
{
    return pendingOrPlaced(*m_order);
}

// The first press starts the check, the next one confirms it. The confirmation goes out before the
// flip and the redraw, with the selection as it stood when the button was pressed.
void OrderDetailBody::pressAvailability()
{
    if (m_checking)
        confirmItemAvailability(m_bloc, *m_order, m_selection);
    const bool wasOff = !m_checking;
    m_checking = !m_checking;
    rebuild();
    // Starting the check also scrolls to the items. That waits for the event loop, because the
    // widgets rebuild() just made have not been laid out yet and mapTo() would give no useful
    // position. With the body as context object, the call is dropped if the body is destroyed
    // first.
    if (wasOff)
        QTimer::singleShot(0, this, [this] {
            if (!m_items || !m_scroll)
                return;
            QScrollBar* bar = m_scroll->verticalScrollBar();
            // The target is the section's top, limited to what the bar can reach: a section at 500
            // with a maximum of 300 scrolls to 300.
            const int target =
                std::clamp(m_items->mapTo(m_scroll->widget(), QPoint(0, 0)).y(), bar->minimum(), bar->maximum());
            // Without a start value the animation begins at the bar's current position. The bar
            // owns it, so it goes away with the scroll area if a rebuild replaces that midway.
            auto* anim = new QPropertyAnimation(bar, "value", bar);
            anim->setDuration(ui::kitEnv(this)->motion(400));
            anim->setEasingCurve(QEasingCurve::InOutCubic);
            anim->setEndValue(target);
            anim->start(QAbstractAnimation::DeleteWhenStopped);
        });
}

// Leaves the check without confirming: the selection is discarded and nothing is sent to the bloc.
void OrderDetailBody::cancelCheck()
{
    m_checking = false;
    m_selection.clear();
    rebuild();
}

void OrderDetailBody::rebuild()
{
    const int scrollPos = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    // The items section keeps its ticks and quantities across rebuilds of the same order.
    if (m_items)
        m_items->setParent(nullptr);
    // The items section has left the old scroll area by now; as its descendant it would be deleted
    // along with it. The other widgets are detached at once but deleted later, because this can
    // run from an action inside the header being removed.
    while (QLayoutItem* item = m_root->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    const OrderEntity& order = *m_order;
    const bool isMain = order.type == OrderType::order;
    const auto* main = order.mainDetails();
    const auto* sub = order.subDetails();
    std::optional<OrderStatusDef> statusDef;
    if (m_config)
        statusDef = m_config->statusFor(!isMain, order.status);
    std::function<void()> onConfirm;
    if (offersAvailability())
        onConfirm = [this] { pressAvailability(); };

    m_header = new DetailActionHeader(m_order, m_checking, m_onClose, onConfirm, m_ctx);
    m_header->setFlow(m_flow);
    m_root->addWidget(m_header);
    m_root->addWidget(ui::AppDivider::hairline());

    auto* column = new QWidget;
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(20, 16, 20, 20);
    col->setSpacing(16);
    // Some section builders return null when the order has nothing for them, and such sections are
    // skipped here.
    const auto add = [&](QWidget* w) {
        if (w)
            col->addWidget(w);
    };
    add(DetailNoteSection::build(order, false, m_ctx));
    // The hint is narrower than the action. offersAvailability() looks at the status alone, while
    // the hint also needs a main order for which isOnSiteDel() is false, and it goes away while
    // the check runs.
    if (pendingOrPlaced(order) && !m_checking && isMain && !order.isOnSiteDel()) {
        const QColor fg = m_ctx.info;
        auto* hint = new QWidget;
        hint->setObjectName(QStringLiteral("availabilityHint"));
        hint->setAutoFillBackground(true);
        QPalette pal = hint->palette();
        pal.setColor(QPalette::Window, m_ctx.infoContainer);
        hint->setPalette(pal);
        auto* hh = new QHBoxLayout(hint);
        hh->setContentsMargins(12, 8, 12, 8);
        hh->setSpacing(8);
        auto* icon = new QLabel;
        icon->setTextFormat(Qt::PlainText);
        icon->setPixmap(ui::iconPixmap(ui::AppIcon::info, 16, fg, 2.0, 2.0));
        hh->addWidget(icon);
        hh->addWidget(plainLabel(m_ctx.tx(QStringLiteral("Check if order items are available right now."),
                                          QStringLiteral("تحقق من توفر عناصر الطلب.")),
                                 ui::TextRole::labelMedium, m_ctx, fg),
                      1);
        add(hint);
    }
    if (m_items) {
        m_items->setInputs(order.items, m_checking);
    } else {
        // The cancel callback comes from the section itself, and cancelCheck() moves that section
        // to a new parent, so it is put off until the callback has returned.
        m_items = new DetailItemsSection(
            order.items, m_checking, [this](QList<ItemAvailability> s) { m_selection = std::move(s); },
            [this] { QTimer::singleShot(0, this, [this] { cancelCheck(); }); }, m_ctx);
    }
    add(m_items);
    // Qt hides a widget when its parent changes, so a reused section has to be made visible again.
    m_items->show();
    if (main)
        add(detailPricingFooter(*main, order.items, false, m_ctx));
    add(detailOrderInfoSection(order, statusDef, m_ctx));
    add(detailDriverSection(m_order, m_ctx));
    if (main)
        add(detailClientSection(main->customer, false, m_ctx));
    if (sub && sub->parentSummary)
        add(subOrderParentSection(order, m_ctx));
    // A sub-order gets at most one of the next two sections: the waybill when it has a link,
    // otherwise the pickup QR if it has QR data. A main order with QR data gets the pickup QR.
    const bool hasLink = sub && sub->waybillFileLink && !sub->waybillFileLink->isEmpty();
    if (hasLink)
        add(subOrderWaybillSection(m_order, m_ctx));
    if (order.qrData && (isMain || !hasLink))
        add(orderPickupQrSection(m_order, m_ctx));
    if (main && !main->subOrders.empty())
        add(detailSubOrdersSection(main->subOrders, false, true, m_ctx));
    col->addStretch(1);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("detailScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* scope = new ui::AppSectionCollapseScope(true, column);
    m_scroll->setWidget(scope);
    // The page shows through: the scroll area draws no background of its own.
    m_scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget(), which turns background filling on for the widget it receives.
    scope->setAutoFillBackground(false);
    m_root->addWidget(m_scroll, 1);
    m_scroll->verticalScrollBar()->setValue(scrollPos);
}

// --- pane

OrdersDetailPane::OrdersDetailPane(OrdersBloc& bloc, OrderDetailEnv env, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), m_bloc(bloc), m_env(std::move(env)), m_onClose(std::move(onClose)),
      m_feedback(bloc.state()), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("ordersDetailPane"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The selection and configuration are stored before the signal is connected, so a first state
    // that changes neither causes no second build.
    m_selected = bloc.state().scope().selectedOrder();
    m_config = bloc.state().config;
    connect(&bloc, &BlocBase::stateChanged, this, &OrdersDetailPane::onState);
    rebuild();
    // The sections take the language and theme of the window the pane is placed in.
    followDetailEnvironment(this, [this] {
        if (m_body)
            m_body->setContext(context());
    });
}

DetailContext OrdersDetailPane::context() const
{
    DetailContext ctx = detailContextFor(this, true);
    ctx.env = m_env;
    return ctx;
}

// The feedback watch sees each state, whether or not the order changed. A changed flow goes to the
// present body first; if the selection changes too, rebuild() gives any new body the watch's flow.
void OrdersDetailPane::onState()
{
    const OrdersState& s = m_bloc.state();
    const DatasetScope& scope = s.scope();
    const bool flowChanged = m_feedback.update(this, s);
    if (flowChanged && m_body)
        m_body->setFlow(scope.action);
    OrderPtr selected = scope.selectedOrder();
    // The pointers are compared, not the contents: a fresh copy of the same order counts as a
    // change, while a state that keeps the same objects causes no redraw.
    if (selected != m_selected || s.config != m_config) {
        m_selected = std::move(selected);
        m_config = s.config;
        rebuild();
    }
}

// Ends in one of three ways: the placeholder, the present body with newer data, or a new body.
// m_builds counts all three, so a pane that opens with nothing selected already stands at 1.
void OrdersDetailPane::rebuild()
{
    ++m_builds;
    if (!m_selected) {
        if (m_body) {
            m_body->hide();
            m_body->setParent(nullptr);
            m_body->deleteLater();
            // A QPointer clears itself only on destruction, which deleteLater() postpones. Without
            // this reset body() would go on returning the discarded body for a while.
            m_body = nullptr;
        }
        if (!m_empty) {
            m_empty = new EmptyDetail;
            m_layout->addWidget(m_empty);
        }
        return;
    }
    if (m_empty) {
        m_empty->hide();
        m_empty->setParent(nullptr);
        m_empty->deleteLater();
        m_empty = nullptr;
    }
    // Type and id must both match, so an order and a sub-order sharing an id are kept apart. On a
    // match the check and the ticks survive; otherwise they start over with the new body.
    if (m_body && m_body->order()->type == m_selected->type && m_body->order()->id == m_selected->id) {
        m_body->setOrder(m_selected, m_config);
        return;
    }
    if (m_body) {
        m_body->hide();
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    m_body = new OrderDetailBody(m_bloc, m_selected, m_config, m_onClose, context());
    // A new body starts idle, so one opened while an operation is running has to be told about it.
    m_body->setFlow(m_feedback.flow());
    m_layout->addWidget(m_body);
}

} // namespace tavrin::orders
