#pragma once

#include "core/components/database/src/daos/orders_dao.h"
#include "core/components/database/src/daos/session_dao.h"
#include "core/failures/failure.h"
#include "features/point_of_sale/domain/entities/x_report_data.h"

#include <qcoro/qcorotask.h>

namespace tavrin::pos {

// What the local database gives the report for one session.
struct XReportSources {
    std::optional<db::PosSession> openSession;
    std::vector<db::SessionItemLine> items;
    db::SessionTaxSummary tax;
    std::vector<db::TenderBreakdownLine> payments;
    db::SessionDiscountSummary discounts;
};

class XReportDataBuilder {
public:
    // Reads the open session and the session's orders; a failing query fails the build with a
    // local failure.
    [[nodiscard]] static QCoro::Task<Result<XReportData>> build(QString languageCode, db::AppDatabase& database,
                                                              CloseSessionData session, XReportContext context,
                                                                    QDateTime now);
    // What the report is made from, read on the database worker.
    [[nodiscard]] static QCoro::Task<Result<XReportSources>> read(db::AppDatabase& database, qint64 sessionId);
    // The figures from what was read.
    [[nodiscard]] static XReportData assemble(const QString& languageCode, const XReportSources& sources,
                                              const CloseSessionData& session, const XReportContext& context,
                                              const QDateTime& now);
    // A stored name in the language, else English, else as stored.
    [[nodiscard]] static QString displayText(const std::optional<QString>& stored, const QString& languageCode);
};

} // namespace tavrin::pos
