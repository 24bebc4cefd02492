/*
 * Converts paper formats and roll widths to debug names, wire words and labels, and reads the wire
 * words back. The two readers always return a usable value: paper words are cleaned up before
 * comparison, roll words must match exactly, and both fall back to the 80 mm roll. Only the
 * wireWord texts survive a round trip; the toString texts are not meant for the readers.
 */
#include "core/printing/domain/printing_vocabulary.h"

namespace tavrin::printing {

QString toString(PaperFormat p)
{
    switch (p) {
    case PaperFormat::a4: return QStringLiteral("PaperFormat.a4");
    case PaperFormat::a5: return QStringLiteral("PaperFormat.a5");
    case PaperFormat::letter: return QStringLiteral("PaperFormat.letter");
    case PaperFormat::receipt80mm: return QStringLiteral("PaperFormat.receipt80mm");
    }
    // Reached only by a value outside the enum. Having no default case lets the compiler warn when
    // a new format is not handled.
    return {};
}

QString toString(RollWidth w)
{
    switch (w) {
    case RollWidth::mm58: return QStringLiteral("RollWidth.mm58");
    case RollWidth::mm72: return QStringLiteral("RollWidth.mm72");
    case RollWidth::mm80: return QStringLiteral("RollWidth.mm80");
    }
    return {};
}

QString wireWord(PaperFormat p)
{
    switch (p) {
    case PaperFormat::a4: return QStringLiteral("a4");
    case PaperFormat::a5: return QStringLiteral("a5");
    case PaperFormat::letter: return QStringLiteral("letter");
    case PaperFormat::receipt80mm: return QStringLiteral("receipt_80mm");
    }
    return {};
}

QString wireWord(RollWidth w)
{
    switch (w) {
    case RollWidth::mm58: return QStringLiteral("58mm");
    case RollWidth::mm72: return QStringLiteral("72mm");
    case RollWidth::mm80: return QStringLiteral("80mm");
    }
    return {};
}

// Keeps only ASCII letters and digits in lower case, so "A-4" becomes "a4" and "receipt_80mm"
// becomes "receipt80mm".
PaperFormat paperFormatFromWire(const std::optional<QString>& word)
{
    QString kept;
    for (QChar c : word.value_or(QString()).toLower()) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            kept += c;
    }
    // Any word containing 80 is the roll, whatever surrounds it, so this test comes before the
    // exact ones. A missing word ends up empty and lands here too.
    if (kept.isEmpty() || kept.contains(QLatin1String("80")))
        return PaperFormat::receipt80mm;
    if (kept == QLatin1String("a4"))
        return PaperFormat::a4;
    if (kept == QLatin1String("a5"))
        return PaperFormat::a5;
    if (kept == QLatin1String("letter"))
        return PaperFormat::letter;
    return PaperFormat::receipt80mm;
}

// Compares against wireWord itself, so reading and writing cannot drift apart. "58mm" gives mm58,
// but "58" or "58MM" gives mm80. A new width must also be added to this list.
RollWidth rollWidthFromWire(const std::optional<QString>& word)
{
    for (RollWidth w : {RollWidth::mm58, RollWidth::mm72, RollWidth::mm80})
        if (word && *word == wireWord(w))
            return w;
    return RollWidth::mm80;
}

L10nText paperLabel(PaperFormat p)
{
    switch (p) {
    case PaperFormat::a4: return {QStringLiteral("A4"), QStringLiteral("A4")};
    case PaperFormat::a5: return {QStringLiteral("A5"), QStringLiteral("A5")};
    case PaperFormat::letter: return {QStringLiteral("Letter"), QStringLiteral("Letter")};
    case PaperFormat::receipt80mm: return {QStringLiteral("80mm roll"), QStringLiteral("رول 80 مم")};
    }
    return {};
}

} // namespace tavrin::printing
