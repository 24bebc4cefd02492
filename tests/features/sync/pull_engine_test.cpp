// The change-feed pull and realtime changes.
#include "features/sync/application/pull_engine.h"
#include "sync_test_support.h"

using namespace tavrin;
using namespace tavrin::sync;
using namespace tavrin::sync::testing;
using Fault = SyncGatewayBackend::Fault;

namespace {

// Empty when no cursor is stored, which WithoutACursorNothingIsAsked shows to be a state of its
// own and not a start from zero.
std::optional<QString> cursor(SyncFixture& f) { return *runTask(f.db->syncDao().getLastCursor()); }

// A pull asks nothing without a cursor, so tests of the feed call this first. The tests start at
// 100 and the changes they add are numbered from 101.
void seedCursor(SyncFixture& f, const QString& c) { ASSERT_TRUE(runTask(f.db->syncDao().updateCursor(c))); }

// The extra text goes in before the closing brace and must bring its own leading comma. A "name"
// in it comes second in the object, and Qt's parser keeps the later of two equal keys, so it
// replaces "Item n".
QJsonObject item(int id, const char* extra = "")
{
    return obj((QByteArray("{\"id\":") + QByteArray::number(id) + ",\"name\":\"Item " + QByteArray::number(id) + "\"" + extra + "}").constData());
}

} // namespace

// The check is on the gateway's recorded calls, so it proves that no request went out, not merely
// that nothing was stored.
TEST(PullEngine, WithoutACursorNothingIsAsked)
{
    SyncFixture f;
    runTask(f.engine->triggerPull());
    EXPECT_TRUE(f.gateway->calls.isEmpty());
}

// Four changes after cursor 100 carry the ids 101 to 104. They cover an update of a stored item, a
// new item, a customer and a session, all in one pull.
TEST(PullEngine, AppliesPagesAndMovesTheCursorPastEachOne)
{
    SyncFixture f;
    seedCursor(f, QStringLiteral("100"));
    f.exec(QStringLiteral("INSERT INTO categories (id, name) VALUES (3, '{}'), (9, '{}'), (4, '{}')"));
    f.exec(QStringLiteral("INSERT INTO items (id, name, minimum_quantity) VALUES (1, 'Old', 7)"));
    // An old link that the change does not list, so it has to disappear when the links become 3
    // and 9.
    f.exec(QStringLiteral("INSERT INTO category_items (category_id, item_id) VALUES (4, 1)"));
    f.gateway->addChange("items", item(1, R"(,"categories":[{"id":3},{"id":9}],"quantity":12,"name":{"en":"Tea","ar":"شاي"})"));
    f.gateway->addChange("items", item(2, R"(,"is_deleted":"1")"));
    f.gateway->addChange("customers", obj(R"({"id":42,"full_name":"Sara"})"));
    f.gateway->addChange("pos", obj(R"({"id":3,"status":"open","opened_at":"2026-01-15T08:00:00","token":"PAT-3"})"));
    runTask(f.engine->triggerPull());

    EXPECT_EQ(cursor(f), QStringLiteral("104"));
    EXPECT_EQ(f.count("category_items", "item_id = 1"), 2);
    EXPECT_EQ(f.count("category_items", "item_id = 1 AND category_id = 4"), 0) << "links are replaced";
    // The quantity comes from the feed, while the minimum quantity, which the record does not
    // mention, keeps its stored 7.
    EXPECT_EQ(f.count("items", "id = 1 AND quantity = 12 AND minimum_quantity = 7"), 1);
    EXPECT_EQ(f.count("items", "id = 1 AND name LIKE '%\"en\":\"Tea\"%'"), 1);
    EXPECT_EQ(f.count("items", "id = 2 AND deleted_at IS NULL"), 1) << "\"1\" as text is no deletion";
    // A customer without a global_id gets its id as text, and a missing phone number becomes empty
    // text.
    EXPECT_EQ(f.count("customers", "id = 42 AND global_id = '42' AND phone_number = ''"), 1);
    const auto session = runTask(f.db->sessionDao().getActiveSession());
    ASSERT_TRUE(session && *session);
    // The DAO hands the token back readable although the column does not hold it in that form, so
    // code that needs the token must go through the DAO.
    EXPECT_EQ((*session)->personalAccessToken, QStringLiteral("PAT-3"));
    EXPECT_EQ(f.count("pos_sessions", "personal_access_token = 'PAT-3'"), 0) << "the token is never stored in clear";
}

