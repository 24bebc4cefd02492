/*
 * Drives PosOrdersBloc through events and checks the state it ends in: tab numbering and
 * selection, cart lines, the keypad buffer, payment locks and the printed forms. The fixture's
 * add() sends one event and tab() is read right after it, so the tests depend on an event being
 * handled before add() returns. expectStates() instead plays a list of events and compares what
 * was published; an empty expected list means the bloc must stay silent. Most tests need a
 * CreateNewOrder first, because cart and payment events do nothing without a tab.
 */
#include "features/point_of_sale/view/state/pos_orders_bloc.h"

#include "support/bloc_recorder.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

namespace ev = orders_event;
using testing::BlocRecorder;
using testing::expectStates;

// Without a tax argument the item carries no rate, which lets a test tell a missing rate from one
// of zero on the item itself.
PosItemEntity item(int id, double price, std::optional<double> tax = std::nullopt)
{
    PosItemEntity i;
    i.id = id;
    i.name = QStringLiteral("{\"en\":\"Item %1\",\"ar\":\"صنف\"}").arg(id);
    i.price = price;
    i.taxPercent = tax;
    i.image = QStringLiteral("img/%1.png").arg(id);
    return i;
}

// Gives the ids in tab order, so a comparison checks both which tabs exist and where they stand.
std::vector<int> tabIds(const PosOrdersState& s)
{
    std::vector<int> ids;
    for (const auto& t : s.tabs)
        ids.push_back(t.order.id);
    return ids;
}

// Reads the active tab, so a tab must be open. The ids come in line order, which is what shows
// whether an event moved a line.
std::vector<int> lineIds(const PosOrdersBloc& b)
{
    std::vector<int> ids;
    for (const auto& l : b.state().activeTab().order.items)
        ids.push_back(l.itemId);
    return ids;
}

class PosOrdersBlocTest : public ::testing::Test {
protected:
    PosOrdersBloc bloc;
    void add(PosOrdersEvent e) { bloc.add(std::move(e)); }
    const SectionState& tab() const { return bloc.state().activeTab(); }
    // Tabs 7, 6, 5, with 7 first and active.
    void openTabs765()
    {
        // The counter holds the last number used: seeded with 4 it hands out 5, 6 and 7, and each
        // new tab goes in front of the older ones.
        add(ev::InitCounter{4});
        add(ev::CreateNewOrder{});
        add(ev::CreateNewOrder{});
        add(ev::CreateNewOrder{});
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(tabIds(bloc.state()), (std::vector<int>{7, 6, 5}));
    }
    // The tab with an approved card tender and item 1 locked at `lockedQty`.
    void lockItem1(int lockedQty)
    {
        // The order of steps matters. The tender must cover the line in full, for example 2 x 10 =
        // 20, because BeginCollection does nothing while an amount is due. The lock then needs
        // both parts: the approved card makes hasLockedPayments() true, and BeginCollection
        // records the quantities.
        add(ev::CreateNewOrder{});
        add(ev::AddItem{item(1, 10), lockedQty});
        add(ev::AddTender{kCard, 10.0 * lockedQty, QStringLiteral("t1")});
        add(ev::UpdateTenderStatus{QStringLiteral("t1"), TenderStatus::approved, QStringLiteral("tx"), {}, {}, {}});
        add(ev::BeginCollection{});
        ASSERT_TRUE(tab().hasLockedPayments());
        ASSERT_EQ(tab().payment.lockedQuantity(1), lockedQty);
    }
};

TEST_F(PosOrdersBlocTest, WithoutTabsTabOperationsPublishNothing)
{
    // SelectTab{0} is out of range here since there is no first tab, and InitCounter moves a
    // counter that is not part of the published state.
    EXPECT_TRUE(expectStates(bloc,
                             {ev::AddItem{item(1, 5), 1}, ev::SwitchView{PosViewMode::payment}, ev::KeyInput{"3"},
                              ev::AddTender{kCash, 5, "a"}, ev::BeginCollection{}, ev::SelectTab{0},
                              ev::InitCounter{3}},
                             {}));
    EXPECT_FALSE(bloc.state().hasTabs());
    EXPECT_EQ(bloc.getItemQty(1), 0);
}

TEST_F(PosOrdersBlocTest, CounterIsSeededAndNeverGoesBack)
{
    // Seed 57 makes the first tab 58. The later seed of 10 is below that and is ignored, so the
    // next tab is 59 and not 11. Only two states are expected because seeding publishes nothing.
    PosOrdersState one;
    one.tabs = {SectionState::initial(58)};
    PosOrdersState two;
    two.tabs = {SectionState::initial(59), SectionState::initial(58)};
    EXPECT_TRUE(expectStates(bloc, {ev::InitCounter{57}, ev::CreateNewOrder{}, ev::InitCounter{10}, ev::CreateNewOrder{}},
                             {one, two}));
    EXPECT_EQ(bloc.state().activeTabIndex, 0);
}

