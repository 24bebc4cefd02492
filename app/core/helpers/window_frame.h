#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QRect>
#include <QScreen>
#include <QSize>

#include <algorithm>

namespace tavrin {

// `preferred` made to fit `available` (the screen without its panels), centred in it. Header
// only: the host sizes its window with it before the application library is loaded.
[[nodiscard]] inline QSize fitWithin(QSize preferred, const QRect& available)
{
    if (!available.isValid())
        return preferred;
    return preferred.boundedTo(available.size());
}

[[nodiscard]] inline QRect fittedFrame(QSize preferred, const QRect& available)
{
    QRect frame(QPoint(0, 0), fitWithin(preferred, available));
    if (!available.isValid())
        return frame;
    frame.moveCenter(available.center());
    // Keep the top-left corner (and so the title bar) on the screen.
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    return frame;
}

struct WindowDisplay {
    QRect geometry;  // the whole display
    QRect available; // without panels and docks
};

// A frame of `size` centred in the visible area of the display holding `cursor` (the primary one
// when none does), made smaller where that area is smaller.
[[nodiscard]] inline QRect frameOnDisplayUnder(QSize size, const QList<WindowDisplay>& displays, int primary,
                                               QPoint cursor)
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

// The main window's start frame and limits. The host applies them when it shows the window
// before the application library is loaded, and the library's window set-up applies the same.
inline constexpr QSize kMainWindowInitialSize{1400, 950};
inline constexpr QSize kMainWindowMinimumSize{1300, 900};
inline constexpr QSize kMainWindowMaximumSize{1920, 1080};

// The screens as they are now; `primary` gets the primary one's index.
[[nodiscard]] inline QList<WindowDisplay> currentDisplays(int& primary)
{
    QList<WindowDisplay> displays;
    const auto screens = QGuiApplication::screens();
    for (QScreen* s : screens)
        displays.append({s->geometry(), s->availableGeometry()});
    primary = std::max<int>(0, int(screens.indexOf(QGuiApplication::primaryScreen())));
    return displays;
}

// The initial size and the size limits on those displays: the initial frame within the visible
// area, and a minimum no larger than that frame. A template so this header needs no widgets.
template <class Window>
void applyMainWindowFrame(Window& window, const QList<WindowDisplay>& displays, int primary, QPoint cursor)
{
    const QRect frame = frameOnDisplayUnder(kMainWindowInitialSize, displays, primary, cursor);
    // A minimum the screen cannot hold would push the window past its edges again.
    window.setMinimumSize(kMainWindowMinimumSize.boundedTo(frame.size()));
    window.setMaximumSize(kMainWindowMaximumSize);
    window.resize(frame.size());
    window.move(frame.topLeft());
}

template <class Window>
void applyMainWindowFrame(Window& window)
{
    int primary = 0;
    const QList<WindowDisplay> displays = currentDisplays(primary);
    applyMainWindowFrame(window, displays, primary, QCursor::pos());
}

} // namespace tavrin
