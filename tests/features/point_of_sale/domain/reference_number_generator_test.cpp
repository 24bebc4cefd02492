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
    std::optional<QString> code;
    ReferenceNumberGenerator generator{[this] { return now; }, [this] { return code; }};
};

TEST(ReferenceNumberGenerator, FormatByLocationCode)
{
    struct Case {
        std::optional<QString> code;
        qint64 sequence;
        QString expected;
    };
    for (const Case& c : {Case{QStringLiteral("ryd-01"), 7, "20261227-RYD01-000007"},
                          Case{std::nullopt, 7, "20261227-POS-000007"},
                          Case{QStringLiteral("ryd-01"), 1234567, "20261227-RYD01-1234567"},
                          Case{QStringLiteral("-- ##"), 42, "20261227--000042"},
                          Case{QStringLiteral("جدة 2"), 0, "20261227-2-000000"}}) {
        Fixture f;
        f.code = c.code;
        EXPECT_EQ(f.generator.fromSequence(c.sequence), c.expected);
    }
}

TEST(ReferenceNumberGenerator, PrefixFollowsTheClockAtEachCall)
{
    Fixture f;
    f.code = QStringLiteral("a1");
    EXPECT_EQ(f.generator.prefix(), "20261227-A1-");
    f.now = f.now.addSecs(120);
    EXPECT_EQ(f.generator.fromSequence(3), "20261228-A1-000003");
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
        auto r = db::testing::await(StoredReferenceSequence::last(*db, g.prefix()));
        EXPECT_TRUE(r.has_value());
        return r.value_or(-1);
    }
};

TEST_F(LastSequenceTest, HighestSequenceUnderTodaysPrefixOnly)
{
    Fixture f;
    f.code = QStringLiteral("ryd-01");
    EXPECT_EQ(last(f.generator), 0);
    store(QStringLiteral("20261227-RYD01-000007"));
    store(QStringLiteral("20261227-RYD01-000012"));
    store(QStringLiteral("20261226-RYD01-000099"));
    store(QStringLiteral("20261227-JED-000500")); // another location
    store(QStringLiteral("20261227-RYD01-x")); // counts as 0
    EXPECT_EQ(last(f.generator), 12);
    f.now = f.now.addDays(1);
    EXPECT_EQ(last(f.generator), 0);
}

TEST_F(LastSequenceTest, DatabaseFailurePassesOn)
{
    Fixture f;
    run<int>([](Executor& ex) { return ex.execute(QStringLiteral("DROP TABLE orders")); });
    auto r = db::testing::await(StoredReferenceSequence::last(*db, f.generator.prefix()));
    EXPECT_FALSE(r.has_value());
}

} // namespace
} // namespace tavrin::pos
