#include "features/point_of_sale/domain/entities/cart_entities.h"
#include "features/point_of_sale/domain/services/money_rules.h"
#include "features/point_of_sale/view/state/pos_orders_state.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

struct RemainingCase {
    double difference;
    double expected;
};

class RemainingRounding : public ::testing::TestWithParam<RemainingCase> {};

TEST_P(RemainingRounding, RoundsToHundredthsWithTiesAwayFromZero)
{
    EXPECT_EQ(roundRemaining(GetParam().difference), GetParam().expected) << GetParam().difference;
}

INSTANTIATE_TEST_SUITE_P(Table, RemainingRounding,
                         ::testing::Values(RemainingCase{0.0, 0.0}, RemainingCase{0.004, 0.0},
                                           RemainingCase{-0.004, 0.0}, RemainingCase{0.0049999, 0.0},
                                           RemainingCase{0.006, 0.01}, RemainingCase{0.005, 0.01},
                                           // exact binary ties: away from zero, never to even
                                           RemainingCase{0.125, 0.13}, RemainingCase{-0.125, -0.13},
                                           RemainingCase{0.375, 0.38},
                                           // 1.005 is stored just below the tie, so it goes down
                                           RemainingCase{1.005, 1.0}, RemainingCase{-4.3, -4.3},
                                           RemainingCase{20.7 - 20.7, 0.0}, RemainingCase{10.0 / 3.0, 3.33},
                                           RemainingCase{-10.0 / 3.0, -3.33}));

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
    tab.order.items = {line(1, 10.0, 2, 10, 15)};
    EXPECT_DOUBLE_EQ(tab.subtotal(), 20);
    EXPECT_DOUBLE_EQ(tab.discountTotal(), 2);
    EXPECT_DOUBLE_EQ(tab.afterDiscount(), 18);
    EXPECT_DOUBLE_EQ(tab.taxTotal(), 2.7);
    EXPECT_DOUBLE_EQ(tab.total(), 20.7);

    tab.payment.tenders = {tender("a", kCash, 20.0), tender("b", kCard, 0.70)};
    EXPECT_EQ(tab.remaining(), 0.0);
    EXPECT_TRUE(tab.canValidate());

    tab.payment.tenders = {tender("a", kCash, 25.0)};
    EXPECT_EQ(tab.remaining(), -4.3); // change 4.30
    EXPECT_TRUE(tab.canValidate());
}

TEST(MoneyRules, TaxIsPerLineOnTheDiscountedAmount)
{
    SectionState tab = SectionState::initial(1);
    tab.order.items = {line(1, 100.0, 1, 50, 15), line(2, 10.0, 3, 0, 0)};
    EXPECT_DOUBLE_EQ(tab.taxTotal(), 7.5);
    EXPECT_DOUBLE_EQ(tab.total(), 50 + 7.5 + 30);
    EXPECT_DOUBLE_EQ(tab.order.items[0].lineDiscount(), 50);
    EXPECT_DOUBLE_EQ(tab.order.items[0].lineTotal(), 50);
}

TEST(MoneyRules, DeclinedTenderCountsAndValidationNeedsLinesAndTenders)
{
    SectionState tab = SectionState::initial(1);
    tab.payment.tenders = {tender("a", kCash, 5)};
    EXPECT_FALSE(tab.canValidate()); // no line

    tab.order.items = {line(1, 10.0, 1, 0, 0)};
    tab.payment.tenders = {tender("c", kCard, 10, TenderStatus::declined)};
    EXPECT_DOUBLE_EQ(tab.tenderedAmount(), 10);
    EXPECT_TRUE(tab.canValidate());

    tab.payment.tenders.clear();
    EXPECT_FALSE(tab.canValidate());
    tab.payment.tenders = {tender("a", kCash, 9.99)};
    EXPECT_EQ(tab.remaining(), 0.01);
    EXPECT_FALSE(tab.canValidate());
}

TEST(MoneyRules, PendingAndLockedTenders)
{
    SectionState tab = SectionState::initial(1);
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
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.note = QStringLiteral("no ice");
    EXPECT_NE(a, b);
    const PosCartLineEntity c = b.copyWith(std::nullopt, 3);
    EXPECT_EQ(c.note, QStringLiteral("no ice"));
    EXPECT_EQ(c.quantity, 3);
    EXPECT_EQ(c.unitPrice, 5);
}

} // namespace
} // namespace tavrin::pos
