/*
 * Checks how the figures for closing a till session are gathered, using a test database and a
 * scripted HTTP client. The use case first looks for an open session, then asks the backend for
 * its summary, and adds up the local orders and tenders when that request fails. A summary that
 * arrives but cannot be read is an error and does not fall back to the local totals. The cashier
 * comes from the JSON stored with the session.
 */
#include "features/point_of_sale/application/close_session_use_cases.h"
#include "features/point_of_sale/data/datasources/close_session_data_source.h"

#include "core/components/database/database_test_support.h"
#include "support/fake_dio.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

using db::testing::await;

// Text that is not a JSON object gives an empty object rather than an error, so a typo in a test's
// JSON shows up as missing fields.
QJsonObject obj(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

class CloseSessionDataTest : public db::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the data source below is built on the database it
        // provides.
        DatabaseTest::SetUp();
        useCase = std::make_unique<LoadCloseSessionDataUseCase>(
            std::make_shared<CloseSessionDataSource>(*db, std::make_shared<PosSessionRemoteDataSource>(dio)));
    }
    // Called by the tests that need a session, so the one without can start from an empty till. A
    // failed ASSERT in here leaves only this helper, and the test itself goes on.
    void openSession()
    {
        db::PosSessionsCompanion s;
        s.id = qint64(31);
        s.openedAt = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
        s.status = QStringLiteral("open");
        // Differs from the 150.75 in the scripted summary, so the opening cash shows which source
        // was used.
        s.openingCashAmount = qint64(100);
        s.personalAccessToken = QStringLiteral("PAT-31");
        s.cashierInfo = QStringLiteral(R"({"name": "Huda", "id": 7})");
        ASSERT_TRUE(await(db->sessionDao().upsertRemoteSession(s)));
        // Two sales of the session: cash 250.5 (approved or idle counts), card 80, one declined card.
        run<int>([](db::Executor& ex) {
            ex.execute(QStringLiteral("INSERT INTO orders (id, uuid, status, pos_session_id, total_price) VALUES "
                                      "(-1, 'u1', 'completed', 31, 250.5), (-2, 'u2', 'completed', 31, 80)"));
            return ex.execute(QStringLiteral("INSERT INTO order_tenders (order_id, method, amount, status) VALUES "
                                             "(-1, 'Cash', 250.5, 'idle'), (-2, 'Card', 80, 'approved'), (-2, 'Card', 5, 'declined')"));
        });
    }
    std::shared_ptr<tavrin::testing::FakeDio> dio = tavrin::testing::scriptedDio();
    std::unique_ptr<LoadCloseSessionDataUseCase> useCase;
};

// Having no open session is a success that holds nothing, not a failure, and the backend is not
// asked.
TEST_F(CloseSessionDataTest, NoOpenSessionGivesNothing)
{
    auto d = await(useCase->call());
    ASSERT_TRUE(d.has_value());
    EXPECT_FALSE(d->has_value());
    EXPECT_TRUE(dio->requests.empty());
}

TEST_F(CloseSessionDataTest, TheBackendsSummaryWinsAndTheLocalTotalsStandInWhenItFails)
{
    openSession();
    // These figures differ from the stored sales on purpose. The opening cash loses its fraction,
    // 150.75 becoming 150, and the cashier is still read from the session's row, since the answer
    // names none.
    dio->script.append(QJsonValue(obj(R"({"data": {"opening_cash_amount": 150.75, "cash_payments_total": 1,
        "card_payments_total": 2, "total_sales_count": 3, "gross_sales_amount": 4}})")));
    auto remote = await(useCase->call());
    ASSERT_TRUE(remote.has_value() && remote->has_value());
    EXPECT_EQ((*remote)->openingCashAmount, 150);
    EXPECT_EQ((*remote)->totalSalesCount, 3);
    EXPECT_EQ((*remote)->cashierName, QStringLiteral("Huda"));
    EXPECT_EQ((*remote)->cashierEmployeeId, QStringLiteral("7"));
    const auto& call = dio->requests.front();
    EXPECT_EQ(call.route, net::ApiRoute::posSyncPull);
    EXPECT_EQ(call.body.value("query").toString(), QStringLiteral("/sessionSummary"));
    // The request carries the token stored with the session.
    EXPECT_EQ(call.options.accessToken, QStringLiteral("PAT-31"));

    // The 500 switches to the local figures: opening cash 100 from the session, cash 250.5, card
    // 80 without the declined 5, and a gross of 250.5 + 80 = 330.5 over two orders.
    dio->script.append(fail(tavrin::testing::refused(500, obj("{}"))));
    auto local = await(useCase->call());
    ASSERT_TRUE(local.has_value() && local->has_value());
    const CloseSessionData& d = **local;
    EXPECT_EQ(d.sessionId, 31);
    EXPECT_EQ(d.openingCashAmount, 100);
    EXPECT_DOUBLE_EQ(d.cashPaymentsTotal, 250.5);
    EXPECT_DOUBLE_EQ(d.cardPaymentsTotal, 80);
    EXPECT_EQ(d.totalSalesCount, 2);
    EXPECT_DOUBLE_EQ(d.grossSalesAmount, 330.5);

    // A summary without its five numbers stops the flow.
    dio->script.append(QJsonValue(obj(R"({"data": {"opening_cash_amount": "150"}})")));
    const auto undecodable = await(useCase->call());
    ASSERT_FALSE(undecodable.has_value());
    EXPECT_EQ(undecodable.error(), Failure::undecodable(QStringLiteral("The session summary has no number under \"opening_cash_amount\"")));
}

