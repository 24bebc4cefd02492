/*
 * Exercises the database layer against real SQLite files in temporary directories. Fixture tests
 * hand work to db through run, transaction or a DAO, await the answer and read the effect back
 * with helpers such as rows and count. The file is opened by the first statement, not by the
 * constructor, so several tests drop db, prepare a file by hand and then call open. The tests
 * without the fixture cover ownership through the service locator, the conversion of stored
 * values, and the rules of row and companion classes.
 */
#include "database_test_support.h"
#include "support/fake_time.h"

#include "core/components/database/database_registration.h"
#include "core/di/service_locator.h"
#include "core/di/shared_scope.h"

#include <QFile>
#include <QTimeZone>
#include <QThread>
#include <QTimer>
#include <QFileInfo>

#include <atomic>

#include <cmath>

#include <SQLiteCpp/Database.h>

#include <limits>

namespace tavrin::db::testing {
namespace {

using AppDatabaseTest = DatabaseTest;

TEST_F(AppDatabaseTest, FirstQueryCreatesTheFileWithEveryTableAtVersion29)
{
    EXPECT_FALSE(QFile::exists(db->filePath())); // nothing opened before the first statement
    // Sorting by rowid lists a new file's tables in the order they were created, so the expected
    // list pins that order as well as the names. The name filter hides SQLite's own tables, such
    // as the one AUTOINCREMENT adds.
    const auto tables = rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    QStringList names;
    for (const auto& r : tables)
        names << readText(r.value(QStringLiteral("name")));
    EXPECT_EQ(names, (QStringList{"tenant", "location", "user", "categories", "items", "category_items", "customers", "pos_sessions",
                                  "orders", "order_tenders", "order_items", "outbox_ops", "sync_state", "bootstrap_state",
                                  "dataset_sync_progress", "id_map"}));
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("db.sqlite"))));
    // The version and the WAL mode are stored in the file, but the busy time-out belongs to the
    // connection and has to be set anew at each open.
    EXPECT_EQ(readInteger(rows(QStringLiteral("PRAGMA user_version")).front().first()), 29);
    EXPECT_EQ(readText(rows(QStringLiteral("PRAGMA journal_mode")).front().first()), QStringLiteral("wal"));
    EXPECT_EQ(readInteger(rows(QStringLiteral("PRAGMA busy_timeout")).front().first()), 5000);
    EXPECT_TRUE(reporter->breadcrumbs.isEmpty()); // a new file runs no upgrade
}

TEST_F(AppDatabaseTest, UserTableIsCreatedInTheDocumentedForm)
{
    const auto sql = rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='user'"));
    // The statement is compared as exact text. In the updated_at default strftime yields text, so
    // the cast is what makes it an integer count of seconds.
    EXPECT_EQ(UserTable::info().createStatement(),
              QStringLiteral("CREATE TABLE IF NOT EXISTS \"user\" (\"id\" INTEGER NOT NULL DEFAULT 1, \"user_id\" INTEGER NOT NULL, "
                             "\"name\" TEXT NOT NULL, \"email\" TEXT NULL, \"phone_number\" TEXT NULL, \"updated_at\" INTEGER NOT "
                             "NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), PRIMARY KEY (\"id\"));"));
    EXPECT_EQ(OrderTendersTable::info().createStatement(),
              QStringLiteral("CREATE TABLE IF NOT EXISTS \"order_tenders\" (\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                             "\"order_id\" INTEGER NOT NULL REFERENCES orders (id), \"method\" TEXT NOT NULL, \"amount\" REAL NOT "
                             "NULL, \"status\" TEXT NOT NULL, \"transaction_uuid\" TEXT NULL, \"approval_code\" TEXT NULL, "
                             "\"card_scheme\" TEXT NULL, \"receipt_data\" TEXT NULL, \"meta\" TEXT NULL, \"created_at\" INTEGER "
                             "NULL);"));
    // Uniqueness holds for the pair, so the same local id may appear under two entity types.
    EXPECT_TRUE(IdMapTable::info().createStatement().endsWith(QStringLiteral(", UNIQUE (\"entity_type\", \"local_id\"));")));
    EXPECT_FALSE(sql.empty());
}

TEST_F(AppDatabaseTest, TwoQueriesBeforeTheOpenBothSucceed)
{
    // Both statements are queued before either is awaited. The first sets off the open, and the
    // second has to wait for it rather than fail or open again.
    auto a = db->run<qint64>([](Executor& ex) { return ex.userVersion(); });
    auto b = db->run<qint64>([](Executor& ex) { return ex.userVersion(); });
    EXPECT_EQ(*await(std::move(a)), 29);
    EXPECT_EQ(*await(std::move(b)), 29);
}

TEST_F(AppDatabaseTest, InsertWithoutARequiredColumnFailsWithTheValidationMessageAndWritesNothing)
{
    // A companion field is absent, present with null, or present with a value. The absent id and
    // updated_at pass because their columns have defaults; the absent name has none and is the one
    // complaint.
    UserCompanion c;
    c.userId = qint64(7);
    c.email = std::optional<QString>(); // present NULL: allowed, the column is nullable
    auto r = await(db->run<qint64>([c](Executor& ex) { return ex.insert(UserTable::info(), c); }));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, DbError::Kind::InvalidData);
    EXPECT_EQ(r.error().message,
              QStringLiteral("Sorry, UserCompanion(id: Value.absent(), userId: Value(7), name: Value.absent(), email: Value(null), "
                             "phoneNumber: Value.absent(), updatedAt: Value.absent()) cannot be used for that because: \n"
                             "• name: This value was required, but isn't present\n"));
    EXPECT_EQ(count(QStringLiteral("\"user\"")), 0);

    // The same companion passes once the name is filled in, so nothing else about it was refused.
    c.name = QStringLiteral("Cashier");
    EXPECT_TRUE(await(db->run<qint64>([c](Executor& ex) { return ex.insert(UserTable::info(), c); })));
}

