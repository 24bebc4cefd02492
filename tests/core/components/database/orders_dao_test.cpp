/*
 * Runs the orders DAO against a real test database and checks what ends up in the tables, how card
 * numbers are cut, and what the session reports and watches return. Sales go through the fixture's
 * write helper, which passes an order, its tenders, its lines and one outbox row to a single DAO
 * call and waits for the result. Most checks then read the tables back with plain SQL, so they
 * don't depend on the DAO's own queries. Row counts are absolute, so each test needs an empty
 * database at its start.
 */
#include "database_test_support.h"

#include <QJsonDocument>
#include <QUuid>

namespace tavrin::db::testing {
namespace {

// Builds small companions with sensible defaults, so a test spells out just the values it is
// about. The builders touch no database; rows appear once write, or a DAO call made directly, gets
// the companions.
class OrdersDaoTest : public DatabaseTest {
protected:
    // The uuid doubles as the reference number, so reusing a uuid in a test repeats both values.
    // Session 1 is the default; passing another session puts the sale outside the reports for
    // session 1.
    static OrdersCompanion sale(std::optional<qint64> id, const QString& uuid, qint64 session = 1, double total = 10.0)
    {
        auto o = OrdersCompanion::insert(uuid, QStringLiteral("completed"));
        // With nullopt the id stays unset rather than null or zero, which is how a test asks the
        // DAO to choose the id itself.
        if (id)
            o.id = *id;
        o.referenceNumber = uuid;
        o.posSessionId = session;
        o.totalPrice = total;
        o.sendToPos = true;
        o.createdAt = QDateTime::currentDateTime();
        return o;
    }
    // No order id is set here: the DAO fills it in from the sale, as the count by order_id in the
    // first test confirms. Without a scheme the card scheme column is left unset.
    static OrderTendersCompanion tender(const QString& method, double amount, const QString& status,
                                        std::optional<QString> scheme = std::nullopt)
    {
        OrderTendersCompanion t;
        t.method = method;
        t.amount = amount;
        t.status = status;
        if (scheme)
            t.cardScheme = *scheme;
        return t;
    }
    static OrderItemsCompanion line(qint64 itemId, qint64 quantity)
    {
        OrderItemsCompanion l;
        l.itemId = itemId;
        l.quantity = quantity;
        l.orderId = qint64(999); // the sale's id replaces it
        return l;
    }
    // The entity id is stored as text, so order -5 becomes "-5". The key should differ between
    // sales that are meant to succeed together, because a key that is already stored makes the
    // whole write fail.
    static OutboxOpsCompanion outbox(qint64 orderId, const QString& key)
    {
        auto o = OutboxOpsCompanion::insert(QStringLiteral("order"), QString::number(orderId), QStringLiteral("create"),
                                            QStringLiteral("{}"), key);
        o.priority = qint64(20);
        return o;
    }
    // Waits for the asynchronous write to finish, so a test can query the tables straight
    // afterwards. The result holds the order's id on success and an error otherwise.
    DbResult<qint64> write(OrdersCompanion o, std::vector<OrderTendersCompanion> t, std::vector<OrderItemsCompanion> l,
                           OutboxOpsCompanion box)
    {
        return await(db->ordersDao().createOrderWithStockUpdate(o, t, l, box));
    }
    OrdersDao& dao() { return db->ordersDao(); }
};

TEST_F(OrdersDaoTest, ASaleIsWrittenWholeWithItsLinesTendersAndOutboxRow)
{
    ItemsCompanion tea;
    tea.id = qint64(1);
    tea.name = QStringLiteral("Tea");
    tea.quantity = qint64(10);
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{tea, {}}})));
    // Item 1 appears on two lines and item 2 has no catalogue row. Three stored lines therefore
    // show that repeated items are not merged and that a line needs no catalogue entry.
    const auto id = write(sale(-5, QStringLiteral("R1")), {tender("Cash", 4, "idle"), tender("Card", 6, "approved")},
                          {line(1, 1), line(1, 2), line(2, 1)}, outbox(-5, QStringLiteral("k1")));
    ASSERT_TRUE(id) << id.error().message.toStdString();
    EXPECT_EQ(*id, -5);
    EXPECT_EQ(count(QStringLiteral("orders WHERE id = -5")), 1);
    EXPECT_EQ(count(QStringLiteral("order_tenders WHERE order_id = -5")), 2);
    EXPECT_EQ(count(QStringLiteral("order_items WHERE order_id = -5")), 3);
    EXPECT_EQ(count(QStringLiteral("outbox_ops")), 1);
    // The sale holds 1 + 2 = 3 units of tea, yet the local quantity stays at 10. Despite its name,
    // the write leaves the catalogue stock alone.
    EXPECT_EQ(readInteger(rows(QStringLiteral("SELECT quantity FROM items WHERE id = 1")).front().value(QStringLiteral("quantity"))), 10);

    // Empty tender and line lists store the order and its outbox row alone.
    ASSERT_TRUE(write(sale(-6, QStringLiteral("R2")), {}, {}, outbox(-6, QStringLiteral("k2"))));
    EXPECT_EQ(count(QStringLiteral("orders")), 2);
}

