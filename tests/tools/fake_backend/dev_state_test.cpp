/*
 * Runs the local backend several times over one day file and checks what passes from run to run.
 * Each run installs the routes, loads or starts the day, and only then listens. Sales and
 * customers are pushed over HTTP, and the tests compare three views of the result: the reply, the
 * state in memory and the JSON on disk. The file may be written later than the reply arrives, so
 * checks on a pushed write poll the disk. A run has to end before the next one opens the same
 * file.
 */
#include "dev_routes.h"
#include "dev_state.h"

#include "support/wait.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tavrin::testing::FakeBackend;
using tavrin::testing::FakePusherServer;
using tavrin::testing::waitUntil;

namespace {

// One run of the program: its routes over one file.
struct BackendRun {
    // Members are destroyed in reverse order, so the network manager goes first and the state goes
    // before the two servers it was installed on.
    FakeBackend backend;
    FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    DevState state;
    DayStart start;

    BackendRun(const DevStateFile& file, bool reset = false)
    {
        // The order matters: startDay fills the state that the routes were installed with, and
        // listening comes last so that no request meets a day that isn't loaded yet. The check is
        // an EXPECT because the ASSERT macros return from the function and can't be used in a
        // constructor.
        state = installDevRoutes(backend, pusher);
        start = startDay(backend, state, file, reset);
        EXPECT_TRUE(backend.listen());
    }

