/*
 * Tests how notification requests are formed and how their answers and failures come back. Real
 * data source and repository objects run over a fake transport that records requests; await()
 * turns their coroutines into plain results, and the tests then inspect the last request's method,
 * address and body. Most calls go through the repository, while sending a response is tested on
 * the data source directly.
 */
#include "features/notifications/data/datasources/notification_data_source.h"
#include "features/notifications/data/repositories/notifications_repository_impl.h"
#include "../../notification_fixtures.h"

#include "core/failures/failure_text.h"
#include "support/fake_dio.h"
#include "support/start_task.h"
#include "support/wait.h"

#include <gtest/gtest.h>

namespace tavrin::notifications {
namespace {

namespace fx = testing;
using net::ApiRoute;
using tavrin::testing::FakeDio;

// Starts the task and waits until its result has arrived. The first * reaches the optional held by
// the handle, the second its value, which is moved out, so move-only results work too.
template <class T>
T await(QCoro::Task<T> task)
{
    auto out = tavrin::testing::startTask(std::move(task));
    tavrin::testing::waitUntil([&] { return out->has_value(); });
    return std::move(**out);
}

// An address that already has a query gets the filter after "&", one without gets it after "?". A
// leading "?" on the filter is optional: "?status=unread" and "status=read" both end up with a
// single separator.
TEST(NextPageAddress, JoinsTheQueryAfterTheRightSeparator)
{
    struct Row {
        QString address, query, expected;
    };
    for (const Row& r : {Row{"https://api.test/api/notifications?page=2", "?status=read", "https://api.test/api/notifications?page=2&status=read"},
                         Row{"/api/notifications/2", "?status=unread", "/api/notifications/2?status=unread"},
                         Row{"/api/notifications/2", "status=read", "/api/notifications/2?status=read"}})
        EXPECT_EQ(nextPageAddress(r.address, r.query), r.expected) << r.address.toStdString();
}

// Without an address the filter travels in a POST body and no url override is set. With the
// address from the first answer it becomes a GET, and the filter is joined to that address, since
// the backend's link "/api/notifications?page=2" does not carry it.
TEST(NotificationDataSource, TheFirstPageIsAPostOfTheQueryAndANextPageAGetOfItsAddress)
{
    auto dio = std::make_shared<FakeDio>();
    dio->answer(ApiRoute::getNotifications, fx::page({fx::informative("1")}, QStringLiteral("/api/notifications?page=2"), 4));
    NotificationsRepositoryImpl repository(std::make_shared<NotificationDataSourceImpl>(dio));

    const auto first = await(repository.getNotifications(PageQuery{std::nullopt, "?status=unread"}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->unreadCount, 4);
    EXPECT_EQ(dio->last(ApiRoute::getNotifications)->method, net::HttpMethod::post);
    EXPECT_EQ(dio->last(ApiRoute::getNotifications)->body, (QJsonObject{{"query", "?status=unread"}}));
    EXPECT_FALSE(dio->last(ApiRoute::getNotifications)->options.url);

    ASSERT_TRUE(await(repository.getNotifications(PageQuery{first->notifications.nextPageUrl, "?status=unread"})));
    EXPECT_EQ(dio->last(ApiRoute::getNotifications)->method, net::HttpMethod::get);
    EXPECT_EQ(dio->last(ApiRoute::getNotifications)->options.url, QStringLiteral("/api/notifications?page=2&status=unread"));
}

// One item without its icon makes the whole page fail with WrongResponseType; the page is not
// returned with that item left out.
TEST(NotificationDataSource, APageThatDoesNotDecodeIsAFailure)
{
    auto dio = std::make_shared<FakeDio>();
    QJsonObject broken = fx::informative("1");
    broken.remove("icon");
    dio->answer(ApiRoute::getNotifications, fx::page({broken}, QJsonValue(), 1));
    NotificationsRepositoryImpl repository(std::make_shared<NotificationDataSourceImpl>(dio));
    const auto page = await(repository.getNotifications(PageQuery{std::nullopt, "?status=read"}));
    ASSERT_FALSE(page);
    EXPECT_EQ(page.error().exception.kind(), RestClientException::Kind::WrongResponseType);
}

// The presence of files decides the format. Without them the body is sent unchanged as JSON; with
// them it is flattened into form fields, and the caller's url replaces the route's own address.
TEST(NotificationDataSource, PlainAnswersGoAsJsonAndFilesAsAMultipartForm)
{
    auto dio = std::make_shared<FakeDio>();
    dio->answer(ApiRoute::markAsRead, QJsonObject{{"message", QJsonObject{{"en", "Saved"}, {"ar", "تم"}}}});
    NotificationDataSourceImpl source(dio);

    SendNotificationResponseParams read;
    read.toMarkAsRead = true;
    read.body = QJsonObject{{"notification_id", "5"}, {"tags", QJsonArray{"a", "b"}}};
    const auto readAnswer = await(source.sendResponse(read));
    ASSERT_TRUE(readAnswer) << failureText(readAnswer.error()).toStdString();
    EXPECT_FALSE(dio->requests.back().options.url);
    EXPECT_EQ(dio->requests.back().body, read.body);

    SendNotificationResponseParams files;
    files.url = "/api/answers/upload";
    files.body = QJsonObject{{"request_id", 9}, {"meta", QJsonObject{{"a", 1}}}, {"rows", QJsonArray{QJsonObject{{"x", 2}}, "plain"}}};
    files.files.append({"documents[]", {NotificationFilePart{"scan.pdf", "application/octet-stream", "%PDF"}}});
    const auto answer = await(source.sendResponse(files));
    ASSERT_TRUE(answer) << failureText(answer.error()).toStdString();
    // An answer was set for markAsRead alone, so the upload uses that route too, even though its
    // url differs.
    EXPECT_EQ(answer->message->en, "Saved");
    // A reference into the list of recorded requests; another request could invalidate it, so none
    // is sent below.
    const auto& sent = dio->requests.back();
    EXPECT_EQ(sent.options.url, QStringLiteral("/api/answers/upload"));
    const auto* form = std::get_if<net::MultipartBody>(&sent.options.body);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->field("request_id"), QStringLiteral("9"));
    EXPECT_EQ(form->field("meta[a]"), QStringLiteral("1"));
    // Nested keys go in brackets: an object inside a list carries its index, as in rows[0][x],
    // whereas a plain list entry is sent under the bare name, so "plain" is found at rows.
    EXPECT_EQ(form->field("rows[0][x]"), QStringLiteral("2"));
    EXPECT_EQ(form->field("rows"), QStringLiteral("plain"));
    ASSERT_EQ(form->files.size(), 1);
    EXPECT_EQ(form->files[0], (net::MultipartFile{"documents[]", "scan.pdf", "application/octet-stream", "%PDF"}));
}

// Two layers are checked: the call succeeds, yet the optional inside is empty, because an answer
// without files is not an error.
TEST(NotificationDataSource, TheUploadedFilesAskForTheNotificationsId)
{
    auto dio = std::make_shared<FakeDio>();
    dio->answer(ApiRoute::get_uploaded_files_urls, QJsonObject{});
    NotificationsRepositoryImpl repository(std::make_shared<NotificationDataSourceImpl>(dio));
    const auto files = await(repository.getUserFile("42"));
    ASSERT_TRUE(files);
    EXPECT_FALSE(files->has_value());
    EXPECT_EQ(dio->last(ApiRoute::get_uploaded_files_urls)->body, (QJsonObject{{"notification_id", "42"}}));
}

// A refused connection carries the NetworkCheck icon through the repository, while an error
// answered by the backend with status 500 must not, so the user is not told to check the network
// when the server was reached.
TEST(NotificationDataSource, TransportFailuresKeepTheirIcon)
{
    auto dio = std::make_shared<FakeDio>();
    dio->refuse(ApiRoute::get_uploaded_files_urls, RestClientException::connection(getFailure(FailureStrings::SERVER_ERROR), std::nullopt, "refused"));
    dio->refuse(ApiRoute::getNotifications,
                RestClientException::customBackend(L10nText{"Server error", "خطأ"}, 500, QJsonObject{}));
    NotificationsRepositoryImpl repository(std::make_shared<NotificationDataSourceImpl>(dio));
    const auto refused = await(repository.getUserFile("1"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().icon, FailureIcon::NetworkCheck);
    const auto status = await(repository.getNotifications(PageQuery{std::nullopt, "?status=read"}));
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().icon, FailureIcon::NetworkCheck);
}

} // namespace
} // namespace tavrin::notifications
