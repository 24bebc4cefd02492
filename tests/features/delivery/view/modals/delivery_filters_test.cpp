/*
 * Checks the order filter sheet in three layers: the fields offered for given orders and statuses,
 * the conversion between raw form values and typed filters, and the assembled sheet with its apply
 * and reset actions. The first two layers are free functions; the fixture near the end builds the
 * sheet over a parent widget and records its callbacks in order. Fields and options are flattened
 * to strings, so one list comparison covers presence, order and labels together.
 */
#include "features/delivery/view/modals/order_filters_modal.h"

#include "core/dynamic_form/dynamic_filter_sheet.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "support/delivery_view_fixtures.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;
using dynamic_form::DynamicFilterField;

namespace {

QStringList keys(const QList<DynamicFilterField>& fields)
{
    QStringList out;
    for (const auto& f : fields)
        out << f.key;
    return out;
}

// Joins each option as value=label in the asked language, such as "cod=..." or "4=...", so a wrong
// value and a wrong label both show in one string.
QStringList optionLabels(const DynamicFilterField& f, bool arabic)
{
    QStringList out;
    for (const auto& o : f.options)
        out << o.value.toString() + QLatin1Char('=') + o.labelFor(arabic);
    return out;
}

ShippingLocation pickup(qint64 id, QJsonObject name, const char* districtEn, const char* districtAr)
{
    ShippingLocation l;
    l.id = id;
    l.name = std::move(name);
    // The parameters take the English district first, but the pair is filled Arabic first, as in
    // the drop-off address below. Swapping the two would turn the labels round in both languages.
    l.address.district = {QString::fromUtf8(districtAr), QString::fromUtf8(districtEn)};
    return l;
}

// An order shipped from `from` to Riyadh's Olaya.
Order shipped(qint64 id, ShippingLocation from)
{
    Order o = plainOrder(id, QStringLiteral("pending"), QStringLiteral("Sara"));
    o.shipping.pickupLocation = std::move(from);
    o.shipping.dropoffLocation.address = {{QString::fromUtf8("الرياض"), "Riyadh"}, {QString::fromUtf8("العليا"), "Olaya"}};
    return o;
}

} // namespace

TEST(DeliveryFilterFields, WithoutLoadedOrdersOnlyPaymentAndTheStatusesAreOffered)
{
    EXPECT_EQ(keys(orderFilterFields({}, {}, {}, false)), QStringList{"payment_method"});
    // Four tabs go in and two options come out: the "all" tab and the tab without an English name
    // give none, while "holded", which has no Arabic name, repeats its English text as the label.
    const QList<StatusTab> statuses{allStatusTab(), StatusTab{{"en", "pending"}, {"ar", QString::fromUtf8("قيد الانتظار")}},
                                    StatusTab{{"en", "holded"}}, StatusTab{{"ar", QString::fromUtf8("بلا قيمة")}}};
    const auto fields = orderFilterFields({}, {}, statuses, true);
    ASSERT_EQ(keys(fields), (QStringList{"payment_method", "status"}));
    EXPECT_EQ(optionLabels(fields[1], true), (QStringList{QString::fromUtf8("pending=قيد الانتظار"), "holded=holded"}));
    // With the last argument true, the title is Arabic under the "en" key as well, so a later
    // lookup in the other language finds the same text.
    EXPECT_EQ(fields[1].labels.value("en"), QString::fromUtf8("الحالة"));
    EXPECT_EQ(fields[1].labels.value("ar"), QString::fromUtf8("الحالة"));
    EXPECT_EQ(optionLabels(fields[0], false), (QStringList{QString::fromUtf8("cod=الدفع عند الاستلام"),
                                                           QString::fromUtf8("prepaid=مدفوع مسبقاً")}));
}

TEST(DeliveryFilterFields, DestinationsAndPickupLocationsAreLabelledInBothLanguages)
{
    OrdersDeliveryState s;
    // Both orders go to the same drop-off but start from different pickups, so they must fold into
    // one destination option and still give two pickup options.
    s.ordersWithAction = {shipped(1, pickup(4, {{"en", "Olaya Branch"}, {"ar", QString::fromUtf8("فرع العليا")}}, "Olaya", "العليا")),
                          shipped(2, pickup(9, {{"en", "Depot"}}, "Malaz", "الملز"))};
    const auto fields = orderFilterFields(s.availableDestinations(), s.availableResponsibleLocations(), {}, false);
    ASSERT_EQ(keys(fields), (QStringList{"payment_method", "destination_location", "responsible_location"}));
    EXPECT_EQ(optionLabels(fields[1], false), QStringList{"Riyadh|Olaya=Riyadh - Olaya"});
    EXPECT_EQ(optionLabels(fields[1], true), QStringList{QString::fromUtf8("Riyadh|Olaya=الرياض - العليا")});
    // The value is the bare id and the label adds name, id and district, so two branches of the
    // same name would still be told apart.
    EXPECT_EQ(optionLabels(fields[2], false), (QStringList{"4=Olaya Branch - #4 - Olaya", "9=Depot - #9 - Malaz"}));
    // A name missing in Arabic falls back to the English one.
    EXPECT_EQ(optionLabels(fields[2], true),
              (QStringList{QString::fromUtf8("4=فرع العليا - #4 - العليا"), QString::fromUtf8("9=Depot - #9 - الملز")}));
}

