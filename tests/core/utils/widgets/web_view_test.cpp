/*
 * Tests which addresses the web page may open, how it shows loading, errors and retries, and how
 * the real engine plugin behaves. The page tests use PageFixture and emit the surface's signals by
 * hand. The engine tests point the loader at the built plugin, serve a page from a local
 * OnePageServer and wait for the load to end. The loaded plugin and the engine last for the whole
 * run, so the order of the engine tests matters.
 */
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/kit_env/kit_buttons.h"
#include "core/utils/widgets/web/app_web_view_page.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/utils/widgets/web/web_view_plugin_loader.h"
#include "support/test_dirs.h"
#include "web_view_fixture.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPromise>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <qcoro/qcorofuture.h>

using namespace tavrin;
using namespace tavrin::ui;
using namespace tavrin::ui::testing::web_view;

TEST(WebNavigation, StaysOnTheBackendsHosts)
{
    // Host names are compared whole and without regard to case. A longer name that only begins
    // with a listed host is refused, and in these cases plain http passes for the loopback address
    // but not for the named host.
    const QStringList hosts{"acme.tavrin.example", "127.0.0.1"};
    struct Case { const char* url; bool allowed; };
    const Case cases[] = {
        {"https://acme.tavrin.example/r/1", true},  {"https://ACME.tavrin.example/r/1", true},
        {"http://acme.tavrin.example/r/1", false},  {"https://evil.example/r/1", false},
        {"https://acme.tavrin.example.evil.example/", false}, {"http://127.0.0.1:8080/r", true},
        {"javascript:alert(1)", false},             {"file:///etc/passwd", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isBackendNavigation(QUrl(c.url), hosts), c.allowed) << c.url;
}

TEST(AppWebViewPage, TitleFallsBackToTheHost)
{
    PageFixture f;
    EXPECT_EQ(f.make(QString("Record"))->titleText(), "Record");
    // With no title given, the host of the address is shown, without its path or query.
    EXPECT_EQ(f.make(std::nullopt)->titleText(), "acme.tavrin.example");
}

TEST(AppWebViewPage, SpinnerThenErrorOverlayThenRetry)
{
    PageFixture f;
    auto* page = f.make(std::nullopt);
    // Constructing the page already asked for the first load. FakeSurface reports only the start,
    // so the spinner stays until the test emits pageFinished.
    ASSERT_EQ(f.surface->loads.size(), 1);
    EXPECT_TRUE(page->spinnerShown());
    EXPECT_FALSE(page->overlayShown());
    Q_EMIT f.surface->pageFinished();
    EXPECT_FALSE(page->spinnerShown());

    Q_EMIT f.surface->resourceError("net::ERR_NAME_NOT_RESOLVED");
    EXPECT_TRUE(page->overlayShown());
    EXPECT_EQ(page->errorText(), QString("net::ERR_NAME_NOT_RESOLVED"));
    page->retryButton()->click();
    EXPECT_FALSE(page->overlayShown());
    EXPECT_TRUE(page->spinnerShown());
    // The overlay and spinner change within the click, but the load itself may reach the surface
    // on a later turn of the event loop, so events must run before loads are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.surface->loads.size(), 2);
    EXPECT_EQ(f.surface->loads.last(), page->currentUri());

    // The overlay's own "Re-try" is the kit's secondary button and reloads as well.
    Q_EMIT f.surface->resourceError("net::ERR_NAME_NOT_RESOLVED");
    // The cast gives null if the overlay's button is of another class, and the assertion then
    // stops the test before the click.
    auto* again = qobject_cast<tavrin::ui::AppActionButton*>(page->overlayRetry());
    ASSERT_NE(again, nullptr);
    again->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.surface->loads.size(), 3);
}

