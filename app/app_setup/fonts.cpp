#include "app_setup/fonts.h"
#include "core/logging/log.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>

// The resource lives in a static library: its initialiser must be pulled in by hand.
static void initFontResource() { Q_INIT_RESOURCE(fonts); }

namespace tavrin {

QStringList loadAppFonts()
{
    static QStringList families = [] {
        initFontResource();
        QSet<QString> loaded;
        for (const char* file : {":/fonts/Almarai-Regular.ttf", ":/fonts/Almarai-Bold.ttf",
                                 ":/fonts/Poppins-Regular.ttf", ":/fonts/Poppins-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            if (id < 0) {
                qCWarning(lcApp).noquote() << "font not loaded:" << file;
                continue;
            }
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                loaded.insert(family);
        }
        QStringList out(loaded.begin(), loaded.end());
        out.sort();
        return out;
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
