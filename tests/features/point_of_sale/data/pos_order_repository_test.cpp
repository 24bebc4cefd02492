/*
 * Follows a sale from cart figures to stored rows and back. The first tests call the static
 * mappers directly, without a database. The fixture's tests send the sale through the use case,
 * the repository, the local data source and a synchronous writer, then look at the tables with SQL
 * or through the watches. Records created on the till get temporary ids counting down from -1, so
 * the expected ids depend on every test starting with empty tables. The clock is fixed, which lets
 * stored times be compared exactly.
 */
#include "core/failures/failure_text.h"
#include "features/point_of_sale/application/create_order_use_case.h"
#include "features/point_of_sale/data/mappers/pos_order_mappers.h"
#include "features/point_of_sale/data/repositories/pos_order_repository_impl.h"

#include "core/components/database/database_test_support.h"
#include "support/sync_sale_writer.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

using db::testing::await;

// Serves as the clock of both the data source and the repository. It carries milliseconds, so a
// mapper that cut them off would fail the exact comparison of createdAt.
const QDateTime kSaleTime(QDate(2026, 3, 2), QTime(14, 5, 9, 123), Qt::LocalTime);

// Tax and discount are percentages, with tax first. Both are doubles, so swapping them compiles
// but changes every amount derived from the line.
PosCartLineEntity line(int itemId, QString name, double price, int qty, double tax, double discount)
{
    PosCartLineEntity l;
    l.itemId = itemId;
    l.name = std::move(name);
    l.unitPrice = price;
    l.quantity = qty;
    l.taxPercent = tax;
    l.discountPercent = discount;
    return l;
}

TEST(PosOrderRows, LineAndOrderValuesFollowTheMoneyRulesUnrounded)
{
    // Worked through: 3 at 10 make 30, a 10% discount takes off 3 and leaves 27 taxable, 15% tax
    // on 27 is 4.05, and the row comes to 31.05. The unit price with tax, 11.5, is taken before
    // the discount.
    const auto row = SaleToRows::lineRow(line(5, "{\"en\":\"Tea\"}", 10, 3, 15, 10), kSaleTime);
    EXPECT_EQ(row.name.value, QStringLiteral("{\"en\":\"Tea\"}"));
    EXPECT_DOUBLE_EQ(*row.price.value, 10);
    EXPECT_DOUBLE_EQ(*row.priceInclTax.value, 11.5);
    EXPECT_DOUBLE_EQ(*row.subtotal.value, 30);
    EXPECT_DOUBLE_EQ(*row.discountAmount.value, 3);
    EXPECT_DOUBLE_EQ(*row.taxableAmount.value, 27);
    EXPECT_DOUBLE_EQ(*row.rowTotal.value, 27);
    // Percentages such as 15% have no exact binary form, so the tax and the total built on it are
    // compared with a tolerance.
    EXPECT_NEAR(*row.taxAmount.value, 4.05, 1e-9);
    EXPECT_NEAR(*row.rowTotalInclTax.value, 31.05, 1e-9);
    // The mapper is given no order, so the column is left unset for whoever stores the line to
    // fill in.
    EXPECT_FALSE(row.orderId.present);

    // These totals match the line above: 30 - 3 + 4.05 = 31.05 is due, while the stored subtotal
    // with tax is 30 + 4.05 = 34.05.
    CreateOrderParams p;
    p.subtotal = 30;
    p.discountAmount = 3;
    p.taxAmount = 4.05;
    p.totalPrice = p.totalDue = 31.05;
    const auto order = SaleToRows::orderRow(p, kSaleTime);
    EXPECT_DOUBLE_EQ(*order.totalPrice.value, 31.05);
    // The discount is not taken off the stored subtotal with tax.
    EXPECT_DOUBLE_EQ(*order.subtotalInclTax.value, 34.05);
    EXPECT_EQ(order.status.value, QStringLiteral("completed"));
    EXPECT_EQ(order.source.value, QStringLiteral("pos"));
    EXPECT_TRUE(order.sendToPos.value.value_or(false));
    // Present without a value means the customer column is written as null. The taxable amount is
    // not present at all, so the insert does not mention that column.
    EXPECT_TRUE(order.customerId.present);
    EXPECT_FALSE(order.customerId.value.has_value());
    EXPECT_FALSE(order.taxableAmount.present);
    EXPECT_EQ(order.createdAt.value, kSaleTime);
}

