#pragma once

#include <QDateTime>
#include <QString>

namespace tavrin {

// The short month, the day and the time on the 12-hour clock, as the screens write a moment.
enum class DateTimeForm {
    monthDayTime,      // "Mar 5, 3:07 PM"
    monthDayTimeTight, // "Mar 5,3:07 PM", no blank after the comma
};

// `at` written in the form, in the zone it carries (a UTC time stays UTC). Month names and the
// day-half word are the language's ("مارس 5, 3:07 م"): English unless the code is "ar"; digits are
// Western in both.
[[nodiscard]] QString dateTimeText(const QDateTime& at, DateTimeForm form, const QString& languageCode = QStringLiteral("en"));

} // namespace tavrin