TEST(AppWebViewPage, RetryLoadsAFreshAddressOrTheOldOne)
{
    PageFixture f;
    // The lambda below reads this by reference on each retry, so the test changes the next answer
    // by changing the variable.
    std::optional<QUrl> answer = QUrl("https://acme.tavrin.example/records/7?sig=new");
    auto* page = f.make(std::nullopt, [&answer]() -> QCoro::Task<std::optional<QUrl>> { co_return std::optional<QUrl>(answer); });
    page->reload();
    // The new address comes from a coroutine, so the second load is waited for and not expected as
    // soon as reload() returns.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return f.surface->loads.size() == 2; }));
    EXPECT_EQ(f.surface->loads.last(), *answer);
    // An empty answer means there is no fresh address. The page then loads its current one, which
    // is the address ending in sig=new from the previous retry, not the sig=abc it was built with.
    answer.reset();
    page->reload();
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return f.surface->loads.size() == 3; }));
    EXPECT_EQ(f.surface->loads.last(), QUrl("https://acme.tavrin.example/records/7?sig=new"));
}

TEST(AppWebViewPage, ClosingWhileTheRetryWaitsLoadsNothing)
{
    PageFixture f;
    // The fresh address comes only when the test hands it over, after the page is gone.
    QPromise<QUrl> late;
    // The promise is started but holds no result yet, so the coroutine awaiting its future stays
    // suspended until finish() below.
    late.start();
    bool answered = false;
    // The answer's coroutine holds its own copies: the page, and the function it was given, are
    // gone when it resumes.
    auto answer = [](QFuture<QUrl> address, bool* done) -> QCoro::Task<std::optional<QUrl>> {
        // Suspends here while the test deletes the page. Everything used after this point lives in
        // the coroutine's own frame or in the test's locals.
        const QUrl url = co_await address;
        *done = true;
        co_return url;
    };
    auto* page = f.make(std::nullopt, [&late, &answered, answer] { return answer(late.future(), &answered); });
    page->reload();
    // Read from the fixture's total, because the surface and its list of loads go away with the
    // page.
    const int before = f.totalLoads;
    delete page;
    late.addResult(QUrl("https://acme.tavrin.example/late"));
    late.finish();
    // The flag is set before the coroutine returns its address, so at this point the page's own
    // continuation may not have run. The settle() that follows gives a wrong load time to happen;
    // without it the count could be compared too early.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return answered; }));
    tavrin::testing::settle();
    EXPECT_EQ(f.totalLoads, before);
}

TEST(AppWebViewPage, FollowsThePlatformBrightness)
{
    PageFixture f;
    // The theme mode is set against the platform in both halves, so a page that followed the mode
    // would fail: light mode on a dark platform must give a dark page, and dark mode on a light
    // platform a light one.
    f.env.setThemeModeState(ThemeMode::light);
    f.env.setPlatformDark(true);
    EXPECT_TRUE(f.make(std::nullopt)->pageEnvironment()->isDark());
    f.env.setThemeModeState(ThemeMode::dark);
    f.env.setPlatformDark(false);
    EXPECT_FALSE(f.make(std::nullopt)->pageEnvironment()->isDark());
}

// The wide bar over the page names the branch and company of the session, as every page's does.
TEST(AppWebViewPage, TheWideBarNamesTheSessionsBranchAndCompany)
{
    PageFixture f;
    SessionView store;
    store.deviceMode = DeviceMode::store;
    store.activeTenantId = QStringLiteral("demo");
    store.companyNameEn = QStringLiteral("Demo Retail");
    store.locationNameEn = QStringLiteral("Olaya Main Street");
    store.boundLocationId = 100;
    // The session is in place before the page is built, so the bar has its names from the start.
    f.env.setSession(store);
    f.window.resize(1280, 800);
    setKitEnv(&f.window, &f.env);
    // Built by hand because make() would set the window back to 600 wide, and this test needs
    // 1280.
    auto* page = new AppWebViewPage(QUrl("https://acme.tavrin.example/records/7"), std::nullopt, {}, {"acme.tavrin.example"},
                                    &f.window, [](QWidget* parent) { return new FakeSurface(parent); });
    page->resize(1280, 800);
    QStringList shown;
    // Gathers the text of each label under the page wherever it sits, so the test doesn't depend
    // on the bar's structure. The joined list is printed on a failure.
    for (QLabel* l : page->findChildren<QLabel*>())
        shown << l->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("Olaya Main Street"))) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Demo Retail"))) << shown.join(" | ").toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Not Defined"))) << shown.join(" | ").toStdString();
}

