#include "features/point_of_sale/data/repositories/stored_reference_sequence.h"
#include "features/point_of_sale/domain/services/reference_number_generator.h"

#include "core/components/database/database_test_support.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

using db::Executor;
using db::OrdersCompanion;
using db::OrdersTable;

const QString kUuid = QStringLiteral("9f1c2b3a-4d5e-4f70-8192-a3b4c5d6e7f8");
constexpr qint64 kFile = 123456789; // "NQK8N"

struct Fixture {
    QDateTime now = QDateTime(QDate(2026, 12, 27), QTime(23, 59, 0), Qt::LocalTime);
    TillIdentity identity{std::nullopt, QStringLiteral("dev-1"), kUuid};
    ReferenceNumberGenerator generator{[this] { return now; }, [this] { return identity; }};
};

TEST(ReferenceNumberGenerator, FormatByLocationDeviceAndFile)
{
    struct Case {
        std::optional<QString> code;
        std::optional<QString> deviceId;
        std::optional<QString> deviceUuid;
        qint64 sequence;
        QString expected;
    };
    for (const Case& c : {Case{QStringLiteral("ryd-01"), QStringLiteral("dev-1"), kUuid, 7, "20261227-RYD01-0E4FPR-NQK8N-000007"},
                          Case{std::nullopt, QStringLiteral("dev-1"), kUuid, 7, "20261227-POS-0E4FPR-NQK8N-000007"},
                          Case{QStringLiteral("ryd-01"), QStringLiteral("dev-1"), kUuid, 1234567, "20261227-RYD01-0E4FPR-NQK8N-1234567"},
                          Case{QStringLiteral("-- ##"), QStringLiteral("dev-1"), kUuid, 42, "20261227--0E4FPR-NQK8N-000042"},
                          Case{QStringLiteral("جدة 2"), QStringLiteral("dev-1"), kUuid, 0, "20261227-2-0E4FPR-NQK8N-000000"},
                          // Unbound: drawn from this installation's own id.
                          Case{std::nullopt, std::nullopt, kUuid, 7, "20261227-POS-XAY0V3-NQK8N-000007"},
                          Case{std::nullopt, QString(), kUuid, 7, "20261227-POS-XAY0V3-NQK8N-000007"},
                          Case{QStringLiteral("ryd-01"), std::nullopt, std::nullopt, 7, "20261227-RYD01-NQK8N-000007"}}) {
        Fixture f;
        f.identity = TillIdentity{c.code, c.deviceId, c.deviceUuid};
        EXPECT_EQ(f.generator.fromSequence(c.sequence, kFile), c.expected);
    }
}

// Ids as backends hand them out: each gives a short code of letters and digits of its own, the
// same on every call and every build (the pinned codes are what a till printed before), so a
// printed reference fits its line and no two tills of a location meet.
TEST(ReferenceNumberGenerator, DeviceCodeIsShortStableAndDistinctPerBackendId)
{
    const std::vector<std::pair<QString, QString>> pinned{
        {QStringLiteral("dev-1"), QStringLiteral("0E4FPR")},
        {QStringLiteral("CD613E30-D8F1-4ADF-91B7-584A2265B1F5"), QStringLiteral("VQYRG8")},
        {QStringLiteral("جهاز الكاشير"), QStringLiteral("F9XX59")},
    };
    const QStringList ids{QStringLiteral("dev-1"),
                          QStringLiteral("dev-2"),
                          QStringLiteral("7"),
                          QStringLiteral("CD613E30-D8F1-4ADF-91B7-584A2265B1F5"),
                          QStringLiteral("cd613e30d8f14adf91b7584a2265b1f5"),
                          QString(64, QLatin1Char('a')),
                          QString(63, QLatin1Char('a')) + QLatin1Char('b'),
                          QStringLiteral("جهاز الكاشير"),
                          QStringLiteral("جهاز المدخل"),
                          QStringLiteral("--"),
                          QStringLiteral("#!?"),
                          QStringLiteral("Till-1"),
                          QStringLiteral("till1"),
                          QStringLiteral("TILL1"),
                          QStringLiteral(" till1")};
    static const QRegularExpression shape(QStringLiteral("^[0-9A-Z]{1,8}$"));
    QSet<QString> codes;
    for (const QString& id : ids) {
        const TillIdentity identity{QStringLiteral("ryd-01"), id, kUuid};
        const auto code = ReferenceNumberGenerator::deviceCode(identity);
        ASSERT_TRUE(code) << id.toStdString();
        EXPECT_TRUE(shape.match(*code).hasMatch()) << id.toStdString() << " -> " << code->toStdString();
        EXPECT_EQ(ReferenceNumberGenerator::deviceCode(identity), code) << id.toStdString();
        codes.insert(*code);
    }
    EXPECT_EQ(codes.size(), ids.size()) << "two ids share a code";
    for (const auto& [id, code] : pinned)
        EXPECT_EQ(ReferenceNumberGenerator::deviceCode(TillIdentity{std::nullopt, id, std::nullopt}), code) << id.toStdString();

    // A uuid's reference keeps its date and location within a receipt line.
    Fixture f;
    f.identity = TillIdentity{QStringLiteral("ryd-01"), QStringLiteral("CD613E30-D8F1-4ADF-91B7-584A2265B1F5"), kUuid};
    EXPECT_EQ(f.generator.fromSequence(1, kFile), QStringLiteral("20261227-RYD01-VQYRG8-NQK8N-000001"));
}

