/*
 * Pins the money arithmetic of a sale: rounding to halalas, what is left to pay or give back, and
 * the totals a tab derives from its lines and tenders. Most tests fill order.items and
 * payment.tenders of a fresh tab directly and then read the derived figures, which follow the
 * current contents. Each line's figures are rounded first and the tab adds the rounded values, so
 * the order of rounding is part of what is fixed here.
 */
#include "features/point_of_sale/domain/entities/cart_entities.h"
#include "features/point_of_sale/domain/services/money_rules.h"
#include "features/point_of_sale/view/state/pos_orders_state.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

struct HalalaCase {
    double amount;
    qint64 halalas;
};

class HalalaRounding : public ::testing::TestWithParam<HalalaCase> {};

TEST_P(HalalaRounding, RoundsTheDecimalHalfAwayFromZero)
{
    // The amount is streamed into the message because the rows of the table have no names.
    EXPECT_EQ(toHalalas(GetParam().amount), GetParam().halalas) << GetParam().amount;
    EXPECT_EQ(roundHalala(GetParam().amount), double(GetParam().halalas) / 100.0) << GetParam().amount;
}

// In doubles 1.005 times 100 is 100.49999999999999, so plain rounding would give 100 where the
// decimal tie needs 101. The near misses bound any correction from the other side: 0.0049999 must
// stay 0 and 1234567.8949 must stay at 123456789.
INSTANTIATE_TEST_SUITE_P(Table, HalalaRounding,
                         ::testing::Values(HalalaCase{0.0, 0}, HalalaCase{0.004, 0}, HalalaCase{-0.004, 0},
                                           HalalaCase{0.0049999, 0}, HalalaCase{0.006, 1}, HalalaCase{0.005, 1},
                                           HalalaCase{0.125, 13}, HalalaCase{-0.125, -13}, HalalaCase{0.375, 38},
                                           // decimal ties stored just below their value still go up
                                           HalalaCase{1.005, 101}, HalalaCase{1.005 * 3, 302},
                                           HalalaCase{5.5 * 0.15, 83}, HalalaCase{-(10 - 6.325), -368},
                                           HalalaCase{-4.3, -430}, HalalaCase{20.7 - 20.7, 0},
                                           HalalaCase{10.0 / 3.0, 333}, HalalaCase{-10.0 / 3.0, -333},
                                           HalalaCase{0.1 + 0.2, 30}, HalalaCase{1234567.8949, 123456789}, HalalaCase{1234567.895, 123456790}));

TEST(MoneyRules, ChangeIsWhatTheTenderedExceedsTheTotalBy)
{
    // Remaining is the total less the tendered amount, so overpaying makes it negative: 6.33 - 10
    // = -3.67. Change is the same figure with its sign turned.
    EXPECT_EQ(remainingDue(6.33, 10), -3.67);
    EXPECT_EQ(changeDue(6.33, 10), 3.67);
    // The extra 0.004 is less than half a halala and rounds away. Paying too little, as in the
    // next check, also gives 0 and not a negative change.
    EXPECT_EQ(changeDue(31.05, 31.054), 0.0);
    EXPECT_EQ(changeDue(31.05, 20), 0.0);
    EXPECT_EQ(remainingDue(31.05, 20), 11.05);
}

// Takes the discount before the tax, while the entity wants the tax right after the price and the
// discount last. Both are percentages.
PosCartLineEntity line(int id, double price, int qty, double discount, double tax)
{
    return PosCartLineEntity{id, QStringLiteral("item"), price, tax, qty, std::nullopt, std::nullopt, discount};
}

TenderEntity tender(const QString& id, const QString& method, double amount, TenderStatus s = TenderStatus::idle)
{
    return TenderEntity{id, method, amount, s, {}, {}, {}, {}};
}

