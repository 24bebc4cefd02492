/*
 * Loads the media plugin through mediaBackend() and looks at what the built libraries link
 * against. The folder is set before the first mediaBackend() call, which gives either a backend
 * pointer or an error that can be printed. The last test loads no plugin: it searches the readelf
 * output of both shared libraries for the names of the libraries they need.
 */
#include "core/media/media_backend.h"
#include "core/media/media_backend_loader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin::media {
namespace {

const QString kBin = QStringLiteral(TAVRIN_BINARY_DIR "/bin");

// Each test runs in a process of its own (CTest), so what one loads the next does not see.

TEST(MediaBackendLoader, AMissingPluginIsAnErrorThatSaysWhereItLooked)
{
    // The folder exists but holds nothing, so the search gets as far as the file name expected in
    // the error.
    QTemporaryDir empty;
    setMediaPluginFolder(empty.path());
    const auto backend = mediaBackend();
    ASSERT_FALSE(backend.has_value());
    const QString cause = backend.error().exception.cause();
    EXPECT_TRUE(cause.contains(empty.path() + QStringLiteral("/libAppMedia.so: not found"))) << cause.toStdString();
}

TEST(MediaBackendLoader, LoadsThePluginOnceAndWithoutACameraOpensNoneAndTakesNoPhoto)
{
    setMediaPluginFolder(kBin);
    const auto first = mediaBackend();
    ASSERT_TRUE(first.has_value()) << first.error().toString().toStdString();
    const auto second = mediaBackend();
    ASSERT_TRUE(second.has_value());
    // Equal pointers show that the second call hands out the same backend.
    EXPECT_EQ(*first, *second);
    // The rest holds only without a camera; the pointer check above has run by then.
    if ((*first)->cameraAttached())
        GTEST_SKIP() << "this machine has a camera";

    EXPECT_EQ((*first)->openFirstCamera({}), nullptr);
    QFuture<std::optional<QImage>> photo = (*first)->takePhoto(std::chrono::milliseconds(200));
    QElapsedTimer waited;
    // The 5000 ms only keep a future that never finishes from hanging the test.
    waited.start();
    while (!photo.isFinished() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(photo.isFinished()) << "the photo answers without a camera";
    // A cancelled future is finished too but has no result, and result() needs one.
    ASSERT_EQ(photo.resultCount(), 1);
    EXPECT_FALSE(photo.result().has_value());
}

// Qt Multimedia loads with the first camera, photo or beep: the application library does not
// need it, the plugin does, and the plugin needs nothing of the application library.
TEST(MediaBackendLoader, TheApplicationLibraryNeedsNoQtMultimedia)
{
    const auto needed = [](const QString& file) {
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), kBin + QLatin1Char('/') + file});
        // Empty stands for each failure: readelf missing, too slow or refusing the file.
        if (!readelf.waitForFinished(30000) || readelf.exitCode() != 0)
            return QString();
        return QString::fromUtf8(readelf.readAllStandardOutput());
    };
    const QString app = needed(QStringLiteral("libApp.so"));
    if (app.isEmpty())
        GTEST_SKIP() << "readelf could not read libApp.so";
    // Finding Widgets proves that the output lists dependencies, so the absence of Multimedia
    // below means something.
    ASSERT_TRUE(app.contains(QStringLiteral("libQt6Widgets"))) << app.toStdString();
    EXPECT_FALSE(app.contains(QStringLiteral("libQt6Multimedia"))) << app.toStdString();

    const QString plugin = needed(QStringLiteral("libAppMedia.so"));
    ASSERT_FALSE(plugin.isEmpty()) << "readelf could not read libAppMedia.so";
    EXPECT_TRUE(plugin.contains(QStringLiteral("libQt6Multimedia.so"))) << plugin.toStdString();
    EXPECT_FALSE(plugin.contains(QStringLiteral("libApp.so"))) << plugin.toStdString();
}

} // namespace
} // namespace tavrin::media
