#include "core/failures/local_failure.h"

#include <QStringList>

namespace tavrin {

namespace {
bool mentions(const QString& text, const QStringList& phrases)
{
    for (const QString& p : phrases)
        if (text.contains(p, Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

LocalFailureKind localFailureKind(const QString& cause)
{
    // SQLite's and the system's wording; a file that cannot be read is damaged before it is full.
    if (mentions(cause, {QStringLiteral("malformed"), QStringLiteral("file is not a database"),
                         QStringLiteral("database corrupt"), QStringLiteral("SQLITE_CORRUPT"), QStringLiteral("SQLITE_NOTADB")}))
        return LocalFailureKind::damagedFile;
    if (mentions(cause, {QStringLiteral("database or disk is full"), QStringLiteral("no space left on device"),
                         QStringLiteral("disk is full"), QStringLiteral("SQLITE_FULL")}))
        return LocalFailureKind::diskFull;
    if (mentions(cause, {QStringLiteral("readonly database"), QStringLiteral("read-only database"),
                         QStringLiteral("read-only file system"), QStringLiteral("SQLITE_READONLY")}))
        return LocalFailureKind::readOnly;
    if (mentions(cause, {QStringLiteral("UNIQUE constraint failed"), QStringLiteral("PRIMARY KEY must be unique"),
                         QStringLiteral("is not unique")}))
        return LocalFailureKind::duplicate;
    return LocalFailureKind::other;
}

L10nText localFailureWords(LocalFailureKind kind)
{
    switch (kind) {
    case LocalFailureKind::diskFull:
        return {QStringLiteral("Nothing was saved: this computer's disk is full. Free some space on it, then try again."),
                QStringLiteral("لم يُحفظ شيء: قرص هذا الجهاز ممتلئ. أفرغ بعض المساحة عليه ثم حاول مرة أخرى.")};
    case LocalFailureKind::readOnly:
        return {QStringLiteral("Nothing was saved: the app may not write to its data on this computer. Ask your "
                               "administrator to allow it, then try again."),
                QStringLiteral("لم يُحفظ شيء: لا يستطيع التطبيق الكتابة في بياناته على هذا الجهاز. اطلب من المسؤول "
                               "السماح بذلك ثم حاول مرة أخرى.")};
    case LocalFailureKind::damagedFile:
        return {QStringLiteral("Nothing was saved: the app's data file on this computer is damaged. Restart the app; "
                               "if this happens again, call support before you go on."),
                QStringLiteral("لم يُحفظ شيء: ملف بيانات التطبيق على هذا الجهاز تالف. أعد تشغيل التطبيق، وإن تكرر ذلك "
                               "فاتصل بالدعم قبل المتابعة.")};
    case LocalFailureKind::duplicate:
        return {QStringLiteral("Nothing was saved: a record with the same number is already on this computer. Try "
                               "again; if this happens again, restart the app."),
                QStringLiteral("لم يُحفظ شيء: يوجد على هذا الجهاز سجل بالرقم نفسه. حاول مرة أخرى، وإن تكرر ذلك فأعد "
                               "تشغيل التطبيق.")};
    case LocalFailureKind::other:
        break;
    }
    return {QStringLiteral("Nothing was saved on this computer. Try again; if it keeps failing, restart the app."),
            QStringLiteral("لم يُحفظ شيء على هذا الجهاز. حاول مرة أخرى، وإن استمر الخطأ فأعد تشغيل التطبيق.")};
}

} // namespace tavrin
