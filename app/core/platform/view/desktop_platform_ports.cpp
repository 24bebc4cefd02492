/*
 * Implements the platform ports with Qt's desktop services and registers them in the service
 * locator. A photo comes from the camera when the media backend has one attached; otherwise, or
 * when no shot arrives, control passes to the file picker, whose file is read on a worker thread.
 * Both ways end in a CapturedPhoto, an empty optional for a cancelled choice, or a local failure.
 */
#include "core/platform/view/desktop_platform_ports.h"

#include "core/di/service_locator.h"
#include "core/platform/picked_file.h"

#include "core/media/media_backend.h"
#include "core/media/media_backend_loader.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <chrono>

namespace tavrin {

namespace {

// The wait handed to the backend for one shot; when the backend returns none, the picker opens.
constexpr std::chrono::milliseconds kCameraWait{5000};

} // namespace

bool DesktopUrlLauncher::openUrl(const QUrl& url)
{
    // The check sits here because QDesktopServices itself would also open other schemes, such as
    // "file:".
    if (!isLaunchableLink(url))
        return false;
    return QDesktopServices::openUrl(url);
}

std::optional<QString> DialogFilePicker::pickImage(const QString& title)
{
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(),
                                                      QStringLiteral("Images (*.jpg *.jpeg *.png *.heic *.webp)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

// Extensions are trimmed, lose one leading dot and are listed once: {".pdf", "pdf", " jpg"} gives
// "Files (*.pdf *.jpg)". If nothing is left, every file is offered.
QString fileDialogFilter(const QStringList& extensions)
{
    QStringList patterns;
    for (QString e : extensions) {
        e = e.trimmed();
        if (e.startsWith(QLatin1Char('.')))
            e.remove(0, 1);
        if (!e.isEmpty() && !patterns.contains(QStringLiteral("*.") + e))
            patterns << QStringLiteral("*.") + e;
    }
    if (patterns.isEmpty())
        return QStringLiteral("Files (*)");
    return QStringLiteral("Files (%1)").arg(patterns.join(QLatin1Char(' ')));
}

QStringList DialogFilePicker::pickFiles(const QString& title, const QStringList& extensions)
{
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), title, QString(), fileDialogFilter(extensions));
}

QCoro::Task<Result<std::optional<CapturedPhoto>>> CameraPhotoSource::fromPicker()
{
    // A missing picker ends like a cancelled one: no photo and no failure.
    const auto path = m_picker ? m_picker->pickImage(QStringLiteral("Photo")) : std::nullopt;
    if (!path)
        co_return std::optional<CapturedPhoto>{};
    // Off the UI thread: even a regular file of the largest size takes a while to read.
    QFuture<std::expected<QByteArray, PickedFileRefusal>> reading =
        QtConcurrent::run([p = *path] { return readPickedFile(p, kMaxPickedPhotoBytes); });
    const auto read = co_await std::move(reading);
    if (!read) {
        switch (read.error()) {
        case PickedFileRefusal::notRegularFile:
            co_return fail(Failure::local(QStringLiteral("the picked photo is not a file")));
        case PickedFileRefusal::tooLarge:
            co_return fail(Failure::local(QStringLiteral("the picked photo is larger than 20 MB")));
        case PickedFileRefusal::unreadable:
            break;
        }
        co_return fail(Failure::local(QStringLiteral("the picked photo cannot be read")));
    }
    // Only the base name is passed on, as CapturedPhoto requires.
    co_return std::optional<CapturedPhoto>{CapturedPhoto{QFileInfo(*path).fileName(), *read}};
}

QCoro::Task<Result<std::optional<CapturedPhoto>>> CameraPhotoSource::takePhoto()
{
    // The media stack loads with the first photo; without it, or without a camera, the picker.
    const auto backend = media::mediaBackend();
    // The first test must come first: without a backend there is nothing to ask for a camera.
    if (!backend || !(*backend)->cameraAttached())
        co_return co_await fromPicker();
    const std::optional<QImage> shot = co_await (*backend)->takePhoto(kCameraWait);
    if (!shot)
        co_return co_await fromPicker();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // No shot at all has already gone to the picker; a shot that is a null image or cannot be
    // encoded is a failure instead. The image is written as JPEG at quality 95 into `bytes`, which
    // is declared before the buffer that points to it and so outlives it.
    if (shot->isNull() || !shot->save(&buffer, "JPEG", 95))
        co_return fail(Failure::local(QStringLiteral("the camera's photo cannot be read")));
    co_return std::optional<CapturedPhoto>{CapturedPhoto{QStringLiteral("photo.jpg"), bytes}};
}

void registerPlatformPorts(ServiceLocator& sl)
{
    sl.registerLazySingleton<UrlLauncher>([](ServiceLocator&) -> std::shared_ptr<UrlLauncher> {
        return std::make_shared<DesktopUrlLauncher>();
    });
    sl.registerLazySingleton<FilePicker>([](ServiceLocator&) -> std::shared_ptr<FilePicker> {
        return std::make_shared<DialogFilePicker>();
    });
    // The photo source takes its picker from the locator, so it falls back to whichever FilePicker
    // is registered there.
    sl.registerLazySingleton<PhotoSource>([](ServiceLocator& s) -> std::shared_ptr<PhotoSource> {
        return std::make_shared<CameraPhotoSource>(s.get<FilePicker>());
    });
}

} // namespace tavrin
