/*
 * Builds the details screen of one order or sub-order from the bloc's selection, with the page's
 * arguments as fallback. onState() compares the new state with the copy in m_built and calls
 * rebuild() only for a changed selection or a successful customer notification for its order.
 * rebuild() resolves m_shown first, since the cards read it, then replaces the content with a
 * failure and retry, a spinner, an empty frame, the finished summary or the working view.
 * m_notified and the beat members outlast a rebuild, and takeOver() carries them to a page that
 * replaces this one.
 */
#include "features/delivery/view/page/order_details_page.h"

#include "core/routing/navigator.h"
#include "core/utils/json_reader.h"
#include "core/utils/layout/theme.h"
#include "core/utils/widgets/app_bar/compact_app_bar.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"
#include "core/utils/widgets/cards/app_section_card.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/app_spinner.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/decorations/decorative_painters.h"
#include "core/utils/layout/app_tween.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/delivery/view/cards/delivery_order_cards.h"
#include "features/delivery/view/components/delivery_status_style.h"
#include "features/delivery/view/detail/finished_order_summary.h"
#include "features/delivery/view/list/delivery_list_model.h"
#include "features/delivery/view/page/detail_page_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin::delivery {

namespace {

using E = OrdersDeliveryEvent;

using ui::tx;

// The order shown and the sub-order shown, each on its own: the selection first, then the
// arguments.
ShownDetail resolveShown(const OrdersDeliveryState& s, const std::optional<OrderDetailsPageArgs>& args)
{
    // The selection holds an order or a sub-order, so it fills one half at most and the arguments
    // may fill the other. With sub-order 7 selected and arguments of order 3 and sub-order 5, the
    // result is order 3 with sub-order 7.
    ShownDetail shown;
    if (s.selectedOrder) {
        if (const auto* o = std::get_if<Order>(&*s.selectedOrder))
            shown.order = *o;
        if (const auto* sub = std::get_if<SubOrder>(&*s.selectedOrder))
            shown.subOrder = *sub;
    }
    if (!shown.order && args && args->order)
        shown.order = args->order;
    if (!shown.subOrder && args && args->subOrder)
        shown.subOrder = args->subOrder;
    return shown;
}

bool finishedTest(const ShownDetail& d)
{
    // The sub-order decides when both are present: a finished sub-order gives the summary even if
    // its order still has work left.
    if (d.subOrder)
        return d.subOrder->hasNoAction();
    if (d.order)
        return d.order->hasNoAction();
    return false;
}

} // namespace

OrderDetailsPage::OrderDetailsPage(std::shared_ptr<OrdersDeliveryBloc> bloc, DeliveryPageServices services,
                                   std::optional<OrderDetailsPageArgs> args, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)), m_services(std::move(services)), m_args(std::move(args))
{
    setObjectName(QStringLiteral("orderDetailsPage"));
    m_outer = gradientSurface(this);
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &OrderDetailsPage::onState);
    rebuild();
}

void OrderDetailsPage::takeOver(const OrderDetailsPage& replaced)
{
    // True only if both pages show the same entry at the same update time but started their beat
    // at different moments. If the flags agree too, there is nothing to carry over and the rebuild
    // is spared.
    const bool sameBeat = replaced.m_beatKey == m_beatKey && replaced.m_beatEpoch != m_beatEpoch;
    if (m_notified == replaced.m_notified && !sameBeat)
        return;
    m_notified = replaced.m_notified;
    // The same entry keeps its banners' beat across the switch.
    if (sameBeat)
        m_beatEpoch = replaced.m_beatEpoch;
    // The key has not changed, so rebuild() keeps the epoch just taken over and hands it to the
    // new banners.
    rebuild();
}

void OrderDetailsPage::onState()
{
    const OrdersDeliveryState& s = m_bloc->state();
    // Only the selection and its loading state are compared here. A change of the action alone
    // does not rebuild the page, apart from the notification case below.
    bool again = !m_built || !(m_built->selectedOrder == s.selectedOrder) || !(m_built->orderSelect == s.orderSelect);
    const bool actionChanged = m_built && !(m_built->action == s.action);
    if (actionChanged) {
        // The target is compared as text: order 42 reacts only to a finished action whose target
        // is "42". Checking m_notified limits the rebuild to the first success.
        const OperationFlow& a = s.action;
        // Only the notification this page's order asked for.
        if (a.isLoaded() && a.triggerOnDashboard && a.action == DeliveryAction::setOnTheWay && m_shown.order
            && a.target == QString::number(m_shown.order->id) && !m_notified) {
            m_notified = true;
            again = true;
        }
        // Stored even when no rebuild follows; otherwise the same action would count as changed
        // again at the next unrelated state change.
        m_built->action = s.action;
    }
    if (again)
        rebuild();
}

