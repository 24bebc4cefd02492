// The orders filter: which fields the sheet offers per dataset and order type, what Apply, Reset
// and close send to the container, and the button's count.
#include "../orders_screens_fixture.h"

#include "core/dynamic_form/dynamic_filter_sheet.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/modal/modal_navigator.h"
#include "features/orders/view/filter/orders_filter.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::orders;
using namespace tavrin::orders::testing;
using dynamic_form::DynamicFilterField;
using dynamic_form::DynamicFilterSheet;

namespace {

// The key doubles as the label in both languages, so a test can recognise a field by its key
// alone.
DynamicFilterField textField(const QString& key)
{
    DynamicFilterField f;
    f.key = key;
    f.labels = {{"en", key}, {"ar", key}};
    f.input = dynamic_form::DynamicFilterInput::text;
    return f;
}

// List order is kept and duplicates stay in, so a comparison against this also fails when a field
// is misplaced or offered twice.
QStringList keysOf(const QList<DynamicFilterField>& fields)
{
    QStringList out;
    for (const auto& f : fields)
        out << f.key;
    return out;
}

class OrdersFilter : public ::testing::Test {
protected:
    ScreensFixture f;
    // Runs of the close callback that sheet() hands over. Apply and the close button both end up
    // here.
    int closes = 0;

    // The answer is queued before the event, so the request finds it waiting. The two lists share
    // "customer" at different positions, which lets the tests see both the order of a merged list
    // and whether the shared field is repeated.
    void loadConfig()
    {
        f.repo->config.answer(OrderConfigEntity({textField("customer"), textField("payment_method")},
                                                {textField("driver"), textField("customer")}, {}, {}));
        f.bloc->add(OrdersEvent::LoadConfig{});
        f.settle();
        ASSERT_TRUE(f.bloc->state().config);
    }
    // Call this before sheet(): a sheet gets its dataset from the bloc's state, and settling makes
    // sure the new dataset is in place by then.
    void useDataset(OrderDataset d)
    {
        f.bloc->add(OrdersEvent::SelectDataset{d});
        f.settle();
    }
    // Builds a new sheet on every call, so a test that wants to see newly applied values or
    // another dataset calls it again.
    DynamicFilterSheet* sheet() { return buildOrdersFilterSheet(&f.window, *f.bloc, {}, false, [this] { ++closes; }); }
    // The filters the container last asked the backend with.
    QVariantMap lastFilters() const { return f.repo->orderCalls.empty() ? QVariantMap() : f.repo->orderCalls.back().filters; }
};

} // namespace

TEST_F(OrdersFilter, EachDatasetOffersItsOwnFieldsAndTitle)
{
    loadConfig();
    // Borrowed from the bloc's state, so no event is sent while the pointer is in use.
    const OrderConfigEntity* config = f.bloc->state().config.get();
    struct Case {
        OrderDataset dataset;
        std::optional<QString> type;
        QStringList keys;
    };
    // For the whole dataset the fields of both lists are joined, orders first: customer and
    // payment_method, then driver, with the second "customer" left out. An absent type and "all"
    // give the same result, while "order" and "sub_order" each narrow it to one list in that
    // list's own order.
    for (const Case& c : {Case{OrderDataset::orders, std::nullopt, {"customer", "payment_method"}},
                          Case{OrderDataset::subOrders, std::nullopt, {"driver", "customer"}},
                          Case{OrderDataset::all, std::nullopt, {"customer", "payment_method", "driver"}},
                          Case{OrderDataset::all, QStringLiteral("all"), {"customer", "payment_method", "driver"}},
                          Case{OrderDataset::all, QStringLiteral("order"), {"customer", "payment_method"}},
                          Case{OrderDataset::all, QStringLiteral("sub_order"), {"driver", "customer"}}})
        EXPECT_EQ(keysOf(orderFilterFieldsFor(config, c.dataset, c.type)), c.keys) << c.type.value_or("-").toStdString();
    // A null configuration gives an empty list, which is what a sheet opened before the
    // configuration arrives relies on.
    EXPECT_TRUE(orderFilterFieldsFor(nullptr, OrderDataset::all, std::nullopt).isEmpty());

    // Only the sub-orders have a title of their own; the mixed dataset shares the one for orders.
    // The flag picks Arabic.
    EXPECT_EQ(ordersFilterTitle(OrderDataset::subOrders, false), QStringLiteral("Filter Sub Orders"));
    EXPECT_EQ(ordersFilterTitle(OrderDataset::orders, false), QStringLiteral("Filter Orders"));
    EXPECT_EQ(ordersFilterTitle(OrderDataset::all, false), QStringLiteral("Filter Orders"));
    EXPECT_EQ(ordersFilterTitle(OrderDataset::subOrders, true), QStringLiteral("تصفية الطلبات الفرعية"));
}

