#pragma once
// The app as README.md's "Trying it as a store" has a person try it: the demo backend as
// scripts/run.sh starts it (every dev route, the channel authorisation, the Pusher-protocol
// server, a fresh saved day) and the app with the build's own network configuration, its host
// names mapped onto the loopback ports the backend listens on here. What the walks check is
// what the README says a person sees: texts and counts on screen.

#include "app/composition/network_composition.h"
#include "core/networking/api_routes.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "dev_routes.h"
#include "core/utils/widgets/pdf/pdf_view_plugin_loader.h"
#include "core/utils/widgets/web/web_view_plugin_loader.h"
#include "features/sync/sync_registrations.h"
#include "dev_state.h"
#include "support/flash_titles.h"
#include "support/kit_motion.h"

#include "../sign_in_to_landing/sign_in_to_landing_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin::testing::readme {

inline void pause(int ms) { waitUntil([] { return false; }, ms); }

// The key and secret scripts/run.sh starts the backend with (tools/fake_backend's defaults).
inline const QString kAppKey = QStringLiteral("tavrin-dev-key");
inline const QString kAppSecret = QStringLiteral("tavrin-dev-secret");

// A widget's own text, as a person reads it off the screen.
inline QString textOf(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
            QTextDocument d;
            d.setHtml(l->text());
            return d.toPlainText();
        }
        return l->text();
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* badge = qobject_cast<tavrin::ui::AppCountBadge*>(w))
        return badge->text(); // a painted number, read as it shows
    return {};
}

// Whether `w` and every widget above it are shown.
inline bool onScreen(QWidget* w) { return w && w->isVisible() && w->window()->isVisible(); }

// Every text shown in every open window: labels, buttons and fields by their text, any widget
// by the name it is read out by.
inline QStringList textsOnScreen()
{
    QStringList out;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            const QString t = textOf(w).trimmed();
            if (!t.isEmpty())
                out << t;
            if (!w->accessibleName().isEmpty() && w->accessibleName() != t)
                out << w->accessibleName();
            if (!w->toolTip().isEmpty() && w->toolTip() != t && w->toolTip() != w->accessibleName())
                out << w->toolTip();
        }
    }
    return out;
}

inline QString dump() { return textsOnScreen().join(QStringLiteral(" | ")); }

inline bool shows(const QString& text) { return textsOnScreen().contains(text); }
inline bool showsSome(const QString& part)
{
    for (const QString& t : textsOnScreen())
        if (t.contains(part))
            return true;
    return false;
}
inline int countShown(const QString& text) { return int(textsOnScreen().count(text)); }

// The smallest shown widget whose text or read-out name is `text`.
inline QWidget* shownText(const QString& text)
{
    QWidget* best = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (!w->isVisible() || (textOf(w).trimmed() != text && w->accessibleName() != text && w->toolTip() != text))
                continue;
            if (!best || w->width() * w->height() < best->width() * best->height())
                best = w;
        }
    }
    return best;
}

// Clicks what shows `text`, as a person would: on the text itself, which hands the click to
// the control it sits on.
inline bool clickText(const QString& text, int timeoutMs = 10000)
{
    QWidget* w = nullptr;
    if (!waitUntil([&] { return (w = shownText(text)) != nullptr; }, timeoutMs))
        return false;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    settleAfterInput();
    return true;
}

inline bool waitForText(const QString& text, int timeoutMs = 10000)
{
    return waitUntil([&] { return shows(text); }, timeoutMs);
}

// A shown field, found by its read-out name or its placeholder.
inline QLineEdit* shownFieldNamed(const QString& name)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            for (QLineEdit* e : top->findChildren<QLineEdit*>())
                if (e->isVisible() && (e->accessibleName() == name || e->placeholderText() == name))
                    return e;
    return nullptr;
}

// A code typed fast and ended by Enter, as a keyboard-wedge scanner sends it, once the scanner
// is ready for the next code.
inline void scanCode(QWidget* window, const QString& code)
{
    QTest::qWait(950);
    QWindow* target = window->windowHandle();
    for (QChar c : code)
        QTest::keyClick(target, c.toLatin1());
    QTest::keyClick(target, Qt::Key_Return);
    settleAfterInput();
}