void OrderDetailsPage::rebuild()
{
    const OrdersDeliveryState& s = m_bloc->state();
    m_built = s;
    m_shown = resolveShown(s, m_args);
    m_finished = finishedTest(m_shown);
    m_banners.clear();
    m_facts.clear();
    m_spinner = false;
    m_items = false;
    m_summary = nullptr;
    m_retry = nullptr;
    m_bar = nullptr;
    // The retry button's callback can cause a state change while it is still running, so the old
    // content is hidden now and deleted only from the event loop.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    m_outer->addWidget(m_content);

    QString id;
    // An order is titled by its reference number, a sub-order alone by its id. If both are known
    // the order names the page.
    if (m_shown.order)
        id = m_shown.order->referenceNumber;
    else if (m_shown.subOrder)
        id = QString::number(m_shown.subOrder->id);
    m_title = (m_shown.order ? tx(this, "Order", "طلب") : tx(this, "Sub-Order", "طلب فرعي")) + QLatin1Char(' ') + hashed(id, this);
    // Another entry, or the same one changed, starts the banners' beat again.
    QString key = QStringLiteral("details-");
    // The order's id and update time go first here as well, so with both shown a change to the
    // sub-order alone does not restart the beat. Milliseconds keep two updates within one second
    // apart.
    if (m_shown.order)
        key += QString::number(m_shown.order->id) + QLatin1Char('-') + m_shown.order->updatedAt.toString(Qt::ISODateWithMs);
    else if (m_shown.subOrder)
        key += QString::number(m_shown.subOrder->id) + QLatin1Char('-') + m_shown.subOrder->updatedAt.toString(Qt::ISODateWithMs);
    // m_beatKey starts empty and the key has at least its prefix, so the first build always sets
    // the epoch. Later builds with the same key leave it, and the banner art carries on without a
    // jump.
    if (key != m_beatKey) {
        m_beatKey = key;
        m_beatEpoch = ui::motionClockMs(this);
    }
    const auto [body, inner] = detailPageFrame(m_content, m_title, m_services.timers);
    // The content's own layout, as opposed to the body inside the frame; the action bar is added
    // to it at the end. This depends on detailPageFrame() having given m_content a vertical box
    // layout.
    auto* col = qobject_cast<QVBoxLayout*>(m_content->layout());

    // The order of these branches matters: an error is not loaded either, so tested after the
    // spinner branch it would never be reached.
    if (s.orderSelect.kind == OrdersListState::Kind::error) {
        // A failed selection says why and offers another try, never a spinner for ever.
        auto* box = new QWidget(inner);
        auto* c = new QVBoxLayout(box);
        c->setContentsMargins(24, 48, 24, 24);
        const QString why = s.orderSelect.failure ? ui::kitEnv(this)->text(s.orderSelect.failure->exception.message()) : QString();
        auto* text = plainText(why, box);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        c->addWidget(text);
        auto* retry = new ui::AppActionButton(tx(this, "Re-try", "إعادة المحاولة"), box);
        retry->setButtonStyle(ui::AppButtonStyles::primary());
        retry->setObjectName(QStringLiteral("retrySelection"));
        // Resolved at the time of the press, not when the button was made, so it retries what is
        // selected now. The sub-order is preferred, and with neither at hand the lists are
        // requested instead.
        retry->setOnPressed([this] {
            const ShownDetail again = resolveShown(m_bloc->state(), m_args);
            if (again.subOrder)
                addEvent(*m_bloc, E::SelectOrder{OrderOrSub{*again.subOrder}});
            else if (again.order)
                addEvent(*m_bloc, E::SelectOrder{OrderOrSub{*again.order}});
            else
                addEvent(*m_bloc, E::ListActiveOrders{});
        });
        c->addWidget(retry, 0, Qt::AlignHCenter);
        body->addWidget(box);
        body->addStretch(1);
        m_retry = retry;
        return;
    }
    if (!s.orderSelect.isLoaded()) {
        m_spinner = true;
        body->addStretch(1);
        body->addWidget(new ui::AppSpinner(32, 3, {}, inner), 0, Qt::AlignCenter);
        body->addStretch(1);
        return;
    }
    // Past this point an order or a sub-order is present, which the summary and the cards of the
    // working view rely on when they dereference m_shown.
    if (m_shown.isEmpty()) {
        body->addStretch(1);
        return;
    }
    if (m_finished) {
        // Follows the same preference as finishedTest(), so the summary shows the entity that was
        // found finished.
        const OrderOrSub entity = m_shown.subOrder ? OrderOrSub{*m_shown.subOrder} : OrderOrSub{*m_shown.order};
        m_summary = new FinishedOrderSummary(entity, inner);
        body->addWidget(m_summary);
        return;
    }
    auto* working = new QWidget(inner);
    auto* w = new QVBoxLayout(working);
    w->setContentsMargins(16, 12, 16, 16);
    w->setSpacing(12);
    buildWorking(w);
    w->addStretch(1);
    body->addWidget(working);
    // The bar exists only in the working view; in the other branches actionBar() returns null. It
    // gets the notification flag as it stands now, which is why onState() rebuilds when that flag
    // flips.
    m_bar = new OrderDeliveryActionBar(m_shown.order, m_shown.subOrder, !m_notified, m_services.detailOverlays, m_content);
    col->addWidget(m_bar);
}