TEST_F(AppDatabaseTest, NullInANotNullColumnNamesTheColumn)
{
    auto c = OrdersCompanion::insert(QStringLiteral("u1"), QStringLiteral("completed"));
    // A present null is a different mistake from an absent value and gets its own message,
    // although status is required in both cases.
    c.status = Value<QString>::null();
    auto r = await(db->run<qint64>([c](Executor& ex) { return ex.insert(OrdersTable::info(), c); }));
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().message.endsWith(QStringLiteral(
        "• status: This column is not nullable and doesn't have a default value. Null fields thus can't be inserted.\n")));
}

TEST_F(AppDatabaseTest, DateTimesKeepWholeSecondsAndReadBackAsLocalTime)
{
    // The column holds whole seconds, so the 750 ms are cut off and 1'735'812'000 is stored.
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(1'735'812'000'750LL); // 10:00:00.750 UTC
    auto c = UserCompanion::insert(7, QStringLiteral("Cashier"));
    c.updatedAt = t;
    run<qint64>([c](Executor& ex) { return ex.insert(UserTable::info(), c); });
    const auto user = *await(db->userDao().get());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->updatedAt.toMSecsSinceEpoch(), 1'735'812'000'000LL);
    EXPECT_NE(user->updatedAt.timeSpec(), Qt::UTC); // a local date-time, never UTC
    EXPECT_EQ(user->updatedAt.offsetFromUtc(), QDateTime::fromSecsSinceEpoch(1'735'812'000).offsetFromUtc());
    EXPECT_EQ(user->updatedAt.time(), QDateTime::fromSecsSinceEpoch(1'735'812'000).time());
    // JSON carries milliseconds where the column has seconds, so the stored value appears
    // multiplied by 1000.
    EXPECT_EQ(user->toJson().value(QStringLiteral("updatedAt")).toInteger(), 1'735'812'000'000LL);
    EXPECT_EQ(user->toJson().keys().size(), 6);
    // -1500 ms is -1.5 s. Rounding goes down to -2, where plain integer division would give -1 and
    // move the time forward.
    EXPECT_EQ(std::get<qint64>(toSql(QDateTime::fromMSecsSinceEpoch(-1500))), -2); // towards the past
}

TEST_F(AppDatabaseTest, BooleanColumnsRefuseValuesOtherThanZeroAndOne)
{
    // Raw SQL does not pass through a companion, so it is the table's own CHECK that refuses the
    // 2.
    auto r = await(db->run<int>([](Executor& ex) {
        return ex.execute(QStringLiteral("INSERT INTO categories (id, name, is_active) VALUES (1, 'x', 2)"));
    }));
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().message.indexOf(QStringLiteral("CHECK constraint failed")), -1);
}

TEST_F(AppDatabaseTest, ANestedUnitUndoesOnlyItsOwnWork)
{
    // The exception is caught inside the outer unit, which therefore ends normally and commits.
    // Row 1 stays and row 2 is undone, leaving a count of 1.
    auto r = await(db->transaction<void>([](Executor& ex) {
        ex.execute(QStringLiteral("INSERT INTO categories (id, name) VALUES (1, 'outer')"));
        try {
            ex.transaction([&] {
                ex.execute(QStringLiteral("INSERT INTO categories (id, name) VALUES (2, 'inner')"));
                throw DbException(DbError::Kind::Engine, QStringLiteral("inner failed"));
            });
        } catch (const DbException&) {
        }
    }));
    ASSERT_TRUE(r);
    EXPECT_EQ(count(QStringLiteral("categories")), 1);

    // Here nothing catches the exception, so it leaves both units and takes row 3 with it. The
    // count stays at 1 and the caller receives the original message.
    auto failed = await(db->transaction<void>([](Executor& ex) {
        ex.execute(QStringLiteral("INSERT INTO categories (id, name) VALUES (3, 'lost')"));
        ex.transaction([&] { throw DbException(DbError::Kind::Engine, QStringLiteral("propagates")); });
    }));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, QStringLiteral("propagates"));
    EXPECT_EQ(count(QStringLiteral("categories")), 1);
}

TEST_F(AppDatabaseTest, WatchEmitsOnceAtListenAndOnceForATransactionOfSeveralWrites)
{
    Recorder<std::vector<Category>> rec;
    QObject context;
    // The watch delivers the current result at once, which is an empty list here. The returned
    // handle keeps it going; resetting the handle further down ends it.
    auto handle = db->catalogDao().watchRootCategories(&context, rec.sink());
    ASSERT_TRUE(rec.waitFor(1));
    EXPECT_TRUE(rec.last().empty());

    std::vector<CategoriesCompanion> cats;
    for (qint64 id : {1, 2, 3}) {
        CategoriesCompanion c;
        c.id = id;
        c.name = QStringLiteral("c%1").arg(id);
        cats.push_back(c);
    }
    // All three rows go in with one call, and the watcher must see them as one change: one list of
    // three, not lists of one, two and three.
    ASSERT_TRUE(await(db->catalogDao().upsertCategories(cats)));
    ASSERT_TRUE(rec.waitFor(2));
    // A surplus emission might still be on its way when the second has arrived, so the exact count
    // is taken after settling.
    rec.settle(*db);
    ASSERT_EQ(rec.values.size(), 2u);
    EXPECT_EQ(rec.last().size(), 3u);

    // A committed write that leaves the result as it was publishes nothing.
    ASSERT_TRUE(await(db->catalogDao().upsertCategories({cats[0]})));
    rec.settle(*db);
    EXPECT_EQ(rec.values.size(), 2u);
    // A write to another table does not re-run the query at all; a cancelled watch hears nothing.
    handle.reset();
    CategoriesCompanion inactive = cats[1];
    inactive.isActive = false;
    ASSERT_TRUE(await(db->catalogDao().upsertCategories({inactive})));
    rec.settle(*db);
    EXPECT_EQ(rec.values.size(), 2u);
}

TEST_F(AppDatabaseTest, ARolledBackTransactionNotifiesNoWatcher)
{
    Recorder<std::optional<UserData>> rec;
    QObject context;
    auto handle = db->userDao().watch(&context, rec.sink());
    ASSERT_TRUE(rec.waitFor(1));
    // The upsert has already run when the exception is thrown. A watcher told after each statement
    // instead of after the commit would record a second value.
    auto r = await(db->transaction<void>([](Executor& ex) {
        UserDao::upsert(ex, UserCompanion::insert(1, QStringLiteral("A")));
        throw DbException(DbError::Kind::Engine, QStringLiteral("abort"));
    }));
    EXPECT_FALSE(r);
    rec.settle(*db);
    EXPECT_EQ(rec.values.size(), 1u);
}

// Each commit reports every table its statements wrote, whichever ran first and whatever the
// same statements did in a transaction rolled back before it.
TEST_F(AppDatabaseTest, EveryCommitReportsTheTablesItsStatementsWroteAfterARollbackToo)
{
    const QString category = QStringLiteral("INSERT INTO categories (id, name) VALUES (?, 'c')");
    const QString mapping = QStringLiteral("INSERT INTO id_map (entity_type, local_id) VALUES ('order', ?)");
    // Reads the commit counters of both tables together, as a pair of categories and id_map, so
    // that one comparison covers both.
    const auto commits = [&] {
        return run<std::pair<quint64, quint64>>([](Executor& ex) {
            return std::pair{ex.commitsTo(QStringLiteral("categories")), ex.commitsTo(QStringLiteral("id_map"))};
        });
    };
    // Later counts are compared with this starting point, so the test does not depend on what the
    // counters hold after the open.
    const auto before = commits();
    auto rolledBack = await(db->transaction<void>([&](Executor& ex) {
        ex.execute(category, {qint64(1)});
        ex.execute(mapping, {QStringLiteral("-1")});
        throw DbException(DbError::Kind::Engine, QStringLiteral("abort"));
    }));
    ASSERT_FALSE(rolledBack);
    // The rolled-back transaction wrote to both tables, yet neither counter may move.
    EXPECT_EQ(commits(), before);
    for (qint64 id : {2, 3}) {
        // The other order, twice: each commit is heard for both tables.
        ASSERT_TRUE(await(db->transaction<void>([&](Executor& ex) {
            ex.execute(mapping, {QString::number(-id)});
            ex.execute(category, {id});
        })));
        // Each pass adds one commit per table: with id 2 both counters stand at the start plus 1,
        // with id 3 at the start plus 2.
        EXPECT_EQ(commits(), std::pair(before.first + quint64(id - 1), before.second + quint64(id - 1))) << id;
    }
}

TEST_F(AppDatabaseTest, AStatementThatFailedRunsAgainOnItsNextUse)
{
    // The two users differ in nothing but the primary key, so a conflict can come from that column
    // alone.
    const auto user = [](qint64 id) {
        auto c = UserCompanion::insert(7, QStringLiteral("Cashier"));
        c.id = id;
        return c;
    };
    run<qint64>([&](Executor& ex) { return ex.insert(UserTable::info(), user(1)); });
    // The same cached insert: a key conflict once, then a valid row.
    auto conflict = await(db->run<qint64>([&](Executor& ex) { return ex.insert(UserTable::info(), user(1)); }));
    ASSERT_FALSE(conflict);
    EXPECT_NE(conflict.error().message.indexOf(QStringLiteral("UNIQUE")), -1);
    // SQLite does not let a statement be bound again until it has been reset. If the failed insert
    // were left as it was, this valid row would fail as well.
    auto valid = await(db->run<qint64>([&](Executor& ex) { return ex.insert(UserTable::info(), user(2)); }));
    EXPECT_TRUE(valid) << valid.error().message.toStdString();
    EXPECT_EQ(count(QStringLiteral("\"user\"")), 2);

    // A select whose step failed.
    const QString sql = QStringLiteral("SELECT abs(?) AS v");
    EXPECT_FALSE(await(db->run<std::vector<ResultRow>>(
        [&](Executor& ex) { return ex.select(sql, {std::numeric_limits<qint64>::min()}); }))); // integer overflow
    auto again = await(db->run<std::vector<ResultRow>>([&](Executor& ex) { return ex.select(sql, {qint64(-5)}); }));
    ASSERT_TRUE(again) << again.error().message.toStdString();
    EXPECT_EQ(readInteger(again->front().value(QStringLiteral("v"))), 5);
}

TEST_F(AppDatabaseTest, ATransactionThatMetALockDoesNotFailTheNextOne)
{
    // The time-out is set on the connection that will meet the lock, and cuts its wait from 5000
    // ms to 50 ms.
    run<void>([](Executor& ex) { ex.database().setBusyTimeout(50); }); // a short wait for the test
    SQLite::Database other(db->filePath().toStdString(), SQLite::OPEN_READWRITE);
    // IMMEDIATE takes the write lock at once, without waiting for a first write. The transaction
    // below cannot get it until this one commits.
    other.exec("BEGIN IMMEDIATE");
    auto busy = await(db->transaction<int>(
        [](Executor& ex) { return ex.execute(QStringLiteral("INSERT INTO categories (id, name) VALUES (1, 'a')")); }));
    ASSERT_FALSE(busy);
    EXPECT_NE(busy.error().message.indexOf(QStringLiteral("locked")), -1);
    other.exec("COMMIT");
    // The cached BEGIN failed once; its next use runs.
    auto retried = await(db->transaction<int>(
        [](Executor& ex) { return ex.execute(QStringLiteral("INSERT INTO categories (id, name) VALUES (1, 'a')")); }));
    EXPECT_TRUE(retried) << retried.error().message.toStdString();
    // One row shows that the refused attempt left nothing behind and that the retry was committed.
    EXPECT_EQ(count(QStringLiteral("categories")), 1);
}

TEST_F(AppDatabaseTest, TheOpenWaitsForALockHeldByAnotherConnection)
{
    db.reset();
    // A file of the rollback journal, locked by another connection: every read waits for it.
    SQLite::Database other(QDir(dir.path()).filePath(QStringLiteral("db.sqlite")).toStdString(),
                           SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // EXCLUSIVE keeps readers out because this new file is in SQLite's default journal mode. In
    // WAL mode reading would go on, and the open would not have to wait.
    other.exec("CREATE TABLE held (x); BEGIN EXCLUSIVE; INSERT INTO held VALUES (1);");
    open();
    // The commit fires from this thread's event loop while the await below is waiting. 300 ms is
    // well within the 5000 ms time-out, so the open has to wait but need not give up.
    QTimer::singleShot(300, [&] { other.exec("COMMIT"); });
    auto version = await(db->run<qint64>([](Executor& ex) { return ex.userVersion(); }));
    ASSERT_TRUE(version) << version.error().message.toStdString();
    EXPECT_EQ(*version, 29);
    // The connection that had to wait must end up with the usual time-out as well.
    EXPECT_EQ(readInteger(rows(QStringLiteral("PRAGMA busy_timeout")).front().first()), 5000);
}

TEST_F(AppDatabaseTest, AnOpenThatALockOutlastedIsTriedAgainByTheNextStatement)
{
    db.reset();
    SQLite::Database other(QDir(dir.path()).filePath(QStringLiteral("db.sqlite")).toStdString(),
                           SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    other.exec("CREATE TABLE held (x); BEGIN EXCLUSIVE; INSERT INTO held VALUES (1);");
    open();
    // Nothing releases the lock during this wait, unlike in the test before, so the first
    // statement has to report the failure.
    auto locked = await(db->run<qint64>([](Executor& ex) { return ex.userVersion(); })); // waits out the time-out
    ASSERT_FALSE(locked);
    EXPECT_NE(locked.error().message.indexOf(QStringLiteral("locked")), -1);
    other.exec("COMMIT");
    // The same database object is used, with no new call to open. A failed open must therefore not
    // be remembered as final.
    auto opened = await(db->run<qint64>([](Executor& ex) { return ex.userVersion(); }));
    ASSERT_TRUE(opened) << opened.error().message.toStdString();
    EXPECT_EQ(*opened, 29);
}

TEST_F(AppDatabaseTest, AFailedOpenIsTriedAgainByTheNextStatement)
{
    db.reset();
    const QString documents = QDir(dir.path()).filePath(QStringLiteral("documents"));
    QFile blocker(documents); // a file where the directory should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Construction succeeds since it opens nothing. The obstacle shows up with the first
    // statement, as an error of kind Open.
    db = std::make_unique<AppDatabase>(documents, services());
    auto failed = await(db->run<qint64>([](Executor& ex) { return ex.userVersion(); }));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, DbError::Kind::Open);
    // With the blocking file gone the directory can be created, and the next statement on the same
    // object goes through the whole open again.
    ASSERT_TRUE(QFile::remove(documents));
    auto opened = await(db->run<qint64>([](Executor& ex) { return ex.userVersion(); }));
    ASSERT_TRUE(opened) << opened.error().message.toStdString();
    EXPECT_EQ(*opened, 29);
}

// Yields an empty array when the file cannot be opened, so comparing a missing file with non-empty
// content fails the test.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves this function but not the
// test that called it.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST_F(AppDatabaseTest, AnUnreadableFileIsKeptAsideWithItsLogAndANewFileStartsWithANotice)
{
    db.reset();
    // A controlled clock makes the time stamp in the kept file's name predictable: 10:15:30
    // becomes "101530". It is put in place before open.
    auto time = std::make_shared<tavrin::testing::FakeTime>(QDateTime(QDate(2026, 3, 2), QTime(10, 15, 30)));
    clock = time;
    const QString path = QDir(dir.path()).filePath(AppDatabase::fileName);
    // Plain text lacks the header an SQLite file starts with, so the open has to reject it as no
    // database. The bytes are kept for the comparison below.
    const QByteArray garbage = QByteArray("not a database, only what a failing disk left behind\n").repeated(200);
    const QByteArray log = QByteArray("a log of that file").repeated(50);
    writeBytes(path, garbage);
    writeBytes(path + QStringLiteral("-wal"), log);
    open();

    // The app works on a new file at once.
    ASSERT_TRUE(await(db->userDao().upsert(UserCompanion::insert(7, QStringLiteral("Sara")))));
    EXPECT_EQ(readInteger(rows(QStringLiteral("PRAGMA user_version")).front().first()), 29);
    const auto notice = await(db->openNotice());
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->kind, OpenNotice::Kind::DamagedFileSetAside);
    const QString keptAs = path + QStringLiteral(".damaged-") + time->now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    EXPECT_EQ(notice->keptAs, keptAs);
    // Nothing of the old file was overwritten, its log went with it.
    EXPECT_EQ(fileBytes(keptAs), garbage);
    // A write-ahead log belongs to one particular file. It has to move along, both to keep its
    // content and to keep it away from the new database.
    EXPECT_EQ(fileBytes(keptAs + QStringLiteral("-wal")), log);
    const L10nText text = notice->text();
    // The message gives the bare file name rather than the full path, and it must appear in both
    // languages.
    const QString name = QFileInfo(keptAs).fileName();
    EXPECT_TRUE(text.en.contains(name)) << text.en.toStdString();
    EXPECT_TRUE(text.ar.contains(name)) << text.ar.toStdString();
    EXPECT_NE(text.ar, text.en);

    // Damaged again within the same second: the first kept file stays, the second gets its own name.
    db.reset();
    writeBytes(path, garbage + "again");
    // Side files of the healthy database used a moment ago may still lie here. Removing them
    // leaves just the damaged main file to deal with.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    open();
    const auto second = await(db->openNotice());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->keptAs, keptAs + QStringLiteral("-2"));
    EXPECT_EQ(fileBytes(keptAs), garbage);
    EXPECT_EQ(fileBytes(keptAs + QStringLiteral("-2")), garbage + "again");

    // A healthy file has nothing to say and keeps its rows.
    ASSERT_TRUE(await(db->userDao().upsert(UserCompanion::insert(8, QStringLiteral("Huda")))));
    db.reset();
    open();
    EXPECT_FALSE(await(db->openNotice()).has_value());
    EXPECT_TRUE(await(db->userDao().get())->has_value());
}

