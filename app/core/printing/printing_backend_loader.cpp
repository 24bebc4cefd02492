/*
 * Holds one process-wide PrintingBackend pointer behind a mutex. The lock stays held during the
 * load, so two threads asking at once load the plugin once.
 */
#include "core/printing/printing_backend_loader.h"

#include "core/platform/app_plugin.h"
#include "core/printing/printing_backend.h"

#include <QMutex>
#include <QMutexLocker>

namespace tavrin::printing {

namespace {

QMutex g_mutex;
QString g_folder;
PrintingBackend* g_backend = nullptr;

} // namespace

Result<PrintingBackend*> printingBackend()
{
    QMutexLocker lock(&g_mutex);
    if (g_backend)
        return g_backend;
    auto loaded = loadAppPlugin(QString::fromLatin1(kPrintingPluginFile), g_folder,
                                [](QObject* o) { return qobject_cast<PrintingBackend*>(o) != nullptr; },
                                QStringLiteral("printing"));
    if (!loaded)
        return std::unexpected(loaded.error());
    g_backend = qobject_cast<PrintingBackend*>(*loaded);
    return g_backend;
}

void setPrintingPluginFolder(const QString& folder)
{
    QMutexLocker lock(&g_mutex);
    // Takes effect on the next load; a backend already cached in g_backend stays in use.
    g_folder = folder;
}

} // namespace tavrin::printing
