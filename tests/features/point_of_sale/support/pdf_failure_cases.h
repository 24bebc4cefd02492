#pragma once

#include "core/failures/failure.h"

#include <QString>

#include <vector>

namespace tavrin::pos::testing {

// A document that could not be drawn, in one language, and the toast the cashier reads for it.
struct PdfFailureCase {
    QString lang;
    Failure failure;
    QString cause;
    QString shown;
};

// A local failure and one that is not (whose log form is a whole record, never a cashier's text),
// each in English and Arabic, after the toast's own words `en` and `ar`.
inline std::vector<PdfFailureCase> pdfFailureCases(const QString& en, const QString& ar)
{
    const QString local = QStringLiteral("font asset not readable");
    const QString undecodable = QStringLiteral("page tree cut short");
    const QString wrongEn = QStringLiteral("Something Went Wrong!");
    const QString wrongAr = QStringLiteral("حدث خطأ ما !!");
    return {{QStringLiteral("en"), Failure::local(local), local, en + wrongEn},
            {QStringLiteral("ar"), Failure::local(local), local, ar + wrongAr},
            {QStringLiteral("en"), Failure::undecodable(undecodable), undecodable, en + wrongEn},
            {QStringLiteral("ar"), Failure::undecodable(undecodable), undecodable, ar + wrongAr}};
}

} // namespace tavrin::pos::testing
