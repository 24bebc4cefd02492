#pragma once

#include "features/point_of_sale/data/pdf/receipt_pdf_service.h"
#include "features/point_of_sale/data/pdf/x_report_pdf_service.h"

#include <QThread>

#include <atomic>

namespace tavrin::pos::testing {

// Draws the real document and remembers the thread it was drawn on.
template <class Service, class Data>
class ThreadRecordingPdf final : public Service {
public:
    Result<QByteArray> generate(const Data& data) const override
    {
        thread = QThread::currentThread();
        return Service::generate(data);
    }
    mutable std::atomic<QThread*> thread{nullptr};
};

using RecordingReceipt = ThreadRecordingPdf<ReceiptPdfService, ReceiptData>;
using RecordingReport = ThreadRecordingPdf<XReportPdfService, XReportData>;

} // namespace tavrin::pos::testing
