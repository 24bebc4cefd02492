#pragma once

#include <functional>

class QWidget;

namespace tavrin {

// Runs `then` once on the event loop after `window` has painted its first frame, so work that
// the first frame does not need (the launch update check and its TLS set-up) stays out of the
// start. Without a window it runs on the loop's next turn. Nothing runs if the window goes first.
void afterFirstFrame(QWidget* window, std::function<void()> then);

} // namespace tavrin
