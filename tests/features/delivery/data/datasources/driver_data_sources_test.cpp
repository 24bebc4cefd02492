/*
 * Drives the driver's order and wallet data sources against a fake HTTP client and checks both
 * sides of the call: the request left in the client and the result made from its reply. The
 * fixture gives one client and one clock to the data sources and to a repository, so an answer set
 * on the client reaches them all. Tests run a coroutine to its end with runTask and then read the
 * last or the counted request. Replies are also decoded directly, without a request, to pin down
 * which order an action reply updates. Photo uploads are followed from a file or from held Base64
 * text to the multipart form.
 */
#include "features/delivery/data/datasources/driver_data_sources.h"
#include "features/delivery/application/delivery_use_cases.h"
#include "features/delivery/data/models/delivery_wire.h"
#include "features/delivery/data/repositories/driver_repositories_impl.h"

#include "support/delivery_wire_fixtures.h"
#include "support/dev_log_capture.h"
#include "support/fake_backend/run_task.h"
#include "support/fake_dio.h"
#include "support/fake_time.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace tavrin;
using namespace tavrin::delivery;
using namespace tavrin::delivery::testing;
using tavrin::testing::FakeDio;
using tavrin::testing::runTask;
using net::ApiRoute;

namespace {

class DriverDataTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the client and the clock must stay
    // above the data sources that take them.
    std::shared_ptr<FakeDio> dio = std::make_shared<FakeDio>();
    std::shared_ptr<tavrin::testing::FakeTime> time = std::make_shared<tavrin::testing::FakeTime>();
    DriverOrdersDataSourceImpl orders{dio, time};
    DriverWalletDataSourceImpl wallet{dio, time};
    // A second data source over the same client and clock, held by shared_ptr because the
    // repository takes it that way. Its requests land in the same list as those of the member
    // above.
    std::shared_ptr<DriverOrdersDataSourceImpl> ordersPtr = std::make_shared<DriverOrdersDataSourceImpl>(dio, time);
    DriverOrdersRepositoryImpl repository{ordersPtr, time};

    void SetUp() override
    {
        // Paths are put in for three routes. The completion's path is the text that the trace test
        // expects to find in the log.
        QHash<ApiRoute, QString> paths;
        for (ApiRoute r : {ApiRoute::driver_order_complete, ApiRoute::driver_wallet, ApiRoute::driver_wallet_collect})
            paths.insert(r, QStringLiteral("/api/") + net::routeName(r));
        net::ApiRoutes::install(paths);
        // Gives each action route a plain success reply, so a test sets an answer only when the
        // reply's content matters to it. The wallet and active order lists are not in this list;
        // tests that load them set those answers themselves.
        for (ApiRoute r : {ApiRoute::driver_order_scan, ApiRoute::driver_sub_pickup, ApiRoute::location_sub_order_assign,
                           ApiRoute::driver_sub_order_assign, ApiRoute::driver_sub_upload_pod, ApiRoute::driver_order_complete,
                           ApiRoute::location_order_mark_as_paid, ApiRoute::driver_order_set_on_the_way, ApiRoute::driver_order_issue,
                           ApiRoute::driver_order_resend_otp, ApiRoute::driver_wallet_collect})
            dio->answer(r, actionReply());
    }
};

