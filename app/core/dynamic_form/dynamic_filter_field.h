#pragma once

#include "core/dynamic_form/dynamic_filter_model.h"
#include "core/failures/failure.h"

#include <QList>
#include <QMap>
#include <QVariant>
#include <functional>
#include <qcoro/qcorotask.h>

namespace tavrin::dynamic_form {

enum class DynamicFilterInput { select, dateRange, text };
[[nodiscard]] QString toString(DynamicFilterInput input);

// One choosable value of a select. `value` is an integer or a text in practice; a null
// QVariant stands for "none".
struct DynamicFilterOption {
    QVariant value;
    QString label;
    std::optional<QString> labelAr;
    std::optional<QJsonObject> raw;

    // Reads an option object: "value", else the member named by valueKey; English label from
    // name_en / display_name / full_name / name; Arabic from name_ar or first_name.ar.
    static DynamicFilterOption fromRaw(const QJsonObject& raw, const QString& valueKey);
    // The label in the interface language: Arabic when asked for and present.
    [[nodiscard]] QString labelFor(bool arabic) const { return arabic && labelAr ? *labelAr : label; }
    bool operator==(const DynamicFilterOption&) const = default;
};

struct DynamicFilterRemote {
    QString url;
    bool allowSearch = false;
    QString itemsPath = QStringLiteral("data");
    std::optional<QString> paginationPath;
    QString valueKey = QStringLiteral("id");
    bool hasMore = false;
    bool operator==(const DynamicFilterRemote&) const = default;
};

struct RemoteOptionsPage {
    QList<DynamicFilterOption> items;
    bool hasMore = false;
    bool operator==(const RemoteOptionsPage&) const = default;
};

struct DynamicFilterField {
    QString key;
    QMap<QString, QString> labels;
    DynamicFilterInput input = DynamicFilterInput::text;
    bool multiple = false;
    QString datatype = QStringLiteral("array");
    std::optional<QString> format;
    QList<DynamicFilterOption> options;
    std::optional<DynamicFilterRemote> remote;
    bool operator==(const DynamicFilterField&) const = default;
};

// The runtime description of a decoded field.
[[nodiscard]] DynamicFilterField toField(const DynamicFilterFieldModel& model);

// Loads one page of a remote source's options (page counts from 1).
using OptionsFetcher =
    std::function<QCoro::Task<Result<RemoteOptionsPage>>(DynamicFilterRemote remote, QString search, int page)>;

// Server-supplied option sources are followed only when `allowed` accepts the address (the
// backend host check); any other address fails with the server-error failure, unfetched.
[[nodiscard]] OptionsFetcher guardedFetcher(OptionsFetcher fetcher, std::function<bool(const QUrl&)> allowed);

// Values travel as a map keyed by request key; a field without a value has no key.
using FilterValues = QVariantMap;

// The chosen values of a select's value: none → empty, a list → its items, else one item.
[[nodiscard]] QVariantList selectedValues(const QVariant& value);

} // namespace tavrin::dynamic_form
