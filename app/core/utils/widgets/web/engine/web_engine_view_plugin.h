#pragma once

#include "core/utils/widgets/web/web_view_plugin.h"

#include <QObject>

namespace tavrin::ui {

// QtWebEngine behind WebViewPlugin: the one class of libAppWebView.so.
class WebEngineViewPlugin final : public QObject, public WebViewPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAVRIN_WEB_VIEW_PLUGIN_IID)
    Q_INTERFACES(tavrin::ui::WebViewPlugin)
public:
    QWidget* createView(Hooks hooks, QWidget* parent) override;
    void load(QWidget* view, const QUrl& url) override;
};

} // namespace tavrin::ui
