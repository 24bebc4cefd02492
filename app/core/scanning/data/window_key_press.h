#pragma once

class QEvent;
class QKeyEvent;
class QObject;

namespace tavrin::scanning {

// The one copy of a key press an application-wide filter should act on. A key event reaches
// such a filter once per delivery step (the window, then each widget on its way to the focus);
// the window's copy is the one, so a key is counted once. None for any other event.
[[nodiscard]] const QKeyEvent* windowKeyPress(const QObject* watched, const QEvent* event);

} // namespace tavrin::scanning
