// The bootstrap of categories, items and customers with resumable cursors.
#include "core/logging/dev_log.h"
#include "features/sync/application/bootstrap_engine.h"
#include "sync_test_support.h"

using namespace tavrin;
using namespace tavrin::sync;
using namespace tavrin::sync::testing;
using Fault = SyncGatewayBackend::Fault;

namespace {

// Ids are spaced apart so a row can be traced to its loop index: categories count from 1, items
// from 1001, customers from 501. The calls append, so a test fills a fresh gateway once.
void fill(SyncGatewayBackend& g, int categories, int items, int customers)
{
    for (int i = 1; i <= categories; ++i)
        g.categories.append(QJsonObject{{"id", i}, {"name", QJsonObject{{"en", QStringLiteral("C%1").arg(i)}}}});
    // Each item links to one category, chosen round robin: with 3 categories, item 1007 (i = 7)
    // gets 1 + 7 % 3 = 2. The qMax keeps the modulo from dividing by zero when no categories are
    // asked for; the items then name category 1, which the gateway doesn't list.
    for (int i = 1; i <= items; ++i)
        g.items.append(QJsonObject{{"id", 1000 + i}, {"name", QStringLiteral("I%1").arg(i)}, {"quantity", i},
                                   {"categories", QJsonArray{QJsonObject{{"id", 1 + i % qMax(1, categories)}}}}});
    for (int i = 1; i <= customers; ++i)
        g.customers.append(QJsonObject{{"id", 500 + i}, {"global_id", QStringLiteral("G%1").arg(i)},
                                       {"full_name", QStringLiteral("N%1").arg(i)}, {"phone_number", QStringLiteral("05%1").arg(i)}});
}

// The default predicate never cancels. The outcome comes back wrapped in a Result, so callers
// check it before dereferencing; a failed run holds an error and no Outcome.
Result<BootstrapEngine::Outcome> runBootstrap(SyncFixture& f, std::function<bool()> cancelled = [] { return false; })
{
    return runTask(f.engine->bootstrapEngine().run(std::move(cancelled)));
}

} // namespace

TEST(BootstrapEngine, DownloadsEveryDatasetInPagesAndSeedsTheCursorFromTheStart)
{
    SyncFixture f;
    fill(*f.gateway, 3, 250, 2);
    f.gateway->latestSyncId = 500;
    const auto outcome = runBootstrap(f);
    ASSERT_TRUE(outcome) << failureText(outcome.error()).toStdString();
    EXPECT_EQ(*outcome, BootstrapEngine::Outcome::ran);
    EXPECT_EQ(f.count("categories"), 3);
    EXPECT_EQ(f.count("items"), 250);
    // Item 1007 was built with i = 7, so a matching quantity shows that fields stay with their own
    // record.
    EXPECT_EQ(f.count("items", "id = 1007 AND quantity = 7"), 1);
    EXPECT_EQ(f.count("category_items"), 250);
    EXPECT_EQ(f.count("customers"), 2);
    // The stored cursor is the gateway's latestSyncId, a different thing from the "c:100" page
    // cursors used within a dataset.
    EXPECT_EQ(*runTask(f.db->syncDao().getLastCursor()), QStringLiteral("500"));
    EXPECT_EQ(*runTask(f.db->syncDao().getBootstrapPhase()), QStringLiteral("completed"));
    EXPECT_EQ(f.count("dataset_sync_progress", "dataset_name = 'items' AND downloaded_records = 250 AND total_records = 250 AND is_complete = 1"), 1);

    const auto items = f.gateway->callsTo(QStringLiteral("/items"));
    // 250 items at 100 per page take three requests: one without a cursor, then c:100 and c:200.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].query.queryItemValue("per_page"), QStringLiteral("100"));
    EXPECT_FALSE(items[0].query.hasQueryItem("sync-tables")) << "only the bootstrap's first request names the tables";
    EXPECT_EQ(items[1].query.queryItemValue("cursor", QUrl::FullyDecoded), QStringLiteral("c:100"));
    const auto first = f.gateway->callsTo(QStringLiteral("/categories")).first();
    EXPECT_EQ(first.query.queryItemValue("sync-tables", QUrl::FullyDecoded), QStringLiteral(R"(["categories","items","customers"])"));
    EXPECT_EQ(first.query.queryItemValue("per_page"), QStringLiteral("1000"));

    // The first run left the phase at "completed", so a second run on the same database reports
    // that instead of ran.
    const auto again = runBootstrap(f);
    EXPECT_EQ(*again, BootstrapEngine::Outcome::alreadyComplete);
}

