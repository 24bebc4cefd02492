/*
 * Builds a date text by walking a list of format elements once, appending for each either a part
 * of the date or the element's own text. Names come from constant tables: the code "ar" selects
 * the Arabic ones, any other code the English ones. The shorter overload only supplies the active
 * language's code.
 */
#include "core/l10n/localized_date.h"

#include "core/l10n/localization.h"

#include <array>

namespace tavrin {

namespace {

const std::array<const char16_t*, 12> kEnShortMonths{u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                     u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
const std::array<const char16_t*, 12> kEnMonths{u"January", u"February", u"March",     u"April",
                                                u"May",     u"June",     u"July",      u"August",
                                                u"September", u"October", u"November", u"December"};
// Ordered as QDate::dayOfWeek counts, from 1 for Monday to 7 for Sunday; the Arabic day table must
// keep the same order.
const std::array<const char16_t*, 7> kEnDays{u"Monday", u"Tuesday", u"Wednesday", u"Thursday",
                                             u"Friday", u"Saturday", u"Sunday"};
// Serves both "M" and "MM": Arabic months are written in full in either form.
const std::array<const char16_t*, 12> kArMonths{u"يناير", u"فبراير", u"مارس",   u"أبريل",
                                                u"مايو",  u"يونيو",  u"يوليو",  u"أغسطس",
                                                u"سبتمبر", u"أكتوبر", u"نوفمبر", u"ديسمبر"};
const std::array<const char16_t*, 7> kArDays{u"الاثنين", u"الثلاثاء", u"الأربعاء", u"الخميس",
                                             u"الجمعة",  u"السبت",    u"الأحد"};

} // namespace

QString localizedDate(const QString& languageCode, const QDate& date, const QStringList& format)
{
    const bool ar = languageCode == QLatin1String("ar");
    // QDate counts months from 1 and the tables from 0, so March, month 3, is read at index 2.
    const int m = date.month() - 1;
    const int d = date.dayOfWeek() - 1; // Monday first
    QString out;
    // For 5 March, {"M", " ", "d"} gives "Mar 5" in English. The year is padded to four digits, so
    // 987 becomes "0987".
    for (const QString& element : format) {
        // A token must be the whole element, in the same case: "d/M" as one element is copied
        // unchanged. A backslash lets a token's own letters through as text, so "\d" prints "d"
        // and not the day.
        if (element == QLatin1String("yyyy"))
            out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
        else if (element == QLatin1String("d"))
            out += QString::number(date.day());
        else if (element == QLatin1String("M"))
            out += QString::fromUtf16(ar ? kArMonths[m] : kEnShortMonths[m]);
        else if (element == QLatin1String("MM"))
            out += QString::fromUtf16(ar ? kArMonths[m] : kEnMonths[m]);
        else if (element == QLatin1String("DD"))
            out += QString::fromUtf16(ar ? kArDays[d] : kEnDays[d]);
        else if (element.startsWith(QLatin1Char('\\')))
            out += element.mid(1);
        else
            out += element;
    }
    return out;
}

QString localizedDate(const QDate& date, const QStringList& format)
{
    return localizedDate(Localization::instance().languageCode(), date, format);
}

} // namespace tavrin
