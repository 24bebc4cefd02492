// The orders configuration: which statuses land in which tab, and how the configuration body
// becomes the filter fields and status lists of the two order lists.
#include "features/orders/data/models/order_config_model.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;

namespace {

// A null name leaves its key out of the object, so a test can tell an option without names from
// one with an empty name. The decoder then falls back to the value.
QJsonObject option(const QString& value, const char* en = nullptr, const char* ar = nullptr)
{
    QJsonObject o{{"value", value}};
    if (en)
        o.insert("name_en", en);
    if (ar)
        o.insert("name_ar", ar);
    return o;
}

// Without an orderType the "order-type" key is absent, and the decoder puts the field in the order
// list; "sub-order" sends it to the sub-order list. An empty options array still gives a field
// that can become a filter.
QJsonObject field(const QString& reqKey, QJsonArray options = {}, bool displayed = true, const char* orderType = nullptr)
{
    QJsonObject f{{"meta", QJsonObject{{"req_key", reqKey}}}, {"options", options}, {"is_displayed", displayed}};
    if (orderType)
        f.insert("order-type", orderType);
    return f;
}

QJsonObject body(const QJsonArray& fields) { return {{"status", "success"}, {"data", fields}}; }

// Uses EXPECT because the ASSERT macros need a function that returns void. On a failed decode the
// caller gets an empty entity and carries on, so its own checks fail too. The streamed r.error()
// is evaluated only when the expectation fails, so it is not touched on a good result.
OrderConfigEntity config(const QJsonArray& fields)
{
    const auto r = decodeOrderConfig(body(fields));
    EXPECT_TRUE(r.has_value()) << r.error().toString().toStdString();
    return r.has_value() ? *r : OrderConfigEntity{};
}

// The options keep the order of the values given, which the tab tests rely on. The same pair of
// names goes on each option, so labels found on a tab can be recognised as coming from the option.
OrderConfigEntity withOrderStatuses(const QStringList& values)
{
    QJsonArray options;
    for (const QString& v : values)
        options << option(v, "EN", "AR");
    return config({field("filters[order_status]", options)});
}

// Reduces a tab to what the tables compare. The flag tells only whether labels are present, and
// its default lets rows for tabs without labels leave it out.
struct Tab {
    QString key;
    QStringList statuses;
    bool labelled = false;
};

std::vector<Tab> shape(const QList<OrderTabDef>& tabs)
{
    std::vector<Tab> out;
    for (const OrderTabDef& t : tabs)
        out.push_back({t.key, t.statuses, t.labels.has_value()});
    return out;
}

void expectTabs(const QList<OrderTabDef>& got, const std::vector<Tab>& want)
{
    const auto g = shape(got);
    // A size mismatch must end the helper here, since the loop indexes g by the length of want.
    // ASSERT returns from this function only, so the calling test continues with its next check.
    ASSERT_EQ(g.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(g[i].key, want[i].key) << i;
        EXPECT_EQ(g[i].statuses, want[i].statuses) << g[i].key.toStdString();
        EXPECT_EQ(g[i].labelled, want[i].labelled) << g[i].key.toStdString();
    }
}

} // namespace

// Several wire texts share one tab key, for example "placed" and "waiting for assignment" both
// give "pending". A text that has no entry comes back unchanged, including the empty string and
// "all", so the function has no failure result.
TEST(OrderTabKey, EveryStatusMapsToItsTabOrToItself)
{
    const std::vector<std::pair<QString, QString>> cases{
        {"pending", "pending"},
        {"waiting for assignment", "pending"},
        {"placed", "pending"},
        {"processing", "processing"},
        {"ready for pickup", "ready"},
        {"complete", "delivered"},
        {"canceled", "canceled"},
        {orderStatusWire(OrderStatus::partialUnavailable), "na"},
        {orderStatusWire(OrderStatus::fullUnavailable), "na"},
        {orderStatusWire(OrderStatus::subPending), "na"},
        {orderStatusWire(OrderStatus::holded), "issue"},
        {orderStatusWire(OrderStatus::missingTimeSlot), "issue"},
        {orderStatusWire(OrderStatus::rejected), "issue"},
        {orderStatusWire(OrderStatus::issue), "issue"},
        {"all", "all"},
        {"", ""},
        {"Pending", "Pending"}, // wire texts match exactly
        {"no such status", "no such status"},
    };
    for (const auto& [wire, key] : cases)
        EXPECT_EQ(orderTabKeyForStatus(wire), key) << wire.toStdString();

    // These statuses have no shared key, so their own wire text is the key. A new shared key for
    // one of them must move it from this loop to the table above.
    for (OrderStatus s : {OrderStatus::subProcessing, OrderStatus::pendingPayment, OrderStatus::sentToPos,
                          OrderStatus::pickedUp, OrderStatus::onTheWay, OrderStatus::shipped, OrderStatus::assignment,
                          OrderStatus::closed, OrderStatus::returned, OrderStatus::refunded, OrderStatus::deleted,
                          OrderStatus::waitingForApproval}) {
        const QString wire = orderStatusWire(s);
        EXPECT_EQ(orderTabKeyForStatus(wire), wire) << wire.toStdString();
    }
}

