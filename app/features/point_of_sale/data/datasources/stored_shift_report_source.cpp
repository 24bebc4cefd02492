/*
 * Builds the shift report in two stages: the coroutine awaits the session's stored data, then
 * hands assembly and PDF drawing to a worker and awaits the bytes. A failed read ends the report
 * before any drawing starts, and its error is carried inside the returned document.
 */
#include "features/point_of_sale/data/datasources/stored_shift_report_source.h"

#include "core/printing/data/pdf_render_worker.h"
#include "features/point_of_sale/data/x_report_data_builder.h"

namespace tavrin::pos {

QCoro::Task<ShiftReportDocument> StoredShiftReportSource::report(QString languageCode, CloseSessionData figures,
                                                                 XReportContext context, QDateTime now)
{
    auto readTask = XReportDataBuilder::read(m_db, figures.sessionId);
    auto sources = co_await std::move(readTask);
    if (!sources)
        co_return ShiftReportDocument{fail(sources.error())};
    // The figures are put together and drawn on a worker, so a long session never stalls the
    // closing screen.
    std::shared_ptr<const XReportPdfService> pdf = m_pdf;
    // The job captures everything by value, so the worker touches neither this object nor the
    // coroutine's locals.
    std::function<Result<QByteArray>()> draw = [pdf, languageCode, read = std::move(*sources), figures, context, now] {
        if (!pdf)
            return Result<QByteArray>(fail(Failure::local(QStringLiteral("no report renderer"))));
        return pdf->generate(XReportDataBuilder::assemble(languageCode, read, figures, context, now));
    };
    auto render = printing::renderOffThread(std::move(draw));
    printing::RenderedPdf drawn = co_await std::move(render);
    co_return ShiftReportDocument{std::move(drawn.bytes)};
}

} // namespace tavrin::pos
