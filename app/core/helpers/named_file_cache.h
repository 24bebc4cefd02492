#pragma once

#include <QHash>
#include <QNetworkAccessManager>
#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace tavrin {

class Clock;

// A named store of downloaded files in the application's cache folder, with a maximum number of
// objects (the least recently used go first) and a period after which an object is stale and is
// fetched again. Disk work runs on one worker thread, in order; the index lives on the caller's
// thread.
class NamedFileCache {
public:
    struct Config {
        QString name;
        int maxObjects = 200;
        qint64 stalePeriodSeconds = 30LL * 24 * 3600;
        QString rootDir; // empty: the application's cache folder
    };

    explicit NamedFileCache(Config config, QNetworkAccessManager* network = nullptr, const Clock* clock = nullptr);
    ~NamedFileCache();

    // The stored file under `key` when there is one and it is not stale.
    QCoro::Task<std::optional<QString>> getFileFromCache(QString key);
    // Downloads `url` into the store under `key`; none when the download fails (the store is left
    // as it was).
    QCoro::Task<std::optional<QString>> downloadFile(QUrl url, QString key);
    // From the store, else downloaded.
    QCoro::Task<std::optional<QString>> getSingleFile(QUrl url, QString key);
    QCoro::Task<> removeFile(QString key);

    [[nodiscard]] QString directory() const { return m_dir; }
    [[nodiscard]] const Config& config() const { return m_config; }
    // Objects in the index once it has been loaded.
    [[nodiscard]] int size() const { return static_cast<int>(m_index.size()); }

private:
    struct Entry {
        QString file;
        qint64 storedAtMs = 0;
        qint64 lastUsedMs = 0;
    };
    QCoro::Task<> ensureLoaded();
    QCoro::Task<> saveIndex();
    [[nodiscard]] qint64 nowMs() const;
    [[nodiscard]] bool isStale(const Entry& e) const;

    Config m_config;
    QString m_dir;
    QNetworkAccessManager* m_network;
    std::unique_ptr<QNetworkAccessManager> m_ownNetwork;
    const Clock* m_clock;
    QThreadPool m_io;
    QHash<QString, Entry> m_index;
    bool m_loaded = false;
};

} // namespace tavrin