// The write must be all or nothing. One good sale is stored first, so after each failed attempt
// the tables must still hold exactly one order and one outbox row, with no tenders or lines.
TEST_F(OrdersDaoTest, AnyFailureLeavesNothingOfTheSale)
{
    ASSERT_TRUE(write(sale(-1, QStringLiteral("R1")), {}, {}, outbox(-1, QStringLiteral("k1"))));
    struct Case {
        const char* name;
        OrdersCompanion order;
        std::vector<OrderTendersCompanion> tenders;
        OutboxOpsCompanion box;
    };
    OrderTendersCompanion noStatus = tender("Cash", 1, "idle");
    // An absent value means the column was never given, which is different from an empty text.
    // Status is required, so the write has to reject this tender.
    noStatus.status = Value<QString>::absent();
    // Each case breaks one thing and keeps the rest valid. In the first, for example, order -2
    // with R2 is new and just the key k1 collides, so the order, tender and line must disappear
    // because of the outbox row alone.
    const std::vector<Case> cases{
        {"stored idempotency key", sale(-2, QStringLiteral("R2")), {tender("Cash", 1, "idle")}, outbox(-2, QStringLiteral("k1"))},
        {"stored uuid", sale(-3, QStringLiteral("R1")), {tender("Cash", 1, "idle")}, outbox(-3, QStringLiteral("k3"))},
        {"stored id", sale(-1, QStringLiteral("R4")), {tender("Cash", 1, "idle")}, outbox(-1, QStringLiteral("k4"))},
        {"tender without status", sale(-5, QStringLiteral("R5")), {noStatus}, outbox(-5, QStringLiteral("k5"))},
    };
    for (const auto& c : cases) {
        auto r = write(c.order, c.tenders, {line(1, 1)}, c.box);
        EXPECT_FALSE(r) << c.name;
        EXPECT_EQ(count(QStringLiteral("orders")), 1) << c.name;
        EXPECT_EQ(count(QStringLiteral("order_tenders")), 0) << c.name;
        EXPECT_EQ(count(QStringLiteral("order_items")), 0) << c.name;
        EXPECT_EQ(count(QStringLiteral("outbox_ops")), 1) << c.name;
    }
    // Repeats the last case without lines to look at the error text, which has to name the column
    // that is missing.
    auto r = write(sale(-5, QStringLiteral("R5")), {noStatus}, {}, outbox(-5, QStringLiteral("k5")));
    EXPECT_NE(r.error().message.indexOf(QStringLiteral("• status: This value was required, but isn't present")), -1);
}

// The key handed in equals the order's uuid, and the stored key must be a random version 4 UUID
// instead, while the order keeps its own uuid. Keys that differ from the order's uuid, such as k1
// elsewhere, are still checked for duplicates as given.
TEST_F(OrdersDaoTest, TheOutboxKeyOfASaleIsAFreshUuidRatherThanTheOrderUuid)
{
    ASSERT_TRUE(write(sale(-1, QStringLiteral("20250101-M1-000001")), {}, {}, outbox(-1, QStringLiteral("20250101-M1-000001"))));
    const auto key = readText(rows(QStringLiteral("SELECT idempotency_key FROM outbox_ops")).front().value(QStringLiteral("idempotency_key")));
    const QUuid uuid(key);
    EXPECT_FALSE(uuid.isNull());
    EXPECT_EQ(uuid.version(), QUuid::Random);
    EXPECT_EQ(readText(rows(QStringLiteral("SELECT uuid FROM orders")).front().value(QStringLiteral("uuid"))),
              QStringLiteral("20250101-M1-000001"));
}

