#pragma once

#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <QList>

#include <functional>
#include <utility>

class QWidget;

namespace tavrin::ui {

// The web engine's view as the kit sees it. The engine lives in a plugin of its own
// (libAppWebView.so) so that QtWebEngine loads when a web page first opens, not with the
// application. Only Qt types and std::function cross, so the plugin needs nothing of the app.
class WebViewPlugin {
public:
    struct Hooks {
        // True keeps a navigation in the view; false leaves it, and a link the person clicked
        // goes to `openOutside`.
        std::function<bool(const QUrl&)> allowNavigation;
        // Where an address the person asked for outside the view goes: a clicked link off the
        // backend, a pop-up opened by a click. The app opens only what its link rule allows; a
        // pop-up or a move no click asked for never gets here.
        std::function<void(const QUrl&)> openOutside;
        std::function<void()> started;
        std::function<void()> finished;
        std::function<void(const QString& description)> failed;
        // The build's loopback host map (development and tests): (host or "*.suffix",
        // "127.0.0.1:port"). A mapped host's https pages load over plain http from its loopback
        // port and keep their host name, as the REST client reaches them. Empty in production.
        QList<std::pair<QString, QString>> loopbackHosts;
    };

    virtual ~WebViewPlugin() = default;
    // A view with JavaScript on and no script bridge, owned by `parent`.
    virtual QWidget* createView(Hooks hooks, QWidget* parent) = 0;
    virtual void load(QWidget* view, const QUrl& url) = 0;
};

} // namespace tavrin::ui

#define TAVRIN_WEB_VIEW_PLUGIN_IID "tavrin.kit.WebViewPlugin/1"
Q_DECLARE_INTERFACE(tavrin::ui::WebViewPlugin, TAVRIN_WEB_VIEW_PLUGIN_IID)