TEST(PosOrderRows, TenderMetaKeepsItsKeyOrderAndNulls)
{
    TenderEntity t{QStringLiteral("t1"), kCard, 31.05, TenderStatus::approved, std::nullopt, QStringLiteral("123456"),
                   std::nullopt, std::nullopt};
    // The text is compared character by character, so key order and explicit nulls are part of the
    // result. QJsonObject sorts its keys when written out and would put approval_code first.
    EXPECT_EQ(SaleToRows::tenderMeta(t),
              QStringLiteral("{\"transaction_uuid\":null,\"approval_code\":\"123456\",\"status\":\"approved\",\"receipt_data\":null}"));
    const auto row = SaleToRows::tenderRow(t, kSaleTime);
    EXPECT_EQ(row.status.value, QStringLiteral("approved"));
    EXPECT_EQ(row.method.value, kCard);
}

TEST(PosOrderMappers, NamesStatusesAndLabelColours)
{
    // Missing or empty text becomes a "--" placeholder under "en". Text that is not a JSON object,
    // even valid JSON such as [1], is used as the name in both languages. A real object is kept as
    // it is, with no missing language filled in.
    EXPECT_EQ(OrderItemToPosEntity::parseNameMap(std::nullopt), QJsonObject({{"en", "--"}}));
    EXPECT_EQ(OrderItemToPosEntity::parseNameMap(QString()), QJsonObject({{"en", "--"}}));
    EXPECT_EQ(OrderItemToPosEntity::parseNameMap(QStringLiteral("Tea")), QJsonObject({{"en", "Tea"}, {"ar", "Tea"}}));
    EXPECT_EQ(OrderItemToPosEntity::parseNameMap(QStringLiteral("[1]")), QJsonObject({{"en", "[1]"}, {"ar", "[1]"}}));
    EXPECT_EQ(OrderItemToPosEntity::parseNameMap(QStringLiteral("{\"ar\":\"شاي\"}")), QJsonObject({{"ar", "شاي"}}));

    // Letter case is ignored here, and text outside the four known words, the empty string
    // included, falls back to idle.
    const std::pair<const char*, TenderStatus> statuses[] = {
        {"APPROVED", TenderStatus::approved}, {"pending", TenderStatus::pending}, {"Declined", TenderStatus::declined},
        {"failed", TenderStatus::failed},     {"refunded", TenderStatus::idle},   {"", TenderStatus::idle}};
    for (const auto& [text, status] : statuses)
        EXPECT_EQ(OrderTenderToEntity::parseTenderStatus(QString::fromLatin1(text)), status) << text;

    // Unlike the tender status, the order status is compared case-sensitively: a capital C is
    // enough to get the other colour.
    PosOrderEntity order;
    order.status = QStringLiteral("completed");
    EXPECT_EQ(order.setLabelColor(), 0xFF009688u);
    order.status = QStringLiteral("Completed");
    EXPECT_EQ(order.setLabelColor(), 0xFFFFB300u);
}

class OrderCreationTest : public db::testing::DatabaseTest {
protected:
    // The base class goes first because everything after it dereferences db. The rest is built
    // from the inside out, each object being handed to the next.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        writer = std::make_shared<testing::SyncSaleWriter>(*db);
        auto local = std::make_shared<PosOrderLocalDataSource>(db->ordersDao(), *db, [] { return kSaleTime; });
        repo = std::make_shared<PosOrderRepositoryImpl>(local, writer, [] { return kSaleTime; });
        useCase = std::make_shared<CreateOrderUseCase>(repo);
    }
    // A complete sale of one line whose totals agree with the arithmetic in the row test. The
    // payment method stays "card" even when the tender list is empty. Tests change a copy to get a
    // variant.
    CreateOrderParams sale(std::vector<TenderEntity> tenders) const
    {
        CreateOrderParams p;
        p.posSessionId = 31;
        p.paymentMethod = QStringLiteral("card");
        p.subtotal = 30;
        p.discountAmount = 3;
        p.taxAmount = 4.05;
        p.totalPrice = p.totalDue = 31.05;
        p.cartLines = {line(5, QStringLiteral("{\"en\":\"Tea\",\"ar\":\"شاي\"}"), 10, 3, 15, 10)};
        p.tenders = std::move(tenders);
        p.qrCodeData = QStringLiteral("QR");
        p.referenceNumber = QStringLiteral("20260302-POS-000001");
        return p;
    }

    // Kept by the fixture as well as the repository, so tests can count order writes or set the
    // answer of a remote search.
    std::shared_ptr<testing::SyncSaleWriter> writer;
    std::shared_ptr<PosOrderRepositoryImpl> repo;
    std::shared_ptr<CreateOrderUseCase> useCase;
};

