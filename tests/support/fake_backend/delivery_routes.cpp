/*
 * Plays the backend of a delivery driver over a DeliveryBackendState that the caller owns.
 * Requests registered through add are logged, met by the injected failure or a 401, and then
 * handed to a handler that looks up the order or sub-order, checks its status and changes it in
 * place. An order goes from ready for pickup to picked up, on the way and complete, and cash taken
 * at completion gathers in the wallet until a collect code empties it. The answers and the change
 * payloads use the same JSON builders, so both show an order in one shape.
 */
#include "support/fake_backend/delivery_routes.h"

#include "core/networking/api_routes.h"
#include "support/fake_backend/orders_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QMap>
#include <QSet>
#include <QTimeZone>

#include <stdexcept>

namespace tavrin::testing {

namespace {

using net::ApiRoute;
using State = DeliveryBackendState;

QJsonObject labels(const QString& en, const QString& ar) { return {{"en", en}, {"ar", ar}}; }

FakeResponse refused(int status, const char* en, const char* ar)
{
    return FakeResponse::json(QJsonObject{{"message", labels(QString::fromUtf8(en), QString::fromUtf8(ar))}}, status);
}

// The extra keys stand at the top level beside the message and the status, and one with the same
// name would replace them.
FakeResponse done(const char* en, const char* ar, const QJsonObject& extra = {})
{
    QJsonObject r{{"message", labels(QString::fromUtf8(en), QString::fromUtf8(ar))}, {"status", "success"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        r.insert(it.key(), it.value());
    return FakeResponse::json(r);
}

// The Arabic of a status or payment method the demo and the tests use; another text stays as it is.
QString arabicOf(const QString& english, std::initializer_list<std::pair<const char*, const char*>> known)
{
    // Case is ignored here, so "Complete" finds the entry for "complete". The handlers compare
    // statuses with their exact case.
    for (const auto& [en, ar] : known)
        if (english.compare(QLatin1String(en), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(ar);
    return english;
}

QString arabicStatus(const QString& status)
{
    return arabicOf(status, {{"ready for pickup", "جاهز للاستلام"}, {"picked up", "تم الاستلام"}, {"on the way", "في الطريق"},
                             {"complete", "مكتمل"}, {"canceled", "ملغي"}, {"holded", "معلّق"}, {"return", "مرتجع"},
                             {"Issue", "مشكلة"}, {"pending", "قيد الانتظار"}, {"processing", "قيد التجهيز"}});
}

QString arabicPaymentMethod(const QString& method)
{
    return arabicOf(method, {{"Cash On Delivery", "الدفع عند الاستلام"}, {"Online Payment", "دفع إلكتروني"},
                             {"Pay At Location", "الدفع في الموقع"}});
}

// Written in UTC without milliseconds: 1500 becomes "1970-01-01T00:00:01Z".
QString isoOf(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(Qt::ISODate); }

// Fails at installation with the route's name when a key has no path, before a handler is bound to
// an empty one.
QString pathOf(ApiRoute route)
{
    const QString p = net::ApiRoutes::path(route);
    if (p.isEmpty())
        throw std::logic_error("delivery routes: no path configured for " + net::routeName(route).toStdString());
    return p;
}

// Gives the scheme and host for the wallet's next-page link: plain http for a loopback host such
// as "localhost:8080", https for others.
QString hostOf(const RecordedRequest& r)
{
    const QString host = QString::fromUtf8(r.header("host"));
    const bool loopback = host.startsWith(QLatin1String("127.")) || host.startsWith(QLatin1String("localhost"));
    return (loopback ? QStringLiteral("http://") : QStringLiteral("https://")) + host;
}

// A code as the scanner reads it ("order-12", "suborder_12") or a bare id.
std::optional<qint64> scannedId(const QJsonValue& v, const char* prefix)
{
    // Numbers are turned into text first so that all forms take one path: 12, "12" and " ORDER-12
    // " give 12. Since the text is lowered, the prefix must be passed in lower case.
    QString text = v.isDouble() ? QString::number(v.toInteger()) : v.toString().trimmed().toLower();
    // The prefix has to stand at the start, so a "suborder-5" code scanned as an order keeps its
    // letters, fails to convert and gives nullopt.
    for (const QString& p : {QString::fromLatin1(prefix) + QLatin1Char('-'), QString::fromLatin1(prefix) + QLatin1Char('_')})
        if (text.startsWith(p))
            text = text.mid(p.size());
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

QJsonObject locationJson(qint64 id, const QString& en, const QString& ar, const QString& district)
{
    return {{"id", id},
            {"name", labels(en, ar)},
            {"address", QJsonObject{{"city", QJsonObject{{"arabic_name", "الرياض"}, {"english_name", "Riyadh"}}},
                                    {"district", QJsonObject{{"arabic_name", ar}, {"english_name", district}}}}}};
}

// The same two places serve every order and sub-order; the addresses do not come from the state.
QJsonObject shippingJson()
{
    return {{"pickup_location", locationJson(1, "Demo Store", "متجر العرض", "Olaya")},
            {"dropoff_location", locationJson(2, "Customer", "العميل", "Malqa")}};
}

// Carries references alone, so the copies made for the route handlers and for the takeover hook
// all work on one state.
class DeliveryRoutes {
public:
    DeliveryRoutes(FakeBackend& backend, State& state) : m_backend(backend), m_s(state) {}

    // Binds the driver's routes and, when an orders backend is given, its takeover hook. With a
    // null `orders` the on-site takeover is left out and the rest works the same.
    void install(OrdersBackendState* orders)
    {
        get(ApiRoute::driver_active_orders, [](DeliveryRoutes& self, const RecordedRequest&) { return self.activeOrders(); });
        get(ApiRoute::driver_wallet, [](DeliveryRoutes& self, const RecordedRequest& r) { return self.wallet(r); });
        // The lambdas capture nothing, which lets them convert to the plain function pointer
        // Handler. They bridge the different signatures, as most handlers need only the JSON body.
        post(ApiRoute::driver_order_scan, [](DeliveryRoutes& self, const RecordedRequest& r) { return self.scan(r.json()); });
        post(ApiRoute::driver_sub_pickup, [](DeliveryRoutes& self, const RecordedRequest& r) { return self.pickUp(r.json()); });
        post(ApiRoute::driver_sub_order_assign, [](DeliveryRoutes& self, const RecordedRequest& r) { return self.takeOver(r.json(), false); });
        post(ApiRoute::driver_sub_upload_pod, [](DeliveryRoutes& self, const RecordedRequest& r) { return self.proof(r); });
        post(ApiRoute::driver_order_complete, [](DeliveryRoutes& self, const RecordedRequest& r) { return self.complete(r.json()); });
        post(ApiRoute::location_order_mark_as_paid, [](DeliveryRoutes& self, const RecordedRequest& r) { return self.markPaid(r.json()); });
        post(ApiRoute::driver_order_set_on_the_way, [](DeliveryRoutes& self, const RecordedRequest& r) { return self.onTheWay(r.json()); });
        post(ApiRoute::driver_order_issue, [](DeliveryRoutes& self, const RecordedRequest& r) { return self.issue(r.json()); });
        post(ApiRoute::driver_order_resend_otp, [](DeliveryRoutes& self, const RecordedRequest& r) { return self.resend(r.json()); });
        post(ApiRoute::driver_wallet_collect, [](DeliveryRoutes& self, const RecordedRequest& r) { return self.collect(r.json()); });
        if (orders) {
            auto self = std::make_shared<DeliveryRoutes>(*this);
            // The hook does not pass through add, so it records the call itself. It receives the
            // body alone, which is why the query, the multipart parts and the bearer stay empty in
            // that entry.
            orders->onSiteTakeover = [self](const QJsonObject& body) {
                self->m_s.calls.append({"POST", QStringLiteral("location_sub_order_assign"), {}, body, {}, {}, {}});
                // Both takeover routes act on the same sub-orders; the flag changes only what the
                // answer holds.
                return self->takeOver(body, true);
            };
        }
    }

private:
    using Handler = FakeResponse (*)(DeliveryRoutes&, const RecordedRequest&);

    void get(ApiRoute route, Handler h) { add("GET", route, h); }
    void post(ApiRoute route, Handler h) { add("POST", route, h); }
    // Each handler owns a shared copy of this object, because install runs on a temporary. The
    // state behind it must live as long as the backend can still receive requests.
    void add(const QByteArray& method, ApiRoute route, Handler h)
    {
        auto self = std::make_shared<DeliveryRoutes>(*this);
        m_backend.route(method, pathOf(route), [self, route, h](const RecordedRequest& r) {
            // Recorded before the failure and the bearer are looked at, so refused requests can be
            // found with callsTo as well.
            self->m_s.calls.append({r.method, net::routeName(route), r.query(), r.json(), r.multipartFields(), r.multipartFiles(), r.bearer()});
            if (self->m_s.failure)
                return *self->m_s.failure;
            if (r.bearer().isEmpty())
                return refused(401, "Unauthenticated", "غير مصرح");
            return h(*self, r);
        });
    }

    // Changes an order's status together with what depends on it. withAction picks the list the
    // order is shown in, so setting the status alone could leave a completed order among those
    // awaiting action.
    void touch(State::Order& o, const QString& status)
    {
        o.status = status;
        o.withAction = !isFinishedDriverStatus(status);
        o.updatedAtMs = m_s.nowMs();
    }

    // Accepts a scanned code as well as a bare id. The handlers that insist on a JSON number call
    // m_s.order directly instead.
    State::Order* orderOf(const QJsonValue& v)
    {
        const auto id = scannedId(v, "order");
        return id ? m_s.order(*id) : nullptr;
    }

    FakeResponse activeOrders()
    {
        // Refuses this one route, while `failure` answers all the routes that add registers.
        if (m_s.refuseActiveOrders)
            return refused(400, "The driver has no active shift", "لا توجد وردية نشطة للسائق");
        return FakeResponse::json(m_s.activeOrdersJson());
    }

    FakeResponse scan(const QJsonObject& body)
    {
        auto* o = orderOf(body.value("order"));
        if (!o)
            return refused(404, "Order not found", "الطلب غير موجود");
        // Scanning moves an order on once: a second scan finds it picked up and gets a 422.
        if (o->status != QLatin1String("ready for pickup"))
            return refused(422, "This order is not waiting for pickup", "هذا الطلب لا ينتظر الاستلام");
        touch(*o, QStringLiteral("picked up"));
        return done("The order was picked up", "تم استلام الطلب", {{"data", QJsonObject{{"order", m_s.orderJson(*o)}}}});
    }

    FakeResponse pickUp(const QJsonObject& body)
    {
        const auto id = scannedId(body.value("subOrder"), "suborder");
        auto* s = id ? m_s.subOrder(*id) : nullptr;
        if (!s)
            return refused(404, "Sub-order not found", "الطلب الفرعي غير موجود");
        // Both conditions are needed: a sub-order assigned to someone else must first be taken
        // over, even if it is ready.
        if (s->status != QLatin1String("ready for pickup") || !s->assignedToYou)
            return refused(422, "This sub-order is not yours to pick up", "لا يمكنك استلام هذا الطلب الفرعي");
        // withAction stays as it is, since a picked-up sub-order still has steps ahead. The parent
        // order is not changed.
        s->status = QStringLiteral("picked up");
        s->updatedAtMs = m_s.nowMs();
        return done("The sub-order was picked up", "تم استلام الطلب الفرعي", {{"data", QJsonObject{{"sub_order", m_s.subOrderJson(*s)}}}});
    }

    // The id comes as text; a number is refused as the backend does.
    FakeResponse takeOver(const QJsonObject& body, bool onSite)
    {
        const QJsonValue v = body.value("sub_order_id");
        if (!v.isString())
            return refused(422, "The sub-order id is not valid", "رقم الطلب الفرعي غير صالح");
        const auto id = scannedId(v, "suborder");
        auto* s = id ? m_s.subOrder(*id) : nullptr;
        if (!s)
            return refused(404, "Sub-order not found", "الطلب الفرعي غير موجود");
        // A finished sub-order cannot change hands. Taking over one that is already yours succeeds
        // again and only renews its update time.
        if (isFinishedDriverStatus(s->status))
            return refused(422, "This sub-order is closed", "هذا الطلب الفرعي مغلق");
        s->assignedToYou = true;
        s->updatedAtMs = m_s.nowMs();
        // The on-site takeover answers the sub-order; the driver's own gives only a message.
        if (onSite)
            return done("The sub-order is yours", "الطلب الفرعي لك", {{"data", QJsonObject{{"sub_order", m_s.subOrderJson(*s)}}}});
        return done("The sub-order is yours", "الطلب الفرعي لك");
    }

    FakeResponse proof(const RecordedRequest& r)
    {
        // The id comes as a form field because the request is multipart. If the field is repeated,
        // the last one counts, and an unreadable last value clears an earlier good one.
        std::optional<qint64> id;
        for (const auto& [name, value] : r.multipartFields())
            if (name == QLatin1String("sub_order_id"))
                id = scannedId(QJsonValue(value), "suborder");
        auto* s = id ? m_s.subOrder(*id) : nullptr;
        if (!s)
            return refused(404, "Sub-order not found", "الطلب الفرعي غير موجود");
        // A sub-order of an on-site order is completed from its card without a photo.
        s->status = QStringLiteral("complete");
        // touch works on orders only, so the flag and the time are set by hand here. Without the
        // flag the finished sub-order would stay in the list of those with an action.
        s->withAction = false;
        s->updatedAtMs = m_s.nowMs();
        return done("The proof of delivery was received", "تم استلام إثبات التسليم", {{"data", QJsonObject{{"sub_order", m_s.subOrderJson(*s)}}}});
    }

    // Finishes an order after checking, in this order, the id's type, the order, its status, the
    // payment method and the code. Nothing is changed until all of them pass, so a refused attempt
    // can be repeated.
    FakeResponse complete(const QJsonObject& body)
    {
        // The id must be a JSON number here; text such as "12" is refused, while scan accepts it.
        if (!body.value("order_id").isDouble())
            return refused(422, "The order id is not valid", "رقم الطلب غير صالح");
        auto* o = m_s.order(body.value("order_id").toInteger());
        if (!o)
            return refused(404, "Order not found", "الطلب غير موجود");
        if (o->status != QLatin1String("on the way") && o->status != QLatin1String("picked up"))
            return refused(422, "Only an order on its way can be completed", "يمكن إكمال الطلب في الطريق فقط");
        const QString method = body.value("customer_payment_method").toString();
        if (method != QLatin1String("cash") && method != QLatin1String("credit"))
            return refused(422, "Choose how the customer paid", "اختر طريقة دفع العميل");
        // An empty code is refused before the comparison, so an order seeded without a code cannot
        // be completed by sending none.
        if (body.value("otp").toString().isEmpty() || body.value("otp").toString() != o->otp)
            return refused(422, "The code is not correct", "الرمز غير صحيح");
        touch(*o, QStringLiteral("complete"));
        o->paid = true;
        // Cash grows only when the order was cash on delivery and the customer did pay cash. With
        // 30 in the wallet, a total of "120.50" makes 150.50; a "credit" payment leaves the wallet
        // as it was.
        if (o->paymentMethod == QLatin1String("Cash On Delivery") && method == QLatin1String("cash"))
            m_s.cash += o->total.toDouble();
        return done("The order is complete", "تم إكمال الطلب", {{"data", QJsonObject{{"order", m_s.orderJson(*o)}}}});
    }

    FakeResponse markPaid(const QJsonObject& body)
    {
        auto* o = body.value("order_id").isDouble() ? m_s.order(body.value("order_id").toInteger()) : nullptr;
        if (!o)
            return refused(404, "Order not found", "الطلب غير موجود");
        o->paid = true;
        o->updatedAtMs = m_s.nowMs();
        // Here the order stands at the top level of the answer, not under "data" as in scan and
        // complete. Its status stays the same, so it does not change lists.
        return done("The payment was recorded", "تم تسجيل الدفع", {{"order", m_s.orderJson(*o)}});
    }

    FakeResponse onTheWay(const QJsonObject& body)
    {
        auto* o = body.value("order_id").isDouble() ? m_s.order(body.value("order_id").toInteger()) : nullptr;
        if (!o)
            return refused(404, "Order not found", "الطلب غير موجود");
        // Only a picked-up order can start, so sending the request twice gives a 422 the second
        // time.
        if (o->status != QLatin1String("picked up"))
            return refused(422, "Pick the order up first", "استلم الطلب أولاً");
        touch(*o, QStringLiteral("on the way"));
        return done("The customer knows you are on the way", "تم إبلاغ العميل بأنك في الطريق", {{"data", QJsonObject{{"order", m_s.orderJson(*o)}}}});
    }

    FakeResponse issue(const QJsonObject& body)
    {
        // Here the id must be text, the reverse of complete and onTheWay, and a description made
        // of blanks counts as missing.
        if (!body.value("order_id").isString() || body.value("issue").toString().trimmed().isEmpty())
            return refused(422, "Say what went wrong", "اذكر المشكلة");
        auto* o = orderOf(body.value("order_id"));
        if (!o)
            return refused(404, "Order not found", "الطلب غير موجود");
        // An issue can be reported from any status. It counts as finished, so the order moves to
        // the list without action. The description is not stored on the order; a test finds it in
        // the recorded call.
        touch(*o, QStringLiteral("Issue"));
        return done("The issue was reported", "تم الإبلاغ عن المشكلة");
    }

    FakeResponse resend(const QJsonObject& body)
    {
        auto* o = body.value("order_id").isDouble() ? m_s.order(body.value("order_id").toInteger()) : nullptr;
        if (!o)
            return refused(404, "Order not found", "الطلب غير موجود");
        // The code on the order does not change, so the one sent before still completes it.
        return done("The code was sent to the customer", "تم إرسال الرمز إلى العميل");
    }

    FakeResponse wallet(const RecordedRequest& r)
    {
        const QUrlQuery q = r.query();
        // A size that is missing, zero, negative or unreadable becomes 20, and the page below is
        // at least 1.
        const int perPage = std::max(1, q.queryItemValue(QStringLiteral("per_page")).toInt() > 0 ? q.queryItemValue(QStringLiteral("per_page")).toInt() : 20);
        const int page = std::max(1, q.queryItemValue(QStringLiteral("page")).toInt());
        QJsonArray items;
        // Widened before multiplying, so a large page number does not overflow int on a 64-bit
        // build. Page 3 with 20 per page starts at index 40.
        const qsizetype from = qsizetype(page - 1) * perPage;
        for (qsizetype i = from; i < std::min<qsizetype>(m_s.transactions.size(), from + perPage); ++i) {
            const State::Transaction& t = m_s.transactions.at(i);
            items.append(QJsonObject{{"facilitated_by", "Demo Store"}, {"type", t.type}, {"transaction_id", t.id}, {"account_type", "cash"},
                                     {"order_id", t.orderId ? QJsonValue(*t.orderId) : QJsonValue::Null}, {"date", isoOf(t.atMs)},
                                     {"amount", t.amount}});
        }
        // With 45 transactions, page 2 ends at 40 and has a next page; page 3 ends at 60 and has
        // none.
        const bool more = from + perPage < m_s.transactions.size();
        // Next pages carry their page and size in the address itself.
        const QString next = hostOf(r) + pathOf(ApiRoute::driver_wallet) + QStringLiteral("?page=%1&per_page=%2").arg(page + 1).arg(perPage);
        // The balance is text with two decimals, while cash and credit are numbers. "from" and
        // "to" count from 1, so page 3 of 45 rows at 20 per page shows 41 to 45; on an empty page
        // both are null.
        return FakeResponse::json(QJsonObject{
            {"balance", QString::number(m_s.cash + m_s.credit, 'f', 2)},
            {"cash", m_s.cash},
            {"credit", m_s.credit},
            {"transactions", items},
            {"pagination", QJsonObject{{"total", int(m_s.transactions.size())}, {"per_page", perPage}, {"current_page", page},
                                       {"next_page_url", more ? QJsonValue(next) : QJsonValue::Null},
                                       {"prev_page_url", QJsonValue::Null},
                                       {"from", items.isEmpty() ? QJsonValue::Null : QJsonValue(from + 1)},
                                       {"to", items.isEmpty() ? QJsonValue::Null : QJsonValue(from + items.size())}}}});
    }

    FakeResponse collect(const QJsonObject& body)
    {
        // An empty token in the state means that no collect code is open. It has to be tested on
        // its own, or a request without a token would equal it and pass.
        if (m_s.collectToken.isEmpty() || body.value("collect_token").toString() != m_s.collectToken)
            return refused(422, "The collect code is not valid", "رمز التحصيل غير صالح");
        // Refused before the token is cleared, so the code can still be used once there is cash.
        if (m_s.cash <= 0)
            return refused(422, "There is no cash to transfer", "لا يوجد نقد للتحويل");
        State::Transaction t;
        t.type = QStringLiteral("debit");
        // The amount must be taken before the cash is set to 0 below, or the transaction would
        // record "0.00".
        t.amount = QString::number(m_s.cash, 'f', 2);
        t.atMs = m_s.nowMs();
        m_s.addTransaction(t);
        m_s.cash = 0;
        m_s.collectToken.clear(); // a collect code is good once
        return done("The cash was transferred", "تم تحويل النقد");
    }

    FakeBackend& m_backend;
    State& m_s;
};

} // namespace

// Gives the order its id, replacing any the caller set, and fills what was left empty: order 12
// without a reference becomes "DLV-12". The returned reference holds until another order is added,
// as the list may move its items.
State::Order& DeliveryBackendState::addOrder(Order order)
{
    order.id = nextOrderId++;
    if (order.reference.isEmpty())
        order.reference = QStringLiteral("DLV-%1").arg(order.id);
    // A time of 0 means not given. The update time is settled first because the creation time
    // falls back to it.
    if (order.updatedAtMs == 0)
        order.updatedAtMs = nowMs();
    if (order.createdAtMs == 0)
        order.createdAtMs = order.updatedAtMs;
    orders.append(order);
    return orders.last();
}

State::SubOrder& DeliveryBackendState::addSubOrder(qint64 orderId, SubOrder subOrder)
{
    subOrder.id = nextSubOrderId++;
    subOrder.orderId = orderId;
    // The parent's reference replaces the caller's, so the order has to be added before its
    // sub-orders. An unknown parent is allowed: the sub-order keeps its own reference and is shown
    // grouped under it in activeOrdersJson.
    if (const Order* o = order(orderId))
        subOrder.reference = o->reference;
    if (subOrder.updatedAtMs == 0)
        subOrder.updatedAtMs = nowMs();
    if (subOrder.createdAtMs == 0)
        subOrder.createdAtMs = subOrder.updatedAtMs;
    subOrders.append(subOrder);
    return subOrders.last();
}

State::Transaction& DeliveryBackendState::addTransaction(Transaction transaction)
{
    transaction.id = nextTransactionId++;
    if (transaction.atMs == 0)
        transaction.atMs = nowMs();
    // Put in front, because the wallet pages through the list as it stands and shows the newest
    // first. A seeded older time does not move a transaction down.
    transactions.prepend(transaction);
    return transactions.first();
}

// Hands out a pointer into the list, through which the handlers change the order in place. It
// should not be kept across addOrder.
State::Order* DeliveryBackendState::order(qint64 id)
{
    for (Order& o : orders)
        if (o.id == id)
            return &o;
    return nullptr;
}

State::SubOrder* DeliveryBackendState::subOrder(qint64 id)
{
    for (SubOrder& s : subOrders)
        if (s.id == id)
            return &s;
    return nullptr;
}

// Matches the route's key name, not its path, and returns copies in the order the calls came in.
QList<State::Call> DeliveryBackendState::callsTo(const QString& route) const
{
    QList<Call> out;
    for (const Call& c : calls)
        if (c.route == route)
            out << c;
    return out;
}

// A clock of 0 means the wall clock; any other value is a fixed time that stands still until the
// test moves it.
qint64 DeliveryBackendState::nowMs() const { return clockMs ? clockMs : QDateTime::currentMSecsSinceEpoch(); }

QJsonObject DeliveryBackendState::subOrderJson(const SubOrder& s) const
{
    return {{"id", s.id},
            {"localized_status", labels(s.status, arabicStatus(s.status))},
            {"order_reference_number", s.reference},
            {"order_id", s.orderId},
            {"shipping", shippingJson()},
            {"created_at", isoOf(s.createdAtMs ? s.createdAtMs : s.updatedAtMs)},
            {"updated_at", isoOf(s.updatedAtMs)},
            {"items", QJsonArray{QJsonObject{{"id", s.id * 10}, {"name", "Dates Box"}, {"sku", "DB-1"}, {"quantity", "1"}}}},
            {"shipping_details_updated_at", isoOf(s.updatedAtMs)},
            {"is_assigned_to_you", s.assignedToYou}};
}

// Nests all sub-orders with this parent, whoever they are assigned to and whatever their status.
// Reading them from the state each time lets the answer show a change made just before.
QJsonObject DeliveryBackendState::orderJson(const Order& o) const
{
    QJsonArray subs;
    for (const SubOrder& s : subOrders)
        if (s.orderId == o.id)
            subs.append(subOrderJson(s));
    return {{"order_type", "order"},
            {"localized_payment_method", labels(o.paymentMethod, arabicPaymentMethod(o.paymentMethod))},
            {"payment_method", o.paymentMethod},
            {"shipping_method", o.shippingMethod},
            {"total_price", o.total},
            {"created_at", isoOf(o.createdAtMs ? o.createdAtMs : o.updatedAtMs)},
            {"updated_at", isoOf(o.updatedAtMs)},
            {"shipping", shippingJson()},
            {"customer", QJsonObject{{"name", o.customerName}, {"phone_number", o.customerPhone}}},
            {"latest_status", QJsonObject{{"id", o.id}, {"name", o.status}, {"changed_by", "driver"}, {"reason", ""}, {"order_id", o.id}}},
            {"shipping_details_updated_at", isoOf(o.updatedAtMs)},
            {"id", o.id},
            {"reference_number", o.reference},
            {"localized_status", labels(o.status, arabicStatus(o.status))},
            {"sub_orders", subs},
            {"payment", QJsonObject{{"method", o.paymentMethod}, {"is_paid", o.paid}}}};
}

// Builds the driver's overview: whole orders first, then loose sub-orders in groups, each split by
// whether an action is still due, and the cash figures at the end.
QJsonObject DeliveryBackendState::activeOrdersJson() const
{
    QJsonArray withAction, withoutAction;
    QSet<qint64> carried;
    for (const Order& o : orders) {
        (o.withAction ? withAction : withoutAction).append(orderJson(o));
        // Remembered for both lists, because orderJson has already nested these orders' sub-orders
        // and they must not show up a second time as a group.
        carried.insert(o.id);
    }
    // Sub-orders of orders the driver does not carry whole reach the driver grouped under their
    // parent's reference.
    for (bool action : {true, false}) {
        // The map orders the groups by reference, which keeps the answer stable. Two sub-orders of
        // "DLV-9", one due and one complete, make one group in each list.
        QMap<QString, QJsonArray> groups;
        for (const SubOrder& s : subOrders)
            if (s.withAction == action && !carried.contains(s.orderId))
                groups[s.reference].append(subOrderJson(s));
        for (auto it = groups.constBegin(); it != groups.constEnd(); ++it)
            (action ? withAction : withoutAction).append(QJsonObject{{"order_type", "sub"}, {"reference_number", it.key()}, {"orders", it.value()}});
    }
    double total = 0, collected = 0;
    for (const Order& o : orders) {
        // Only cash on delivery counts, and orders on hold are left out. One of 100 on the way and
        // one of 50 complete give a total of 150 with 50 collected.
        if (o.paymentMethod != QLatin1String("Cash On Delivery") || o.status == QLatin1String("holded"))
            continue;
        total += o.total.toDouble();
        if (o.status == QLatin1String("complete"))
            collected += o.total.toDouble();
    }
    const QJsonArray statuses{
        QJsonObject{{"en", "ready for pickup"}, {"ar", "جاهز للاستلام"}, {"type", "with_action"}},
        QJsonObject{{"en", "picked up"}, {"ar", "تم الاستلام"}, {"type", "with_action"}},
        QJsonObject{{"en", "on the way"}, {"ar", "في الطريق"}, {"type", "with_action"}},
        QJsonObject{{"en", "complete"}, {"ar", "مكتمل"}, {"type", "without_action"}},
    };
    return {{"all_orders_without_action", withoutAction},
            {"all_orders_with_action", withAction},
            {"statistics", QJsonValue::Null},
            {"wallet_balance", QJsonObject{{"active_total", total}, {"active_collected", collected}, {"inactive_total", 0}}},
            {"statuses", statuses}};
}

// Decides when an order leaves the list with actions and when a takeover is refused. The
// comparison is exact, so "Issue" must keep its capital as the issue route writes it. A new
// closing status has to be added here, or touch would keep its orders among those with an action.
bool isFinishedDriverStatus(const QString& status)
{
    return status == QLatin1String("complete") || status == QLatin1String("canceled") || status == QLatin1String("return")
        || status == QLatin1String("holded") || status == QLatin1String("Issue");
}

void installDeliveryRoutes(FakeBackend& backend, DeliveryBackendState& state, OrdersBackendState* orders)
{
    // The object ends with this statement; the routes live on in the copies made by add, which
    // refer to the caller's backend and state.
    DeliveryRoutes(backend, state).install(orders);
}

// Describes a change the way the routes show an order. The object is read from the state now and
// only the old status comes from `change`, so the state must be updated before this is called.
QJsonObject driverChangePayload(const DeliveryBackendState& state, const DriverChange& change)
{
    // The lookups exist only in non-const form because handlers write through them. Here their
    // result is just read, so the state stays unchanged.
    auto& s = const_cast<DeliveryBackendState&>(state);
    QJsonObject payload{{"feature_type", change.subOrder ? "suborder-management" : "order-management"},
                        {"type", change.type},
                        {"old_status", change.oldStatus}};
    if (change.subOrder) {
        // An unknown id does not fail; the payload then goes out without the object.
        if (const auto* sub = s.subOrder(change.id)) {
            payload.insert("sub_order", state.subOrderJson(*sub));
            // Sent for sub-orders alone, to say which of the two lists the sub-order now belongs
            // to.
            payload.insert("order-with-action", sub->withAction);
        }
    } else if (const auto* o = s.order(change.id)) {
        payload.insert("order", state.orderJson(*o));
    }
    return payload;
}

} // namespace tavrin::testing
