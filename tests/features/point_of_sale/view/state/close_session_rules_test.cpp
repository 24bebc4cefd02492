/*
 * Checks the rules behind closing a till session and browsing past orders, by calling static
 * functions with plain values and comparing what comes back. The closing half follows typed
 * amounts through filtering, parsing and comparison with the expected takings, up to the decision
 * whether the session may close. The history half builds orders with two small helpers, narrows
 * them by filter and search, then turns stored orders into receipt data. Receipt figures are
 * compared in whole halalas or as QR payloads where exactness matters. No state is shared between
 * tests, so they can run in any order.
 */
#include "features/point_of_sale/view/state/close_session_rules.h"
#include "features/point_of_sale/view/state/order_history_filters.h"
#include "features/point_of_sale/domain/services/money_rules.h"
#include "features/point_of_sale/domain/services/zatca_tlv_encoder.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

using R = CloseSessionRules;

// The filter keeps the longest start of the text that still reads as an amount with at most one
// point and two decimals. It stops at the first character that doesn't fit instead of skipping it,
// so "12a5" gives "12" and not "125".
TEST(CloseSessionRules, CountFieldsKeepOnlyTheLeadingAmount)
{
    // A lone "." must survive, since it can be the start of ".5". "1.2.3" ends at its second
    // point, and "a12" fails on its first character, so nothing is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"12.345", "12.34"}, {"a12", ""}, {"12a5", "12"}, {"1.2.3", "1.2"}, {".", "."}, {"", ""}, {"350.50", "350.50"}};
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(R::filterAmount(QString::fromLatin1(typed)), QString::fromLatin1(kept)) << typed;
    // The filter lets "." through, so the parser has to read it as zero, just as it does an empty
    // field.
    EXPECT_EQ(R::parseAmount(QStringLiteral(".")), 0.0);
    EXPECT_EQ(R::parseAmount(QString()), 0.0);
    EXPECT_DOUBLE_EQ(R::parseAmount(QStringLiteral("12.5")), 12.5);
}

TEST(CloseSessionRules, DifferencesAreSignedAndIgnoreLessThanACent)
{
    CloseSessionData d;
    d.openingCashAmount = 100;
    d.cashPaymentsTotal = 250.5;
    d.cardPaymentsTotal = 80;
    // Only the opening float and the cash payments count towards the drawer: 100 + 250.5 = 350.5.
    // The 80 paid by card is compared separately.
    EXPECT_DOUBLE_EQ(R::expectedCash(d), 350.5);
    // Counted cash comes first, counted card second. Cash is 340.5 - 350.5 = -10 and card 80 - 80
    // = 0, so a shortage is negative.
    auto c = R::counts(d, 340.5, 80);
    EXPECT_TRUE(c.hasDiff());
    EXPECT_EQ(R::formatDiff(c.cashDiff), QStringLiteral("-10.00"));
    // Over in one, short in the other: a difference whose net is zero.
    c = R::counts(d, 355.5, 75);
    // Cash is 5 over and card 5 short. hasDiff must look at each of the two, because their total
    // of 0 would hide both errors.
    EXPECT_TRUE(c.hasDiff());
    EXPECT_EQ(R::formatDiff(c.total()), QStringLiteral("0.00"));
    // 350.504 - 350.5 is 0.004, which rounds to no cents and so must not ask the cashier for a
    // reason.
    c = R::counts(d, 350.504, 80);
    EXPECT_FALSE(c.hasDiff());
    // A difference below a cent prints without a sign, so "+0.00" never appears, while a real
    // surplus gets its plus.
    EXPECT_EQ(R::formatDiff(0.004), QStringLiteral("0.00"));
    EXPECT_EQ(R::formatDiff(5), QStringLiteral("+5.00"));
}

