#include "core/utils/widgets/web/web_view_plugin_loader.h"

#include "core/platform/app_plugin.h"
#include "core/utils/widgets/web/web_view_plugin.h"

#include <QGuiApplication>
#include <QOpenGLContext>

// QtGui's own setter, which QGuiApplication calls when Qt::AA_ShareOpenGLContexts is set before it
// starts. Exported, but declared only in a private header.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace tavrin::ui {

namespace {

QString g_folder;
WebViewPlugin* g_plugin = nullptr;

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

} // namespace

Result<WebViewPlugin*> webViewPlugin()
{
    if (g_plugin)
        return g_plugin;
    ensureSharedGlContext();
    auto loaded = loadAppPlugin(QString::fromLatin1(kWebViewPluginFile), g_folder,
                                [](QObject* o) { return qobject_cast<WebViewPlugin*>(o) != nullptr; },
                                QStringLiteral("web view"));
    if (!loaded)
        return std::unexpected(loaded.error());
    g_plugin = qobject_cast<WebViewPlugin*>(*loaded);
    return g_plugin;
}

void setWebViewPluginFolder(const QString& folder)
{
    g_folder = folder;
}

} // namespace tavrin::ui