TEST_F(OrdersDaoTest, AnOrderWithoutIdTakesATemporaryIdThatIsNeverReused)
{
    ASSERT_TRUE(write(sale(-4, QStringLiteral("A")), {}, {}, outbox(-4, QStringLiteral("ka"))));
    // The reconciler deleted -4 but the id map remembers it; the next sale goes below both.
    ASSERT_TRUE(await(db->syncDao().insertIdMapping(QStringLiteral("order"), QStringLiteral("-7"))));
    // Deletes the order with direct SQL, so the orders table no longer gives any hint about ids
    // already used. The id map then has to supply the lower bound.
    run<int>([](Executor& ex) { return ex.execute(QStringLiteral("DELETE FROM orders")); });
    auto box = outbox(0, QString());
    // With no entity id given, the DAO must write the id it has just chosen into the outbox row,
    // so that both rows refer to the same order.
    box.entityId = Value<QString>::absent();
    const auto id = write(sale(std::nullopt, QStringLiteral("B")), {}, {}, box);
    ASSERT_TRUE(id) << id.error().message.toStdString();
    // The lowest id still remembered is -7, and the new one is one below it: -7 - 1 = -8. Looking
    // at the emptied orders table alone would miss the -7 and risk a clash with an id already
    // mapped.
    EXPECT_EQ(*id, -8);
    // Filtering on '-8' keeps the check independent of any outbox row that the first sale left
    // behind.
    EXPECT_EQ(readText(rows(QStringLiteral("SELECT entity_id FROM outbox_ops WHERE entity_id = '-8'")).front().value(QStringLiteral("entity_id"))),
              QStringLiteral("-8"));
}

TEST_F(OrdersDaoTest, ACardNumberInReceiptDataIsCutToItsLastFourDigits)
{
    auto card = tender("Card", 6, "approved", QStringLiteral("MADA"));
    card.receiptData = QStringLiteral("{\"pan\":\"4111 1111 1111 1234\",\"masked_pan\":\"************5678\",\"amount\":6}");
    // Here receipt_data is a string that itself contains JSON, so the card number sits behind a
    // second level of quoting. The cut must reach into that inner text and leave it valid JSON.
    card.meta = QStringLiteral("{\"transaction_uuid\":null,\"approval_code\":\"A1\",\"status\":\"approved\",\"receipt_data\":"
                               "\"{\\\"card_number\\\":\\\"5500000000009999\\\"}\"}");
    ASSERT_TRUE(write(sale(-1, QStringLiteral("R")), {card}, {}, outbox(-1, QStringLiteral("k"))));
    const auto stored = OrderTendersTable::map(rows(QStringLiteral("SELECT * FROM order_tenders")).front());
    EXPECT_EQ(stored.receiptData, QStringLiteral("{\"pan\":\"1234\",\"masked_pan\":\"5678\",\"amount\":6}")); // keys as given
    // The meta is parsed before comparing, so this test checks its values and not its exact text.
    // The inner receipt comes back as a string, still quoted the way it was stored.
    const auto meta = QJsonDocument::fromJson(stored.meta->toUtf8()).object();
    EXPECT_EQ(meta.value(QStringLiteral("receipt_data")).toString(), QStringLiteral("{\"card_number\":\"9999\"}"));
    EXPECT_EQ(meta.value(QStringLiteral("approval_code")).toString(), QStringLiteral("A1"));
    // Text that isn't JSON is handled too: a number grouped with dashes shrinks to its last four
    // digits and the words around it stay.
    EXPECT_EQ(OrdersDao::redactReceiptData(QStringLiteral("CARD 4111-1111-1111-1111 OK")), QStringLiteral("CARD 1111 OK"));
}

