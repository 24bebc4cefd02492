/*
 * Shortens card numbers in a text to their last four digits and leaves the rest as written.
 * cutCardNumbers() first lets JsonCardCutter walk the text as JSON, where a key can mark its value
 * as a card number. If the text is not a JSON object or array, cutCardNumbersInText() looks for
 * digit groups of card length that pass the Luhn check. The two call each other: strings inside
 * JSON go back through cutCardNumbers(), so JSON nested in a string is handled too.
 */
#include "core/utils/card_numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>

#include <algorithm>
#include <optional>

namespace tavrin {

namespace {

// Lengths are counted without separators, both ends included.
constexpr int kMinDigits = 13;
constexpr int kMaxDigits = 19;

// Accepts ASCII, Arabic-Indic and Extended Arabic-Indic digits. passesLuhn() reads the same ones
// through digitValue(), so a number in any of these scripts can be found.
bool isCardDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= 0x0660 && u <= 0x0669) || (u >= 0x06F0 && u <= 0x06F9);
}

// Space, hyphen and no-break space.
bool isGroupSeparator(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QChar(0x00A0); }

// The last four digits of a text, as written.
QString lastFourDigits(QStringView text)
{
    QString digits;
    for (QChar c : text)
        if (isCardDigit(c))
            digits += c;
    // A text with fewer than four digits gives all it has, and one with none gives an empty
    // string.
    return digits.right(4);
}

bool hasDigit(QStringView text)
{
    for (QChar c : text)
        if (isCardDigit(c))
            return true;
    return false;
}

// A string as JSON text, quotes and escapes included.
QString jsonString(const QString& s)
{
    // What a cut leaves (last four digits) needs no escape: quoted as it is.
    if (std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F && c != QLatin1Char('"') && c != QLatin1Char('\\'); }))
        return QLatin1Char('"') + s + QLatin1Char('"');
    // Qt writes JSON documents rather than bare strings, so the text is wrapped in an array and
    // the two brackets are taken off again.
    const QByteArray doc = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(doc.mid(1, doc.size() - 2));
}

// Keys whose value is a card number whatever it looks like: "pan", "card_number", "cardNo",
// "masked_pan", "primary_account_number" and their spellings.
bool isCardNumberKey(const QString& key)
{
    // Case, underscores, hyphens and spaces are dropped before comparing, so "Card-Number" becomes
    // "cardnumber". The whole key must match: "card_type" does not.
    QString k;
    for (QChar c : key)
        if (c != QLatin1Char('_') && c != QLatin1Char('-') && c != QLatin1Char(' '))
            k += c.toLower();
    static const QStringList keys{QStringLiteral("pan"),       QStringLiteral("maskedpan"), QStringLiteral("card"),
                                  QStringLiteral("cardnumber"), QStringLiteral("cardno"),   QStringLiteral("cardnum"),
                                  QStringLiteral("primaryaccountnumber")};
    return keys.contains(k);
}

// Copies JSON text while cutting every card number in it (see cutCardNumbers). Everything else
// is copied as written, so keys keep their order and blanks and escapes stay.
class JsonCardCutter {
public:
    // Keeps a reference, and the raw spans are views into the same string, so the text must
    // outlive the cutter.
    explicit JsonCardCutter(const QString& text) : m_in(text) {}

    // None when the text is not one JSON object or array.
    std::optional<QString> run()
    {
        skipBlanks();
        // A bare number or string is left to the text rules: 4111111111111111 alone becomes 1111,
        // not the quoted "1111" that a JSON number turns into.
        if (m_pos >= m_in.size() || (m_in[m_pos] != QLatin1Char('{') && m_in[m_pos] != QLatin1Char('[')))
            return std::nullopt;
        // On failure the half-written output is dropped with the cutter, and the caller starts
        // again on the whole text.
        if (!value(false, 0))
            return std::nullopt;
        skipBlanks();
        // Anything after the closing bracket, such as a second object or a log message, means the
        // text is not one JSON value.
        if (m_pos != m_in.size())
            return std::nullopt;
        return m_out;
    }

private:
    // Bounds the recursion of value(), object() and array(). Deeper nesting counts as not JSON, so
    // the text rules apply instead.
    static constexpr int kMaxDepth = 64;

