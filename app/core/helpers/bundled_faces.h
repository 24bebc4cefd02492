#pragma once

#include <QFontDatabase>
#include <QLoggingCategory>
#include <QSet>
#include <QStringList>

namespace tavrin {

// Adds the four bundled faces from the font resource the caller has initialised and answers the
// families they bring, sorted. Header-only: the host paints its first frame in them before the
// application library, which it cannot link, is open.
inline QStringList addBundledFaces(const QLoggingCategory& (*log)())
{
    QSet<QString> loaded;
    for (const char* file : {":/fonts/Almarai-Regular.ttf", ":/fonts/Almarai-Bold.ttf", ":/fonts/Poppins-Regular.ttf",
                             ":/fonts/Poppins-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id < 0) {
            qCWarning(log).noquote() << "font not loaded:" << file;
            continue;
        }
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
            loaded.insert(family);
    }
    QStringList out(loaded.begin(), loaded.end());
    out.sort();
    return out;
}

} // namespace tavrin
