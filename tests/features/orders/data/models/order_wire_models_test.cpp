// Reading the orders endpoints' bodies: the reading rules, the two list shapes, status counts
// and the embedded main order of a sub-order.
#include "features/orders/data/models/order_wire_models.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;

namespace {

QJsonObject loc(const char* en) { return {{"name", QJsonObject{{"en", en}}}, {"code", "L1"}}; }

// A main order that decodes as it stands, from which tests remove or replace one key at a time. It
// leaves out total_price and payment_method, which have defaults. The item quantities of 2 and 3
// matter: the parent summary test expects their sum.
QJsonObject mainJson(qint64 id = 1)
{
    return QJsonObject{
        {"order_id", id},
        {"status", "pending"},
        {"localized_status", QJsonObject{{"en", "Pending"}, {"ar", "قيد الانتظار"}}},
        {"created_at", "2026-03-01T10:00:00Z"},
        {"updated_at", "2026-03-01T10:05:00Z"},
        {"items", QJsonArray{QJsonObject{{"name", QJsonObject{{"en", "Tea"}}}, {"quantity", 2}, {"available_quantity", 2}},
                             QJsonObject{{"name", QJsonObject{{"en", "Cake"}}}, {"quantity", 3}, {"available_quantity", 1}}}},
        {"customer", QJsonObject{{"id", 5}, {"full_name", "Mona"}}},
        {"responsible_location", loc("Main")},
        {"pickup_location", loc("Front")},
        {"localized_payment_method", QJsonObject{}},
        {"localized_shipping_method", QJsonObject{}},
        {"send_to_pos", 0},
        {"delivery_time_slot", QJsonObject{}},
        {"sub_orders", QJsonArray{}},
        {"order_type", "order"},
    };
}

// Has no "order" key, so a sub-order built from it has no parent unless a test adds one. Its id
// key is "sub_order_id", unlike the "order_id" of a main order.
QJsonObject subJson(qint64 id = 11)
{
    return QJsonObject{
        {"sub_order_id", id},
        {"status", "sub processing"},
        {"localized_status", QJsonObject{{"en", "Processing"}}},
        {"created_at", "2026-03-01T11:00:00Z"},
        {"updated_at", "2026-03-01T11:00:00Z"},
        {"source", loc("Kitchen")},
        {"destination", loc("Front")},
        {"order_type", "sub_order"},
    };
}

QJsonObject flatPage(QJsonArray orders)
{
    return {{"status", "success"}, {"orders", orders}, {"pagination", QJsonObject{}}};
}

// Works on a copy, so the base object can be reused. An undefined value removes the key, while a
// null value is stored as null; the tests need both, because a key can be absent or present
// without a value.
QJsonObject with(QJsonObject o, const char* key, const QJsonValue& v)
{
    if (v.isUndefined())
        o.remove(QLatin1String(key));
    else
        o.insert(QLatin1String(key), v);
    return o;
}

// Not the same as a default QJsonValue, which is null and would leave the key in place.
const QJsonValue kMissing = QJsonValue(QJsonValue::Undefined);

} // namespace

