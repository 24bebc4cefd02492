#pragma once

#include "core/failures/failure.h"
#include "features/point_of_sale/domain/entities/x_report_data.h"

#include <QByteArray>

namespace tavrin::pos {

// The shift (X) report as a bilingual A4 document over as many pages as it needs; the header
// is on the first page only.
class XReportPdfService {
public:
    virtual ~XReportPdfService() = default;
    // Keeps no state, so renders may run on any thread at once.
    [[nodiscard]] virtual Result<QByteArray> generate(const XReportData& report) const;

    // "#,##0.00"
    [[nodiscard]] static QString money(double v);
    // Name and id, either alone, or "—".
    [[nodiscard]] static QString cashierText(const XReportData& report);
    // Code points of the Arabic blocks.
    [[nodiscard]] static bool isArabic(const QString& text);
};

} // namespace tavrin::pos