TEST_F(PosOrdersBlocTest, RemovingAFollowsTheRemovedTabsPosition)
{
    struct Case {
        QString remove;
        std::vector<int> left;
        int active;
    };
    // Selection moves to the position before the removed tab, but not below 0. From 7, 6, 5,
    // removing 5 at position 2 gives index 1, and removing 6 at position 1 gives index 0. The
    // number 99 matches no tab: the three tabs stay and the index becomes 0.
    for (const Case& c : {Case{"5", {7, 6}, 1}, Case{"7", {6, 5}, 0}, Case{"6", {7, 5}, 0}, Case{"99", {7, 6, 5}, 0}}) {
        PosOrdersBloc fresh;
        fresh.add(ev::InitCounter{4});
        for (int i = 0; i < 3; ++i)
            fresh.add(ev::CreateNewOrder{});
        // Starting on the last tab makes the expected index differ from the starting one in each
        // case, so an index that was never updated would show.
        fresh.add(ev::SelectTab{2});
        fresh.add(ev::RemoveTab{c.remove});
        EXPECT_EQ(tabIds(fresh.state()), c.left) << c.remove.toStdString();
        EXPECT_EQ(fresh.state().activeTabIndex, c.active) << c.remove.toStdString();
    }
}

TEST_F(PosOrdersBlocTest, RemovingTheOnlyTabOpensTheNextNumber)
{
    add(ev::InitCounter{20});
    add(ev::CreateNewOrder{});
    add(ev::AddItem{item(1, 5), 1});
    // The bloc does not stay without tabs after a removal. Tab 21 is replaced by 22, a blank tab
    // that takes over none of the item added before.
    add(ev::RemoveTab{"21"});
    EXPECT_EQ(tabIds(bloc.state()), std::vector<int>{22});
    EXPECT_EQ(tab(), SectionState::initial(22));
}

TEST_F(PosOrdersBlocTest, SelectTabInRangeOnlyAndChangeViewNeedsNoTab)
{
    add(ev::ChangeView{});
    EXPECT_FALSE(bloc.state().catalogView);
    openTabs765();
    // With three tabs the valid indexes are 0 to 2, so 3 and -1 publish nothing. The expected
    // state is a copy of the present one with the new index, built before the events run, which
    // also proves that nothing else changes.
    EXPECT_TRUE(expectStates(bloc, {ev::SelectTab{3}, ev::SelectTab{-1}, ev::SelectTab{2}}, {[&] {
                                 PosOrdersState s = bloc.state();
                                 s.activeTabIndex = 2;
                                 return s;
                             }()}));
    EXPECT_EQ(tab().order.id, 5);
}

TEST_F(PosOrdersBlocTest, AddingAnExistingItemMovesItsLineToTheEndAndKeepsThePriceSet)
{
    add(ev::CreateNewOrder{});
    add(ev::AddItem{item(1, 5, 15), 1});
    add(ev::AddItem{item(2, 7), 2});
    // The price set here differs from both item prices, 5 and 9, so the final 4.5 can come only
    // from this event.
    add(ev::UpdateUnitPrice{1, 4.5});
    // Moves the keypad off quantity, so the checks below show that AddItem puts the field back to
    // quantity and empties the buffer.
    add(ev::SelectField{KeypadMode::price});
    add(ev::AddItem{item(1, 9), 2});
    EXPECT_EQ(lineIds(bloc), (std::vector<int>{2, 1}));
    const PosCartLineEntity& l = tab().order.items.back();
    // The quantities add up, 1 + 2 = 3, while price and tax stay those of the existing line: the
    // second AddItem carries 9 and no rate, yet the line keeps 4.5 and 15.
    EXPECT_EQ(l.quantity, 3);
    EXPECT_EQ(l.unitPrice, 4.5);
    EXPECT_EQ(l.taxPercent, 15);
    EXPECT_EQ(tab().order.items.front().taxPercent, 0); // no rate on the item
    EXPECT_EQ(tab().order.selectedItem, 1);
    EXPECT_EQ(tab().order.activeField, KeypadMode::qty);
    EXPECT_TRUE(tab().order.input.isEmpty());
    EXPECT_EQ(bloc.getItemQty(1), 3);
    EXPECT_EQ(bloc.getItemQty(3), 0);
}