// One run of the demo: its backend, its Pusher-protocol server and the app on one window.
class DemoApp {
public:
    DemoApp()
    {
        net::ApiRoutes::install(composition::configuredApiRoutes());
        backend.enableChannelAuth({kAppKey, kAppSecret, QStringLiteral("/api/broadcasting/auth"), {}});
        state = installDevRoutes(backend, pusher);
        EXPECT_EQ(startDay(backend, state, dayFile, false), DayStart::fresh);
        EXPECT_TRUE(pusher.listen());
        app.state = state.session;
        app.sessionRoutesInstalled = true;
        // As the app's start does once its first screen stands: the sync follows the session.
        app.beforeRoot = [](ServiceLocator& sl) { sync::startSessionGate(sl); };
        // The plugins sit beside the app's library, which here is the build's bin/.
        ui::setPdfViewPluginFolder(QStringLiteral(TAVRIN_BINARY_DIR "/bin"));
        ui::setWebViewPluginFolder(QStringLiteral(TAVRIN_BINARY_DIR "/bin"));
        // The build's own network configuration, with its mapped hosts on this run's ports.
        app.network = [this](net::NetworkConfig& config) {
            config = composition::networkConfigFromEnv();
            const QString wsHost = QUrl(config.wsUrl).host();
            net::HostMap mapped;
            for (const auto& [host, target] : config.hostMap.entries()) {
                const QString bare = host.startsWith(QLatin1String("*.")) ? host.mid(2) : host;
                const quint16 port = bare == wsHost ? pusher.port() : app.port;
                mapped.add(host, QStringLiteral("127.0.0.1:%1").arg(port));
            }
            config.hostMap = mapped;
        };
    }