// The file's code is what keeps a till's sales in a new file apart from those of the file before
// it: every new file gets one of its own, keeps it, and a file an older build made gets one at open.
TEST_F(AppDatabaseTest, NewDatabaseFilesEachGetACodeOfTheirOwnAndKeepIt)
{
    // Asks for the code through a statement, so after a reopen this call is also what opens the
    // file.
    const auto code = [this] { return run<qint64>([](Executor& ex) { return ex.fileCode(); }); };
    const qint64 first = code();
    EXPECT_GT(first, 0);
    db.reset();
    open();
    EXPECT_EQ(code(), first) << "the code stays with its file";

    // The file turns unreadable: the new file started in its place numbers under another code.
    db.reset();
    const QString path = QDir(dir.path()).filePath(AppDatabase::fileName);
    writeBytes(path, QByteArray("what a failing disk left behind\n").repeated(100));
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    open();
    const qint64 second = code();
    // Confirms that a new file really was started; otherwise the different code below would prove
    // nothing.
    ASSERT_EQ(await(db->openNotice())->kind, OpenNotice::Kind::DamagedFileSetAside);
    EXPECT_GT(second, 0);
    EXPECT_NE(second, first);

    // A file an older build wrote carries no code: it gets one at the next open, rows untouched.
    ASSERT_TRUE(await(db->userDao().upsert(UserCompanion::insert(7, QStringLiteral("Sara")))));
    db.reset();
    {
        // The code is kept in SQLite's application_id header field, where 0 means none, so writing
        // 0 imitates a file without one. The block closes this connection before the database
        // opens the file again.
        SQLite::Database raw(path.toStdString(), SQLite::OPEN_READWRITE);
        raw.exec("PRAGMA application_id = 0");
    }
    open();
    const qint64 third = code();
    EXPECT_GT(third, 0);
    // The code is generated anew rather than restored, while the row written before survives.
    EXPECT_NE(third, second);
    EXPECT_TRUE(await(db->userDao().get())->has_value());
}