TEST(PullEngine, DeletionsAndSkippedRecords)
{
    SyncFixture f;
    seedCursor(f, QStringLiteral("100"));
    f.exec(QStringLiteral("INSERT INTO items (id, name) VALUES (1, 'A')"));
    f.exec(QStringLiteral("INSERT INTO category_items (category_id, item_id) VALUES (5, 1)"));
    // A number 1 counts as a deletion, unlike the text "1" in the test before.
    f.gateway->addChange("items", item(1, R"(,"is_deleted":1)"));
    f.gateway->addChange("items", obj(R"({"id":8})"));                 // no name: skipped
    f.gateway->addChange("items", item(9, R"(,"price":"cheap")"));     // not a number: skipped
    f.gateway->addChange("items", item(10));
    runTask(f.engine->triggerPull());
    EXPECT_EQ(f.count("items", "id = 1 AND deleted_at IS NOT NULL"), 1);
    EXPECT_EQ(f.count("category_items", "item_id = 1"), 1) << "a deleted item keeps its links";
    EXPECT_EQ(f.count("items", "id IN (8, 9)"), 0);
    EXPECT_EQ(f.count("items", "id = 10"), 1);
    // Items 8 and 9 are the two skipped ones. Each is dropped alone; item 10, later in the same
    // page, is still stored.
    EXPECT_EQ(f.engine->pullEngine().skippedRecords(), 2);
    EXPECT_EQ(cursor(f), QStringLiteral("104")) << "the cursor moves past records it could not apply";
}

// The changes of one page must take effect in feed order. Handling all updates first and then all
// deletions would leave item 6 deleted; the other way round would revive item 5.
TEST(PullEngine, TheLastChangeOfAnItemInOnePageWins)
{
    SyncFixture f;
    seedCursor(f, QStringLiteral("100"));
    f.exec(QStringLiteral("INSERT INTO items (id, name) VALUES (5, 'Old five'), (6, 'Old six')"));
    // Item 6 is already deleted before the pull, so the final update has to clear an old mark as
    // well as the one from this page.
    f.exec(QStringLiteral("UPDATE items SET deleted_at = '2026-01-14T10:00:00' WHERE id = 6"));
    f.gateway->addChange("items", item(5, R"(,"price":9)"));      // update 5, then delete it
    f.gateway->addChange("items", item(5, R"(,"is_deleted":true)"));
    f.gateway->addChange("items", item(6, R"(,"is_deleted":true)")); // delete 6, then bring it back
    f.gateway->addChange("items", item(6, R"(,"price":4)"));
    f.gateway->addChange("items", item(7, R"(,"price":1)"));      // two updates of 7: the later price
    f.gateway->addChange("items", item(7, R"(,"price":2)"));
    runTask(f.engine->triggerPull());
    EXPECT_EQ(f.count("items", "id = 5 AND deleted_at IS NOT NULL"), 1) << "a deletion after an update deletes";
    EXPECT_EQ(f.count("items", "id = 6 AND deleted_at IS NULL AND price = 4"), 1) << "an update after a deletion revives";
    EXPECT_EQ(f.count("items", "id = 7 AND price = 2"), 1);
    // Superseded changes count too: six changes after 100 end at 106.
    EXPECT_EQ(cursor(f), QStringLiteral("106"));
}

