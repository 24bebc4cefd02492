#include "core/platform/picked_file.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tavrin {

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::expected<QByteArray, PickedFileRefusal> readPickedFile(const QString& path, qint64 maxBytes)
{
    // Links resolved here, so the open below refuses any link left on the way.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return std::unexpected(PickedFileRefusal::unreadable);
    Descriptor file;
    // Non-blocking: opening a pipe for reading would otherwise wait for a writer for good.
    file.fd = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (file.fd < 0)
        return std::unexpected(errno == ELOOP ? PickedFileRefusal::notRegularFile : PickedFileRefusal::unreadable);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        return std::unexpected(PickedFileRefusal::unreadable);
    if (!S_ISREG(st.st_mode))
        return std::unexpected(PickedFileRefusal::notRegularFile);
    if (st.st_size > maxBytes)
        return std::unexpected(PickedFileRefusal::tooLarge);
    QByteArray bytes;
    bytes.reserve(qsizetype(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::unexpected(PickedFileRefusal::unreadable);
        if (n == 0)
            break;
        if (bytes.size() + n > maxBytes)
            return std::unexpected(PickedFileRefusal::tooLarge);
        bytes.append(chunk, qsizetype(n));
    }
    return bytes;
}

} // namespace tavrin
