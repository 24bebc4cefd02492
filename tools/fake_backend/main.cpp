/*
 * Reads the options, builds the HTTP backend and the websocket server, installs the routes over a
 * shared day state and runs the event loop. The day is started before either server listens, so no
 * request can meet a state that is still being loaded.
 */
#include "dev_routes.h"
#include "dev_state.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// The local backend: the same fake backend the tests use, on loopback only. Its day (sign-ins,
// devices, sales, customers, the till session) is kept in a file, so a restart goes on with it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Set before the state option is built: defaultPath() is called there, and Qt's data folder
    // lookups use the application name.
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
    QCommandLineOption stateFile(QStringLiteral("state"),
                                 QStringLiteral("The file the day is kept in (default %1).").arg(DevStateFile::defaultPath()),
                                 QStringLiteral("file"), DevStateFile::defaultPath());
    QCommandLineOption reset(QStringLiteral("reset"), QStringLiteral("Forget the saved day and start a fresh one."));
    parser.addOptions({httpPort, wsPort, key, secret, stateFile, reset});
    // Ends the program itself on --help or an unknown option, so nothing below runs then.
    parser.process(app);

    tavrin::testing::FakeBackend backend;
    tavrin::testing::FakePusherServer pusher(parser.value(key), parser.value(secret));
    // The same key and secret as the websocket server's: in the Pusher protocol a channel
    // signature made with one secret is checked against the same secret.
    backend.enableChannelAuth({parser.value(key), parser.value(secret), QStringLiteral("/api/broadcasting/auth"), {}});
    // The const covers just the pointers; the states behind them go on changing as requests come
    // in.
    const DevState state = installDevRoutes(backend, pusher);

    QTextStream err(stderr);
    const DevStateFile file(parser.value(stateFile));
    QString error;
    switch (startDay(backend, state, file, parser.isSet(reset), &error)) {
    case DayStart::continued:
        err << "fake_backend: continuing the day in " << file.path() << "\n";
        break;
    case DayStart::unreadable:
        err << "fake_backend: " << file.path() << " could not be read (" << error << "); kept as "
            << file.path() << ".unreadable, starting a fresh day\n";
        break;
    case DayStart::fresh:
    case DayStart::reset:
        err << "fake_backend: a fresh day, kept in " << file.path() << "\n";
        break;
    }

    // The day has already begun here, so a reset has been carried out even if the port turns out
    // to be taken.
    if (!backend.listen(parser.value(httpPort).toUShort())) {
        err << "fake_backend: cannot listen on 127.0.0.1:" << parser.value(httpPort) << "\n";
        return 1;
    }
    if (!pusher.listen(parser.value(wsPort).toUShort())) {
        err << "fake_backend: cannot listen on 127.0.0.1:" << parser.value(wsPort) << "\n";
        return 1;
    }
    err << "fake_backend: HTTP on " << backend.baseUrl() << ", websocket on " << pusher.url() << "\n";
    // exec() blocks until the program quits, and without the flush these messages could sit in the
    // stream's buffer until then.
    err.flush();
    return app.exec();
}
