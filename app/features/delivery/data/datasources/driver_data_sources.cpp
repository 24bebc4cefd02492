/*
 * Turns the driver's order and wallet operations into REST calls. A method picks a route, builds
 * the body or query it needs and passes them to sendTraced with a reply decoder and, in most
 * cases, a trace label; the order POSTs share action() for this. The decoders call the wire
 * functions, and those that need a time capture the clock, not the object. Nothing is kept between
 * calls, and the delegate goes along as a shared pointer, so a request under way doesn't depend on
 * the data source staying alive.
 */
#include "features/delivery/data/datasources/driver_data_sources.h"

#include "features/delivery/data/datasources/driver_remote_call.h"
#include "features/delivery/data/delivery_log.h"
#include "features/delivery/data/models/delivery_wire.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace tavrin::delivery {

namespace {

QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// Shared by the order actions and the wallet transfer, whose replies have the same shape.
net::Decoder<DriverActionResponse> actionDecoder()
{
    return [](const QJsonValue& body) { return wire::driverActionResponse(body); };
}

// The id goes as a JSON number, while assignSubOrder sends its id as text.
QJsonObject idBody(qint64 id) { return QJsonObject{{"order_id", id}}; }

} // namespace

Result<net::MultipartFile> podPhotoPart(const QString& filePath, const QString& imageBase64)
{
    // Bytes and buffer are declared ahead of the reader, so they are destroyed after it and don't
    // vanish under a device it still holds.
    QByteArray held = QByteArray::fromBase64(imageBase64.toLatin1());
    QBuffer heldBuffer(&held);
    QImageReader reader;
    if (imageBase64.isEmpty()) {
        reader.setFileName(filePath);
    } else {
        heldBuffer.open(QIODevice::ReadOnly);
        reader.setDevice(&heldBuffer);
    }
    reader.setAutoTransform(true); // the orientation is applied, then dropped with the rest
    QImage image = reader.read();
    // A missing file, an unknown format and base64 that decodes to no image all end here, since
    // read() reports them with a null image.
    if (image.isNull())
        return fail(Failure::local(QStringLiteral("the proof-of-delivery photo cannot be read: ") + reader.errorString()));
    // Shrinks but doesn't enlarge: 4000 by 3000 becomes 1600 by 1200, while 1200 by 800 stays as
    // it is. The size is taken after the orientation is applied, so width and height are those of
    // the upright picture.
    if (std::max(image.width(), image.height()) > kPodMaxSide)
        image = image.scaled(kPodMaxSide, kPodMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    // JPEG has no alpha channel, so the image is put into an opaque format first.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return fail(Failure::local(QStringLiteral("the proof-of-delivery photo cannot be encoded: ") + writer.errorString()));
    net::MultipartFile part;
    part.field = QStringLiteral("file");
    // Only the last part of the path goes out: photos/today/door.jpg is sent as door.jpg.
    part.fileName = QFileInfo(filePath).fileName();
    part.contentType = QStringLiteral("image/jpeg");
    part.data = std::move(bytes);
    return part;
}

Result<net::MultipartBody> podForm(const OrderUploadPodParams& params)
{
    net::MultipartBody form;
    form.fields << net::MultipartField{QStringLiteral("sub_order_id"), QString::number(params.id)};
    if (!params.filePath.isEmpty()) {
        Result<net::MultipartFile> photo = podPhotoPart(params.filePath, params.imageBase64);
        // An unreadable photo fails the whole form; it isn't sent on without the photo.
        if (!photo)
            return fail(photo.error());
        form.files << std::move(*photo);
    }
    return form;
}

QCoro::Task<Result<OrderResponseEntity>> DriverOrdersDataSourceImpl::activeOrders()
{
    // The copy lets the decoder read the clock after this method has returned. now() runs when the
    // reply is decoded, so a date it stands in for gets the time of arrival, not of sending.
    auto clock = m_clock;
    net::Decoder<OrderResponseEntity> decode = [clock](const QJsonValue& body) {
        return wire::orderResponse(body, clock->now());
    };
    // The empty last argument is the label, so sendTraced writes no trace lines for this call.
    return sendTraced<OrderResponseEntity>(deliveryLog(), m_api, net::HttpMethod::get, net::ApiRoute::driver_active_orders, {},
                                           std::move(decode), {});
}

// Common path of the order POSTs. The label receives the route's path and adds its own details. It
// is stored in the text function and may run after the caller has returned, so it must capture by
// value.
QCoro::Task<Result<DriverActionResponse>> DriverOrdersDataSourceImpl::action(net::ApiRoute route, net::RequestBody body,
                                                                             std::function<QString(const QString&)> label)
{
    net::RequestOptions options;
    options.body = std::move(body);
    auto text = [route, label = std::move(label)] { return QStringLiteral("POST ") + label(net::ApiRoutes::path(route)); };
    return sendTraced<DriverActionResponse>(deliveryLog(), m_api, net::HttpMethod::post, route, std::move(options),
                                            actionDecoder(), std::move(text));
}

QCoro::Task<Result<DriverActionResponse>> DriverOrdersDataSourceImpl::scanOrder(QString code)
{
    return action(net::ApiRoute::driver_order_scan, QJsonObject{{"order", code}},
                  [code](const QString& path) { return path + QStringLiteral(" scanned=") + code; });
}

QCoro::Task<Result<DriverActionResponse>> DriverOrdersDataSourceImpl::subOrderScan(QString code)
{
    return action(net::ApiRoute::driver_sub_pickup, QJsonObject{{"subOrder", code}},
                  [code](const QString& path) { return path + QStringLiteral(" scanned=") + code; });
}

QCoro::Task<Result<DriverActionResponse>> DriverOrdersDataSourceImpl::assignSubOrder(bool isOnsite, qint64 subOrderId)
{
    // On-site assignment has its own route but the same body. The id is sent as text: 42 goes as
    // the string "42".
    const auto route = isOnsite ? net::ApiRoute::location_sub_order_assign : net::ApiRoute::driver_sub_order_assign;
    return action(route, QJsonObject{{"sub_order_id", QString::number(subOrderId)}}, [subOrderId, isOnsite](const QString& path) {
        return path + QStringLiteral(" sub=%1 onsite=%2").arg(subOrderId).arg(flag(isOnsite));
    });
}

QCoro::Task<Result<DriverActionResponse>> DriverOrdersDataSourceImpl::uploadSubPod(OrderUploadPodParams params)
{
    // The form is built before anything is sent: a photo that cannot be read sends nothing.
    Result<net::MultipartBody> form = podForm(params);
    if (!form)
        co_return fail(form.error());
    // Read before the form is moved into the request, since a moved-from form can no longer tell.
    const bool photo = !form->files.isEmpty();
    std::function<QString(const QString&)> label = [id = params.id, photo](const QString& path) {
        return path + QStringLiteral(" sub=%1 photo=%2").arg(id).arg(flag(photo));
    };
    auto send = action(net::ApiRoute::driver_sub_upload_pod, std::move(*form), std::move(label));
    co_return co_await std::move(send);
}

QCoro::Task<Result<DriverActionResponse>> DriverOrdersDataSourceImpl::completeOrder(CompleteOrderParams params)
{
    // The label copies params and doesn't move them, because toJson() reads them in the same
    // argument list and the order of evaluation isn't fixed. Of the one-time code only the length
    // is traced: four characters show as otp=4ch.
    return action(net::ApiRoute::driver_order_complete, params.toJson(), [params](const QString& path) {
        return path + QStringLiteral(" order=%1 pay=%2 otp=%3ch").arg(params.orderId).arg(params.customerPaymentMethod).arg(params.otp.size());
    });
}

QCoro::Task<Result<DriverActionResponse>> DriverOrdersDataSourceImpl::markAsPaid(MarkAsPaidParams params)
{
    // Uses a location route, like on-site assignment; the other order actions use driver routes.
    return action(net::ApiRoute::location_order_mark_as_paid, params.toJson(), [params](const QString& path) {
        return path + QStringLiteral(" order=%1 paid=%2").arg(params.orderId).arg(params.customerPaymentMethod);
    });
}

QCoro::Task<Result<DriverActionResponse>> DriverOrdersDataSourceImpl::setOnTheWay(qint64 orderId)
{
    return action(net::ApiRoute::driver_order_set_on_the_way, idBody(orderId),
                  [orderId](const QString& path) { return path + QStringLiteral(" order=%1").arg(orderId); });
}

QCoro::Task<Result<DriverActionResponse>> DriverOrdersDataSourceImpl::deliveryIssue(OrderIssueParam params)
{
    return action(net::ApiRoute::driver_order_issue, params.toJson(), [params](const QString& path) {
        return path + QStringLiteral(" order=%1 issue=%2").arg(params.orderId, params.issue);
    });
}

QCoro::Task<Result<DriverActionResponse>> DriverOrdersDataSourceImpl::resendCustomerOtp(qint64 orderId)
{
    return action(net::ApiRoute::driver_order_resend_otp, idBody(orderId),
                  [orderId](const QString& path) { return path + QStringLiteral(" order=%1").arg(orderId); });
}

QCoro::Task<Result<Wallet>> DriverWalletDataSourceImpl::walletHist(PageRequest request)
{
    net::RequestOptions options;
    // A next page goes to exactly the address the last page gave (the REST client refuses one
    // outside the tenant's hosts); the first goes to the route with its page query.
    if (request.url)
        options.url = request.url;
    else
        options.queryParams = request.toQueryParams();
    // The trace names the address that is asked: the next page's url, or the route's path for a
    // first page.
    const QString where = request.url ? *request.url : net::ApiRoutes::path(net::ApiRoute::driver_wallet);
    auto clock = m_clock;
    net::Decoder<Wallet> decode = [clock](const QJsonValue& body) { return wire::wallet(body, clock->now()); };
    return sendTraced<Wallet>(walletLog(), m_api, net::HttpMethod::get, net::ApiRoute::driver_wallet, std::move(options),
                              std::move(decode), [where] { return QStringLiteral("GET ") + where; });
}

QCoro::Task<Result<DriverActionResponse>> DriverWalletDataSourceImpl::walletTransfer(QString collectToken)
{
    const QString path = net::ApiRoutes::path(net::ApiRoute::driver_wallet_collect);
    net::RequestOptions options;
    options.body = QJsonObject{{"collect_token", collectToken}};
    return sendTraced<DriverActionResponse>(walletLog(), m_api, net::HttpMethod::post, net::ApiRoute::driver_wallet_collect,
                                            std::move(options), actionDecoder(),
                                            [path] { return QStringLiteral("transfer ") + path; });
}

} // namespace tavrin::delivery
