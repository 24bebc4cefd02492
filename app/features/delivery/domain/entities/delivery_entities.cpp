/*
 * Holds the rules of the delivery entities: which statuses are finished, how orders are counted
 * per status, how cash totals are summed, how scans are classified and how values print for logs.
 * Statistics and WalletTally can both be built from the full lists or patched with entries that
 * left (by -1) and came (by 1); the patched result matches a recount only if an entry leaves with
 * the same data it was counted with. Wallet amounts flow from shareOf into WalletTally, which sums
 * them exactly and falls back to WalletSum where it can't. The toString methods mask codes and
 * personal text.
 */
#include "features/delivery/domain/entities/delivery_entities.h"

#include "core/state/hidden_text.h"
#include "core/utils/json_reader.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace tavrin::delivery {

namespace {

QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

QString optText(const std::optional<QString>& t) { return t ? *t : QStringLiteral("null"); }

QString jsonText(const std::optional<QJsonObject>& o)
{
    return o ? QString::fromUtf8(QJsonDocument(*o).toJson(QJsonDocument::Compact)) : QStringLiteral("null");
}

// These statuses leave the driver nothing to do. A held order belongs here although it isn't
// complete, and shareOf leaves it out of the wallet too.
bool finished(OrderStatus s)
{
    return s == OrderStatus::complete || s == OrderStatus::holded || s == OrderStatus::returned
        || s == OrderStatus::canceled;
}

void bump(StatusCountMap& counts, const QString& status, int by)
{
    // An absent status is inserted with `by` even when that is negative, so removals and additions
    // may come in either order: -1 then +1 on an absent status gives 0 and the entry goes, just as
    // +1 then -1 does.
    auto it = counts.find(status);
    if (it == counts.end()) {
        counts.insert(status, by);
        return;
    }
    *it += by;
    // A status no entry has any more is not listed, as a count from the lists would not list it.
    if (*it == 0)
        counts.erase(it);
}

void count(StatusCountMap& list, StatusCountMap& all, const std::optional<QString>& status, int by)
{
    // An entry without a status is counted nowhere. Otherwise both maps move together, which keeps
    // allOrders equal to the sum of the two lists' counts.
    if (!status)
        return;
    bump(list, *status, by);
    bump(all, *status, by);
}

void countInto(const BaseOrders& entries, Statistics& s, bool withAction, int by = 1)
{
    for (const BaseOrder& entry : entries) {
        const auto* order = std::get_if<Order>(&entry);
        s.add(entry, order ? order->status() : std::nullopt, withAction, by);
    }
}

// A plain decimal text ("120", "-3.50") read as QString::toDouble reads it: with at most 15
// digits the digits are a double exactly and one division by an exact power of ten rounds once,
// as the full reading does. Anything else is left to it.
std::optional<double> plainDecimal(const QString& text)
{
    // Indexed by the number of decimals, which the limit of 15 digits keeps within the table.
    // "-3.50" becomes digits 350 with 2 decimals, 350 / 100 = 3.5, then -3.5.
    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const QChar* c = text.constData();
    const QChar* end = c + text.size();
    const bool negative = c != end && *c == QLatin1Char('-');
    if (negative)
        ++c;
    qint64 digits = 0;
    int count = 0;
    int decimals = -1;
    for (; c != end; ++c) {
        const char16_t u = c->unicode();
        if (u == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        // A second point, an exponent, a space or a plus sign ends the fast path here, as does a
        // sixteenth digit. Leading zeros count as digits.
        if (u < u'0' || u > u'9' || ++count > 15)
            return std::nullopt;
        digits = digits * 10 + (u - u'0');
        if (decimals >= 0)
            ++decimals;
    }
    // Rejects "", "-" and "5.", while ".5" passes with one digit and one decimal.
    if (count == 0 || decimals == 0)
        return std::nullopt;
    const double value = double(digits) / kTens[decimals < 0 ? 0 : decimals];
    return negative ? -value : value;
}

QString countsText(const StatusCountMap& m)
{
    QStringList parts;
    for (auto it = m.constBegin(); it != m.constEnd(); ++it)
        parts << it.key() + QStringLiteral(": ") + QString::number(it.value());
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// Fifteen significant digits hide binary rounding noise: the double sum of 0.1 and 0.2 prints as
// 0.3.
QString number(double v) { return QString::number(v, 'g', 15); }

} // namespace

// Positive while the end lies ahead, negative once it has passed. An unreadable end gives 0, which
// a caller can't tell from a period ending right now.
qint64 DeliveryPeriod::deliveryDifferenceMs(const QDateTime& now) const
{
    const auto t = json::isoTime(end);
    return t ? now.msecsTo(*t) : 0;
}

// Only the English text is read; counts and wire statuses are built on it, so a status given in
// other languages alone is treated as none.
std::optional<QString> statusText(const QJsonObject& localizedStatus)
{
    const QJsonValue en = localizedStatus.value(QLatin1String("en"));
    if (json::absent(en))
        return std::nullopt;
    return json::toText(en);
}

OrderStatus SubOrder::wireStatus() const { return orderStatusFromWire(status()); }
bool SubOrder::hasNoAction() const { return finished(wireStatus()); }

QString SubOrder::toString() const
{
    return QStringLiteral("SubOrder(id: %1, orderReferenceNumber: %2, orderId: %3, status: %4, isAssignedToYou: %5)")
        .arg(id)
        .arg(orderReferenceNumber)
        .arg(orderId)
        .arg(optText(status()), flag(isAssignedToYou));
}

OrderStatus Order::wireStatus() const { return orderStatusFromWire(status()); }
bool Order::hasNoAction() const { return finished(wireStatus()); }

bool Order::isPaymentCollectible() const
{
    return paymentMethod == QLatin1String(kCashOnDelivery) || paymentMethod == QLatin1String(kPayAtLocation);
}

QList<SubOrder> Order::mySections() const
{
    QList<SubOrder> mine;
    for (const SubOrder& s : subOrders)
        if (s.isAssignedToYou)
            mine << s;
    return mine;
}

// Every other field is copied as it is, the status included; nothing is derived from the new
// sections.
Order Order::withSubOrders(QList<SubOrder> subs) const
{
    Order copy = *this;
    copy.subOrders = std::move(subs);
    return copy;
}

QString Order::toString() const
{
    QStringList subs;
    for (const SubOrder& s : subOrders)
        subs << s.toString();
    // The id goes in first and the six texts in one arg call, so a percent marker inside a text is
    // not mistaken for a place to fill.
    return QStringLiteral("Order(id: %1, referenceNumber: %2, status: %3, paymentMethod: %4, shippingMethod: %5, "
                          "totalPrice: %6, subOrders: [%7])")
        .arg(id)
        .arg(referenceNumber, optText(status()), paymentMethod, shippingMethod, totalPrice, subs.join(QStringLiteral(", ")));
}

QString SubGroup::toString() const
{
    QStringList subs;
    for (const SubOrder& s : orders)
        subs << s.toString();
    return QStringLiteral("SubGroup(referenceNumber: %1, orders: [%2])").arg(referenceNumber, subs.join(QStringLiteral(", ")));
}

// The generic lambda must compile for each alternative of the variant, here and in the helpers
// below, so a new alternative needs the same member.
QString referenceOf(const BaseOrder& entry)
{
    return std::visit([](const auto& e) { return e.referenceNumber; }, entry);
}

qint64 idOf(const OrderOrSub& entry)
{
    return std::visit([](const auto& e) { return e.id; }, entry);
}

std::optional<QString> statusOf(const OrderOrSub& entry)
{
    return std::visit([](const auto& e) { return e.status(); }, entry);
}

QDateTime updatedAtOf(const OrderOrSub& entry)
{
    return std::visit([](const auto& e) { return e.updatedAt; }, entry);
}

bool hasNoAction(const OrderOrSub& entry)
{
    return std::visit([](const auto& e) { return e.hasNoAction(); }, entry);
}

QString describeList(const BaseOrders& list)
{
    QStringList parts;
    for (const BaseOrder& e : list)
        parts << std::visit([](const auto& v) { return v.toString(); }, e);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

Statistics Statistics::fromLists(const BaseOrders& withAction, const BaseOrders& withoutAction)
{
    Statistics s;
    countInto(withAction, s, true);
    countInto(withoutAction, s, false);
    return s;
}

// Patches a copy instead of counting everything again. An order going from "pending" with action
// to "complete" without it is passed as gone in its old form and as come in its new one: "pending"
// drops by one, "complete" rises by one, and allOrders changes in both.
Statistics Statistics::adjusted(const BaseOrders& goneWithAction, const BaseOrders& cameWithAction,
                               const BaseOrders& goneWithoutAction, const BaseOrders& cameWithoutAction) const
{
    // The gone entries must carry the status and sections they were counted with, or the old
    // counts stay behind.
    Statistics s = *this;
    countInto(goneWithAction, s, true, -1);
    countInto(cameWithAction, s, true);
    countInto(goneWithoutAction, s, false, -1);
    countInto(cameWithoutAction, s, false);
    return s;
}

void Statistics::addStatus(const std::optional<QString>& status, bool withAction, int by)
{
    count(withAction ? allOrdersWithAction : allOrdersWithoutAction, allOrders, status, by);
}

// The given status is used only for an order that isn't on site. An on-site order counts by its
// sections assigned to this driver: with three sections, two of them assigned, it adds two, and
// with none assigned it adds nothing.
void Statistics::add(const BaseOrder& entry, const std::optional<QString>& status, bool withAction, int by)
{
    StatusCountMap& list = withAction ? allOrdersWithAction : allOrdersWithoutAction;
    if (const auto* order = std::get_if<Order>(&entry)) {
        if (order->isOnSite()) {
            for (const SubOrder& sub : order->subOrders)
                if (sub.isAssignedToYou)
                    count(list, allOrders, sub.status(), by);
        } else {
            count(list, allOrders, status, by);
        }
        return;
    }
    // All sections of a group count, without the assignment check made for on-site orders.
    for (const SubOrder& sub : std::get<SubGroup>(entry).orders)
        count(list, allOrders, sub.status(), by);
}

QString Statistics::toString() const
{
    return QStringLiteral("Statistics(allOrdersWithAction: %1, allOrdersWithoutAction: %2, allOrders: %3)")
        .arg(countsText(allOrdersWithAction), countsText(allOrdersWithoutAction), countsText(allOrders));
}

WalletBalance::Share WalletBalance::shareOf(const BaseOrder& entry)
{
    const auto* order = std::get_if<Order>(&entry);
    return order ? shareOf(entry, order->status()) : Share{};
}

// The status is a parameter so that a share can be worked out for a status other than the order's
// present one. Groups, orders that aren't cash on delivery and held orders give an empty share. A
// complete order over "120" gives counts, readable and collected all true with a total of 120.
WalletBalance::Share WalletBalance::shareOf(const BaseOrder& entry, const std::optional<QString>& status)
{
    const auto* order = std::get_if<Order>(&entry);
    if (!order || !order->isCodOrder())
        return {};
    const OrderStatus wire = orderStatusFromWire(status);
    if (wire == OrderStatus::holded)
        return {};
    // The quick reading comes first; toReal takes over for texts it declines. If both fail, the
    // share still counts but is marked unreadable, so the order isn't silently taken as zero.
    std::optional<double> total = plainDecimal(order->totalPrice);
    if (!total)
        total = json::toReal(order->totalPrice);
    return {true, bool(total), wire == OrderStatus::complete, total.value_or(0.0)};
}

// Only inactiveTotal is taken over from the current balance; the two active sums are built up from
// the shares.
WalletSum::WalletSum(const WalletBalance& current) : m_current(current) { m_sum.inactiveTotal = current.inactiveTotal; }

void WalletSum::add(const WalletBalance::Share& share)
{
    // A failure sticks: later shares are ignored, even readable ones.
    if (m_failed || !share.counts)
        return;
    const auto active = share.readable ? json::finiteAmount(m_sum.activeTotal + share.total) : std::nullopt;
    const auto done = share.collected && share.readable ? json::finiteAmount(m_sum.activeCollected + share.total)
                                                        : std::optional(m_sum.activeCollected);
    // Both new sums are checked before either is stored, so a failing share never leaves one
    // updated without the other.
    if (!active || !done) {
        m_failed = true;
        return;
    }
    m_sum.activeTotal = *active;
    m_sum.activeCollected = *done;
}

namespace {

constexpr int kFraction = 64;

// The amount as a whole number of 2^-64, when it is one and small enough for any count of them
// to be summed without overflow.
std::optional<__int128> fixedOf(double amount)
{
    // Below 2^40 the scaled value stays under 2^104, which leaves room for 2^23, about 8 million,
    // such amounts in the 127 value bits.
    if (!std::isfinite(amount) || std::fabs(amount) >= 0x1p40)
        return std::nullopt;
    const double scaled = std::ldexp(amount, kFraction);
    // A double with bits below 2^-64 would lose them in the cast. 0.1 passes, as its lowest bit
    // lies well above that; 1e-30 does not.
    if (std::trunc(scaled) != scaled)
        return std::nullopt;
    return static_cast<__int128>(scaled);
}

// The rounding to a double happens once, on the finished sum, so the result doesn't depend on the
// order in which amounts were added.
double amountOf(__int128 fixed) { return std::ldexp(static_cast<double>(fixed), -kFraction); }

} // namespace

void WalletTally::add(const BaseOrder& entry, int by)
{
    const auto* order = std::get_if<Order>(&entry);
    add(entry, order ? order->status() : std::nullopt, by);
}

// Takes an entry in with a positive `by` and out again with the same negative one. Since the sums
// are integers, removal leaves no residue, as it could with doubles. The same status must be given
// both times, or the collected sum and the counters drift.
void WalletTally::add(const BaseOrder& entry, const std::optional<QString>& status, int by)
{
    const WalletBalance::Share share = WalletBalance::shareOf(entry, status);
    if (!share.counts)
        return;
    // Unreadable and inexact amounts are counted, not added, so the tally recovers by itself once
    // the last such entry is taken out.
    if (!share.readable) {
        m_unreadable += by;
        return;
    }
    const std::optional<__int128> fixed = fixedOf(share.total);
    if (!fixed) {
        m_inexact += by;
        return;
    }
    m_total += by * *fixed;
    if (share.collected)
        m_collected += by * *fixed;
}

// The lists must hold the same entries the tally was fed, because they replace its sums in the
// inexact case.
WalletBalance WalletTally::result(const WalletBalance& current, const BaseOrders& withAction, const BaseOrders& withoutAction) const
{
    // One unreadable total makes the whole sum unknown, so the current balance is kept rather than
    // showing one that is too low.
    if (m_unreadable > 0)
        return current;
    if (m_inexact > 0) {
        // Amounts beyond the exact sum (the finite range's edge among them): summed in list order.
        WalletSum sum(current);
        // Adding doubles depends on the order, so the list with action always goes first.
        for (const BaseOrders* list : {&withAction, &withoutAction})
            for (const BaseOrder& entry : *list)
                sum.add(WalletBalance::shareOf(entry));
        return sum.result();
    }
    WalletBalance out;
    out.inactiveTotal = current.inactiveTotal;
    out.activeTotal = amountOf(m_total);
    out.activeCollected = amountOf(m_collected);
    return out;
}

WalletBalance WalletBalance::recomputeFromLists(const BaseOrders& withAction, const BaseOrders& withoutAction) const
{
    // Starts from an empty tally; this balance serves only as the source of inactiveTotal and as
    // the fallback when a total is unreadable.
    WalletTally tally;
    for (const BaseOrders* list : {&withAction, &withoutAction})
        for (const BaseOrder& entry : *list)
            tally.add(entry);
    return tally.result(*this, withAction, withoutAction);
}

QString WalletBalance::toString() const
{
    return QStringLiteral("WalletBalance(activeTotal: %1, activeCollected: %2, inactiveTotal: %3)")
        .arg(number(activeTotal), number(activeCollected), number(inactiveTotal));
}

StatusTab allStatusTab()
{
    return StatusTab{{"en", "all"}, {"ar", QStringLiteral("الكل")}, {"type", "with_action"}};
}

QString Transaction::toString() const
{
    return QStringLiteral("Transaction(facilitatedBy: %1, type: %2, transactionId: %3, accountType: %4, orderId: %5, "
                          "date: %6, amount: %7)")
        .arg(hiddenText(facilitatedBy), type)
        .arg(transactionId)
        .arg(accountType, optText(orderId), date.toString(Qt::ISODateWithMs), amount);
}

QString DriverActionResponse::toString() const
{
    // Of data and order only their presence is shown, while the message is printed in full.
    return QStringLiteral("DriverActionResponse(message: %1, status: %2, data: %3, order: %4)")
        .arg(jsonText(message), status, data ? QStringLiteral("{…}") : QStringLiteral("null"),
             order ? QStringLiteral("{…}") : QStringLiteral("null"));
}

QString toString(ScannedKind k)
{
    return k == ScannedKind::order ? QStringLiteral("ScannedKind.order") : QStringLiteral("ScannedKind.subOrder");
}

// "SubOrder_42 " gives raw "SubOrder_42", kind subOrder and id 42. A text without a known prefix
// keeps the default kind and gets no id, even when it is all digits.
ScannedCode classifyScan(const QString& scanned)
{
    const QString raw = scanned.trimmed();
    const QString lower = raw.toLower();
    ScannedCode code;
    code.raw = raw;
    qsizetype prefix = 0;
    for (const char* p : {"suborder-", "suborder_"}) {
        if (lower.startsWith(QLatin1String(p))) {
            code.kind = ScannedKind::subOrder;
            // The length found in the lowered text is used to cut raw, so raw keeps its own letter
            // case.
            prefix = qsizetype(qstrlen(p));
            break;
        }
    }
    if (prefix == 0) {
        for (const char* p : {"order-", "order_"}) {
            if (lower.startsWith(QLatin1String(p))) {
                prefix = qsizetype(qstrlen(p));
                break;
            }
        }
    }
    if (prefix == 0)
        return code;
    // One sign is allowed before the digits, so "order--5" gives the id -5; a rest such as "12a"
    // leaves the id unset but keeps the kind.
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    const QString rest = raw.mid(prefix).trimmed();
    if (integer.match(rest).hasMatch()) {
        bool ok = false;
        // Digits beyond the 64-bit range pass the pattern but not the conversion: twenty nines
        // leave the id unset.
        const qint64 id = rest.toLongLong(&ok);
        if (ok)
            code.id = id;
    }
    return code;
}

// An empty code stays empty, so a log still shows whether one was given; the fixed mask doesn't
// reveal its length.
QString maskedCode(const QString& code) { return code.isEmpty() ? QString() : QStringLiteral("***"); }

CompleteOrderParams CompleteOrderParams::withOtp(QString code) const
{
    CompleteOrderParams p = *this;
    p.otp = std::move(code);
    return p;
}

QJsonObject CompleteOrderParams::toJson() const
{
    // The body carries the code in clear, unlike toString, so this object should not be logged.
    return {{"order_id", orderId}, {"customer_payment_method", customerPaymentMethod}, {"otp", otp}};
}

QString CompleteOrderParams::toString() const
{
    return QStringLiteral("CompleteOrderParams(orderId: %1, customerPaymentMethod: %2, otp: %3)")
        .arg(orderId)
        .arg(customerPaymentMethod, maskedCode(otp));
}

QJsonObject MarkAsPaidParams::toJson() const
{
    return {{"order_id", orderId}, {"customer_payment_method", customerPaymentMethod}};
}

QString MarkAsPaidParams::toString() const
{
    return QStringLiteral("MarkAsPaidParams(orderId: %1, customerPaymentMethod: %2)").arg(orderId).arg(customerPaymentMethod);
}

QJsonObject OrderIssueParam::toJson() const { return {{"order_id", orderId}, {"issue", issue}}; }

QString OrderIssueParam::toString() const
{
    // The driver's own words may name the customer.
    return QStringLiteral("OrderIssueParam(orderId: %1, issue: %2)").arg(orderId, hiddenText(issue));
}

QString OrderUploadPodParams::toString() const
{
    // Tells only whether a photo is there, as a path or as inline data, and prints neither.
    return QStringLiteral("OrderUploadPodParams(id: %1, photo: %2)").arg(id).arg(flag(!filePath.isEmpty() || !imageBase64.isEmpty()));
}

L10nText deliveryShippingMethodLabel(ShippingMethod method)
{
    switch (method) {
    case ShippingMethod::storePickup:
        return {QStringLiteral(" Store Pickup "), QStringLiteral("استلام من المتجر")};
    case ShippingMethod::onSiteDelivery:
        return {QStringLiteral("On Site Delivery"), QStringLiteral("التوصيل في الموقع")};
    case ShippingMethod::subOrder:
        return {QStringLiteral("Sub-Order"), QStringLiteral("طلب فرعي")};
    // Listed without a label of their own so that the switch names each method; both share the
    // home delivery text below.
    case ShippingMethod::homeDelivery:
    case ShippingMethod::shipping:
        break;
    }
    return {QStringLiteral("Home Delivery"), QStringLiteral("توصيل للعميل")};
}

} // namespace tavrin::delivery