TEST_F(AppDatabaseTest, AFileAtTheOldPlaceMovesIntoTheDocumentsDirectoryWithItsLog)
{
    db.reset();
    const QString legacy = QDir(dir.path()).filePath(QStringLiteral("Tavrin"));
    const QString documents = QDir(legacy).filePath(QStringLiteral("documents"));
    // The source database lives in a directory of its own, so its files can be copied more than
    // once while the old place starts out empty.
    QTemporaryDir live;
    {
        // A file whose last writes are still in its write-ahead log, as a crash leaves it.
        AppDatabase writer(live.path(), services());
        ASSERT_TRUE(await(writer.userDao().upsert(UserCompanion::insert(7, QStringLiteral("Sara")))));
        ASSERT_TRUE(await(writer.run<void>([](Executor& ex) {
            // With automatic checkpoints off, the following write stays in the log and is not
            // folded into the main file.
            ex.executeScript(QStringLiteral("PRAGMA wal_autocheckpoint = 0;"));
            UserDao::upsert(ex, UserCompanion::insert(8, QStringLiteral("Later")));
        })));
        ASSERT_TRUE(QDir().mkpath(legacy));
        // The copy is made while the writer is still open. Closing the last connection would
        // normally fold the log into the main file and delete it, and there would be no crash to
        // imitate.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const QString name = AppDatabase::fileName + QLatin1String(suffix);
            ASSERT_TRUE(QFile::copy(QDir(live.path()).filePath(name), QDir(legacy).filePath(name))) << suffix;
        }
    }
    ASSERT_GT(QFileInfo(QDir(legacy).filePath(QStringLiteral("db.sqlite-wal"))).size(), 0);

    auto documentsDir = [documents]() -> QCoro::Task<QString> { co_return documents; };
    db = std::make_unique<AppDatabase>(DatabaseLocation{documentsDir, legacy}, services());
    EXPECT_TRUE(db->filePath().isEmpty()); // asked for on the first statement
    const auto user = await(db->userDao().get());
    ASSERT_TRUE(user && user->has_value()) << (user ? "" : user.error().message.toStdString());
    // The second upsert replaced the single user row. Reading 8 rather than 7 shows that the log
    // moved together with the file and was applied.
    EXPECT_EQ((*user)->userId, 8);
    EXPECT_EQ(db->filePath(), QDir(documents).filePath(QStringLiteral("db.sqlite")));
    // The files are moved, not copied: nothing may remain at the old place that a later start
    // could take for the current data.
    EXPECT_FALSE(QFile::exists(QDir(legacy).filePath(QStringLiteral("db.sqlite"))));
    EXPECT_FALSE(QFile::exists(QDir(legacy).filePath(QStringLiteral("db.sqlite-wal"))));

    // With a file in both places the one in the documents directory is used and the other left.
    ASSERT_TRUE(await(db->userDao().upsert(UserCompanion::insert(9, QStringLiteral("Newer")))));
    db.reset();
    // Puts an outdated file back at the old place. The user with id 9 exists in the documents
    // directory alone, so reading 9 shows which file was opened.
    ASSERT_TRUE(QFile::copy(QDir(live.path()).filePath(QStringLiteral("db.sqlite")), QDir(legacy).filePath(QStringLiteral("db.sqlite"))));
    db = std::make_unique<AppDatabase>(DatabaseLocation{documentsDir, legacy}, services());
    EXPECT_EQ((*await(db->userDao().get()))->userId, 9);
    EXPECT_TRUE(QFile::exists(QDir(legacy).filePath(QStringLiteral("db.sqlite"))));
}

