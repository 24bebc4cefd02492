// The local backend's demo notifications: the demo user's list holds one of each kind the app
// decodes, another user's is empty, and the trigger adds one and pushes it.
#include "dev_routes.h"
#include "notifications_dev_routes.h"

#include "core/services/web_socket/web_socket_manager.h"
#include "features/notifications/data/models/notification_wire.h"
#include "support/wait.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::testing::waitUntil;

namespace {

// A listening backend with two signed-in users. The state is built from the backend and the
// pusher, so it has to be declared after them.
struct NotificationsDemo {
    tavrin::testing::FakeBackend backend;
    tavrin::testing::FakePusherServer pusher{QStringLiteral("k"), QStringLiteral("s")};
    DevState state = installDevRoutes(backend, pusher);
    QNetworkAccessManager nam;

    NotificationsDemo()
    {
        EXPECT_TRUE(backend.listen());
        // Tokens are put straight into the session, so no test has to log in first. Each maps to
        // the user it stands for.
        state.session->issuedTokens.insert(QStringLiteral("demo-user"), QStringLiteral("user:1"));
        state.session->issuedTokens.insert(QStringLiteral("other-user"), QStringLiteral("user:2"));
    }
    QJsonObject post(const QString& path, const QJsonObject& body, const QByteArray& token)
    {
        QUrl url(backend.baseUrl());
        url.setPath(path);
        QNetworkRequest request(url);
        request.setRawHeader("Authorization", "Bearer " + token);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply* reply = nam.post(request, QJsonDocument(body).toJson());
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }, 10000));
        reply->deleteLater();
        return QJsonDocument::fromJson(reply->readAll()).object();
    }
    notifications::NotificationResponseEntity inbox(const QByteArray& token)
    {
        // The filter travels inside the POST body as a query string, not in the URL.
        return notifications::notificationResponseFromMap(post("/api/notifications", {{"query", "?status=unread"}}, token));
    }
};

TEST(DemoNotifications, TheDemoUserHasOneOfEachKindAndAnotherUserNone)
{
    NotificationsDemo demo;
    const auto page = demo.inbox("demo-user");
    // The set drops repeats, so six kinds together with an unread count of six mean one
    // notification of each.
    QSet<int> kinds;
    for (const auto& n : page.notifications.data)
        kinds.insert(int(n->kind()));
    EXPECT_EQ(kinds.size(), 6);
    EXPECT_EQ(page.unreadCount, 6);
    EXPECT_TRUE(demo.inbox("other-user").notifications.data.isEmpty());

    // It goes out on the channel a computer set up for personal use joins for the demo user.
    SessionView personal;
    // Holds both the account's id and the id within the tenant, and leaves the choice between them
    // to the app's own resolver. A backend that pushed under the other id would name a channel the
    // app never joins.
    personal.deviceMode = DeviceMode::personal;
    personal.userId = demo.state.session->accounts[0].user.value("id").toInteger();
    personal.activeTenantId = QStringLiteral("demo");
    personal.activeTenantUserId = demo.state.session->accounts[0].tenants[0].toObject().value("user_id").toInteger();
    // The words tenant and userId in the template are replaced, so an id of 7 would give
    // private-demo.notifications.7.
    const QString joined = realtime::WebSocketManager::fillTemplate(
        QStringLiteral("private-tenant.notifications.userId"),
        {{QStringLiteral("tenant"), QStringLiteral("demo")},
         {QStringLiteral("userId"), QString::number(*realtime::WebSocketManager::resolveSocketUserId(personal))}});
    // The token here is not one of the two set up above, yet the notification lands in the demo
    // user's list, as the count of seven shows.
    const QJsonObject added = demo.post("/_dev/trigger", {{"notifications", QJsonObject{{"kind", "selection"}}}}, "x");
    EXPECT_EQ(added.value("channel").toString(), joined);
    EXPECT_EQ(demo.inbox("demo-user").unreadCount, 7);

    // The saved day keeps them.
    NotificationsDemo restarted;
    // The restarted demo begins with six of its own. Seven after loading means the saved list
    // replaced them, where adding to them would give 13.
    ASSERT_TRUE(dayFromJson(dayToJson(demo.state), restarted.state));
    EXPECT_EQ(restarted.inbox("demo-user").unreadCount, 7);
}

} // namespace
