/*
 * Drives the update check from version comparison and feed parsing up to the launch helper, the
 * host's menu hook and the sentence a user reads. Feeds are put together as XML text, served on
 * loopback at /macos/update.xml and fetched by an updater told that it runs 1.0.0. Launch checks
 * start with init(), user checks with checkForUpdate(), and scheduled ones when the fake clock is
 * advanced. Results come back through the event loop, so the tests wait for a signal or callback
 * before they read results or server hits.
 */
#include "core/helpers/app_updater.h"
#include "core/helpers/launch_update_helper.h"
#include "core/helpers/update_check_outcome.h"
#include "core/platform/host_bridge.h"
#include "await_support.h"
#include "loopback_http.h"
#include "support/fake_time.h"
#include "support/test_dirs.h"
#include "support/wait.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::testing::FakeTime;
using tavrin::testing::LoopbackHttp;
using tavrin::testing::waitUntil;

namespace {

// An empty list gives a channel without items, which has to parse as an empty feed and not as an
// error.
QByteArray appcast(const QList<QByteArray>& items)
{
    QByteArray xml = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
<channel><title>Tavrin</title>)";
    for (const auto& i : items)
        xml += i;
    return xml + "</channel></rss>";
}

// Builds an entry whose enclosure carries both versions: `build` goes to sparkle:version and
// `shortVersion` to sparkle:shortVersionString. With "1.2.0" and "120" the tests expect 1.2.0 to
// be the version read. The arguments go in without XML escaping, so they must not hold characters
// such as & or <.
QByteArray item(const QByteArray& title, const QByteArray& shortVersion, const QByteArray& build)
{
    return "<item><title>" + title + "</title><sparkle:releaseNotesLink>https://central.example.com/notes/" + shortVersion
        + "</sparkle:releaseNotesLink><enclosure url=\"https://central.example.com/tavrin-" + shortVersion
        + ".zip\" sparkle:version=\"" + build + "\" sparkle:shortVersionString=\"" + shortVersion
        + "\" length=\"1\" type=\"application/octet-stream\"/></item>";
}

// One call to the launch reporter, kept by value so a test can read it after the callback has
// returned.
struct Reported {
    QString error;
    QVariantMap context;
};

// The "Update check failed" warnings written while it lives; each one goes to error tracking.
QStringList g_warnings;
// A Qt message handler is a plain function pointer, so the lambda can't capture and has to write
// to a global list. Only one of these should live at a time: a second would clear what the first
// had counted. While it is installed, messages that don't match are dropped and not handed to the
// earlier handler.
struct FailureWarnings {
    FailureWarnings()
    {
        g_warnings.clear();
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg && text.startsWith(QLatin1String("Update check failed")))
                g_warnings << text;
        });
    }
    // Also runs when a failed ASSERT returns early from the test body, so later tests get the
    // earlier handler back.
    ~FailureWarnings() { qInstallMessageHandler(m_previous); }
    [[nodiscard]] qsizetype count() const { return g_warnings.size(); }
    QtMessageHandler m_previous;
};

} // namespace

TEST(AppUpdater, ComparesVersionsPartByPart)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Missing parts count as zero ("1.0" equals "1.0.0"), and digits compare as numbers, so 10
    // beats 9 and "0010" beats "9". A letter marks something before the plain release: "1.2b1" is
    // below "1.2". The number after a plus sign counts too, and an empty version is below "1.0".
    for (const Case c : {Case{"1.0.0", "1.0.0", 0}, Case{"1.0", "1.0.0", 0}, Case{"1.10.0", "1.9.0", 1},
                         Case{"1.2.3", "1.2.10", -1}, Case{"2", "1.99.99", 1}, Case{"1.0.1", "1.0", 1},
                         Case{"1.2b1", "1.2", -1}, Case{"1.2.1", "1.2b1", 1}, Case{"1.2b2", "1.2b10", -1},
                         Case{"1.0.0+12", "1.0.0+9", 1}, Case{"0010", "9", 1}, Case{"", "1.0", -1}}) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(compareVersions(c.a, c.b), c.expected);
        // Swapping the arguments must flip the sign, so each row covers both orders. The equality
        // also holds the result to exactly -1, 0 or 1.
        EXPECT_EQ(compareVersions(c.b, c.a), -c.expected);
    }
}

