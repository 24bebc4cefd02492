/*
 * Builds the screen of one on-site order from the bloc's state and sends the driver's taps back as
 * events. A state change enters through onState(), which drops those that touch neither the order
 * lists nor the action, then runs react() for side effects and rebuild() for the widgets.
 * rebuild() discards the old content and makes it anew from m_shown, so what must outlast it, such
 * as m_completing and m_prompted, lives in members it leaves alone. Without a route order the
 * constructor stops before connecting to the bloc, since react() and rebuild() rely on m_route
 * being set.
 */
#include "features/delivery/view/page/on_site_order_page.h"

#include "core/routing/navigator.h"
#include "core/utils/json_reader.h"
#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/pull_to_refresh.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/delivery/view/cards/delivery_order_cards.h"
#include "features/delivery/view/components/delivery_status_style.h"
#include "features/delivery/view/list/delivery_list_model.h"
#include "features/delivery/view/page/detail_page_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin::delivery {

namespace {

using E = OrdersDeliveryEvent;
using ui::tx;

// The progress count and the automatic payment prompt both use this test, so they agree on what
// counts as complete.
bool isComplete(const SubOrder& s) { return s.wireStatus() == OrderStatus::complete; }

// Takes the list by value, so sorting leaves the caller's order untouched. Ids 30, 10, 20 come
// back as 10, 20, 30, whatever order the bloc's list had.
QList<SubOrder> byId(QList<SubOrder> subs)
{
    std::sort(subs.begin(), subs.end(), [](const SubOrder& a, const SubOrder& b) { return a.id < b.id; });
    return subs;
}

// The lists' current copy of the order of that reference, sub-order groups skipped.
std::optional<Order> currentCopy(const OrdersDeliveryState& s, const QString& reference)
{
    // The list with actions is searched first, so its copy wins if the reference is in both. The
    // result is a copy and stays valid after the bloc moves to another state.
    for (const BaseOrders* list : {&s.ordersWithAction, &s.ordersWithoutAction})
        for (const BaseOrder& entry : *list)
            if (const auto* o = std::get_if<Order>(&entry); o && o->referenceNumber == reference)
                return *o;
    // Having left both lists is not an error: react() and rebuild() then fall back to the route's
    // copy.
    return std::nullopt;
}

// n equal rounded bars, the first `done` in the primary colour.
class ProgressBars : public QWidget {
public:
    ProgressBars(QList<bool> filled, QColor on, QColor off, QWidget* parent)
        : QWidget(parent), m_filled(std::move(filled)), m_on(std::move(on)), m_off(std::move(off))
    {
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Also keeps a size of zero out of the division below.
        if (m_filled.isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal gap = 4;
        // The gaps lie only between bars, one fewer than the bars. Three bars in a width of 308
        // leave 308 - 2 * 4 = 300, so 100 for one bar.
        const qreal w = (width() - gap * (m_filled.size() - 1)) / m_filled.size();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (int i = 0; i < m_filled.size(); ++i) {
            // The painter does not mirror its coordinates for a right-to-left layout, so the
            // position is worked out here. With width 308 and bars of 100, left to right starts at
            // 0, 104, 208 and right to left at 208, 104, 0, so filling begins at the reading edge.
            const qreal x = rtl ? width() - (i + 1) * w - i * gap : i * (w + gap);
            QPainterPath path;
            // The radius is half the fixed height of 6, which rounds the ends into half circles;
            // change the two together.
            path.addRoundedRect(QRectF(x, 0, w, height()), 3, 3);
            p.fillPath(path, m_filled[i] ? m_on : m_off);
        }
    }

private:
    QList<bool> m_filled;
    QColor m_on;
    QColor m_off;
};

} // namespace

OnSiteOrderPage::OnSiteOrderPage(std::shared_ptr<OrdersDeliveryBloc> bloc, DeliveryPageServices services,
                                 std::optional<Order> order, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_services(std::move(services)), m_route(std::move(order))
{
    setObjectName(QStringLiteral("onSiteOrderPage"));
    if (!m_route)
        return;
    m_outer = gradientSurface(this);
    // Records what the first build is based on, so onState() has something to compare the next
    // state with.
    m_seen = m_bloc->state();
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &OnSiteOrderPage::onState);
    rebuild();
    // An order that is already complete and unpaid when the page opens may bring no state change,
    // so the check for the payment prompt has to run once here.
    react();
}

void OnSiteOrderPage::refresh() { addEvent(*m_bloc, E::ListActiveOrders{}); }

void OnSiteOrderPage::onState()
{
    const OrdersDeliveryState& s = m_bloc->state();
    // A change elsewhere in the state, such as the filters, ends here and does not cost a full
    // rebuild of the widgets.
    if (m_seen && m_seen->ordersWithAction == s.ordersWithAction && m_seen->ordersWithoutAction == s.ordersWithoutAction
        && m_seen->action == s.action)
        return;
    m_seen = s;
    // react() goes first because it clears m_completing after a finished action, and rebuild()
    // reads that member for the cards.
    react();
    rebuild();
}

void OnSiteOrderPage::react()
{
    const OrdersDeliveryState& s = m_bloc->state();
    if (m_completing && s.action.isFinished())
        m_completing.reset();
    const Order order = currentCopy(s, m_route->referenceNumber).value_or(*m_route);
    const bool paid = order.payment && order.payment->isPaid;
    // The empty check is needed because all_of is true for an empty list: an order still waiting
    // for its sub-orders would otherwise count as complete. A loading action only postpones the
    // prompt, as the next change of the action comes through here again.
    if (order.subOrders.isEmpty() || !std::all_of(order.subOrders.begin(), order.subOrders.end(), isComplete) || paid
        || m_prompted || s.action.isLoading())
        return;
    // Set before the timer fires, so a second state change in the meantime cannot queue a second
    // prompt.
    m_prompted = true;
    // After this frame, and only while the page is still there.
    QTimer::singleShot(0, this, [this, order] {
        // Works on the captured copy, the order that passed the checks above, even if a rebuild
        // has replaced m_shown since.
        if (m_services.detailOverlays.collectPayment)
            m_services.detailOverlays.collectPayment(this, order);
    });
}

void OnSiteOrderPage::rebuild()
{
    m_shown = currentCopy(m_bloc->state(), m_route->referenceNumber).value_or(*m_route);
    m_summary = nullptr;
    m_payment = nullptr;
    m_cards.clear();
    m_cardIds.clear();
    m_headers.clear();
    m_segments.clear();
    m_progressText.clear();
    m_waiting = false;
    // A tap on a sub-order card can lead here through completeSub(), while that card's callback is
    // still running. deleteLater() keeps the card alive until control is back in the event loop;
    // hiding the old content stops it from showing beside the new one until then.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    m_outer->addWidget(m_content);
    m_title = tx(this, "Order", "طلب") + QLatin1Char(' ') + hashed(m_route->referenceNumber, this);
    const auto [body, inner] = detailPageFrame(m_content, m_title, m_services.timers);
    if (auto* scroll = m_content->findChild<QScrollArea*>())
        new ui::PullToRefresh(scroll, {[this] { refresh(); }});

    // The finished view returns early, so m_payment stays null and the card, header and progress
    // lists stay empty.
    if (m_shown->hasNoAction()) {
        m_summary = new FinishedOrderSummary(OrderOrSub{*m_shown}, inner);
        body->addWidget(m_summary);
        return;
    }
    auto* working = new QWidget(inner);
    auto* w = new QVBoxLayout(working);
    w->setContentsMargins(16, 12, 16, 16);
    w->setSpacing(12);
    buildWorking(w);
    w->addSpacing(24);
    w->addStretch(1);
    body->addWidget(working);
}

void OnSiteOrderPage::buildWorking(QVBoxLayout* col)
{
    const Order& o = *m_shown;
    col->addWidget(new CustomerContactCard(o.customer.name, o.customer.phoneNumber, true, o.isOnSite(), m_services.contact, m_content));
    col->addWidget(moreInfoCard());
    std::function<void()> collect;
    // For an order whose payment can't be collected the callback stays empty, and the card is
    // given nothing to call.
    if (o.isPaymentCollectible())
        collect = [this] { collectPayment(); };
    m_payment = new OrderPaymentCard(o, true, std::move(collect), m_content);
    col->addWidget(m_payment);

    col->addWidget(sectionDivider(tx(this, "Sub Orders", "الطلبات الفرعية"), m_content));

    const QList<SubOrder> subs = byId(o.subOrders);
    // Returns before progressRow(), so the progress text and segments stay empty while m_waiting
    // is set.
    if (subs.isEmpty()) {
        m_waiting = true;
        auto* box = new QWidget(m_content);
        auto* c = new QVBoxLayout(box);
        c->setContentsMargins(0, 16, 0, 16);
        c->addWidget(new ui::AppSpinner(20, 2, {}, box), 0, Qt::AlignHCenter);
        auto* text = plainText(tx(this, "Waiting for the pickup location to prepare the order", "جارٍ تجهيز الطلب في موقع الاستلام"), box);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        c->addWidget(text);
        col->addWidget(box);
        return;
    }
    col->addWidget(progressRow(subs));
    addSubOrders(col, subs);
}

QWidget* OnSiteOrderPage::moreInfoCard()
{
    const Order& o = *m_shown;
    const QString language = ui::kitEnv(this)->languageCode();
    const bool ar = showsArabic(this);
    const OrderStatusStyle style = statusStyle(language, localized(o.localizedStatus, language), statusText(o.localizedStatus));
    ui::AppStatusChip::Options status;
    status.color = style.color;
    ui::AppStatusChip::Options kind;
    kind.color = viewScheme(this).primary;
    const QString method = json::toText(o.localizedPaymentMethod.value(language)).value_or(QString());
    QWidget* grid = twoColumnFields(
        {{tx(this, "Status", "الحالة"), new ui::AppStatusChip(style.label, status, m_content)},
         {tx(this, "Order Type", "نوع الطلب"),
          new ui::AppStatusChip(shippingMethodLabel(shippingMethodFromWire(o.shippingMethod), ar), kind, m_content)},
         {tx(this, "Total Amount", "الإجمالي"), new ui::SarPrice(o.totalPrice, std::nullopt, m_content)},
         {tx(this, "Payment Method", "طريقة الدفع"), plainText(method.isEmpty() ? QStringLiteral("—") : method, m_content)}},
        m_content);
    ui::SectionCardOptions opts;
    opts.bodyPadding = QMarginsF(16, 14, 16, 14);
    auto* card = new ui::AppSectionCard(grid, opts, m_content);
    card->setObjectName(QStringLiteral("onSiteMoreInfo"));
    return card;
}

QWidget* OnSiteOrderPage::progressRow(const QList<SubOrder>& subs)
{
    // The segments show how many are complete, not which ones. With the second and fourth of five
    // complete, done is 2: the first two bars are filled and the text is "2 / 5".
    const auto done = std::count_if(subs.begin(), subs.end(), isComplete);
    for (qsizetype i = 0; i < subs.size(); ++i)
        m_segments << (i < done);
    m_progressText = QString::number(done) + QStringLiteral(" / ") + QString::number(subs.size());
    auto* row = new QWidget(m_content);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    const ui::ColorScheme& scheme = viewScheme(this);
    h->addWidget(new ProgressBars(m_segments, scheme.primary, scheme.outlineVariant, row), 1);
    auto* text = plainText(m_progressText, row);
    text->setObjectName(QStringLiteral("subOrdersProgress"));
    h->addWidget(text);
    return row;
}

void OnSiteOrderPage::addSubOrders(QVBoxLayout* col, const QList<SubOrder>& subs)
{
    // Both conditions are needed to mark a card as busy: an action must be loading and it must
    // have been started from this very sub-order.
    const bool loading = m_bloc->state().action.isLoading();
    const auto card = [&](const SubOrder& sub) {
        auto* c = new SubOrderActionCard(sub, [this, sub] { scan(sub); }, [this, sub] { completeSub(sub); },
                                         loading && m_completing == sub.id, m_content);
        m_cards << c;
        m_cardIds << sub.id;
        col->addWidget(c);
    };
    const auto header = [&](const QString& text) {
        m_headers << text;
        auto* l = plainText(text, m_content);
        ui::setLabelColor(l, viewScheme(this).onSurfaceVariant);
        col->addWidget(l);
    };
    QList<SubOrder> own, others;
    for (const SubOrder& s : subs)
        (s.isAssignedToYou ? own : others).append(s);
    // Headers appear only when both groups have entries. With a single group the cards follow in
    // id order, without actionableFirst(). Two own and three other sub-orders give headers ending
    // in "· 2" and "· 3".
    if (own.isEmpty() || others.isEmpty()) {
        for (const SubOrder& s : subs)
            card(s);
        return;
    }
    header(tx(this, "Your orders", "طلباتك") + QStringLiteral(" · ") + QString::number(own.size()));
    for (const SubOrder& s : actionableFirst(own))
        card(s);
    col->addSpacing(12);
    header(tx(this, "Other drivers", "سائقون آخرون") + QStringLiteral(" · ") + QString::number(others.size()));
    for (const SubOrder& s : others)
        card(s);
}

void OnSiteOrderPage::scan(const SubOrder& sub)
{
    // The selection is sent before the scan route is opened, because the route itself is not told
    // which sub-order is meant.
    addEvent(*m_bloc, E::SelectOrder{OrderOrSub{sub}});
    if (auto* nav = Navigator::of(this))
        nav->push(AppRoute::ordersDeliveryScan, true);
}

void OnSiteOrderPage::completeSub(const SubOrder& sub)
{
    // Set before the upload event goes out, so that the rebuild for the loading state can tell
    // which card to mark. react() clears it when the action finishes.
    m_completing = sub.id;
    rebuild();
    OrderUploadPodParams params;
    params.id = sub.id;
    addEvent(*m_bloc, E::UploadPartialOrderPod{params, sub.status(), false});
}

void OnSiteOrderPage::collectPayment()
{
    // Opening the collection by hand uses up the automatic prompt, so react() won't open it again
    // on this visit. The button itself is not limited by the flag.
    m_prompted = true;
    if (m_services.detailOverlays.collectPayment)
        m_services.detailOverlays.collectPayment(this, *m_shown);
}

} // namespace tavrin::delivery
