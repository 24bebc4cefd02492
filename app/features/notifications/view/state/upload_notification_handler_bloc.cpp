/*
 * Checks files the user picked and keeps the list waiting to be uploaded. A check tests the kind
 * of file, the accepted types and the content in that order, then computes a SHA-256 hash that
 * serves as the file's identity from there on. The container adds, removes and replaces files by
 * that hash and emits the whole list after each change. Size is judged twice: in the check to
 * decide whether to read the file, and on adding to set its validity.
 */
#include "features/notifications/view/state/upload_notification_handler_bloc.h"

#include "features/notifications/domain/entities/notification_entities.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace tavrin::notifications {

using Event = UploadNotificationHandlerEvent;

namespace {

// Compares in fractions of a kilobyte, with the limit itself allowed: for a limit of 2, 2048 bytes
// give 2.0 and pass, while 2049 give just over 2 and do not.
bool withinLimit(qint64 size, std::optional<double> maxKilobytes)
{
    // Without a limit nothing can be checked, so nothing passes.
    return maxKilobytes && static_cast<double>(size) / 1024.0 <= *maxKilobytes;
}

} // namespace

// Stops at the first refusal, leaving the file value unset but the name filled in, so the refusal
// can still name the file. A file over the limit is not refused here: it comes back with a value.
PickedFileCheck checkPickedFile(const QString& path, const QStringList& acceptedFileTypes, double maxKilobytes)
{
    const QFileInfo info(path);
    PickedFileCheck out;
    out.name = info.fileName();
    // A link to a regular file also counts as a file in QFileInfo, so links need their own test.
    if (!info.isFile() || info.isSymLink()) {
        out.refusal = PickRefusal::notRegularFile;
        return out;
    }
    if (!acceptsFileType(acceptedFileTypes, info.suffix())) {
        out.refusal = PickRefusal::typeNotAccepted;
        return out;
    }
    const QMimeDatabase mimes;
    // One type is taken from the name alone and one from the bytes alone, so that they can be
    // compared. A PDF named as a PNG is refused, while plain text named .csv agrees, as CSV is a
    // kind of plain text.
    const QMimeType byName = mimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    const QMimeType byContent = mimes.mimeTypeForFile(info, QMimeDatabase::MatchContent);
    // Every binary type inherits the unnamed one, so bytes the database cannot name agree with no
    // extension; a named content agrees when either type is the other or a kind of it.
    const bool unnamed = byContent.isDefault() || byContent.name() == QLatin1String("application/octet-stream");
    if (unnamed || (!byContent.inherits(byName.name()) && !byName.inherits(byContent.name()))) {
        out.refusal = PickRefusal::contentDisagrees;
        return out;
    }
    FileValue value;
    value.size = info.size();
    value.file = PickedFile{info.absoluteFilePath(), info.fileName(), info.size()};
    if (withinLimit(value.size, maxKilobytes)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            out.refusal = PickRefusal::unreadable;
            return out;
        }
        QCryptographicHash sha(QCryptographicHash::Sha256);
        // Reads the file to its end through the device, without holding it all in memory; a read
        // that breaks off is reported as unreadable.
        if (!sha.addData(&file)) {
            out.refusal = PickRefusal::unreadable;
            return out;
        }
        value.hash = QString::fromLatin1(sha.result().toHex());
    } else {
        // Too large to read: it is shown refused, told apart by where it is.
        value.hash = QString::fromLatin1(
            QCryptographicHash::hash(value.file.path.toUtf8(), QCryptographicHash::Sha256).toHex());
    }
    out.file = value;
    return out;
}

// Hashing can take long, so the whole batch runs as one task on the thread pool and the coroutine
// resumes with the results, one for each path and in the same order. The task captures copies and
// touches no shared state.
QCoro::Task<QList<PickedFileCheck>> checkPickedFiles(QStringList paths, QStringList acceptedFileTypes, double maxKilobytes)
{
    auto work = QtConcurrent::run([paths, acceptedFileTypes, maxKilobytes] {
        QList<PickedFileCheck> out;
        for (const QString& p : paths)
            out.append(checkPickedFile(p, acceptedFileTypes, maxKilobytes));
        return out;
    });
    co_return co_await work;
}

UploadNotificationHandlerState UploadNotificationHandlerState::loaded(QList<FileValue> files)
{
    UploadNotificationHandlerState s;
    s.m_loaded = true;
    s.m_files = std::move(files);
    return s;
}

QString UploadNotificationHandlerState::toString() const
{
    if (!m_loaded)
        return QStringLiteral("UploadNotificationHandlerState.initial()");
    return QStringLiteral("UploadNotificationHandlerState.loaded(files: %1)").arg(m_files.size());
}

UploadNotificationHandlerBloc::UploadNotificationHandlerBloc(QObject* parent)
    : Bloc(UploadNotificationHandlerState::initial(), QStringLiteral("UploadNotificationHandlerBloc"), parent)
{
    on<Event::Started>([this](const Event::Started&, Emitter emit) {
        m_files.clear();
        emit(UploadNotificationHandlerState::loaded({}));
    });
    // Applies to files added from now on; those already listed keep the validity they were given.
    on<Event::SetFileUploadMax>([this](const Event::SetFileUploadMax& e, Emitter) { m_maxFileSize = static_cast<double>(e.maxFileSize); });
    on<Event::AddFile>([this](const Event::AddFile& e, Emitter emit) {
        addFiles(e.files);
        emit(UploadNotificationHandlerState::loaded(m_files));
    });
    on<Event::RemoveFile>([this](const Event::RemoveFile& e, Emitter emit) {
        m_files.removeIf([&](const FileValue& f) { return f.hash == e.file.hash; });
        emit(UploadNotificationHandlerState::loaded(m_files));
    });
    on<Event::ReloadFile>([this](const Event::ReloadFile& e, Emitter emit) {
        // The old entry goes first: if the new file has the same hash, addFiles would otherwise
        // skip it as a duplicate. The replacement lands at the end of the list, not in the old
        // place.
        m_files.removeIf([&](const FileValue& f) { return f.hash == e.fileHash; });
        addFiles({e.newFile});
        emit(UploadNotificationHandlerState::loaded(m_files));
    });
}

// Tests against the list as it grows, so a file repeated within one batch is also added once.
void UploadNotificationHandlerBloc::addFiles(const QList<FileValue>& files)
{
    for (const FileValue& f : files) {
        if (std::ranges::any_of(m_files, [&](const FileValue& held) { return held.hash == f.hash; }))
            continue;
        FileValue held = f;
        // Overrides whatever validity the caller set. A file over the limit is still listed, only
        // marked as not valid.
        held.isValid = withinLimit(f.size, m_maxFileSize);
        m_files.append(held);
    }
}

} // namespace tavrin::notifications
