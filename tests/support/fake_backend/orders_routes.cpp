/*
 * Serves the order, sub-order, driver, location and waybill requests of a fake backend from one
 * state object that the caller owns, and builds the JSON and PDF bodies they return. The API
 * routes pass through a common wrapper that records the call, may answer with a preset failure or
 * a 401, and only then runs the handler. Handlers change the state in place, so a later list,
 * detail or count reflects earlier operations. The documents carry waybill links that lead back to
 * the file route here, so link building and link parsing must agree. The routes keep references to
 * the state, which therefore has to outlive them.
 */
#include "support/fake_backend/orders_routes.h"

#include "core/networking/api_routes.h"
#include "core/services/web_socket/web_socket_manager.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace tavrin::testing {

namespace {

using net::ApiRoute;

QJsonObject labels(const QString& en, const QString& ar) { return {{"en", en}, {"ar", ar}}; }

// The message is an object with both languages, not a plain string. The texts come in as UTF-8
// bytes, so they are converted explicitly before going into the JSON.
FakeResponse refused(int status, const char* en, const char* ar)
{
    return FakeResponse::json(QJsonObject{{"message", labels(QString::fromUtf8(en), QString::fromUtf8(ar))}}, status);
}

// The wire text is both what the state stores and what the JSON carries, and it is compared
// exactly, with case and spaces: "Partial N/A" and "pending_payment" are two different styles that
// must stay as they are.
struct StatusName {
    const char* wire;
    const char* en;
    const char* ar;
};

// The statuses the configuration offers for each list, in the order of its options.
constexpr StatusName kOrderStatuses[] = {
    {"pending", "Pending", "قيد الانتظار"},
    {"placed", "Placed", "تم الطلب"},
    {"waiting for assignment", "Waiting for assignment", "بانتظار التعيين"},
    {"processing", "Processing", "قيد التجهيز"},
    {"Partial N/A", "Partially unavailable", "غير متوفر جزئياً"},
    {"Full N/A", "Unavailable", "غير متوفر"},
    {"ready for pickup", "Ready for pickup", "جاهز للاستلام"},
    {"complete", "Complete", "مكتمل"},
    {"return", "Returned", "مرتجع"},
    {"canceled", "Canceled", "ملغي"},
    {"pending_payment", "Pending payment", "بانتظار الدفع"},
};
// Several wire names, such as "ready for pickup" and "complete", are also in the order table.
// Their labels are the same in both, which matters because statusLabels looks through the order
// table first.
constexpr StatusName kSubOrderStatuses[] = {
    {"sub-pending", "Pending", "قيد الانتظار"},
    {"sub processing", "Processing", "قيد التجهيز"},
    {"ready for pickup", "Ready for pickup", "جاهز للاستلام"},
    {"picked up", "Picked up", "تم الاستلام"},
    {"on the way", "On the way", "في الطريق"},
    {"complete", "Complete", "مكتمل"},
    {"canceled", "Canceled", "ملغي"},
};

// Takes the first match, order statuses before sub-order ones. A status in neither table is still
// labelled, with its wire text in both languages, so a document never lacks the field.
QJsonObject statusLabels(const QString& wire)
{
    for (const StatusName& s : kOrderStatuses)
        if (wire == QLatin1String(s.wire))
            return labels(QString::fromUtf8(s.en), QString::fromUtf8(s.ar));
    for (const StatusName& s : kSubOrderStatuses)
        if (wire == QLatin1String(s.wire))
            return labels(QString::fromUtf8(s.en), QString::fromUtf8(s.ar));
    return labels(wire, wire);
}

// Any method other than the two tested here, "Home Delivery" among them, gets the home delivery
// text in Arabic and keeps its own wire text in English.
QJsonObject shippingLabels(const QString& wire)
{
    if (wire == QLatin1String("Store Pickup"))
        return labels(wire, QStringLiteral("استلام من المتجر"));
    if (wire == QLatin1String("On Site Delivery"))
        return labels(wire, QStringLiteral("تسليم في الموقع"));
    return labels(wire, QStringLiteral("توصيل للمنزل"));
}

// An unknown payment method falls back to its wire text in both languages.
QJsonObject paymentLabels(const QString& wire)
{
    if (wire == QLatin1String("Cash On Delivery"))
        return labels(wire, QStringLiteral("الدفع عند الاستلام"));
    if (wire == QLatin1String("Online Payment"))
        return labels(wire, QStringLiteral("الدفع الإلكتروني"));
    return labels(wire, wire);
}

// Written in UTC to whole seconds, so the milliseconds are dropped: 1500 gives
// "1970-01-01T00:00:01Z".
QString isoOf(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(Qt::ISODate); }

// Amounts travel as text with exactly two decimals, so 34.5 becomes "34.50".
QString money(double v) { return QString::number(v, 'f', 2); }

QJsonObject placeJson(const OrdersBackendState::Place& p)
{
    return {{"id", p.id}, {"name", labels(p.en, p.ar)}, {"code", p.code}};
}

// The totals are kept beside the JSON as unrounded numbers, so orderJson can add them up and round
// once instead of adding rounded texts.
struct Line {
    QJsonObject json;
    double subTotal = 0;
    double rowTotal = 0;
};

// Prices carry 15 % tax on top of the unit price.
Line lineOf(const OrdersBackendState::Item& item, int available)
{
    Line l;
    // A price of 10 with a quantity of 3 gives a subtotal of 30 and a row total of 34.5. The JSON
    // then shows "30.00" and "34.50", with "11.50" as the unit price with tax.
    l.subTotal = item.price.toDouble() * item.quantity;
    l.rowTotal = l.subTotal * 1.15;
    // An item without a SKU gets one made from its id, such as "SKU-12" for item 12. The available
    // quantity comes from the caller, because it depends on the order's status and not on the
    // item.
    l.json = QJsonObject{{"id", item.id},
                         {"name", labels(item.en, item.ar)},
                         {"quantity", item.quantity},
                         {"available_quantity", available},
                         {"type", "simple"},
                         {"sku", item.sku.isEmpty() ? QStringLiteral("SKU-%1").arg(item.id) : item.sku},
                         {"price", item.price},
                         {"price_incl_tax", money(item.price.toDouble() * 1.15)},
                         {"tax_percent", 15},
                         {"discount_amount", "0.00"},
                         {"sub_total", money(l.subTotal)},
                         {"row_total_incl_tax", money(l.rowTotal)},
                         {"total", money(l.rowTotal)}};
    return l;
}

// Counts pieces, not lines: two lines of 2 and 3 give 5.
int quantityOf(const QList<OrdersBackendState::Item>& items)
{
    int n = 0;
    for (const auto& i : items)
        n += i.quantity;
    return n;
}

// Gives names such as "order-5.pdf" or "sub-order-5.pdf" under the waybill path.
// OrdersRoutes::waybill takes the same pattern apart again, so a change to the name must be made
// in both places.
QString waybillLink(const QString& host, const char* kind, qint64 id)
{
    return host + QLatin1String(kWaybillFilesPath) + QStringLiteral("%1-%2.pdf").arg(QLatin1String(kind)).arg(id);
}

// Without a waybill none of the three keys is written, so their absence is how a client sees that
// there is nothing to print.
void addWaybill(QJsonObject& doc, const std::optional<OrdersBackendState::Waybill>& w, const QString& link)
{
    if (!w)
        return;
    doc.insert("waybill_file_link", link);
    doc.insert("waybill_file_name", QUrl(link).fileName());
    doc.insert("waybill_settings", QJsonObject{{"paper", w->paper}, {"paper_options", QJsonArray::fromStringList(w->paperOptions)}});
}

// Starts each status of the table at 0, so a status nobody has is still reported. A status outside
// the table is not dropped: its missing entry reads as 0 and becomes a key of its own with 1. The
// range is half open, with `end` one past the last entry.
QJsonObject countsOf(const QStringList& statuses, const StatusName* begin, const StatusName* end)
{
    QJsonObject counts;
    for (const StatusName* s = begin; s != end; ++s)
        counts.insert(QString::fromUtf8(s->wire), 0);
    for (const QString& s : statuses)
        counts.insert(s, counts.value(s).toInt() + 1);
    return counts;
}

// The backend's own address as the request reached it: what next-page and file links point at.
QString hostOf(const RecordedRequest& r)
{
    const QString host = QString::fromUtf8(r.header("host"));
    const bool loopback = host.startsWith(QLatin1String("127.")) || host.startsWith(QLatin1String("localhost"));
    return (loopback ? QStringLiteral("http://") : QStringLiteral("https://")) + host;
}

// Ids may arrive as JSON numbers or as text: 42 and " 42 " both give 42, while "4x", an empty
// text, null or a missing value give nothing. Callers turn that into a refusal. Quantities in a
// split are read the same way.
std::optional<qint64> idOf(const QJsonValue& v)
{
    // toInteger gives 0 for a number with a fraction, so 2.5 is read as 0 and not as 2.
    if (v.isDouble())
        return v.toInteger();
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

// A missing, unreadable, zero or negative value means 15, and anything above 100 is cut to 100.
int perPageOf(const QUrlQuery& q)
{
    const int n = q.queryItemValue(QStringLiteral("per_page")).toInt();
    return std::clamp(n > 0 ? n : 15, 1, 100);
}

// The cursor names the last id of the page just sent, as the text "after:42". The URL form of
// Base64 without padding lets it stand in a query without further escaping.
QString encodeCursor(qint64 afterId)
{
    return QString::fromLatin1(QByteArray("after:" + QByteArray::number(afterId))
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The reverse of encodeCursor. Base64 decoding skips characters it does not know instead of
// failing, so the prefix and the number check are what tell a real cursor from random text.
std::optional<qint64> decodeCursor(const QString& cursor)
{
    const QByteArray raw = QByteArray::fromBase64(cursor.toLatin1(), QByteArray::Base64UrlEncoding);
    if (!raw.startsWith("after:"))
        return std::nullopt;
    bool ok = false;
    // Skips the six characters of "after:". With nothing or a non-number behind them the
    // conversion fails and the cursor counts as invalid.
    const qint64 id = raw.mid(6).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// All values of a list filter: "key[]" repeated, or "key" once.
QStringList filterValues(const QUrlQuery& q, const QString& key)
{
    // Compared decoded: the brackets may arrive percent-encoded or not.
    const QString listKey = key + QStringLiteral("[]");
    // Values keep the order of the query and duplicates stay. For the key "filters[order_status]"
    // both that name and "filters[order_status][]" are collected, and an empty result means the
    // filter was not sent.
    QStringList values;
    for (const auto& [k, v] : q.queryItems(QUrl::FullyDecoded))
        if (k == key || k == listKey)
            values << v;
    return values;
}

// An empty needle matches everything, so the callers check for an empty search first.
bool contains(const QString& haystack, const QString& needle) { return haystack.contains(needle, Qt::CaseInsensitive); }

// One item whose name matches in either language is enough. An order without items never matches
// here.
bool itemsMatch(const QList<OrdersBackendState::Item>& items, const QString& search)
{
    return std::any_of(items.begin(), items.end(), [&](const auto& i) { return contains(i.en, search) || contains(i.ar, search); });
}

// What list() has parsed once and both match functions read. The query is kept whole because each
// of them picks its own filter keys from it.
struct ListQuery {
    QStringList statuses;      // from the compact JSON {"status": [...]}
    QString search;
    QUrlQuery query;
};

// Called twice per order by list(). With `withStatus` the result decides which orders are shown.
// Without it both status filters are ignored, so the counts per status still cover the other
// statuses while search, shipping and payment filters keep narrowing them.
bool mainMatches(const OrdersBackendState::Order& o, const ListQuery& l, bool withStatus)
{
    if (withStatus && !l.statuses.isEmpty() && !l.statuses.contains(o.status))
        return false;
    // A filter that was not sent lets everything through. Several values of one filter are
    // alternatives, while different filters must all hold.
    const auto only = [&](const char* key, const QString& value) {
        const QStringList v = filterValues(l.query, QString::fromLatin1(key));
        return v.isEmpty() || v.contains(value);
    };
    if (!only("filters[shipping_method]", o.shippingMethod) || !only("filters[payment_method]", o.paymentMethod)
        || (withStatus && !only("filters[order_status]", o.status)))
        return false;
    if (l.search.isEmpty())
        return true;
    // Ids are searched as text, so "12" finds the orders 12, 120 and 312.
    return contains(QString::number(o.id), l.search) || contains(o.reference, l.search) || contains(o.customerName, l.search)
        || contains(o.customerPhone, l.search) || itemsMatch(o.items, l.search);
}

// The sub-order counterpart of mainMatches, with the same meaning of `withStatus`. It takes the
// whole state because the search also looks at the reference of the parent order.
bool subMatches(const OrdersBackendState& s, const OrdersBackendState::SubOrder& o, const ListQuery& l, bool withStatus)
{
    if (withStatus && !l.statuses.isEmpty() && !l.statuses.contains(o.status))
        return false;
    const QStringList receivers = filterValues(l.query, QStringLiteral("filters[receiver_location]"));
    if (!receivers.isEmpty() && !receivers.contains(QString::number(o.destination.id)))
        return false;
    const QStringList drivers = filterValues(l.query, QStringLiteral("filters[driver]"));
    // Once a driver filter is sent, a sub-order without a driver is left out whatever the values
    // are.
    if (!drivers.isEmpty() && !(o.driver && drivers.contains(QString::number(o.driver->id))))
        return false;
    const QStringList statuses = filterValues(l.query, QStringLiteral("filters[sub_order_status]"));
    if (withStatus && !statuses.isEmpty() && !statuses.contains(o.status))
        return false;
    if (l.search.isEmpty())
        return true;
    // The parent can be absent, since addSubOrder does not check the order id, so the pointer is
    // tested before its reference is read.
    const auto* parent = s.order(o.orderId);
    return contains(QString::number(o.id), l.search) || contains(QString::number(o.orderId), l.search)
        || (parent && contains(parent->reference, l.search)) || itemsMatch(o.items, l.search);
}

// One dataset's page: newest first, after the cursor's id.
template <typename T>
QJsonObject pageOf(const QList<const T*>& matching, std::optional<qint64> after, int perPage, QJsonArray* out,
                   const std::function<QJsonObject(const T&)>& toJson)
{
    // Only the copied list of pointers is sorted, and the state keeps its own order.
    QList<const T*> sorted = matching;
    std::sort(sorted.begin(), sorted.end(), [](const T* a, const T* b) { return a->id > b->id; });
    qsizetype from = 0;
    // Skips by comparing ids, not by counting rows, so a page continues correctly when newer
    // orders arrived in between or the cursor's own order is gone. With ids 5 to 1 and two per
    // page, the first page is 5 and 4, the cursor 4 leads to 3 and 2, and the cursor 2 leads to 1
    // with no next.
    if (after)
        while (from < sorted.size() && sorted[from]->id >= *after)
            ++from;
    const qsizetype to = std::min<qsizetype>(sorted.size(), from + perPage);
    for (qsizetype i = from; i < to; ++i)
        out->append(toJson(*sorted[i]));
    // The total counts all matches, not those left after the cursor. The next cursor is null on
    // the last page, and there is no way back, so the previous one is null on every page.
    return QJsonObject{{"total", sorted.size()},
                       {"next", to < sorted.size() && to > from ? QJsonValue(encodeCursor(sorted[to - 1]->id)) : QJsonValue()},
                       {"prev", QJsonValue()}};
}

// Called while the routes are installed, so a route without a path stops the setup with the
// route's name instead of showing up later as an unanswered request.
QString requirePath(ApiRoute route)
{
    const QString p = net::ApiRoutes::path(route);
    if (p.isEmpty())
        throw std::logic_error("orders routes: no path configured for " + net::routeName(route).toStdString());
    return p;
}

// Links of an options page on the backend's own host, Laravel style.
QJsonObject optionsPage(const RecordedRequest& r, const QJsonArray& all, QJsonArray* items)
{
    const QUrlQuery q = r.query();
    const int perPage = perPageOf(q);
    // A missing, unreadable or negative page is taken as the first one.
    const int page = std::max(1, q.queryItemValue(QStringLiteral("page")).toInt());
    // The cast comes before the multiplication, so a very large page number is multiplied in the
    // wider type. A page past the end simply yields no items.
    const qsizetype from = qsizetype(page - 1) * perPage;
    for (qsizetype i = from; i < all.size() && i < from + perPage; ++i)
        items->append(all[i]);
    // Rounds up: 31 entries at 15 per page give (31 + 14) / 15 = 3 pages. An empty list still has
    // one page, so the current page is not beyond the last on a normal first request.
    const int last = std::max<int>(1, int((all.size() + perPage - 1) / perPage));
    QJsonValue next;
    if (page < last) {
        QUrlQuery nq(q);
        // The old page number goes first, otherwise the link would carry two. The other parameters
        // stay, so the next page keeps the same search and page size.
        nq.removeAllQueryItems(QStringLiteral("page"));
        nq.addQueryItem(QStringLiteral("page"), QString::number(page + 1));
        QUrl url(hostOf(r) + r.path);
        url.setQuery(nq);
        next = url.toString(QUrl::FullyEncoded);
    }
    return {{"current_page", page}, {"last_page", last}, {"per_page", perPage}, {"total", all.size()}, {"next_page_url", next}};
}

// Decodes percent escapes so that Arabic text can be compared with the names, and trims, so a
// search of spaces only counts as no search.
QString searchOf(const RecordedRequest& r)
{
    return r.query().queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded).trimmed();
}

// The state stores one full name, from which the first and last words are taken: "A B C" gives "A"
// and "C". A name of one word has no last name, and an empty name has neither field.
QJsonObject driverJson(const OrdersBackendState::Driver& d)
{
    const QStringList parts = d.name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QJsonObject o{{"id", d.id}, {"employee_id", d.employeeId}, {"name", d.name}, {"phone_number", d.phone}};
    if (!parts.isEmpty())
        o.insert("first_name", labels(parts.first(), parts.first()));
    if (parts.size() > 1)
        o.insert("last_name", labels(parts.last(), parts.last()));
    return o;
}

// The options come from the same table that countsOf uses, so the values a client can pick are the
// keys it finds in the counts. `reqKey` has to be the exact key that mainMatches or subMatches
// reads, or the filter would have no effect.
QJsonObject statusField(const char* orderType, const char* reqKey, const QJsonObject& display, const StatusName* begin,
                        const StatusName* end)
{
    QJsonArray options;
    for (const StatusName* s = begin; s != end; ++s)
        options.append(QJsonObject{{"value", QString::fromUtf8(s->wire)}, {"name_en", QString::fromUtf8(s->en)},
                                   {"name_ar", QString::fromUtf8(s->ar)}});
    return {{"order-type", orderType},
            {"display", display},
            {"has_options", true},
            {"options", options},
            {"meta", QJsonObject{{"req_key", reqKey}, {"datatype", "array"}, {"input_type", "select"}, {"supports_multiple", true}}},
            {"is_displayed", true}};
}

// Describes the filters a client may offer. Each "req_key" is the query key under which the list
// route expects the chosen values.
QJsonObject configBody(const RecordedRequest& r)
{
    auto option = [](const char* value, const char* en, const char* ar) {
        return QJsonObject{{"value", value}, {"name_en", en}, {"name_ar", QString::fromUtf8(ar)}};
    };
    QJsonArray fields;
    fields.append(statusField("order", "filters[order_status]", labels("Order status", "حالة الطلب"), std::begin(kOrderStatuses),
                              std::end(kOrderStatuses)));
    fields.append(statusField("sub-order", "filters[sub_order_status]", labels("Sub-order status", "حالة الطلب الفرعي"),
                              std::begin(kSubOrderStatuses), std::end(kSubOrderStatuses)));
    fields.append(QJsonObject{
        {"order-type", "order"},
        {"display", labels("Shipping method", "طريقة الشحن")},
        {"has_options", true},
        {"options", QJsonArray{option("Home Delivery", "Home delivery", "توصيل للمنزل"),
                               option("Store Pickup", "Store pickup", "استلام من المتجر"),
                               option("On Site Delivery", "On site delivery", "تسليم في الموقع")}},
        {"meta", QJsonObject{{"req_key", "filters[shipping_method]"}, {"datatype", "array"}, {"input_type", "select"},
                             {"supports_multiple", true}}},
        {"is_displayed", true}});
    // The one filter whose options are not sent along but fetched. The address uses the host the
    // request came in on, so the client can reach it, and the paths in "response_schema" describe
    // the body that locations() returns: entries under "data", paging under "pagination", the
    // value in "id".
    fields.append(QJsonObject{
        {"order-type", "sub-order"},
        {"display", labels("Receiving location", "الموقع المستلم")},
        {"has_options", false},
        {"has_api", true},
        {"has_more_options", true},
        {"api", QJsonObject{{"full_url", hostOf(r) + requirePath(ApiRoute::order_fullfillment_locations)},
                            {"method", "get"},
                            {"allow_search", true},
                            {"response_schema", QJsonObject{{"supports_pagination", true}, {"items_path", "data"},
                                                            {"pagination_path", "pagination"}, {"value_path", "id"}}}}},
        {"meta", QJsonObject{{"req_key", "filters[receiver_location]"}, {"datatype", "array"}, {"input_type", "select"},
                             {"supports_multiple", true}}},
        {"is_displayed", true}});
    // Offered by the backend but not shown in the store's filters.
    fields.append(QJsonObject{
        {"order-type", "order"},
        {"display", labels("Payment method", "طريقة الدفع")},
        {"has_options", true},
        {"options", QJsonArray{option("Cash On Delivery", "Cash On Delivery", "الدفع عند الاستلام"),
                               option("Online Payment", "Online Payment", "الدفع الإلكتروني")}},
        {"meta", QJsonObject{{"req_key", "filters[payment_method]"}, {"datatype", "array"}, {"input_type", "select"},
                             {"supports_multiple", true}}},
        {"is_displayed", false}});
    return {{"status", "success"}, {"data", fields}};
}

// Holds nothing but two references, so a copy is cheap and works on the same backend and state.
// The get and post helpers rely on that.
class OrdersRoutes {
public:
    OrdersRoutes(FakeBackend& backend, OrdersBackendState& state) : m_backend(backend), m_s(state) {}

    // The handlers passed to get are lambdas without captures, as they must convert to a plain
    // function pointer. They receive the object as an argument instead.
    void install()
    {
        get(ApiRoute::location_order_config, [](OrdersRoutes&, const RecordedRequest& r) { return FakeResponse::json(configBody(r)); });
        get(ApiRoute::location_orders, [](OrdersRoutes& self, const RecordedRequest& r) { return self.list(r); });
        get(ApiRoute::location_order_details, [](OrdersRoutes& self, const RecordedRequest& r) { return self.detail(r); });
        get(ApiRoute::location_drivers, [](OrdersRoutes& self, const RecordedRequest& r) { return self.drivers(r); });
        get(ApiRoute::order_fullfillment_locations, [](OrdersRoutes& self, const RecordedRequest& r) { return self.locations(r); });
        get(ApiRoute::location_driver_counts, [](OrdersRoutes& self, const RecordedRequest& r) { return self.driverCounts(r); });
        // From here on the operations that change the state or act on an order. They are member
        // functions that receive the parsed body and the host instead of the whole request.
        post(ApiRoute::location_order_item_availability, &OrdersRoutes::availability);
        post(ApiRoute::location_sub_order_create, &OrdersRoutes::createSubOrders);
        post(ApiRoute::location_order_set_ready, &OrdersRoutes::setReady);
        post(ApiRoute::location_sub_set_ready, &OrdersRoutes::setSubReady);
        post(ApiRoute::location_order_complete, &OrdersRoutes::complete);
        post(ApiRoute::location_order_resend_otp, &OrdersRoutes::resendOtp);
        post(ApiRoute::location_order_return, &OrdersRoutes::returnOrder);
        post(ApiRoute::location_sub_order_assign, &OrdersRoutes::assignDriver);
        // The lambda takes a pointer to the state and not `this`, because the object that runs
        // install() is a temporary that is gone when a file is requested.
        OrdersBackendState* s = &m_s;
        // File links are fetched without the app's headers, so no token is asked for.
        m_backend.routePrefix("GET", QLatin1String(kWaybillFilesPath), [s](const RecordedRequest& r) {
            // This route does not pass through guarded(), so the call is recorded here, under the
            // name "waybill". For the same reason the preset failure does not apply to files.
            s->calls.append({"GET", QStringLiteral("waybill"), r.query(), {}, r.bearer()});
            return waybill(*s, r);
        });
    }

private:
    using Handler = FakeResponse (*)(OrdersRoutes&, const RecordedRequest&);
    using Operation = FakeResponse (OrdersRoutes::*)(const QJsonObject&, const QString& host);

    void get(ApiRoute route, Handler handler)
    {
        // The route outlives the object install() runs on, so the lambda owns a shared copy of it.
        // The copy's references still point at the caller's backend and state.
        auto self = std::make_shared<OrdersRoutes>(*this);
        m_backend.route("GET", requirePath(route), [self, route, handler](const RecordedRequest& r) {
            return self->guarded(route, r, [&] { return handler(*self, r); });
        });
    }

    // Same ownership as in get. The member pointer is called on the shared copy, after guarded()
    // has let the request through.
    void post(ApiRoute route, Operation op)
    {
        auto self = std::make_shared<OrdersRoutes>(*this);
        m_backend.route("POST", requirePath(route), [self, route, op](const RecordedRequest& r) {
            return self->guarded(route, r, [&] { return ((*self).*op)(r.json(), hostOf(r)); });
        });
    }

    template <typename F>
    FakeResponse guarded(ApiRoute route, const RecordedRequest& r, F&& answer)
    {
        // Recorded before any check, so a test also sees the calls that were failed on purpose or
        // refused for lack of a token.
        m_s.calls.append({r.method, net::routeName(route), r.query(), r.json(), r.bearer()});
        // The preset failure comes before the token check and is not cleared here, so it answers
        // each following request until the state's owner resets it.
        if (m_s.failure)
            return *m_s.failure;
        // Only the presence of a token is tested, so any non-empty one is accepted.
        if (r.bearer().isEmpty())
            return refused(401, "Unauthenticated", "غير مصرح");
        return answer();
    }

    // Answers one or both lists, each with its page, its cursor and its counts. All parameters are
    // checked before a list is built, so a bad one gives a 422 and no partial body.
    FakeResponse list(const RecordedRequest& r)
    {
        const QUrlQuery q = r.query();
        const QString type = q.queryItemValue(QStringLiteral("order_type"));
        if (type != QLatin1String("order") && type != QLatin1String("sub_order") && type != QLatin1String("all"))
            return refused(422, "Unknown order type", "نوع طلب غير معروف");
        ListQuery l{{}, searchOf(r), q};
        // The status filter is JSON inside the query, so its quotes and braces arrive escaped and
        // must be decoded before parsing.
        const QString statusText = q.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded);
        if (!statusText.isEmpty()) {
            const QJsonDocument doc = QJsonDocument::fromJson(statusText.toUtf8());
            // The value must be an object with an array. An empty array is valid and filters
            // nothing.
            if (!doc.isObject() || !doc.object().value("status").isArray())
                return refused(422, "The status filter is not valid", "فلتر الحالة غير صالح");
            for (const QJsonValue& v : doc.object().value("status").toArray())
                l.statuses << v.toString();
        }
        std::optional<qint64> ordersAfter, subsAfter;
        // Handles both cursors with one body: each pair holds a parameter name and the variable to
        // fill. A broken cursor is refused even if the list it belongs to was not asked for.
        for (auto [key, out] : {std::pair{"orders_cursor", &ordersAfter}, std::pair{"sub_orders_cursor", &subsAfter}}) {
            const QString c = q.queryItemValue(QString::fromLatin1(key));
            if (c.isEmpty())
                continue;
            *out = decodeCursor(c);
            if (!*out)
                return refused(422, "The page cursor is not valid", "مؤشر الصفحة غير صالح");
        }
        const int perPage = perPageOf(q);
        const QString host = hostOf(r);
        QJsonObject body{{"status", "success"}};
        // "order" gives only this part, "sub_order" only the one below, and "all" gives both in
        // one body, each paged by its own cursor.
        if (type != QLatin1String("sub_order")) {
            QList<const OrdersBackendState::Order*> matching;
            QStringList counted;
            for (const auto& o : m_s.orders) {
                // The pointers lead into the state's list, which stays unchanged while this
                // request is answered.
                if (mainMatches(o, l, true))
                    matching << &o;
                if (mainMatches(o, l, false))
                    counted << o.status;
            }
            QJsonArray orders;
            // The type is named explicitly, because it cannot be deduced from a lambda passed for
            // a std::function parameter.
            const QJsonObject cursor = pageOf<OrdersBackendState::Order>(
                matching, ordersAfter, perPage, &orders, [&](const auto& o) { return m_s.orderJson(o, host); });
            body.insert("order_info", QJsonObject{{"orders", orders},
                                                  {"pagination", QJsonObject{{"orders_cursor", cursor}}},
                                                  {"order_statuses", countsOf(counted, std::begin(kOrderStatuses), std::end(kOrderStatuses))}});
        }
        if (type != QLatin1String("order")) {
            QList<const OrdersBackendState::SubOrder*> matching;
            QStringList counted;
            for (const auto& o : m_s.subOrders) {
                if (subMatches(m_s, o, l, true))
                    matching << &o;
                if (subMatches(m_s, o, l, false))
                    counted << o.status;
            }
            QJsonArray subs;
            const QJsonObject cursor = pageOf<OrdersBackendState::SubOrder>(
                matching, subsAfter, perPage, &subs, [&](const auto& o) { return m_s.subOrderJson(o, host); });
            body.insert("sub_order_info",
                        QJsonObject{{"sub_orders", subs},
                                    {"pagination", QJsonObject{{"sub_orders_cursor", cursor}}},
                                    {"sub_order_statuses", countsOf(counted, std::begin(kSubOrderStatuses), std::end(kSubOrderStatuses))}});
        }
        FakeResponse answer = FakeResponse::json(body);
        // A search the state names answers late (a client's time limit, the demo's slow search).
        answer.delayMs = m_s.lateSearchMs.value(l.search, 0);
        return answer;
    }

    FakeResponse detail(const RecordedRequest& r)
    {
        const QUrlQuery q = r.query();
        // The query text is wrapped in a JSON value so that idOf can apply the same rules as for
        // request bodies.
        const std::optional<qint64> id = idOf(QJsonValue(q.queryItemValue(QStringLiteral("order_id"))));
        const QString type = q.queryItemValue(QStringLiteral("order_type"));
        // Unlike the list, a detail request does not accept "all".
        if (!id || (type != QLatin1String("order") && type != QLatin1String("sub_order")))
            return refused(422, "An order id and type are needed", "رقم الطلب ونوعه مطلوبان");
        // Orders and sub-orders are numbered by separate counters, so the same id can exist in
        // both lists and only the type tells which one is meant. An id not found in its list falls
        // through to the 404.
        if (type == QLatin1String("order")) {
            if (const auto* o = m_s.order(*id))
                return FakeResponse::json(QJsonObject{{"status", "success"}, {"data", m_s.orderJson(*o, hostOf(r))}});
        } else if (const auto* o = m_s.subOrder(*id)) {
            return FakeResponse::json(QJsonObject{{"status", "success"}, {"data", m_s.subOrderJson(*o, hostOf(r))}});
        }
        return refused(404, "Order not found", "الطلب غير موجود");
    }

    FakeResponse drivers(const RecordedRequest& r)
    {
        const QString search = searchOf(r);
        QJsonArray all;
        for (const auto& d : m_s.drivers)
            if (search.isEmpty() || contains(d.name, search) || contains(d.phone, search))
                all.append(driverJson(d));
        QJsonArray items;
        // Searching comes before paging, so the total and the last page describe the matches and
        // not all drivers.
        const QJsonObject meta = optionsPage(r, all, &items);
        return FakeResponse::json(QJsonObject{{"status", "success"}, {"data", items}, {"pagination", meta}});
    }

    // The search covers both names and the code. The store's own place is not added here, though
    // placeOf accepts its id.
    FakeResponse locations(const RecordedRequest& r)
    {
        const QString search = searchOf(r);
        QJsonArray all;
        for (const auto& p : m_s.fulfillmentLocations)
            if (search.isEmpty() || contains(p.en, search) || contains(p.ar, search) || contains(p.code, search))
                all.append(placeJson(p));
        QJsonArray items;
        const QJsonObject meta = optionsPage(r, all, &items);
        return FakeResponse::json(QJsonObject{{"status", "success"}, {"data", items}, {"pagination", meta}});
    }

    // Each driver with the number of sub-orders on their hands.
    FakeResponse driverCounts(const RecordedRequest& r)
    {
        const QString search = searchOf(r);
        QJsonArray all;
        for (const auto& d : m_s.drivers) {
            // Only the name is searched here, while drivers() also looks at the phone number.
            if (!search.isEmpty() && !contains(d.name, search))
                continue;
            // A sub-order counts as long as it is neither complete nor canceled, so one "on the
            // way" still does. A driver with three sub-orders of which one is complete gets 2, and
            // a driver with none is listed with 0.
            const auto busy = std::count_if(m_s.subOrders.begin(), m_s.subOrders.end(), [&](const auto& s) {
                return s.driver && s.driver->id == d.id && s.status != QLatin1String("complete")
                    && s.status != QLatin1String("canceled");
            });
            QJsonObject o = driverJson(d);
            o.insert("total_count", qint64(busy));
            all.append(o);
        }
        QJsonArray items;
        const QJsonObject meta = optionsPage(r, all, &items);
        return FakeResponse::json(QJsonObject{{"status", "success"}, {"data", items}, {"pagination", meta}});
    }

    // The status and the time change together because orderJson reports the update time as the
    // moment the current status began.
    void moveTo(OrdersBackendState::Order& o, const QString& status)
    {
        o.status = status;
        o.updatedAtMs = m_s.nowMs();
    }

    // The common answer of the operations. Call it after the change, since the counts are taken
    // from the whole state at this moment. The "order" key also carries the document when a
    // sub-order was changed.
    FakeResponse updated(const QJsonObject& order, const char* en, const char* ar)
    {
        return FakeResponse::json(QJsonObject{{"status", "success"},
                                              {"message", labels(QString::fromUtf8(en), QString::fromUtf8(ar))},
                                              {"order", order},
                                              {"order_statuses", m_s.orderStatusCounts()},
                                              {"sub_order_statuses", m_s.subOrderStatusCounts()}});
    }

    // Gives null for a missing, malformed or unknown id, which the callers answer with a 404. The
    // pointer leads into the state's list and holds only until an order is added.
    OrdersBackendState::Order* orderOf(const QJsonObject& body)
    {
        const auto id = idOf(body.value("order_id"));
        return id ? m_s.order(*id) : nullptr;
    }

    // Turns the store's confirmation into a status. Each accepted value moves the order out of the
    // waiting statuses, so a second confirmation is refused, and an unknown value leaves the order
    // as it was.
    FakeResponse availability(const QJsonObject& body, const QString& host)
    {
        auto* o = orderOf(body);
        if (!o)
            return refused(404, "Order not found", "الطلب غير موجود");
        static const QStringList waiting{"pending", "placed", "waiting for assignment"};
        if (!waiting.contains(o->status))
            return refused(422, "The order is not waiting for confirmation", "الطلب لا ينتظر التأكيد");
        const QString a = body.value("availability").toString();
        if (a == QLatin1String("full_available"))
            moveTo(*o, QStringLiteral("processing"));
        else if (a == QLatin1String("partial_available"))
            moveTo(*o, QStringLiteral("Partial N/A"));
        else if (a == QLatin1String("not_available"))
            moveTo(*o, QStringLiteral("Full N/A"));
        else
            return refused(422, "Unknown availability", "حالة توفر غير معروفة");
        return updated(m_s.orderJson(*o, host), "Availability confirmed", "تم تأكيد التوفر");
    }

    // Looks up a place by id, the store before the fulfillment locations, so the store can be
    // either end of a sub-order. The caller gets a copy.
    std::optional<OrdersBackendState::Place> placeOf(const QJsonValue& v) const
    {
        const auto id = idOf(v);
        if (!id)
            return std::nullopt;
        if (*id == m_s.store.id)
            return m_s.store;
        for (const auto& p : m_s.fulfillmentLocations)
            if (p.id == *id)
                return p;
        return std::nullopt;
    }

    // An unreadable id finds no driver. The caller gets a copy, so a driver stored in an order
    // does not follow later changes to the state's list.
    std::optional<OrdersBackendState::Driver> driverOf(const QJsonValue& v) const
    {
        const auto id = idOf(v);
        for (const auto& d : m_s.drivers)
            if (id && d.id == *id)
                return d;
        return std::nullopt;
    }

    // Splits an order into sub-orders in two passes: the first checks the drafts and collects the
    // results, the second stores them and moves the order to processing.
    FakeResponse createSubOrders(const QJsonObject& body, const QString& host)
    {
        auto* o = orderOf(body);
        if (!o)
            return refused(404, "Order not found", "الطلب غير موجود");
        static const QStringList open{"pending", "placed", "waiting for assignment", "processing", "Partial N/A"};
        if (!open.contains(o->status))
            return refused(422, "This order cannot be split now", "لا يمكن تقسيم هذا الطلب الآن");
        // A missing field or one that is not an array reads as an empty array and is refused like
        // an empty split.
        const QJsonArray drafts = body.value("sub_orders").toArray();
        if (drafts.isEmpty())
            return refused(422, "At least one sub-order is needed", "يلزم طلب فرعي واحد على الأقل");
        // Everything is checked before anything is stored: a refused split changes nothing.
        QList<OrdersBackendState::SubOrder> made;
        for (const QJsonValue& dv : drafts) {
            const QJsonObject d = dv.toObject();
            const auto source = placeOf(d.value("responsible_location_id"));
            const auto destination = placeOf(d.value("receiver_location_id"));
            if (!source || !destination)
                return refused(422, "Unknown location", "موقع غير معروف");
            OrdersBackendState::SubOrder sub;
            sub.source = *source;
            sub.destination = *destination;
            // The driver is optional, but if the key is there it must name a known one. A null
            // value counts as given and is refused.
            if (d.contains("driver_id")) {
                sub.driver = driverOf(d.value("driver_id"));
                if (!sub.driver)
                    return refused(422, "Unknown driver", "سائق غير معروف");
            }
            for (const QJsonValue& iv : d.value("items").toArray()) {
                const QJsonObject line = iv.toObject();
                const auto itemId = idOf(line.value("item_id"));
                const auto qty = idOf(line.value("quantity"));
                const auto it = std::find_if(o->items.begin(), o->items.end(), [&](const auto& i) { return itemId && i.id == *itemId; });
                // The end check must come first, because the last comparison reads the found item.
                // With 3 pieces ordered, quantities 1 to 3 are accepted, while 0, 4 or an
                // unreadable one are refused.
                if (it == o->items.end() || !qty || *qty < 1 || *qty > it->quantity)
                    return refused(422, "An item is not in the order", "صنف غير موجود في الطلب");
                // Works on a copy with the item's id, names and price. Only the quantity is
                // replaced, and the order keeps its own full line.
                OrdersBackendState::Item item = *it;
                item.quantity = int(*qty);
                sub.items << item;
            }
            if (sub.items.isEmpty())
                return refused(422, "A sub-order needs items", "الطلب الفرعي يحتاج أصنافاً");
            // An engaged waybill with default settings is enough for subOrderJson to write the
            // link and for the file route to serve it.
            sub.waybill = OrdersBackendState::Waybill{};
            made << sub;
        }
        // Adding to the sub-order list does not move the orders, so `o` remains valid for the
        // status change below.
        for (auto& sub : made)
            m_s.addSubOrder(o->id, sub);
        moveTo(*o, QStringLiteral("processing"));
        return updated(m_s.orderJson(*o, host), "Sub-orders created", "تم إنشاء الطلبات الفرعية");
    }

    // The normal path of an order runs from "processing" over "ready for pickup" and "complete" to
    // "return". This and the following operations each allow one step and refuse it from any other
    // status.
    FakeResponse setReady(const QJsonObject& body, const QString& host)
    {
        auto* o = orderOf(body);
        if (!o)
            return refused(404, "Order not found", "الطلب غير موجود");
        if (o->status != QLatin1String("processing"))
            return refused(422, "Only an order in processing can be made ready", "يمكن تجهيز الطلب قيد التجهيز فقط");
        moveTo(*o, QStringLiteral("ready for pickup"));
        return updated(m_s.orderJson(*o, host), "The order is ready for pickup", "الطلب جاهز للاستلام");
    }

    FakeResponse setSubReady(const QJsonObject& body, const QString& host)
    {
        const auto id = idOf(body.value("sub_order_id"));
        auto* sub = id ? m_s.subOrder(*id) : nullptr;
        if (!sub)
            return refused(404, "Sub-order not found", "الطلب الفرعي غير موجود");
        // Both spellings of the early statuses are accepted, the sub-order names and the plain
        // ones.
        static const QStringList preparing{"sub-pending", "sub processing", "pending", "processing"};
        if (!preparing.contains(sub->status))
            return refused(422, "This sub-order cannot be made ready now", "لا يمكن تجهيز هذا الطلب الفرعي الآن");
        sub->status = QStringLiteral("ready for pickup");
        sub->updatedAtMs = m_s.nowMs();
        return updated(m_s.subOrderJson(*sub, host), "The sub-order is ready for pickup", "الطلب الفرعي جاهز للاستلام");
    }

    FakeResponse complete(const QJsonObject& body, const QString& host)
    {
        auto* o = orderOf(body);
        if (!o)
            return refused(404, "Order not found", "الطلب غير موجود");
        if (o->status != QLatin1String("ready for pickup"))
            return refused(422, "Only a ready order can be completed", "يمكن إكمال الطلب الجاهز فقط");
        const QJsonValue otp = body.value("otp");
        // The code may come as a number or as text. A number is turned into text first, so 1234
        // and "1234" are equal.
        const QString given = otp.isDouble() ? QString::number(otp.toInteger()) : otp.toString();
        // The test for an empty code is needed: without it, an order that has no code stored could
        // be completed by sending none.
        if (given.isEmpty() || given != o->otp)
            return refused(422, "The code is not correct", "الرمز غير صحيح");
        moveTo(*o, QStringLiteral("complete"));
        return updated(m_s.orderJson(*o, host), "The order is complete", "تم إكمال الطلب");
    }

    FakeResponse resendOtp(const QJsonObject& body, const QString& host)
    {
        auto* o = orderOf(body);
        if (!o)
            return refused(404, "Order not found", "الطلب غير موجود");
        if (o->status != QLatin1String("ready for pickup"))
            return refused(422, "The code is sent only for a ready order", "يرسل الرمز للطلب الجاهز فقط");
        // Nothing is sent and the order stays the same, including its code. The counter is the
        // only trace of the request.
        ++m_s.otpResends;
        return updated(m_s.orderJson(*o, host), "The code was sent to the customer", "تم إرسال الرمز إلى العميل");
    }

    FakeResponse returnOrder(const QJsonObject& body, const QString& host)
    {
        auto* o = orderOf(body);
        if (!o)
            return refused(404, "Order not found", "الطلب غير موجود");
        if (o->status != QLatin1String("complete"))
            return refused(422, "Only a complete order can be returned", "يمكن إرجاع الطلب المكتمل فقط");
        moveTo(*o, QStringLiteral("return"));
        return updated(m_s.orderJson(*o, host), "The order was returned", "تم إرجاع الطلب");
    }

    // The sub-order is named by its wire key ("suborder-<id>") or its id; a main order waiting
    // for a driver by its own key ("order-<id>").
    FakeResponse assignDriver(const QJsonObject& body, const QString& host)
    {
        // If the request has no driver and the state provides a takeover function, that function
        // gives the whole answer and nothing below runs. Without one, the request goes on and
        // fails at the driver lookup at the latest.
        if (!body.contains(QLatin1String("driver_id")) && m_s.onSiteTakeover)
            return m_s.onSiteTakeover(body);
        // The id may be a number or text, so it is brought to text before the prefixes are tested:
        // 7, "7" and "suborder-7" all name sub-order 7, while "order-7" goes to the main order.
        QString key = body.value("sub_order_id").isDouble() ? QString::number(body.value("sub_order_id").toInteger())
                                                            : body.value("sub_order_id").toString();
        if (key.startsWith(QLatin1String("order-")))
            return assignMainDriver(idOf(QJsonValue(key.mid(6))), body, host);
        if (key.startsWith(QLatin1String("suborder-")))
            key = key.mid(9);
        const auto id = idOf(QJsonValue(key));
        auto* sub = id ? m_s.subOrder(*id) : nullptr;
        if (!sub)
            return refused(404, "Sub-order not found", "الطلب الفرعي غير موجود");
        const auto driver = driverOf(body.value("driver_id"));
        if (!driver)
            return refused(422, "Unknown driver", "سائق غير معروف");
        if (sub->status == QLatin1String("complete") || sub->status == QLatin1String("canceled"))
            return refused(422, "This sub-order is closed", "هذا الطلب الفرعي مغلق");
        // An earlier driver is simply replaced. The status stays, so assigning a driver does not
        // by itself move the sub-order on.
        sub->driver = driver;
        sub->updatedAtMs = m_s.nowMs();
        return updated(m_s.subOrderJson(*sub, host), "The driver was assigned", "تم تعيين السائق");
    }

    // Reached only through assignDriver with an "order-" key. The order must have the status
    // "assignment", and it keeps it: only the driver and the update time change.
    FakeResponse assignMainDriver(std::optional<qint64> id, const QJsonObject& body, const QString& host)
    {
        auto* o = id ? m_s.order(*id) : nullptr;
        if (!o)
            return refused(404, "Order not found", "الطلب غير موجود");
        const auto driver = driverOf(body.value("driver_id"));
        if (!driver)
            return refused(422, "Unknown driver", "سائق غير معروف");
        if (o->status != QLatin1String("assignment"))
            return refused(422, "This order is not waiting for a driver", "هذا الطلب لا ينتظر سائقاً");
        o->driver = driver;
        o->updatedAtMs = m_s.nowMs();
        return updated(m_s.orderJson(*o, host), "The driver was assigned", "تم تعيين السائق");
    }

    // Static and given the state directly, because its route holds only a pointer to the state and
    // no routes object.
    static FakeResponse waybill(OrdersBackendState& s, const RecordedRequest& r)
    {
        const QString name = r.path.mid(qsizetype(qstrlen(kWaybillFilesPath)));
        const bool sub = name.startsWith(QLatin1String("sub-order-"));
        // Cuts off the prefix, 10 characters for "sub-order-" and 6 for "order-".
        // "sub-order-12.pdf" becomes "12.pdf" and, after the chop below, "12". Names with neither
        // prefix are refused by the next check before the text is used.
        QString idText = name.mid(sub ? 10 : 6);
        if ((!sub && !name.startsWith(QLatin1String("order-"))) || !idText.endsWith(QLatin1String(".pdf")))
            return refused(404, "File not found", "الملف غير موجود");
        idText.chop(4);
        const auto id = idOf(QJsonValue(idText));
        // Stays empty when the id is unreadable, the order is unknown or it has no waybill, so the
        // three cases share one 404 below.
        std::optional<OrdersBackendState::Waybill> w;
        QString title;
        if (id && !sub) {
            if (const auto* o = s.order(*id)) {
                w = o->waybill;
                title = QStringLiteral("Waybill %1").arg(o->reference);
            }
        } else if (id) {
            if (const auto* o = s.subOrder(*id)) {
                w = o->waybill;
                // Both codes are filled in by a single arg call, so a percent sign inside the
                // first cannot be mistaken for the place of the second.
                title = QStringLiteral("Waybill sub-order %1 (%2 to %3)").arg(o->id).arg(o->source.code, o->destination.code);
            }
        }
        if (!w)
            return refused(404, "File not found", "الملف غير موجود");
        FakeResponse f;
        f.contentType = "application/pdf";
        f.body = waybillPdf(title, w->paper);
        return f;
    }

    // Both belong to the caller and are shared by all copies of this object, so they must exist as
    // long as requests can arrive.
    FakeBackend& m_backend;
    OrdersBackendState& m_s;
};

} // namespace

// Completes an order and stores it. The id is always assigned here, whatever the argument carried,
// while the other fields are filled only if they are empty or 0. The returned reference is good
// only until the next order is added, as the list may then move its elements.
OrdersBackendState::Order& OrdersBackendState::addOrder(Order o)
{
    o.id = nextOrderId++;
    // Items need ids because a split names them by id. Ids already set are kept.
    for (Item& i : o.items)
        if (i.id == 0)
            i.id = nextItemId++;
    if (o.reference.isEmpty())
        o.reference = QStringLiteral("WEB-%1").arg(o.id);
    if (o.createdAtMs == 0)
        o.createdAtMs = nowMs();
    // Must follow the creation time, which it copies, so a new order does not look as if it had
    // been updated.
    if (o.updatedAtMs == 0)
        o.updatedAtMs = o.createdAtMs;
    orders.append(o);
    return orders.last();
}

// Like addOrder, with the same limit on the returned reference. It does not check that the order
// exists, and it leaves the item ids alone, which in a split are those of the parent's items.
OrdersBackendState::SubOrder& OrdersBackendState::addSubOrder(qint64 orderId, SubOrder s)
{
    s.id = nextSubOrderId++;
    s.orderId = orderId;
    if (s.createdAtMs == 0)
        s.createdAtMs = nowMs();
    if (s.updatedAtMs == 0)
        s.updatedAtMs = s.createdAtMs;
    subOrders.append(s);
    return subOrders.last();
}

// Returns a pointer into the list, so changes through it reach the state directly. Adding an order
// may make it stale.
OrdersBackendState::Order* OrdersBackendState::order(qint64 id)
{
    for (auto& o : orders)
        if (o.id == id)
            return &o;
    return nullptr;
}

// Shares the search of the other overload. Casting const away is confined to this call, and the
// result is const again.
const OrdersBackendState::Order* OrdersBackendState::order(qint64 id) const
{
    return const_cast<OrdersBackendState*>(this)->order(id);
}

const OrdersBackendState::SubOrder* OrdersBackendState::subOrder(qint64 id) const
{
    return const_cast<OrdersBackendState*>(this)->subOrder(id);
}

OrdersBackendState::SubOrder* OrdersBackendState::subOrder(qint64 id)
{
    for (auto& o : subOrders)
        if (o.id == id)
            return &o;
    return nullptr;
}

// Gives the recorded calls in order of arrival, refused and failed ones included. `route` is the
// name that guarded() records, or "waybill" for the files.
QList<OrdersBackendState::Call> OrdersBackendState::callsTo(const QString& route) const
{
    QList<Call> out;
    for (const Call& c : calls)
        if (c.route == route)
            out << c;
    return out;
}

// A non-zero clock fixes the time, which makes timestamps predictable. 0 means the real time.
qint64 OrdersBackendState::nowMs() const { return clockMs ? clockMs : QDateTime::currentMSecsSinceEpoch(); }

// Builds the full document of an order, with its sub-orders nested inside. Amounts are computed
// from the items on each call and not stored, so they follow changes to the lines.
QJsonObject OrdersBackendState::orderJson(const Order& o, const QString& host) const
{
    QJsonArray items;
    double subTotal = 0, total = 0;
    // When the whole order is unavailable each line reports 0 available pieces, but prices and
    // totals stay as ordered.
    const bool unavailable = o.status == QLatin1String("Full N/A");
    for (const Item& i : o.items) {
        const Line l = lineOf(i, unavailable ? 0 : i.quantity);
        items.append(l.json);
        // Sums unrounded values. Lines of 3 at 10 and 1 at 5 give a subtotal of 35.00 and a total
        // of 40.25, so the tax is 5.25.
        subTotal += l.subTotal;
        total += l.rowTotal;
    }
    QJsonArray subs;
    for (const SubOrder& s : subOrders)
        if (s.orderId == o.id)
            subs.append(subOrderJson(s, host));
    const QJsonObject location = placeJson(store);
    // Three hours after creation, used only when the order has no slot end of its own.
    const qint64 slotEndMs = o.createdAtMs + 3 * 3600 * 1000;
    // The value in "qr_data" has the form "order-<id>", the same key by which assignDriver
    // recognizes a main order. Responsible and pickup location are both the store.
    QJsonObject doc{{"order_id", o.id},
                    {"order_type", "order"},
                    {"reference_number", o.reference},
                    {"status", o.status},
                    {"localized_status", statusLabels(o.status)},
                    {"created_at", isoOf(o.createdAtMs)},
                    {"updated_at", isoOf(o.updatedAtMs)},
                    {"items", items},
                    {"customer", QJsonObject{{"id", 7000 + o.id}, {"full_name", o.customerName}, {"phone_number", o.customerPhone},
                                             {"address", o.customerAddress}}},
                    {"responsible_location", location},
                    {"pickup_location", location},
                    {"payment_method", o.paymentMethod},
                    {"localized_payment_method", paymentLabels(o.paymentMethod)},
                    {"shipping_method", o.shippingMethod},
                    {"localized_shipping_method", shippingLabels(o.shippingMethod)},
                    {"sub_total", money(subTotal)},
                    {"discount", "0.00"},
                    {"tax", money(total - subTotal)},
                    {"total_price", money(total)},
                    {"send_to_pos", 0},
                    {"delivery_time_slot", QJsonObject{{"id", 1},
                                                       {"start", isoOf(o.createdAtMs)},
                                                       {"end", o.slotEnd.isEmpty() ? isoOf(slotEndMs) : o.slotEnd},
                                                       {"display", QStringLiteral("Within 3 hours")}}},
                    {"sub_orders", subs},
                    {"qr_data", QStringLiteral("order-%1").arg(o.id)},
                    {"current_status_entry", QJsonObject{{"name", o.status}, {"changed_at", isoOf(o.updatedAtMs)}}}};
    if (!o.note.isEmpty())
        doc.insert("note", o.note);
    if (o.driver)
        doc.insert("driver", driverJson(*o.driver));
    // The kind must be "order" here and "sub-order" for sub-orders, because the file route tells
    // them apart by this prefix.
    addWaybill(doc, o.waybill, waybillLink(host, "order", o.id));
    return doc;
}

// Nested in orderJson and also sent alone. It holds only a short form of its main order, without
// sub-orders, which keeps the two functions from calling each other endlessly. If the main order
// is not found, the "order" key is left out.
QJsonObject OrdersBackendState::subOrderJson(const SubOrder& s, const QString& host) const
{
    QJsonArray items;
    // Lines of a sub-order always report their full quantity as available.
    for (const Item& i : s.items)
        items.append(lineOf(i, i.quantity).json);
    QJsonObject doc{{"sub_order_id", s.id},
                    {"order_type", "sub_order"},
                    {"status", s.status},
                    {"localized_status", statusLabels(s.status)},
                    {"created_at", isoOf(s.createdAtMs)},
                    {"updated_at", isoOf(s.updatedAtMs)},
                    {"source", placeJson(s.source)},
                    {"destination", placeJson(s.destination)},
                    {"items", items},
                    {"quantity", quantityOf(s.items)}};
    if (s.driver)
        doc.insert("driver", driverJson(*s.driver));
    // The main order as the backend abridges it inside a sub-order.
    for (const Order& o : orders)
        if (o.id == s.orderId)
            doc.insert("order", QJsonObject{{"id", o.id},
                                            {"reference_number", o.reference},
                                            {"status", o.status},
                                            {"payment_method", o.paymentMethod},
                                            {"quantity", quantityOf(o.items)},
                                            {"created_at", isoOf(o.createdAtMs)},
                                            {"source", placeJson(store)},
                                            {"order_type", "order"}});
    addWaybill(doc, s.waybill, waybillLink(host, "sub-order", s.id));
    return doc;
}

// Counts all orders of the state, with no search or filter, unlike the counts in the list answer.
QJsonObject OrdersBackendState::orderStatusCounts() const
{
    QStringList statuses;
    for (const Order& o : orders)
        statuses << o.status;
    return countsOf(statuses, std::begin(kOrderStatuses), std::end(kOrderStatuses));
}

QJsonObject OrdersBackendState::subOrderStatusCounts() const
{
    QStringList statuses;
    for (const SubOrder& o : subOrders)
        statuses << o.status;
    return countsOf(statuses, std::begin(kSubOrderStatuses), std::end(kSubOrderStatuses));
}

// The routes object lives only for this statement. What remains are the copies held by the
// installed routes, which refer to `backend` and `state`.
void installOrdersRoutes(FakeBackend& backend, OrdersBackendState& state) { OrdersRoutes(backend, state).install(); }

// Describes a change that has already been made: document and counts are read from the state as it
// is now, so call it after the change. The old status must come from the caller, since the state
// no longer knows it.
QJsonObject orderChangePayload(const OrdersBackendState& state, const OrderChange& change, const QString& host)
{
    QJsonObject payload;
    const char* countsKey = change.subOrder ? "sub_order_statuses" : "order_statuses";
    const QJsonObject counts = change.subOrder ? state.subOrderStatusCounts() : state.orderStatusCounts();
    // For a deletion only the id is sent, because the document may no longer be in the state.
    if (change.type.contains(QLatin1String("delete"))) {
        payload.insert(change.subOrder ? "sub_order_id" : "order_id", change.id);
    } else if (change.subOrder) {
        // A sub-order is nested under its own key, while the fields of a main order lie at the top
        // level of the payload. An id that is not found adds nothing, and the payload then has
        // only the common fields below.
        if (const auto* sub = state.subOrder(change.id))
            payload.insert("sub_order", state.subOrderJson(*sub, host));
    } else if (const auto* o = state.order(change.id)) {
        // Replaces the whole payload, so the common fields must be added after it.
        payload = state.orderJson(*o, host);
    }
    payload.insert("feature_type", change.subOrder ? "suborder-management" : "order-management");
    payload.insert("type", change.type);
    payload.insert("old_status", change.oldStatus);
    payload.insert(countsKey, counts);
    return payload;
}

void pushOrderChange(FakePusherServer& pusher, const QString& channel, const QJsonObject& payload)
{
    // The payload travels as one string of compact JSON, not as a nested object.
    pusher.trigger(channel, realtime::kBroadcastNotificationEvent,
                   QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)));
}