TEST(AppUpdater, ParsesTheFeedAndPicksTheNewestNewerRelease)
{
    const auto items = parseAppcast(appcast({item("Tavrin 1.2.0", "1.2.0", "120"), item("Tavrin 1.10.0", "1.10.0", "1100"),
                                             item("Tavrin 0.9.0", "0.9.0", "90"),
                                             // A build number only, on the item itself.
                                             "<item><title>Build</title><sparkle:version>1.1</sparkle:version></item>"}));
    ASSERT_TRUE(items.has_value()) << items.error().toStdString();
    ASSERT_EQ(items->size(), 4);
    EXPECT_EQ(items->at(3).version, "1.1");

    // Both 1.2.0 and 1.10.0 are newer than 1.1.5. By number 10 beats 2, so 1.10.0 wins, where a
    // plain text comparison would pick 1.2.0; it is neither the first nor the last entry, so
    // position doesn't decide either.
    const auto update = newestUpdate(*items, "1.1.5");
    ASSERT_TRUE(update.has_value());
    EXPECT_EQ(*update, (AppUpdate{"1.10.0", "Tavrin 1.10.0", QUrl("https://central.example.com/tavrin-1.10.0.zip"),
                                  QUrl("https://central.example.com/notes/1.10.0")}));
    // An equal version is no update: the release has to be strictly newer than the running one.
    EXPECT_FALSE(newestUpdate(*items, "1.10.0").has_value());
    EXPECT_FALSE(newestUpdate({}, "1.0.0").has_value());

    // An empty body, a web page, cut-off XML and an rss element without a channel are all errors.
    // A channel with no items is different: it is a valid feed that offers nothing.
    for (const QByteArray& bad : {QByteArray(), QByteArray("<html><body>Not found</body></html>"),
                                 QByteArray("<rss><channel><item>"), QByteArray("<rss version=\"2.0\"/>")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(parseAppcast(bad).has_value());
    }
    EXPECT_TRUE(parseAppcast(appcast({}))->isEmpty());
}

// Members are built in the order declared and destroyed in reverse. The updater needs the clock,
// and the helper needs the server's address, the updater and the list its reporter fills, so the
// helper must stay last.
class LaunchUpdateHelperTest : public ::testing::Test {
protected:
    FakeTime time;
    LoopbackHttp server;
    AppUpdater updater{"1.0.0", time};
    std::vector<Reported> reported;
    LaunchUpdateHelper helper{server.base(), [this](const QString& e, const QVariantMap& c) { reported.push_back({e, c}); },
                              &updater};
};

TEST_F(LaunchUpdateHelperTest, ChecksTheFeedAtLaunchAndReportsAnUpdate)
{
    // The answer has to be in place before init(), which sets off the request.
    server.serve("/macos/update.xml", {200, appcast({item("Tavrin 1.1.0", "1.1.0", "110")})});
    QSignalSpy available(&updater, &AppUpdater::updateAvailable);

    QCoro::waitFor(helper.init());
    EXPECT_EQ(updater.feedURL(), QUrl(server.url("/macos/update.xml")));
    EXPECT_EQ(updater.scheduledCheckInterval(), 3600);

    // init() may complete before the feed has been answered, so the signal marks the point where
    // the result can be read.
    ASSERT_TRUE(waitUntil([&] { return available.count() == 1; }));
    EXPECT_EQ(server.hits("/macos/update.xml"), 1);
    ASSERT_TRUE(updater.availableUpdate().has_value());
    EXPECT_EQ(updater.availableUpdate()->version, "1.1.0");
    EXPECT_TRUE(reported.empty());
}

// Counts the requests made through it, at the moment they are made.
class CountingNetwork final : public QNetworkAccessManager {
public:
    int requests = 0;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* body) override
    {
        // get(), post() and the other send calls all pass through this virtual method, so one
        // override sees every request.
        ++requests;
        return QNetworkAccessManager::createRequest(op, request, body);
    }
};

