/*
 * Registers the four embedded font files with Qt's font database, under one process-wide lock.
 */
#include "core/printing/data/pdf_fonts.h"

#include <QFile>
#include <QFontDatabase>

#include <mutex>

namespace tavrin::printing {

Result<void> PdfFonts::ensureLoaded()
{
    static std::mutex lock;
    static bool loaded = false;
    // Held through the whole loop, so a second caller waits until the faces are usable.
    const std::lock_guard guard(lock);
    if (loaded)
        return {};
    for (const char* file : {":/fonts/Almarai-Regular.ttf", ":/fonts/Almarai-Bold.ttf", ":/fonts/Poppins-Regular.ttf",
                             ":/fonts/Poppins-Bold.ttf"}) {
        QFile f(QString::fromLatin1(file));
        if (!f.open(QIODevice::ReadOnly))
            return fail(Failure::local(QStringLiteral("font asset not readable: %1").arg(QLatin1String(file))));
        if (QFontDatabase::addApplicationFontFromData(f.readAll()) < 0)
            return fail(Failure::local(QStringLiteral("font asset not usable: %1").arg(QLatin1String(file))));
    }
    // Set only after the last face is in; after a failure the next call starts over from the first
    // file.
    loaded = true;
    return {};
}

} // namespace tavrin::printing
