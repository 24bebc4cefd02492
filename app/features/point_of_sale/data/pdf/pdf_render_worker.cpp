#include "features/point_of_sale/data/pdf/pdf_render_worker.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <qcoro/qcorofuture.h>

namespace tavrin::pos {

namespace {

// Runs `draw` on the global pool; the future resolves on the thread that awaits it.
QFuture<RenderedPdf> drawOffThread(std::function<std::expected<QByteArray, QString>()> draw)
{
    auto promise = std::make_shared<QPromise<RenderedPdf>>();
    QFuture<RenderedPdf> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, draw = std::move(draw)]() mutable {
        RenderedPdf out;
        try {
            out.bytes = draw();
        } catch (const std::exception& e) {
            out.bytes = std::unexpected(QString::fromUtf8(e.what()));
        }
        promise->addResult(std::move(out));
        promise->finish();
    });
    return future;
}

} // namespace

QCoro::Task<RenderedPdf> renderOffThread(std::function<std::expected<QByteArray, QString>()> draw)
{
    auto future = drawOffThread(std::move(draw));
    co_return co_await future;
}

QCoro::Task<RenderedPdf> renderReceiptOffThread(std::shared_ptr<const ReceiptPdfService> service, ReceiptData receipt)
{
    if (!service)
        co_return RenderedPdf{std::unexpected(QStringLiteral("no receipt renderer"))};
    std::function<std::expected<QByteArray, QString>()> draw = [service = std::move(service), receipt = std::move(receipt)] {
        return service->generate(receipt);
    };
    auto future = drawOffThread(std::move(draw));
    co_return co_await future;
}

QCoro::Task<RenderedPdf> renderXReportOffThread(std::shared_ptr<const XReportPdfService> service, XReportData report)
{
    if (!service)
        co_return RenderedPdf{std::unexpected(QStringLiteral("no report renderer"))};
    std::function<std::expected<QByteArray, QString>()> draw = [service = std::move(service), report = std::move(report)] {
        return service->generate(report);
    };
    auto future = drawOffThread(std::move(draw));
    co_return co_await future;
}

} // namespace tavrin::pos