// Each row changes one key of a valid order, so the outcome can be put down to that key. Keys with
// a default tolerate absence, while others fail the whole order.
TEST(OrderWireModels, MainOrderKeysFollowTheirReadingRules)
{
    struct Case {
        const char* what;
        const char* key;
        QJsonValue value;
        bool decodes;
        std::function<bool(const OrderEntity&)> check;
    };
    const auto main = [](const OrderEntity& o) { return o.mainDetails(); };
    // Ids accept numbers and numeric text and are rounded: "42.6" and 42.5 both give 43. Prices
    // stay text, so the number 120 becomes "120" without decimals, and an absent or null total
    // becomes "0.00". A status sent as true is read as the text "true".
    const std::vector<Case> cases{
        {"id as text", "order_id", "42", true, [](const OrderEntity& o) { return o.id == 42; }},
        {"id as decimal text rounds", "order_id", "42.6", true, [](const OrderEntity& o) { return o.id == 43; }},
        {"id half rounds away from zero", "order_id", 42.5, true, [](const OrderEntity& o) { return o.id == 43; }},
        {"id not a number", "order_id", "abc", false, {}},
        {"id missing", "order_id", kMissing, false, {}},
        {"total as number is its text", "total_price", 120, true,
         [main](const OrderEntity& o) { return main(o)->totalPrice == "120"; }},
        {"total missing", "total_price", kMissing, true,
         [main](const OrderEntity& o) { return main(o)->totalPrice == "0.00"; }},
        {"total null is missing", "total_price", QJsonValue(), true,
         [main](const OrderEntity& o) { return main(o)->totalPrice == "0.00"; }},
        {"payment missing", "payment_method", kMissing, true,
         [main](const OrderEntity& o) { return main(o)->paymentMethod.isEmpty(); }},
        {"status as bool text", "status", true, true, [](const OrderEntity& o) { return o.status == "true"; }},
        {"send_to_pos required", "send_to_pos", kMissing, false, {}},
        {"items required", "items", kMissing, false, {}},
        {"items not a list", "items", QJsonObject{}, false, {}},
        {"labels not an object", "localized_status", "Pending", false, {}},
        {"time not a date", "created_at", "yesterday", false, {}},
        {"time of another kind", "created_at", true, false, {}},
    };
    for (const auto& c : cases) {
        const auto r = decodeMainOrderFrame(with(mainJson(), c.key, c.value));
        ASSERT_EQ(r.has_value(), c.decodes) << c.what;
        // Rows that must not decode carry an empty check, and calling an empty std::function
        // throws. The assertion above has already matched r with the row, so the check runs only
        // where one was given.
        if (r) {
            EXPECT_TRUE(c.check(**r)) << c.what;
        }
    }
}

