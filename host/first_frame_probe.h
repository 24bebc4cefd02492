#pragma once

class QWidget;

namespace tavrin::host {

// For the start-up benchmark: when TAVRIN_EXIT_AT_FIRST_FRAME is set, the first painted frame of
// `window` writes "first-frame-ns <CLOCK_MONOTONIC nanoseconds>" to stdout and ends the process
// at once; with TAVRIN_FIRST_FRAME_SHOT=<file.png> it first saves what the screen shows of the
// window then. Does nothing otherwise.
void installFirstFrameProbe(QWidget* window);

} // namespace tavrin::host
