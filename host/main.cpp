#include "first_frame_probe.h"
#include "host_application.h"
#include "host_program.h"

#include <QMessageBox>

int main(int argc, char** argv)
{
    tavrin::host::HostApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));

    tavrin::host::HostProgram host;
    host.setUp();
    app.setFrameworkErrorHandler(
        [&host](const QString& error, const QString& where) { host.frameworkError(error, where); });
    tavrin::host::installFirstFrameProbe(&host.window());
    const auto started = host.startApp(QCoreApplication::applicationDirPath() + QStringLiteral("/libApp.so"));
    if (!started) {
        QMessageBox::critical(nullptr, QStringLiteral("Tavrin"), started.error());
        return 1;
    }
    if (*started != 0)
        return *started;
    // The application library shows the window once its platform phase is done; a library that
    // does not still gets a visible window.
    if (!host.window().isVisible())
        host.window().show();
    const int code = app.exec();
    app.setFrameworkErrorHandler({}); // the host goes first
    return code;
}