TEST_F(AppDatabaseTest, SingleRowTablesKeepOneRowWhateverTheCompanionSays)
{
    // The companion sets no id, yet toColumns supplies 1. Every upsert of such a companion
    // therefore meets the same row.
    SyncStateCompanion cursor;
    cursor.lastCursor = QStringLiteral("c1");
    EXPECT_EQ(cursor.toColumns(), (ColumnValues{{QStringLiteral("id"), qint64(1)}, {QStringLiteral("last_cursor"), QStringLiteral("c1")}}));
    BootstrapStateCompanion phase;
    phase.phase = QStringLiteral("completed");
    EXPECT_EQ(phase.toColumns().front(), (std::pair<QString, SqlValue>{QStringLiteral("id"), qint64(1)}));
    // Each table is written twice in a row. The second write must update the row instead of
    // failing on the key or adding another, so the cursor ends as "c2".
    run<void>([&](Executor& ex) {
        ex.upsert(SyncStateTable::info(), cursor);
        cursor.lastCursor = QStringLiteral("c2");
        ex.upsert(SyncStateTable::info(), cursor);
        ex.upsert(BootstrapStateTable::info(), phase);
        ex.upsert(BootstrapStateTable::info(), phase);
    });
    EXPECT_EQ(count(QStringLiteral("sync_state")), 1);
    EXPECT_EQ(count(QStringLiteral("bootstrap_state")), 1);
    EXPECT_EQ(readText(rows(QStringLiteral("SELECT last_cursor FROM sync_state")).front().first()), QStringLiteral("c2"));
}