TEST_F(DriverDataTest, EachActionPostsItsBodyToItsRoute)
{
    struct Case {
        const char* name;
        // Held as a function so that the request is made inside the loop, after the old requests
        // are cleared, and not while the table is being built.
        std::function<QCoro::Task<Result<DriverActionResponse>>()> call;
        ApiRoute route;
        // Compared with the value kinds included: the number 42 and the text "42" are different
        // JSON values. A sub-order id passed in as the number 55 is expected as text, while a
        // completion's order id stays a number and an issue's order id is text.
        QJsonObject body;
    };
    // The two takeover rows differ just in the first argument: true goes to the location's route
    // and false to the driver's route, with the same body.
    const Case cases[] = {
        {"scan", [&] { return orders.scanOrder(QStringLiteral("order-12")); }, ApiRoute::driver_order_scan, {{"order", "order-12"}}},
        {"sub pickup", [&] { return orders.subOrderScan(QStringLiteral("suborder-3")); }, ApiRoute::driver_sub_pickup, {{"subOrder", "suborder-3"}}},
        {"take over on site", [&] { return orders.assignSubOrder(true, 55); }, ApiRoute::location_sub_order_assign, {{"sub_order_id", "55"}}},
        {"take over", [&] { return orders.assignSubOrder(false, 55); }, ApiRoute::driver_sub_order_assign, {{"sub_order_id", "55"}}},
        {"complete", [&] { return orders.completeOrder({42, QStringLiteral("credit"), QStringLiteral("1234")}); }, ApiRoute::driver_order_complete,
         {{"order_id", 42}, {"customer_payment_method", "credit"}, {"otp", "1234"}}},
        {"paid", [&] { return orders.markAsPaid({42, QStringLiteral("cash")}); }, ApiRoute::location_order_mark_as_paid,
         {{"order_id", 42}, {"customer_payment_method", "cash"}}},
        {"on the way", [&] { return orders.setOnTheWay(42); }, ApiRoute::driver_order_set_on_the_way, {{"order_id", 42}}},
        {"issue", [&] { return orders.deliveryIssue({QStringLiteral("42"), QStringLiteral("No answer")}); }, ApiRoute::driver_order_issue,
         {{"order_id", "42"}, {"issue", "No answer"}}},
        {"resend", [&] { return orders.resendCustomerOtp(42); }, ApiRoute::driver_order_resend_otp, {{"order_id", 42}}},
        {"transfer", [&] { return wallet.walletTransfer(QStringLiteral("C-77")); }, ApiRoute::driver_wallet_collect, {{"collect_token", "C-77"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the size check would count the requests of earlier rows, and front() would
        // still be the first row's request.
        dio->requests.clear();
        const Result<DriverActionResponse> r = runTask(c.call());
        ASSERT_TRUE(r) << r.error().toString().toStdString();
        ASSERT_EQ(dio->requests.size(), 1u);
        EXPECT_EQ(dio->requests.front().route, c.route);
        EXPECT_EQ(dio->requests.front().method, net::HttpMethod::post);
        EXPECT_EQ(dio->requests.front().body, c.body);
    }
}

TEST_F(DriverDataTest, TheCompletionIsTracedWithTheCodesLengthOnly)
{
    // Has to exist before the call, since the first expected line is written as the request goes
    // out and the second once it has succeeded.
    tavrin::testing::DevLogCapture log;
    ASSERT_TRUE(runTask(orders.completeOrder({42, QStringLiteral("cash"), QStringLiteral("9876")})));
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("[delivery] → POST /api/driver_order_complete order=42 pay=cash otp=4ch"),
                                        QStringLiteral("[delivery] ← OK POST /api/driver_order_complete order=42 pay=cash otp=4ch")}));
    // Repeats the point of the exact comparison with a message of its own, so that a changed log
    // format and a leaked code can be told apart in the test output. Both arms of the conditional
    // are void.
    log.lines().join("\n").contains("9876") ? ADD_FAILURE() << "the code reached the log" : void();
}

TEST_F(DriverDataTest, TheFirstWalletPageAsksPageOneOfTwentyAndANextPageOnlyItsAddress)
{
    // The second argument becomes the next page's address in the reply's paging data. This one
    // answer serves both wallet calls of the test, because just the requests differ.
    dio->answer(ApiRoute::driver_wallet, walletJson({transactionJson(1)}, "https://demo.tavrin.test/api/driver/wallet?page=2"));
    PageRequest first;
    first.page = 1;
    first.perPage = 20;
    const Result<Wallet> page = runTask(wallet.walletHist(first));
    ASSERT_TRUE(page) << page.error().toString().toStdString();
    EXPECT_EQ(dio->last(ApiRoute::driver_wallet)->options.queryParams, (QJsonObject{{"per_page", 20}, {"page", 1}}));
    EXPECT_FALSE(dio->last(ApiRoute::driver_wallet)->options.url);

    PageRequest next;
    // Takes the address from the decoded first page, so the test follows the same path as a real
    // second page: reply, paging data, next request. The address already carries page=2, and
    // adding page or per_page again would say it twice.
    next.url = page->transactions.meta->nextPageUrl();
    ASSERT_TRUE(runTask(wallet.walletHist(next)));
    EXPECT_EQ(dio->last(ApiRoute::driver_wallet)->options.url, QStringLiteral("https://demo.tavrin.test/api/driver/wallet?page=2"));
    EXPECT_TRUE(dio->last(ApiRoute::driver_wallet)->options.queryParams.isEmpty());
}