TEST_F(OrderCreationTest, ASaleIsStoredWithItsLinesTendersAndOutboxRowAndReadsBackThroughTheWatches)
{
    TenderEntity card{QStringLiteral("a"), kCard, 31.05, TenderStatus::approved, std::nullopt, QStringLiteral("123456"),
                      QStringLiteral("mada"), std::nullopt};
    auto id = await(useCase->call(sale({card})));
    ASSERT_TRUE(id.has_value()) << failureText(id.error()).toStdString();
    EXPECT_EQ(*id, -1);
    EXPECT_EQ(count(QStringLiteral("orders")), 1);
    EXPECT_EQ(count(QStringLiteral("order_items")), 1);
    EXPECT_EQ(count(QStringLiteral("order_tenders")), 1);
    // One outbox row stands for the whole sale; the line and the tender do not get rows of their
    // own.
    const auto outbox = rows(QStringLiteral("SELECT * FROM outbox_ops"));
    ASSERT_EQ(outbox.size(), 1u);
    // Without a customer the sale waits for nothing.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(outbox.front().value(QStringLiteral("depends_on_type"))));

    QObject context;
    db::testing::Recorder<std::vector<PosOrderEntity>, Failure> orders;
    auto h1 = useCase->watchAllOrders(&context, orders.sink());
    ASSERT_TRUE(orders.waitFor(1));
    ASSERT_EQ(orders.last().size(), 1u);
    const PosOrderEntity& o = orders.last().front();
    EXPECT_EQ(o.id, -1);
    EXPECT_EQ(o.posSessionId, 31);
    EXPECT_EQ(o.referenceNumber, QStringLiteral("20260302-POS-000001"));
    EXPECT_EQ(o.qrCodeData, QStringLiteral("QR"));
    EXPECT_NEAR(o.totalDue, 31.05, 1e-9);
    EXPECT_FALSE(o.customer.has_value());

    db::testing::Recorder<std::vector<PosOrderDetailsEntity>, Failure> lines;
    // Lines and tenders are looked up by the temporary id that the sale was stored under.
    auto h2 = useCase->watchOrderItems(-1, &context, lines.sink());
    ASSERT_TRUE(lines.waitFor(1));
    ASSERT_EQ(lines.last().size(), 1u);
    // The item left the catalogue long ago (it was never there): the stored name shows.
    EXPECT_EQ(lines.last()[0].name.value(QLatin1String("ar")).toString(), QStringLiteral("شاي"));
    EXPECT_NEAR(lines.last()[0].rowTotalInclTax, 31.05, 1e-9);

    db::testing::Recorder<std::vector<TenderEntity>, Failure> tenders;
    auto h3 = useCase->watchOrderTenders(-1, &context, tenders.sink());
    ASSERT_TRUE(tenders.waitFor(1));
    ASSERT_EQ(tenders.last().size(), 1u);
    EXPECT_EQ(tenders.last()[0].status, TenderStatus::approved);
    EXPECT_EQ(tenders.last()[0].cardScheme, QStringLiteral("mada"));
    // Read with plain SQL to check the stored text itself, not what the mapper makes of it. The
    // card scheme is on the tender but is not part of this text.
    const auto meta = rows(QStringLiteral("SELECT meta FROM order_tenders")).front().value(QStringLiteral("meta"));
    EXPECT_EQ(std::get<QString>(meta),
              QStringLiteral("{\"transaction_uuid\":null,\"approval_code\":\"123456\",\"status\":\"approved\",\"receipt_data\":null}"));

    // A second sale takes the next temporary id; an empty tender list stores no tender row.
    auto next = sale({});
    next.referenceNumber = QStringLiteral("20260302-POS-000002");
    auto second = await(useCase->call(next));
    ASSERT_TRUE(second.has_value());
    // Temporary ids count downwards, so the second sale gets -2 and cannot collide with the first.
    EXPECT_EQ(*second, -2);
    EXPECT_EQ(count(QStringLiteral("order_tenders")), 1);
}

