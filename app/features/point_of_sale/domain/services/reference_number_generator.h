#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin::pos {

// Order references "yyyyMMdd-CODE-000123": the trusted date, the bound location's code (or
// "POS") and the order tab's number. The day's highest sequence is read back from the stored
// order uuids, which hold the reference (StoredReferenceSequence in data/).
class ReferenceNumberGenerator {
public:
    using Now = std::function<QDateTime()>;
    using LocationCode = std::function<std::optional<QString>()>;

    ReferenceNumberGenerator(Now trustedNow, LocationCode boundLocationCode);

    // The prefix of this moment: date, "-", cleaned location code, "-".
    [[nodiscard]] QString prefix() const;
    [[nodiscard]] QString fromSequence(qint64 sequence) const;

    // Only A-Z, a-z and 0-9, upper-cased; "POS" without a bound location.
    [[nodiscard]] static QString locationCode(const std::optional<QString>& code);

private:
    Now m_now;
    LocationCode m_code;
};

} // namespace tavrin::pos