TEST_F(LaunchUpdateHelperTest, TheLaunchCheckWaitsForItsStarter)
{
    server.serve("/macos/update.xml", {200, appcast({item("Tavrin 1.1.0", "1.1.0", "110")})});
    CountingNetwork network;
    AppUpdater counted{"1.0.0", time, &network};
    QSignalSpy available(&counted, &AppUpdater::updateAvailable);
    std::function<void()> held;
    // The fourth argument is handed the launch check as a function. Storing it here instead of
    // running it lets the test choose the moment the request goes out.
    LaunchUpdateHelper deferred(server.base(), {}, &counted, [&held](std::function<void()> check) { held = std::move(check); });

    QCoro::waitFor(deferred.init());
    // The phase has set the feed and the schedule; the request waits, also once everything the
    // phase posted has run.
    EXPECT_EQ(counted.feedURL(), QUrl(server.url("/macos/update.xml")));
    EXPECT_EQ(counted.scheduledCheckInterval(), 3600);
    // Calling an empty std::function throws, so the test stops here if the helper never handed
    // over its check.
    ASSERT_TRUE(held);
    tavrin::testing::settle();
    // The two counters see different moments: the manager counts when a request is sent, the
    // server when it arrives. Zero hits alone could still mean that a request is on its way.
    EXPECT_EQ(network.requests, 0);
    EXPECT_EQ(server.hits("/macos/update.xml"), 0);

    held();
    // Read without waiting, so the starter's call has to send the request before it returns.
    EXPECT_EQ(network.requests, 1);
    ASSERT_TRUE(waitUntil([&] { return available.count() == 1; }));
    EXPECT_EQ(server.hits("/macos/update.xml"), 1);
}

TEST_F(LaunchUpdateHelperTest, ChecksAgainEveryHour)
{
    server.serve("/macos/update.xml", {200, appcast({item("Tavrin 1.0.0", "1.0.0", "100")})});
    // The feed offers just the running version, so updateAvailable would never come; checkFinished
    // is the signal to wait for.
    QSignalSpy finished(&updater, &AppUpdater::checkFinished);
    QCoro::waitFor(helper.init());
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_FALSE(updater.availableUpdate().has_value()) << "the running version is not an update";

    // The clock moves in milliseconds while the interval is in seconds. 3599'000 stops one second
    // short of 3600, and pending events are run so that a check that came too early could show in
    // the count. The next 1'000 reaches the hour.
    time.advance(3599'000);
    QCoreApplication::processEvents();
    EXPECT_EQ(server.hits("/macos/update.xml"), 1);
    time.advance(1'000);
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 2; }));
    EXPECT_EQ(finished.at(1).at(0).value<AppUpdater::CheckKind>(), AppUpdater::CheckKind::Background);
    // Another full hour brings a third check, so the schedule repeats and is not a single delay.
    // The three hits are the launch check and two hourly ones.
    time.advance(3600'000);
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 3; }));
    EXPECT_EQ(server.hits("/macos/update.xml"), 3);
}

