#pragma once

#include <QFile>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QSet>
#include <QStringList>

#include <cstdint>

namespace tavrin {

// Clears the "use typographic metrics" bit of an OpenType face's OS/2 table, so text engines
// take the face's clipping ascent and descent for its lines. Answers false when the data is not a
// face with an OS/2 table; the data is left as it was then.
inline bool dropTypoLineMetrics(QByteArray& face)
{
    auto u16 = [&face](qsizetype at) {
        return static_cast<std::uint16_t>((static_cast<std::uint8_t>(face[at]) << 8) |
                                          static_cast<std::uint8_t>(face[at + 1]));
    };
    auto u32 = [&](qsizetype at) { return (std::uint32_t{u16(at)} << 16) | u16(at + 2); };
    if (face.size() < 12)
        return false;
    const int tables = u16(4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 > face.size())
            return false;
        if (face.mid(record, 4) != QByteArrayLiteral("OS/2"))
            continue;
        const qsizetype fsSelection = qsizetype(u32(record + 8)) + 62;
        if (fsSelection + 2 > face.size())
            return false;
        constexpr std::uint8_t useTypoMetrics = 0x80; // bit 7 of the big-endian word: its low byte
        face[fsSelection + 1] = static_cast<char>(static_cast<std::uint8_t>(face[fsSelection + 1]) & ~useTypoMetrics);
        return true;
    }
    return false;
}

// Adds the four bundled faces from the font resource the caller has initialised and answers the
// families they bring, sorted. Header-only: the host paints its first frame in them before the
// application library, which it cannot link, is open.
inline QStringList addBundledFaces(const QLoggingCategory& (*log)())
{
    struct Face {
        const char* file;
        bool clippingLineMetrics;
    };
    // Almarai Regular's typographic descent stops well above the bottom of its Arabic letters
    // (final ل, ي, ر, ص): a label one line high cut their tails off. Its clipping metrics hold
    // every glyph, and are the ones the bold face already gives.
    QSet<QString> loaded;
    for (const Face face : {Face{":/fonts/Almarai-Regular.ttf", true}, Face{":/fonts/Almarai-Bold.ttf", false},
                            Face{":/fonts/Poppins-Regular.ttf", false}, Face{":/fonts/Poppins-Bold.ttf", false}}) {
        const QString path = QString::fromLatin1(face.file);
        QFile file(path);
        QByteArray data;
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
        if (face.clippingLineMetrics && !dropTypoLineMetrics(data))
            qCWarning(log).noquote() << "font line metrics not adjusted:" << path;
        const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
        if (id < 0) {
            qCWarning(log).noquote() << "font not loaded:" << path;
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
