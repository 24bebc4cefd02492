#include "features/point_of_sale/data/repositories/stored_reference_sequence.h"
#include "features/point_of_sale/domain/services/reference_number_generator.h"

#include "core/components/database/database_test_support.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

using db::Executor;
using db::OrdersCompanion;
using db::OrdersTable;

struct Fixture {
    QDateTime now = QDateTime(QDate(2026, 12, 27), QTime(23, 59, 0), Qt::LocalTime);
    TillIdentity identity{std::nullopt, QStringLiteral("dev-1"), QStringLiteral("9f1c2b3a-4d5e-4f70-8192-a3b4c5d6e7f8")};
    ReferenceNumberGenerator generator{[this] { return now; }, [this] { return identity; }};
};

TEST(ReferenceNumberGenerator, FormatByLocationAndDevice)
{
    struct Case {
        std::optional<QString> code;
        std::optional<QString> deviceId;
        std::optional<QString> deviceUuid;
        qint64 sequence;
        QString expected;
    };
    const std::optional<QString> uuid = QStringLiteral("9f1c2b3a-4d5e-4f70-8192-a3b4c5d6e7f8");
    for (const Case& c : {Case{QStringLiteral("ryd-01"), QStringLiteral("dev-1"), uuid, 7, "20261227-RYD01-DEV1-000007"},
                          Case{std::nullopt, QStringLiteral("dev-1"), uuid, 7, "20261227-POS-DEV1-000007"},
                          Case{QStringLiteral("ryd-01"), QStringLiteral("dev-1"), uuid, 1234567, "20261227-RYD01-DEV1-1234567"},
                          Case{QStringLiteral("-- ##"), QStringLiteral("42"), uuid, 42, "20261227--42-000042"},
                          Case{QStringLiteral("جدة 2"), QStringLiteral("dev-1"), uuid, 0, "20261227-2-DEV1-000000"},
                          // Unbound: the start of this installation's own id.
                          Case{std::nullopt, std::nullopt, uuid, 7, "20261227-POS-9F1C2B3A-000007"},
                          Case{std::nullopt, QStringLiteral("--"), uuid, 7, "20261227-POS-9F1C2B3A-000007"},
                          Case{QStringLiteral("ryd-01"), std::nullopt, std::nullopt, 7, "20261227-RYD01-000007"}}) {
        Fixture f;
        f.identity = TillIdentity{c.code, c.deviceId, c.deviceUuid};
        EXPECT_EQ(f.generator.fromSequence(c.sequence), c.expected);
    }
}

TEST(ReferenceNumberGenerator, TwoTillsOfOneLocationNeverShareAReference)
{
    Fixture a, b;
    a.identity = TillIdentity{QStringLiteral("ryd-01"), QStringLiteral("dev-1"), QStringLiteral("1111aaaa")};
    b.identity = TillIdentity{QStringLiteral("ryd-01"), QStringLiteral("dev-2"), QStringLiteral("1111aaaa")};
    for (qint64 n : {1, 7, 999999, 1000000})
        EXPECT_NE(a.generator.fromSequence(n), b.generator.fromSequence(n)) << n;
}

TEST(ReferenceNumberGenerator, PrefixFollowsTheClockAndTheBindingAtEachCall)
{
    Fixture f;
    f.identity.locationCode = QStringLiteral("a1");
    EXPECT_EQ(f.generator.prefix(), "20261227-A1-DEV1-");
    EXPECT_EQ(f.generator.prefixes().older, "20261227-A1-");
    f.now = f.now.addSecs(120);
    f.identity.deviceId = QStringLiteral("dev-9");
    EXPECT_EQ(f.generator.fromSequence(3), "20261228-A1-DEV9-000003");
}

class LastSequenceTest : public db::testing::DatabaseTest {
protected:
    void store(const QString& uuid)
    {
        auto o = OrdersCompanion::insert(uuid, QStringLiteral("completed"));
        run<qint64>([o](Executor& ex) { return ex.insert(OrdersTable::info(), o); });
    }
    qint64 last(const ReferenceNumberGenerator& g)
    {
        auto r = db::testing::await(StoredReferenceSequence::last(*db, g.prefixes()));
        EXPECT_TRUE(r.has_value());
        return r.value_or(-1);
    }
};

TEST_F(LastSequenceTest, HighestSequenceOfThisTillUnderTodaysPrefixOnly)
{
    Fixture f;
    f.identity.locationCode = QStringLiteral("ryd-01");
    EXPECT_EQ(last(f.generator), 0);
    store(QStringLiteral("20261227-RYD01-DEV1-000007"));
    store(QStringLiteral("20261227-RYD01-DEV1-000012"));
    store(QStringLiteral("20261226-RYD01-DEV1-000099")); // yesterday
    store(QStringLiteral("20261227-RYD01-DEV2-000500")); // the location's other till
    store(QStringLiteral("20261227-JED-DEV1-000600"));   // another location
    store(QStringLiteral("20261227-RYD01-DEV1-x"));      // counts as 0
    EXPECT_EQ(last(f.generator), 12);
    f.now = f.now.addDays(1);
    EXPECT_EQ(last(f.generator), 0);
}

// A file an older build wrote holds today's references without a device: they still count, so
// the till goes on above them. Another till's reference whose device code starts with digits is
// not read as a sequence of the older form.
TEST_F(LastSequenceTest, AnOlderFilesReferencesStillCountForTheDay)
{
    struct Case {
        QStringList stored;
        qint64 expected;
    };
    for (const Case& c : {Case{{"20261227-RYD01-000040", "20261227-RYD01-DEV1-000012"}, 40},
                          Case{{"20261227-RYD01-000005", "20261227-RYD01-DEV1-000012"}, 12},
                          Case{{"20261227-RYD01-000040"}, 40},
                          Case{{"20261227-RYD01-42-000077", "20261227-RYD01-7A-000088"}, 0},
                          Case{{"20261227-RYD01-", "20261227-RYD01-12x"}, 0},
                          Case{{"20261226-RYD01-000300", "20261227-JED-000301"}, 0}}) {
        run<int>([](Executor& ex) { return ex.execute(QStringLiteral("DELETE FROM orders")); });
        for (const QString& uuid : c.stored)
            store(uuid);
        Fixture f;
        f.identity.locationCode = QStringLiteral("ryd-01");
        EXPECT_EQ(last(f.generator), c.expected) << c.stored.join(", ").toStdString();
    }
}

TEST_F(LastSequenceTest, DatabaseFailurePassesOn)
{
    Fixture f;
    run<int>([](Executor& ex) { return ex.execute(QStringLiteral("DROP TABLE orders")); });
    auto r = db::testing::await(StoredReferenceSequence::last(*db, f.generator.prefixes()));
    EXPECT_FALSE(r.has_value());
}

} // namespace
} // namespace tavrin::pos
