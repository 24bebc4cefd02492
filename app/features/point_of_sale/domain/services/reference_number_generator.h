#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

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

// The prefixes of one moment: the till's own, and those of the forms older builds wrote, which
// a file may still hold for the day.
struct ReferencePrefixes {
    QString current;
    // "yyyyMMdd-CODE-DEVICE-" with the device as older builds wrote it, then "yyyyMMdd-CODE-";
    // under these only an all-digit remainder is a sequence.
    QStringList older;
};

// Order references "yyyyMMdd-CODE-DEVICE-FILE-000123": the trusted date, the bound location's
// code (or "POS"), this computer's code, the code of the data file the sale is stored in, and the
// order tab's number. The reference is the order's uuid, which the backend takes once: the device
// code keeps the tills of one location apart, the file code keeps a till's new file (or a second
// computer on the same registration) apart from what it numbered in another. The day's highest
// sequence is read back from the stored order uuids (StoredSaleReferences in data/).
class ReferenceNumberGenerator {
public:
    using Now = std::function<QDateTime()>;
    using Identity = std::function<TillIdentity()>;

    // Short enough that a reference of a common location code fits one receipt line.
    static constexpr qsizetype kDeviceCodeLength = 6;
    static constexpr qsizetype kFileCodeLength = 5;

    ReferenceNumberGenerator(Now trustedNow, Identity identity);

    // The prefix of this moment in the file of `fileCode`: date, "-", cleaned location code, "-",
    // device code, "-", file code, "-" (no device group when the till knows no id at all).
    [[nodiscard]] QString prefix(qint64 fileCode) const;
    [[nodiscard]] ReferencePrefixes prefixes(qint64 fileCode) const;
    [[nodiscard]] QString fromSequence(qint64 sequence, qint64 fileCode) const;

    // Only A-Z, a-z and 0-9, upper-cased; "POS" without a bound location.
    [[nodiscard]] static QString locationCode(const std::optional<QString>& code);
    // Six letters and digits drawn from the backend's device id exactly as given (so ids that
    // differ only in case or punctuation get codes of their own), or from this installation's own
    // uuid when the till has no backend id; the same id always gives the same code. None when
    // neither is known.
    [[nodiscard]] static std::optional<QString> deviceCode(const TillIdentity& identity);
    // The device group as older builds wrote it: the backend's id cleaned as a location code,
    // else the start of the installation's own uuid.
    [[nodiscard]] static std::optional<QString> olderDeviceCode(const TillIdentity& identity);
    // The file's code as five letters and digits.
    [[nodiscard]] static QString fileCodeText(qint64 fileCode);

private:
    Now m_now;
    Identity m_identity;
};

} // namespace tavrin::pos
