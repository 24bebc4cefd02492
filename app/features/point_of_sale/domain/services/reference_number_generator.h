#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin::pos {

// Who this till is at the moment of a sale: the bound location's code, the backend's id of this
// computer's registration, and the id this installation made for itself.
struct TillIdentity {
    std::optional<QString> locationCode;
    std::optional<QString> deviceId;
    std::optional<QString> deviceUuid;
};

// The two prefixes of one moment: the till's own, and the one references had before they carried
// the device, which an older file may still hold.
struct ReferencePrefixes {
    QString current;
    QString older;
};

// Order references "yyyyMMdd-CODE-DEVICE-000123": the trusted date, the bound location's code
// (or "POS"), this computer's code inside the location and the order tab's number. The device
// code keeps two tills of one location apart: the reference is the order's uuid, which the
// backend takes once. The day's highest sequence is read back from the stored order uuids
// (StoredReferenceSequence in data/).
class ReferenceNumberGenerator {
public:
    using Now = std::function<QDateTime()>;
    using Identity = std::function<TillIdentity()>;

    ReferenceNumberGenerator(Now trustedNow, Identity identity);

    // The prefix of this moment: date, "-", cleaned location code, "-", device code, "-".
    [[nodiscard]] QString prefix() const;
    [[nodiscard]] ReferencePrefixes prefixes() const;
    [[nodiscard]] QString fromSequence(qint64 sequence) const;

    // Only A-Z, a-z and 0-9, upper-cased; "POS" without a bound location.
    [[nodiscard]] static QString locationCode(const std::optional<QString>& code);
    // The backend's device id cleaned as a location code; without one, the start of this
    // installation's own uuid; none when neither is known (the older form then).
    [[nodiscard]] static std::optional<QString> deviceCode(const TillIdentity& identity);

private:
    Now m_now;
    Identity m_identity;
};

} // namespace tavrin::pos
