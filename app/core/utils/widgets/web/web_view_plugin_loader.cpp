#include "core/utils/widgets/web/web_view_plugin_loader.h"

#include "core/utils/widgets/web/web_view_plugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QStringList>

#include <dlfcn.h>

// QtGui's own setter, which QGuiApplication calls when Qt::AA_ShareOpenGLContexts is set before it
// starts. Exported, but declared only in a private header.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace tavrin::ui {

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

// QtWebEngine needs a global shared GL context, and reads it without a check once a view exists.
// Asking for one before the application starts costs every start a GL context (about 100 ms
// under Xvfb), so the first web view makes it here, before the engine loads.
void ensureSharedGlContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(qApp);
    // Without GL the context stays invalid; the engine then draws in software.
    context->create();
    qt_gl_set_global_share_context(context);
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
    ensureSharedGlContext();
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

} // namespace tavrin::ui
