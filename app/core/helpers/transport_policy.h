#pragma once

#include <QUrl>

namespace tavrin {

// https always; plain http only to a loopback address (development and tests).
[[nodiscard]] bool isAllowedTransport(const QUrl& url);

} // namespace tavrin
