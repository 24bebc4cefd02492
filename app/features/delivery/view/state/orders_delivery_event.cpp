/*
 * Turns events into text of the form `OrdersDeliveryEvent.name(field: value, ...)`. One visitor
 * has an overload for each event type, and both the events' own `toString()` and the free function
 * for the variant go through it, so an event reads the same either way. Small helpers write the
 * flags, optional texts and orders, and one helper joins the fields inside the parentheses. The
 * typed search and the codes pass through a hiding or masking call before they enter the text.
 */
#include "features/delivery/view/state/orders_delivery_event.h"

#include "core/state/hidden_text.h"

#include <QJsonDocument>
#include <QStringList>

namespace tavrin::delivery {

namespace {

using E = OrdersDeliveryEvent;

QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
// No value prints as null, while an empty text prints as nothing after the label, so the two can
// be told apart.
QString opt(const std::optional<QString>& t) { return t ? *t : QStringLiteral("null"); }
// The one lambda serves whichever kind the entry holds, so each alternative of `OrderOrSub` needs
// a `toString()`.
QString entry(const OrderOrSub& e)
{
    return std::visit([](const auto& v) { return v.toString(); }, e);
}

// Builds the common form: name `scanOrder` with the field `orderId: 12` gives
// `OrdersDeliveryEvent.scanOrder(orderId: 12)`, and no fields give empty parentheses.
QString named(const char* name, const QStringList& fields = {})
{
    // Both places are filled by one `arg` call. With two chained calls, a `%1` or `%2` inside a
    // field's own text could be taken for a place to fill.
    return QStringLiteral("OrdersDeliveryEvent.%1(%2)").arg(QLatin1String(name), fields.join(QStringLiteral(", ")));
}

// `std::visit` needs a call that fits each alternative, so an event added to the variant without
// an overload here does not compile.
struct Text {
    QString operator()(const E::Initialize& e) const
    {
        // The targets are joined first and set in brackets, so an empty list prints as `target:
        // []`.
        QStringList targets;
        for (OrderTarget t : e.target)
            targets << delivery::toString(t);
        return named("initialize", {QStringLiteral("showLoading: ") + flag(e.showLoading),
                                    QStringLiteral("target: [%1]").arg(targets.join(QStringLiteral(", ")))});
    }
    QString operator()(const E::ListActiveOrders&) const { return named("listActiveOrders"); }
    // The query goes through `hiddenText`; adding `e.query` directly would put the typed search in
    // the text.
    QString operator()(const E::SearchOrder& e) const { return named("searchOrder", {QStringLiteral("query: ") + hiddenText(e.query)}); }
    QString operator()(const E::ReturnLocalList&) const { return named("returnLocalList"); }
    QString operator()(const E::RealTime& e) const
    {
        // `type` is already text here and is added as it came; in `ApplyOrderChange` it is an enum
        // and needs `toString` first.
        return named("realTime", {QStringLiteral("oldStatus: ") + opt(e.oldStatus), QStringLiteral("orderWithAction: ") + flag(e.orderWithAction),
                                  QStringLiteral("order: ") + entry(e.order), QStringLiteral("type: ") + e.type});
    }
    QString operator()(const E::ApplyOrderChange& e) const
    {
        return named("applyOrderChange", {QStringLiteral("order: ") + entry(e.order), QStringLiteral("type: ") + delivery::toString(e.type),
                                          QStringLiteral("oldStatus: ") + opt(e.oldStatus),
                                          QStringLiteral("orderWithAction: ") + flag(e.orderWithAction)});
    }
    QString operator()(const E::SelectOrder& e) const
    {
        // The optional is tested before it is read: without an order the text says null.
        return named("selectOrder", {QStringLiteral("order: ") + (e.order ? entry(*e.order) : QStringLiteral("null"))});
    }
    QString operator()(const E::FilteredStatus& e) const
    {
        // `toJson` gives UTF-8 bytes, hence `fromUtf8`. The compact form has no line breaks or
        // indentation, so the event stays on one line.
        return named("filteredStatus", {QStringLiteral("status: ") + QString::fromUtf8(QJsonDocument(e.status).toJson(QJsonDocument::Compact)),
                                        QStringLiteral("isLoad: ") + flag(e.isLoad)});
    }
    QString operator()(const E::ApplyFilters& e) const { return named("applyFilters", {QStringLiteral("filters: ") + e.filters.toString()}); }
    QString operator()(const E::ScanOrder& e) const { return named("scanOrder", {QStringLiteral("orderId: ") + e.orderId}); }
    QString operator()(const E::AssignPartialOrder& e) const
    {
        // The id is a number here, so `arg` formats it; the scan events carry text and simply add
        // it.
        return named("assignPartialOrder", {QStringLiteral("orderId: %1").arg(e.orderId), QStringLiteral("isOnsite: ") + flag(e.isOnsite)});
    }
    QString operator()(const E::UploadPod&) const { return named("uploadPod"); }
    QString operator()(const E::UploadPartialOrderPod& e) const
    {
        // The printed name ends in `POD`, unlike the type's name. A search through printed events
        // has to use the spelling given here, as with `sendOTP` below.
        return named("uploadPartialOrderPOD", {QStringLiteral("params: ") + e.params.toString(), QStringLiteral("previousStatus: ") + opt(e.previousStatus),
                                               QStringLiteral("returnToDashboard: ") + flag(e.returnToDashboard)});
    }
    QString operator()(const E::CompleteOrder& e) const
    {
        return named("completeOrder", {QStringLiteral("params: ") + e.params.toString(), QStringLiteral("previousStatus: ") + opt(e.previousStatus)});
    }
    QString operator()(const E::MarkAsPaid& e) const { return named("markAsPaid", {QStringLiteral("params: ") + e.params.toString()}); }
    QString operator()(const E::SetOnTheWay& e) const
    {
        return named("setOnTheWay", {QStringLiteral("orderId: %1").arg(e.orderId), QStringLiteral("previousStatus: ") + opt(e.previousStatus)});
    }
    QString operator()(const E::ScanSubOrder& e) const { return named("scanSubOrder", {QStringLiteral("orderId: ") + e.orderId}); }
    QString operator()(const E::DeliveryIssue& e) const
    {
        return named("deliveryIssue", {QStringLiteral("params: ") + e.params.toString(), QStringLiteral("previousStatus: ") + opt(e.previousStatus)});
    }
    QString operator()(const E::SendOtp& e) const
    {
        // Masks the code if there is one. The order id is not printed, so two events that differ
        // in `orderId` alone read the same though they compare unequal.
        return named("sendOTP", {QStringLiteral("otp: ") + (e.otp ? maskedCode(*e.otp) : QStringLiteral("null"))});
    }
    QString operator()(const E::ResendCustomerOtp& e) const { return named("resendCustomerOtp", {QStringLiteral("orderId: %1").arg(e.orderId)}); }
    QString operator()(const E::ReInitialize&) const { return named("reInitialize"); }
    QString operator()(const E::LoadWallet&) const { return named("loadWallet"); }
    QString operator()(const E::LoadMoreWallet&) const { return named("loadMoreWallet"); }
    QString operator()(const E::TransferWallet& e) const
    {
        // The collect token is masked here, while the wallet transfer itself receives it whole.
        return named("transferWallet", {QStringLiteral("collectToken: ") + maskedCode(e.collectToken)});
    }
};

} // namespace

// This and the members below hand themselves to the visitor, so a change to an event's text is
// made in its overload and reaches both ways of printing it.
QString OrdersDeliveryEvent::Initialize::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::ListActiveOrders::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::SearchOrder::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::ReturnLocalList::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::RealTime::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::ApplyOrderChange::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::SelectOrder::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::FilteredStatus::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::ApplyFilters::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::ScanOrder::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::AssignPartialOrder::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::UploadPod::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::UploadPartialOrderPod::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::CompleteOrder::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::MarkAsPaid::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::SetOnTheWay::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::ScanSubOrder::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::DeliveryIssue::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::SendOtp::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::ResendCustomerOtp::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::ReInitialize::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::LoadWallet::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::LoadMoreWallet::toString() const { return Text{}(*this); }
QString OrdersDeliveryEvent::TransferWallet::toString() const { return Text{}(*this); }

// Picks the overload by the alternative the variant holds at run time.
QString toString(const OrdersDeliveryEvent::Variant& event) { return std::visit(Text{}, event); }

} // namespace tavrin::delivery