TEST(MoneyRules, WorkedExampleOfOneDiscountedTaxedLine)
{
    SectionState tab = SectionState::initial(1);
    // Two at 10 make 20; 10 % off leaves 18, and 15 % of that is 2.70, so 20.70 is due.
    tab.order.items = {line(1, 10.0, 2, 10, 15)};
    EXPECT_DOUBLE_EQ(tab.subtotal(), 20);
    EXPECT_DOUBLE_EQ(tab.discountTotal(), 2);
    EXPECT_DOUBLE_EQ(tab.afterDiscount(), 18);
    EXPECT_DOUBLE_EQ(tab.taxTotal(), 2.7);
    EXPECT_DOUBLE_EQ(tab.total(), 20.7);

    tab.payment.tenders = {tender("a", kCash, 20.0), tender("b", kCard, 0.70)};
    // Must be exactly 0: a leftover from adding 20.0 and 0.70 as doubles would otherwise read as
    // money still due.
    EXPECT_EQ(tab.remaining(), 0.0);
    EXPECT_TRUE(tab.canValidate());

    tab.payment.tenders = {tender("a", kCash, 25.0)};
    EXPECT_EQ(tab.remaining(), -4.3); // change 4.30
    EXPECT_TRUE(tab.canValidate());
}

TEST(MoneyRules, TaxIsPerLineOnTheDiscountedAmount)
{
    SectionState tab = SectionState::initial(1);
    // The first line is taxed on 50, not 100, which gives 7.50; the second adds 30 and no tax. One
    // rate over the whole cart would not give this.
    tab.order.items = {line(1, 100.0, 1, 50, 15), line(2, 10.0, 3, 0, 0)};
    EXPECT_DOUBLE_EQ(tab.taxTotal(), 7.5);
    EXPECT_DOUBLE_EQ(tab.total(), 50 + 7.5 + 30);
    EXPECT_DOUBLE_EQ(tab.order.items[0].lineDiscount(), 50);
    EXPECT_DOUBLE_EQ(tab.order.items[0].lineTotal(), 50);
}

TEST(MoneyRules, EachLineFigureIsRoundedOnceAndTheTabSumsThem)
{
    // 1.005 x 3 at 15 %: the line is 3.02 with 0.45 VAT, so the sale is 3.47.
    SectionState tab = SectionState::initial(1);
    tab.order.items = {line(1, 1.005, 3, 0, 15)};
    EXPECT_EQ(tab.subtotal(), 3.02);
    EXPECT_EQ(tab.taxTotal(), 0.45);
    EXPECT_EQ(tab.total(), 3.47);

    // Ten lines at 0.333: each is 0.33, so the sale is 3.30, not 3.33.
    tab.order.items.clear();
    for (int i = 1; i <= 10; ++i)
        tab.order.items.push_back(line(i, 0.333, 1, 0, 0));
    // Adding 0.33 ten times in doubles can drift from 3.30, so this exact comparison needs the sum
    // rounded as well as the lines.
    EXPECT_EQ(tab.subtotal(), 3.30);
    EXPECT_EQ(tab.total(), 3.30);

    // A 10 % discount on 14.25 at 15 %: 1.43 off (1.425 up), 12.82 taxed 1.92.
    tab.order.items = {line(1, 14.25, 1, 10, 15)};
    EXPECT_EQ(tab.discountTotal(), 1.43);
    EXPECT_EQ(tab.afterDiscount(), 12.82);
    EXPECT_EQ(tab.taxTotal(), 1.92);
    EXPECT_EQ(tab.total(), 14.74);
    // The line's own total with tax has to agree with the tab's, 12.82 + 1.92, so both must round
    // at the same steps.
    EXPECT_EQ(tab.order.items[0].lineTotalInclTax(), 14.74);

    // 5.50 at 15 %: the VAT 0.825 is 0.83, and a 10 note gives 3.67 back.
    tab.order.items = {line(1, 5.5, 1, 0, 15)};
    tab.payment.tenders = {tender("a", kCash, 10)};
    EXPECT_EQ(tab.total(), 6.33);
    EXPECT_EQ(tab.remaining(), -3.67);
}

TEST(MoneyRules, CardTendersMayNotExceedTheTotal)
{
    SectionState tab = SectionState::initial(1);
    tab.order.items = {line(1, 80.5, 1, 0, 0)};
    // The surplus of 19.50 blocks the sale because it is on a card; in cash it would be change.
    tab.payment.tenders = {tender("c", kCard, 100)};
    EXPECT_FALSE(tab.cardWithinTotal());
    EXPECT_FALSE(tab.canValidate());
    // Here 120 is tendered against 80.50 and passes, since the card part of 20 is within the total
    // and the surplus comes from cash.
    tab.payment.tenders = {tender("c", kCard, 20), tender("a", kCash, 100)};
    EXPECT_TRUE(tab.cardWithinTotal());
    EXPECT_TRUE(tab.canValidate());
    EXPECT_EQ(tab.nonCashTendered(), 20);
}

