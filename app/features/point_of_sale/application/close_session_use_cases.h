#pragma once

#include "core/components/database/src/connection/app_database.h"
#include "core/failures/failure.h"
#include "features/point_of_sale/data/pdf/pdf_render_worker.h"
#include "features/point_of_sale/data/pdf/x_report_pdf_service.h"
#include "features/point_of_sale/domain/entities/pos_session_context.h"
#include "features/point_of_sale/domain/entities/x_report_data.h"
#include "features/point_of_sale/domain/repositories/close_session_source.h"

#include <QByteArray>

#include <memory>

namespace tavrin::pos {

// The figures of the open session before it is closed: the backend's summary when it can be
// read, else the local database's totals. None when no session is open.
class LoadCloseSessionDataUseCase {
public:
    explicit LoadCloseSessionDataUseCase(std::shared_ptr<CloseSessionSource> source) : m_source(std::move(source)) {}

    // A failed local read is a local failure; a backend summary without its figures does not decode.
    QCoro::Task<Result<std::optional<CloseSessionData>>> call();

    // The cashier's name and employee id from the session's cashier information: "name", and
    // "employee_id" else "id", each as text; empty when missing or not a JSON object.
    [[nodiscard]] static std::pair<QString, QString> cashierOf(const std::optional<QString>& cashierInfo);

private:
    std::shared_ptr<CloseSessionSource> m_source;
};

using ShiftReportPdf = printing::RenderedPdf;

// The shift (X) report of a session as PDF bytes, with the session's location, device and
// tenant logo taken from the app session at the moment it is built. The figures are put
// together and drawn on a worker, so a long session never stalls the closing screen.
class BuildShiftReportUseCase {
public:
    // The logo's bytes for its address; none when it cannot be had.
    using LogoLoader = std::function<QCoro::Task<std::optional<QByteArray>>(QString url)>;
    BuildShiftReportUseCase(db::AppDatabase& database, std::shared_ptr<XReportPdfService> pdf, PosSessionContextSource session,
                            LogoLoader logo, std::function<QDateTime()> now)
        : m_db(database), m_pdf(std::move(pdf)), m_session(std::move(session)), m_logo(std::move(logo)), m_now(std::move(now))
    {
    }

    QCoro::Task<ShiftReportPdf> call(QString languageCode, CloseSessionData figures);

private:
    db::AppDatabase& m_db;
    std::shared_ptr<XReportPdfService> m_pdf;
    PosSessionContextSource m_session;
    LogoLoader m_logo;
    std::function<QDateTime()> m_now;
};

} // namespace tavrin::pos