QWidget* OrderDetailsPage::banner(BannerArt::Kind art, const QString& message, const QString& action, std::function<void()> onAction)
{
    m_banners << message;
    auto* box = new OutlinedBox(OutlinedBox::Tone::info, m_content);
    box->setObjectName(QStringLiteral("detailBanner"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    // The art gets the page's epoch instead of a start time of its own, so a banner built again
    // stays in step with the one it replaces.
    row->addWidget(new BannerArt(art, m_beatEpoch, 44, box));
    auto* text = plainText(message, box);
    text->setWordWrap(true);
    ui::setLabelColor(text, box->ink());
    row->addWidget(text, 1);
    // An empty action makes a banner with text only, as for the wait at the pickup location; the
    // callback is then not used.
    if (!action.isEmpty()) {
        auto* b = new ui::AppActionButton(action, box);
        b->setAccessibleName(action);
        b->setObjectName(QStringLiteral("bannerAction"));
        b->setButtonStyle(ui::AppButtonStyles::primary());
        b->setOnPressed(std::move(onAction));
        row->addWidget(b);
    }
    return box;
}

void OrderDetailsPage::buildWorking(QVBoxLayout* col)
{
    const auto& order = m_shown.order;
    const auto& sub = m_shown.subOrder;
    // At most one banner is shown: this one needs the sub-order to be absent, and the two below
    // need it present with different statuses.
    if (!sub && order && order->wireStatus() != OrderStatus::onTheWay && !m_notified) {
        const qint64 id = order->id;
        const auto previous = order->status();
        // The id and previous status are copied into the callback, so a press sends the values the
        // banner was built with and doesn't depend on m_shown.
        col->addWidget(banner(BannerArt::Kind::driver, tx(this, "Heading out? Notify the customer.", "في طريقك؟ قم بإشعار العميل."), tx(this, "Notify", "إشعار"),
                              [this, id, previous] { addEvent(*m_bloc, E::SetOnTheWay{id, previous}); }));
    }
    if (sub && sub->wireStatus() == OrderStatus::readyForPickup)
        col->addWidget(banner(BannerArt::Kind::qrScan, tx(this, "Arrived to the pick-up point?", "هل وصلت إلى نقطة الاستلام؟"), tx(this, "Pickup order", "استلام الطلب"),
                              [this] {
                                  if (auto* nav = Navigator::of(this))
                                      nav->push(AppRoute::ordersDeliveryScan, true);
                              }));
    if (sub && sub->wireStatus() == OrderStatus::processing)
        col->addWidget(banner(BannerArt::Kind::hourglass, tx(this, "Waiting for the pickup location to prepare the order", "جارٍ تجهيز الطلب في موقع الاستلام"),
                              QString(), nullptr));
    col->addWidget(routeCard());
    col->addWidget(sectionDivider(tx(this, "Order Details", "تفاصيل الطلب"), m_content));
    // A sub-order shows its items and nothing more, even when its order is known. Below this
    // return the order must be present, because rebuild() has ruled out the empty case.
    if (sub) {
        col->addWidget(itemsBlock(sub->items));
        return;
    }
    // No collect callback is passed, unlike on the on-site page when payment is collectible there.
    col->addWidget(new OrderPaymentCard(*order, false, nullptr, m_content));
    col->addWidget(new CustomerContactCard(order->customer.name, order->customer.phoneNumber, true, order->isOnSite(),
                                           m_services.contact, m_content));
    col->addWidget(factsCard());
    if (!order->items.isEmpty())
        col->addWidget(itemsBlock(order->items));
}

QWidget* OrderDetailsPage::routeCard()
{
    // The order comes first here, although the banners and items above prefer the sub-order. With
    // both present the card therefore shows the order's route and status.
    const Shipping& shipping = m_shown.order ? m_shown.order->shipping : m_shown.subOrder->shipping;
    const QJsonObject& status = m_shown.order ? m_shown.order->localizedStatus : m_shown.subOrder->localizedStatus;
    const QString language = ui::kitEnv(this)->languageCode();
    auto* card = new OutlinedBox(OutlinedBox::Tone::outline, m_content);
    card->setObjectName(QStringLiteral("routeCard"));
    // A fifth of the window's height but at least 120: a window of 1000 gives 200, one of 500
    // would give 100 and is raised to 120. Measured at build time, so a resized window counts only
    // from the next rebuild.
    card->setMinimumHeight(std::max(120, (window() ? window()->height() : 600) / 5));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    // The pickup with the status beside its name, then the drop-off, on a timeline.
    DeliveryStop from{ui::Glyph::chevronDown, ui::AppIcon::none, tx(this, "Source Location", "الموقع المصدر"), pickupName(shipping, language),
                      addressText(shipping.pickupLocation.address, language), {}, statusChipOf(status, true, card), 1};
    DeliveryStop to{ui::Glyph::pin, ui::AppIcon::none, tx(this, "Destination Location", "الموقع المستلم"), dropoffName(shipping, language),
                    addressText(shipping.dropoffLocation.address, language), {}, nullptr, 1};
    col->addWidget(new DeliveryPointsTimeline({from, to}, card));
    return card;
}

QWidget* OrderDetailsPage::factsCard()
{
    // Needs an order; buildWorking() calls this only after its sub-order branch has returned.
    const Order& o = *m_shown.order;
    const bool ar = showsArabic(this);
    QList<std::pair<QString, QWidget*>> fields;
    ui::AppStatusChip::Options chip;
    chip.color = viewScheme(this).primary;
    fields.append({tx(this, "Order Type", "نوع الطلب"),
                   new ui::AppStatusChip(shippingMethodLabel(shippingMethodFromWire(o.shippingMethod), ar), chip, m_content)});
    fields.append({tx(this, "Total Amount", "الإجمالي"), new ui::SarPrice(o.totalPrice, std::nullopt, m_content)});
    const QString method = json::toText(o.localizedPaymentMethod.value(ui::kitEnv(this)->languageCode())).value_or(QString());
    fields.append({tx(this, "Payment Method", "طريقة الدفع"), plainText(method.isEmpty() ? QStringLiteral("—") : method, m_content)});
    // The countdown needs a clock and timers as well as a period. If one is missing, both period
    // rows are left out and the card has three fields instead of five.
    if (o.deliveryPeriod && m_services.clock && m_services.timers) {
        fields.append({tx(this, "Time Left", "الوقت المتبقي"),
                       new DeliveryTimeLeftPill(*o.deliveryPeriod, *m_services.clock, *m_services.timers, m_content)});
        fields.append({tx(this, "Delivery Period", "فترة التوصيل"), plainText(o.deliveryPeriod->display, m_content)});
    }
    // The labels are taken from the finished field list, so factLabels() matches the card in
    // content and order.
    for (const auto& f : fields)
        m_facts << f.first;
    QWidget* grid = twoColumnFields(fields, m_content);
    ui::SectionCardOptions opts;
    opts.bodyPadding = QMarginsF(16, 14, 16, 14);
    auto* card = new ui::AppSectionCard(grid, opts, m_content);
    card->setObjectName(QStringLiteral("orderFacts"));
    return card;
}

QWidget* OrderDetailsPage::itemsBlock(const QList<Item>& items)
{
    // Set even for an empty list: a sub-order without items still gets this block, while
    // buildWorking() skips it for an order without items.
    m_items = true;
    auto* box = new QWidget(m_content);
    auto* c = new QVBoxLayout(box);
    c->setContentsMargins(0, 0, 0, 0);
    c->addWidget(plainText(tx(this, "Order Items", "عناصر الطلب"), box));
    c->addWidget(new ItemsList(items, box));
    return box;
}

} // namespace tavrin::delivery