// Each page is stored together with its cursor, so a pull that breaks off can go on from the last
// good page without losing or repeating any.
TEST(PullEngine, AFailingPageKeepsWhatEarlierPagesStored)
{
    SyncFixture f;
    seedCursor(f, QStringLiteral("100"));
    // The changes get the ids 101 to 2600, which makes pages ending at 1100, 2100 and 2600.
    for (int i = 1; i <= 2500; ++i)
        f.gateway->addChange("items", item(i));
    // The third read fails with a 500, the next pull's first read is malformed, then it answers.
    auto state = f.gateway;
    int reads = 0;
    // The counter spans all three pulls: the first makes reads 1 to 3, the second only read 4 and
    // the third read 5.
    f.backend.replaceRoute("POST", f.gateway->pullPath, [state, &reads](const tavrin::testing::RecordedRequest& r) {
        ++reads;
        if (reads == 3)
            return tavrin::testing::FakeResponse::json(obj(R"({"message":"down"})"), 500);
        if (reads == 4)
            return tavrin::testing::FakeResponse::text("{oops", 200, "application/json");
        const QString q = r.json().value("query").toString();
        const qint64 after = QUrlQuery(q.mid(q.indexOf('?') + 1)).queryItemValue("last_sync_id").toLongLong();
        QJsonArray items;
        qint64 last = after;
        for (const auto& c : state->changes)
            if (c.syncId > after && items.size() < 1000) {
                items.append(c.record);
                // Advances only for records taken into the page, so it stays on the last one sent
                // when the 1000 limit cuts the page off.
                last = c.syncId;
            }
        const bool more = last < state->latestSyncId;
        return tavrin::testing::FakeResponse::json(QJsonObject{
            {"data", QJsonObject{{"items", items}}}, {"has_more", more}, {"last_sync_id", QString::number(last)}});
    });
    runTask(f.engine->triggerPull());
    EXPECT_EQ(cursor(f), QStringLiteral("2100"));
    // Pages 1 and 2 hold 1000 items each; the failure of the third read does not undo them.
    EXPECT_EQ(f.count("items"), 2000);
    runTask(f.engine->triggerPull());
    EXPECT_EQ(cursor(f), QStringLiteral("2100")) << "a malformed page stores nothing";
    runTask(f.engine->triggerPull());
    // The third pull starts at 2100 and needs one page of 500, whose has_more is false.
    EXPECT_EQ(cursor(f), QStringLiteral("2600"));
    EXPECT_EQ(f.count("items"), 2500);
}

TEST(PullEngine, ErrorPagesEmptyPagesAndPagesWithoutACursor)
{
    SyncFixture f;
    seedCursor(f, QStringLiteral("100"));
    // Served strictly in this order: the first pull takes the error, the second the empty page and
    // the third both remaining ones.
    QList<QJsonObject> pages{obj(R"({"status":"error","type":"auth","message":"no"})"),
                             obj(R"({"data":{"items":[],"customers":[],"pos":[]},"has_more":true,"last_sync_id":150})"),
                             obj(R"({"data":{"items":[{"id":1,"name":"A"}]},"has_more":true})"),
                             obj(R"({"data":{"items":[{"id":2,"name":"B"}]},"has_more":false,"last_sync_id":"160"})")};
    QStringList queries;
    f.backend.replaceRoute("POST", f.gateway->pullPath, [&](const tavrin::testing::RecordedRequest& r) {
        queries << r.json().value("query").toString();
        // takeFirst needs a page to be left, so the number of reads matters; the size checks below
        // pin it at two and then four.
        return tavrin::testing::FakeResponse::json(pages.takeFirst());
    });
    runTask(f.engine->triggerPull());
    // The answer is valid JSON but reports an error, so the cursor stays where it was.
    EXPECT_EQ(cursor(f), QStringLiteral("100"));
    runTask(f.engine->triggerPull());
    EXPECT_EQ(cursor(f), QStringLiteral("150")) << "an empty page stores its id and ends the pull";
    // The empty page says has_more, yet no further read follows; otherwise a server repeating such
    // pages could keep the pull running.
    EXPECT_EQ(queries.size(), 2);
    runTask(f.engine->triggerPull());
    EXPECT_EQ(queries.size(), 4);
    EXPECT_EQ(queries[3], QStringLiteral("/sync?limit=1000")) << "a page without last_sync_id: the next read carries none";
    EXPECT_EQ(cursor(f), QStringLiteral("160"));
}