TEST_F(DriverDataTest, AnActionReplyBecomesItsResult)
{
    const QJsonObject order = orderJson(7, "R7", "on the way");
    // When "data" is the sub-order itself there is no "sub_order" key to tell its kind, so its own
    // order_type has to say "sub".
    QJsonObject subAlone = subOrderJson(9, "R7", 7, "picked up");
    subAlone.insert("order_type", "sub");
    struct Case {
        const char* name;
        QJsonObject reply;
        int kind; // -1 message only, 0 order, 1 sub-order
    };
    // The rows fix an order of lookup. Inside "data", an "order" wins over a "sub_order", and
    // without either key "data" is read by its own order_type. The top-level "order" counts only
    // when "data" is absent: an empty "data" object beside it already gives no updated order.
    const Case cases[] = {
        {"message only", actionReply(), -1},
        {"data.order", actionReply({{"data", QJsonObject{{"order", order}}}}), 0},
        {"data.sub_order", actionReply({{"data", QJsonObject{{"sub_order", subOrderJson(9, "R7", 7, "picked up")}}}}), 1},
        {"order before sub_order", actionReply({{"data", QJsonObject{{"order", order}, {"sub_order", subOrderJson(9, "R7", 7, "x")}}}}), 0},
        {"data itself a sub", actionReply({{"data", subAlone}}), 1},
        {"data itself an order", actionReply({{"data", order}}), 0},
        {"data of another type", actionReply({{"data", QJsonObject{{"order_type", "other"}}}}), -1},
        {"data before order", actionReply({{"data", QJsonObject{}}, {"order", order}}), -1},
        {"no data, order key", actionReply({{"order", order}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<OrderActionResult> r = toActionResult(wire::driverActionResponse(c.reply), time->now());
        ASSERT_TRUE(r);
        // The kind is the position in the variant, so 0 means it holds an order and 1 a sub-order.
        // Reordering the variant's alternatives would break these rows.
        if (c.kind < 0)
            EXPECT_FALSE(r->updatedOrder);
        else
            ASSERT_TRUE(r->updatedOrder && int(r->updatedOrder->index()) == c.kind);
    }
    // The payment reply reads its "order" object itself and ignores "data".
    const auto paid = toPaymentResult(wire::driverActionResponse(actionReply({{"data", QJsonObject{{"order", order}}}})), time->now());
    // The same reply gives an updated order through toActionResult, as the "data.order" row shows.
    EXPECT_FALSE(paid->updatedOrder);
    const auto paidOrder = toPaymentResult(wire::driverActionResponse(actionReply({{"order", order}})), time->now());
    ASSERT_TRUE(paidOrder->updatedOrder);
    EXPECT_EQ(idOf(*paidOrder->updatedOrder), 7);
}

TEST_F(DriverDataTest, AReplyThatDoesNotDecodeIsAFailureNotAnException)
{
    QJsonObject broken = orderJson(7, "R7", "on the way");
    // An order cannot be decoded without its customer. The reply itself arrives as a success, so
    // the failure comes from reading it and must still end up as an error in the Result.
    broken.remove("customer");
    dio->answer(ApiRoute::driver_order_set_on_the_way, actionReply({{"data", QJsonObject{{"order", broken}}}}));
    const Result<OrderActionResult> r = runTask(repository.setOnTheWay(7));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().exception.kind(), RestClientException::Kind::WrongResponseType);

    // The body has one list and nothing else, so the keys a full reply needs, such as the wallet
    // balance, are missing.
    dio->answer(ApiRoute::driver_active_orders, QJsonObject{{"all_orders_with_action", QJsonArray{}}});
    const Result<OrderResponseEntity> list = runTask(repository.activeOrders());
    ASSERT_FALSE(list);
    EXPECT_EQ(list.error().exception.kind(), RestClientException::Kind::WrongResponseType);
}

TEST_F(DriverDataTest, TheProofPhotoIsSentReEncodedUnderItsBaseName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pod-0001.png"));
    // Twice as wide as high and larger than the allowed side, so that both the scaling and the
    // kept proportions can be seen in what is sent.
    QImage big(3200, 1600, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    ASSERT_TRUE(big.save(path));

    // The three values are the sub-order id, the photo held in memory and the path. With the
    // middle one empty the photo is read from the path.
    ASSERT_TRUE(runTask(orders.uploadSubPod({31, {}, path})));
    const auto* sent = dio->last(ApiRoute::driver_sub_upload_pod);
    ASSERT_TRUE(sent);
    const auto& form = std::get<net::MultipartBody>(sent->options.body);
    EXPECT_EQ(form.field(QStringLiteral("sub_order_id")), QStringLiteral("31"));
    ASSERT_EQ(form.files.size(), 1);
    EXPECT_EQ(form.files.front().field, QStringLiteral("file"));
    // The name keeps its .png ending although the content is now a JPEG; the content type and the
    // bytes tell the real format.
    EXPECT_EQ(form.files.front().fileName, QStringLiteral("pod-0001.png"));
    EXPECT_EQ(form.files.front().contentType, QStringLiteral("image/jpeg"));
    // A copy, because QBuffer wants an array it may change and the recorded request is const.
    QByteArray bytes = form.files.front().data;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage back = reader.read();
    // A 3200 by 1600 picture is 2:1, so the longer side becomes kPodMaxSide and the shorter one
    // half of it.
    EXPECT_EQ(back.size(), QSize(kPodMaxSide, kPodMaxSide / 2));

    // Without a path only the id goes.
    ASSERT_TRUE(runTask(orders.uploadSubPod({32, {}, {}})));
    const auto& bare = std::get<net::MultipartBody>(dio->last(ApiRoute::driver_sub_upload_pod)->options.body);
    EXPECT_TRUE(bare.files.isEmpty());
    EXPECT_EQ(bare.fields.size(), 1);
}

TEST_F(DriverDataTest, AnUnreadablePhotoFailsBeforeAnyRequest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.jpg"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    // Two different failures: a file that is there but holds no picture, and a file that does not
    // exist.
    for (const QString& p : {path, dir.filePath(QStringLiteral("missing.jpg"))}) {
        const Result<DriverActionResponse> r = runTask(orders.uploadSubPod({31, {}, p}));
        EXPECT_FALSE(r);
    }
    // The picture is decoded before the form is posted, so a bad file costs no request. This
    // differs from an empty path, which does send a form with the id alone.
    EXPECT_EQ(dio->count(ApiRoute::driver_sub_upload_pod), 0);
}

// A plain picture of that size as a JPEG, in Base64 as a photo is held.
QString jpegBase64(QSize size)
{
    QImage shot(size, QImage::Format_RGB32);
    shot.fill(Qt::darkBlue);
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    // The condition runs first, so the array is filled before it is encoded. A failed save gives
    // an empty string, which a caller can check for.
    return shot.save(&out, "JPEG") ? QString::fromLatin1(jpeg.toBase64()) : QString();
}

TEST_F(DriverDataTest, APhotoHeldInMemoryIsSentWithoutAnyFileRead)
{
    const QString held = jpegBase64(QSize(800, 600));
    ASSERT_FALSE(held.isEmpty());

    // The name is no file on disk: only the held bytes can be what is sent.
    ASSERT_TRUE(runTask(orders.uploadSubPod({41, held, QStringLiteral("/nowhere/camera-7.jpg")})));
    const auto& form = std::get<net::MultipartBody>(dio->last(ApiRoute::driver_sub_upload_pod)->options.body);
    ASSERT_EQ(form.files.size(), 1);
    EXPECT_EQ(form.files.front().fileName, QStringLiteral("camera-7.jpg"));
    QByteArray bytes = form.files.front().data;
    QBuffer buffer(&bytes);
    EXPECT_EQ(QImageReader(&buffer).read().size(), QSize(800, 600));

    // Valid Base64 whose bytes are no picture, so the decoding of the image is what fails here and
    // not that of the text.
    const Result<DriverActionResponse> broken =
        runTask(orders.uploadSubPod({42, QString::fromLatin1(QByteArray("not a picture").toBase64()), QStringLiteral("x.jpg")}));
    EXPECT_FALSE(broken);
    // Still the one request of the first upload.
    EXPECT_EQ(dio->count(ApiRoute::driver_sub_upload_pod), 1);
}

TEST_F(DriverDataTest, AHandOverWithoutAPhotoIsRefusedBeforeAnythingIsSent)
{
    dio->answer(ApiRoute::driver_sub_upload_pod, QJsonObject{{"message", QJsonObject{{"en", "Delivered"}}}, {"status", "success"}});
    // The repository is a member of the fixture, so the shared_ptr gets a deleter that does
    // nothing; the default one would delete an object that was not made with new.
    const OrderUploadPodUseCase handOver(std::shared_ptr<DriverOrdersRepository>(&repository, [](DriverOrdersRepository*) {}));
    // The refusal belongs to the use case. The data source given the same empty photo and path
    // would post a form with just the id.
    EXPECT_FALSE(runTask(handOver({51, {}, {}})));
    EXPECT_EQ(dio->count(ApiRoute::driver_sub_upload_pod), 0);

    // With a photo the same use case goes on through the repository and the data source, down to
    // the recorded form.
    ASSERT_TRUE(runTask(handOver({51, jpegBase64(QSize(40, 30)), QStringLiteral("door.jpg")})));
    const auto& form = std::get<net::MultipartBody>(dio->last(ApiRoute::driver_sub_upload_pod)->options.body);
    EXPECT_EQ(form.field(QStringLiteral("sub_order_id")), QStringLiteral("51"));
    ASSERT_EQ(form.files.size(), 1);
    EXPECT_EQ(form.files.front().fileName, QStringLiteral("door.jpg"));
}

} // namespace
