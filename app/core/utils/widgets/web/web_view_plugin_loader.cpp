#include "core/utils/widgets/web/web_view_plugin_loader.h"

#include "core/utils/widgets/web/web_view_plugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

#include <dlfcn.h>

namespace tavrin::kit {

namespace {

QString g_folder;
WebViewPlugin* g_plugin = nullptr;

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
        files << QDir(f).filePath(QString::fromLatin1(kWebViewPluginFile));
    return files;
}

} // namespace

std::expected<WebViewPlugin*, QString> webViewPlugin()
{
    if (g_plugin)
        return g_plugin;
    QStringList reasons;
    for (const QString& file : candidates()) {
        if (!QFileInfo::exists(file)) {
            reasons << file + QStringLiteral(": not found");
            continue;
        }
        // Never unloaded: views made by the plugin may live until the application ends.
        QPluginLoader loader(file);
        QObject* instance = loader.instance();
        if (auto* plugin = qobject_cast<WebViewPlugin*>(instance)) {
            g_plugin = plugin;
            return plugin;
        }
        reasons << file + QStringLiteral(": ")
                       + (instance ? QStringLiteral("not a web view plugin") : loader.errorString());
    }
    return std::unexpected(reasons.join(QStringLiteral("; ")));
}

void setWebViewPluginFolder(const QString& folder)
{
    g_folder = folder;
}

} // namespace tavrin::kit
