#pragma once

#include "core/scanning/domain/scanner_input.h"

#include <QJsonObject>
#include <QString>

namespace tavrin::employee_scanner {

// The scanned value may be a customer's credential: the text form leaves it out.
struct ResolveScanParams {
    scanning::ScannerResult scan;

    [[nodiscard]] QJsonObject toJson() const { return {{"value", scan.value}}; }
    [[nodiscard]] QString toString() const { return QStringLiteral("ResolveScanParams"); }
    bool operator==(const ResolveScanParams& o) const { return scan.value == o.scan.value; }
};

struct CodeActionParams {
    QString target;
    qint64 id = 0;

    [[nodiscard]] QJsonObject toJson() const { return {{"target", target}, {"id", id}}; }
    [[nodiscard]] QString toString() const { return QStringLiteral("CodeActionParams"); }
    bool operator==(const CodeActionParams&) const = default;
};

} // namespace tavrin::employee_scanner