// Calls the redaction directly, without a database. The expected texts match character for
// character, so the function must edit the text in place: parsing and writing it again with
// QJsonDocument would sort the keys and lose the original spacing.
TEST(CardNumberRedaction, CutsCardNumbersWhereverTheySitAndKeepsTheRestAsWritten)
{
    struct Case {
        const char* name;
        QString stored;
        QString expected;
    };
    // A card number stored as a JSON number comes back as a quoted string, so 5500000000004444
    // turns into "4444". Quoting keeps the leading zeros that a card ending in, say, 0004 would
    // lose as a number. The last case has fifteen digits, as some card numbers do, yet must stay
    // whole, so length alone can't decide what is cut.
    const std::vector<Case> cases{
        {"inside an array of the receipt", R"({"cards":[{"pan":"4111111111111111"},{"card_number":5500000000004444}]})",
         R"({"cards":[{"pan":"1111"},{"card_number":"4444"}]})"},
        {"a receipt that is an array", R"([{"maskedPan":"411111******1111"}])", R"([{"maskedPan":"1111"}])"},
        {"a receipt_data object inside the meta", R"({"status":"approved","receipt_data":{"pan":"4111 1111 1111 1234"}})",
         R"({"status":"approved","receipt_data":{"pan":"1234"}})"},
        {"a pan at the top of the meta", R"({"transaction_uuid":null,"pan":"5500000000009999","approval_code":"A1"})",
         R"({"transaction_uuid":null,"pan":"9999","approval_code":"A1"})"},
        {"a receipt text under receipt_data", R"({"z":1,"receipt_data":"CARD 4111-1111-1111-1111 OK","a":2})",
         R"({"z":1,"receipt_data":"CARD 1111 OK","a":2})"},
        {"blanks and escapes outside the card stay", "{ \"note\" : \"caf\\u00e9\" ,\n \"pan\": \"4111111111111111\" }",
         "{ \"note\" : \"caf\\u00e9\" ,\n \"pan\": \"1111\" }"},
        {"a transaction id of digits is not a card", R"({"transaction_uuid":"123456789012345","amount":6})",
         R"({"transaction_uuid":"123456789012345","amount":6})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrdersDao::redactReceiptData(c.stored).toStdString(), c.expected.toStdString()) << c.name;
}

// Checks that the write path applies the same redaction to both columns, and that the stored text
// keeps its key order, with transaction_uuid still ahead of approval_code.
TEST_F(OrdersDaoTest, StoredTenderMetaKeepsItsKeyOrderAndLosesItsCardNumbers)
{
    auto card = tender("Card", 6, "approved");
    card.receiptData = QStringLiteral(R"({"pan":"4111111111111111","amount":6})");
    card.meta = QStringLiteral(R"({"transaction_uuid":"t-1","approval_code":"A1","status":"approved","receipt_data":{"pan":"4111111111111111"}})");
    ASSERT_TRUE(write(sale(-1, QStringLiteral("R")), {card}, {}, outbox(-1, QStringLiteral("k"))));
    const auto stored = OrderTendersTable::map(rows(QStringLiteral("SELECT * FROM order_tenders")).front());
    EXPECT_EQ(stored.meta->toStdString(),
              R"({"transaction_uuid":"t-1","approval_code":"A1","status":"approved","receipt_data":{"pan":"1111"}})");
    EXPECT_EQ(stored.receiptData->toStdString(), R"({"pan":"1111","amount":6})");
}

// Covers card numbers under unfamiliar keys, as a bare number, inside a nested object, in the
// middle of a sentence and in Arabic-Indic digits. The sixteen-digit reference is the
// counterexample that must survive.
TEST_F(OrdersDaoTest, NoShapeOfACardNumberReachesTheStoredTender)
{
    auto card = tender("Card", 6, "approved");
    card.receiptData = QStringLiteral(R"({"card":"4111111111111111","cardNo":"5500 0000 0000 0004",)"
                                      R"("primary_account_number":6011111111111117,"pan":{"value":"378282246310005"},)"
                                      R"("text":"Card 4000 0566 5566 5556 approved","ar":"٦٢٠٠٠٠٠٠٠٠٠٠٠٠٠٥",)"
                                      R"("reference":"1234567812345678"})");
    // Embeds the same receipt in the meta as an escaped string, so one set of checks serves both
    // columns. The replace works on a copy, because it changes the string in place and the receipt
    // itself must keep its plain quotes.
    card.meta = QStringLiteral(R"({"approval_code":"A1","receipt_data":")") + QString(*card.receiptData.value).replace(QLatin1Char('"'), QStringLiteral("\\\""))
        + QStringLiteral(R"("})");
    ASSERT_TRUE(write(sale(-1, QStringLiteral("R")), {card}, {}, outbox(-1, QStringLiteral("k"))));
    const auto row = rows(QStringLiteral("SELECT receipt_data, meta FROM order_tenders")).front();
    for (const char* column : {"receipt_data", "meta"}) {
        const QString stored = readText(row.value(QLatin1String(column)));
        for (const QString& whole : {QStringLiteral("4111111111111111"), QStringLiteral("5500 0000 0000 0004"),
                                     QStringLiteral("6011111111111117"), QStringLiteral("378282246310005"),
                                     QStringLiteral("4000 0566 5566 5556"), QStringLiteral("٦٢٠٠٠٠٠٠٠٠٠٠٠٠٠٥")})
            EXPECT_FALSE(stored.contains(whole)) << column << ": " << stored.toStdString();
        EXPECT_TRUE(stored.contains(QStringLiteral("1234567812345678"))) << column << ": the order reference stays whole";
        EXPECT_TRUE(stored.contains(QStringLiteral("Card 5556 approved"))) << column;
    }
}

// The upsert resolves a conflict on the id alone. Writing id 50 twice updates the status, but id
// 51 with the uuid of row 50 is an error and doesn't take over that row.
TEST_F(OrdersDaoTest, RemoteUpsertUpdatesByIdAndFailsOnAnotherRowsUuid)
{
    auto remote = sale(50, QStringLiteral("srv-1"));
    ASSERT_TRUE(await(dao().upsertRemoteOrder(remote)));
    remote.status = QStringLiteral("refunded");
    ASSERT_TRUE(await(dao().upsertRemoteOrder(remote)));
    EXPECT_EQ(readText(rows(QStringLiteral("SELECT status FROM orders WHERE id = 50")).front().value(QStringLiteral("status"))),
              QStringLiteral("refunded"));
    EXPECT_FALSE(await(dao().upsertRemoteOrder(sale(51, QStringLiteral("srv-1")))));
}

// Cash counts while idle and cards count once approved, whereas the declined 5 is left out. Sale
// -3 belongs to session 2, so its 100 must not show up either.
TEST_F(OrdersDaoTest, SessionReportsSumCollectedTendersOfTheSession)
{
    ASSERT_TRUE(write(sale(-1, QStringLiteral("a")), {tender("Cash", 10, "idle"), tender("Card", 20, "approved", QStringLiteral("MADA")),
                                                      tender("Card", 5, "declined", QStringLiteral("VISA"))},
                      {}, outbox(-1, QStringLiteral("k1"))));
    ASSERT_TRUE(write(sale(-2, QStringLiteral("b")), {tender("Card", 7, "approved", QStringLiteral("MADA")),
                                                      tender("Card", 3, "approved", QStringLiteral("n/a"))},
                      {}, outbox(-2, QStringLiteral("k2"))));
    ASSERT_TRUE(write(sale(-3, QStringLiteral("c"), 2), {tender("Cash", 100, "idle")}, {}, outbox(-3, QStringLiteral("k3"))));

    const auto totals = *await(dao().getTenderTotalsByMethod(1));
    std::map<QString, double> byMethod(totals.begin(), totals.end());
    // Card is 20 + 7 + 3 = 30 over two sales, since totals by method ignore the scheme.
    EXPECT_EQ(byMethod, (std::map<QString, double>{{"Cash", 10.0}, {"Card", 30.0}}));
    // A session without sales is a successful empty result, not an error.
    EXPECT_TRUE(await(dao().getTenderTotalsByMethod(9))->empty());

    auto lines = *await(dao().getDetailedTenderBreakdown(1));
    // The test doesn't rely on the order of the breakdown. Sorted by label, "Card" comes before
    // "Card (MADA)", and both come before "Cash".
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.method < b.method; });
    ASSERT_EQ(lines.size(), 3u);
    // The scheme "n/a" is kept in the line but left out of the label, so the label is plain
    // "Card". MADA adds up over both sales to 20 + 7 = 27, and cash has no scheme at all.
    EXPECT_EQ(lines[0], (TenderBreakdownLine{QStringLiteral("n/a"), QStringLiteral("Card"), 3.0}));
    EXPECT_EQ(lines[1], (TenderBreakdownLine{QStringLiteral("MADA"), QStringLiteral("Card (MADA)"), 27.0}));
    EXPECT_EQ(lines[2], (TenderBreakdownLine{std::nullopt, QStringLiteral("Cash"), 10.0}));
}