TEST(DeliveryFilterValues, AppliedValuesBecomeFiltersAndUnknownOnesAreDropped)
{
    // Form values are loosely typed: lists, a bare string for the status, and ids as the number 4
    // or the text "9". Both ids must end up as strings.
    const dynamic_form::FilterValues values{{"order_type", QVariantList{"sub", "both"}},
                                            {"payment_method", QVariantList{"cod", "card"}},
                                            {"destination_location", QVariantList{"Riyadh|Olaya"}},
                                            {"responsible_location", QVariantList{4, "9"}},
                                            {"status", "pending"}};
    const OrderFilters f = orderFiltersFrom(values);
    // "both" is no order kind and "card" no payment filter, so each is dropped while its valid
    // neighbour in the same list stays.
    EXPECT_EQ(f.kinds, std::set<OrderKind>{OrderKind::sub});
    EXPECT_EQ(f.payments, std::set<OrderPaymentFilter>{OrderPaymentFilter::cod});
    EXPECT_EQ(f.locations, std::set<QString>{"Riyadh|Olaya"});
    EXPECT_EQ(f.responsibleLocations, (std::set<QString>{"4", "9"}));
    EXPECT_EQ(f.statuses, std::set<QString>{"pending"});
    EXPECT_EQ(orderFiltersFrom({}), OrderFilters{});
    // Each set goes out under its key and comes back whole.
    OrderFilters all{{OrderKind::order, OrderKind::sub}, {OrderPaymentFilter::prepaid}, {"Riyadh|Olaya"}, {"4"}, {"holded"}};
    EXPECT_EQ(orderFiltersFrom(orderFilterValues(all)), all);
    // Filters that are not set leave no key behind, not even one with an empty list.
    EXPECT_TRUE(orderFilterValues(OrderFilters{}).isEmpty());
}

namespace {

class DeliveryFilterSheet : public ::testing::Test {
protected:
    QWidget context;
    QStringList calls;
    std::optional<OrderFilters> applied;

    // The default kit environment outlives a single test, so a switch to Arabic has to be undone
    // or later tests would start in the wrong language.
    void TearDown() override { ui::defaultKitEnv()->setLanguage(QStringLiteral("en")); }
    dynamic_form::DynamicFilterSheet* open(const OrdersDeliveryState& s)
    {
        auto* sheet = buildOrderFiltersSheet(&context, s, true, [this] { calls << "close"; }, [this](const OrderFilters& f) {
            calls << "apply";
            applied = f;
        });
        // The parent takes ownership and deletes the sheet along with the fixture. The callbacks
        // capture the fixture, so the sheet must not outlive it.
        sheet->setParent(&context);
        return sheet;
    }
};

} // namespace

TEST_F(DeliveryFilterSheet, TheHiddenKindTravelsThroughUntilTheSheetIsReset)
{
    OrdersDeliveryState s;
    s.filters.kinds = {OrderKind::sub};
    s.filters.payments = {OrderPaymentFilter::cod};
    auto* sheet = open(s);
    EXPECT_FALSE(keys(sheet->shownFields()).contains("order_type"));
    sheet->applyButton()->click();
    // Close is reported before apply, so the new filters arrive when the sheet has already asked
    // to go away.
    EXPECT_EQ(calls, (QStringList{"close", "apply"}));
    ASSERT_TRUE(applied);
    EXPECT_EQ(*applied, s.filters);

    sheet->reset();
    sheet->applyButton()->click();
    ASSERT_TRUE(applied);
    EXPECT_EQ(*applied, OrderFilters{});
}

TEST_F(DeliveryFilterSheet, LabelsStayInTheLanguageTheSheetOpenedIn)
{
    OrdersDeliveryState s;
    s.statuses = {allStatusTab(), StatusTab{{"en", "pending"}, {"ar", QString::fromUtf8("قيد الانتظار")}}};
    auto* sheet = open(s);
    const QStringList before = sheet->labelLines();
    EXPECT_TRUE(before.contains("Payment Method"));
    // The language changes under the open sheet, and the reset then gives it an occasion to set
    // its labels anew; they must still match the lines taken before.
    ui::defaultKitEnv()->setLanguage(QStringLiteral("ar"));
    sheet->reset();
    EXPECT_EQ(sheet->labelLines(), before);
}