// Tills of one location, and one till's files: the same tab number never gives one reference.
TEST(ReferenceNumberGenerator, TillsAndFilesNeverShareAReference)
{
    struct Till {
        TillIdentity identity;
        qint64 file;
    };
    const std::vector<Till> tills{
        {{QStringLiteral("ryd-01"), QStringLiteral("dev-1"), QStringLiteral("1111aaaa")}, kFile},
        {{QStringLiteral("ryd-01"), QStringLiteral("dev-2"), QStringLiteral("1111aaaa")}, kFile},
        // Ids that clean to one older device code.
        {{QStringLiteral("ryd-01"), QStringLiteral("Till-1"), QStringLiteral("1111aaaa")}, kFile},
        {{QStringLiteral("ryd-01"), QStringLiteral("till1"), QStringLiteral("1111aaaa")}, kFile},
        // One registration, a new file (or a second computer given it).
        {{QStringLiteral("ryd-01"), QStringLiteral("dev-1"), QStringLiteral("1111aaaa")}, kFile + 1},
        {{QStringLiteral("ryd-01"), QStringLiteral("dev-1"), QStringLiteral("2222bbbb")}, 77},
        // Ids with no Latin letter or digit on one cloned installation.
        {{QStringLiteral("ryd-01"), QStringLiteral("جهاز الكاشير"), QStringLiteral("1111aaaa")}, kFile},
        {{QStringLiteral("ryd-01"), QStringLiteral("جهاز المدخل"), QStringLiteral("1111aaaa")}, kFile},
    };
    for (qint64 n : {1, 7, 999999, 1000000}) {
        QSet<QString> seen;
        for (const Till& t : tills) {
            Fixture f;
            f.identity = t.identity;
            seen.insert(f.generator.fromSequence(n, t.file));
        }
        EXPECT_EQ(seen.size(), tills.size()) << n;
    }
}

TEST(ReferenceNumberGenerator, PrefixFollowsTheClockAndTheBindingAtEachCall)
{
    Fixture f;
    f.identity.locationCode = QStringLiteral("a1");
    EXPECT_EQ(f.generator.prefix(kFile), "20261227-A1-0E4FPR-NQK8N-");
    EXPECT_EQ(f.generator.prefixes(kFile).older, (QStringList{"20261227-A1-DEV1-", "20261227-A1-"}));
    f.now = f.now.addSecs(120);
    f.identity.deviceId = QStringLiteral("dev-7");
    EXPECT_EQ(f.generator.fromSequence(3, kFile), "20261228-A1-RSD399-NQK8N-000003");
    EXPECT_EQ(ReferenceNumberGenerator::fileCodeText(1), "00001");
    EXPECT_EQ(ReferenceNumberGenerator::fileCodeText((1 << 30) - 1), "ZZZZZ");
}

class StoredReferencesTest : public db::testing::DatabaseTest {
protected:
    void store(const QString& uuid)
    {
        auto o = OrdersCompanion::insert(uuid, QStringLiteral("completed"));
        run<qint64>([o](Executor& ex) { return ex.insert(OrdersTable::info(), o); });
    }
    void clear()
    {
        run<int>([](Executor& ex) { return ex.execute(QStringLiteral("DELETE FROM orders")); });
    }
    qint64 fileCode() { return run<qint64>([](Executor& ex) { return ex.fileCode(); }); }
    std::shared_ptr<StoredReferenceSequence> references(Fixture& f)
    {
        auto generator = std::shared_ptr<const ReferenceNumberGenerator>(std::shared_ptr<void>(), &f.generator);
        return std::make_shared<StoredReferenceSequence>(*db, generator);
    }
    qint64 last(Fixture& f)
    {
        auto r = db::testing::await(references(f)->last());
        EXPECT_TRUE(r.has_value());
        return r.value_or(-1);
    }
    SaleReference take(Fixture& f, qint64 tab)
    {
        auto r = db::testing::await(references(f)->take(tab));
        EXPECT_TRUE(r.has_value()) << (r ? "" : r.error().toString().toStdString());
        return r.value_or(SaleReference{});
    }
};