TEST_F(OrdersDaoTest, DiscountAndTaxSummariesIgnoreMissingFigures)
{
    // With no sales the sums come back as zero rather than null or an error.
    EXPECT_EQ(*await(dao().getSessionDiscountSummary(1)), (SessionDiscountSummary{0, 0.0}));
    EXPECT_EQ(*await(dao().getSessionTaxSummary(1)), (SessionTaxSummary{0.0, 0.0, 0.0}));
    auto a = sale(-1, QStringLiteral("a"));
    a.discountAmount = 2.5;
    a.taxAmount = 1.5;
    a.subtotalInclTax = 11.5;
    auto b = sale(-2, QStringLiteral("b"));
    b.discountAmount = 0.0;
    b.taxAmount = 0.5;
    b.subtotalInclTax = 3.5;
    b.taxableAmount = 3.0;
    auto other = sale(-3, QStringLiteral("c"), 2);
    other.discountAmount = 9.0;
    ASSERT_TRUE(write(a, {}, {}, outbox(-1, QStringLiteral("k1"))));
    ASSERT_TRUE(write(b, {}, {}, outbox(-2, QStringLiteral("k2"))));
    ASSERT_TRUE(write(other, {}, {}, outbox(-3, QStringLiteral("k3"))));
    ASSERT_TRUE(write(sale(-4, QStringLiteral("d")), {}, {}, outbox(-4, QStringLiteral("k4")))); // NULL discount
    // Just sale a is counted: b has a discount of 0.0, d has none, and the 9.0 belongs to session
    // 2. A stored zero therefore doesn't count as a discounted order.
    EXPECT_EQ(*await(dao().getSessionDiscountSummary(1)), (SessionDiscountSummary{1, 2.5}));
    // Tax is 1.5 + 0.5 = 2.0, the taxable amount is 3.0 from b alone, and the subtotal with tax is
    // 11.5 + 3.5 = 15.0. A missing figure adds nothing and doesn't turn the whole sum into null.
    EXPECT_EQ(*await(dao().getSessionTaxSummary(1)), (SessionTaxSummary{2.0, 3.0, 15.0}));
}

