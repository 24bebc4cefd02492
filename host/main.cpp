#include "core/platform/host_bridge.h"

#include <QApplication>
#include <QLibrary>
#include <QMainWindow>
#include <QMessageBox>

using AppMain = int (*)(tavrin::HostBridge*);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavrin"));
    QLibrary lib(QCoreApplication::applicationDirPath() + QStringLiteral("/libApp.so"));
    auto entry = reinterpret_cast<AppMain>(lib.resolve("tavrin_app_main"));
    if (!entry) {
        QMessageBox::critical(nullptr, QStringLiteral("Tavrin"), lib.errorString());
        return 1;
    }
    tavrin::HostBridge bridge;
    bridge.window = &window;
    entry(&bridge);
    window.show();
    return app.exec();
}