TEST(CloseSessionRules, CloseNeedsAKnownZeroPendingCountNoOpenCardAndAReasonForADifference)
{
    // The first five fields follow the argument order of canClose: difference, permission to close
    // with one, note, pending count and open card payment.
    struct Case {
        bool diff, allow;
        const char* note;
        qint64 pending;
        bool card, expected;
    };
    // A pending count of -1 stands for a count that isn't known, and it blocks closing just as 3
    // does. With a difference, both the permission and a note that isn't blank are needed; three
    // spaces don't count as a reason. Without a difference, a note on its own does no harm.
    const Case cases[] = {
        {false, false, "", 0, false, true},   {false, false, "", -1, false, false}, {false, false, "", 3, false, false},
        {false, false, "", 0, true, false},   {true, false, "why", 0, false, false}, {true, true, "   ", 0, false, false},
        {true, true, "why", 0, false, true},  {false, false, "note only", 0, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::canClose(c.diff, c.allow, QString::fromLatin1(c.note), c.pending, c.card), c.expected)
            << c.diff << c.allow << c.note << c.pending << c.card;
}

TEST(CloseSessionRules, DialogSizeFollowsTheWindow)
{
    EXPECT_EQ(R::dialogWidth(1400), 680);
    EXPECT_EQ(R::dialogMaxHeight(800), 640);
    // The wide dialog starts at exactly 1400, so one pixel less already gives the narrow width.
    EXPECT_EQ(R::dialogWidth(1399), 560);
    EXPECT_EQ(R::dialogWidth(700), 560);
    EXPECT_EQ(R::dialogMaxHeight(400), 320);
    EXPECT_EQ(R::dialogWidth(640), 560);
    EXPECT_EQ(R::dialogMaxHeight(420), 360);
    // A window of 600 leaves 48 around the dialog. The same margin would make the width -28 in a
    // window of 20, so it stops at 0.
    EXPECT_EQ(R::dialogWidth(600), 552);
    EXPECT_EQ(R::dialogWidth(20), 0);
}

TEST(CloseSessionRules, EmployeeIdsReadAsIntegers)
{
    // Leading zeros carry no meaning, so "0042" and "42" name the same employee. An empty text or
    // a number too large for 64 bits gives no id at all, never 0 or a wrapped value.
    EXPECT_EQ(R::employeeId(QStringLiteral("0042")), 42);
    EXPECT_EQ(R::employeeId(QString()), std::nullopt);
    EXPECT_EQ(R::employeeId(QStringLiteral("99999999999999999999")), std::nullopt);
    EXPECT_FALSE(R::pinValid(QStringLiteral("123")));
    EXPECT_TRUE(R::pinValid(QStringLiteral("1234")));
}

PosOrderEntity order(qint64 id, const char* status, std::optional<QString> name, std::optional<QString> phone,
                     std::optional<QString> ref, std::optional<qint64> session)
{
    PosOrderEntity o;
    o.id = id;
    o.status = QString::fromLatin1(status);
    // A customer exists as soon as either value is given, with an empty name if only the phone is
    // known. With both absent the order has no customer, which the search must cope with.
    if (name || phone)
        o.customer = PosCustomerEntity{int(id), name.value_or(QString()), phone, std::nullopt};
    o.referenceNumber = ref;
    o.posSessionId = session;
    return o;
}

// Keeps the order of the list, so comparing ids also proves that filtering doesn't rearrange the
// orders.
std::vector<qint64> ids(const std::vector<PosOrderEntity>& v)
{
    std::vector<qint64> out;
    for (const auto& o : v)
        out.push_back(o.id);
    return out;
}

TEST(OrderHistoryRules, SearchAndFiltersNarrowTheListInItsOrder)
{
    // The second status is capitalised to show that case doesn't matter. The fourth order has no
    // phone, reference or session, so each search and filter also meets missing values.
    const std::vector<PosOrderEntity> all = {
        order(1, "completed", QStringLiteral("Sara Ali"), QStringLiteral("0501234567"), QStringLiteral("R-1-000001"), 7),
        order(2, "Completed", QStringLiteral("Omar Saleh"), QStringLiteral("0559876543"), QStringLiteral("R-1-000002"), 7),
        order(3, "pending", std::nullopt, std::nullopt, QStringLiteral("R-1-000003"), 8),
        order(4, "refunded", QStringLiteral("sarah k"), std::nullopt, std::nullopt, std::nullopt),
    };
    using F = OrderFilter;
    struct Case {
        F filter;
        const char* query;
        std::optional<qint64> session;
        std::vector<qint64> expected;
    };
    // "  SAR  " is trimmed and matched regardless of case, so it finds orders 1 and 4. "+966501"
    // finds nothing because the stored phone is compared as written. With no current session the
    // session filter returns an empty list, and order 4, which has no session either, must not
    // match it. Refunded orders fall under onProcess along with pending ones.
    const Case cases[] = {
        {F::all, "", std::nullopt, {1, 2, 3, 4}},
        {F::all, "  SAR  ", std::nullopt, {1, 4}},
        {F::all, "0501", std::nullopt, {1}},
        {F::all, "+966501", std::nullopt, {}},
        {F::all, "000003", std::nullopt, {3}},
        {F::currentSession, "", std::nullopt, {}},
        {F::currentSession, "", 7, {1, 2}},
        {F::onProcess, "", std::nullopt, {3, 4}},
        {F::completed, "", std::nullopt, {1, 2}},
        {F::completed, "omar", 7, {2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(OrderHistoryRules::apply(all, c.filter, QString::fromLatin1(c.query), c.session)), c.expected)
            << int(c.filter) << " '" << c.query << "'";
    EXPECT_EQ(OrderHistoryRules::statusFor(all[1]), OrderStatusType::completed);
}

TEST(OrderHistoryRules, AReprintCarriesTheStoredFiguresReferenceAndQr)
{
    PosOrderEntity o = order(5, "completed", std::nullopt, std::nullopt, QStringLiteral("R-1-000005"), 7);
    o.createdAt = QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9), Qt::UTC);
    // The figures agree with each other: 3 x 10 = 30, less 3 is 27, 15% of that is 4.05, and 27 +
    // 4.05 = 31.05.
    o.subtotal = 30;
    o.discountAmount = 3;
    o.taxAmount = 4.05;
    o.totalPrice = o.totalDue = 31.05;
    o.paymentMethod = QStringLiteral("card");
    PosOrderDetailsEntity line;
    // Only an Arabic name is stored, so the line name has to come from that entry.
    line.name = QJsonObject{{"ar", "شاي"}};
    line.quantity = 3;
    line.price = 10;
    line.priceInclTax = 11.5;
    line.discountAmount = 3;
    line.taxAmount = 4.05;
    line.rowTotalInclTax = 31.05;
    const TenderEntity declined{QStringLiteral("t"), kCard, 31.05, TenderStatus::declined, {}, {}, {}, {}};
    PosSessionContext s;
    s.companyNameEn = QStringLiteral("Tavrin Foods");
    s.vatNumber = QStringLiteral("300000000000003");

    ReceiptData r = OrderHistoryRules::receiptFor(o, {line}, {declined}, s, std::nullopt, false);
    EXPECT_EQ(r.referenceNumber, QStringLiteral("R-1-000005"));
    EXPECT_EQ(r.issuedAt, o.createdAt);
    EXPECT_EQ(r.change, 0);
    EXPECT_DOUBLE_EQ(r.subtotal, 30);
    EXPECT_DOUBLE_EQ(r.discount, 3);
    EXPECT_DOUBLE_EQ(r.taxableAmount, 27);
    EXPECT_DOUBLE_EQ(r.vatAmount, 4.05);
    EXPECT_DOUBLE_EQ(r.total, 31.05);
    ASSERT_EQ(r.lineItems.size(), 1u);
    EXPECT_EQ(r.lineItems[0].name, QStringLiteral("شاي"));
    EXPECT_DOUBLE_EQ(r.lineItems[0].lineTotalInclTax, 31.05);
    // Every stored tender refused: one tender of the stored method for the total due.
    ASSERT_EQ(r.tenders.size(), 1u);
    EXPECT_EQ(r.tenders[0].method, QStringLiteral("card"));
    EXPECT_DOUBLE_EQ(r.tenders[0].amount, 31.05);
    // No stored payload: one made from the printed figures, at the sale's own time.
    const QString made = ZatcaTlvEncoder::encode(QStringLiteral("Tavrin Foods"), o.createdAt, *s.vatNumber, 31.05, 4.05);
    EXPECT_EQ(r.qrData, made);
    EXPECT_EQ(r.cashierName, QStringLiteral("Cashier"));
    EXPECT_FALSE(r.address.has_value());

    // The sale's own payload, made at another moment of that sale, is the one reprinted.
    const QString own = ZatcaTlvEncoder::encode(QStringLiteral("Tavrin Foods"), o.createdAt.addSecs(-2), *s.vatNumber, 31.05, 4.05);
    o.qrCodeData = own;
    o.paymentMethod.reset();
    r = OrderHistoryRules::receiptFor(o, {line}, {}, s, std::nullopt, true);
    EXPECT_EQ(r.qrData, own);
    EXPECT_EQ(r.tenders[0].method, QStringLiteral("لايوجد"));
    // A stored text that is no payload, or one whose figures are not the printed ones, is not
    // printed as the receipt's code.
    for (const QString& stored : {QStringLiteral("STORED-QR"),
                                  ZatcaTlvEncoder::encode(QStringLiteral("Tavrin Foods"), o.createdAt, *s.vatNumber, 34.50, 4.50)}) {
        // The second text is a valid payload with the same seller and time. Only its 34.50 and
        // 4.50 rule it out against the printed 31.05 and 4.05.
        o.qrCodeData = stored;
        EXPECT_EQ(OrderHistoryRules::receiptFor(o, {line}, {}, s, std::nullopt, false).qrData, made) << stored.toStdString();
    }
    EXPECT_EQ(OrderHistoryRules::lineName(QJsonObject{}), QStringLiteral("--"));
}

// A stored order whose header disagrees with its lines still prints a receipt that adds up: the
// figures are the printed lines' sums.
TEST(OrderHistoryRules, AReprintsFiguresAreThoseOfItsPrintedLines)
{
    PosOrderEntity o = order(6, "completed", std::nullopt, std::nullopt, QStringLiteral("R-1-000006"), 7);
    // The header claims 300 + 45 = 345, while the lines below add up to 15 + 2.26 = 17.26.
    o.subtotal = 300;
    o.taxAmount = 45;
    o.totalPrice = o.totalDue = 345;
    std::vector<PosOrderDetailsEntity> lines;
    for (int q : {1, 2, 3}) {
        PosOrderDetailsEntity l;
        l.name = QJsonObject{{"en", "Item"}};
        l.quantity = q;
        l.price = 2.5;
        l.priceInclTax = 2.88;
        // Tax is rounded per line: 0.38 + 0.75 + 1.13 = 2.26, whereas 15% of the whole 15 would be
        // 2.25. The receipt must therefore add the lines' own tax. Multiplying the rounded unit
        // price would miss as well, as 6 x 2.88 = 17.28.
        l.taxAmount = q == 2 ? 0.75 : (q == 1 ? 0.38 : 1.13);
        l.rowTotalInclTax = 2.5 * q + l.taxAmount;
        lines.push_back(l);
    }
    const ReceiptData r = OrderHistoryRules::receiptFor(o, lines, {}, PosSessionContext{}, std::nullopt, false);
    // Sums whole halalas to avoid the drift of adding doubles: 288 + 575 + 863 = 1726.
    qint64 printed = 0;
    for (const ReceiptLineItem& l : r.lineItems)
        printed += toHalalas(l.lineTotalInclTax);
    EXPECT_EQ(toHalalas(r.total), printed);
    EXPECT_EQ(toHalalas(r.total), toHalalas(r.subtotal) - toHalalas(r.discount) + toHalalas(r.vatAmount));
    EXPECT_DOUBLE_EQ(r.subtotal, 15);
    EXPECT_DOUBLE_EQ(r.vatAmount, 2.26);
    EXPECT_DOUBLE_EQ(r.total, 17.26);
    // Its code says what it prints, not the header's 345.00.
    const auto code = ZatcaTlvEncoder::decode(r.qrData);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->total, QStringLiteral("17.26"));
    EXPECT_EQ(code->vat, QStringLiteral("2.26"));
}

// The reprint names the till session's cashier, never the account signed in on the app.
TEST(OrderHistoryRules, AReprintNamesTheTillSessionsCashierOrCashier)
{
    PosOrderEntity o = order(5, "completed", std::nullopt, std::nullopt, QStringLiteral("R-1-000005"), 7);
    PosSessionContext s;
    // This account name must not turn up as the cashier, not even when no cashier is known.
    s.userName = QStringLiteral("Olaya Main Street account");
    // Names are trimmed before printing, and a name of spaces counts as none, so both of those
    // cases fall back to "Cashier".
    const struct {
        std::optional<QString> cashier;
        QString printed;
    } cases[] = {
        {QStringLiteral("Huda Salem"), QStringLiteral("Huda Salem")},
        {QStringLiteral("  Huda Salem "), QStringLiteral("Huda Salem")},
        {std::nullopt, QStringLiteral("Cashier")},
        {QStringLiteral("  "), QStringLiteral("Cashier")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrderHistoryRules::receiptFor(o, {}, {}, s, c.cashier, false).cashierName, c.printed)
            << c.cashier.value_or(QStringLiteral("none")).toStdString();
}

} // namespace
} // namespace tavrin::pos
