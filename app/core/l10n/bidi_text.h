#pragma once

#include <QString>

namespace tavrin {

// A left-to-right run (a reference, phone number, barcode or amount) kept whole and in its own
// order wherever it stands, also inside right-to-left text: wrapped in LRI … PDI.
[[nodiscard]] inline QString ltrRun(const QString& run)
{
    if (run.isEmpty())
        return run;
    return QChar(0x2066) + run + QChar(0x2069);
}

// The same text with Arabic-Indic and extended Arabic-Indic digits written as Latin digits: the
// one digit set every figure is shown in.
[[nodiscard]] inline QString latinDigits(QString text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
    }
    return text;
}

} // namespace tavrin
