#pragma once

#include <QFontDatabase>
#include <QLoggingCategory>
#include <QResource>
#include <QSet>
#include <QStringList>

#include <cstdint>

namespace tavrin {

// Lowers the descent an OpenType face declares for its lines (hhea and OS/2 typographic) to the
// bottom of its lowest glyph (head yMin), so a line holds every letter it can draw. Answers false
// when the data is not a face with those tables; the data is left as it was then.
inline bool deepenLineDescent(QByteArray& face)
{
    auto u16 = [&face](qsizetype at) {
        return static_cast<std::uint16_t>((static_cast<std::uint8_t>(face[at]) << 8) |
                                          static_cast<std::uint8_t>(face[at + 1]));
    };
    auto u32 = [&](qsizetype at) { return (std::uint32_t{u16(at)} << 16) | u16(at + 2); };
    if (face.size() < 12)
        return false;
    qsizetype head = -1, hhea = -1, os2 = -1;
    const int tables = u16(4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 > face.size())
            return false;
        const QByteArray tag = face.mid(record, 4);
        const qsizetype at = qsizetype(u32(record + 8));
        if (tag == QByteArrayLiteral("head"))
            head = at;
        else if (tag == QByteArrayLiteral("hhea"))
            hhea = at;
        else if (tag == QByteArrayLiteral("OS/2"))
            os2 = at;
    }
    // head yMin at 38, hhea descender at 6, OS/2 sTypoDescender at 70: signed font units.
    if (head < 0 || hhea < 0 || os2 < 0 || head + 40 > face.size() || hhea + 8 > face.size() || os2 + 72 > face.size())
        return false;
    const auto yMin = static_cast<std::int16_t>(u16(head + 38));
    for (const qsizetype at : {hhea + 6, os2 + 70})
        if (static_cast<std::int16_t>(u16(at)) > yMin) {
            const auto bits = static_cast<std::uint16_t>(yMin);
            face[at] = static_cast<char>(bits >> 8);
            face[at + 1] = static_cast<char>(bits & 0xff);
        }
    return true;
}

// A bundled face's bytes. A face the resource stores as it is comes as the resource's own bytes,
// which live as long as the program: the font database reads it in place instead of keeping a
// copy on the heap for the life of the process. Writing to it (as deepenLineDescent does) makes
// a copy first.
inline QByteArray bundledFaceData(const QString& path)
{
    const QResource resource(path);
    return resource.isValid() ? resource.uncompressedData() : QByteArray();
}

// Adds the four bundled faces from the font resource the caller has initialised and answers the
// families they bring, sorted. Header-only: the host paints its first frame in them before the
// application library, which it cannot link, is open.
inline QStringList addBundledFaces(const QLoggingCategory& (*log)())
{
    struct Face {
        const char* file;
        bool deepenDescent;
    };
    // Almarai Regular declares a descent well above the bottom of its Arabic letters (final ل,
    // ي, ر, ص reach twice as low): a label one line high cut their tails off. The bold face
    // declares a deep enough one.
    QSet<QString> loaded;
    for (const Face face : {Face{":/fonts/Almarai-Regular.ttf", true}, Face{":/fonts/Almarai-Bold.ttf", false},
                            Face{":/fonts/Poppins-Regular.ttf", false}, Face{":/fonts/Poppins-Bold.ttf", false}}) {
        const QString path = QString::fromLatin1(face.file);
        QByteArray data = bundledFaceData(path);
        if (face.deepenDescent && !deepenLineDescent(data))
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