// The expected list starts with "all", which carries no statuses, then the known tabs in a fixed
// order, then a tab for each remaining status in option order. A known tab without statuses is
// left out. Only tabs of the last kind carry labels.
TEST(OrderConfigTabs, StatusesGroupIntoKnownTabsThenTabsOfTheirOwn)
{
    struct Case {
        const char* name;
        QStringList statuses;
        std::vector<Tab> tabs;
    };
    // In the row with "shipped", "pending", "returned" and "waiting for assignment", the second
    // and fourth values meet in the pending tab. That tab comes before "shipped" although
    // "shipped" was configured first. Inside a tab the statuses keep their option order.
    const std::vector<Case> cases{
        {"known and own",
         {"pending", "placed", "ready for pickup", "pending_payment"},
         {{"all", {}}, {"pending", {"pending", "placed"}}, {"ready", {"ready for pickup"}},
          {"pending_payment", {"pending_payment"}, true}}},
        {"sub processing joins processing",
         {"sub processing", "processing"},
         {{"all", {}}, {"processing", {"sub processing", "processing"}}}},
        {"known tabs in their fixed order",
         {"issue", "complete", "canceled", "pending", "awaiting_stock"},
         {{"all", {}}, {"pending", {"pending"}}, {"delivered", {"complete"}}, {"canceled", {"canceled"}},
          {"issue", {"issue"}}, {"awaiting_stock", {"awaiting_stock"}, true}}},
        {"own tabs after the known, in option order",
         {"shipped", "pending", "returned", "waiting for assignment"},
         {{"all", {}}, {"pending", {"pending", "waiting for assignment"}}, {"shipped", {"shipped"}, true},
          {"returned", {"returned"}, true}}},
        {"no statuses", {}, {{"all", {}}}},
    };
    for (const Case& c : cases) {
        // The checks sit in a shared helper, so without this trace a failure would not say which
        // row it belongs to.
        SCOPED_TRACE(c.name);
        expectTabs(withOrderStatuses(c.statuses).tabsFor(false), c.tabs);
    }

    // The table records only whether labels exist, so their content is checked here. Index 0 is
    // the "all" tab, which puts the status's own tab at index 1.
    const auto own = withOrderStatuses({"pending_payment"}).tabsFor(false);
    ASSERT_EQ(own.size(), 2);
    EXPECT_EQ(own[1].labels, (Labels{{"en", "EN"}, {"ar", "AR"}}));
}

// The two lookups differ on purpose in this contract: the status definition keeps "sub processing"
// as its tab key, while the tab list files the status under "processing". A tabKey therefore can't
// be assumed to name a tab in the list.
TEST(OrderConfigTabs, SubProcessingKeepsItsOwnTabKey)
{
    const auto c = withOrderStatuses({"sub processing"});
    ASSERT_TRUE(c.statusFor(false, "sub processing"));
    EXPECT_EQ(c.statusFor(false, "sub processing")->tabKey, "sub processing");
    expectTabs(c.tabsFor(false), {{"all", {}}, {"processing", {"sub processing"}}});
}