TEST_F(StoredReferencesTest, HighestSequenceOfThisTillUnderTodaysPrefixOnly)
{
    Fixture f;
    f.identity.locationCode = QStringLiteral("ryd-01");
    const QString own = f.generator.prefix(fileCode());
    EXPECT_EQ(last(f), 0);
    store(own + "000007");
    store(own + "000012");
    store(f.generator.prefix(fileCode() + 1) + "000300");               // the till's earlier file
    store(QString(own).replace("20261227", "20261226") + "000099");     // yesterday
    store(QString(own).replace("0E4FPR", "NDPHD6") + "000500");     // the location's other till
    store(QString(own).replace("RYD01", "JED") + "000600");             // another location
    store(own + "x");                                                   // counts as 0
    EXPECT_EQ(last(f), 12);
    f.now = f.now.addDays(1);
    EXPECT_EQ(last(f), 0);
}

// A file an older build wrote holds today's references without a device, or with the device as
// that build wrote it: they still count, so the till goes on above them. Another till's reference
// whose device code starts with digits is not read as a sequence of the older form.
TEST_F(StoredReferencesTest, AnOlderBuildsReferencesStillCountForTheDay)
{
    struct Case {
        QStringList stored;
        qint64 expected;
    };
    for (const Case& c : {Case{{"20261227-RYD01-000040", "20261227-RYD01-DEV1-000012"}, 40},
                          Case{{"20261227-RYD01-000005", "20261227-RYD01-DEV1-000012"}, 12},
                          Case{{"20261227-RYD01-000040"}, 40},
                          Case{{"20261227-RYD01-DEV1-000007"}, 7},
                          Case{{"20261227-RYD01-DEV2-000008"}, 0},
                          Case{{"20261227-RYD01-42-000077", "20261227-RYD01-7A-000088"}, 0},
                          Case{{"20261227-RYD01-", "20261227-RYD01-12x", "20261227-RYD01-DEV1-"}, 0},
                          Case{{"20261226-RYD01-000300", "20261227-JED-000301"}, 0}}) {
        clear();
        for (const QString& uuid : c.stored)
            store(uuid);
        Fixture f;
        f.identity.locationCode = QStringLiteral("ryd-01");
        EXPECT_EQ(last(f), c.expected) << c.stored.join(", ").toStdString();
    }
}

// The clock was put back past midnight and then right: the tab counter was seeded on the wrong
// day, so tab numbers come round that this till already stored today. A sale takes its tab's
// number only while no stored order holds the reference, else the next one above every number of
// the day, and the reference it takes is never one stored.
TEST_F(StoredReferencesTest, ClockPutBackTabNumbersThatAreStoredTakeTheNextFreeOne)
{
    struct Case {
        std::vector<qint64> stored;
        qint64 tab;
        qint64 taken;
    };
    for (const Case& c : {Case{{}, 3, 3}, Case{{1, 2, 5}, 3, 3}, Case{{1, 2, 3}, 3, 4}, Case{{1, 2, 3, 4, 5}, 2, 6},
                          Case{{4, 9}, 4, 10}, Case{{7}, 12, 12}}) {
        clear();
        Fixture f;
        f.identity.locationCode = QStringLiteral("ryd-01");
        const QString prefix = f.generator.prefix(fileCode());
        for (qint64 n : c.stored)
            store(prefix + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')));
        const SaleReference taken = take(f, c.tab);
        EXPECT_EQ(taken.sequence, c.taken) << c.tab;
        EXPECT_EQ(taken.text, prefix + QStringLiteral("%1").arg(c.taken, 6, 10, QLatin1Char('0')));
    }
}

// A new file (a damaged one set aside) numbers from the day's start again, under its own code:
// the tab numbers the till's earlier file used come round again as other references.
TEST_F(StoredReferencesTest, NewDatabaseNumbersUnderItsOwnCode)
{
    Fixture f;
    f.identity.locationCode = QStringLiteral("ryd-01");
    const SaleReference before = take(f, 1);
    store(before.text);
    db.reset();
    QFile::remove(QDir(dir.path()).filePath(db::AppDatabase::fileName));
    open();
    EXPECT_EQ(last(f), 0);
    const SaleReference after = take(f, 1);
    EXPECT_EQ(after.sequence, 1);
    EXPECT_NE(after.text, before.text);
    EXPECT_EQ(after.text.left(22), before.text.left(22)) << "the same day, location and device";
}

TEST_F(StoredReferencesTest, DatabaseFailurePassesOn)
{
    Fixture f;
    run<int>([](Executor& ex) { return ex.execute(QStringLiteral("DROP TABLE orders")); });
    EXPECT_FALSE(db::testing::await(references(f)->last()).has_value());
    EXPECT_FALSE(db::testing::await(references(f)->take(1)).has_value());
}

} // namespace
} // namespace tavrin::pos
