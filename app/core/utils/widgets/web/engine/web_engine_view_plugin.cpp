#include "core/utils/widgets/web/engine/web_engine_view_plugin.h"
#include "core/utils/widgets/web/engine/loopback_hosts.h"

#include <QDesktopServices>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <unistd.h>

namespace tavrin::ui {

namespace {

// The engine's sandbox cannot start as root; it stays on otherwise. Must run before the first
// view exists.
void prepareWebEngineSandbox()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

bool isWebLink(const QUrl& url)
{
    const QString s = url.scheme();
    return s == QLatin1String("https") || s == QLatin1String("http") || s == QLatin1String("mailto")
        || s == QLatin1String("tel");
}

// Keeps the view on the backend; other links, new windows included, go to the system browser.
class BackendOnlyPage : public QWebEnginePage {
public:
    BackendOnlyPage(std::function<bool(const QUrl&)> allow, QObject* parent)
        : QWebEnginePage(parent), m_allow(std::move(allow))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (m_allow && m_allow(url))
            return true;
        if (isMainFrame && isWebLink(url))
            QDesktopServices::openUrl(url);
        return false;
    }
    QWebEnginePage* createWindow(WebWindowType) override
    {
        // A throw-away page that hands its first address to the browser.
        auto* popup = new QWebEnginePage(this);
        connect(popup, &QWebEnginePage::urlChanged, popup, [popup](const QUrl& u) {
            if (u.isValid() && !u.isEmpty())
                QDesktopServices::openUrl(u);
            popup->deleteLater();
        });
        return popup;
    }

private:
    std::function<bool(const QUrl&)> m_allow;
};

} // namespace

QWidget* WebEngineViewPlugin::createView(Hooks hooks, QWidget* parent)
{
    prepareWebEngineSandbox();
    mapHostsOntoLoopback(hooks.loopbackHosts);
    auto* view = new QWebEngineView(parent);
    auto* page = new BackendOnlyPage(std::move(hooks.allowNavigation), view);
    if (!hooks.loopbackHosts.isEmpty())
        page->setUrlRequestInterceptor(new LoopbackHostInterceptor(hooks.loopbackHosts, page));
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    view->setPage(page);
    QObject::connect(page, &QWebEnginePage::loadingChanged, view,
                     [started = std::move(hooks.started), finished = std::move(hooks.finished),
                      failed = std::move(hooks.failed)](const QWebEngineLoadingInfo& info) {
                         switch (info.status()) {
                         case QWebEngineLoadingInfo::LoadStartedStatus:
                             if (started)
                                 started();
                             break;
                         case QWebEngineLoadingInfo::LoadSucceededStatus:
                         case QWebEngineLoadingInfo::LoadStoppedStatus:
                             if (finished)
                                 finished();
                             break;
                         case QWebEngineLoadingInfo::LoadFailedStatus:
                             if (failed)
                                 failed(info.errorString());
                             break;
                         }
                     });
    return view;
}

void WebEngineViewPlugin::load(QWidget* view, const QUrl& url)
{
    if (auto* v = qobject_cast<QWebEngineView*>(view))
        v->load(url);
}

} // namespace tavrin::ui