// The status key appears twice, and the first field is hidden. It must add neither its "canceled"
// option nor a filter, and the displayed field further down must still be read.
TEST(OrderConfigDecode, ReadsBothListsFromDisplayedFieldsOnly)
{
    const auto c = config({
        field("filters[order_status]", {option("canceled", "Canceled", "ملغي")}, false),
        field("filters[search]"),
        field("filters[order_status]", {option("pending", "Pending", "قيد الانتظار"), option("placed")}),
        field("filters[sub_order_status]", {option("processing", "Processing")}, true, "sub-order"),
        field("filters[driver]", {}, false, "sub-order"),
    });
    ASSERT_EQ(c.orderStatuses().size(), 2);
    EXPECT_EQ(c.orderStatuses()[0], (OrderStatusDef{"pending", {{"en", "Pending"}, {"ar", "قيد الانتظار"}}, "pending"}));
    // An option without names shows its value in both languages.
    EXPECT_EQ(c.orderStatuses()[1].labels, (Labels{{"en", "placed"}, {"ar", "placed"}}));
    ASSERT_EQ(c.subOrderStatuses().size(), 1);
    // The missing Arabic name falls back to the raw value "processing", not to the English name
    // "Processing".
    EXPECT_EQ(c.subOrderStatuses()[0].labels, (Labels{{"en", "Processing"}, {"ar", "processing"}}));
    // The boolean picks the list: false looks in the order statuses and true in the sub-order
    // statuses. "pending" exists only in the first and "processing" only in the second, so a
    // mix-up of the lists shows here.
    EXPECT_FALSE(c.statusFor(false, "canceled"));
    EXPECT_FALSE(c.statusFor(true, "pending"));
    EXPECT_TRUE(c.statusFor(true, "processing"));

    QStringList orderKeys;
    for (const auto& f : c.orderFilters())
        orderKeys << f.key;
    // Filters follow the order of the displayed fields. The search field comes first because the
    // hidden status field ahead of it takes no place.
    EXPECT_EQ(orderKeys, (QStringList{"filters[search]", "filters[order_status]"}));
    ASSERT_EQ(c.subOrderFilters().size(), 1);
    EXPECT_EQ(c.subOrderFilters()[0].key, "filters[sub_order_status]");
}

TEST(OrderConfigDecode, FieldsBecomeFilterFieldsWithTheirLabelsOptionsAndRemoteSource)
{
    QJsonObject drivers = field("filters[driver]", {}, true, "sub-order");
    drivers.insert("display", QJsonObject{{"en", "Driver"}, {"ar", "السائق"}});
    drivers.insert("has_api", true);
    drivers.insert("api", QJsonObject{{"full_url", "https://t1.tenant.test/api/location/drivers"},
                                      {"allow_search", true},
                                      {"response_schema", QJsonObject{{"items_path", "items"}, {"value_path", "driver_id"}}}});
    // The option value is a number here, not text, and the option must still be read.
    QJsonObject branch = field("filters[branch]", {QJsonObject{{"value", 3}, {"name_en", "North"}, {"name_ar", "الشمال"}}});
    branch.insert("has_options", true);
    // Inserting "meta" replaces the whole object that field() built, so the request key has to be
    // given again. Without it the field would be dropped.
    branch.insert("meta", QJsonObject{{"req_key", "filters[branch]"}, {"supports_multiple", true}});
    const auto c = config({branch, drivers});

    ASSERT_EQ(c.orderFilters().size(), 1);
    const dynamic_form::DynamicFilterField& b = c.orderFilters()[0];
    EXPECT_EQ(b.input, dynamic_form::DynamicFilterInput::select);
    EXPECT_TRUE(b.multiple);
    ASSERT_EQ(b.options.size(), 1);
    EXPECT_EQ(b.options[0].label, "North");
    EXPECT_EQ(b.options[0].labelAr, "الشمال");

    ASSERT_EQ(c.subOrderFilters().size(), 1);
    const dynamic_form::DynamicFilterField& d = c.subOrderFilters()[0];
    EXPECT_EQ(d.labels.value("ar"), "السائق");
    // The remote source is optional, so its presence is asserted before the dereferences below.
    ASSERT_TRUE(d.remote);
    EXPECT_EQ(d.remote->url, "https://t1.tenant.test/api/location/drivers");
    EXPECT_EQ(d.remote->itemsPath, "items");
    EXPECT_EQ(d.remote->valueKey, "driver_id");

}

