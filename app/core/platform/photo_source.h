#pragma once

#include "core/failures/failure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

namespace tavrin {

// A photo as it was taken or picked: its bytes in memory and a base file name (never a path).
struct CapturedPhoto {
    QString fileName;
    QByteArray bytes;
    bool operator==(const CapturedPhoto&) const = default;
};

// One photo from the camera, or from a picked file where there is no camera. None when the
// person cancelled; a failure when the camera or the file could not be read.
class PhotoSource {
public:
    virtual ~PhotoSource() = default;
    [[nodiscard]] virtual QCoro::Task<Result<std::optional<CapturedPhoto>>> takePhoto() = 0;
};

// Asks the person for files: one image, or any number of files of the given extensions (without
// or with their dot); none when cancelled.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    [[nodiscard]] virtual std::optional<QString> pickImage(const QString& title) = 0;
    [[nodiscard]] virtual QStringList pickFiles(const QString& title, const QStringList& extensions) = 0;
};

} // namespace tavrin
