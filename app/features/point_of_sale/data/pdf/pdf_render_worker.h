#pragma once

#include "features/point_of_sale/data/pdf/receipt_pdf_service.h"
#include "features/point_of_sale/data/pdf/x_report_pdf_service.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <expected>
#include <functional>
#include <memory>

namespace tavrin::pos {

// A drawn document, or why it could not be drawn. A struct of its own: g++ 12 cannot await a
// task whose result is a bare expected of bytes.
struct RenderedPdf {
    std::expected<QByteArray, QString> bytes;
};

// Documents are drawn on a pool thread, so the till's UI thread only starts a render and takes
// the bytes when they arrive. What the renderers touch is safe there: QPdfWriter, a QPainter on
// it, QImage, QFont and the faces registered through QFontDatabase. The service and the data are
// held by the work itself, so the caller may go away before the bytes come back.
[[nodiscard]] QCoro::Task<RenderedPdf> renderOffThread(std::function<std::expected<QByteArray, QString>()> draw);
[[nodiscard]] QCoro::Task<RenderedPdf> renderReceiptOffThread(std::shared_ptr<const ReceiptPdfService> service,
                                                              ReceiptData receipt);
[[nodiscard]] QCoro::Task<RenderedPdf> renderXReportOffThread(std::shared_ptr<const XReportPdfService> service,
                                                              XReportData report);

} // namespace tavrin::pos
