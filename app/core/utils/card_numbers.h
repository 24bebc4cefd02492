#pragma once

#include <QString>

namespace tavrin {

// A full card number is never stored or sent. These cut every card number in a text to its last
// four digits: a run of 13 to 19 digits (Latin or Arabic-Indic, single spaces or dashes between
// groups) that passes the Luhn check. A run that fails it, such as an order reference, stays whole.

// In a JSON object or array: every string (and a string holding JSON, read as JSON), every
// digit-only number, and every value under a card-number key, cut to its last four digits
// whether or not it passes the check. Keys keep their order and the rest is copied as written.
// Any other text is cut as plain text.
[[nodiscard]] QString cutCardNumbers(const QString& text);

// The plain-text cut alone.
[[nodiscard]] QString cutCardNumbersInText(const QString& text);

// Whether `digits` (Latin or Arabic-Indic digits only) passes the Luhn check.
[[nodiscard]] bool passesLuhn(QStringView digits);

} // namespace tavrin
