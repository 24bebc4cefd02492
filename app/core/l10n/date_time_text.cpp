#include "core/l10n/date_time_text.h"

#include "core/l10n/localized_date.h"

namespace tavrin {

QString dateTimeText(const QDateTime& at, DateTimeForm form, const QString& languageCode)
{
    // Western digits in both languages, as every date of the app; the month names and the
    // day-half word are the language's.
    const bool ar = languageCode == QLatin1String("ar");
    const QTime time = at.time();
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const bool morning = time.hour() < 12;
    const QString half = ar ? (morning ? QStringLiteral("ص") : QStringLiteral("م")) : (morning ? QStringLiteral("AM") : QStringLiteral("PM"));
    const QString comma = form == DateTimeForm::monthDayTime ? QStringLiteral(", ") : QStringLiteral(",");
    return localizedDate(ar ? languageCode : QStringLiteral("en"), at.date(), {QStringLiteral("M"), QStringLiteral(" "), QStringLiteral("d"), comma})
        + QStringLiteral("%1:%2 ").arg(hour).arg(time.minute(), 2, 10, QLatin1Char('0')) + half;
}

} // namespace tavrin
