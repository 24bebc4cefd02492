#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace tavrin::dynamic_form {

// "response_schema" of a filter field's API object.
struct DynamicFilterRespSchemaModel {
    bool supportsPagination = false;
    QString itemsPath = QStringLiteral("data");
    std::optional<QString> paginationPath;
    QString valuePath = QStringLiteral("id");

    static std::optional<DynamicFilterRespSchemaModel> fromJson(const QJsonValue& v, QString* error);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const DynamicFilterRespSchemaModel&) const = default;
};

// "api": the remote source of a field's options.
struct DynamicFilterApiModel {
    QString fullUrl;
    QString method = QStringLiteral("get");
    bool allowSearch = false;
    std::optional<DynamicFilterRespSchemaModel> responseSchema;

    static std::optional<DynamicFilterApiModel> fromJson(const QJsonValue& v, QString* error);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const DynamicFilterApiModel&) const = default;
};

// "meta": request key and input description.
struct DynamicFilterMetaModel {
    QString reqKey;
    QString datatype = QStringLiteral("array");
    QString inputType = QStringLiteral("select");
    bool supportsMultiple = false;
    std::optional<QString> format;

    static std::optional<DynamicFilterMetaModel> fromJson(const QJsonValue& v, QString* error);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const DynamicFilterMetaModel&) const = default;
};

// One filter field description of the orders configuration.
struct DynamicFilterFieldModel {
    std::optional<QString> orderType;
    QJsonObject display;
    bool hasOptions = false;
    bool hasMoreOptions = false;
    std::optional<QJsonArray> options;
    bool hasApi = false;
    std::optional<DynamicFilterApiModel> api;
    DynamicFilterMetaModel meta;
    bool isDisplayed = true;

    // Strict where the backend's format requires a key ("meta", "req_key", "full_url").
    static std::optional<DynamicFilterFieldModel> fromJson(const QJsonValue& v, QString* error);
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QString toString() const;
    bool operator==(const DynamicFilterFieldModel&) const = default;
};

// Hashes over all fields, so the models can key hash containers.
size_t qHash(const DynamicFilterRespSchemaModel& m, size_t seed = 0);
size_t qHash(const DynamicFilterApiModel& m, size_t seed = 0);
size_t qHash(const DynamicFilterMetaModel& m, size_t seed = 0);
size_t qHash(const DynamicFilterFieldModel& m, size_t seed = 0);

} // namespace tavrin::dynamic_form
