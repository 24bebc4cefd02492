// The notification calls through the real REST client against the loopback backend's
// notifications routes: what the backend receives, and that foreign answer and page addresses
// are never requested.
#include "features/notifications/data/datasources/notification_data_source.h"
#include "features/notifications/data/repositories/notifications_repository_impl.h"
#include "../notification_fixtures.h"

#include "core/networking/api_routes.h"
#include "support/fake_backend/fake_backend.h"
#include "support/fake_backend/loopback_network.h"
#include "support/fake_backend/loopback_rest_client.h"
#include "support/fake_backend/notifications_routes.h"
#include "support/fake_backend/run_task.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrin::notifications {
namespace {

using tavrin::testing::FakeBackend;
using tavrin::testing::runTask;

// Runs the repository against two loopback servers: one plays the real backend, the other stands
// for a foreign host. The host map points evil.example at the second, so a request that slipped
// through would be recorded there instead of leaving the machine. SetUp must keep its order: both
// servers listen before their ports are read, the client is built from that configuration, and the
// repository comes last because it takes the client's api. Each test gets fresh servers and a
// fresh backend state.
class NotificationsRoutesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.listen());
        ASSERT_TRUE(foreign.listen());
        auto config = tavrin::testing::loopbackNetwork(backend.port(), QStringLiteral("tenant.test"));
        config.hostMap.add(QStringLiteral("evil.example"), QStringLiteral("127.0.0.1:%1").arg(foreign.port()));
        rest.emplace(config);
        rest->dio->setUserToken(QStringLiteral("USER-TOKEN"));
        // The route table is installed through a static call, not passed to the repository, so it
        // has to be in place before a test makes its first call.
        net::ApiRoutes::install({{net::ApiRoute::getNotifications, QStringLiteral("/api/notifications")},
                                 {net::ApiRoute::markAsRead, QStringLiteral("/api/notifications/mark-as-read")},
                                 {net::ApiRoute::get_uploaded_files_urls, QStringLiteral("/api/notifications/uploaded-files")}});
        tavrin::testing::installNotificationsRoutes(backend, state);
        repository.emplace(std::make_shared<NotificationDataSourceImpl>(rest->api));
    }
    QString write(const QString& name, const QByteArray& bytes) { return testing::writeFile(QDir(dir.path()), name, bytes); }
    FakeBackend backend;
    FakeBackend foreign;
    tavrin::testing::NotificationsBackendState state;
    std::optional<tavrin::testing::LoopbackRestClient> rest;
    std::optional<NotificationsRepositoryImpl> repository;
    QTemporaryDir dir;
};

TEST_F(NotificationsRoutesTest, PagesComeInOrderAndANextPageAsksForTheSameStatus)
{
    // Two to a page with three stored gives a page of 2 with a next address, then a page of 1
    // without one.
    state.perPage = 2;
    for (int i = 0; i < 3; ++i)
        state.add({}, tavrin::testing::demoTaskNotification());
    const auto first = runTask(repository->getNotifications(PageQuery{std::nullopt, "?status=unread"}));
    ASSERT_TRUE(first) << first.error().toString().toStdString();
    EXPECT_EQ(first->notifications.data.size(), 2);
    // The count covers all three unread notifications, not just the two on this page.
    EXPECT_EQ(first->unreadCount, 3);
    // The first page sends its status inside the request's JSON. The next page carries it in the
    // address instead, as the last check of this test shows.
    EXPECT_EQ(backend.requests().last().json().value("query"), "?status=unread");
    EXPECT_EQ(backend.requests().last().json().value("tenant"), "t1");
    // Without a next address the second call would be the same query as the first, so the test
    // stops here.
    ASSERT_TRUE(first->notifications.nextPageUrl);

    const auto second = runTask(repository->getNotifications(PageQuery{first->notifications.nextPageUrl, "?status=unread"}));
    ASSERT_TRUE(second) << second.error().toString().toStdString();
    EXPECT_EQ(second->notifications.data.size(), 1);
    // An empty next address is what marks the last page.
    EXPECT_FALSE(second->notifications.nextPageUrl);
    EXPECT_EQ(backend.requests().last().query().queryItemValue("status"), "unread");
}

