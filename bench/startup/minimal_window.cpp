// The yardstick for the start-up benchmark: a Qt Widgets window of the host's size with one
// label, reporting its first frame the way the host does.
#include "first_frame_probe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1400, 950);
    window.setCentralWidget(new QLabel(QStringLiteral("Tavrin")));
    tavrin::host::installFirstFrameProbe(&window);
    window.show();
    return app.exec();
}