TEST_F(OrdersFilter, OnlyTheAllDatasetLeadsWithTheOrderType)
{
    loadConfig();
    useDataset(OrderDataset::orders);
    auto* ordersSheet = sheet();
    EXPECT_EQ(ordersSheet->leadingSwitcher(), nullptr);
    EXPECT_EQ(keysOf(ordersSheet->shownFields()), (QStringList{"customer", "payment_method"}));

    useDataset(OrderDataset::all);
    auto* allSheet = sheet();
    EXPECT_NE(allSheet->leadingSwitcher(), nullptr);
    EXPECT_EQ(keysOf(allSheet->shownFields()), (QStringList{"customer", "payment_method", "driver"}));
    // The language is settled when the field is built, not when a label is read. That is why the
    // Arabic text stands under "en" and labelFor(false) returns Arabic as well.
    const DynamicFilterField type = orderTypeFilterField(true);
    EXPECT_EQ(type.labels.value("en"), QStringLiteral("نوع الطلب")) << "the active language's text under both languages";
    // Fatal, because the next lines index the third option.
    ASSERT_EQ(type.options.size(), 3);
    EXPECT_EQ(type.options[2].value.toString(), QStringLiteral("sub_order"));
    EXPECT_EQ(type.options[2].labelFor(false), QStringLiteral("الطلبات الفرعية"));
}

TEST_F(OrdersFilter, WithoutAConfigurationOnlyTheOrderTypeRemains)
{
    // No dataset is selected first, so this is the sheet for the one the bloc starts with. The
    // order type does not come from the configuration and is therefore offered even without one.
    auto* s = sheet();
    EXPECT_NE(s->leadingSwitcher(), nullptr);
    EXPECT_TRUE(s->shownFields().isEmpty());
    useDataset(OrderDataset::subOrders);
    auto* sub = sheet();
    EXPECT_EQ(sub->leadingSwitcher(), nullptr);
    EXPECT_TRUE(sub->shownFields().isEmpty());
}

TEST_F(OrdersFilter, SwitchingTheOrderTypeDropsTheOtherListsValuesBeforeApply)
{
    loadConfig();
    auto* s = sheet();
    s->setLeading(QStringLiteral("sub_order"));
    s->set(QStringLiteral("driver"), QStringLiteral("Sami"));
    s->set(QStringLiteral("customer"), QStringLiteral("Noura"));
    // "driver" exists only in the sub-order list and is dropped by the switch. "customer" is in
    // both lists, so "Noura" survives, and the chosen type itself becomes the order_type entry of
    // the draft.
    s->setLeading(QStringLiteral("order"));
    f.settle();
    EXPECT_EQ(s->draft(), (QVariantMap{{"order_type", "order"}, {"customer", "Noura"}}));
    EXPECT_EQ(keysOf(s->shownFields()), (QStringList{"customer", "payment_method"}));
    EXPECT_TRUE(f.bloc->state().scope().filterValues.isEmpty()) << "nothing is sent before Apply";
}

TEST_F(OrdersFilter, ApplySendsTheValuesAndResetThenApplyClearsThem)
{
    loadConfig();
    useDataset(OrderDataset::orders);
    // One button lives through the whole test, so its count has to follow the bloc from 0 to 1 and
    // back to 0 without being rebuilt.
    OrdersFilterButton button(*f.bloc, [] {}, &f.window);
    EXPECT_EQ(button.count(), 0);

    // Queued before the click, since applying a filter makes the container fetch the orders again.
    f.repo->orders.answer(response({}));
    auto* s = sheet();
    s->set(QStringLiteral("customer"), QStringLiteral("Noura"));
    s->applyButton()->click();
    f.settle();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(f.bloc->state().scope().filterValues, (QVariantMap{{"customer", "Noura"}}));
    EXPECT_EQ(lastFilters().value("customer"), QStringLiteral("Noura"));
    EXPECT_EQ(button.count(), 1);

    // Reset then close sends nothing and keeps what was applied.
    const std::size_t calls = f.repo->orderCalls.size();
    // A new sheet starts from the applied values, not from an empty draft.
    auto* again = sheet();
    EXPECT_EQ(again->draft(), (QVariantMap{{"customer", "Noura"}}));
    // Reset empties the draft only. Without Apply, neither the bloc's filter values nor the number
    // of backend calls may change.
    again->reset();
    static_cast<QAbstractButton*>(again->closeButton())->click();
    f.settle();
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(f.repo->orderCalls.size(), calls);
    EXPECT_EQ(button.count(), 1);

    f.repo->orders.answer(response({}));
    auto* cleared = sheet();
    cleared->reset();
    cleared->applyButton()->click();
    f.settle();
    EXPECT_TRUE(f.bloc->state().scope().filterValues.isEmpty());
    EXPECT_EQ(button.count(), 0) << "the badge goes with the last filter";
}