// Writes a complete one-page PDF by hand, with the title and the paper name as text. The parts
// refer to each other by object number and by byte position, so changing one part may mean
// changing others.
QByteArray waybillPdf(const QString& title, const QString& paper)
{
    // Page sizes in points; the roll is 80 mm wide.
    const QString p = paper.toLower();
    // Matching ignores case. Any name with "80" in it, such as "80mm", is the roll: 80 / 25.4 * 72
    // is about 227 points. An unknown or empty name gives A4.
    const auto [w, h] = p == QLatin1String("a5") ? std::pair{420, 595}
                      : p == QLatin1String("letter") ? std::pair{612, 792}
                      : p.contains(QLatin1String("80")) ? std::pair{227, 566}
                                                        : std::pair{595, 842};
    // Parentheses end a PDF text and the backslash escapes, so these get a backslash in front:
    // "A(1)" becomes "A\(1\)". Characters outside ASCII, such as Arabic letters, each become a
    // question mark.
    auto escaped = [](QString t) {
        QByteArray out;
        for (const QChar c : t) {
            const char ch = c.unicode() < 128 ? char(c.unicode()) : '?';
            if (ch == '(' || ch == ')' || ch == '\\')
                out += '\\';
            out += ch;
        }
        return out;
    };
    // PDF measures from the bottom edge, so the first line starts 48 points below the top, at 794
    // on an A4 page. The second move is relative to the first and goes 22 points down.
    const QByteArray content = "BT /F1 14 Tf 24 " + QByteArray::number(h - 48) + " Td (" + escaped(title) + ") Tj 0 -22 Td (Paper: "
        + escaped(paper.isEmpty() ? QStringLiteral("a4") : paper) + ") Tj ET\n";
    // An object's number is its position in this list plus one, and references such as "4 0 R" are
    // written out by hand. Inserting or moving an entry means renumbering them. The stream length
    // must be the exact byte count of the content.
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(w) + ' ' + QByteArray::number(h)
            + "] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it is the position of its first byte. The first
        // is 9, the length of the header line.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table has one entry more than there are objects, because entry 0 is the fixed head of
    // the free list.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes long, which is why the offset is padded to ten digits
    // and a space stands before the line break. Offset 9 is written as "0000000009 00000 n ".
    for (const qsizetype off : offsets)
        pdf += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
    // The number after "startxref" is the position of the table, from which a reader finds the
    // objects, so it was noted before the table was written.
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace tavrin::testing
