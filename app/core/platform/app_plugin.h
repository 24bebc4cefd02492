#pragma once

#include "core/failures/failure.h"

#include <QString>

#include <functional>

class QObject;

namespace tavrin {

// Loads one of the application's plugins (a library beside libApp.so that keeps a heavy stack out
// of the start): from `firstFolder` when set, else beside the module holding this code (libApp.so),
// else beside the program. The instance of the first file that loads and that `accepts` takes;
// never unloaded, since what the plugin made may live until the application ends. A failure says
// where it looked.
[[nodiscard]] Result<QObject*> loadAppPlugin(const QString& fileName, const QString& firstFolder,
                                             const std::function<bool(QObject*)>& accepts, const QString& kind);

} // namespace tavrin