TEST(BootstrapEngine, AFailedItemsPageResumesAtItsCursor)
{
    SyncFixture f;
    fill(*f.gateway, 2, 250, 1);
    f.gateway->latestSyncId = 500;
    // Faults are used up one per request to the path: the first items page succeeds and the second
    // fails, leaving exactly 100 items stored.
    f.gateway->faults[QStringLiteral("/items")] = {Fault::none, Fault::serverError};
    EXPECT_FALSE(runBootstrap(f));
    EXPECT_EQ(*runTask(f.db->syncDao().getBootstrapPhase()), QStringLiteral("in_progress"));
    EXPECT_EQ(f.count("items"), 100);
    // The sync cursor stays unset while the bootstrap is unfinished, although the gateway has
    // already answered with sync id 500.
    EXPECT_FALSE(*runTask(f.db->syncDao().getLastCursor()));

    // A restart: a new engine, so nothing is remembered but the stored progress.
    f.gateway->latestSyncId = 640;
    // Forgetting the first run's requests lets the checks below count those of the resumed run
    // alone.
    f.gateway->calls.clear();
    f.openDatabase();
    const auto resumed = runBootstrap(f);
    ASSERT_TRUE(resumed) << failureText(resumed.error()).toStdString();
    EXPECT_TRUE(f.gateway->callsTo(QStringLiteral("/categories")).isEmpty()) << "a complete dataset is skipped";
    const auto items = f.gateway->callsTo(QStringLiteral("/items"));
    // The 150 items still to come need two pages, c:100 and c:200; starting over would have taken
    // three.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].query.queryItemValue("cursor", QUrl::FullyDecoded), QStringLiteral("c:100"));
    EXPECT_FALSE(items[0].query.hasQueryItem("sync-tables"));
    EXPECT_EQ(f.count("items"), 250);
    // The progress count carries on from the stored 100 rather than restarting, so it ends at the
    // full 250.
    EXPECT_EQ(f.count("dataset_sync_progress", "dataset_name = 'items' AND downloaded_records = 250"), 1);
    EXPECT_EQ(*runTask(f.db->syncDao().getLastCursor()), QStringLiteral("640"));
}

TEST(BootstrapEngine, BadPagesEndTheRun)
{
    // Each case gives the path to break, the faults for its requests in order, and a text the
    // failure must contain. The first page claims more data but gives no cursor to fetch it with,
    // so the run can't go on.
    const std::tuple<const char*, QList<Fault>, const char*> cases[] = {
        {"/categories", {Fault::hasMoreWithoutCursor}, "cursor"},
        {"/items", {Fault::malformedJson}, ""},
        {"/customers", {Fault::serverError}, ""},
    };
    for (const auto& [path, faults, text] : cases) {
        // A new fixture per case keeps stored progress and leftover faults from reaching the next
        // one.
        SyncFixture f;
        fill(*f.gateway, 2, 5, 2);
        f.gateway->faults[QLatin1String(path)] = faults;
        const auto outcome = runBootstrap(f);
        ASSERT_FALSE(outcome) << path;
        EXPECT_TRUE(failureText(outcome.error()).contains(QLatin1String(text))) << failureText(outcome.error()).toStdString();
        EXPECT_EQ(f.gateway->callsTo(QLatin1String(path)).size(), 1) << path << ": never asks again in the same run";
    }
}