    // Gives a null character at the end of the input, which matches none of the tokens looked for,
    // so callers need no bounds check.
    QChar peek() const { return m_pos < m_in.size() ? m_in[m_pos] : QChar(); }
    void skipBlanks()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && (m_in[m_pos] == QLatin1Char(' ') || m_in[m_pos] == QLatin1Char('\t')
                                       || m_in[m_pos] == QLatin1Char('\n') || m_in[m_pos] == QLatin1Char('\r')))
            ++m_pos;
        m_out += QStringView(m_in).mid(start, m_pos - start);
    }
    // Copies the character to the output only when it matches; otherwise nothing moves, so it also
    // serves to test for an optional token.
    bool expect(QChar c)
    {
        if (peek() != c)
            return false;
        m_out += c;
        ++m_pos;
        return true;
    }

    // Reads a string at m_pos: its decoded text and its raw span.
    bool readString(QString& decoded, QStringView& raw)
    {
        // Nothing is written to the output here, because the caller must first decide whether to
        // cut. The decoded text must come in empty, since the slower path below appends to it. The
        // raw span includes both quotes.
        const qsizetype start = m_pos;
        if (peek() != QLatin1Char('"'))
            return false;
        ++m_pos;
        // Most strings hold no escape: their text is taken whole rather than a character at a time.
        {
            qsizetype end = m_pos;
            while (end < m_in.size() && m_in[end] != QLatin1Char('"') && m_in[end] != QLatin1Char('\\') && m_in[end].unicode() >= 0x20)
                ++end;
            // Stopping at anything but a quote means an escape, a control character or the end of
            // input. m_pos has not moved, so the loop below reads the string again from its first
            // character.
            if (end < m_in.size() && m_in[end] == QLatin1Char('"')) {
                decoded = QStringView(m_in).mid(m_pos, end - m_pos).toString();
                m_pos = end + 1;
                raw = QStringView(m_in).mid(start, m_pos - start);
                return true;
            }
        }
        while (m_pos < m_in.size()) {
            const QChar c = m_in[m_pos++];
            if (c == QLatin1Char('"')) {
                raw = QStringView(m_in).mid(start, m_pos - start);
                return true;
            }
            if (c != QLatin1Char('\\')) {
                // JSON allows no unescaped control character in a string, so this makes the whole
                // text count as not JSON.
                if (c.unicode() < 0x20)
                    return false;
                decoded += c;
                continue;
            }
            if (m_pos >= m_in.size())
                return false;
            const QChar e = m_in[m_pos++];
            switch (e.unicode()) {
            case '"': decoded += QLatin1Char('"'); break;
            case '\\': decoded += QLatin1Char('\\'); break;
            case '/': decoded += QLatin1Char('/'); break;
            case 'b': decoded += QLatin1Char('\b'); break;
            case 'f': decoded += QLatin1Char('\f'); break;
            case 'n': decoded += QLatin1Char('\n'); break;
            case 'r': decoded += QLatin1Char('\r'); break;
            case 't': decoded += QLatin1Char('\t'); break;
            case 'u': {
                bool ok = false;
                if (m_pos + 4 > m_in.size())
                    return false;
                const ushort unit = QStringView(m_in).mid(m_pos, 4).toUShort(&ok, 16);
                if (!ok)
                    return false;
                decoded += QChar(unit);
                m_pos += 4;
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    // Finds the span of a number without writing it, since value() decides whether it is copied or
    // cut. A sign, point or exponent must be followed by digits.
    bool readNumber(QStringView& raw)
    {
        const qsizetype start = m_pos;
        auto digits = [&] {
            const qsizetype from = m_pos;
            while (m_pos < m_in.size() && m_in[m_pos].unicode() >= u'0' && m_in[m_pos].unicode() <= u'9')
                ++m_pos;
            return m_pos > from;
        };
        if (peek() == QLatin1Char('-'))
            ++m_pos;
        if (!digits())
            return false;
        if (peek() == QLatin1Char('.')) {
            ++m_pos;
            if (!digits())
                return false;
        }
        if (peek() == QLatin1Char('e') || peek() == QLatin1Char('E')) {
            ++m_pos;
            if (peek() == QLatin1Char('+') || peek() == QLatin1Char('-'))
                ++m_pos;
            if (!digits())
                return false;
        }
        raw = QStringView(m_in).mid(start, m_pos - start);
        return true;
    }

    bool literal(QLatin1String word)
    {
        // mid() stops at the end of the text, so a word cut short there simply compares unequal.
        if (QStringView(m_in).mid(m_pos, word.size()) != word)
            return false;
        m_out += word;
        m_pos += word.size();
        return true;
    }

    // A string: under a card-number key its last four digits; else cut as JSON when it holds
    // JSON, as text otherwise. Written as it was when nothing was cut.
    void string(const QString& decoded, QStringView raw, bool cardNumber)
    {
        // A text without a digit holds no card number, nor does JSON inside it.
        if (!hasDigit(decoded)) {
            // The raw span keeps the original escapes, so an untouched string comes out exactly as
            // it went in.
            m_out += raw;
            return;
        }
        // Under a card-number key neither length nor checksum matters: "4111 1111 1111 1111" gives
        // "1111" and "ab123456" gives "3456". Elsewhere the decoded text goes through
        // cutCardNumbers(), which may start a new cutter on it. Decoded text is always shorter
        // than the JSON around it, so this recursion ends.
        QString cut;
        if (cardNumber)
            cut = lastFourDigits(decoded);
        else
            cut = cutCardNumbers(decoded);
        // Compared with the decoded text, because the raw span still has its quotes and escapes.
        // Only a changed string is quoted and escaped anew.
        if (cut == decoded)
            m_out += raw;
        else
            m_out += jsonString(cut);
    }

    bool value(bool cardNumber, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        const QChar c = peek();
        if (c == QLatin1Char('{'))
            return object(cardNumber, depth + 1);
        if (c == QLatin1Char('['))
            return array(cardNumber, depth + 1);
        if (c == QLatin1Char('"')) {
            QString decoded;
            QStringView raw;
            if (!readString(decoded, raw))
                return false;
            string(decoded, raw, cardNumber);
            return true;
        }
        if (c == QLatin1Char('-') || (c.unicode() >= u'0' && c.unicode() <= u'9')) {
            QStringView raw;
            if (!readNumber(raw))
                return false;
            const bool digitsOnly = std::all_of(raw.begin(), raw.end(), [](QChar d) { return d.isDigit(); });
            // A sign, point or exponent makes digitsOnly false, so such numbers are cut only under
            // a card-number key. The four digits are written as a string because they may start
            // with zeros: 0002 would not be a valid JSON number.
            if (cardNumber || (digitsOnly && raw.size() >= kMinDigits && raw.size() <= kMaxDigits && passesLuhn(raw)))
                m_out += jsonString(lastFourDigits(raw));
            else
                m_out += raw;
            return true;
        }
        return literal(QLatin1String("true")) || literal(QLatin1String("false")) || literal(QLatin1String("null"));
    }

    // Every value inside a card-number key's object or array is read as a card number.
    bool object(bool cardNumber, int depth)
    {
        // value() has already seen the brace, so this cannot fail and only copies it.
        expect(QLatin1Char('{'));
        skipBlanks();
        if (expect(QLatin1Char('}')))
            return true;
        while (true) {
            QString key;
            QStringView raw;
            if (!readString(key, raw))
                return false;
            // Keys can hold card numbers too. They are cut by the text rules alone, and the lookup
            // below still uses the key as it was read.
            if (!hasDigit(key)) {
                m_out += raw;
            } else {
                const QString cutKey = cutCardNumbersInText(key);
                m_out += cutKey == key ? raw.toString() : jsonString(cutKey);
            }
            skipBlanks();
            if (!expect(QLatin1Char(':')))
                return false;
            skipBlanks();
            // The mark is passed down and never cleared: in {"card":{"id":123456}} the id is
            // written as "3456" although "id" is no card-number key.
            if (!value(cardNumber || isCardNumberKey(key), depth))
                return false;
            skipBlanks();
            if (expect(QLatin1Char('}')))
                return true;
            if (!expect(QLatin1Char(',')))
                return false;
            // After a comma another key must follow, so a trailing comma makes the text count as
            // not JSON.
            skipBlanks();
        }
    }

    bool array(bool cardNumber, int depth)
    {
        expect(QLatin1Char('['));
        skipBlanks();
        if (expect(QLatin1Char(']')))
            return true;
        while (true) {
            // Elements have no key of their own and take the mark of the array: each number in
            // {"pan":[...]} is cut to its last four digits.
            if (!value(cardNumber, depth))
                return false;
            skipBlanks();
            if (expect(QLatin1Char(']')))
                return true;
            if (!expect(QLatin1Char(',')))
                return false;
            skipBlanks();
        }
    }

    const QString& m_in;
    qsizetype m_pos = 0;
    QString m_out;
};

// A stretch of digits without separators, as positions in the text, so that the text between cuts
// can be copied unchanged.
struct Group {
    qsizetype start;
    qsizetype end; // one past the last digit
};

} // namespace

// Goes from the right and doubles every second digit, taking 9 off results above 9; the sum must
// be a multiple of 10. For 4111111111111111 the doubled digits give 8 + 7 × 2 = 22 and the others
// 8, together 30, so it passes. An empty text or any character that is not a digit fails.
bool passesLuhn(QStringView digits)
{
    int sum = 0;
    bool doubled = false;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int d = digits[i].digitValue();
        if (d < 0)
            return false;
        if (doubled) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
        doubled = !doubled;
    }
    return !digits.isEmpty() && sum % 10 == 0;
}

QString cutCardNumbersInText(const QString& text)
{
    QString out;
    // Everything before this position is already in the output or was replaced by a cut.
    qsizetype copied = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (!isCardDigit(text[i])) {
            ++i;
            continue;
        }
        // A run: groups of digits with one separator between them.
        QList<Group> groups;
        qsizetype j = i;
        while (true) {
            const qsizetype start = j;
            while (j < n && isCardDigit(text[j]))
                ++j;
            groups.append({start, j});
            // A separator joins two groups only when a digit follows it directly, so two spaces in
            // a row end the run.
            if (j + 1 < n && isGroupSeparator(text[j]) && isCardDigit(text[j + 1]))
                ++j;
            else
                break;
        }
        // The widest span of whole groups that is a card number, from the left; a group is never split.
        qsizetype g = 0;
        // For "12 4111 1111 1111 1111" the spans from "12" are 18, 14 and then too few digits, and
        // neither of the first two passes the checksum. The search moves on to the second group,
        // where all four remaining groups match, and the result is "12 1111".
        while (g < groups.size()) {
            qsizetype found = -1;
            QString digits;
            // Starts with the last group and shrinks, so the longest match wins over a shorter one
            // inside it.
            for (qsizetype last = groups.size() - 1; last >= g && found < 0; --last) {
                digits.clear();
                for (qsizetype k = g; k <= last; ++k)
                    digits += QStringView(text).mid(groups[k].start, groups[k].end - groups[k].start);
                if (digits.size() >= kMinDigits && digits.size() <= kMaxDigits && passesLuhn(digits))
                    found = last;
            }
            if (found < 0) {
                ++g;
                continue;
            }
            // Copies the text since the last cut, then the last four digits without their
            // separators. The search goes on behind the match, so cuts never overlap.
            out += QStringView(text).mid(copied, groups[g].start - copied);
            out += digits.right(4);
            copied = groups[found].end;
            g = found + 1;
        }
        i = j;
    }
    // A cut ends at least 13 characters into the text, so zero can only mean that nothing was
    // found.
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

QString cutCardNumbers(const QString& text)
{
    // JSON goes first because only there can a key mark a value that the length and checksum rules
    // would leave alone.
    if (auto cut = JsonCardCutter(text).run())
        return *cut;
    return cutCardNumbersInText(text);
}

} // namespace tavrin
