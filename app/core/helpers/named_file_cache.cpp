/*
 * Stores downloaded files on disk under hashed names, beside a JSON index that maps each key to
 * its file, its storage time and its last use. Lookups, downloads and removals first go through
 * ensureLoaded(), which reads that index once; downloads and removals end in saveIndex(), which
 * rewrites it whole. Lambdas sent to m_io touch only the disk and their captured copies, while
 * m_index is used in the coroutine bodies. Every co_await lets other callers change m_index, so no
 * iterator is relied on across one.
 */
#include "core/helpers/named_file_cache.h"

#include "core/helpers/transport_policy.h"
#include "core/logging/log.h"
#include "core/time/clock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>

#include <algorithm>

namespace tavrin {

namespace {

// Qt applies this limit to a pause in the transfer, not to the whole download: a slow but steady
// reply may take longer than 30 seconds.
constexpr int kTransferTimeoutMs = 30'000;
const QString kIndexFile = QStringLiteral("index.json");

// Replaces the file as a whole: QSaveFile writes to a temporary file and renames it on commit, so
// a failed write leaves the earlier content in place.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check here, because commit() returns false after a write error.
    f.write(bytes);
    return f.commit();
}

// Deleter for the reply's unique_ptr. The coroutine may resume from inside one of the reply's own
// signals, where a direct delete would destroy the sender while it is still emitting.
struct DeleteLater {
    void operator()(QObject* o) const { o->deleteLater(); }
};

} // namespace

NamedFileCache::NamedFileCache(Config config, QNetworkAccessManager* network, const Clock* clock)
    : m_config(std::move(config))
    , m_network(network)
    , m_clock(clock)
{
    const QString root = m_config.rootDir.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
        : m_config.rootDir;
    // Only the path is worked out here; the folder is created by the first writeFile().
    m_dir = QDir(root).filePath(m_config.name);
    if (!m_network) {
        m_ownNetwork = std::make_unique<QNetworkAccessManager>();
        m_network = m_ownNetwork.get();
    }
    m_io.setMaxThreadCount(1); // one disk worker keeps writes in order
}

// Queued disk jobs finish before the members are destroyed.
NamedFileCache::~NamedFileCache() { m_io.waitForDone(); }

qint64 NamedFileCache::nowMs() const { return m_clock ? m_clock->nowMs() : QDateTime::currentMSecsSinceEpoch(); }

bool NamedFileCache::isStale(const Entry& e) const
{
    // The limit itself counts as stale: with a period of 60 seconds, an age of 59,999 ms is fresh
    // and 60,000 ms is stale.
    return nowMs() - e.storedAtMs >= m_config.stalePeriodSeconds * 1000;
}

QCoro::Task<> NamedFileCache::ensureLoaded()
{
    if (m_loaded)
        co_return;
    const QString indexPath = QDir(m_dir).filePath(kIndexFile);
    // Futures are named before they are awaited: g++ 12 destroys lambda temporaries of a co_await
    // expression twice.
    auto reading = QtConcurrent::run(&m_io, [indexPath] {
        QFile f(indexPath);
        // A missing or unreadable index yields empty bytes, which parse to no entries, so the
        // store starts empty instead of failing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    });
    const QByteArray bytes = co_await reading;
    if (m_loaded)
        co_return; // another caller loaded it meanwhile
    const QJsonObject entries = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("entries")).toObject();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QJsonObject e = it.value().toObject();
        const QString file = e.value(QStringLiteral("file")).toString();
        // Only files of this store's own folder.
        if (file.isEmpty() || file.contains(QLatin1Char('/')))
            continue;
        // An absent time reads as 0, which makes the entry look very old: stale by storedAt, or
        // first in line for eviction by lastUsed.
        m_index.insert(it.key(), {QDir(m_dir).filePath(file),
                                  e.value(QStringLiteral("storedAt")).toInteger(),
                                  e.value(QStringLiteral("lastUsed")).toInteger()});
    }
    m_loaded = true;
}

QCoro::Task<> NamedFileCache::saveIndex()
{
    QJsonObject entries;
    // Only the bare file name is saved; loading joins it to the current m_dir, so the index does
    // not depend on the folder's full path. Millisecond times fit a double exactly.
    for (auto it = m_index.cbegin(); it != m_index.cend(); ++it)
        entries.insert(it.key(), QJsonObject{{QStringLiteral("file"), QFileInfo(it->file).fileName()},
                                             {QStringLiteral("storedAt"), static_cast<double>(it->storedAtMs)},
                                             {QStringLiteral("lastUsed"), static_cast<double>(it->lastUsedMs)}});
    const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("entries"), entries}}).toJson(QJsonDocument::Compact);
    const QString indexPath = QDir(m_dir).filePath(kIndexFile);
    auto writing = QtConcurrent::run(&m_io, [indexPath, bytes] { return writeFile(indexPath, bytes); });
    const bool ok = co_await writing;
    if (!ok)
        qCWarning(lcApp) << "image cache index not written:" << indexPath;
}