// The form of the value decides the time spec: a number or a text without a zone gives local time,
// and a text with a zone is converted to UTC.
TEST(OrderWireModels, TimesAreUtcWithAZoneAndLocalOtherwise)
{
    const auto createdAt = [](const QJsonValue& v) {
        const auto r = decodeMainOrderFrame(with(mainJson(), "created_at", v));
        return r ? std::optional((*r)->createdAt) : std::nullopt;
    };
    // A number counts milliseconds since the epoch. This one is far below 2^53, so the double in
    // the JSON value holds it exactly.
    const auto epoch = createdAt(1'700'000'000'000.0);
    ASSERT_TRUE(epoch);
    EXPECT_EQ(epoch->toMSecsSinceEpoch(), 1'700'000'000'000);
    EXPECT_EQ(epoch->timeSpec(), Qt::LocalTime);

    const auto zoned = createdAt("2026-03-01T10:00:00+03:00");
    ASSERT_TRUE(zoned);
    // QDateTime equality compares instants, not specs, so the spec needs its own check. 10:00 at
    // +03:00 is 07:00 UTC.
    EXPECT_EQ(zoned->timeSpec(), Qt::UTC);
    EXPECT_EQ(*zoned, QDateTime(QDate(2026, 3, 1), QTime(7, 0), Qt::UTC));

    const auto local = createdAt("2026-03-01T10:00:00");
    ASSERT_TRUE(local);
    // The instant behind a text without a zone depends on the zone of the machine running the
    // test, so only the spec and the clock time are compared.
    EXPECT_EQ(local->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(local->time(), QTime(10, 0));
}

// Unlike a configuration field, a bad list entry is not skipped: the readable first order does not
// save the page. The cause names the model, the key and the value it met, and a missing type fails
// in the same way.
TEST(OrderWireModels, AnUnknownOrderTypeFailsTheWholePage)
{
    const QJsonArray orders{mainJson(1), with(subJson(2), "order_type", "suborder")};
    const auto r = decodeOrderPage(flatPage(orders));
    ASSERT_FALSE(r.has_value());
    const QString detail = r.error().exception.cause();
    EXPECT_TRUE(detail.contains("OrderBaseModel")) << detail.toStdString();
    EXPECT_TRUE(detail.contains("order_type")) << detail.toStdString();
    EXPECT_TRUE(detail.contains("suborder")) << detail.toStdString();
    EXPECT_FALSE(decodeOrderPage(flatPage({with(mainJson(), "order_type", kMissing)})).has_value());
}

// Fractions are cut toward zero, so 1.9 gives 1 and -2.7 gives -2, unlike ids, which are rounded.
// Text counts only as a whole number: "2" is read, but "3.0" and "x" lose their entry, as does
// true. Nothing here fails the map as a whole.
TEST(OrderWireModels, StatusCountsKeepWholeNumbersAndDropTheUnreadable)
{
    const QJsonObject counts{{"pending", 3}, {"ready", "2"}, {"issue", 1.9}, {"canceled", "x"},
                             {"returned", -2.7}, {"closed", "3.0"}, {"held", true}};
    const StatusCounts expected{{"pending", 3}, {"ready", 2}, {"issue", 1}, {"returned", -2}};
    EXPECT_EQ(wire::statusCounts(counts), expected);
}

// Both halves land in one list, main orders first, so ids alone would not show which kind an entry
// is. The type is compared along with the id, and the order within each half is kept.
TEST(OrderWireModels, SplitListBodyPutsMainOrdersFirstWithEachHalfsCursor)
{
    // The halves use different key names for their list, cursor and counts. Totals and counts
    // appear both as text and as numbers to show that either form is read.
    const QJsonObject body{
        {"status", "success"},
        {"order_info",
         QJsonObject{{"orders", QJsonArray{mainJson(1), mainJson(2)}},
                     {"pagination", QJsonObject{{"orders_cursor", QJsonObject{{"next", "o-next"}, {"total", "4"}}}}},
                     {"order_statuses", QJsonObject{{"pending", 2}}}}},
        {"sub_order_info",
         QJsonObject{{"sub_orders", QJsonArray{subJson(11), subJson(12), subJson(13)}},
                     {"pagination", QJsonObject{{"sub_orders_cursor", QJsonObject{{"prev", "s-prev"}, {"total", 3}}}}},
                     {"sub_order_statuses", QJsonObject{{"sub processing", "3"}}}}},
    };
    const auto r = decodeOrderPage(body);
    ASSERT_TRUE(r.has_value()) << r.error().toString().toStdString();
    std::vector<std::pair<OrderType, qint64>> keys;
    for (const auto& o : r->orders) {
        keys.emplace_back(o->type, o->id);
        // An order read from a list is marked as not full; the detail and update bodies give full
        // ones.
        EXPECT_FALSE(o->full);
    }
    const std::vector<std::pair<OrderType, qint64>> expected{{OrderType::order, 1},     {OrderType::order, 2},
                                                             {OrderType::subOrder, 11}, {OrderType::subOrder, 12},
                                                             {OrderType::subOrder, 13}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(r->pagination.ordersNextCursor, QStringLiteral("o-next"));
    EXPECT_EQ(r->pagination.ordersTotal, 4);
    // The sub-order cursor holds only "prev", so its next cursor has to be none rather than an
    // empty text.
    EXPECT_FALSE(r->pagination.subOrdersNextCursor.has_value());
    EXPECT_EQ(r->pagination.subOrdersPrevCursor, QStringLiteral("s-prev"));
    // The total for "all" adds both halves, 4 + 3.
    EXPECT_EQ(r->pagination.totalForDataset("all"), 7);
    EXPECT_EQ(r->orderStatusCounts, (StatusCounts{{"pending", 2}}));
    EXPECT_EQ(r->subOrderStatusCounts, (StatusCounts{{"sub processing", 3}}));
}

// The same model is filled from keys at the top level when the body has no halves. The cursors are
// then looked up by dataset name, "orders" or "sub_orders".
TEST(OrderWireModels, FlatListBodyReadsTheTopLevel)
{
    QJsonObject body{{"status", "success"},
                     {"orders", QJsonArray{mainJson(1)}},
                     {"sub_orders", QJsonArray{subJson(11)}},
                     {"pagination", QJsonObject{{"orders_cursor", QJsonObject{{"next", "o2"}}},
                                                {"sub_orders_cursor", QJsonObject{{"next", "s2"}}}}},
                     {"order_statuses", QJsonObject{{"pending", 1}}},
                     {"sub_order_statuses", QJsonObject{{"sub processing", 1}}}};
    const auto r = decodeOrderPage(body);
    ASSERT_TRUE(r.has_value()) << r.error().toString().toStdString();
    ASSERT_EQ(r->orders.size(), 2u);
    EXPECT_EQ(r->pagination.cursorFor("orders"), QStringLiteral("o2"));
    EXPECT_EQ(r->pagination.cursorFor("sub_orders"), QStringLiteral("s2"));
    EXPECT_EQ(r->orderStatusCounts.value("pending"), 1);

    // Neither pagination nor sub-orders are required. Without pagination there is no further page
    // and the total is none, not 0. A status count sent as a list is read as having no entries
    // instead of failing the page.
    const auto bare = decodeOrderPage(QJsonObject{{"status", "success"}, {"orders", QJsonArray{}},
                                                  {"order_statuses", QJsonArray{}}});
    ASSERT_TRUE(bare.has_value());
    EXPECT_FALSE(bare->pagination.hasMore());
    EXPECT_FALSE(bare->pagination.total().has_value());
    EXPECT_TRUE(bare->orderStatusCounts.isEmpty()); // a list page keeps an empty map
}

TEST(OrderWireModels, BrokenListBodiesFail)
{
    struct Case {
        const char* what;
        QJsonValue body;
    };
    const QJsonObject good = flatPage({mainJson()});
    // Most rows change one key of a body that decodes. The row with a broken "order_info" still
    // has a readable top-level "orders" list, and that list does not rescue it.
    const std::vector<Case> cases{
        {"no status", with(good, "status", kMissing)},
        {"message as plain text", with(good, "message", "done")},
        {"half not an object", with(good, "order_info", QJsonArray{})},
        {"orders not a list", with(good, "orders", QJsonObject{})},
        {"pagination not an object", with(good, "pagination", "next")},
        {"a body that is a list", QJsonArray{mainJson()}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(decodeOrderPage(c.body).has_value()) << c.what;
    // Shows that the base body itself decodes, so the failures above come from the changes and not
    // from the base.
    EXPECT_TRUE(decodeOrderPage(good).has_value());
}

// Calls the line reader directly, without a surrounding order. At this level an unreadable line
// throws DecodeError, whereas the decode functions used by the other tests hand back a result
// without a value.
TEST(OrderWireModels, LinesTakeTheirDefaultsAndTheTotalFallback)
{
    // Leaves out id, type and total. The id becomes 0 and the type empty, while the total takes
    // the text of price_incl_tax, "57.50", until a "total" of its own is present.
    const QJsonObject line{{"name", QJsonObject{{"en", "Tea"}}}, {"quantity", "2"}, {"available_quantity", 2},
                           {"price_incl_tax", "57.50"}, {"tax_percent", "15"}};
    const auto i = wire::orderItem(line);
    EXPECT_EQ(i.id, 0);
    EXPECT_EQ(i.type, QString());
    EXPECT_EQ(i.quantity, 2);
    EXPECT_EQ(i.total, QStringLiteral("57.50"));
    EXPECT_EQ(i.taxPercent, 15.0);
    EXPECT_EQ(wire::orderItem(with(line, "total", "60")).total, QStringLiteral("60"));
    EXPECT_THROW((void)wire::orderItem(with(line, "available_quantity", kMissing)), DecodeError);
}

// The embedded order comes in three forms: absent, abridged or complete. An abridged one gives
// only a summary, with a null parentOrder, and a complete one gives both. Code that needs the
// parent has to check the pointer even when the summary exists.
TEST(OrderWireModels, SubOrderReadsItsEmbeddedMainOrder)
{
    const auto sub = [](const QJsonValue& embedded) {
        return decodeSubOrderFrame(embedded.isUndefined() ? subJson() : with(subJson(), "order", embedded));
    };

    const auto plain = sub(kMissing);
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE((*plain)->items.isEmpty());
    EXPECT_FALSE((*plain)->subDetails()->parentSummary.has_value());

    const auto abridged = sub(QJsonObject{{"id", 9}, {"status", "pending"}, {"quantity", 4}});
    ASSERT_TRUE(abridged.has_value());
    const auto* d = (*abridged)->subDetails();
    EXPECT_EQ(d->parentOrder, nullptr);
    ASSERT_TRUE(d->parentSummary.has_value());
    EXPECT_EQ(d->parentSummary->id, 9);
    EXPECT_EQ(d->parentSummary->quantity, 4);
    EXPECT_FALSE(d->parentSummary->location.has_value());

    // A main order that lacks a required key is not treated as an abridged one; it fails the whole
    // sub-order.
    EXPECT_FALSE(sub(with(mainJson(9), "customer", kMissing)).has_value());

    const auto complete = sub(mainJson(9));
    ASSERT_TRUE(complete.has_value()) << complete.error().toString().toStdString();
    const auto* c = (*complete)->subDetails();
    ASSERT_NE(c->parentOrder, nullptr);
    EXPECT_TRUE(c->parentOrder->full);
    EXPECT_EQ(c->parentSummary->quantity, 5); // 2 + 3 units
    // The summary takes the responsible location, "Main", and not the pickup location, "Front".
    EXPECT_EQ(c->parentSummary->location->name.value("en").toString(), "Main");
}

// After an operation, none means that no counts came, which differs from the list page, where the
// same input gives an empty map. Each of the two counts is judged separately, so the sub-order
// counts are still read beside an unusable order map.
TEST(OrderWireModels, OperationCountsAreNoneWhenEmptyOrNotAnObject)
{
    const auto update = [](const QJsonValue& counts) {
        return decodeOrderUpdate(QJsonObject{{"status", "success"},
                                             {"message", QJsonObject{{"en", "Done"}}},
                                             {"order", mainJson()},
                                             {"order_statuses", counts},
                                             {"sub_order_statuses", QJsonObject{{"sub processing", 2}}}});
    };
    for (const QJsonValue& v : {QJsonValue(QJsonArray{}), QJsonValue(QJsonObject{}), QJsonValue("3")}) {
        const auto r = update(v);
        ASSERT_TRUE(r.has_value());
        EXPECT_FALSE(r->orderStatusCounts.has_value());
        EXPECT_EQ(r->subOrderStatusCounts, (StatusCounts{{"sub processing", 2}}));
        EXPECT_TRUE(r->order->full);
    }
    // The order is absent from this body as well, so the check shows only that a bare status is
    // not enough.
    EXPECT_FALSE(decodeOrderUpdate(QJsonObject{{"status", "success"}}).has_value()); // message required
}

// A body that carries its own order type is the order itself, even if it also has "data": the id
// is 22, not 21. Only without a type of its own is "data" read, and a list there fails.
TEST(OrderWireModels, DetailIsTheDataOrTheBodyItself)
{
    const auto fromData = decodeOrderDetail(QJsonObject{{"data", subJson(21)}});
    ASSERT_TRUE(fromData.has_value());
    EXPECT_EQ((*fromData)->type, OrderType::subOrder);
    EXPECT_TRUE((*fromData)->full);

    const auto itself = decodeOrderDetail(with(mainJson(22), "data", subJson(21)));
    ASSERT_TRUE(itself.has_value());
    EXPECT_EQ((*itself)->id, 22);
    EXPECT_EQ((*itself)->type, OrderType::order);

    EXPECT_FALSE(decodeOrderDetail(QJsonObject{{"data", QJsonArray{}}}).has_value());
}

TEST(OrderWireModels, AmountsThatAreNoNumbersAreNoneAndATaxPercentThatIsNoNumberFailsTheOrder)
{
    // Inserting replaces a key the item already has and adds one it lacks, such as tax_percent.
    // The whole order is decoded, so a bad line shows up as a failed order.
    const auto decoded = [](const char* key, const QJsonValue& v) {
        QJsonObject item{{"name", QJsonObject{{"en", "Tea"}}}, {"quantity", 1}, {"available_quantity", 1},
                         {"sub_total", "10.00"}, {"row_total_incl_tax", "11.50"}, {"total", "11.50"}};
        item.insert(QLatin1String(key), v);
        return decodeMainOrderFrame(with(mainJson(), "items", QJsonArray{item}));
    };
    // Returns an empty item if the order fails to decode, after recording the failure, so that the
    // caller's expression can still be evaluated.
    const auto line = [&](const char* key, const QJsonValue& v) {
        const auto r = decoded(key, v);
        EXPECT_TRUE(r.has_value()) << key;
        return r ? (*r)->items.at(0) : OrderItemEntity{};
    };
    // The nan and inf texts matter because common text-to-double conversions accept them, so a
    // successful conversion alone does not prove a usable amount.
    for (const char* text : {"nan", "inf", "-inf", "NaN", "15%"}) {
        SCOPED_TRACE(text);
        // The amount texts are kept as sent; read as numbers they are none, never 0.
        EXPECT_EQ(line("total", text).totalFormatted(), std::nullopt);
        EXPECT_EQ(line("sub_total", text).lineTax(), std::nullopt);
        EXPECT_EQ(line("row_total_incl_tax", text).lineTax(), std::nullopt);
        // One unreadable line makes the sum none instead of being left out, since a partial sum
        // would look like a real total.
        EXPECT_EQ(OrderItemsPricingX({line("sub_total", text)}).subTotalSum(), std::nullopt);
        // The tax percent is a number field: the order does not decode.
        EXPECT_FALSE(decoded("tax_percent", text).has_value());
    }
    EXPECT_EQ(line("tax_percent", "15").taxPercent, 15.0);
    EXPECT_EQ(line("tax_percent", 7.5).taxPercent, 7.5);

    // Two lines of 9e18 units: the parent's count stops at the largest one.
    QJsonObject parent = mainJson(9);
    // 9e18 alone fits in a qint64, whose maximum is about 9.22e18, but two of them do not. A plain
    // signed addition would overflow, which is undefined behaviour, so the expected result is the
    // maximum.
    const QJsonObject huge{{"name", QJsonObject{{"en", "Tea"}}}, {"quantity", 9e18}, {"available_quantity", 1}};
    parent.insert("items", QJsonArray{huge, huge});
    const auto sub = decodeSubOrderFrame(with(subJson(), "order", parent));
    ASSERT_TRUE(sub.has_value()) << sub.error().toString().toStdString();
    EXPECT_EQ((*sub)->subDetails()->parentSummary->quantity, std::numeric_limits<qint64>::max());
}

// The null has to count as no type at all. Were it taken as the body's own type, the reader would
// stay at the top level, where there is no order, and never reach the one in "data".
TEST(OrderWireModels, ANullOrderTypeInADetailBodyIsMissing)
{
    const auto r = decodeOrderDetail(QJsonObject{{"order_type", QJsonValue::Null}, {"data", subJson(21)}});
    ASSERT_TRUE(r.has_value()) << r.error().toString().toStdString();
    EXPECT_EQ((*r)->id, 21);
    EXPECT_EQ((*r)->type, OrderType::subOrder);
}

// Whether more pages exist follows from the next link alone; the number of drivers is the same in
// both bodies. The employee id is sent as text and read as a number.
TEST(OrderWireModels, DriversPageHasMoreExactlyWithANextLink)
{
    const QJsonArray drivers{QJsonObject{{"id", 1}, {"name", "Sami"}, {"employee_id", "77"}}};
    const auto more = decodeDriversPage(QJsonObject{
        {"status", "success"}, {"data", drivers}, {"pagination", QJsonObject{{"next_page_url", "https://x/p2"}}}});
    ASSERT_TRUE(more.has_value());
    ASSERT_EQ(more->items.size(), 1);
    EXPECT_EQ(more->items[0].employeeId, 77);
    EXPECT_TRUE(more->meta->hasMore());
    const auto last = decodeDriversPage(
        QJsonObject{{"status", "success"}, {"data", drivers}, {"pagination", QJsonObject{}}});
    ASSERT_TRUE(last.has_value());
    EXPECT_FALSE(last->meta->hasMore());
}
