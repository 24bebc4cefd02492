#pragma once

#include "core/printing/data/pdf_render_worker.h"
#include "features/point_of_sale/data/pdf/receipt_pdf_service.h"
#include "features/point_of_sale/data/pdf/x_report_pdf_service.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace tavrin::pos {

// The till's documents drawn off the UI thread (core printing's worker); the service and the data
// travel with the work.
[[nodiscard]] QCoro::Task<printing::RenderedPdf> renderReceiptOffThread(std::shared_ptr<const ReceiptPdfService> service,
                                                                        ReceiptData receipt);
[[nodiscard]] QCoro::Task<printing::RenderedPdf> renderXReportOffThread(std::shared_ptr<const XReportPdfService> service,
                                                                        XReportData report);

} // namespace tavrin::pos
