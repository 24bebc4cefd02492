#pragma once

#include <QString>
#include <QVariant>

#include <expected>
#include <functional>
#include <optional>

namespace tavrin::scanning {

// Asks the host program which USB scanner is attached, so a screen can name it.
class HardwareScannerProbe {
public:
    // (channel, method, arguments) -> result or the host's error text, as the host bridge calls.
    using Invoke = std::function<std::expected<QVariant, QString>(const QString&, const QString&, const QVariant&)>;
    static inline const QString kChannel = QStringLiteral("sa.morvane.tavrin/device");
    static inline const QString kMethod = QStringLiteral("listHidScanners");

    explicit HardwareScannerProbe(Invoke invoke) : m_invoke(std::move(invoke)) {}

    // The first scanner's vendor and product joined by a space; none when there is none, when
    // the host has no handler or answers with an error.
    [[nodiscard]] std::optional<QString> detectExternalScanner() const;

private:
    Invoke m_invoke;
};

} // namespace tavrin::scanning
