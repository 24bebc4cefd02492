#pragma once

#include "core/state/bloc.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace tavrin::notifications {

// A file as the picker hands it over.
struct PickedFile {
    QString path;
    QString name;
    qint64 size = 0;
    bool operator==(const PickedFile&) const = default;
};

// One picked file, checked against the notification's largest size; the digest (SHA-256, lower-case
// hex, empty when none could be made) tells files apart.
struct FileValue {
    qint64 size = 0;
    PickedFile file;
    bool isValid = false;
    QString hash;
    bool operator==(const FileValue&) const = default;
};

// Why a picked file is not offered at all.
enum class PickRefusal { notRegularFile, typeNotAccepted, contentDisagrees, unreadable };

struct PickedFileCheck {
    std::optional<FileValue> file;
    std::optional<PickRefusal> refusal;
    QString name;
};

// Checks and digests one picked file (blocking: run it off the UI thread). Held only when it is a
// regular file whose extension is accepted and whose content's type agrees with that extension;
// a file above `maxKilobytes` is digested from its size alone and never read.
[[nodiscard]] PickedFileCheck checkPickedFile(const QString& path, const QStringList& acceptedFileTypes, double maxKilobytes);
// The same for several files, on a worker thread.
[[nodiscard]] QCoro::Task<QList<PickedFileCheck>> checkPickedFiles(QStringList paths, QStringList acceptedFileTypes,
                                                                  double maxKilobytes);

class UploadNotificationHandlerState {
public:
    static UploadNotificationHandlerState initial() { return {}; }
    static UploadNotificationHandlerState loaded(QList<FileValue> files);
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] const QList<FileValue>& files() const { return m_files; }
    [[nodiscard]] QString toString() const;
    bool operator==(const UploadNotificationHandlerState&) const = default;

private:
    bool m_loaded = false;
    QList<FileValue> m_files;
};

struct UploadNotificationHandlerEvent {
    struct Started {
        bool operator==(const Started&) const = default;
    };
    struct AddFile {
        QList<FileValue> files;
        bool operator==(const AddFile&) const = default;
    };
    struct SetFileUploadMax {
        qint64 maxFileSize = 0; // kilobytes
        bool operator==(const SetFileUploadMax&) const = default;
    };
    struct RemoveFile {
        FileValue file;
        bool operator==(const RemoveFile&) const = default;
    };
    struct ReloadFile {
        QString fileHash;
        FileValue newFile;
        bool operator==(const ReloadFile&) const = default;
    };
    using Variant = std::variant<Started, AddFile, SetFileUploadMax, RemoveFile, ReloadFile>;
};

// The files picked for one upload answer, each held once (by digest).
class UploadNotificationHandlerBloc : public Bloc<UploadNotificationHandlerEvent::Variant, UploadNotificationHandlerState> {
public:
    explicit UploadNotificationHandlerBloc(QObject* parent = nullptr);
    [[nodiscard]] const QList<FileValue>& heldFiles() const { return m_files; }
    [[nodiscard]] std::optional<double> maxFileSize() const { return m_maxFileSize; }

private:
    void addFiles(const QList<FileValue>& files);
    QList<FileValue> m_files;
    std::optional<double> m_maxFileSize;
};

} // namespace tavrin::notifications
