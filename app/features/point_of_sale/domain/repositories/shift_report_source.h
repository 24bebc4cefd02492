#pragma once

#include "core/failures/failure.h"
#include "features/point_of_sale/domain/entities/x_report_data.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <qcoro/qcorotask.h>

namespace tavrin::pos {

// A drawn shift report, or why it could not be drawn. A struct of its own: g++ 12 cannot await
// a task whose result is a bare expected of bytes.
struct ShiftReportDocument {
    Result<QByteArray> bytes;
};

// The shift (X) report of a session as a PDF: the session's stored sales read, put together
// with the closing figures and drawn off the caller's thread. A failed read is a local failure.
class ShiftReportSource {
public:
    virtual ~ShiftReportSource() = default;
    virtual QCoro::Task<ShiftReportDocument> report(QString languageCode, CloseSessionData figures, XReportContext context,
                                                    QDateTime now) = 0;
};

} // namespace tavrin::pos