TEST(MoneyRules, DeclinedTenderCountsAndValidationNeedsLinesAndTenders)
{
    SectionState tab = SectionState::initial(1);
    tab.payment.tenders = {tender("a", kCash, 5)};
    // The 5 covers a total of 0, so it is the empty cart alone that stops validation.
    EXPECT_FALSE(tab.canValidate()); // no line

    tab.order.items = {line(1, 10.0, 1, 0, 0)};
    // The status plays no part in the sum: a declined 10 still covers the total of 10.
    tab.payment.tenders = {tender("c", kCard, 10, TenderStatus::declined)};
    EXPECT_DOUBLE_EQ(tab.tenderedAmount(), 10);
    EXPECT_TRUE(tab.canValidate());

    tab.payment.tenders.clear();
    EXPECT_FALSE(tab.canValidate());
    tab.payment.tenders = {tender("a", kCash, 9.99)};
    // In doubles 10 - 9.99 is slightly below 0.01, so the exact match needs rounding. One halala
    // short is enough to refuse.
    EXPECT_EQ(tab.remaining(), 0.01);
    EXPECT_FALSE(tab.canValidate());
}

TEST(MoneyRules, PendingAndLockedTenders)
{
    SectionState tab = SectionState::initial(1);
    // The list grows from here on, so each check shows what the tender just added changes: a
    // pending card does not lock the payments, an approved one does.
    tab.payment.tenders = {tender("a", kCash, 5, TenderStatus::approved)};
    EXPECT_FALSE(tab.hasLockedPayments()); // only a card locks
    tab.payment.tenders.push_back(tender("b", QStringLiteral("card"), 5, TenderStatus::approved));
    EXPECT_FALSE(tab.hasLockedPayments()); // the method test is exact
    tab.payment.tenders.push_back(tender("c", kCard, 5, TenderStatus::pending));
    EXPECT_TRUE(tab.hasPendingTender());
    EXPECT_FALSE(tab.hasLockedPayments());
    tab.payment.tenders.push_back(tender("d", kCard, 5, TenderStatus::approved));
    EXPECT_TRUE(tab.hasLockedPayments());
}

TEST(TenderStatusLabel, CashAlwaysCompletedCardByStatus)
{
    // With false as the second argument the status is ignored, so even a failed tender reads as
    // completed.
    for (auto s : {TenderStatus::idle, TenderStatus::pending, TenderStatus::failed})
        EXPECT_EQ(tenderStatusLabel(s, false), (L10nText{QStringLiteral("Completed"), QStringLiteral("مكتمل")}));
    EXPECT_EQ(tenderStatusLabel(TenderStatus::idle, true), (L10nText{QStringLiteral("Idle"), QStringLiteral("غير مرسل")}));
    EXPECT_EQ(tenderStatusLabel(TenderStatus::pending, true).ar, QStringLiteral("قيد الانتظار"));
    EXPECT_EQ(tenderStatusLabel(TenderStatus::approved, true).en, QStringLiteral("Approved"));
    EXPECT_EQ(tenderStatusLabel(TenderStatus::declined, true).ar, QStringLiteral("مرفوض"));
    EXPECT_EQ(tenderStatusLabel(TenderStatus::failed, true), (L10nText{QStringLiteral("Failed"), QStringLiteral("فشل")}));
}

TEST(CartLineEntity, EqualityIgnoresNameTaxAndImageAndCopyKeepsTheNote)
{
    PosCartLineEntity a = line(1, 5, 2, 0, 15);
    PosCartLineEntity b = a;
    b.name = QStringLiteral("other");
    b.taxPercent = 0;
    b.image = QStringLiteral("x.png");
    // A change to the name, tax or image alone cannot be noticed by comparing lines, although the
    // tax changes the totals.
    EXPECT_EQ(a, b);
    // Equal lines must hash alike, or lookups in a QHash or QSet would miss them.
    EXPECT_EQ(qHash(a), qHash(b));
    b.note = QStringLiteral("no ice");
    EXPECT_NE(a, b);
    // The second argument is the new quantity; the note and unit price are not given and carry
    // over.
    const PosCartLineEntity c = b.copyWith(std::nullopt, 3);
    EXPECT_EQ(c.note, QStringLiteral("no ice"));
    EXPECT_EQ(c.quantity, 3);
    EXPECT_EQ(c.unitPrice, 5);
}

} // namespace
} // namespace tavrin::pos
