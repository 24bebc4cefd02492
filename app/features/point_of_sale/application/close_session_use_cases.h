#pragma once

#include "core/failures/failure.h"
#include "features/point_of_sale/domain/entities/pos_session_context.h"
#include "features/point_of_sale/domain/entities/x_report_data.h"
#include "features/point_of_sale/domain/repositories/close_session_source.h"
#include "features/point_of_sale/domain/repositories/shift_report_source.h"

#include <QByteArray>

#include <functional>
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

using ShiftReportPdf = ShiftReportDocument;

// The shift (X) report of a session as PDF bytes, with the session's location, device and
// tenant logo taken from the app session at the moment it is built; the report source reads
// the session's sales and draws it off the caller's thread.
class BuildShiftReportUseCase {
public:
    // The logo's bytes for its address; none when it cannot be had.
    using LogoLoader = std::function<QCoro::Task<std::optional<QByteArray>>(QString url)>;
    BuildShiftReportUseCase(std::shared_ptr<ShiftReportSource> report, PosSessionContextSource session, LogoLoader logo,
                            std::function<QDateTime()> now)
        : m_report(std::move(report)), m_session(std::move(session)), m_logo(std::move(logo)), m_now(std::move(now))
    {
    }

    QCoro::Task<ShiftReportPdf> call(QString languageCode, CloseSessionData figures);

private:
    std::shared_ptr<ShiftReportSource> m_report;
    PosSessionContextSource m_session;
    LogoLoader m_logo;
    std::function<QDateTime()> m_now;
};

} // namespace tavrin::pos
