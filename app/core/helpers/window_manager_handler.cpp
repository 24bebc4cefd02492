#include "core/helpers/window_manager_handler.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>
#include <stdexcept>

namespace tavrin {

QRect WindowManagerHandler::centredFrame(QSize size, const QList<Display>& displays, int primary, QPoint cursor)
{
    if (displays.isEmpty())
        return QRect(QPoint(0, 0), size);
    qsizetype index = std::clamp<qsizetype>(primary, 0, displays.size() - 1);
    for (qsizetype i = 0; i < displays.size(); ++i) {
        if (displays[i].geometry.contains(cursor)) {
            index = i;
            break;
        }
    }
    const QRect area = displays[index].available;
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(area.center());
    // Keep the top-left corner (and so the title bar) on the display.
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    return frame;
}

QCoro::Task<> WindowManagerHandler::initialize(QMainWindow* window)
{
    if (!window)
        throw std::invalid_argument("WindowManagerHandler::initialize: no window");

    // The normal title bar with the window buttons: the platform's default decoration. Flags are
    // only touched when something customised them, since changing them hides a shown window.
    const Qt::WindowFlags custom = Qt::FramelessWindowHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint;
    if (window->windowFlags() & custom)
        window->setWindowFlags(Qt::Window);
    window->setWindowState(window->windowState()
                           & ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
    window->resize(kInitialSize);

    QList<Display> displays;
    const auto screens = QGuiApplication::screens();
    for (QScreen* s : screens)
        displays.append({s->geometry(), s->availableGeometry()});
    const int primary = std::max<int>(0, screens.indexOf(QGuiApplication::primaryScreen()));
    window->move(centredFrame(kInitialSize, displays, primary, QCursor::pos()).topLeft());

    window->setMinimumSize(kMinimumSize);
    window->setMaximumSize(kMaximumSize);
    window->setWindowTitle(QStringLiteral("Tavrin"));
    window->show();
    window->raise();
    window->activateWindow();
    co_return;
}

} // namespace tavrin
