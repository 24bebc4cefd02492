/*
 * Tests clock correction from NTP packets over loopback UDP up to the offset that
 * TrustedTimeService saves. Socket traffic runs in real time, while timestamps and time-outs
 * follow FakeTime, which the fixture moves forward only when a task is still unfinished.
 * UtcTimeHelper reports a failing server and goes on to another, and the service stores an offset
 * only if it is small enough.
 */
#include "core/error_tracking/sentry_event.h"
#include "core/storage/preference_store.h"
#include "core/time/sntp_client.h"
#include "core/time/trusted_time_service.h"
#include "core/time/utc_time_helper.h"
#include "support/fake_time.h"
#include "support/test_dirs.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::testing::FakeTime;
using tavrin::testing::waitUntil;

namespace {

// A time server on 127.0.0.1 that answers with the fake device time plus `skewMs`.
class FakeNtpServer : public QObject {
public:
    // Apart from answer, each mode makes a query fail in its own way: no reply, a reply that does
    // not match the request, or a reply with stratum 0.
    enum class Mode { answer, silent, wrongOrigin, kissOfDeath };

    FakeNtpServer(const FakeTime& time, qint64 skewMs, Mode mode = Mode::answer)
        : m_time(time), skewMs(skewMs), mode(mode)
    {
        // Port 0 lets the system choose a free port, so several servers can run side by side;
        // address() reads the chosen one back.
        socket.bind(QHostAddress::LocalHost, 0);
        connect(&socket, &QUdpSocket::readyRead, this, [this] {
            while (socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = socket.receiveDatagram();
                // Counted before the mode is checked, so an unanswered query counts too.
                ++queries;
                if (this->mode == Mode::silent)
                    continue;
                QByteArray reply(48, '\0');
                reply[0] = 0x1C; // version 3, server mode
                // Byte 1 is the stratum. In NTP, 0 marks a kiss-o'-death reply that carries no
                // usable time, while 2 is an ordinary secondary server.
                reply[1] = this->mode == Mode::kissOfDeath ? 0 : 2;
                // One instant fills both the receive field at byte 32 and the transmit field at
                // byte 40, so the server appears to spend no time on the request.
                const QByteArray now = SntpClient::toNtpTimestamp(m_time.nowMs() + this->skewMs);
                // The client's transmit time, bytes 40 to 47 of the request, belongs in the origin
                // field at byte 24 of the reply; this echo ties an answer to its request.
                reply.replace(24, 8, this->mode == Mode::wrongOrigin ? QByteArray(8, '\x01') : d.data().mid(40, 8));
                reply.replace(32, 8, now);
                reply.replace(40, 8, now);
                socket.writeDatagram(d.makeReply(reply));
            }
        });
    }
    NtpServer address() const { return {QStringLiteral("127.0.0.1"), socket.localPort()}; }

    // A reference, so the clock must outlive the server; in the tests it is a fixture member, and
    // the servers are locals of the test body.
    const FakeTime& m_time;
    qint64 skewMs;
    Mode mode;
    int queries = 0;
    QUdpSocket socket;
};

struct RecordingReporter : ErrorReporter {
    std::vector<ExceptionReport> reports;
    void captureException(const ExceptionReport& r) override { reports.push_back(r); }
};

constexpr qint64 kMinute = 60'000;
constexpr qint64 kHour = 60 * kMinute;

struct TrustedTimeFixture : ::testing::Test {
    FakeTime time;
    RecordingReporter reporter;
    std::shared_ptr<InMemoryPreferenceStore> store = std::make_shared<InMemoryPreferenceStore>();

    std::shared_ptr<UtcTimeHelper> helper(QList<NtpServer> servers)
    {
        // The reporter goes in as a plain pointer, so the fixture must outlive the helper. The
        // callback's "12" is the location_id that reports carry.
        return std::make_shared<UtcTimeHelper>(time, time, std::move(servers), &reporter,
                                               [] { return std::optional<QString>(QStringLiteral("12")); });
    }
    // Writes through references to locals of finish(), which therefore has to keep running until
    // done is set.
    template <class T>
    static QCoro::Task<> into(QCoro::Task<T> task, std::optional<T>& out, bool& done)
    {
        out.emplace(co_await std::move(task));
        done = true;
    }
    // Drives a task whose servers may stay silent: each silent server costs 5 s of fake time.
    template <class T>
    T finish(QCoro::Task<T> task)
    {
        bool done = false;
        std::optional<T> out;
        auto t = into(std::move(task), out, done);
        // Each round first gives the sockets 100 ms of real time, and only then jumps the fake
        // clock by one time-out. Advancing first could expire a server that was about to answer.
        for (int i = 0; i < 10 && !done; ++i) {
            waitUntil([&] { return done; }, 100);
            if (!done)
                time.advance(UtcTimeHelper::kTimeoutMs);
        }
        // ASSERT_TRUE needs a function that returns void, so the check here is an EXPECT.
        EXPECT_TRUE(done);
        return std::move(*out);
    }
    QCoro::Task<> syncDone(TrustedTimeService& s, bool& flag)
    {
        co_await s.sync();
        flag = true;
    }
    void sync(TrustedTimeService& s)
    {
        bool done = false;
        auto t = syncDone(s, done);
        for (int i = 0; i < 10 && !done; ++i) {
            waitUntil([&] { return done; }, 100);
            if (!done)
                time.advance(UtcTimeHelper::kTimeoutMs);
        }
        ASSERT_TRUE(done);
    }
};
} // namespace

