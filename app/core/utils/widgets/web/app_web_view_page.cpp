/*
 * Shows a web page over the whole app window and keeps its navigation on the backend's hosts.
 * AppWebViewPage builds the bar, the body, a WebSurface, a spinner and an error overlay, connects
 * the surface's signals and only then loads. Those signals set m_loading and m_error, and
 * refresh() turns the pair into what is visible. A retry goes through reload(), which may fetch a
 * new address before it loads again. When the plugin gives no view, UnavailableSurface takes its
 * place and reports through the same error signal.
 */
#include "core/utils/widgets/web/app_web_view_page.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/buttons/app_button_styles.h"

#include "core/logging/log.h"
#include "core/platform/url_launcher.h"
#include "core/logging/zone.h"
#include "core/utils/widgets/app_bar/adaptive_app_bar.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/web/web_view_plugin.h"
#include "core/utils/widgets/web/web_view_plugin_loader.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace tavrin::ui {

namespace {

// A "*." pattern is compared without its star but with its dot: "*.shop.test" becomes
// ".shop.test", so "a.shop.test" matches while "shop.test" and "myshop.test" do not. Any other
// pattern must equal the whole host, whatever the case.
bool isMappedToLoopback(const QString& host, const LoopbackHosts& loopback)
{
    for (const auto& entry : loopback) {
        const QString& pattern = entry.first;
        const bool matches = pattern.startsWith(QLatin1String("*."))
                                 ? host.endsWith(pattern.mid(1), Qt::CaseInsensitive)
                                 : host.compare(pattern, Qt::CaseInsensitive) == 0;
        if (matches)
            return true;
    }
    return false;
}

} // namespace

// The host list is checked before the scheme, so a loopback address is refused too unless it is
// listed, and an empty list refuses everything. Ports play no part in the decision.
bool isBackendNavigation(const QUrl& url, const QStringList& allowedHosts, const LoopbackHosts& loopback)
{
    // Addresses without a host, such as about:blank or a data: one, end here and are refused.
    const QString host = url.host().toLower();
    if (host.isEmpty())
        return false;
    bool listed = false;
    for (const QString& h : allowedHosts)
        listed = listed || h.compare(host, Qt::CaseInsensitive) == 0;
    if (!listed)
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() == QLatin1String("http")) {
        if (host == QLatin1String("localhost") || isMappedToLoopback(host, loopback))
            return true;
        const QHostAddress addr(host);
        return !addr.isNull() && addr.isLoopback();
    }
    return false;
}

WebEngineSurface* WebEngineSurface::create(QStringList allowedHosts, QWidget* parent, QString* error, LoopbackHosts loopback)
{
    // The first call may load the plugin; later ones get the same instance back. A failed load is
    // not remembered, so opening another page tries again.
    const auto plugin = webViewPlugin();
    if (!plugin) {
        if (error)
            *error = plugin.error().exception.cause();
        return nullptr;
    }
    return new WebEngineSurface(**plugin, std::move(allowedHosts), std::move(loopback), parent);
}

WebEngineSurface::WebEngineSurface(WebViewPlugin& plugin, QStringList allowedHosts, LoopbackHosts loopback, QWidget* parent)
    : WebSurface(parent), m_plugin(&plugin)
{
    // The hooks hold a guard on this surface: the view may outlive it while its parent goes.
    QPointer<WebEngineSurface> self(this);
    WebViewPlugin::Hooks hooks;
    // This hook copies the map, because the next statement moves it into the hooks. Swapping the
    // two would leave the check with an empty map, and http to mapped hosts would be refused.
    hooks.allowNavigation = [hosts = std::move(allowedHosts), loopback](const QUrl& url) {
        return isBackendNavigation(url, hosts, loopback);
    };
    hooks.loopbackHosts = std::move(loopback);
    // Under the one link rule of the app's launcher: a call or a secure page, nothing else.
    hooks.openOutside = [](const QUrl& url) {
        if (isLaunchableLink(url))
            QDesktopServices::openUrl(url);
    };
    hooks.started = [self] {
        if (self)
            Q_EMIT self->pageStarted();
    };
    hooks.finished = [self] {
        if (self)
            Q_EMIT self->pageFinished();
    };
    hooks.failed = [self](const QString& description) {
        if (self)
            Q_EMIT self->resourceError(description);
    };
    // The view belongs to `parent`, not to this surface, which keeps a plain pointer to it and
    // passes it back to the plugin on each load.
    m_view = plugin.createView(std::move(hooks), parent);
}

