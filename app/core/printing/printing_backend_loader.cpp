#include "core/printing/printing_backend_loader.h"

#include "core/printing/printing_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QPluginLoader>
#include <QStringList>

#include <dlfcn.h>

namespace tavrin::printing {

namespace {

QMutex g_mutex;
QString g_folder;
PrintingBackend* g_backend = nullptr;

QString folderOfThisModule()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&folderOfThisModule), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

QStringList candidates()
{
    QStringList folders;
    for (const QString& f : {g_folder, folderOfThisModule(), QCoreApplication::applicationDirPath()})
        if (!f.isEmpty() && !folders.contains(f))
            folders << f;
    QStringList files;
    for (const QString& f : folders)
        files << QDir(f).filePath(QString::fromLatin1(kPrintingPluginFile));
    return files;
}

} // namespace

std::expected<PrintingBackend*, QString> printingBackend()
{
    QMutexLocker lock(&g_mutex);
    if (g_backend)
        return g_backend;
    QStringList reasons;
    for (const QString& file : candidates()) {
        if (!QFileInfo::exists(file)) {
            reasons << file + QStringLiteral(": not found");
            continue;
        }
        // Never unloaded: a print may be under way on a worker until the application ends.
        QPluginLoader loader(file);
        QObject* instance = loader.instance();
        if (auto* backend = qobject_cast<PrintingBackend*>(instance)) {
            g_backend = backend;
            return backend;
        }
        reasons << file + QStringLiteral(": ")
                       + (instance ? QStringLiteral("not a printing plugin") : loader.errorString());
    }
    return std::unexpected(reasons.join(QStringLiteral("; ")));
}

void setPrintingPluginFolder(const QString& folder)
{
    QMutexLocker lock(&g_mutex);
    g_folder = folder;
}

} // namespace tavrin::printing