namespace {

// Points the plugin loader at a folder for one test.
struct PluginFolder {
    explicit PluginFolder(const QString& folder) { setWebViewPluginFolder(folder); }
    // The setting outlives this object, so it is cleared for the next test. A plugin that has
    // already been loaded is not unloaded by this.
    ~PluginFolder() { setWebViewPluginFolder({}); }
};

// Answers every request on 127.0.0.1 with one small HTML page and counts them.
struct OnePageServer {
    QTcpServer server;
    int hits = 0;
    QByteArray lastHost; // the Host header of the last request
    QList<QByteArray> targets; // each request's target; the engine may also ask for a favicon
    QByteArray body;
    explicit OnePageServer(QByteArray page = "<html><body>Record 7</body></html>") : body(std::move(page))
    {
        // Port 0 lets the system pick a free port, so runs side by side don't collide. url() reads
        // the chosen port back.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // One signal can stand for several waiting connections, so the loop takes them until
            // there are none.
            while (QTcpSocket* s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray head = s->readAll();
                    if (!head.contains("\r\n\r\n"))
                        return;
                    const QList<QByteArray> lines = head.split('\n');
                    for (const QByteArray& line : lines)
                        if (line.toLower().startsWith("host:"))
                            lastHost = line.mid(5).trimmed();
                    // "GET /records/7 HTTP/1.1" split at spaces has the target at index 1. value()
                    // gives an empty array where an index is missing, so an odd request line can't
                    // assert.
                    targets << lines.value(0).split(' ').value(1);
                    ++hits;
                    // Content-Length counts bytes, which is what a QByteArray's size is, so a body
                    // with non-Latin text is still measured correctly.
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                             + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    // Waits for the written bytes to go out before closing, so the answer isn't
                    // cut off.
                    s->disconnectFromHost();
                });
                // Otherwise finished sockets would pile up until the server is destroyed. The
                // deletion is deferred because the signal comes from the socket itself.
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    [[nodiscard]] QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/records/7").arg(server.serverPort())); }
};

// A shown window with the plugin beside the build's program and a page server, for the engine's own tests.
struct EngineWindow {
    // Members are destroyed in reverse order: the window and its pages go first, then the
    // environment and the server, and the plugin folder is reset last.
    PluginFolder folder{QStringLiteral(TAVRIN_BINARY_DIR "/bin")};
    OnePageServer server;
    KitEnvironment env;
    QWidget window;
    EngineWindow()
    {
        setKitEnv(&window, &env);
        window.resize(600, 800);
        window.show();
    }
    AppWebViewPage* open(AppWebViewPage* page)
    {
        // A child added to a window that is already visible stays hidden until it is shown itself.
        // The page must have this window as its parent.
        page->setGeometry(window.rect());
        page->show();
        return page;
    }
};

bool showsTheEngine(QWidget* page)
{
    // Looks for the view by class name, so the test needs no header of the web engine.
    for (QWidget* w : page->findChildren<QWidget*>())
        if (w->inherits("QWebEngineView"))
            return true;
    return false;
}

} // namespace

TEST(AppWebViewPage, SaysSoInBothLanguagesWhenTheWebViewCannotStart)
{
    QTemporaryDir empty;
    PluginFolder folder(empty.path());
    // A plugin that is already held can't fail to start, so the message under test would not
    // appear.
    if (webViewPlugin())
        GTEST_SKIP() << "the plugin was loaded earlier in this run";
    struct Case { const char* language; QString text; };
    const Case cases[] = {{"en", QStringLiteral("The web view could not be started on this computer.")},
                          {"ar", QStringLiteral("تعذّر تشغيل عارض الويب على هذا الجهاز.")}};
    for (const auto& c : cases) {
        // A new environment and window for each language, with the language set before the page is
        // built.
        KitEnvironment env;
        env.setLanguage(QString::fromLatin1(c.language));
        QWidget window;
        setKitEnv(&window, &env);
        window.resize(600, 800);
        // No surface factory is passed, so the page has to look for the plugin itself.
        auto* page = new AppWebViewPage(QUrl("https://acme.tavrin.example/records/7"), std::nullopt, {},
                                        {"acme.tavrin.example"}, &window);
        EXPECT_FALSE(showsTheEngine(page));
        EXPECT_TRUE(page->overlayShown()) << c.language;
        EXPECT_FALSE(page->spinnerShown()) << c.language;
        EXPECT_EQ(page->errorText(), c.text);
        // Retrying finds no engine either and says so again.
        page->reload();
        ASSERT_TRUE(tavrin::testing::waitUntil([&] { return page->overlayShown(); }));
        EXPECT_EQ(page->errorText(), c.text);
    }
}