TEST_F(OrdersDaoTest, SessionItemsCarryCatalogueNamesSkusAndCategories)
{
    EXPECT_TRUE(await(dao().getSessionItemsWithCategories(1))->empty());
    ItemsCompanion tea;
    tea.id = qint64(1);
    tea.name = QStringLiteral("Tea");
    tea.sku = QStringLiteral("T-1");
    // The item is linked to categories 10 and 11 before those rows exist. The link must be
    // accepted in this order, and the names appear once the categories arrive.
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{tea, {10, 11}}})));
    CategoriesCompanion hot, drinks;
    hot.id = qint64(10);
    hot.name = QStringLiteral("Hot");
    drinks.id = qint64(11);
    drinks.name = QStringLiteral("Drinks");
    ASSERT_TRUE(await(db->catalogDao().upsertCategories({hot, drinks})));
    // Item 404 is not in the catalogue, so its line stands for a product that was removed. The
    // line must still be reported, with the catalogue fields left empty.
    auto gone = line(404, 1);
    gone.name = QStringLiteral("Old item");
    ASSERT_TRUE(write(sale(-1, QStringLiteral("a")), {}, {line(1, 2), gone}, outbox(-1, QStringLiteral("k1"))));

    auto items = *await(dao().getSessionItemsWithCategories(1));
    // Tea has two categories but must give one entry, with both names gathered in its list, and
    // not one entry per category.
    ASSERT_EQ(items.size(), 2u);
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return *a.item.itemId < *b.item.itemId; });
    EXPECT_EQ(items[0].catalogName, QStringLiteral("Tea"));
    EXPECT_EQ(items[0].sku, QStringLiteral("T-1"));
    QStringList names = items[0].categoryNames;
    names.sort();
    EXPECT_EQ(names, (QStringList{"Drinks", "Hot"}));
    EXPECT_EQ(items[0].item.quantity, 2);
    EXPECT_FALSE(items[1].catalogName.has_value());
    EXPECT_FALSE(items[1].sku.has_value());
    EXPECT_TRUE(items[1].categoryNames.isEmpty());
}