void WebEngineSurface::load(const QUrl& url) { m_plugin->load(m_view, url); }

QWidget* WebEngineSurface::widget() { return m_view; }

UnavailableSurface::UnavailableSurface(QString message, QObject* parent) : WebSurface(parent), m_message(std::move(message)) {}

// The signal is emitted inside the call, so whoever uses this surface must connect before calling
// load() or the message is lost.
void UnavailableSurface::load(const QUrl&) { Q_EMIT resourceError(m_message); }

namespace {
int g_runs = 0;
std::optional<bool> g_modernCss;
// On this desktop platform the engine is current enough: no probe.
bool runCheck()
{
    ++g_runs;
    return true;
}
} // namespace

QCoro::Task<bool> WebEngineCheck::rendersModernCss()
{
    // Only the first call runs the check; later ones return the kept answer, so runCount() stays
    // at 1.
    if (!g_modernCss)
        g_modernCss = runCheck();
    co_return *g_modernCss;
}

int WebEngineCheck::runCount() { return g_runs; }

AppWebViewPage::AppWebViewPage(QUrl uri, std::optional<QString> title, RefreshUri refreshUri, QStringList allowedHosts,
                               QWidget* parent, SurfaceFactory surface, LoopbackHosts loopback)
    : QWidget(parent), m_uri(std::move(uri)), m_title(std::move(title)), m_refreshUri(std::move(refreshUri))
{
    // The page follows the platform's light or dark setting, whatever the app shows.
    KitEnvironment* outer = kitEnv(parent);
    m_env = new KitEnvironment(this);
    // The settings are copied once, and before setKitEnv(), so the widgets built below find the
    // page's language and colours already in place.
    m_env->setLanguage(outer->languageCode());
    m_env->setPlatformDark(outer->platformDark());
    m_env->setThemeModeState(outer->platformDark() ? ThemeMode::dark : ThemeMode::light);
    // The wide bar names the signed-in company and branch, as on every other page.
    m_env->setSession(outer->session());
    setKitEnv(this, m_env);
    const Theme& t = m_env->theme();
    setLayoutDirection(m_env->direction());
    setAutoFillBackground(true);
    setPalette(kitPalette(t));

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The kit's adaptive bar: a close glyph that leaves the page and a retry button.
    const bool compact = isCompactWidth(windowWidth(parent));
    auto retryButton = [this, &t]() {
        auto* b = new KitIconButton(Glyph::replay);
        b->setToolTip(m_env->tx(QStringLiteral("Re-try"), QStringLiteral("إعادة المحاولة")));
        KitIconButton::Look tool;
        tool.size = 36;
        tool.iconSize = 20;
        tool.icon = t.scheme.outline;
        tool.hoverFill = withOpacity(t.scheme.primary, 0.06);
        b->setLook(tool);
        connect(b, &QAbstractButton::clicked, this, [this] { reload(); });
        return b;
    };
    AdaptiveAppBar::Options bo;
    bo.backBtn = Glyph::close;
    bo.onBack = [this] { close(); };
    // A widget can have only one parent, so the compact and wide layouts each get their own
    // button. m_retry names the one that fits the width at construction.
    KitIconButton* compactRetry = retryButton();
    KitIconButton* wideRetry = retryButton();
    bo.compactActions = {compactRetry};
    bo.wideTrailing = {wideRetry};
    m_retry = compact ? compactRetry : wideRetry;
    m_bar = AdaptiveAppBar::of(this, windowWidth(parent), titleText(), bo);
    m_bar->setFixedHeight(AdaptiveAppBar::preferredHeight(m_bar));
    // May be null when the bar has no label of that name; refresh() checks for it.
    m_titleLabel = m_bar->findChild<QLabel*>(QStringLiteral("compactTitle"));
    col->addWidget(m_bar);

    m_body = new QWidget(this);
    m_body->setAutoFillBackground(true);
    col->addWidget(m_body, 1);
    if (surface)
        m_surface = surface(m_body);
    else
        m_surface = engineSurface(std::move(allowedHosts), std::move(loopback));
    // The page takes over the surface whatever parent the factory gave it. The widget it shows is
    // placed separately, by resizeEvent().
    m_surface->setParent(this);
    m_spinner = new KitSpinner(36, 3, m_body);
    m_spinner->setColor(t.scheme.primary);

    // Neither the overlay nor the spinner is in a layout: both float over the web view, and
    // resizeEvent() places them.
    m_overlay = new QWidget(m_body);
    m_overlay->setAutoFillBackground(true);
    QPalette op = m_overlay->palette();
    op.setColor(QPalette::Window, withOpacity(t.scheme.surface, 0.95));
    m_overlay->setPalette(op);
    auto* oc = new QVBoxLayout(m_overlay);
    oc->setAlignment(Qt::AlignCenter);
    auto* box = new QWidget(m_overlay);
    box->setMaximumWidth(480);
    auto* bc = new QVBoxLayout(box);
    bc->setSpacing(10);
    auto* icon = new QLabel(box);
    icon->setTextFormat(Qt::PlainText);
    icon->setPixmap(glyphPixmap(Glyph::warning, 40, t.scheme.error));
    icon->setAlignment(Qt::AlignCenter);
    auto* heading = new QLabel(m_env->tx(QStringLiteral("Couldn't load the page"), QStringLiteral("تعذّر تحميل الصفحة")), box);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(textFont(TextRole::titleMedium, m_env->isAr()));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("color:%1").arg(css(t.scheme.onSurface)));
    m_errorLabel = new QLabel(box);
    // Plain text, so that markup in an error description is shown as written instead of being
    // rendered.
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setFont(textFont(TextRole::bodySmall, m_env->isAr()));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(QStringLiteral("color:%1").arg(css(t.scheme.onSurfaceVariant)));
    // The kit's secondary button, as every other secondary action.
    auto* again = new AppActionButton(m_env->tx(QStringLiteral("Re-try"), QStringLiteral("إعادة المحاولة")), box);
    again->setButtonStyle(AppButtonStyles::secondary());
    again->setOnPressed([this] { reload(); });
    m_overlayRetry = again;
    bc->addWidget(icon);
    bc->addWidget(heading);
    bc->addWidget(m_errorLabel);
    bc->addWidget(again, 0, Qt::AlignCenter);
    oc->addWidget(box);

    connect(m_surface, &WebSurface::pageStarted, this, [this] {
        m_loading = true;
        m_error.reset();
        refresh();
    });
    // m_error is left alone, so a finish that follows a failure keeps the overlay up. Only a new
    // start or reload() clears it.
    connect(m_surface, &WebSurface::pageFinished, this, [this] {
        m_loading = false;
        refresh();
    });
    connect(m_surface, &WebSurface::resourceError, this, [this](const QString& d) {
        m_loading = false;
        m_error = d;
        refresh();
    });
    // The state is drawn first, with the spinner on because m_loading starts as true. load() comes
    // last because it can fail at once, and its handler needs every widget and connection made
    // above.
    refresh();
    load();
}