TEST(SntpTimestamp, RoundTripsMilliseconds)
{
    // The last value falls in 2096, after the 32-bit seconds of NTP wrap in 2036, so the
    // conversion has to choose the right era. The odd milliseconds would show a fraction that
    // loses a unit in rounding.
    for (qint64 ms : {0LL, 1'768'467'600'123LL, 4'000'000'000'999LL})
        EXPECT_EQ(SntpClient::fromNtpTimestamp(SntpClient::toNtpTimestamp(ms)), ms);
}

TEST_F(TrustedTimeFixture, FirstStartWithoutNetworkKeepsDeviceTimeAndWritesNothing)
{
    FakeNtpServer a(time, 0, FakeNtpServer::Mode::silent), b(time, 0, FakeNtpServer::Mode::silent),
        c(time, 0, FakeNtpServer::Mode::kissOfDeath);
    TrustedTimeService service(store, time, helper({a.address(), b.address(), c.address()}));
    sync(service);
    EXPECT_EQ(service.now(), time.now());
    // Even a flag or a sync time would be wrong here, as no server gave a usable answer.
    EXPECT_TRUE(store->keys().isEmpty());
    EXPECT_FALSE(service.hasSynced());
    // One report per failing server, each with the server and the bound location.
    ASSERT_EQ(reporter.reports.size(), 3u);
    EXPECT_EQ(reporter.reports[0].value, QStringLiteral("NTP Server time"));
    const QJsonObject extra = reporter.reports[0].contexts["extra_info"].toObject();
    EXPECT_EQ(extra["region"].toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(extra["location_id"].toString(), QStringLiteral("12"));
    EXPECT_TRUE(extra["error"].toString().contains(QStringLiteral("timed out")));
}

TEST_F(TrustedTimeFixture, SlowDeviceClockIsCorrectedAndTheNextStartUsesTheSavedOffset)
{
    FakeNtpServer silent(time, 0, FakeNtpServer::Mode::silent);
    FakeNtpServer good(time, 30 * kMinute);
    TrustedTimeService service(store, time, helper({silent.address(), good.address()}));
    sync(service);
    EXPECT_EQ(service.offsetMs(), 30 * kMinute);
    EXPECT_EQ(service.now(), time.now().addMSecs(30 * kMinute));
    EXPECT_EQ(reporter.reports.size(), 1u); // only the server that timed out
    EXPECT_EQ(store->getInt(TrustedTimeService::kOffsetKey), 30 * kMinute);
    EXPECT_EQ(store->getBool(TrustedTimeService::kHasSyncedKey), true);
    // The sync time is saved in device time, without the 30 minutes added.
    EXPECT_EQ(store->getInt(TrustedTimeService::kLastSyncKey), time.nowMs());

    // With no servers and no sync() call, the offset can come only from the store.
    TrustedTimeService nextStart(store, time, helper({}));
    EXPECT_EQ(nextStart.now(), time.now().addMSecs(30 * kMinute));
    EXPECT_TRUE(nextStart.hasSynced());
}

TEST_F(TrustedTimeFixture, OffsetBeyondOneHourIsIgnoredAndExactlyOneHourIsKept)
{
    ASSERT_TRUE(store->setValue(TrustedTimeService::kOffsetKey, 1234));
    FakeNtpServer farOff(time, 2 * kHour);
    TrustedTimeService service(store, time, helper({farOff.address()}));
    sync(service);
    EXPECT_EQ(service.offsetMs(), 1234);
    // A rejected answer leaves no trace: the saved 1234 ms stays, and no sync time or flag joins
    // it.
    EXPECT_EQ(store->keys(), QStringList{TrustedTimeService::kOffsetKey});

    // Exactly -3600000 ms lies on the limit, which is inclusive and applies to a clock that runs
    // fast as well.
    FakeNtpServer edge(time, -kHour);
    TrustedTimeService edgeService(store, time, helper({edge.address()}));
    sync(edgeService);
    EXPECT_EQ(edgeService.offsetMs(), -kHour);
}

TEST_F(TrustedTimeFixture, AnAnswerThatDoesNotEchoOurRequestIsNotTrusted)
{
    FakeNtpServer spoof(time, 10 * kMinute, FakeNtpServer::Mode::wrongOrigin);
    TrustedTimeService service(store, time, helper({spoof.address()}));
    sync(service);
    EXPECT_EQ(service.offsetMs(), 0);
    // Shows that the server was asked and its reply turned down, not that the query got lost.
    EXPECT_EQ(spoof.queries, 1);
}

TEST_F(TrustedTimeFixture, CachedOffsetAnswersForSixHoursWhenEveryServerFails)
{
    FakeNtpServer server(time, 5 * kMinute);
    auto utc = helper({server.address()});
    auto first = finish(utc->getAccurateUtcTime());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->toMSecsSinceEpoch(), time.nowMs() + 5 * kMinute);

    server.mode = FakeNtpServer::Mode::silent;
    time.advance(5 * kHour);
    auto cached = finish(utc->getAccurateUtcTime());
    ASSERT_TRUE(cached);
    // The cached part is the offset, not the time: the result is the present device clock plus 5
    // minutes.
    EXPECT_EQ(cached->toMSecsSinceEpoch(), time.nowMs() + 5 * kMinute);

    // The offset is now more than 7 hours old. Using it at 5 hours must not have renewed its age,
    // or it would count as about 2 hours old and still be served.
    time.advance(2 * kHour);
    auto stale = finish(utc->getAccurateUtcTime());
    ASSERT_FALSE(stale);
    EXPECT_TRUE(stale.error().toString().startsWith(QStringLiteral("AccurateTimeUnavailable: 127.0.0.1: timed out")));
}