TEST(DatabaseRegistration, EveryDaoResolvesToTheOneDatabasesMember)
{
    QTemporaryDir dir;
    ServiceLocator sl;
    registerDatabase(sl, dir.path(), nullptr);
    auto first = sl.get<TenantDao>();
    auto second = sl.get<TenantDao>();
    EXPECT_EQ(first.get(), second.get());
    // The DAO is a member of the database object, not a separate instance. Equal addresses show
    // that callers share one database and one queue of work.
    EXPECT_EQ(first.get(), &sl.get<AppDatabase>()->tenantDao());
    EXPECT_EQ(sl.get<SyncDao>().get(), &sl.get<AppDatabase>()->syncDao());
    EXPECT_FALSE(QFile::exists(sl.get<AppDatabase>()->filePath())); // resolving opens nothing
}

// A coroutine waiting on a read holds the database; when the locator that made it goes (the app
// quitting, a reset), the worker stops all the same: what waits and what is asked later end closed.
TEST(DatabaseRegistration, TheLocatorGoingClosesTheDatabaseItsWaitingReadersStillHold)
{
    // Both variables are declared outside the inner scope so that they outlive the locator: one
    // holds the database, the other a statement that is still waiting.
    QTemporaryDir dir;
    std::shared_ptr<AppDatabase> held;
    std::optional<QCoro::Task<DbResult<int>>> waiting;
    {
        ServiceLocator sl;
        registerDatabase(sl, dir.path(), nullptr);
        held = sl.get<AppDatabase>();
        // One finished statement makes sure the file is open, so the slow one below keeps the
        // worker busy with its own work and not with opening.
        ASSERT_EQ(QCoro::waitFor(held->run<int>([](Executor&) { return 1; })), 1);
        // The worker busy with one statement and another queued behind it as the locator goes.
        // It runs on until the test is on its way out of the locator's scope, and a while after.
        auto leaving = std::make_shared<std::atomic<bool>>(false);
        // The loop waits for the flag for at most 2000 times 5 ms, about ten seconds, so a failing
        // test still ends. The further 300 ms keep the worker occupied while the locator is being
        // destroyed. The flag is atomic because two threads use it, and shared so that it lives as
        // long as either needs it.
        std::function<int(Executor&)> slow = [leaving](Executor&) {
            for (int i = 0; i < 2000 && !leaving->load(); ++i)
                QThread::msleep(5);
            QThread::msleep(300);
            return 2;
        };
        auto busy = held->run<int>(std::move(slow));
        std::function<int(Executor&)> queued = [](Executor&) { return 3; };
        // This statement would answer 3 if the worker emptied its queue before stopping. It must
        // end with an error of kind Closed instead.
        waiting.emplace(held->run<int>(std::move(queued)));
        leaving->store(true);
    }
    const DbResult<int> answer = QCoro::waitFor(std::move(*waiting));
    ASSERT_FALSE(answer) << "answered " << *answer;
    EXPECT_EQ(answer.error().kind, DbError::Kind::Closed);
    // Asking a closed database is allowed and gives the same error at once, rather than a wait
    // that no worker would end.
    const DbResult<int> later = QCoro::waitFor(held->run<int>([](Executor&) { return 4; }));
    ASSERT_FALSE(later);
    EXPECT_EQ(later.error().kind, DbError::Kind::Closed);
}