    // The app on a window of the size scripts/run.sh's screen gives it, signed in as the README
    // says, at the sign-in's next step.
    void signIn(QLocale locale = QLocale(QLocale::English))
    {
        app.start(locale);
        app.window()->resize(1440, 900);
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::logIn); }, 10000));
        fillSignIn(app, english, QStringLiteral("demo@tavrin.test"), QStringLiteral("demo1234"));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::modeChoice); }, 10000));
    }

    // "Personal use": the landing.
    void setUpForPersonalUse()
    {
        signIn();
        if (::testing::Test::HasFatalFailure())
            return;
        tavrin::testing::setUpForPersonalUse(app);
        settle();
    }

    // "Set up a location": the tenant "Demo Retail" (beside "North Traders"), "Shared store device",
    // its branches a page at a time and searched, "Olaya Main Street" with the computers already
    // registered there, a taken name refused and `deviceName` taken; the store's landing.
    void setUpAStore(const QString& deviceName = QStringLiteral("Demo Till"))
    {
        setUpALocation(QStringLiteral("Shared store device"), deviceName, true);
    }

    // "Set up a location", "Demo Retail", "Personal login", "Olaya Main Street" and a device
    // name: a computer bound to the branch for one person; the landing.
    void setUpAPersonalLogin(const QString& deviceName = QStringLiteral("Demo Laptop"))
    {
        setUpALocation(QStringLiteral("Personal login"), deviceName, false);
    }

    // The setup wizard's four steps to `kind` at "Olaya Main Street", named `deviceName`; with
    // `walkEveryStep`, the paging, the search and a refused name on the way.
    void setUpALocation(const QString& kind, const QString& deviceName, bool walkEveryStep)
    {
        signIn();
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(clickText(QStringLiteral("Set up a location")));
        ASSERT_TRUE(clickText(QStringLiteral("Continue")));
        settle();
        ASSERT_TRUE(waitForText(QStringLiteral("North Traders"))) << dump().toStdString();
        ASSERT_TRUE(clickText(QStringLiteral("Demo Retail")));
        ASSERT_TRUE(clickText(QStringLiteral("Next Step")));
        settle();
        ASSERT_TRUE(clickText(kind)) << dump().toStdString();
        ASSERT_TRUE(clickText(QStringLiteral("Next Step")));
        settle();
        auto branches = [] {
            int n = 0;
            for (const QString& t : textsOnScreen())
                n += t.startsWith(QLatin1String("Code: "));
            return n;
        };
        if (walkEveryStep) {
            // Two dozen branches: a first page, the rest on "Load more", and the search.
            ASSERT_TRUE(waitUntil([&] { return branches() == 15; }, 10000)) << dump().toStdString();
            ASSERT_TRUE(clickText(QStringLiteral("Load more")));
            ASSERT_TRUE(waitUntil([&] { return branches() == 24; }, 10000)) << branches();
            typeInto(shownFieldNamed(QStringLiteral("Search branches…")), QStringLiteral("Olaya"));
            ASSERT_TRUE(waitUntil([&] { return branches() == 1; }, 10000)) << dump().toStdString();
        }
        ASSERT_TRUE(clickText(QStringLiteral("Olaya Main Street"))) << dump().toStdString();
        ASSERT_TRUE(clickText(QStringLiteral("Next Step")));
        settle();
        // The computers already registered there, and a name of theirs refused.
        ASSERT_TRUE(waitForText(QStringLiteral("Already registered at this location:"))) << dump().toStdString();
        if (walkEveryStep) {
            for (const char* name : {"Front Till", "Back Office", "Drive-through", "Manager PC"})
                EXPECT_TRUE(shows(QString::fromLatin1(name))) << name;
            typeInto(shownFieldNamed(QStringLiteral("Device Name")), QStringLiteral("Front Till"));
            ASSERT_TRUE(waitUntil([] { return showsSome(QStringLiteral("A device with this name is already registered")); }))
                << dump().toStdString();
        }
        typeInto(shownFieldNamed(QStringLiteral("Device Name")), deviceName);
        ASSERT_TRUE(clickText(QStringLiteral("Next Step")));
        settle();
        ASSERT_TRUE(waitForText(deviceName + QStringLiteral(" (new registration)"))) << dump().toStdString();
        ASSERT_TRUE(clickText(QStringLiteral("Submit")));
        settle();
        ASSERT_TRUE(waitForText(english.toDashboard, 15000)) << dump().toStdString();
        ASSERT_TRUE(clickText(english.toDashboard));
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing); }, 10000));
        settle();
    }

    // The window at `width` (900 high), as a person drags its edge.
    void resize(int width)
    {
        window()->resize(width, 900);
        settle();
        settleAfterInput();
        pause(300);
    }

    // The demo backend's answer to a `curl -X POST .../_dev/trigger -d '<json>'`.
    QJsonObject trigger(const QJsonObject& body)
    {
        QNetworkRequest request(QUrl(backend.baseUrl() + QStringLiteral("/_dev/trigger")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* reply = nam.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }, 10000));
        reply->deleteLater();
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        settleAfterInput();
        return answer;
    }

    ~DemoApp()
    {
        ui::setPdfViewPluginFolder({});
        ui::setWebViewPluginFolder({});
    }

    [[nodiscard]] QWidget* window() const { return app.window(); }

    // What an input sets going in the kit (a page move, a sheet's way in) run to its end.
    void settle()
    {
        if (app.time)
            app.time->skip(kPageMoveMs);
        settleAfterInput();
    }

    // A tile of the landing, opened.
    void openTile(const QString& title)
    {
        // The tile, not a card of the attention panel that happens to say the same.
        auto tile = [&]() -> QWidget* {
            return shownWhere<QWidget>(window(), [&](QWidget* w) {
                return (w->inherits("tavrin::landing::LandingModuleCard") || w->inherits("tavrin::landing::CompactModuleTile"))
                    && std::ranges::any_of(w->findChildren<QWidget*>(), [&](QWidget* c) { return c->isVisible() && textOf(c) == title; });
            });
        };
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing) && tile(); }, 10000)) << dump().toStdString();
        click(tile());
        settle();
        settleAfterInput();
    }

    // Back to the landing from a page with the app bar's "Back".
    void backToLanding()
    {
        // The app bar's, at the top of the window (a pager has a "Back" too).
        QWidget* back = nullptr;
        for (QWidget* w : window()->findChildren<QWidget*>())
            if (w->isVisible() && (w->accessibleName() == QLatin1String("Back") || textOf(w) == QLatin1String("Back"))
                && (!back || w->mapTo(window(), QPoint()).y() < back->mapTo(window(), QPoint()).y()))
                back = w;
        ASSERT_TRUE(back) << dump().toStdString();
        click(back);
        settle();
        ASSERT_TRUE(waitUntil([&] { return app.at(AppRoute::landing); }, 10000));
    }

    QTemporaryDir dayDir;
    DevStateFile dayFile{dayDir.path() + QStringLiteral("/day.json")};
    // The routes hold the backend's state, which outlives the app's last requests.
    FakePusherServer pusher{kAppKey, kAppSecret};
    SignInToLandingApp app;
    FakeBackend& backend = app.backend;
    DevState state;
    QNetworkAccessManager nam;
};

} // namespace tavrin::testing::readme
