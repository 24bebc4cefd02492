#include "core/utils/widgets/web/engine/web_engine_view_plugin.h"
#include "core/utils/widgets/web/engine/loopback_hosts.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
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

// Keeps the view on the backend. What leaves it goes to the app only when the person asked for
// it with a click: a page's script cannot send the desktop anywhere by itself.
class BackendOnlyPage : public QWebEnginePage {
public:
    BackendOnlyPage(std::function<bool(const QUrl&)> allow, std::function<void(const QUrl&)> openOutside, QObject* parent)
        : QWebEnginePage(parent), m_allow(std::move(allow)), m_openOutside(std::move(openOutside))
    {
        connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
            // Never opened in a page of ours; a pop-up the person clicked for is handed on.
            if (request.isUserInitiated() && m_openOutside)
                m_openOutside(request.requestedUrl());
        });
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (m_allow && m_allow(url))
            return true;
        if (isMainFrame && type == NavigationTypeLinkClicked && m_openOutside)
            m_openOutside(url);
        return false;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    std::function<bool(const QUrl&)> m_allow;
    std::function<void(const QUrl&)> m_openOutside;
};

} // namespace

QWidget* WebEngineViewPlugin::createView(Hooks hooks, QWidget* parent)
{
    prepareWebEngineSandbox();
    mapHostsOntoLoopback(hooks.loopbackHosts);
    auto* view = new QWebEngineView(parent);
    auto* page = new BackendOnlyPage(std::move(hooks.allowNavigation), std::move(hooks.openOutside), view);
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