TEST(PullEngine, RealtimeChanges)
{
    SyncFixture f;
    f.exec(QStringLiteral("INSERT INTO items (id, name, quantity) VALUES (5, 'A', 1)"));
    f.exec(QStringLiteral("INSERT INTO categories (id, name) VALUES (2, '{}')"));
    f.exec(QStringLiteral("INSERT INTO category_items (category_id, item_id) VALUES (2, 5)"));
    auto& pull = f.engine->pullEngine();
    auto apply = [&](const char* type, const char* op, qint64 id, std::optional<QJsonObject> data) {
        return runTask(pull.applyRealtimeChange(ChangeEntry{QLatin1String(type), QLatin1String(op), id, data, QStringLiteral("2026-01-15T09:00:00Z")}));
    };
    // The fraction is cut off, not rounded: 5.9 becomes 5.
    ASSERT_TRUE(apply("item_quantity", "updated", 5, obj(R"({"item_id":5,"quantity":5.9})")));
    EXPECT_EQ(f.count("items", "id = 5 AND quantity = 5"), 1);
    // Without a quantity there is nothing to set. The change still succeeds and the 5 stays.
    ASSERT_TRUE(apply("item_quantity", "updated", 0, obj(R"({"id":5})")));
    EXPECT_EQ(f.count("items", "id = 5 AND quantity = 5"), 1);
    ASSERT_TRUE(apply("item", "deleted", 5, std::nullopt));
    EXPECT_EQ(f.count("category_items", "item_id = 5"), 1);
    // Deleting a category removes its row and its links, while the deleted item above only got
    // marked and kept its link.
    ASSERT_TRUE(apply("category", "deleted", 2, std::nullopt));
    EXPECT_EQ(f.count("category_items"), 0);
    EXPECT_EQ(f.count("categories"), 0);
    // Order 77 was not stored before, so an "updated" change also has to insert.
    ASSERT_TRUE(apply("order", "updated", 77, obj(R"({"id":77,"status":"ready","send_to_pos":1})")));
    EXPECT_EQ(f.count("orders", "id = 77 AND send_to_pos = 1"), 1);
    // A page skips a record it cannot read and goes on; a single realtime change reports the
    // failure to its caller.
    EXPECT_FALSE(apply("order", "updated", 78, obj(R"({"id":78})"))) << "a record without status fails the change";
    // An unknown type is accepted and ignored, so a kind of change this till does not know raises
    // no error.
    ASSERT_TRUE(apply("mystery", "updated", 1, obj(R"({"id":1})")));
}

// The uuid ties a row to its local identity, so a record that leaves it out must not blank it or
// replace it with a random one. This has to hold for the feed and for realtime changes alike.
TEST(PullEngine, ARecordWithoutUuidKeepsTheStoredOne)
{
    SyncFixture f;
    seedCursor(f, QStringLiteral("100"));
    f.exec(QStringLiteral("INSERT INTO customers (id, uuid, global_id, full_name, phone_number) VALUES (42, 'u-42', 'G', 'A', '1'), "
                          "(43, 'u-43', 'G', 'B', '2')"));
    f.exec(QStringLiteral("INSERT INTO orders (id, uuid, status) VALUES (7, 'o-7', 'new')"));
    f.gateway->addChange("customers", obj(R"({"id":42,"full_name":"Sara"})"));
    f.gateway->addChange("customers", obj(R"({"id":43,"full_name":"Huda","uuid":"u-new"})"));
    f.gateway->addChange("customers", obj(R"({"id":44,"full_name":"Noor"})"));
    runTask(f.engine->triggerPull());
    EXPECT_EQ(f.count("customers", "id = 42 AND uuid = 'u-42' AND full_name = 'Sara'"), 1) << "updated, its uuid kept";
    EXPECT_EQ(f.count("customers", "id = 43 AND uuid = 'u-new'"), 1) << "a uuid the server sends is taken";
    // 36 characters is the length of a UUID written with hyphens and without braces.
    EXPECT_EQ(f.count("customers", "id = 44 AND length(uuid) = 36"), 1) << "a new row gets a fresh one";

    auto& pull = f.engine->pullEngine();
    const auto change = [&](const char* type, qint64 id, const char* json) {
        return runTask(pull.applyRealtimeChange(ChangeEntry{QLatin1String(type), QStringLiteral("updated"), id, obj(json),
                                                            QStringLiteral("2026-01-15T09:00:00Z")}));
    };
    ASSERT_TRUE(change("order", 7, R"({"id":7,"status":"completed"})"));
    EXPECT_EQ(f.count("orders", "id = 7 AND uuid = 'o-7' AND status = 'completed'"), 1);
    ASSERT_TRUE(change("customer", 43, R"({"id":43,"full_name":"Huda B"})"));
    // The uuid kept here is the one the feed brought, not the one first stored, so both paths work
    // on the same row.
    EXPECT_EQ(f.count("customers", "id = 43 AND uuid = 'u-new' AND full_name = 'Huda B'"), 1);
}
