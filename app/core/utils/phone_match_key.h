#pragma once

#include <QString>

namespace tavrin {

// The digits two spellings of one Saudi number share: no "00" or "966" country prefix and no
// leading trunk 0, so "+966 55 123 4567", "00966551234567" and "0551234567" match.
[[nodiscard]] inline QString phoneMatchKey(const QString& phone)
{
    QString digits;
    for (const QChar c : phone)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    if (digits.startsWith(QLatin1String("00")))
        digits.remove(0, 2);
    if (digits.startsWith(QLatin1String("966")))
        digits.remove(0, 3);
    if (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}

} // namespace tavrin
