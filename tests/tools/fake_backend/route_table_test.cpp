// The backend's route table holds one handler per method and path, so one area cannot quietly
// answer in another's place: a second handler is refused and the demo installs each route once.
// The employee search the attendance and the tickets both ask answers each in its own shape.
#include "demo_people.h"
#include "dev_routes.h"

#include "core/networking/api_routes.h"
#include "features/attendance/data/datasources/attendance_management_data_source.h"
#include "features/tickets/data/models/ticket_models.h"
#include "support/wait.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tavrin;
using tavrin::testing::FakeBackend;
using tavrin::testing::FakeResponse;
using tavrin::testing::RecordedRequest;
using tavrin::testing::waitUntil;

namespace {

FakeResponse says(const char* what)
{
    return FakeResponse::json(QJsonObject{{"answer", what}});
}

QJsonObject call(const FakeBackend& backend, const QByteArray& method, const QString& pathAndQuery, const QJsonObject& body = {})
{
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(backend.baseUrl() + pathAndQuery));
    request.setRawHeader("Host", "demo.tavrin.test");
    request.setRawHeader("Authorization", "Bearer demo-token");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = method == "POST" ? nam.post(request, QJsonDocument(body).toJson()) : nam.get(request);
    EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }, 10000));
    reply->deleteLater();
    return QJsonDocument::fromJson(reply->readAll()).object();
}

// An address the backend gave, as a path and query on the loopback backend.
QString onBackend(const QString& address)
{
    const QUrl url(address);
    return url.path() + QLatin1Char('?') + url.query(QUrl::FullyEncoded);
}

} // namespace

TEST(FakeBackendRouteTable, ARouteRegisteredTwiceIsRefusedAndTheFirstKeepsAnswering)
{
    struct Case {
        const char* what;
        std::function<void(FakeBackend&)> second;
    };
    const std::vector<Case> cases{
        {"the same method and path", [](FakeBackend& b) { b.route("GET", "/things", [](const RecordedRequest&) { return says("second"); }); }},
        {"the method in other letters", [](FakeBackend& b) { b.route("get", "/things", [](const RecordedRequest&) { return says("second"); }); }},
        {"the same prefix", [](FakeBackend& b) { b.routePrefix("GET", "/files/", [](const RecordedRequest&) { return says("second"); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeBackend backend;
        backend.route("GET", "/things", [](const RecordedRequest&) { return says("first"); });
        backend.routePrefix("GET", "/files/", [](const RecordedRequest&) { return says("first"); });
        EXPECT_THROW(c.second(backend), std::logic_error);
        ASSERT_TRUE(backend.listen());
        EXPECT_EQ(call(backend, "GET", "/things").value("answer").toString(), "first");
        EXPECT_EQ(call(backend, "GET", "/files/a.pdf").value("answer").toString(), "first");
    }
    // Another method on the same path is another route.
    FakeBackend backend;
    backend.route("GET", "/things", [](const RecordedRequest&) { return says("read"); });
    EXPECT_NO_THROW(backend.route("POST", "/things", [](const RecordedRequest&) { return says("write"); }));
}

TEST(FakeBackendRouteTable, TheDemoBackendInstallsEveryRouteOnce)
{
    FakeBackend backend;
    tavrin::testing::FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    EXPECT_NO_THROW((void)installDevRoutes(backend, pusher));
}

// "Find employee" of the attendance and the tickets' search post to the same route and read its
// answer in their own shapes; each finds the tenant's people, and each pages on.
TEST(FakeBackendRouteTable, TheEmployeeSearchAnswersTheAttendanceAndTheTicketsEachInTheirShape)
{
    FakeBackend backend;
    tavrin::testing::FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    const DevState state = installDevRoutes(backend, pusher);
    ASSERT_TRUE(backend.listen());
    const QString path = net::ApiRoutes::path(net::ApiRoute::employee_list);
    ASSERT_FALSE(path.isEmpty());

    const auto forAttendance = attendance::decodeEmployeeSearch(call(backend, "POST", path, {{"query", "?search=Omar&per_page=10"}}));
    ASSERT_EQ(forAttendance.employees.size(), 1);
    EXPECT_EQ(forAttendance.employees[0].userId, kDemoOmar);
    EXPECT_EQ(forAttendance.employees[0].name, QStringLiteral("Omar Nasser"));
    EXPECT_EQ(forAttendance.employees[0].employeeId, QStringLiteral("EMP-013"));
    EXPECT_FALSE(forAttendance.nextPageUrl);

    const auto forTickets = tickets::employeeSearchFromMap(call(backend, "POST", path, {{"query", "?search=Omar"}}));
    ASSERT_EQ(forTickets.employees.users.size(), 1);
    EXPECT_EQ(forTickets.employees.users[0].id, kDemoOmar);
    EXPECT_EQ(forTickets.employees.users[0].name, QStringLiteral("Omar Nasser"));

    // Everyone, a page at a time: the attendance asks the next address as given, the tickets add
    // their query to it.
    const qsizetype everyone = state.attendance->employees.size();
    const auto first = attendance::decodeEmployeeSearch(call(backend, "POST", path, {{"query", "?search=&per_page=10"}}));
    ASSERT_EQ(first.employees.size(), 10);
    ASSERT_TRUE(first.nextPageUrl);
    EXPECT_EQ(QUrl(*first.nextPageUrl).host(), QStringLiteral("demo.tavrin.test")) << "the next page stays on the tenant's host";
    const auto second = attendance::decodeEmployeeSearch(call(backend, "GET", onBackend(*first.nextPageUrl)));
    EXPECT_EQ(first.employees.size() + second.employees.size(), everyone);
    EXPECT_NE(second.employees.value(0).userId, first.employees.value(0).userId);

    const auto ticketsFirst = tickets::employeeSearchFromMap(call(backend, "POST", path, {{"query", "?search="}}));
    ASSERT_TRUE(ticketsFirst.employees.pagination.nextPage);
    const auto ticketsSecond =
        tickets::employeeSearchFromMap(call(backend, "GET", onBackend(*ticketsFirst.employees.pagination.nextPage + "&search=")));
    EXPECT_EQ(ticketsFirst.employees.users.size() + ticketsSecond.employees.users.size(), everyone);
    EXPECT_EQ(ticketsSecond.employees.pagination.currentPage, 2);
}