// A host the build maps onto this machine: its https page comes from the loopback port over
// plain http and still names its host, as the REST client's requests do. First of the engine's
// tests: the engine takes the map when it starts.
TEST(WebViewPlugin, AMappedHostsPageLoadsFromItsLoopbackPortUnderItsName)
{
    EngineWindow w;
    // The port is known only now, as the server began to listen when the window object was
    // constructed. The wildcard entry covers acme.tavrin.example.
    const LoopbackHosts map{{"*.tavrin.example", QStringLiteral("127.0.0.1:%1").arg(w.server.server.serverPort())}};
    auto* page = w.open(new AppWebViewPage(QUrl("https://acme.tavrin.example/records/7?signature=s1"), std::nullopt, {},
                                           {"acme.tavrin.example"}, &w.window, {}, map));
    auto& server = w.server;
    ASSERT_TRUE(webViewPlugin()) << webViewPlugin().error().toString().toStdString();
    // Thirty seconds, since the first load includes starting the engine.
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !page->isLoading(); }, 30'000));
    EXPECT_FALSE(page->errorText()) << page->errorText()->toStdString();
    // Counts this exact target and not the total of requests, because a favicon request may come
    // too. The match also shows that the query survives the mapping.
    EXPECT_EQ(server.targets.count("/records/7?signature=s1"), 1) << server.targets.join(' ').toStdString();
    // The name arrives alone, without the loopback port that was really used.
    EXPECT_EQ(server.lastHost, "acme.tavrin.example");
}

