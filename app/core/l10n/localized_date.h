#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tavrin {

// Writes a date from a list of elements: a token ("yyyy", "d", "M" short month, "MM" full
// month, "DD" full day name) is replaced, anything else is copied (a leading backslash is
// dropped). Month and day names follow the language code; digits are Western in both.
[[nodiscard]] QString localizedDate(const QString& languageCode, const QDate& date, const QStringList& format);

// The same with the active language.
[[nodiscard]] QString localizedDate(const QDate& date, const QStringList& format);

} // namespace tavrin
