#include "core/l10n/date_time_text.h"

#include <QLocale>

namespace tavrin {

QString dateTimeText(const QDateTime& at, DateTimeForm form, const QString& languageCode)
{
    const QLocale locale(languageCode == QLatin1String("ar") ? QLocale::Arabic : QLocale::English);
    return locale.toString(at, form == DateTimeForm::monthDayTime ? QStringLiteral("MMM d, h:mm AP")
                                                                  : QStringLiteral("MMM d,h:mm AP"));
}

} // namespace tavrin