TEST_F(LaunchUpdateHelperTest, AFailedLaunchCheckIsReportedWithItsContextAndGoesNoFurther)
{
    struct Case {
        const char* name;
        LoopbackHttp::Answer answer;
        const char* errorPart;
    };
    const std::vector<Case> cases{
        {"server error", {500, "oops"}, "HTTP 500"},
        {"not a feed", {200, "<html>maintenance</html>"}, "not an appcast"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rows use the same helper and updater, so the first report has to go before the next
        // init(), or the count of one below would fail.
        reported.clear();
        server.serve("/macos/update.xml", c.answer);
        QCoro::waitFor(helper.init()); // does not throw

        ASSERT_TRUE(waitUntil([&] { return !reported.empty(); }));
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_TRUE(reported[0].error.contains(c.errorPart)) << reported[0].error.toStdString();
        // The whole context sits under this single key; the address, environment and trace are
        // nested in its map.
        ASSERT_EQ(reported[0].context.keys(), QStringList{"mac_updater"});
        const QVariantMap ctx = reported[0].context["mac_updater"].toMap();
        EXPECT_EQ(ctx["feedURL"].toString(), server.url("/macos/update.xml"));
        EXPECT_EQ(ctx["environment"].toString(), "production");
        EXPECT_TRUE(ctx["trace"].toString().startsWith("LaunchUpdateHelper.launchUpdaterMac")) << ctx["trace"].toString().toStdString();
        EXPECT_TRUE(ctx["trace"].toString().contains(c.errorPart));
        // A failed launch check leaves the hourly schedule in place.
        EXPECT_EQ(updater.scheduledCheckInterval(), 3600);
    }
}

TEST_F(LaunchUpdateHelperTest, UnreachableFeedIsReported)
{
    // The empty path gives a bare host and port, to which the helper adds the feed path. The port
    // differs from run to run, so only the end of the address is compared below.
    LaunchUpdateHelper offline(LoopbackHttp::closedPortUrl(""), [this](const QString& e, const QVariantMap& c) {
        reported.push_back({e, c});
    }, &updater);
    QCoro::waitFor(offline.init());
    ASSERT_TRUE(waitUntil([&] { return !reported.empty(); }));
    EXPECT_TRUE(reported[0].context["mac_updater"].toMap()["feedURL"].toString().endsWith("/macos/update.xml"));
}

TEST_F(LaunchUpdateHelperTest, ScheduledAndUserChecksAreNotReported)
{
    server.serve("/macos/update.xml", {503, ""});
    QSignalSpy failed(&updater, &AppUpdater::checkFailed);
    QCoro::waitFor(helper.init());
    // Each failure is awaited before the next check starts. That fixes the order as launch,
    // scheduled, user, and makes index 2 the user's check.
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    time.advance(3600'000);
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 2; }));
    helper.checkForUpdate();
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 3; }));
    EXPECT_EQ(failed.at(2).at(0).value<AppUpdater::CheckKind>(), AppUpdater::CheckKind::Foreground);
    // Three checks failed, but only the launch check reached the reporter.
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(LaunchUpdateHelperTest, UserCheckBeforeLaunchFindsTheFeed)
{
    server.serve("/macos/update.xml", {200, appcast({item("Tavrin 2.0.0", "2.0.0", "200")})});
    QSignalSpy available(&updater, &AppUpdater::updateAvailable);
    // init() has not run, so the helper has to give the updater its feed address on this path as
    // well.
    helper.checkForUpdate();
    ASSERT_TRUE(waitUntil([&] { return available.count() == 1; }));
    EXPECT_EQ(available.at(0).at(0).value<AppUpdate>().version, "2.0.0");
}

TEST_F(LaunchUpdateHelperTest, HostMenuItemChecksNowThroughTheBridge)
{
    server.serve("/macos/update.xml", {200, appcast({item("Tavrin 1.0.1", "1.0.1", "101")})});
    QSignalSpy available(&updater, &AppUpdater::updateAvailable);
    HostBridge bridge;
    std::vector<UpdateCheckOutcome> shown;
    // Puts a function into the bridge, which the host's menu item then calls; the outcome arrives
    // through the last argument.
    installHostUpdateCheck(bridge, server.base(), &updater, [&](const UpdateCheckOutcome& o) { shown.push_back(o); });
    ASSERT_TRUE(bridge.onCheckForUpdates);

    bridge.onCheckForUpdates();
    ASSERT_TRUE(waitUntil([&] { return available.count() == 1; }));
    EXPECT_EQ(server.hits("/macos/update.xml"), 1);
    // The signal and the outcome callback are awaited separately, so the test relies on no order
    // between them.
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 1; }));
    EXPECT_EQ(shown[0].kind, UpdateCheckOutcome::Kind::updateAvailable);
    EXPECT_EQ(shown[0].version, "1.0.1");
    EXPECT_TRUE(reported.empty());
}

TEST(LaunchUpdateHelper, RefusesAFeedThatIsNotHttps)
{
    FakeTime time;
    AppUpdater updater("1.0.0", time);
    int reports = 0;
    // One host is plain http away from loopback, one is on loopback with the wrong scheme, and one
    // has no scheme at all.
    for (const char* host : {"http://central.example.com", "ftp://127.0.0.1", "central.example.com"}) {
        SCOPED_TRACE(host);
        LaunchUpdateHelper helper(host, [&](const QString&, const QVariantMap&) { ++reports; }, &updater);
        // The refusal reaches whoever awaits init() as an exception and is not sent to the
        // reporter, which is why the count stays at zero. The feed and the interval must still be
        // unset afterwards.
        EXPECT_TRUE(tavrin::testing::throwsWhenAwaited<std::invalid_argument>(helper.init()));
        EXPECT_TRUE(updater.feedURL().isEmpty());
        EXPECT_EQ(updater.scheduledCheckInterval(), 0);
    }
    EXPECT_EQ(reports, 0);

    LaunchUpdateHelper https("https://central.example.com/", {}, &updater);
    // The base ends in a slash and the result still has a single one before "macos". The address
    // can be read without init().
    EXPECT_EQ(https.feedURL(), QUrl("https://central.example.com/macos/update.xml"));
}

