#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <expected>
#include <optional>
#include <vector>

namespace tavrin::pos {

// One sellable catalogue item. Equality and hash by id alone: a price change is told apart by
// the states that carry the item's figures, not by the item.
struct PosItemEntity {
    int id = 0;
    QString name; // stored name text: a JSON object of names by language, or plain text
    double price = 0;
    std::optional<QString> description;
    std::optional<QString> sku;
    std::optional<QString> barcode;
    std::optional<QString> image;
    std::optional<double> taxPercent;
    std::optional<double> costPrice;
    bool isActive = true;
    std::optional<int> stock;

    bool operator==(const PosItemEntity& o) const { return id == o.id; }
    [[nodiscard]] QString toString() const { return QStringLiteral("PosItemEntity"); }
};

// A customer as the till shows and selects it; negative ids are not yet synced.
struct PosCustomerEntity {
    int id = 0;
    QString fullName;
    std::optional<QString> phoneNumber;
    std::optional<QString> email;

    // From the remote customer search: "id" must be an integer; a value of another kind fails.
    [[nodiscard]] static std::expected<PosCustomerEntity, QString> fromJson(const QJsonObject& json);

    bool operator==(const PosCustomerEntity& o) const { return id == o.id; }
    // No customer detail reaches a logged text form.
    [[nodiscard]] QString toString() const { return QStringLiteral("PosCustomerEntity"); }
};

// One catalogue category. Equality covers the sub-category list, which the catalogue container
// fills; mapped rows start with none.
struct PosCategoryEntity {
    int id = 0;
    QString name;
    std::optional<QString> image;
    std::optional<int> parentId;
    bool isActive = true;
    std::vector<PosCategoryEntity> subcategories;

    [[nodiscard]] PosCategoryEntity copyWith(std::vector<PosCategoryEntity> subs) const
    {
        PosCategoryEntity c = *this;
        c.subcategories = std::move(subs);
        return c;
    }
    bool operator==(const PosCategoryEntity& o) const { return id == o.id && subcategories == o.subcategories; }
    [[nodiscard]] QString toString() const { return QStringLiteral("PosCategoryEntity"); }
};

struct AdvancedRightsUser {
    int id = 0;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<int> employeeId;

    [[nodiscard]] static std::expected<AdvancedRightsUser, QString> fromJson(const QJsonObject& json);
    bool operator==(const AdvancedRightsUser& o) const { return id == o.id; }
};

// The till configuration sent with the till session. The other keys of its JSON are checked
// when read but not kept: nothing uses them.
struct PosConfigurationEntity {
    int id = 0;
    QStringList paymentMethods;

    [[nodiscard]] static std::expected<PosConfigurationEntity, QString> fromJsonString(const QString& text);
    [[nodiscard]] static std::expected<PosConfigurationEntity, QString> fromJson(const QJsonObject& json);

    // Case-insensitive "cash" / "credit card"; without a configuration both tenders are offered.
    [[nodiscard]] static bool offersCash(const PosConfigurationEntity* config);
    [[nodiscard]] static bool offersCard(const PosConfigurationEntity* config);

    bool operator==(const PosConfigurationEntity& o) const { return id == o.id; }
};

// The name to show from a stored name text: the language's entry of a JSON object, else its
// "en" entry, else empty; text that is not a JSON object shows unchanged.
[[nodiscard]] QString displayName(const QString& storedName, const QString& languageCode);

[[nodiscard]] inline size_t qHash(const PosItemEntity& e, size_t seed = 0) { return ::qHash(e.id, seed); }
[[nodiscard]] inline size_t qHash(const PosCustomerEntity& e, size_t seed = 0) { return ::qHash(e.id, seed); }
[[nodiscard]] size_t qHash(const PosCategoryEntity& e, size_t seed = 0);

} // namespace tavrin::pos