    // Pushes one element to the gateway as the till does; answers the reply's JSON.
    QJsonObject push(const QString& query, const QJsonObject& element, const QByteArray& key)
    {
        QNetworkRequest request(QUrl(backend.baseUrl() + state.gateway->pushPath));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        // The key decides whether a push is new: sending the same key again gets the first answer
        // back, so tests give each new write its own key.
        request.setRawHeader("Idempotency-Key", key);
        // The outer request is always a POST to the gateway's one path. The query inside names the
        // operation, such as /syncOrders, and the payload array carries the single element.
        const QJsonObject envelope{{"method", "post"}, {"query", query}, {"data", QJsonObject{{"payload", QJsonArray{element}}}}};
        QNetworkReply* reply = m_nam.post(request, QJsonDocument(envelope).toJson());
        EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return answer;
    }

private:
    QNetworkAccessManager m_nam;
};

// A sale of two lines paid by one cash tender for the full total. The reference serves as the uuid
// too, so two calls with the default reference describe sales with the same uuid, whatever their
// totals.
QJsonObject sale(double total, const char* reference = "20260101-BR100-DEV1-000001")
{
    return {{"order", QJsonObject{{"uuid", reference}, {"reference_number", reference}, {"pos_session_id", 31}, {"total_price", total}}},
            {"order_lines", QJsonArray{QJsonObject{{"item_id", 101}, {"quantity", 2}}, QJsonObject{{"item_id", 102}, {"quantity", 1}}}},
            {"payment_tenders", QJsonArray{QJsonObject{{"method", "Cash"}, {"amount", total}}}}};
}

// Reads the file anew on each call, so it can be polled. A file that is missing or doesn't parse
// gives an empty object instead of a failure.
QJsonObject savedDay(const DevStateFile& file)
{
    QFile f(file.path());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Each missing level reads as empty, so 0 means either no orders or no readable file.
qint64 savedOrders(const DevStateFile& file)
{
    return savedDay(file).value("gateway").toObject().value("orders").toArray().size();
}

} // namespace

TEST(FakeBackendDay, ARestartGoesOnWithTheSavedDay)
{
    // Declared before the runs, so the folder is removed only after the last of them is gone.
    QTemporaryDir dir;
    const DevStateFile file(dir.filePath(QStringLiteral("day.json")));
    qint64 firstId = 0;
    QJsonObject before;
    {
        BackendRun first(file);
        EXPECT_EQ(first.start, DayStart::fresh);
        EXPECT_TRUE(QFile::exists(file.path())) << "a fresh day is written at once";
        firstId = first.push("/syncOrders", sale(18), "key-1").value("data").toObject().value("id").toInteger();
        ASSERT_GT(firstId, 0);
        first.push("/syncCustomers", QJsonObject{{"customer", QJsonObject{{"full_name", "Noura Fahad"}}}}, "key-2");
        ASSERT_TRUE(waitUntil([&] { return savedOrders(file) == 1; })) << "saved after the write";
        ASSERT_TRUE(waitUntil([&] {
            return savedDay(file).value("gateway").toObject().value("created_customers").toArray().size() == 1;
        }));
        // Taken inside the block because the run and its state end with it.
        before = dayToJson(first.state);
    }

    BackendRun second(file);
    EXPECT_EQ(second.start, DayStart::continued);
    EXPECT_EQ(dayToJson(second.state), before) << "everything the day held comes back";
    ASSERT_EQ(second.state.gateway->orders.size(), 1);
    EXPECT_EQ(second.state.gateway->orders.first().value("order_items").toArray().size(), 2);

    // The idempotency answers came back: the same sale sent again creates nothing.
    const QJsonObject again = second.push("/syncOrders", sale(18), "key-1");
    // The same key and the same sale give the first order's id, which needs the saved answers,
    // since this run never handled the first push.
    EXPECT_EQ(again.value("data").toObject().value("id").toInteger(), firstId);
    EXPECT_EQ(second.state.gateway->orders.size(), 1);

    // And the sequences go on: no id is handed out twice across the restart.
    const QJsonObject next = second.push("/syncOrders", sale(7, "20260101-BR100-DEV1-000002"), "key-3").value("data").toObject();
    EXPECT_GT(next.value("id").toInteger(), firstId);
    // The day's orders keep their uuids taken: another sale under the first's uuid is refused.
    const QJsonObject taken = second.push("/syncOrders", sale(9), "key-5");
    // The key is new here, so the refusal comes from the uuid check and not from a stored answer.
    EXPECT_EQ(taken.value("errors").toObject().value("uuid").toArray(), QJsonArray{"The uuid has already been taken."});
    EXPECT_EQ(second.state.gateway->orders.size(), 2);
    // Starts from 0, so an empty list or rows without an id give 0.
    const auto highestId = [](const QJsonArray& rows) {
        qint64 highest = 0;
        for (const QJsonValue& row : rows)
            highest = qMax(highest, row.toObject().value("id").toInteger());
        return highest;
    };
    const QJsonObject firstOrder = second.state.gateway->orders.first();
    const QJsonArray nextLines = next.value("order_items").toArray();
    ASSERT_EQ(nextLines.size(), 2);
    // Compared with the highest old line id, not the first. If the first order's lines were 5 and
    // 6, a new line has to be 7 or more, and a sequence starting over at 1 would fail.
    EXPECT_GT(nextLines.first().toObject().value("id").toInteger(), highestId(firstOrder.value("order_items").toArray()));
    const QJsonArray nextPayments = next.value("payments").toArray();
    ASSERT_EQ(nextPayments.size(), 1);
    EXPECT_GT(nextPayments.first().toObject().value("id").toInteger(), highestId(firstOrder.value("payments").toArray()));
    const QJsonObject customer =
        second.push("/syncCustomers", QJsonObject{{"customer", QJsonObject{{"full_name", "Faisal Amer"}}}}, "key-4");
    // The customer's answer has its object at the top level, while an order's answer has it under
    // data.
    EXPECT_GT(customer.value("customer").toObject().value("id").toInteger(),
              before.value("gateway").toObject().value("created_customers").toArray().first().toObject().value("id").toInteger());
    // Two orders, not three: neither the repeated sale nor the refused one was added.
    EXPECT_TRUE(waitUntil([&] { return savedOrders(file) == 2; }));
}

// The third run opens the file without the reset flag, which shows that the reset changed the file
// and not just its own run.
TEST(FakeBackendDay, ResetStartsAFreshDay)
{
    QTemporaryDir dir;
    const DevStateFile file(dir.filePath(QStringLiteral("day.json")));
    {
        BackendRun first(file);
        first.push("/syncOrders", sale(18), "key-1");
        ASSERT_TRUE(waitUntil([&] { return savedOrders(file) == 1; }));
    }
    QJsonObject fresh;
    {
        BackendRun reset(file, true);
        EXPECT_EQ(reset.start, DayStart::reset);
        EXPECT_TRUE(reset.state.gateway->orders.isEmpty());
        // Read without waiting, so the fresh day must be on disk by the time the run's constructor
        // returns.
        EXPECT_EQ(savedOrders(file), 0) << "the fresh day replaces the saved one on disk";
        fresh = dayToJson(reset.state);
    }
    BackendRun after(file);
    EXPECT_EQ(after.start, DayStart::continued);
    EXPECT_TRUE(after.state.gateway->orders.isEmpty());
    EXPECT_EQ(dayToJson(after.state).value("gateway"), fresh.value("gateway"));
}

TEST(FakeBackendDay, AnUnreadableFileIsKeptAsideForAFreshDay)
{
    QTemporaryDir dir;
    const DevStateFile file(dir.filePath(QStringLiteral("day.json")));
    // Two ways to be unreadable: text that isn't valid JSON, and valid JSON whose format number
    // isn't the 1 that a fresh day is written with.
    for (const QByteArray& content : {QByteArray("{\"gateway\": [oops"), QByteArray("{\"format\": 99}")}) {
        SCOPED_TRACE(content.toStdString());
        // Clears what the previous round set aside, so each round has to keep its own content.
        QFile::remove(file.path() + QStringLiteral(".unreadable"));
        {
            // The inner block closes the file, which flushes the content before the run opens it.
            QFile f(file.path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
        }
        BackendRun run(file);
        EXPECT_EQ(run.start, DayStart::unreadable);
        EXPECT_TRUE(run.state.gateway->orders.isEmpty());
        QFile kept(file.path() + QStringLiteral(".unreadable"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), content);
        EXPECT_EQ(savedDay(file).value("format").toInt(), 1) << "a fresh day in its place";
    }
}

TEST(FakeBackendDay, TheDefaultFileIsInTheProgramsDataFolder)
{
    // Test mode points the standard folders at separate test locations, away from the user's real
    // ones. It stays on for the rest of the process.
    QStandardPaths::setTestModeEnabled(true);
    EXPECT_TRUE(DevStateFile::defaultPath().startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    EXPECT_TRUE(DevStateFile::defaultPath().endsWith(QStringLiteral("/day.json")));
}
