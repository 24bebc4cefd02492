// What a picked file may be before its bytes are read: regular files only, links followed and
// judged by what they lead to, nothing above the limit, and never a wait on a pipe or a device.
#include "core/platform/picked_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tavrin;

namespace {

// Writes at most 16 bytes and lets resize set the length: for a size of 100, 16 bytes are written
// and the file is then extended to 100. The cases look at sizes alone, so the content is of no
// account. The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
QString writeFile(const QTemporaryDir& dir, const QString& name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(qsizetype(std::min<qint64>(size, 16)), 'p'));
    EXPECT_TRUE(f.resize(size));
    return path;
}

} // namespace

TEST(ReadPickedFile, ReadsRegularFilesWithinTheLimitOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The limit is inclusive: a file of 4096 bytes is read, one of 4097 is refused.
    constexpr qint64 limit = 4096;
    const QString small = writeFile(dir, QStringLiteral("photo.jpg"), 100);
    const QString atLimit = writeFile(dir, QStringLiteral("limit.jpg"), limit);
    const QString above = writeFile(dir, QStringLiteral("big.jpg"), limit + 1);
    const QString fifo = dir.filePath(QStringLiteral("pipe.jpg"));
    // The pipe has no writer, so a plain blocking open for reading would stall the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString linkToFile = dir.filePath(QStringLiteral("link.jpg"));
    ASSERT_TRUE(QFile::link(small, linkToFile));
    const QString linkToZero = dir.filePath(QStringLiteral("zero.jpg"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), linkToZero));
    const QString linkToPipe = dir.filePath(QStringLiteral("pipe-link.jpg"));
    ASSERT_TRUE(QFile::link(fifo, linkToPipe));
    const QString dangling = dir.filePath(QStringLiteral("dangling.jpg"));
    // The link exists while its target does not. Since links are followed, this must end as
    // unreadable, just like a path with nothing at it.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nothing")), dangling));

    struct Case {
        const char* name;
        QString path;
        std::expected<qint64, PickedFileRefusal> outcome; // the bytes read, or the refusal
    };
    // The refusals are told apart by cause: tooLarge for a regular file over the limit,
    // notRegularFile for something that exists but is a pipe, device or folder, and unreadable
    // where the path leads to nothing.
    const Case cases[] = {
        {"a small file", small, 100},
        {"a file of the limit's size", atLimit, limit},
        {"a link to a regular file", linkToFile, 100},
        {"a byte above the limit", above, std::unexpected(PickedFileRefusal::tooLarge)},
        {"a pipe", fifo, std::unexpected(PickedFileRefusal::notRegularFile)},
        {"a link to a pipe", linkToPipe, std::unexpected(PickedFileRefusal::notRegularFile)},
        {"a link to /dev/zero", linkToZero, std::unexpected(PickedFileRefusal::notRegularFile)},
        {"a folder", dir.path(), std::unexpected(PickedFileRefusal::notRegularFile)},
        {"a dangling link", dangling, std::unexpected(PickedFileRefusal::unreadable)},
        {"no such file", dir.filePath(QStringLiteral("gone.jpg")), std::unexpected(PickedFileRefusal::unreadable)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = readPickedFile(c.path, limit);
        // Must be an ASSERT: the branches below take the value or the error from both sides, which
        // is valid only when both hold the same kind.
        ASSERT_EQ(read.has_value(), c.outcome.has_value());
        if (read)
            EXPECT_EQ(read->size(), *c.outcome);
        else
            EXPECT_EQ(read.error(), c.outcome.error());
    }
}
