/*
 * Loads the media plugin on first use and then hands out the same backend pointer. The folder is
 * read only while loading, so setting it after a success changes nothing.
 */
#include "core/media/media_backend_loader.h"

#include "core/media/media_backend.h"
#include "core/platform/app_plugin.h"

#include <QMutex>
#include <QMutexLocker>

namespace tavrin::media {

namespace {

QMutex g_mutex;
QString g_folder;
MediaBackend* g_backend = nullptr;

} // namespace

Result<MediaBackend*> mediaBackend()
{
    // Held during the whole load, so two first callers cannot both load the plugin.
    QMutexLocker lock(&g_mutex);
    if (g_backend)
        return g_backend;
    auto loaded = loadAppPlugin(QString::fromLatin1(kMediaPluginFile), g_folder,
                                [](QObject* o) { return qobject_cast<MediaBackend*>(o) != nullptr; },
                                QStringLiteral("media"));
    if (!loaded)
        return std::unexpected(loaded.error());
    g_backend = qobject_cast<MediaBackend*>(*loaded);
    return g_backend;
}

void setMediaPluginFolder(const QString& folder)
{
    QMutexLocker lock(&g_mutex);
    g_folder = folder;
}

} // namespace tavrin::media