// A page scope ends what it read that can be closed; the database it read stays open for the
// pages after it.
TEST(DatabaseRegistration, AScopeThatReadTheDatabaseLeavesItOpenWhenItEnds)
{
    QTemporaryDir dir;
    ServiceLocator sl;
    registerDatabase(sl, dir.path(), nullptr);
    {
        SharedScope scope(sl);
        ASSERT_EQ(QCoro::waitFor(scope.read<AppDatabase>()->run<int>([](Executor&) { return 1; })), 1);
        // Ending the scope explicitly closes what it may close, before its destructor runs.
        scope.end();
    }
    // The locator still hands out the database and it answers 2, so its worker outlived the scope.
    const DbResult<int> after = QCoro::waitFor(sl.get<AppDatabase>()->run<int>([](Executor&) { return 2; }));
    ASSERT_TRUE(after) << after.error().message.toStdString();
    EXPECT_EQ(*after, 2);
}

TEST(ReadMapping, ConvertsStoredValuesByColumnKind)
{
    // The stored types are mixed on purpose. A number in a text column becomes "42", the text "42"
    // becomes a number, 3.9 is cut to 3, and 2 counts as true. The keys carry a table prefix,
    // which the mapping adds to each column name.
    ResultRow row{{"items.id", qint64(3)},         {"items.name", qint64(42)},       {"items.price", qint64(2)},
                  {"items.is_active", qint64(2)},   {"items.quantity", QString("42")}, {"items.type", QString("product")},
                  {"items.is_available_for_ecommerce", qint64(0)}, {"items.minimum_quantity", 3.9},
                  {"items.created_at", qint64(0)}};
    const QString prefix = QStringLiteral("items");
    const Item item = ItemsTable::map(row, &prefix);
    EXPECT_EQ(item.name, QStringLiteral("42"));
    EXPECT_EQ(item.price, 2.0);
    EXPECT_TRUE(item.isActive);
    EXPECT_FALSE(item.isAvailableForEcommerce);
    EXPECT_EQ(item.quantity, 42);
    EXPECT_EQ(item.minimumQuantity, 3);
    EXPECT_EQ(item.createdAt->toMSecsSinceEpoch(), 0);
    // The sku column is missing from the row altogether, which an optional field takes as no
    // value.
    EXPECT_FALSE(item.sku.has_value());

    struct Bad {
        const char* column;
        SqlValue value;
        DbError::Kind kind;
    };
    // Each case fails in its own way: text that is no integer, text where a real number is
    // expected, a time beyond the accepted range, and null in a required column. Numeric text is
    // accepted for an integer column, as quantity shows above, but not for price.
    for (const auto& bad : std::vector<Bad>{{"items.quantity", QString("4x"), DbError::Kind::Format},
                                            {"items.price", QString("1.5"), DbError::Kind::Type},
                                            {"items.created_at", qint64(8'640'000'000'001LL), DbError::Kind::Range},
                                            {"items.name", SqlValue{}, DbError::Kind::NullValue}}) {
        // Starting from a copy of the good row leaves the one replaced column as the sole cause of
        // the error.
        ResultRow broken = row;
        broken.insert(QString::fromLatin1(bad.column), bad.value);
        try {
            (void)ItemsTable::map(broken, &prefix);
            ADD_FAILURE() << bad.column;
        } catch (const DbException& e) {
            EXPECT_EQ(e.error().kind, bad.kind) << bad.column;
        }
    }
    const QString empty;
    // An empty prefix is not the same as no prefix: the dot is still put in front of the name, and
    // the required id is not found.
    EXPECT_THROW((void)ItemsTable::map(row, &empty), DbException); // looks up ".id"

    // A boolean column: 0 is false, any other number true, the words as they say; a value that
    // is no boolean is the column's default (is_active true, is_available_for_ecommerce false).
    struct Flag {
        SqlValue stored;
        bool active, ecommerce;
    };
    // The same value goes into two columns with opposite defaults. A recognised value reads alike
    // in both, while an unrecognised one such as "no" shows up as true beside false.
    for (const Flag& f : std::vector<Flag>{{QString("1"), true, true},
                                           {QString("0"), false, false},
                                           {QString(" 0.0 "), false, false},
                                           {QString("true"), true, true},
                                           {QString("FALSE"), false, false},
                                           {QString(" True "), true, true},
                                           {0.5, true, true},
                                           {qint64(0), false, false},
                                           {qint64(1), true, true},
                                           {QString("no"), true, false},
                                           {QString("off"), true, false},
                                           {QString("yes"), true, false},
                                           {QString(""), true, false},
                                           {QString("nan"), true, false},
                                           {QByteArray("false"), false, false},
                                           {QByteArray("\x01"), true, false}}) {
        ResultRow flagged = row;
        flagged.insert(QStringLiteral("items.is_active"), f.stored);
        flagged.insert(QStringLiteral("items.is_available_for_ecommerce"), f.stored);
        const Item read = ItemsTable::map(flagged, &prefix);
        EXPECT_EQ(read.isActive, f.active) << sqlValueText(f.stored).toStdString();
        EXPECT_EQ(read.isAvailableForEcommerce, f.ecommerce) << sqlValueText(f.stored).toStdString();
    }
    ResultRow nullFlag = row;
    // Null does not count as an unrecognised value, so the default does not step in.
    nullFlag.insert(QStringLiteral("items.is_active"), SqlValue{});
    EXPECT_THROW((void)ItemsTable::map(nullFlag, &prefix), DbException); // NULL in a required column still fails
}

