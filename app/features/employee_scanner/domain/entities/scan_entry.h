#pragma once

#include "core/l10n/l10n_text.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace tavrin::employee_scanner {

// A bilingual card text from any JSON value: an object {"en", "ar"}, a scalar as its text, null
// as the empty text. An absent Arabic side is the empty text.
[[nodiscard]] L10nText l10nTextFromRaw(const QJsonValue& raw);
// The text to show: the Arabic when asked for and given, the English otherwise.
[[nodiscard]] QString resolveText(const L10nText& text, bool arabic);

enum class ScanIntent { call, email, viewMap, none };
enum class ScanActionStyle { primary, secondary };
[[nodiscard]] QString toString(ScanIntent intent);
[[nodiscard]] QString toString(ScanActionStyle style);
[[nodiscard]] ScanIntent scanIntentOf(const QString& wire);

struct ScanBadge {
    L10nText label;
    std::optional<QString> color;
    bool operator==(const ScanBadge&) const = default;
};

struct ScanHeader {
    QString title;
    std::optional<ScanBadge> badge;
    std::optional<ScanBadge> status;
};

struct ScanRow {
    L10nText label;
    L10nText value;
    bool operator==(const ScanRow&) const = default;
};

struct ScanIntentRow {
    L10nText label;
    QString value;
    ScanIntent intent = ScanIntent::none;
    std::optional<QString> uri;
    bool operator==(const ScanIntentRow&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("ScanIntentRow"); }
};

// Blocks of one kind compare equal whatever they hold: a card is told apart by its header.
struct ScanMetricBlock {
    std::optional<L10nText> title;
    QString value;
    std::optional<L10nText> metric;
    std::optional<ScanBadge> badge;
    bool operator==(const ScanMetricBlock&) const { return true; }
    [[nodiscard]] QString toString() const { return QStringLiteral("ScanMetricBlock"); }
};

struct ScanFieldsBlock {
    std::optional<L10nText> title;
    QList<ScanRow> fields;
    QList<ScanIntentRow> intents;
    bool operator==(const ScanFieldsBlock&) const { return true; }
    [[nodiscard]] QString toString() const { return QStringLiteral("ScanFieldsBlock"); }
};

struct ScanUnknownBlock {
    bool operator==(const ScanUnknownBlock&) const { return true; }
    [[nodiscard]] QString toString() const { return QStringLiteral("ScanUnknownBlock"); }
};

using ScanBlock = std::variant<ScanMetricBlock, ScanFieldsBlock, ScanUnknownBlock>;

struct ScanOpenRecordAction {
    L10nText label;
    ScanActionStyle style = ScanActionStyle::secondary;
    QString target;
    std::optional<qint64> id;
    std::optional<QString> webUrl;
    bool operator==(const ScanOpenRecordAction&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("ScanOpenRecordAction"); }
};

struct ScanUnknownAction {
    L10nText label;
    ScanActionStyle style = ScanActionStyle::secondary;
    std::optional<QString> webUrl;
    bool operator==(const ScanUnknownAction&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("ScanUnknownAction"); }
};

using ScanAction = std::variant<ScanOpenRecordAction, ScanUnknownAction>;
[[nodiscard]] const L10nText& actionLabel(const ScanAction& action);
[[nodiscard]] ScanActionStyle actionStyle(const ScanAction& action);
[[nodiscard]] const std::optional<QString>& actionWebUrl(const ScanAction& action);

// One resolved card. The header is shared and compared by identity, so two entries converted
// from separate answers are never equal and a refreshed card is always published.
struct ScanEntry {
    qint64 version = 1;
    QString type;
    std::optional<qint64> id;
    std::shared_ptr<const ScanHeader> header = std::make_shared<const ScanHeader>();
    QList<ScanBlock> blocks;
    QList<ScanAction> actions;

    [[nodiscard]] const ScanHeader& head() const { return *header; }
    bool operator==(const ScanEntry&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("ScanEntry"); }
};

} // namespace tavrin::employee_scanner