TEST(WebNavigation, PlainHttpOnlyToAHostTheLoopbackMapHolds)
{
    // One wildcard entry and one exact entry. files.example.com is on the host list but not in the
    // map, so it is allowed over https and refused over plain http: being a backend host is not
    // enough for http.
    const LoopbackHosts map{{"*.tavrin.example", "127.0.0.1:8787"}, {"api.tavrin.example", "127.0.0.1:8787"}};
    const QStringList hosts{"acme.tavrin.example", "api.tavrin.example", "files.example.com"};
    struct Case { const char* url; bool allowed; };
    const Case cases[] = {
        {"http://acme.tavrin.example/r/1", true},  {"http://api.tavrin.example/r/1", true},
        {"http://files.example.com/r/1", false},   {"https://files.example.com/r/1", true},
        {"http://evil.example/r/1", false},         {"http://acme.tavrin.example.evil.example/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isBackendNavigation(QUrl(c.url), hosts, map), c.allowed) << c.url;
    // Without the map, plain http goes to loopback addresses alone.
    EXPECT_FALSE(isBackendNavigation(QUrl("http://acme.tavrin.example/r/1"), hosts));
}

TEST(WebViewPlugin, LoadsOnFirstUseAndRunsTheEngine)
{
    EngineWindow w;
    auto* page = w.open(new AppWebViewPage(w.server.url(), std::nullopt, {}, {"127.0.0.1"}, &w.window));
    auto& server = w.server;
    ASSERT_TRUE(webViewPlugin()) << webViewPlugin().error().toString().toStdString();
    EXPECT_TRUE(showsTheEngine(page));
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !page->isLoading(); }, 30'000));
    EXPECT_FALSE(page->errorText()) << page->errorText()->toStdString();
    // At least one and not exactly one, as the engine may make further requests of its own.
    EXPECT_GE(server.hits, 1);
    EXPECT_FALSE(page->overlayShown());
}

namespace {

// What reaches the desktop's handlers, scheme by scheme, instead of the desktop.
class DesktopHandlers : public QObject {
    Q_OBJECT
public:
    const QStringList schemes{"https", "http", "smb", "sftp", "mailto", "tel", "file"};
    QList<QUrl> opened;
    DesktopHandlers()
    {
        // Qt calls the handler by its method name, so open must stay a slot with this spelling and
        // the class needs its moc output.
        for (const QString& s : schemes)
            QDesktopServices::setUrlHandler(s, this, "open");
    }
    ~DesktopHandlers() override
    {
        // Handlers are registered for the whole process, so each scheme taken in the constructor
        // is given back.
        for (const QString& s : schemes)
            QDesktopServices::unsetUrlHandler(s);
    }
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

// A page's pop-ups leave the view only when the person clicked for them, and then only under the
// app's link rule: one a script opens by itself goes nowhere, a clicked one to a secure page goes
// to the desktop, a clicked one to a file share is dropped.
TEST(WebViewPlugin, APopUpLeavesOnlyOnAClickAndUnderTheLinkRule)
{
    PluginFolder folder(QStringLiteral(TAVRIN_BINARY_DIR "/bin"));
    // The secure button covers heights 0 to 200 and the share button 300 to 500, both 600 wide, so
    // fixed points can hit them. The script opens three pop-ups without a click: two while the
    // page loads and one 100 ms later.
    OnePageServer server(
        "<html><body style='margin:0'>"
        "<button id=secure style='position:absolute;left:0;top:0;width:600px;height:200px'"
        " onclick=\"window.open('https://foreign.example/asked')\">secure</button>"
        "<button id=share style='position:absolute;left:0;top:300px;width:600px;height:200px'"
        " onclick=\"window.open('smb://files.example/share')\">share</button>"
        "<script>window.open('smb://files.example/unasked'); window.open('https://foreign.example/unasked');"
        " setTimeout(function(){ window.open('sftp://files.example/later'); }, 100);"
        " document.title='ready';</script>"
        "</body></html>");
    // In place before the page loads, so a pop-up that wrongly gets out is recorded here and
    // doesn't reach the real desktop.
    DesktopHandlers desktop;
    KitEnvironment env;
    QWidget window;
    setKitEnv(&window, &env);
    window.resize(600, 800);
    window.show();
    auto* page = new AppWebViewPage(server.url(), std::nullopt, {}, {"127.0.0.1"}, &window);
    page->setGeometry(window.rect());
    page->show();
    ASSERT_TRUE(webViewPlugin()) << webViewPlugin().error().toString().toStdString();
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !page->isLoading(); }, 30'000));
    QWidget* view = nullptr;
    for (QWidget* w : page->findChildren<QWidget*>())
        if (w->inherits("QWebEngineView"))
            view = w;
    ASSERT_TRUE(view);
    // The condition is never true, so this is a plain wait of 1.5 seconds, well past the page's
    // 100 ms timer. An empty list then covers the delayed pop-up as well.
    tavrin::testing::waitUntil([] { return false; }, 1500);
    EXPECT_TRUE(desktop.opened.isEmpty()) << desktop.opened.value(0).toString().toStdString();

    // The page's own points, as the view that draws it gets the clicks.
    QWidget* surface = view->focusProxy() ? view->focusProxy() : view;
    // The engine draws in a child of the view, its focus proxy, which is where the mouse events
    // must go. Points are given in the view's coordinates and mapped into that child if there is
    // one.
    const auto at = [&](QPoint p) { return surface == view ? p : surface->mapFrom(view, p); };
    // 300,100 lies inside the secure button; 300,400 below lies inside the share button.
    QTest::mouseClick(surface, Qt::LeftButton, {}, at(QPoint(300, 100)));
    ASSERT_TRUE(tavrin::testing::waitUntil([&] { return !desktop.opened.isEmpty(); }, 10'000)) << "the clicked pop-up went nowhere";
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl("https://foreign.example/asked")});

    QTest::mouseClick(surface, Qt::LeftButton, {}, at(QPoint(300, 400)));
    // A dropped pop-up gives no signal to wait for, so time passes and the list must still hold
    // just the first address.
    tavrin::testing::waitUntil([] { return false; }, 1500);
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl("https://foreign.example/asked")}) << "a file share is not a link the app opens";
}

TEST(WebEngineCheck, ComputedOncePerRun)
{
    EXPECT_TRUE(QCoro::waitFor(WebEngineCheck::rendersModernCss()));
    // The second call must answer from the first one's result. The count covers the whole run, so
    // a check made by another test in the same process would be shared too.
    EXPECT_TRUE(QCoro::waitFor(WebEngineCheck::rendersModernCss()));
    EXPECT_EQ(WebEngineCheck::runCount(), 1);
}

#include "web_view_test.moc"