TEST_F(PosOrdersBlocTest, QuantityNoteAndRemovalKeepPositionAndSelection)
{
    add(ev::CreateNewOrder{});
    add(ev::AddItem{item(1, 5), 1});
    add(ev::AddItem{item(2, 5), 1});
    add(ev::AddItem{item(3, 5), 1});
    add(ev::UpdateQuantity{1, 4, QStringLiteral("gift wrap")});
    // A missing note means "leave the note alone", so the text from the previous event survives
    // this change of quantity.
    add(ev::UpdateQuantity{1, 5, std::nullopt});
    EXPECT_EQ(lineIds(bloc), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(tab().order.items[0].quantity, 5);
    EXPECT_EQ(tab().order.items[0].note, QStringLiteral("gift wrap"));

    // SelectLine takes a position counted from 0, whereas RemoveItem and UpdateQuantity take an
    // item id.
    add(ev::SelectLine{1}); // item 2
    add(ev::RemoveItem{1}); // another line: selection stays
    EXPECT_EQ(tab().order.selectedItem, 2);
    add(ev::RemoveItem{2}); // the selected line: the last one takes over
    EXPECT_EQ(tab().order.selectedItem, 3);
    add(ev::UpdateQuantity{3, 0, std::nullopt}); // a quantity of zero is refused: the line stays
    EXPECT_EQ(lineIds(bloc), (std::vector<int>{3}));
    add(ev::RemoveItem{3});
    EXPECT_TRUE(tab().order.items.empty());
    EXPECT_EQ(tab().order.selectedItem, std::nullopt);
    EXPECT_TRUE(expectStates(bloc, {ev::RemoveItem{9}, ev::UpdateQuantity{9, 3, std::nullopt}}, {}));
}

TEST_F(PosOrdersBlocTest, DiscountIsClampedAndNegativePricesRefused)
{
    add(ev::CreateNewOrder{});
    add(ev::AddItem{item(1, 5), 1});
    // Percentages are pulled into 0 to 100 rather than refused: 150 becomes 100 and -5 becomes 0.
    // Prices behave differently, and a negative one publishes nothing.
    add(ev::ApplyLineDiscount{1, 150});
    EXPECT_EQ(tab().order.items[0].discountPercent, 100);
    add(ev::ApplyLineDiscount{1, -5});
    EXPECT_EQ(tab().order.items[0].discountPercent, 0);
    // The second event is refused for another reason: the cart has no line for item 2.
    EXPECT_TRUE(expectStates(bloc, {ev::UpdateUnitPrice{1, -0.01}, ev::UpdateUnitPrice{2, 3}}, {}));
}

TEST_F(PosOrdersBlocTest, SelectFieldFillsTheBufferFromTheSelectedLine)
{
    add(ev::CreateNewOrder{});
    add(ev::SelectField{KeypadMode::qty});
    EXPECT_EQ(tab().order.input, QString()); // nothing selected
    add(ev::AddItem{item(1, 5), 3});
    add(ev::ApplyLineDiscount{1, 12.5});
    struct Case {
        KeypadMode field;
        QString input;
    };
    // Each field has its own format: a price gets two decimals, a discount is rounded to a whole
    // number so that 12.5 shows as 13, and a quantity is plain.
    for (const Case& c : {Case{KeypadMode::price, "5.00"}, Case{KeypadMode::discount, "13"}, Case{KeypadMode::qty, "3"}}) {
        add(ev::SelectField{c.field});
        EXPECT_EQ(tab().order.input, c.input);
        EXPECT_EQ(tab().order.activeField, c.field);
    }
    // The event carries the whole new buffer. It held "3" before, so appending would have given
    // "337".
    add(ev::KeyInput{"37"});
    EXPECT_EQ(tab().order.input, "37");
    // The cart has one line, so position 0 is the single valid choice.
    EXPECT_TRUE(expectStates(bloc, {ev::SelectLine{1}, ev::SelectLine{-1}}, {}));
}

TEST_F(PosOrdersBlocTest, LockKeepsLockedQuantitiesPricesAndDiscounts)
{
    lockItem1(2);
    EXPECT_TRUE(expectStates(bloc,
                             {ev::RemoveItem{1}, ev::UpdateUnitPrice{1, 1}, ev::ApplyLineDiscount{1, 10},
                              ev::UpdateQuantity{1, 0, std::nullopt}},
                             {}));
    // A positive quantity below the lock ends at the locked 2, while the zero above was refused
    // without a new state.
    add(ev::UpdateQuantity{1, 1, std::nullopt});
    EXPECT_EQ(bloc.getItemQty(1), 2);
    add(ev::UpdateQuantity{1, 4, std::nullopt});
    EXPECT_EQ(bloc.getItemQty(1), 4);
    add(ev::UpdateQuantity{1, 3, std::nullopt}); // above the lock: allowed
    EXPECT_EQ(bloc.getItemQty(1), 3);

    // Adding still works; a line added after the approval is not locked by quantity yet, but
    // prices and discounts are frozen on every line.
    add(ev::AddItem{item(2, 8), 1});
    EXPECT_TRUE(expectStates(bloc, {ev::UpdateUnitPrice{2, 1}, ev::ApplyLineDiscount{2, 50}}, {}));
    // Item 2 came after the quantities were recorded, so it has no locked quantity and can still
    // be removed.
    add(ev::RemoveItem{2});
    EXPECT_EQ(bloc.getItemQty(2), 0);
}

TEST_F(PosOrdersBlocTest, CustomerCatalogueMemoryAndViewMode)
{
    add(ev::CreateNewOrder{});
    add(ev::SelectCustomer{PosCustomerEntity{-3, QStringLiteral("Sara"), QStringLiteral("0500"), {}}});
    EXPECT_EQ(tab().order.selectedCustomer->fullName, QStringLiteral("Sara"));
    add(ev::UpdateCatalogSelection{4, QStringLiteral("tea"), 2});
    EXPECT_EQ(tab().catalog, (CatalogViewState{std::nullopt, std::nullopt, 4, QStringLiteral("tea"), 2}));
    add(ev::SwitchView{PosViewMode::payment});
    EXPECT_EQ(tab().viewMode, PosViewMode::payment);
    add(ev::ClearCustomer{});
    EXPECT_EQ(tab().order.selectedCustomer, std::nullopt);
    // The catalogue memory belongs to its tab.
    add(ev::CreateNewOrder{});
    EXPECT_EQ(tab().catalog, CatalogViewState{});
    // The new tab went in front, so the first order is now at index 1.
    add(ev::SelectTab{1});
    EXPECT_EQ(tab().catalog.searchQuery, QStringLiteral("tea"));
}

TEST(PosOrdersTextForms, StatesAndEventsPrintWithoutCustomerDetails)
{
    PosOrdersState s;
    EXPECT_EQ(s.toString(), QStringLiteral("PosOrdersState(tabs: [], activeTabIndex: 0, catalogView: true)"));
    SectionState tab = SectionState::initial(3);
    // Lines print as item id and type name, so the expected text holds "9: PosCartLineEntity" and
    // none of the line's values.
    tab.order.items = {PosCartLineEntity{9, "n", 1, 0, 1, {}, {}, 0}};
    tab.order.selectedCustomer = PosCustomerEntity{1, QStringLiteral("Secret Name"), QStringLiteral("0555"), {}};
    tab.payment.lockedQuantities = {{9, 1}};
    const QString text = tab.toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("SectionState(order: OrderState(id: 3, items: {9: PosCartLineEntity}, "
                                               "selectedItem: null, selectedCustomer: PosCustomerEntity, "
                                               "activeField: KeypadMode.qty, input: ), payment: PaymentState(tenders: [], "
                                               "status: PaymentStatus.idle, errorMessage: null,")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("lockedQuantities: {9: 1})")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("viewMode: PosViewMode.order)")));
    // Searches for part of the name, so a shortened name in the text would fail as well.
    EXPECT_FALSE(text.contains(QStringLiteral("Secret")));

    // The texts follow one pattern: the event name starts in lower case, enums print as
    // Type.value, a missing optional prints as null, and a customer prints as its type name.
    EXPECT_EQ(describe(PosOrdersEvent{ev::CreateNewOrder{}}), QStringLiteral("PosOrdersEvent.createNewOrder()"));
    EXPECT_EQ(describe(PosOrdersEvent{ev::UpdateQuantity{4, 2, std::nullopt}}),
              QStringLiteral("PosOrdersEvent.updateQuantity(itemId: 4, qty: 2, note: null)"));
    EXPECT_EQ(describe(PosOrdersEvent{ev::SelectCustomer{PosCustomerEntity{1, "Secret", {}, {}}}}),
              QStringLiteral("PosOrdersEvent.selectCustomer(customer: PosCustomerEntity)"));
    EXPECT_EQ(describe(PosOrdersEvent{ev::UpdateTenderStatus{"t", TenderStatus::approved, {}, "A1", {}, {}}}),
              QStringLiteral("PosOrdersEvent.updateTenderStatus(tenderId: t, status: TenderStatus.approved, "
                             "transactionUuid: null, approvalCode: A1, cardScheme: null, receiptData: null)"));
}

} // namespace
} // namespace tavrin::pos
