#include "core/helpers/window_manager_handler.h"
#include "core/helpers/window_frame.h"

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
    return fittedFrame(size, displays[index].available);
}

void WindowManagerHandler::applyFrame(QMainWindow* window, const QList<Display>& displays, int primary, QPoint cursor)
{
    const QRect frame = centredFrame(kInitialSize, displays, primary, cursor);
    // A minimum the screen cannot hold would push the window past its edges again.
    window->setMinimumSize(kMinimumSize.boundedTo(frame.size()));
    window->setMaximumSize(kMaximumSize);
    window->resize(frame.size());
    window->move(frame.topLeft());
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

    QList<Display> displays;
    const auto screens = QGuiApplication::screens();
    for (QScreen* s : screens)
        displays.append({s->geometry(), s->availableGeometry()});
    const int primary = std::max<int>(0, screens.indexOf(QGuiApplication::primaryScreen()));
    applyFrame(window, displays, primary, QCursor::pos());
    window->setWindowTitle(QStringLiteral("Tavrin"));
    window->show();
    window->raise();
    window->activateWindow();
    co_return;
}

} // namespace tavrin
