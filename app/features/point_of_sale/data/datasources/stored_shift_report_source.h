#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "features/point_of_sale/data/pdf/x_report_pdf_service.h"
#include "features/point_of_sale/domain/repositories/shift_report_source.h"

#include <memory>

namespace tavrin::pos {

// The shift report from the local database, drawn by the report's PDF service on a worker.
class StoredShiftReportSource final : public ShiftReportSource {
public:
    StoredShiftReportSource(db::AppDatabase& database, std::shared_ptr<const XReportPdfService> pdf)
        : m_db(database), m_pdf(std::move(pdf))
    {
    }

    QCoro::Task<ShiftReportDocument> report(QString languageCode, CloseSessionData figures, XReportContext context,
                                            QDateTime now) override;

private:
    db::AppDatabase& m_db;
    std::shared_ptr<const XReportPdfService> m_pdf;
};

} // namespace tavrin::pos
