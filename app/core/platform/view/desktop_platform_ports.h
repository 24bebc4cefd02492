#pragma once

#include "core/platform/photo_source.h"
#include "core/platform/url_launcher.h"

#include <memory>

namespace tavrin {

class ServiceLocator;

// Links through the desktop's handlers; only the links `isLaunchableLink` allows.
class DesktopUrlLauncher final : public UrlLauncher {
public:
    [[nodiscard]] bool openUrl(const QUrl& url) override;
};

// A file dialog over the active window.
class DialogFilePicker final : public FilePicker {
public:
    [[nodiscard]] std::optional<QString> pickImage(const QString& title) override;
    [[nodiscard]] QStringList pickFiles(const QString& title, const QStringList& extensions) override;
};

// The file dialog's filter for these extensions ("pdf" or ".pdf"): "Files (*.pdf *.png)"; every
// file when none is given.
[[nodiscard]] QString fileDialogFilter(const QStringList& extensions);

// The first camera's still, taken in memory; the picker where there is no camera or it fails.
class CameraPhotoSource final : public PhotoSource {
public:
    explicit CameraPhotoSource(std::shared_ptr<FilePicker> picker) : m_picker(std::move(picker)) {}
    [[nodiscard]] QCoro::Task<Result<std::optional<CapturedPhoto>>> takePhoto() override;

private:
    [[nodiscard]] QCoro::Task<Result<std::optional<CapturedPhoto>>> fromPicker();
    std::shared_ptr<FilePicker> m_picker;
};

// The launcher, the picker and the photo source as the locator's single instances.
void registerPlatformPorts(ServiceLocator& sl);

} // namespace tavrin