TEST_F(LaunchUpdateHelperTest, EveryFailedScheduledCheckIsReportedOnce)
{
    FailureWarnings warnings;
    server.serve("/macos/update.xml", {503, ""});
    QSignalSpy failed(&updater, &AppUpdater::checkFailed);

    // The launch check: with its context, and not as a warning as well.
    QCoro::waitFor(helper.init());
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(warnings.count(), 0);

    // The hourly check: nobody hears it, so it is the one warning.
    time.advance(3600'000);
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 2; }));
    // The report count stays at one while the warnings go from zero to one, so each failure lands
    // in exactly one of the two places.
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(warnings.count(), 1);
}

TEST_F(LaunchUpdateHelperTest, AUserCheckShowsItsOutcome)
{
    struct Case {
        const char* name;
        LoopbackHttp::Answer answer;
        UpdateCheckOutcome expected;
        int warnings;
    };
    // An expected outcome reads kind, version, running version, error. The version is the newest
    // release when there is an update (2.0.0, not 1.1.0), the running one when nothing is newer,
    // and empty on failure.
    const std::vector<Case> cases{
        {"newer release", {200, appcast({item("Tavrin 1.1.0", "1.1.0", "110"), item("Tavrin 2.0.0", "2.0.0", "200")})},
         {UpdateCheckOutcome::Kind::updateAvailable, "2.0.0", "1.0.0", {}}, 0},
        {"nothing newer", {200, appcast({item("Tavrin 1.0.0", "1.0.0", "100"), item("Tavrin 0.9.0", "0.9.0", "90")})},
         {UpdateCheckOutcome::Kind::upToDate, "1.0.0", "1.0.0", {}}, 0},
        {"server error", {500, "oops"}, {UpdateCheckOutcome::Kind::failed, {}, "1.0.0", "Update check failed: HTTP 500"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, which empties the list; otherwise a warning from one row would
        // count in the next.
        FailureWarnings warnings;
        server.serve("/macos/update.xml", c.answer);
        std::vector<UpdateCheckOutcome> shown;
        helper.checkForUpdate([&](const UpdateCheckOutcome& o) { shown.push_back(o); });
        ASSERT_TRUE(waitUntil([&] { return !shown.empty(); }));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.expected) << shown[0].version.toStdString() << " " << shown[0].error.toStdString();
        EXPECT_EQ(warnings.count(), c.warnings);
    }
    EXPECT_TRUE(reported.empty()); // a user check goes to the user, not to the launch reporter
}

TEST(UpdateCheckOutcome, EachOutcomeReadsInBothLanguages)
{
    using Kind = UpdateCheckOutcome::Kind;
    struct Case {
        UpdateCheckOutcome outcome;
        const char* en;
        const char* ar;
    };
    // The first row has different offered and running versions, so a sentence that mixed them up
    // would fail. The last row carries "HTTP 500", yet neither sentence shows it: the technical
    // error is not part of what a user reads.
    const std::vector<Case> cases{
        {{Kind::updateAvailable, "2.0.0", "1.4.1", {}}, "Tavrin 2.0.0 is available. You have version 1.4.1.",
         "الإصدار 2.0.0 من Tavrin متاح. لديك الإصدار 1.4.1."},
        {{Kind::upToDate, "1.4.1", "1.4.1", {}}, "You're up to date. Tavrin 1.4.1 is the newest version available.",
         "لديك أحدث إصدار. Tavrin 1.4.1 هو أحدث إصدار متاح."},
        {{Kind::failed, {}, "1.4.1", "Update check failed: HTTP 500"}, "Could not check for updates. Please try again later.",
         "تعذّر التحقق من وجود تحديثات. يرجى المحاولة لاحقاً."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.en);
        const L10nText text = updateCheckMessage(c.outcome);
        EXPECT_EQ(text.resolve("en"), QString::fromUtf8(c.en));
        EXPECT_EQ(text.resolve("ar"), QString::fromUtf8(c.ar));
    }
}
