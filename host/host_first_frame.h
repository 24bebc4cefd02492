#pragma once

#include "app_setup/first_frame_look.h"

#include <QStringList>

namespace tavrin::host {

class MainWindow;

// Registers the bundled Almarai and Poppins faces from the host's own copy; returns the families
// that loaded.
QStringList registerBundledFonts();

// The application-wide part of `look`: registers the bundled faces and sets the application font
// and direction; returns the families that loaded. Before the window is built, since widgets
// take a new application font only on a later turn of the event loop.
QStringList applyFirstFrameLook(const FirstFrameLook& look);

// Shows `window` as the application's first frame will look, so that frame is on screen before
// the application library is opened: the window's start frame and limits and the splash's empty
// page in the theme's window colour. The library later takes over the same window and paints the
// same frame.
void showFirstFrame(MainWindow& window, const FirstFrameLook& look);

} // namespace tavrin::host