// Tells a reloadTask() still waiting for an address that the page is gone.
AppWebViewPage::~AppWebViewPage() { *m_alive = false; }

// Never returns null: the caller uses the result unchecked. The technical reason goes to the log,
// while the person reads a translated sentence in the overlay.
WebSurface* AppWebViewPage::engineSurface(QStringList allowedHosts, LoopbackHosts loopback)
{
    QString why;
    if (WebSurface* s = WebEngineSurface::create(std::move(allowedHosts), m_body, &why, std::move(loopback)))
        return s;
    qCWarning(lcApp).noquote() << "web view unavailable:" << why;
    return new UnavailableSurface(m_env->tx(QStringLiteral("The web view could not be started on this computer."),
                                             QStringLiteral("تعذّر تشغيل عارض الويب على هذا الجهاز.")),
                                  m_body);
}

QString AppWebViewPage::titleText() const { return m_title ? *m_title : m_uri.host(); }
// isHidden() reads the widget's own flag; isVisible() would also be false while the page itself is
// not yet shown.
bool AppWebViewPage::spinnerShown() const { return !m_spinner->isHidden(); }
bool AppWebViewPage::overlayShown() const { return !m_overlay->isHidden(); }

// Loading wins over an error: with both set only the spinner shows, and the overlay appears once
// loading ends with m_error still set.
void AppWebViewPage::refresh()
{
    if (m_titleLabel)
        m_titleLabel->setText(titleText());
    m_spinner->setVisible(m_loading);
    m_overlay->setVisible(m_error.has_value() && !m_loading);
    if (m_error)
        m_errorLabel->setText(*m_error);
    // Places the view, spinner and overlay again; the handler ignores its event, so null is fine.
    resizeEvent(nullptr);
}

