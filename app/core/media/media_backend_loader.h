#pragma once

#include "core/failures/failure.h"

#include <QString>

namespace tavrin::media {

class MediaBackend;

// The plugin's file name; it sits beside the application library.
inline constexpr auto kMediaPluginFile = "libAppMedia.so";

// Loads the media plugin on first use and keeps it for the rest of the run. Looks in the folder
// set below, else beside the module holding this code (libApp.so), else beside the program. A
// failure is retried on the next call.
[[nodiscard]] Result<MediaBackend*> mediaBackend();

// Where to look first (tests point it at the build's bin/); empty restores the default.
void setMediaPluginFolder(const QString& folder);

} // namespace tavrin::media
