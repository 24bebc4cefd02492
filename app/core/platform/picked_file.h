#pragma once

#include <QByteArray>
#include <QString>

#include <expected>

namespace tavrin {

// Why a picked file was not read.
enum class PickedFileRefusal { notRegularFile, tooLarge, unreadable };

// The largest photo a person may pick as proof of delivery.
inline constexpr qint64 kMaxPickedPhotoBytes = 20LL * 1024 * 1024;

// The bytes of a file a person picked: a link is followed and what it leads to is judged; only a
// regular file of at most `maxBytes` is read, its size checked before a byte is read and again
// while reading (it may grow). A pipe or a device is refused without waiting on it. Blocking: run
// it off the UI thread.
[[nodiscard]] std::expected<QByteArray, PickedFileRefusal> readPickedFile(const QString& path, qint64 maxBytes);

} // namespace tavrin