TEST(BootstrapEngine, AFailedRunWritesItsErrorAndTraceOnTheDevelopmentChannelOnly)
{
    for (const bool on : {true, false}) {
        SyncFixture f;
        fill(*f.gateway, 1, 3, 1);
        f.gateway->faults[QStringLiteral("/items")] = {Fault::serverError};
        QStringList lines;
        // The sink is shared by the whole process and captures the local list by reference, so it
        // has to be removed before lines goes out of scope.
        DevLog::setSink([&](const QString& ch, const QString& line, const auto&, const auto&) { lines << ch + '|' + line; });
        const bool was = DevLog::enabled;
        DevLog::enabled = on;
        const auto outcome = runBootstrap(f);
        // Both globals are put back before the first ASSERT, because a failing ASSERT returns from
        // the test at once and would leave them changed for later tests.
        DevLog::enabled = was;
        DevLog::setSink({});
        ASSERT_FALSE(outcome);
        if (!on) {
            EXPECT_EQ(lines, QStringList()) << "silent unless development logging is on";
            continue;
        }
        const qsizetype failed = lines.indexOf("bootstrap|[Bootstrap] ✗ Bootstrap FAILED: " + failureText(outcome.error()));
        // Without this check a missing line would give -1, and failed + 1 would then quietly look
        // at the first entry.
        ASSERT_GE(failed, 0) << lines.join('\n').toStdString();
        EXPECT_EQ(lines.value(failed + 1),
                  QStringLiteral("bootstrap|[Bootstrap] stacktrace: BootstrapEngine::download(\"items\")\nBootstrapEngine::run()"));
    }
}

TEST(BootstrapEngine, RecordsAndEnvelopesThatFail)
{
    // Each answer is paired with a text its failure must contain. In the second, record 1 is valid
    // and record 2 has no name, which shows that one bad record rejects the whole page. In the
    // last, the sync id is a string where a number is expected.
    const std::pair<const char*, const char*> pages[] = {
        {R"({"status":"error"})", "Bootstrap API error (unknown): Unknown error"},
        {R"({"data":{"items":[{"id":1,"name":"A"},{"id":2}],"pagination":{}}})", "name"},
        {R"({"data":{"items":{}}})", "not a list"},
        {R"({"latest_sync_id":"9","data":{}})", "latest_sync_id"},
    };
    for (const auto& [page, text] : pages) {
        SyncFixture f;
        const QJsonObject answer = obj(page);
        // The handler replaces the pull route for all datasets and tells them apart by the path at
        // the start of the body's "query" field. It holds its own copy of the answer, as the
        // fixture outlives the local one.
        f.backend.replaceRoute("POST", f.gateway->pullPath, [answer](const tavrin::testing::RecordedRequest& r) {
            if (r.json().value("query").toString().startsWith(QLatin1String("/items")))
                return tavrin::testing::FakeResponse::json(answer);
            return tavrin::testing::FakeResponse::json(obj(R"({"data":{"categories":[],"customers":[]}})"));
        });
        const auto outcome = runBootstrap(f);
        ASSERT_FALSE(outcome) << page;
        EXPECT_TRUE(failureText(outcome.error()).contains(QLatin1String(text))) << failureText(outcome.error()).toStdString();
        EXPECT_EQ(f.count("items"), 0) << "a failing page writes none of its records";
    }
}

TEST(BootstrapEngine, EmptyAnswersCompleteAndACancellationKeepsTheStoredPage)
{
    SyncFixture f;
    f.backend.replaceRoute("POST", f.gateway->pullPath, [](const tavrin::testing::RecordedRequest&) {
        return tavrin::testing::FakeResponse::json(QJsonObject{});
    });
    ASSERT_EQ(*runBootstrap(f), BootstrapEngine::Outcome::ran);
    EXPECT_FALSE(*runTask(f.db->syncDao().getLastCursor())) << "no sync id ever came: no cursor";
    // An answer without data counts as an empty last page, so all three datasets are marked
    // complete with zero records.
    EXPECT_EQ(f.count("dataset_sync_progress", "is_complete = 1 AND downloaded_records = 0"), 3);

    SyncFixture g;
    fill(*g.gateway, 1, 150, 0);
    auto state = g.gateway;
    // Cancelled once the first items page has been asked for: the answer on its way is still written.
    const auto outcome = runTask(g.engine->bootstrapEngine().run([&] { return !state->callsTo("/items").isEmpty(); }));
    // Cancelling is a successful result with its own outcome, not a failure.
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, BootstrapEngine::Outcome::cancelled);
    // The first 100 of 150 items are recorded together with the cursor of the next page, which is
    // what a later run needs to resume.
    EXPECT_EQ(g.count("dataset_sync_progress", "dataset_name = 'items' AND downloaded_records = 100 AND last_cursor = 'c:100'"), 1);
}
