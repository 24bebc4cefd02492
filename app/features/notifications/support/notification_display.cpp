/*
 * Turns notification values into what the screens show: priority chips, local times, column
 * widths, file names and sizes, and the decision to load more on a scroll. The functions keep no
 * state between calls, so the caller passes in the language, the locale and the offset of the last
 * page request.
 */
#include "features/notifications/support/notification_display.h"

#include "core/utils/json_reader.h"

#include <cstdlib>

namespace tavrin::notifications {

PriorityStyle priorityStyleOf(const std::optional<QString>& priority, bool arabic)
{
    // No priority becomes an empty key and falls through to the medium style. Trimming lets " High
    // " match as well.
    const QString key = priority ? priority->trimmed().toLower() : QString();
    if (key == QLatin1String("low"))
        return {arabic ? QStringLiteral("منخفض") : QStringLiteral("Low"), PriorityTone::green};
    if (key == QLatin1String("high"))
        return {arabic ? QStringLiteral("مرتفع") : QStringLiteral("High"), PriorityTone::red};
    if (key == QLatin1String("critical"))
        return {arabic ? QStringLiteral("حرج") : QStringLiteral("Critical"), PriorityTone::purple};
    return {arabic ? QStringLiteral("متوسط") : QStringLiteral("Medium"), PriorityTone::orange};
}

TimeParts localTimeParts(const QString& iso, const QLocale& locale)
{
    // A text that does not parse returns early with both parts empty, so the caller needs no error
    // path.
    const auto t = json::isoTime(iso);
    if (!t)
        return {};
    const QDateTime local = t->toLocalTime();
    return {locale.toString(local.date(), QStringLiteral("MMM d")), locale.toString(local.time(), QStringLiteral("h:mm AP"))};
}

// With a maximum of 1000 the inbox is near its end from 950 and the history from 900. At offset
// 960 the inbox schedules if it last did so at 0, but not if it did at 900, because 60 px is
// within the distance that is ignored.
bool schedulesNextPage(PagingRule rule, int offset, int maximum, int lastTriggerOffset)
{
    const bool nearEnd = rule == PagingRule::inbox ? double(offset) >= kInboxEndShare * double(maximum)
                                                   : maximum - offset <= kHistoryEndDistancePx;
    return nearEnd && std::abs(offset - lastTriggerOffset) > kPagingMoveDistancePx;
}

double columnShareOf(const QString& englishHeading)
{
    return englishHeading == QLatin1String("Name") ? kNameColumnShare : kOtherColumnShare;
}

// Stops at 10000 entries, so a value of 25000 gives 1 to 10000. The cap bounds the list whatever
// number arrives and keeps the cast to int in range.
QList<int> dropDownChoices(qint64 value)
{
    QList<int> out;
    for (qint64 i = 1; i <= value && i <= 10000; ++i)
        out.append(int(i));
    return out;
}

// Units are powers of 1024: 1536 gives "1.5 KB" and 1572864 gives "1.5 MB". Zero and negative
// sizes both read "0 B".
QString fileSizeText(qint64 bytes)
{
    if (bytes <= 0)
        return QStringLiteral("0 B");
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1048576)
        return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

// "a.tar.gz" gives "gz", and a name ending in a dot gives an empty kind.
QString uploadedFileKind(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.mid(dot + 1);
}

// The kind keeps its letter case: n = 2 with "scan.PDF" gives "uploaded_file_2.PDF". A name
// without a dot is used whole, so "README" as the first file gives "uploaded_file_1.README".
QString uploadedFileName(int n, const QString& fileName, bool arabic)
{
    return (arabic ? QStringLiteral("ملف_مرفق") : QStringLiteral("uploaded_file")) + QLatin1Char('_') + QString::number(n)
        + QLatin1Char('.') + uploadedFileKind(fileName);
}

bool isPdfKind(const QString& kind)
{
    return kind.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

bool previewsInApp(const QString& kind)
{
    // Entries must be lower case, because the kind is lowered before the lookup.
    static const QStringList pictures{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
                                      QStringLiteral("webp"), QStringLiteral("bmp")};
    return isPdfKind(kind) || pictures.contains(kind.toLower());
}

} // namespace tavrin::notifications
