/*
 * Passes a receipt or an X report to the core printing worker as one job and awaits its result; a
 * null service yields a local failure before any work is started.
 */
#include "features/point_of_sale/data/pdf/pdf_render_worker.h"

namespace tavrin::pos {

using printing::RenderedPdf;

QCoro::Task<RenderedPdf> renderReceiptOffThread(std::shared_ptr<const ReceiptPdfService> service, ReceiptData receipt)
{
    if (!service)
        co_return RenderedPdf{fail(Failure::local(QStringLiteral("no receipt renderer")))};
    // The captures move both parameters into the job, leaving `service` empty here, so the null
    // check has to come before this.
    auto render = printing::renderOffThread([service = std::move(service), receipt = std::move(receipt)] {
        return service->generate(receipt);
    });
    co_return co_await std::move(render);
}

QCoro::Task<RenderedPdf> renderXReportOffThread(std::shared_ptr<const XReportPdfService> service, XReportData report)
{
    if (!service)
        co_return RenderedPdf{fail(Failure::local(QStringLiteral("no report renderer")))};
    auto render = printing::renderOffThread([service = std::move(service), report = std::move(report)] {
        return service->generate(report);
    });
    co_return co_await std::move(render);
}

} // namespace tavrin::pos