TEST(OrderConfigDecode, FlagsOfZeroOrOneAndFieldsThatCannotBeReadCostOnlyThatField)
{
    // Takes the field by value and returns the changed copy, which leaves the object passed in
    // untouched.
    const auto with = [](QJsonObject f, const char* key, const QJsonValue& v) {
        f.insert(QLatin1String(key), v);
        return f;
    };
    // A readable status field goes first in every body. It must survive whatever happens to the
    // field after it, which shows that the damage stays local.
    const QJsonObject statuses = field("filters[order_status]", {option("pending")});
    struct Case {
        const char* name;
        QJsonObject other;
        QStringList keys; // the order filters read, in order
    };
    const std::vector<Case> cases{
        {"\"is_displayed\": 1 is shown", with(field("filters[search]"), "is_displayed", 1),
         {"filters[order_status]", "filters[search]"}},
        {"\"is_displayed\": 0 is hidden", with(field("filters[search]"), "is_displayed", 0), {"filters[order_status]"}},
        {"\"is_displayed\": 2 is no flag: that field drops", with(field("filters[search]"), "is_displayed", 2),
         {"filters[order_status]"}},
        {"a field without its request key drops", QJsonObject{{"options", QJsonArray{}}}, {"filters[order_status]"}},
        {"a field that is no object drops", QJsonObject{{"x", 1}}, {"filters[order_status]"}},
    };
    for (const auto& c : cases) {
        const auto r = decodeOrderConfig(body({statuses, c.other}));
        // An unreadable field must not fail the decode as a whole. ASSERT also guards the access
        // to r below.
        ASSERT_TRUE(r.has_value()) << c.name;
        QStringList keys;
        for (const auto& f : r->orderFilters())
            keys << f.key;
        EXPECT_EQ(keys, c.keys) << c.name;
        // The other fields keep their meaning: the status tab comes from the configuration.
        EXPECT_TRUE(r->statusFor(false, "pending")) << c.name;
    }
}

TEST(OrderConfigDecode, ALaterDefinitionOfTheSameValueWins)
{
    const auto c = config({field("filters[order_status]", {option("pending", "First"), option("pending", "Second")})});
    ASSERT_TRUE(c.statusFor(false, "pending"));
    EXPECT_EQ(c.statusFor(false, "pending")->labels.value("en"), "Second");
}

// For "all", the order fields come first and the sub-order fields follow, skipping request keys
// already taken. Two fields on each side with one shared key make three, not four. The type
// argument here is "sub_order" with an underscore, while the configuration's "order-type" says
// "sub-order" with a hyphen.
TEST(OrderConfigDecode, UnionKeepsTheFirstFieldOfEachRequestKey)
{
    const auto c = config({
        field("filters[a]"),
        field("filters[shared]", {option("from order")}),
        field("filters[shared]", {option("from sub")}, true, "sub-order"),
        field("filters[b]", {}, true, "sub-order"),
    });
    QStringList keys;
    for (const auto& f : c.filtersForType("all"))
        keys << f.key;
    EXPECT_EQ(keys, (QStringList{"filters[a]", "filters[shared]", "filters[b]"}));
    ASSERT_EQ(c.filtersForType("all")[1].options.size(), 1);
    // The two shared fields differ only in their option, so this value tells which of them was
    // kept.
    EXPECT_EQ(c.filtersForType("all")[1].options[0].value, "from order");
    EXPECT_EQ(c.filtersForType("order").size(), 2);
    EXPECT_EQ(c.filtersForType("sub_order").size(), 2);
}

// The list may stand at the top level or one level down under "data". In either shape "status" has
// to sit next to the list.
TEST(OrderConfigDecode, AcceptsTheWrappedBodyAndFailsWithoutStatus)
{
    const QJsonArray fields{field("filters[order_status]", {option("pending")})};
    const auto wrapped = decodeOrderConfig(QJsonObject{{"data", body(fields)}});
    ASSERT_TRUE(wrapped.has_value());
    EXPECT_EQ(wrapped->orderStatuses().size(), 1);

    // An empty list is a valid configuration, not an error: it gives no filters, and both lists
    // show just the "all" tab.
    const auto empty = decodeOrderConfig(QJsonObject{{"data", QJsonObject{{"status", "ok"}, {"data", QJsonArray{}}}}});
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->orderFilters().isEmpty());
    EXPECT_TRUE(empty->subOrderFilters().isEmpty());
    expectTabs(empty->tabsFor(false), {{"all", {}}});
    expectTabs(empty->tabsFor(true), {{"all", {}}});

    const struct {
        const char* name;
        QJsonValue body;
        const char* detail;
    } broken[]{
        {"no status", QJsonObject{{"data", fields}}, "status"},
        {"wrapped without status", QJsonObject{{"data", QJsonObject{{"data", fields}}}}, "status"},
        {"data not a list", QJsonObject{{"status", "ok"}, {"data", "x"}}, "data"},
        {"not an object", QJsonArray{}, "object"},
    };
    for (const auto& b : broken) {
        const auto r = decodeOrderConfig(b.body);
        ASSERT_FALSE(r.has_value()) << b.name;
        // The cause has to name the part that could not be read, so a body that fails for another
        // reason does not pass unnoticed.
        const QString detail = r.error().exception.cause();
        EXPECT_TRUE(detail.contains(b.detail)) << b.name << ": " << detail.toStdString();
    }
}