TEST_F(OrderCreationTest, NoFullCardNumberReachesTheStoredTender)
{
    // The last argument is the terminal's receipt as JSON, here holding a complete test card
    // number.
    TenderEntity card{QStringLiteral("a"), kCard, 31.05, TenderStatus::approved, QStringLiteral("tx-1"), QStringLiteral("123456"),
                      QStringLiteral("mada"), QStringLiteral(R"({"pan":"4111111111111111","scheme":"mada"})")};
    ASSERT_TRUE(await(useCase->call(sale({card}))).has_value());
    const auto row = rows(QStringLiteral("SELECT receipt_data, meta FROM order_tenders")).front();
    const QString receipt = std::get<QString>(row.value(QStringLiteral("receipt_data")));
    const QString meta = std::get<QString>(row.value(QStringLiteral("meta")));
    // Both columns are checked because the receipt data has a key inside meta as well, so masking
    // just one of them would still leave the number in the table.
    EXPECT_FALSE(receipt.contains(QStringLiteral("4111111111111111"))) << receipt.toStdString();
    EXPECT_FALSE(meta.contains(QStringLiteral("4111111111111111"))) << meta.toStdString();
    // The receipt is masked, not thrown away: four digits of the number remain in it.
    EXPECT_TRUE(receipt.contains(QStringLiteral("1111")));
}

TEST_F(OrderCreationTest, ASaleWithoutItsQrPayloadIsRefusedAndNothingIsWritten)
{
    auto p = sale({});
    p.qrCodeData.reset();
    auto id = await(useCase->call(p));
    ASSERT_FALSE(id.has_value());
    EXPECT_EQ(failureText(id.error()), PosOrderRepositoryImpl::kMissingQr);
    // No call to the writer shows that the sale is turned away before any write, not written and
    // rolled back. The empty tables confirm it.
    EXPECT_EQ(writer->orderWrites, 0);
    EXPECT_EQ(count(QStringLiteral("orders")), 0);
    EXPECT_EQ(count(QStringLiteral("outbox_ops")), 0);
}

TEST_F(OrderCreationTest, CustomersAreCreatedOfflineAndTheRemoteSearchKeepsOnlyCustomerObjects)
{
    auto created = await(repo->createCustomer(std::nullopt, QStringLiteral("Sara"), QStringLiteral("Ali"),
                                              QStringLiteral("+966 50 000 1000")));
    ASSERT_TRUE(created.has_value()) << failureText(created.error()).toStdString();
    EXPECT_EQ(created->id, -1);
    // The full name is the first and last name joined by a space.
    EXPECT_EQ(created->fullName, QStringLiteral("Sara Ali"));

    QObject context;
    db::testing::Recorder<std::vector<PosCustomerEntity>, Failure> customers;
    auto h = repo->watchCustomers(&context, customers.sink());
    ASSERT_TRUE(customers.waitFor(1));
    ASSERT_EQ(customers.last().size(), 1u);
    EXPECT_EQ(customers.last()[0].phoneNumber, QStringLiteral("+966 50 000 1000"));

    // The number and the string are skipped because they are not objects. A null name becomes an
    // empty one, and a missing phone number does not reject the second customer, so two of the
    // four entries remain.
    writer->remoteAnswer = QJsonDocument::fromJson(
                               R"([7, "x", {"id": 500, "full_name": null, "phone_number": "0500"}, {"id": 501, "full_name": "Omar"}])")
                               .array();
    auto found = await(repo->searchCustomersRemote(QStringLiteral("o")));
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 2u);
    EXPECT_EQ((*found)[0].fullName, QString());
    EXPECT_EQ((*found)[1].id, 501);

    // One record that cannot become a customer fails the search as a whole.
    writer->remoteAnswer = QJsonDocument::fromJson(R"([{"id": "500"}])").array();
    // The id here is the string "500" instead of a number. Entries that are not objects are
    // dropped quietly, but an object with a bad id is an error, and no partial list is returned.
    EXPECT_FALSE(await(repo->searchCustomersRemote(QStringLiteral("o"))).has_value());
}

} // namespace
} // namespace tavrin::pos
