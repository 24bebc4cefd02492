#pragma once

#include "features/employee_scanner/domain/entities/scan_entry.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin::employee_scanner {

// Unwraps {"status": "success", "data": {...}}; a bare object is the payload itself. Any other
// status, or a success without an object "data", throws "scan response not successful".
struct ResponseDataResolver {
    [[nodiscard]] static QJsonValue beforeDecode(const QJsonValue& raw);
};

// The wire models keep text values as the raw JSON until they become entities.
struct ScanBadgeModel {
    QJsonValue label;
    std::optional<QString> color;

    [[nodiscard]] static ScanBadgeModel fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    // None when the label is empty on both sides.
    [[nodiscard]] std::optional<ScanBadge> toEntity() const;
    bool operator==(const ScanBadgeModel&) const = default;
};

struct ScanHeaderModel {
    std::optional<ScanBadgeModel> badge;
    std::optional<QString> title;
    std::optional<ScanBadgeModel> status;

    [[nodiscard]] static ScanHeaderModel fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const ScanHeaderModel&) const = default;
};

struct ScanRowModel {
    QJsonValue label;
    QJsonValue value;

    [[nodiscard]] static ScanRowModel fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const ScanRowModel&) const = default;
};

struct ScanIntentModel {
    QString intent;
    QJsonValue label;
    std::optional<QString> uri;
    std::optional<QString> value;

    [[nodiscard]] static ScanIntentModel fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const ScanIntentModel&) const = default;
};

struct ScanBlockModel {
    QString kind;
    QJsonValue title;
    std::optional<QString> value;
    QJsonValue metric;
    std::optional<ScanBadgeModel> badge;
    QList<ScanRowModel> fields;
    QList<ScanIntentModel> intents;

    [[nodiscard]] static ScanBlockModel fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] ScanBlock toEntity() const;
    bool operator==(const ScanBlockModel&) const = default;
};

struct ScanActionModel {
    QString kind;
    QJsonValue label;
    std::optional<QString> style;
    std::optional<QString> target;
    std::optional<qint64> id;
    std::optional<QString> webUrl;

    [[nodiscard]] static ScanActionModel fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] ScanAction toEntity() const;
    bool operator==(const ScanActionModel&) const = default;
};

struct ScanEntryModel {
    qint64 version = 1;
    QString type;
    std::optional<qint64> id;
    std::optional<ScanHeaderModel> header;
    QList<ScanBlockModel> blocks;
    QList<ScanActionModel> actions;

    // The answer body, bare or in the success envelope; throws DecodeError.
    [[nodiscard]] static ScanEntryModel fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] ScanEntry toEntity() const;
    bool operator==(const ScanEntryModel&) const = default;
};

// A signed address; it carries a signature, so its text form is for tests, never for a log.
struct SignedUrlModel {
    QString web_url;
    std::optional<QString> expiresAt;

    [[nodiscard]] static SignedUrlModel fromMap(const QJsonValue& v);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const SignedUrlModel&) const = default;
};

} // namespace tavrin::employee_scanner
