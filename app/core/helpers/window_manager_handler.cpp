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
    return frameOnDisplayUnder(size, displays, primary, cursor);
}

void WindowManagerHandler::applyFrame(QMainWindow* window, const QList<Display>& displays, int primary, QPoint cursor)
{
    applyMainWindowFrame(*window, displays, primary, cursor);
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

    applyMainWindowFrame(*window);
    window->setWindowTitle(QStringLiteral("Tavrin"));
    window->show();
    window->raise();
    window->activateWindow();
    co_return;
}

} // namespace tavrin