TEST(RowClasses, EqualityComparesDateTimesByInstantAndZone)
{
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(1'735'812'000, QTimeZone::utc());
    const QDateTime local = utc.toLocalTime();
    const UserData a{1, 7, QStringLiteral("Cashier"), std::nullopt, std::nullopt, utc};
    UserData b = a;
    EXPECT_EQ(a, b);
    // Comparing instants alone would call these equal, so the test fails if the zone is left out
    // of the comparison.
    b.updatedAt = local; // the same instant in the device's zone
    EXPECT_NE(a, b);
    // A row read back (the system zone) equals the same row made in local time.
    UserData read = a;
    // readDateTime yields local time, which is why the row read back matches b and not the UTC
    // original.
    read.updatedAt = readDateTime(qint64(1'735'812'000));
    EXPECT_EQ(read, b);
    Category c{};
    c.createdAt = utc;
    Category d = c;
    d.createdAt = local;
    EXPECT_NE(c, d); // optional date-times too
    Item nan{};
    // NaN is unequal to itself. The object still equals itself, so identity is enough for
    // equality, whereas its copy is compared by value and differs.
    nan.price = std::nan("");
    EXPECT_EQ(nan, nan); // the same object
    EXPECT_NE(nan, Item(nan));
}

TEST(RowClasses, JsonKeysFollowTheColumnOrder)
{
    const UserData u{1, 7, QStringLiteral("Cashier"), std::nullopt, QStringLiteral("05"), QDateTime::fromSecsSinceEpoch(2)};
    // QJsonObject would sort these keys alphabetically. The row's own JSON type keeps them in
    // column order, and the text below depends on it.
    EXPECT_EQ(u.toJson().keys(), (QStringList{"id", "userId", "name", "email", "phoneNumber", "updatedAt"}));
    // An unset optional is written as null rather than left out, and 2 seconds become 2000 ms.
    EXPECT_EQ(u.toJson().toJsonText(),
              QStringLiteral(R"({"id":1,"userId":7,"name":"Cashier","email":null,"phoneNumber":"05","updatedAt":2000})"));
}

TEST(RowClasses, ATillSessionMapHoldsNoTokenAndNoUnsetOptionalColumn)
{
    PosSession s{};
    s.id = 4;
    s.openedAt = QDateTime::fromSecsSinceEpoch(0);
    s.status = QStringLiteral("open");
    s.personalAccessToken = QStringLiteral("secret");
    s.nearpayJwt = QStringLiteral("jwt");
    s.cashierId = 9;
    QStringList names;
    // Both the token and the JWT are set, yet neither is listed. Among the optional columns
    // cashier_id appears because it has a value.
    for (const auto& [name, value] : s.toColumns())
        names << name;
    EXPECT_EQ(names, (QStringList{"id", "opened_at", "status", "cashier_id"}));

    PosSessionsCompanion c;
    c.id = qint64(4);
    c.personalAccessToken = QStringLiteral("secret");
    // A present null would normally be written out as a column. For this field even that is left
    // out, so the map holds the id alone.
    c.nearpayJwt = Value<QString>::null();
    EXPECT_EQ(c.toColumns(), (ColumnValues{{QStringLiteral("id"), qint64(4)}}));
}

TEST(RowClasses, TextFormsFollowTheColumnOrder)
{
    UserData u{1, 7, QStringLiteral("Cashier"), std::nullopt, std::nullopt, QDateTime::fromSecsSinceEpoch(0)};
    // The comparison stops before the date, since its text depends on the time zone of the
    // machine.
    EXPECT_TRUE(u.toString().startsWith(QStringLiteral("UserData(id: 1, userId: 7, name: Cashier, email: null, phoneNumber: null, updatedAt: ")));
    EXPECT_EQ(u, u);
    // Equal rows must have equal hashes, or a hash-based container would not find a copy.
    EXPECT_EQ(u.hashCode(), UserData(u).hashCode());
    EXPECT_EQ(CategoryItemsCompanion{}.toString(),
              QStringLiteral("CategoryItemsCompanion(categoryId: Value.absent(), itemId: Value.absent(), rowid: Value.absent())"));
    Order o{};
    o.qrCodeData = QStringLiteral("qr");
    EXPECT_EQ(o.toJson().value(QStringLiteral("qrCodeData")).toString(), QStringLiteral("qr"));
    // The flag has to be a real JSON boolean, although SQLite stores it as a number.
    EXPECT_TRUE(o.toJson().value(QStringLiteral("sendToPos")).isBool());
    // The alias changes the name used in a query, while the real table name stays available beside
    // it. SQLite itself uses "excluded" in an upsert for the row that could not be inserted.
    EXPECT_EQ(OrdersTable::info().createAlias(QStringLiteral("excluded")).aliasedName(), QStringLiteral("excluded"));
    EXPECT_EQ(OrdersTable::info().createAlias(QStringLiteral("excluded")).actualTableName(), QStringLiteral("orders"));
    EXPECT_EQ(AppDatabase::allSchemaEntities(), AppDatabase::allSchemaEntities());
}

} // namespace
} // namespace tavrin::db::testing