TEST_F(NotificationsRoutesTest, AnUploadReachesTheBackendAsFilePartsWithBaseNames)
{
    const QJsonObject stored = state.add({}, tavrin::testing::demoUploadNotification());
    const auto page = runTask(repository->getNotifications(PageQuery{std::nullopt, "?status=unread"}));
    ASSERT_TRUE(page);
    // On an empty list value(0) gives a null pointer, so the check below fails cleanly instead of
    // indexing out of range.
    auto upload = std::dynamic_pointer_cast<DynamicUploadFilesNotificationEntity>(page->notifications.data.value(0));
    ASSERT_TRUE(upload);
    // The PNG needs its real signature because content is compared with the file's type before
    // sending. Its length is 8 signature bytes plus 6 for "-april", which makes 14.
    const auto params = upload->toParams_({write("march.pdf", "%PDF-march"), write("april.png", QByteArray("\x89PNG\r\n\x1a\n-april", 14))});
    ASSERT_TRUE(params);
    const auto sent = runTask(repository->sendResponse(*params));
    ASSERT_TRUE(sent) << sent.error().toString().toStdString();
    EXPECT_EQ(sent->en, "Your answer was sent");
    ASSERT_EQ(state.answers.size(), 1);
    const auto& answer = state.answers[0];
    ASSERT_EQ(answer.files.size(), 2);
    EXPECT_EQ(answer.files[0].field, "invoices[]");
    // Only the last part of the path is sent; the temporary folder does not reach the backend.
    EXPECT_EQ(answer.files[0].fileName, "march.pdf");
    EXPECT_EQ(answer.files[0].data, "%PDF-march");
    EXPECT_EQ(answer.files[1].fileName, "april.png");
    // The notification's own pairs travel beside the files as form fields, so the value arrives as
    // the text "4".
    EXPECT_TRUE(std::ranges::find(answer.fields, std::pair<QString, QString>{"audit_id", "4"}) != answer.fields.end());

    // The backend files the upload under the notification's id, so the same id reads it back.
    // Answering also takes the notification out of the unread count, which drops from 1 to 0.
    const auto files = runTask(repository->getUserFile(stored.value("id").toString()));
    ASSERT_TRUE(files && files->has_value());
    EXPECT_EQ((*files)->value(1).fileName, "april.png");
    EXPECT_EQ(runTask(repository->getNotifications(PageQuery{std::nullopt, "?status=unread"}))->unreadCount, 0);
}

TEST_F(NotificationsRoutesTest, AnswerAndPageAddressesOnForeignHostsAreNeverRequested)
{
    // The foreign host would answer any POST with success, so a request that got through would
    // make sendResponse succeed and fail the test.
    foreign.routePrefix("POST", "/", [](const tavrin::testing::RecordedRequest&) {
        return tavrin::testing::FakeResponse::json(QJsonObject{{"message", "taken"}});
    });
    foreign.routePrefix("GET", "/", [](const tavrin::testing::RecordedRequest&) {
        return tavrin::testing::FakeResponse::json(QJsonObject{});
    });
    SendNotificationResponseParams params;
    params.url = QStringLiteral("https://evil.example/steal");
    params.body = QJsonObject{{"decision", "approve"}};
    EXPECT_FALSE(runTask(repository->sendResponse(params)));
    EXPECT_FALSE(runTask(repository->getNotifications(PageQuery{QStringLiteral("https://evil.example/api/notifications?page=2"), "?status=read"})));
    // This is the deciding check: a failed result alone could also come from a request that went
    // out and got an answer it could not use.
    EXPECT_TRUE(foreign.requests().isEmpty());
}

} // namespace
} // namespace tavrin::notifications