void AppWebViewPage::load() { m_surface->load(m_uri); }

// The old error goes and the spinner shows before the address is asked for, so the wait for
// m_refreshUri is visible too.
void AppWebViewPage::reload()
{
    m_error.reset();
    m_loading = true;
    refresh();
    runDetached(reloadTask());
}

QCoro::Task<> AppWebViewPage::reloadTask()
{
    std::optional<QUrl> fresh;
    // The flag is copied before the wait because the page may be deleted during it; reading
    // m_alive through `this` afterwards would touch freed memory.
    auto alive = m_alive;
    if (m_refreshUri)
        fresh = co_await m_refreshUri();
    if (!*alive)
        co_return;
    // Without a fresh address the old one is loaded again.
    if (fresh)
        m_uri = *fresh;
    load();
}

// Deletion is deferred because this runs inside a click handler of the page's own bar, and
// closed() resumes open() while the page must still exist.
void AppWebViewPage::close()
{
    Q_EMIT closed();
    deleteLater();
}

void AppWebViewPage::resizeEvent(QResizeEvent*)
{
    const QRect r = m_body->rect();
    if (QWidget* w = m_surface->widget())
        w->setGeometry(r);
    // In a 400 by 300 body the centre is (199, 149), so a spinner 36 wide and high goes to (181,
    // 131). The overlay is raised last and covers it.
    m_spinner->move(r.center() - QPoint(m_spinner->width() / 2, m_spinner->height() / 2));
    m_spinner->raise();
    m_overlay->setGeometry(r);
    m_overlay->raise();
}

// The page is a child of the window rather than of `from`, so it covers everything. The empty
// factory argument selects the engine's view.
QCoro::Task<> AppWebViewPage::open(QWidget* from, QUrl uri, std::optional<QString> title, RefreshUri refreshUri,
                                   QStringList allowedHosts, LoopbackHosts loopback)
{
    QWidget* window = from->window();
    auto* page = new AppWebViewPage(std::move(uri), std::move(title), std::move(refreshUri), std::move(allowedHosts), window, {},
                                    std::move(loopback));
    page->setGeometry(window->rect());
    page->show();
    page->raise();
    co_await qCoro(page, &AppWebViewPage::closed);
}

} // namespace tavrin::ui
