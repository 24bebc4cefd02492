#pragma once
// The platform ports as a test drives them: a launcher that records every link it is handed and
// answers as told, a file picker and a photo source that hand out what the test queued.

#include "core/platform/photo_source.h"
#include "core/platform/url_launcher.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <deque>

namespace tavrin::testing {

class RecordingUrlLauncher final : public UrlLauncher {
public:
    QList<QUrl> opened;
    bool accepts = true;
    [[nodiscard]] bool openUrl(const QUrl& url) override
    {
        opened << url;
        return accepts && isLaunchableLink(url);
    }
};

// A file picker that answers each ask with what the test queued (none left: cancelled) and
// records the asks, so a test sees the title and the extensions the person was offered.
class RecordingFilePicker final : public FilePicker {
public:
    struct Ask {
        QString title;
        QStringList extensions; // empty for an image
    };
    QList<Ask> asks;
    std::deque<QString> images;
    std::deque<QStringList> files;

    [[nodiscard]] std::optional<QString> pickImage(const QString& title) override
    {
        asks << Ask{title, {}};
        if (images.empty())
            return std::nullopt;
        QString next = images.front();
        images.pop_front();
        return next;
    }
    [[nodiscard]] QStringList pickFiles(const QString& title, const QStringList& extensions) override
    {
        asks << Ask{title, extensions};
        if (files.empty())
            return {};
        QStringList next = files.front();
        files.pop_front();
        return next;
    }
};

class FakePhotoSource final : public PhotoSource {
public:
    // What the next takes answer, in order; none left answers "cancelled".
    std::deque<Result<std::optional<CapturedPhoto>>> next;
    int takes = 0;

    void queueFile(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return;
        next.push_back(std::optional<CapturedPhoto>{CapturedPhoto{QFileInfo(path).fileName(), f.readAll()}});
    }
    void queueCancel() { next.push_back(std::optional<CapturedPhoto>{}); }
    [[nodiscard]] QCoro::Task<Result<std::optional<CapturedPhoto>>> takePhoto() override
    {
        ++takes;
        if (next.empty())
            co_return std::optional<CapturedPhoto>{};
        auto answer = std::move(next.front());
        next.pop_front();
        co_return answer;
    }
};

} // namespace tavrin::testing
