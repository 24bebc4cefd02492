#include "features/orders/support/local_days.h"

#include <gtest/gtest.h>

using namespace tavrin::orders;

namespace {

QDate freshDay(const QTimeZone& zone, qint64 ms)
{
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    return QDateTime::fromMSecsSinceEpoch(ms + qint64(zone.offsetFromUtc(utc)) * 1000, Qt::UTC).date();
}

} // namespace

// Walked forwards, backwards and at random over two years, across every change of summer time,
// each day is the one a lookup of its own would give.
TEST(LocalDays, EveryTimeFallsOnTheDayOfItsOwnOffsetAcrossTransitions)
{
    for (const char* name : {"Europe/London", "America/Santiago", "Asia/Riyadh", "UTC"}) {
        SCOPED_TRACE(name);
        const QTimeZone zone(name);
        ASSERT_TRUE(zone.isValid());
        const qint64 start = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        const qint64 end = QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        const qint64 step = 17 * 60 * 1000; // off the hour, so times land on both sides of midnight and of each change
        LocalDays forwards(zone);
        for (qint64 ms = start; ms < end; ms += step)
            ASSERT_EQ(forwards.dayOf(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)), freshDay(zone, ms)) << ms;
        LocalDays backwards(zone);
        for (qint64 ms = end; ms > start; ms -= step)
            ASSERT_EQ(backwards.dayOf(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)), freshDay(zone, ms)) << ms;
        LocalDays jumping(zone);
        quint64 x = 88172645463325252ull;
        for (int i = 0; i < 20000; ++i) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            const qint64 ms = start + qint64(x % quint64(end - start));
            ASSERT_EQ(jumping.dayOf(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)), freshDay(zone, ms)) << ms;
        }
        // Right at each transition and a millisecond either side.
        LocalDays edges(zone);
        for (const QTimeZone::OffsetData& t : zone.transitions(QDateTime::fromMSecsSinceEpoch(start, Qt::UTC),
                                                                 QDateTime::fromMSecsSinceEpoch(end, Qt::UTC)))
            for (const qint64 d : {-1, 0, 1}) {
                const qint64 ms = t.atUtc.toMSecsSinceEpoch() + d;
                ASSERT_EQ(edges.dayOf(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)), freshDay(zone, ms)) << ms;
            }
    }
    EXPECT_FALSE(LocalDays().dayOf(QDateTime()).isValid());
}
