/*
 * Runs a drawing callback on the global thread pool and carries its bytes or its failure back to
 * the awaiting coroutine.
 */
#include "core/printing/data/pdf_render_worker.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <qcoro/qcorofuture.h>

namespace tavrin::printing {

QCoro::Task<RenderedPdf> renderOffThread(std::function<Result<QByteArray>()> draw)
{
    // The future resolves on the thread that awaits it.
    auto promise = std::make_shared<QPromise<RenderedPdf>>();
    QFuture<RenderedPdf> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, draw = std::move(draw)]() mutable {
        // A placeholder, as the struct needs a result before drawing starts; a returned result or
        // a caught exception replaces it.
        RenderedPdf out{fail(Failure::local(QStringLiteral("nothing drawn")))};
        try {
            out.bytes = draw();
        } catch (const std::exception& e) {
            out.bytes = fail(Failure::local(QString::fromUtf8(e.what())));
        }
        promise->addResult(std::move(out));
        promise->finish();
    });
    co_return co_await future;
}

} // namespace tavrin::printing
