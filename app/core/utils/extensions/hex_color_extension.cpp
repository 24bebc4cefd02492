/*
 * Turns hexadecimal text into colours, with one reader that throws and one that returns nothing,
 * and holds small checks on text and language. Both colour readers add an opaque alpha to
 * six-digit text and leave the digits to parseHex.
 */
#include "core/utils/extensions/hex_color_extension.h"

#include <QLocale>
#include <QRegularExpression>

namespace tavrin::ui {

static std::optional<quint32> parseHex(const QString& s)
{
    if (s.isEmpty() || s.size() > 8)
        return std::nullopt;
    // toUInt alone would also take a sign, surrounding blanks or a "0x" prefix.
    for (QChar c : s)
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(c))
            return std::nullopt;
    bool ok = false;
    const quint32 v = s.toUInt(&ok, 16);
    return ok ? std::optional<quint32>(v) : std::nullopt;
}

QColor HexColor::fromHex(const QString& text)
{
    QString buf;
    // Seven characters stand for a "#" and six digits: "#102030" becomes "ff102030".
    if (text.size() == 6 || text.size() == 7)
        buf = QStringLiteral("ff");
    QString rest = text;
    const int hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.remove(hash, 1);
    buf += rest;
    const auto v = parseHex(buf);
    if (!v)
        throw std::invalid_argument("FormatException: invalid hexadecimal colour");
    return QColor::fromRgba(*v);
}

std::optional<QColor> HexColor::tryFromHex(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    QString s = text->trimmed();
    const int hash = s.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        s.remove(hash, 1);
    // The "#" is already gone, so only the digits count here: six get an opaque alpha, eight bring
    // their own.
    if (s.size() == 6)
        s.prepend(QStringLiteral("ff"));
    else if (s.size() != 8)
        return std::nullopt;
    const auto v = parseHex(s);
    if (!v)
        return std::nullopt;
    return QColor::fromRgba(*v);
}

QString StringExtension::limit(const QString& text, qint64 n)
{
    Q_ASSERT(n >= 0);
    // Compared as 64-bit before the cast, so a huge n returns the whole text instead of wrapping.
    return n < text.size() ? text.left(static_cast<int>(n)) : text;
}

bool StringExtension::isValidEmail(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^[a-zA-Z0-9.a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
    return re.match(text).hasMatch();
}

bool LocaleScript::isArabicScript(const QLocale& locale) { return locale.language() == QLocale::Arabic; }

bool LocaleScript::isArabicScript(const QString& languageCode)
{
    // Only the part before the first "-" or "_" counts, in any case: "AR_eg" gives "ar".
    return languageCode.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0).toLower() == QLatin1String("ar");
}

} // namespace tavrin::ui
