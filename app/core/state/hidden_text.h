#pragma once

#include <QString>

namespace tavrin {

// A text a person typed or a person's detail (a name, a telephone, an e-mail, an address, a
// search) as a text form shows it: its length only, since text forms reach the log and error
// reports.
[[nodiscard]] inline QString hiddenText(const QString& text) { return QStringLiteral("<%1ch>").arg(text.size()); }

} // namespace tavrin
