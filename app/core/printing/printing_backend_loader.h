#pragma once

#include "core/failures/failure.h"

#include <QString>

namespace tavrin::printing {

class PrintingBackend;

// The plugin's file name; it sits beside the application library.
inline constexpr auto kPrintingPluginFile = "libAppPrinting.so";

// Loads the printing plugin on first use and keeps it for the rest of the run; any thread. Looks
// in the folder set below, else beside the module holding this code (libApp.so), else beside the
// program. A failure is retried on the next call.
[[nodiscard]] Result<PrintingBackend*> printingBackend();

// Where to look first (tests point it at the build's bin/); empty restores the default.
void setPrintingPluginFolder(const QString& folder);

} // namespace tavrin::printing
