/*
 * Turns one scanned text into one delivery event and holds back further codes until that event has
 * its outcome. A code goes from onCode through scanEventFor, which picks the event from the
 * container's current lists, and startedBy, which notes its action and target, and then to the
 * container. The answer returns as a state change: onState matches it against the note and starts
 * a timer, whose timeout runs rearm to take the next code or close the page. m_armed is the gate
 * and m_waiting the note, so both must be set before the event is sent.
 */
#include "features/delivery/view/scan/scan_order_page.h"

#include "core/routing/navigator.h"
#include "core/time/clock.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"

namespace tavrin::delivery {

namespace {

using E = OrdersDeliveryEvent;

// Walks the entries of both lists, with-action first, until `visit` answers true.
template <class Visit>
void walkLists(const OrdersDeliveryState& s, Visit visit)
{
    for (const BaseOrders* list : {&s.ordersWithAction, &s.ordersWithoutAction})
        for (const BaseOrder& entry : *list)
            if (visit(entry))
                return;
}

// The sub-order is copied out, so the result does not depend on the state's lists. An id listed
// twice gives the entry with action, because that list is walked first.
std::optional<SubOrder> findSub(const OrdersDeliveryState& s, qint64 id)
{
    std::optional<SubOrder> found;
    walkLists(s, [&](const BaseOrder& entry) {
        const QList<SubOrder>& subs = std::holds_alternative<Order>(entry) ? std::get<Order>(entry).subOrders
                                                                          : std::get<SubGroup>(entry).orders;
        for (const SubOrder& sub : subs)
            if (sub.id == id) {
                found = sub;
                return true;
            }
        return false;
    });
    return found;
}

// Unknown parents count as on-site: only a listed order of another method says otherwise.
bool belongsOnSite(const OrdersDeliveryState& s, qint64 id, const std::optional<SubOrder>& sub)
{
    bool onSite = true;
    walkLists(s, [&](const BaseOrder& entry) {
        const auto* order = std::get_if<Order>(&entry);
        if (!order)
            return false;
        // A sub-order found in a SubGroup has no parent beside it, so the parent is sought by
        // reference number as well as by the ids an order holds. The first order that matches
        // decides.
        const bool byReference = sub && order->referenceNumber == sub->orderReferenceNumber;
        const bool holds = std::ranges::any_of(order->subOrders, [id](const SubOrder& x) { return x.id == id; });
        if (!byReference && !holds)
            return false;
        onSite = order->isOnSite();
        return true;
    });
    return onSite;
}

} // namespace

OrdersDeliveryEvent::Variant scanEventFor(const OrdersDeliveryState& s, const QString& scanned)
{
    const ScannedCode code = classifyScan(scanned);
    if (code.kind != ScannedKind::subOrder || !code.id)
        return E::ScanOrder{code.raw};
    const std::optional<SubOrder> sub = findSub(s, *code.id);
    // Sub-order 42 assigned to the driver and ready to scan sends ScanSubOrder with the raw text.
    // If 42 is unlisted, someone else's or not ready, AssignPartialOrder is sent with the number
    // 42 instead.
    if (sub && sub->isAssignedToYou && sub->isScanOrder())
        return E::ScanSubOrder{code.raw};
    return E::AssignPartialOrder{*code.id, belongsOnSite(s, *code.id, sub)};
}

// Each target must be the same text the container gives runOp for that event, or owns() never
// matches and the page stays disarmed. The takeover id is therefore written with QString::number
// on both sides. Other events give no action and an empty target.
StartedAction startedBy(const OrdersDeliveryEvent::Variant& event)
{
    if (const auto* e = std::get_if<E::ScanOrder>(&event))
        return {DeliveryAction::scanOrder, e->orderId};
    if (const auto* e = std::get_if<E::ScanSubOrder>(&event))
        return {DeliveryAction::scanSubOrder, e->orderId};
    if (const auto* e = std::get_if<E::AssignPartialOrder>(&event))
        return {DeliveryAction::assignSubOrder, QString::number(e->orderId)};
    return {};
}

ScanOrderPage::ScanOrderPage(std::shared_ptr<OrdersDeliveryBloc> bloc, std::shared_ptr<scanning::CameraController> camera,
                             TimerFactory& timers, bool closeAfterScan, CameraPageServices services, QWidget* parent)
    : DeliveryCameraPage(std::move(camera), ui::tx(parent, "Scan Order", "امسح الطلب"),
                         ui::tx(parent, "Place a Barcode Inside the Viewfinder\nRectangle to Scan it",
                                "ضع الباركود داخل إطار الماسح الضوئي \nوانتظر حتى يتم التعرف عليه."),
                         std::move(services),
                         {ui::tx(parent, "Enter code manually", "إدخال الرمز يدويًا"),
                          ui::tx(parent, "Order or sub-order code", "رمز الطلب أو الطلب الفرعي"), ui::tx(parent, "Confirm", "تأكيد")},
                         parent),
      m_bloc(std::move(bloc)), m_closeAfterScan(closeAfterScan), m_rearm(timers.create())
{
    if (!m_bloc)
        throw std::logic_error("the scan page needs the delivery container");
    setObjectName(QStringLiteral("deliveryScanPage"));
    // The container is shared, so its state may still hold an earlier outcome; starting from it
    // keeps that outcome from counting as a change.
    m_lastAction = m_bloc->state().action;
    closeButton()->setObjectName(QStringLiteral("scanClose"));
    connect(closeButton(), &QAbstractButton::clicked, this, [this] {
        if (!m_closeAfterScan) {
            // Reset once the page is gone, so the lists behind it show their idle state.
            std::weak_ptr<OrdersDeliveryBloc> weak = m_bloc;
            // The queued call holds only a weak pointer, so it does not keep the container alive.
            QMetaObject::invokeMethod(m_bloc.get(), [weak] {
                if (auto b = weak.lock())
                    addEvent(*b, E::ReInitialize{});
            }, Qt::QueuedConnection);
        }
        if (auto* nav = Navigator::of(this))
            nav->pop();
    });
    m_rearm->setSingleShot(true);
    connect(m_rearm.get(), &Timer::timeout, this, [this] { rearm(); });
    connect(m_bloc.get(), &BlocBase::stateChanged, this, [this] { onState(); });
    place();
}

// Disconnected here because QObject would do it only after the members onState reads are
// destroyed.
ScanOrderPage::~ScanOrderPage() { disconnect(m_bloc.get(), nullptr, this, nullptr); }

void ScanOrderPage::onCode(const QString& text)
{
    if (!m_armed)
        return;
    // Disarmed before sending, so a second code read while the first is being handled is dropped.
    m_armed = false;
    const OrdersDeliveryEvent::Variant event = scanEventFor(m_bloc->state(), text);
    m_waiting = startedBy(event);
    addEvent(*m_bloc, event);
}

void ScanOrderPage::onState()
{
    const OperationFlow& action = m_bloc->state().action;
    // List and wallet changes also raise stateChanged; only a changed action matters here.
    if (action == m_lastAction)
        return;
    m_lastAction = action;
    if (!m_waiting || !action.isFinished() || !m_waiting->owns(action))
        return;
    m_waiting.reset();
    m_rearm->start(kRearmMs);
}

void ScanOrderPage::rearm()
{
    if (m_closeAfterScan) {
        addEvent(*m_bloc, E::ReInitialize{});
        // With no page to go back to, control falls through and the scanner is armed again. After
        // a pop it stays disarmed, so a late code sends nothing.
        if (auto* nav = Navigator::of(this); nav && nav->canPop()) {
            nav->pop();
            return;
        }
    }
    m_armed = true;
}

} // namespace tavrin::delivery
