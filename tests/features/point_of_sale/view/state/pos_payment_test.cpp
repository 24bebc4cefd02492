/*
 * Checks the payment side of PosOrdersBloc: tenders, the amount still due, and the collection with
 * its locks, errors, pause and cancellation. SetUp() opens one tab with a known total, and each
 * test adds tenders against it. The usual path is AddTender, UpdateTenderStatus, BeginCollection,
 * and then a pause, a cancellation or a completion. BeginCollection goes ahead when the tenders
 * cover the total and cards alone do not exceed it. Refused events are tested with an empty list
 * of expected states.
 */
#include "features/point_of_sale/view/state/pos_orders_bloc.h"

#include "support/bloc_recorder.h"

#include <gtest/gtest.h>

#include <limits>

namespace tavrin::pos {
namespace {

namespace ev = orders_event;
using testing::expectStates;

PosItemEntity item(int id, double price, std::optional<double> tax = std::nullopt)
{
    PosItemEntity i;
    i.id = id;
    i.name = QStringLiteral("Item %1").arg(id);
    i.price = price;
    i.taxPercent = tax;
    return i;
}

// A tab with one line of 2 x 10.00 at 10 % discount and 15 % tax: 20.70 due.
class PosPaymentTest : public ::testing::Test {
protected:
    PosOrdersBloc bloc;
    void SetUp() override
    {
        // The total builds up as 2 x 10 = 20, less 10 % = 18, plus 15 % tax of 2.70 = 20.70. The
        // amounts in the tests below are chosen against this figure, so changing a step here
        // changes their meaning.
        add(ev::CreateNewOrder{});
        add(ev::AddItem{item(1, 10, 15), 2});
        add(ev::ApplyLineDiscount{1, 10});
        add(ev::SwitchView{PosViewMode::payment});
    }
    void add(PosOrdersEvent e) { bloc.add(std::move(e)); }
    const SectionState& tab() const { return bloc.state().activeTab(); }
    // Uses at(), so asking for a tender that does not exist throws instead of reading past the
    // end.
    const TenderEntity& tender(size_t i) const { return tab().payment.tenders.at(i); }
    void approve(const QString& id)
    {
        // Fills all four details, so that a later update with empty fields can show which of them
        // were kept.
        add(ev::UpdateTenderStatus{id, TenderStatus::approved, QStringLiteral("tx-1"), QStringLiteral("A77"),
                                   QStringLiteral("mada"), QStringLiteral("rcpt")});
    }
};

TEST_F(PosPaymentTest, TendersAgainstTheWorkedExample)
{
    add(ev::AddTender{kCash, 20.70, "c"});
    EXPECT_EQ(tab().remaining(), 0.0);
    EXPECT_TRUE(tab().canValidate());
    add(ev::UpdateTender{"c", 25});
    // EXPECT_EQ compares doubles exactly, and plain subtraction of 25 from 20.7 does not give
    // exactly -4.3, so remaining() has to deliver a rounded amount. A negative value means more
    // was tendered than is due.
    EXPECT_EQ(tab().remaining(), -4.3);
    add(ev::UpdateTender{"c", 20});
    EXPECT_EQ(tab().remaining(), 0.7);
    EXPECT_FALSE(tab().canValidate());
}

TEST_F(PosPaymentTest, AddTenderTestsNothingAndStatusUpdatesKeepMissingDetails)
{
    // Tender ids are not checked for duplicates: both tenders are stored under "k", and a status
    // update by id then reaches both.
    add(ev::AddTender{kCard, 4, "k"});
    add(ev::AddTender{kCard, 4, "k"});
    EXPECT_EQ(tab().payment.tenders.size(), 2u);
    approve("k");
    // Empty fields keep what was stored and given fields replace it: "tx-1" and "mada" survive the
    // decline, while "B2" takes the place of "A77".
    add(ev::UpdateTenderStatus{"k", TenderStatus::declined, {}, QStringLiteral("B2"), {}, {}});
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(tender(i).status, TenderStatus::declined);
        EXPECT_EQ(tender(i).transactionUuid, QStringLiteral("tx-1"));
        EXPECT_EQ(tender(i).approvalCode, QStringLiteral("B2"));
        EXPECT_EQ(tender(i).cardScheme, QStringLiteral("mada"));
    }
}

TEST_F(PosPaymentTest, ApprovedAndPendingCardTendersAreNeverRemoved)
{
    add(ev::AddTender{kCard, 5, "approved"});
    add(ev::AddTender{kCard, 5, "pending"});
    add(ev::AddTender{kCard, 5, "declined"});
    add(ev::AddTender{kCash, 5, "cash"});
    approve("approved");
    add(ev::UpdateTenderStatus{"pending", TenderStatus::pending, {}, {}, {}, {}});
    add(ev::UpdateTenderStatus{"declined", TenderStatus::declined, {}, {}, {}, {}});
    // The first two events hit the approved and the pending card. The other two are out of range,
    // as four tenders have the indexes 0 to 3.
    EXPECT_TRUE(expectStates(bloc, {ev::RemoveTender{0}, ev::RemoveTender{1}, ev::RemoveTender{4}, ev::RemoveTender{-1}}, {}));
    // The same index is used twice on purpose. Removing the declined card moves the cash tender
    // from position 3 to 2, where the second event finds it.
    add(ev::RemoveTender{2});
    add(ev::RemoveTender{2});
    ASSERT_EQ(tab().payment.tenders.size(), 2u);
    EXPECT_EQ(tender(0).id, "approved");
    EXPECT_EQ(tender(1).id, "pending");
}

TEST_F(PosPaymentTest, PaymentInputIsTakenAsGiven)
{
    add(ev::AddTender{kCash, 20.7, "c"});
    add(ev::UpdatePaymentInput{"20.70", QStringLiteral("c"), true});
    EXPECT_EQ(tab().payment.amountBuffer, "20.70");
    EXPECT_EQ(tab().payment.selectedTenderId, QStringLiteral("c"));
    EXPECT_TRUE(tab().payment.isPreFilled);
    // A missing id clears the selection here, unlike UpdateTenderStatus, where a missing field
    // keeps the old value.
    add(ev::UpdatePaymentInput{"", std::nullopt, false});
    EXPECT_EQ(tab().payment.selectedTenderId, std::nullopt);
}

TEST_F(PosPaymentTest, BeginCollectionWaitsUntilNothingRemains)
{
    // An amount still due: nothing happens.
    add(ev::AddTender{kCash, 10, "part"});
    EXPECT_TRUE(expectStates(bloc, {ev::BeginCollection{}}, {}));
    EXPECT_EQ(tab().payment.tenders.size(), 1u);
    // A declined card tender with an amount is retained.
    add(ev::AddTender{kCard, 10.70, "d"});
    add(ev::UpdateTenderStatus{"d", TenderStatus::declined, {}, {}, {}, {}});
    // Sets an error beforehand, to prove that BeginCollection clears it.
    add(ev::SetCollectionError{QStringLiteral("old")});
    add(ev::BeginCollection{});
    ASSERT_EQ(tab().payment.tenders.size(), 2u);
    EXPECT_EQ(tender(0).id, "part");
    EXPECT_EQ(tender(1).id, "d");
    EXPECT_EQ(tab().viewMode, PosViewMode::collecting);
    EXPECT_EQ(tab().payment.collectionIndex, 0);
    EXPECT_EQ(tab().payment.collectionError, std::nullopt);
    // Maps item id to quantity. It is filled although no card is approved, so a filled map alone
    // does not mean that the cart is locked.
    EXPECT_EQ(tab().payment.lockedQuantities, (LockedQuantities{{1, 2}}));
}

TEST_F(PosPaymentTest, CardTendersAboveTheTotalAreNeverCollected)
{
    // 20.70 due: a card of 25 would be stored above the sale, so Validate stays off.
    add(ev::AddTender{kCard, 25, "k"});
    EXPECT_FALSE(tab().canValidate());
    EXPECT_TRUE(expectStates(bloc, {ev::BeginCollection{}}, {}));
    // Cash above the total is fine: it gives change.
    add(ev::UpdateTender{"k", 10});
    add(ev::AddTender{kCash, 50, "c"});
    EXPECT_TRUE(tab().canValidate());
    add(ev::BeginCollection{});
    EXPECT_EQ(tab().viewMode, PosViewMode::collecting);
}

// Inputs the cart refuses whatever screen sends them: the state stays exactly as it was.
TEST_F(PosPaymentTest, RefusedInputsLeaveTheCartAsItWas)
{
    // One tender of 5 serves as the baseline: after each refused event there must still be exactly
    // one, with the same amount.
    add(ev::AddTender{kCash, 5, "c"});
    const int max = PosCartLineEntity::kMaxQuantity;
    struct Case {
        const char* name;
        // Steps that bring the cart close to the limit before the refused event. The cases share
        // one bloc, so their effect carries over to the later cases.
        std::vector<PosOrdersEvent> before;
        PosOrdersEvent refused;
    };
    // Both overflow cases would end at max + 1: once as max + 1 and once as (max - 2) + 3. The
    // last case matters because NaN compares false with any number, so a test for amounts of zero
    // or below would let it pass.
    const std::vector<Case> cases{
        {"quantity 0", {}, ev::UpdateQuantity{1, 0, std::nullopt}},
        {"quantity -3", {}, ev::UpdateQuantity{1, -3, std::nullopt}},
        {"add 0", {}, ev::AddItem{item(1, 10, 15), 0}},
        {"add -3", {}, ev::AddItem{item(1, 10, 15), -3}},
        {"add -3 of a new item", {}, ev::AddItem{item(7, 10), -3}},
        {"overflow by a scan", {ev::UpdateQuantity{1, max, std::nullopt}}, ev::AddItem{item(1, 10, 15), 1}},
        {"overflow by a camera add", {ev::UpdateQuantity{1, max - 2, std::nullopt}}, ev::AddItem{item(1, 10, 15), 3}},
        {"tender 0", {}, ev::AddTender{kCash, 0, "z"}},
        {"tender -20", {}, ev::AddTender{kCash, -20, "n"}},
        {"card -20", {}, ev::AddTender{kCard, -20, "n"}},
        {"tender changed to 0", {}, ev::UpdateTender{"c", 0}},
        {"tender changed to -20", {}, ev::UpdateTender{"c", -20}},
        {"tender of no number", {}, ev::AddTender{kCash, std::numeric_limits<double>::quiet_NaN(), "q"}},
    };
    for (const Case& c : cases) {
        for (const auto& e : c.before)
            add(e);
        EXPECT_TRUE(expectStates(bloc, {c.refused}, {})) << c.name;
        // The quantity differs between cases, from 2 up to the maximum, so the check asks just for
        // a valid one.
        EXPECT_GE(tab().order.items.front().quantity, 1) << c.name;
        EXPECT_EQ(tab().payment.tenders.size(), 1u) << c.name;
        EXPECT_EQ(tender(0).amount, 5) << c.name;
    }
    // The largest quantity itself is held, and one below it takes a single scan.
    add(ev::UpdateQuantity{1, max - 1, std::nullopt});
    add(ev::AddItem{item(1, 10, 15), 1});
    EXPECT_EQ(bloc.getItemQty(1), max);
}

TEST_F(PosPaymentTest, LockedQuantitiesKeepTheirFirstValueAcrossCollections)
{
    add(ev::AddTender{kCard, 20.70, "k"});
    approve("k");
    add(ev::BeginCollection{});
    add(ev::PauseCollection{});
    EXPECT_EQ(tender(0).status, TenderStatus::approved); // a pause keeps the approval
    // After these changes the total is 54.75: five of item 1 cost 50 - 5 + 6.75 = 51.75, and item
    // 2 adds 3. The approved 20.70 no longer covers it, so cash is needed before collection can
    // begin again.
    add(ev::UpdateQuantity{1, 5, std::nullopt});
    add(ev::AddItem{item(2, 1), 3});
    add(ev::AddTender{kCash, 100, "c"});
    add(ev::BeginCollection{});
    // Item 1 keeps the 2 from the first collection although the line now holds 5, while item 2 is
    // recorded for the first time with 3.
    EXPECT_EQ(tab().payment.lockedQuantities, (LockedQuantities{{1, 2}, {2, 3}}));
    // Going from 5 to a requested 1 ends at 2, which shows that the value is raised to the lock
    // and not simply refused.
    add(ev::UpdateQuantity{1, 1, std::nullopt});
    EXPECT_EQ(bloc.getItemQty(1), 2);
}

TEST_F(PosPaymentTest, CollectionStepsErrorsAndCompletion)
{
    add(ev::AddTender{kCash, 10, "c"});
    add(ev::AddTender{kCard, 10.70, "k"});
    add(ev::BeginCollection{});
    add(ev::SetCollectionError{QStringLiteral("Terminal not responding. Please retry.")});
    EXPECT_EQ(tab().payment.collectionError, QStringLiteral("Terminal not responding. Please retry."));
    add(ev::SetCollectionError{std::nullopt});
    EXPECT_EQ(tab().payment.collectionError, std::nullopt);
    add(ev::SetCollectionError{QStringLiteral("Declined")});
    // Moving to the next tender also drops the error, which belonged to the previous one.
    add(ev::AdvanceCollectionStep{});
    EXPECT_EQ(tab().payment.collectionIndex, 1);
    EXPECT_EQ(tab().payment.collectionError, std::nullopt);

    auto receipt = std::make_shared<const ReceiptData>();
    // Completion stores the receipt but leaves the view on collecting; no event here switches it
    // back.
    add(ev::CollectionComplete{receipt});
    EXPECT_EQ(tab().payment.completedReceiptData, receipt);
    EXPECT_EQ(tab().viewMode, PosViewMode::collecting);
    // A receipt compares by identity: an equal copy is a new state.
    auto other = std::make_shared<const ReceiptData>(*receipt);
    EXPECT_TRUE(expectStates(bloc, {ev::CollectionComplete{receipt}}, {}));
    add(ev::CollectionComplete{other});
    EXPECT_EQ(tab().payment.completedReceiptData, other);
}

TEST_F(PosPaymentTest, CancelPutsCardsBackToIdleWhilePauseKeepsThem)
{
    add(ev::AddTender{kCard, 20.70, "k"});
    approve("k");
    add(ev::BeginCollection{});
    add(ev::BeginCancellation{});
    EXPECT_TRUE(tab().payment.isCancelling);
    add(ev::CancellationFailed{QStringLiteral("reversal refused")});
    // A failed cancellation does not end it: the flag stays set next to the error, and a second
    // BeginCancellation clears the error for the new attempt.
    EXPECT_TRUE(tab().payment.isCancelling);
    EXPECT_EQ(tab().payment.cancellationError, QStringLiteral("reversal refused"));
    add(ev::BeginCancellation{});
    EXPECT_EQ(tab().payment.cancellationError, std::nullopt);

    add(ev::CancelCollection{});
    // Compares the whole tender: id, type and amount stay, the status returns to idle and the four
    // details from the approval are gone.
    EXPECT_EQ(tender(0), (TenderEntity{"k", kCard, 20.70, TenderStatus::idle, {}, {}, {}, {}}));
    EXPECT_EQ(tab().viewMode, PosViewMode::payment);
    EXPECT_FALSE(tab().payment.isCancelling);
    EXPECT_EQ(tab().payment.lockedQuantities, (LockedQuantities{{1, 2}})); // inert, but kept
    EXPECT_FALSE(tab().hasLockedPayments());
    add(ev::ApplyLineDiscount{1, 20}); // the lock no longer holds
    EXPECT_EQ(tab().order.items[0].discountPercent, 20);
}

TEST_F(PosPaymentTest, TenderReversedClearsOnlyThatTender)
{
    add(ev::AddTender{kCard, 10, "k1"});
    add(ev::AddTender{kCard, 10.70, "k2"});
    approve("k1");
    approve("k2");
    add(ev::BeginCollection{});
    // Unlike CancelCollection this touches one tender, so the approval of "k2" remains and
    // continues to hold the lock.
    add(ev::TenderReversed{"k1"});
    EXPECT_EQ(tender(0).status, TenderStatus::idle);
    EXPECT_EQ(tender(0).approvalCode, std::nullopt);
    EXPECT_EQ(tender(1).status, TenderStatus::approved);
    EXPECT_TRUE(tab().hasLockedPayments());
}

} // namespace
} // namespace tavrin::pos