// Both limits of a 32-bit int are still read and one step beyond either is refused, never wrapped
// or clamped. The fraction is cut before the check, so 2147483647.9 passes as 2147483647.
TEST_F(CloseSessionDataTest, ACountOrOpeningCashBeyondAnIntIsUndecodableAndTheLargestIntIsRead)
{
    openSession();
    struct Case {
        const char* opening;
        const char* count;
        std::optional<int> readOpening; // none: the summary is refused
    };
    for (const Case& c : std::vector<Case>{{"1e10", "3", std::nullopt},
                                           {"150", "1e10", std::nullopt},
                                           {"-1e10", "3", std::nullopt},
                                           {"150", "2147483648", std::nullopt},
                                           {"-2147483649", "3", std::nullopt},
                                           {"2147483647.9", "2147483647", 2147483647},
                                           {"-2147483648", "0", -2147483648}}) {
        SCOPED_TRACE(std::string(c.opening) + " / " + c.count);
        // The numbers go in as JSON text, so that forms such as 1e10 reach the parser as written.
        dio->script.append(QJsonValue(obj(QStringLiteral(R"({"data": {"opening_cash_amount": %1, "cash_payments_total": 1,
            "card_payments_total": 2, "total_sales_count": %2, "gross_sales_amount": 4}})")
                                              .arg(QLatin1String(c.opening), QLatin1String(c.count))
                                              .toUtf8()
                                              .constData())));
        const auto d = await(useCase->call());
        if (!c.readOpening) {
            ASSERT_FALSE(d.has_value());
            // Rebuilding the failure from its own cause checks the kind of error and leaves the
            // wording open.
            EXPECT_EQ(d.error(), Failure::undecodable(d.error().exception.cause()));
            continue;
        }
        ASSERT_TRUE(d.has_value() && d->has_value());
        EXPECT_EQ((*d)->openingCashAmount, *c.readOpening);
        EXPECT_EQ((*d)->totalSalesCount, QByteArray(c.count).toInt());
    }
}

TEST_F(CloseSessionDataTest, AFailedLocalReadIsALocalFailureWithTheDatabasesText)
{
    openSession();
    dio->script.append(fail(tavrin::testing::refused(500, obj("{}"))));
    // The 500 scripted above forces the local totals, and those need this table. Without the
    // failed request the drop might go unnoticed.
    run<int>([](db::Executor& ex) { return ex.execute(QStringLiteral("DROP TABLE order_tenders")); });
    const auto d = await(useCase->call());
    ASSERT_FALSE(d.has_value());
    EXPECT_TRUE(d.error().exception.cause().contains(QStringLiteral("order_tenders"))) << d.error().toString().toStdString();
    EXPECT_EQ(d.error(), Failure::local(d.error().exception.cause()));
}

// The pair is the name and the employee id. A numeric name is turned into text, 12 giving "12",
// and "E9" is preferred to the plain id 7. A JSON array or no value at all gives two empty
// strings.
TEST(CloseSessionCashier, EmployeeIdWinsOverIdAndOtherShapesGiveNothing)
{
    using P = std::pair<QString, QString>;
    EXPECT_EQ(LoadCloseSessionDataUseCase::cashierOf(QStringLiteral(R"({"name": "A", "id": 7, "employee_id": "E9"})")), P("A", "E9"));
    EXPECT_EQ(LoadCloseSessionDataUseCase::cashierOf(QStringLiteral(R"({"name": 12})")), P("12", ""));
    EXPECT_EQ(LoadCloseSessionDataUseCase::cashierOf(QStringLiteral("[1]")), P());
    EXPECT_EQ(LoadCloseSessionDataUseCase::cashierOf(std::nullopt), P());
}

} // namespace
} // namespace tavrin::pos