TEST_F(OrdersFilter, ChoosingAllOrderTypesAloneAppliesNoFilter)
{
    loadConfig();
    auto* s = sheet();
    s->setLeading(QStringLiteral("sub_order"));
    // "all" removes the order_type entry that "sub_order" had set. Were it kept as a value, the
    // map would not be empty and the choice would count as a filter.
    s->setLeading(QStringLiteral("all"));
    s->applyButton()->click();
    f.settle();
    EXPECT_TRUE(f.bloc->state().scope().filterValues.isEmpty());
}

TEST_F(OrdersFilter, TheButtonOpensTheSheetAsTheFilterOfTheActiveDataset)
{
    loadConfig();
    useDataset(OrderDataset::subOrders);
    f.window.resize(1280, 800);
    f.window.show();
    f.settle();
    // A QPointer, because closing may delete the route and the last check must be able to notice
    // that.
    QPointer<ui::ModalRoute> route = openOrdersFilter(&f.window, *f.bloc, {});
    f.settle();
    ASSERT_NE(route, nullptr);
    auto* s = route->findChild<DynamicFilterSheet*>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(keysOf(s->shownFields()), (QStringList{"driver", "customer"}));
    static_cast<QAbstractButton*>(s->closeButton())->click();
    // The close may take time on the test clock, so the clock moves on before the route is
    // examined.
    f.time.advance(1000);
    f.settle();
    // Either ending is accepted, deleted or still alive but popped. The null test comes first to
    // keep isPopped() off a deleted route.
    EXPECT_TRUE(route.isNull() || route->isPopped());
}

// The count badge stands over the button's top end corner, inside the control, on the right in
// English and on the left in Arabic.
TEST(OrdersFilterBadge, StaysWholeAtTheEndCornerInBothLanguages)
{
    // The language is given to the fixture's constructor, so every pass needs a fixture of its
    // own.
    for (const char* lang : {"en", "ar"}) {
        SCOPED_TRACE(lang);
        ScreensFixture f{QString::fromLatin1(lang)};
        f.repo->config.answer(OrderConfigEntity({textField("customer")}, {textField("customer")}, {}, {}));
        f.bloc->add(OrdersEvent::LoadConfig{});
        f.settle();
        f.repo->orders.answer(response({}));
        // The filter goes straight to the bloc, with no sheet involved; one entry gives the count
        // of 1 that the badge needs.
        f.bloc->add(OrdersEvent::SetFilters{QVariantMap{{"customer", "Noura"}}});
        f.settle();
        auto* button = new OrdersFilterButton(*f.bloc, [] {});
        // The alignment keeps the button at its own size in the corner instead of stretching it
        // over the window, and "leading" mirrors with the layout direction.
        f.layout->addWidget(button, 0, Qt::AlignTop | Qt::AlignLeading);
        f.layout->addStretch(1);
        // Qt still lays the window out and computes geometries, but nothing appears on the screen.
        f.window.setAttribute(Qt::WA_DontShowOnScreen);
        f.window.resize(400, 200);
        f.window.show();
        f.settle();
        ASSERT_EQ(button->count(), 1);
        const QRect badge = button->badgeRect();
        const QRect control = button->button()->geometry();
        // Qt clips a widget's painting to its rectangle, so a badge reaching past it would be cut
        // off.
        EXPECT_TRUE(button->rect().contains(badge))
            << badge.x() << "," << badge.y() << " " << badge.width() << " in " << button->width();
        EXPECT_TRUE(badge.intersects(control));
        if (QLatin1String(lang) == QLatin1String("ar"))
            EXPECT_LT(badge.center().x(), control.center().x());
        else
            EXPECT_GT(badge.center().x(), control.center().x());
    }
}
