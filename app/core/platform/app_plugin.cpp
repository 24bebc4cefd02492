/*
 * Tries the candidate folders in order and returns the first plugin instance the caller accepts,
 * gathering one reason for each folder that fails so the final failure can list them all.
 */
#include "core/platform/app_plugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

#include <dlfcn.h>

namespace tavrin {

namespace {

QString folderOfThisModule()
{
    Dl_info info{};
    // dladdr names the file that contains this function's own address, so the answer is the
    // library when this code is linked into one.
    if (dladdr(reinterpret_cast<void*>(&folderOfThisModule), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

Result<QObject*> loadAppPlugin(const QString& fileName, const QString& firstFolder,
                               const std::function<bool(QObject*)>& accepts, const QString& kind)
{
    QStringList folders;
    // Empty and repeated folders are dropped, so no file is tried or reported twice.
    for (const QString& f : {firstFolder, folderOfThisModule(), QCoreApplication::applicationDirPath()})
        if (!f.isEmpty() && !folders.contains(f))
            folders << f;
    QStringList reasons;
    for (const QString& folder : folders) {
        const QString file = QDir(folder).filePath(fileName);
        if (!QFileInfo::exists(file)) {
            reasons << file + QStringLiteral(": not found");
            continue;
        }
        QPluginLoader loader(file);
        // Destroying a QPluginLoader does not unload its library, so the instance stays valid
        // after the loop.
        QObject* instance = loader.instance();
        if (instance && accepts(instance))
            return instance;
        reasons << file + QStringLiteral(": ") + (instance ? QStringLiteral("not a %1 plugin").arg(kind) : loader.errorString());
    }
    return std::unexpected(Failure::local(reasons.join(QStringLiteral("; "))));
}

} // namespace tavrin
