#include "app_setup/first_frame.h"
#include "app_setup/first_frame_look.h"
#include "first_frame_probe.h"
#include "host_application.h"
#include "host_first_frame.h"
#include "host_program.h"

#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>

#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv)
{
#if defined(__GLIBC__)
    // Window-sized pictures (a page caught for its transition, a fading overlay) are made and
    // freed again and again. After the first is freed glibc raises its mmap threshold to that
    // size and serves the next ones from the heap, which never shrinks back: 13-15 MB kept after
    // the sign-in page's first transitions. A fixed threshold maps each one and returns it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    tavrin::host::HostApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));

    // The host paints the first frame and opens the library after it: in the look the application
    // recorded at its last start, or at the first start in the one it shows with nothing saved.
    // The palette is still the platform's here.
    const auto look = tavrin::firstFrameLookAtStart(tavrin::firstFrameLookPath(), QGuiApplication::palette(),
                                                    QLocale::system());
    const QStringList fontFamilies = tavrin::host::applyFirstFrameLook(look);

    tavrin::host::HostProgram host;
    host.setUp();
    app.setFrameworkErrorHandler(
        [&host](const QString& error, const QString& where) { host.frameworkError(error, where); });
    tavrin::host::installFirstFrameProbe(&host.window());
    const QString library = QCoreApplication::applicationDirPath() + QStringLiteral("/libApp.so");
    // The exit code when the library cannot run, none when it has started.
    auto start = [&host, library]() -> std::optional<int> {
        const auto started = host.startApp(library);
        if (!started) {
            QMessageBox::critical(nullptr, QStringLiteral("Tavrin"), started.error());
            return 1;
        }
        if (*started != 0)
            return *started;
        // The application library shows the window once its platform phase is done; a library
        // that does not still gets a visible window.
        if (!host.window().isVisible())
            host.window().show();
        return std::nullopt;
    };
    host.showFirstFrame(look, fontFamilies);
    tavrin::afterFirstFrame(&host.window(), [&start] {
        if (const auto code = start())
            QCoreApplication::exit(*code);
    });
    const int code = app.exec();
    app.setFrameworkErrorHandler({}); // the host goes first
    return code;
}
