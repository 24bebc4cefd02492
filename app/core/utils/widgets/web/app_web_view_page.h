#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace tavrin::ui {

class KitEnvironment;
class KitIconButton;
class KitSpinner;
class WebViewPlugin;

// (host or "*.suffix", "127.0.0.1:port"): the build's loopback host map, as net::HostMap::entries
// gives it. Empty in production.
using LoopbackHosts = QList<std::pair<QString, QString>>;

// Navigation stays on the backend's hosts: https to one of them, or plain http to one that is on
// this machine: a loopback address, or a host the loopback map sends here (development). Anything
// else opens in the system browser.
[[nodiscard]] bool isBackendNavigation(const QUrl& url, const QStringList& allowedHosts, const LoopbackHosts& loopback = {});

// The embedded web view, behind a seam so the page's states test without the engine.
class WebSurface : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void load(const QUrl& url) = 0;
    [[nodiscard]] virtual QWidget* widget() = 0;
Q_SIGNALS:
    void pageStarted();
    void pageFinished();
    void resourceError(const QString& description);
};

// The web engine's view behind WebSurface, made by the web view plugin on first use: JavaScript
// on, no script bridge, navigation kept on the backend's hosts (other links go to the system
// browser).
class WebEngineSurface : public WebSurface {
    Q_OBJECT
public:
    // Null, with the reason in `error`, when the plugin cannot be loaded. The pages of hosts in
    // `loopback` load from their loopback ports.
    static WebEngineSurface* create(QStringList allowedHosts, QWidget* parent, QString* error = nullptr,
                                    LoopbackHosts loopback = {});
    void load(const QUrl& url) override;
    [[nodiscard]] QWidget* widget() override;

private:
    WebEngineSurface(WebViewPlugin& plugin, QStringList allowedHosts, LoopbackHosts loopback, QWidget* parent);

    WebViewPlugin* m_plugin;
    QWidget* m_view = nullptr;
};

// Stands in for the web view when the engine cannot be loaded: every load fails with `message`,
// so the page shows its error overlay instead of an empty view.
class UnavailableSurface : public WebSurface {
    Q_OBJECT
public:
    UnavailableSurface(QString message, QObject* parent);
    void load(const QUrl& url) override;
    [[nodiscard]] QWidget* widget() override { return nullptr; }

private:
    QString m_message;
};

// Whether the embedded engine renders the backend's pages; computed once per run.
class WebEngineCheck {
public:
    static QCoro::Task<bool> rendersModernCss();
    [[nodiscard]] static int runCount();
};

// A full-window page: app bar with close and retry, the web view, a spinner while loading and
// an error overlay whose retry can first ask the caller for a fresh (signed) address. Without a
// surface factory it opens the web engine's view, or says in the overlay that none could start.
class AppWebViewPage : public QWidget {
    Q_OBJECT
public:
    using RefreshUri = std::function<QCoro::Task<std::optional<QUrl>>()>;
    using SurfaceFactory = std::function<WebSurface*(QWidget* parent)>;

    // `loopback`: the build's loopback host map, so a mapped host's page loads from this machine.
    AppWebViewPage(QUrl uri, std::optional<QString> title, RefreshUri refreshUri, QStringList allowedHosts,
                   QWidget* parent = nullptr, SurfaceFactory surface = {}, LoopbackHosts loopback = {});
    ~AppWebViewPage() override;

    // Shows the page over the window of `from`; completes when the page is closed.
    static QCoro::Task<> open(QWidget* from, QUrl uri, std::optional<QString> title, RefreshUri refreshUri,
                              QStringList allowedHosts, LoopbackHosts loopback = {});

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] std::optional<QString> errorText() const { return m_error; }
    [[nodiscard]] QUrl currentUri() const { return m_uri; }
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] bool spinnerShown() const;
    [[nodiscard]] bool overlayShown() const;
    [[nodiscard]] KitIconButton* retryButton() const { return m_retry; }
    [[nodiscard]] QWidget* overlayRetry() const { return m_overlayRetry; }
    [[nodiscard]] KitEnvironment* pageEnvironment() const { return m_env; }

    void reload();
    void close();

Q_SIGNALS:
    void closed();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QCoro::Task<> reloadTask();
    WebSurface* engineSurface(QStringList allowedHosts, LoopbackHosts loopback);
    void load();
    void refresh();

    QUrl m_uri;
    std::optional<QString> m_title;
    RefreshUri m_refreshUri;
    bool m_loading = true;
    std::optional<QString> m_error;
    KitEnvironment* m_env = nullptr;
    WebSurface* m_surface = nullptr;
    QWidget* m_bar = nullptr;
    QLabel* m_titleLabel = nullptr;
    KitIconButton* m_close = nullptr;
    KitIconButton* m_retry = nullptr;
    QWidget* m_body = nullptr;
    KitSpinner* m_spinner = nullptr;
    QWidget* m_overlay = nullptr;
    QLabel* m_errorLabel = nullptr;
    QWidget* m_overlayRetry = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tavrin::ui
