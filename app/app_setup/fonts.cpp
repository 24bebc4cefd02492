/*
 * Registers the bundled faces once per process and sets the application font to an ordered family
 * list, in which the second face supplies glyphs the first lacks. Registration comes first, so the
 * families exist before the font names them.
 */
#include "app_setup/fonts.h"
#include "core/helpers/bundled_faces.h"
#include "core/logging/log.h"

#include <QGuiApplication>

// The resource lives in a static library: its initialiser must be pulled in by hand.
static void initFontResource() { Q_INIT_RESOURCE(fonts); }

namespace tavrin {

QStringList loadAppFonts()
{
    // The initialiser runs on the first call only; later calls return the same list.
    static QStringList families = [] {
        initFontResource();
        return addBundledFaces(lcApp);
    }();
    return families;
}

void applyAppFont()
{
    QFont f = QGuiApplication::font();
    f.setFamilies(fontFamiliesFor(false));
    QGuiApplication::setFont(f);
}

QStringList installAppFonts()
{
    const QStringList families = loadAppFonts();
    applyAppFont();
    return families;
}

QStringList fontFamiliesFor(bool arabicScript)
{
    return arabicScript ? QStringList{QStringLiteral("Almarai"), QStringLiteral("Poppins")}
                        : QStringList{QStringLiteral("Poppins"), QStringLiteral("Almarai")};
}

} // namespace tavrin