// The watches start before any data exists, so each first delivers an empty state. Later
// deliveries must follow from writes alone, as the test never asks for a refresh.
TEST_F(OrdersDaoTest, OrderWatchesFollowTheSaleAndItsCustomer)
{
    Recorder<std::optional<OrderWithCustomer>> one;
    Recorder<std::vector<OrderWithCustomer>> all;
    Recorder<std::vector<OrderItemWithCatalogName>> lines;
    // Locals are destroyed in reverse order, so the handles and this context go away before the
    // recorders that receive the deliveries.
    QObject context;
    auto h1 = dao().watchOrderWithCustomer(-1, &context, one.sink());
    auto h2 = dao().watchAllOrders(&context, all.sink());
    auto h3 = dao().watchOrderItems(-1, &context, lines.sink());
    ASSERT_TRUE(one.waitFor(1) && all.waitFor(1) && lines.waitFor(1));
    EXPECT_FALSE(one.last().has_value());

    auto customer = CustomersCompanion::insert(QStringLiteral("cu"), QStringLiteral("g"), QStringLiteral("Sara"), QStringLiteral("05"));
    customer.id = qint64(-1);
    run<qint64>([customer](Executor& ex) { return ex.insert(CustomersTable::info(), customer); });
    auto older = sale(-2, QStringLiteral("old"));
    // Sale -2 is dated one day back and written first, so the newest-first list has to put it
    // after sale -1, the reverse of the order of insertion.
    older.createdAt = QDateTime::currentDateTime().addDays(-1);
    ASSERT_TRUE(write(older, {}, {}, outbox(-2, QStringLiteral("k2"))));
    auto newer = sale(-1, QStringLiteral("new"));
    newer.customerId = qint64(-1);
    ASSERT_TRUE(write(newer, {}, {line(1, 1)}, outbox(-1, QStringLiteral("k1"))));

    ASSERT_TRUE(one.waitFor(2));
    ASSERT_TRUE(one.last().has_value());
    EXPECT_EQ(one.last()->customer->fullName, QStringLiteral("Sara"));
    // Two sales were written and the list may be delivered after each, so the test waits for the
    // size it needs instead of a number of deliveries.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return all.last().size() == 2; }));
    EXPECT_EQ(all.last()[0].order.id, -1); // newest first
    EXPECT_FALSE(all.last()[1].customer.has_value());
    ASSERT_TRUE(lines.waitFor(2));
    // Item 1 isn't in the catalogue yet, so the line arrives without a name.
    EXPECT_FALSE(lines.last()[0].catalogName.has_value());

    ItemsCompanion tea;
    tea.id = qint64(1);
    tea.name = QStringLiteral("Tea");
    ASSERT_TRUE(await(db->catalogDao().upsertItemsWithCategories({{tea, {}}})));
    // Nothing in the order changed here, so the third delivery shows that the line watch also
    // follows the catalogue and fills in the name later.
    ASSERT_TRUE(lines.waitFor(3));
    EXPECT_EQ(lines.last()[0].catalogName, QStringLiteral("Tea"));
}

} // namespace
} // namespace tavrin::db::testing