QCoro::Task<std::optional<QString>> NamedFileCache::getFileFromCache(QString key)
{
    co_await ensureLoaded();
    auto it = m_index.find(key);
    if (it == m_index.end() || isStale(*it))
        co_return std::nullopt;
    // Copied before the wait, since the iterator may be invalid afterwards.
    const QString file = it->file;
    auto looking = QtConcurrent::run(&m_io, [file] { return QFileInfo::exists(file); });
    const bool exists = co_await looking;
    it = m_index.find(key); // the index may have changed while the worker looked
    if (!exists || it == m_index.end() || it->file != file)
        co_return std::nullopt;
    // Changed in memory only; it reaches the disk with the next saveIndex().
    it->lastUsedMs = nowMs();
    co_return file;
}

QCoro::Task<std::optional<QString>> NamedFileCache::downloadFile(QUrl url, QString key)
{
    if (!isAllowedTransport(url))
        co_return std::nullopt;
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    // With this policy a redirect waits until redirectAllowed() is emitted, so each hop is checked
    // by the handler below and not just the first address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    std::unique_ptr<QNetworkReply, DeleteLater> reply(m_network->get(request));
    QNetworkReply* r = reply.get();
    QObject::connect(r, &QNetworkReply::redirected, r, [r](const QUrl& target) {
        if (isAllowedTransport(target))
            Q_EMIT r->redirectAllowed();
        else
            r->abort();
    });
    co_await r;
    // A reply without an HTTP status gives 0 and is rejected by the range check.
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (r->error() != QNetworkReply::NoError || status < 200 || status > 299)
        co_return std::nullopt;
    const QByteArray bytes = r->readAll();
    if (bytes.isEmpty())
        co_return std::nullopt;

    // The old index must be in memory before the insert below; loading it later would put old
    // entries over new ones.
    co_await ensureLoaded();
    // The hex digest is a valid file name whatever characters the key holds, and the same key
    // gives the same name, so a repeated download replaces its own file.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
    const QString file = QDir(m_dir).filePath(name);
    auto writing = QtConcurrent::run(&m_io, [file, bytes] { return writeFile(file, bytes); });
    const bool written = co_await writing;
    if (!written)
        co_return std::nullopt;

    const qint64 now = nowMs();
    // Reached only after the file was written, so a failed download or write leaves the existing
    // entry alone.
    m_index.insert(key, {file, now, now});
    // Over the limit: the least recently used objects go.
    QStringList doomed;
    if (m_index.size() > m_config.maxObjects) {
        QList<QPair<qint64, QString>> byUse;
        // The new key is left out, so the file about to be returned cannot be evicted, even with
        // maxObjects at 0.
        for (auto it = m_index.cbegin(); it != m_index.cend(); ++it)
            if (it.key() != key)
                byUse.append({it->lastUsedMs, it.key()});
        // Pairs sort by last use, then by key. With maxObjects 200 and 201 entries, the loop takes
        // just the first pair.
        std::sort(byUse.begin(), byUse.end());
        for (qsizetype i = 0; i < byUse.size() && m_index.size() > m_config.maxObjects; ++i)
            doomed.append(m_index.take(byUse[i].second).file);
    }
    if (!doomed.isEmpty()) {
        auto removing = QtConcurrent::run(&m_io, [doomed] {
            for (const QString& f : doomed)
                QFile::remove(f);
        });
        co_await removing;
    }
    co_await saveIndex();
    co_return file;
}

QCoro::Task<std::optional<QString>> NamedFileCache::getSingleFile(QUrl url, QString key)
{
    const auto cached = co_await getFileFromCache(key);
    if (cached)
        co_return cached;
    // Also reached for a stale entry or one whose file has vanished; a successful download
    // overwrites that entry.
    const auto downloaded = co_await downloadFile(url, key);
    co_return downloaded;
}

QCoro::Task<> NamedFileCache::removeFile(QString key)
{
    co_await ensureLoaded();
    const auto it = m_index.constFind(key);
    if (it == m_index.cend())
        co_return;
    const QString file = it->file;
    // Dropped from the index before the wait, so a lookup made meanwhile no longer finds it.
    m_index.erase(it);
    auto removing = QtConcurrent::run(&m_io, [file] { QFile::remove(file); });
    co_await removing;
    co_await saveIndex();
}

} // namespace tavrin
