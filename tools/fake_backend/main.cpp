#include "dev_routes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// The local backend: the same fake backend the tests use, on loopback only.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fake_backend"));
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption httpPort(QStringLiteral("port"), QStringLiteral("HTTP port (default 8787)."), QStringLiteral("port"),
                                QStringLiteral("8787"));
    QCommandLineOption wsPort(QStringLiteral("ws-port"), QStringLiteral("Websocket port (default 8788)."),
                              QStringLiteral("port"), QStringLiteral("8788"));
    QCommandLineOption key(QStringLiteral("app-key"), QStringLiteral("Pusher app key."), QStringLiteral("key"),
                           QStringLiteral("tavrin-dev-key"));
    QCommandLineOption secret(QStringLiteral("app-secret"), QStringLiteral("Pusher app secret."), QStringLiteral("secret"),
                              QStringLiteral("tavrin-dev-secret"));
    parser.addOptions({httpPort, wsPort, key, secret});
    parser.process(app);

    tavrin::testing::FakeBackend backend;
    tavrin::testing::FakePusherServer pusher(parser.value(key), parser.value(secret));
    backend.enableChannelAuth({parser.value(key), parser.value(secret), QStringLiteral("/api/broadcasting/auth"), {}});
    installDevRoutes(backend, pusher);

    QTextStream err(stderr);
    if (!backend.listen(parser.value(httpPort).toUShort())) {
        err << "fake_backend: cannot listen on 127.0.0.1:" << parser.value(httpPort) << "\n";
        return 1;
    }
    if (!pusher.listen(parser.value(wsPort).toUShort())) {
        err << "fake_backend: cannot listen on 127.0.0.1:" << parser.value(wsPort) << "\n";
        return 1;
    }
    err << "fake_backend: HTTP on " << backend.baseUrl() << ", websocket on " << pusher.url() << "\n";
    err.flush();
    return app.exec();
}
