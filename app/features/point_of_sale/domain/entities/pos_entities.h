#pragma once

#include "core/failures/failure.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <expected>
#include <memory>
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

// Every field of the item, where the entity's own equality looks at the id only.
[[nodiscard]] bool sameItemFields(const PosItemEntity& a, const PosItemEntity& b);

// A list of items, immutable once built and shared by whoever holds it: the database worker
// builds it and the container's events and states and the grid's model all point at the same
// one, so handing the whole catalogue on copies one pointer.
class PosItemList {
public:
    using value_type = PosItemEntity;
    using const_iterator = std::vector<PosItemEntity>::const_iterator;
    using iterator = const_iterator;
    using size_type = size_t;

    PosItemList() = default;
    PosItemList(std::vector<PosItemEntity> items) // NOLINT: a vector is taken over as it is
        : m_items(items.empty() ? nullptr : std::make_shared<const std::vector<PosItemEntity>>(std::move(items)))
    {
    }
    PosItemList(std::initializer_list<PosItemEntity> items) : PosItemList(std::vector<PosItemEntity>(items)) {}

    [[nodiscard]] const std::vector<PosItemEntity>& vector() const { return m_items ? *m_items : none(); }
    [[nodiscard]] size_t size() const { return vector().size(); }
    [[nodiscard]] bool empty() const { return vector().empty(); }
    [[nodiscard]] const_iterator begin() const { return vector().begin(); }
    [[nodiscard]] const_iterator end() const { return vector().end(); }
    [[nodiscard]] const PosItemEntity& operator[](size_t i) const { return vector()[i]; }
    [[nodiscard]] const PosItemEntity& front() const { return vector().front(); }
    [[nodiscard]] const PosItemEntity& back() const { return vector().back(); }
    // The very same list (not a copy of it); two empty lists are the same.
    [[nodiscard]] bool isSameListAs(const PosItemList& o) const { return m_items == o.m_items; }

    // Element by element with the entity's equality (ids), as a vector compares.
    bool operator==(const PosItemList& o) const { return isSameListAs(o) || vector() == o.vector(); }
    bool operator==(const std::vector<PosItemEntity>& o) const { return vector() == o; }

private:
    static const std::vector<PosItemEntity>& none()
    {
        static const std::vector<PosItemEntity> empty;
        return empty;
    }
    std::shared_ptr<const std::vector<PosItemEntity>> m_items;
};

// A customer as the till shows and selects it; negative ids are not yet synced.
struct PosCustomerEntity {
    int id = 0;
    QString fullName;
    std::optional<QString> phoneNumber;
    std::optional<QString> email;

    // From the remote customer search: "id" must be an integer; a value of another kind fails.
    [[nodiscard]] static Result<PosCustomerEntity> fromJson(const QJsonObject& json);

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

    [[nodiscard]] static Result<AdvancedRightsUser> fromJson(const QJsonObject& json);
    bool operator==(const AdvancedRightsUser& o) const { return id == o.id; }
};

// The till configuration sent with the till session. The other keys of its JSON are checked
// when read but not kept: nothing uses them.
struct PosConfigurationEntity {
    int id = 0;
    QStringList paymentMethods;

    [[nodiscard]] static Result<PosConfigurationEntity> fromJsonString(const QString& text);
    [[nodiscard]] static Result<PosConfigurationEntity> fromJson(const QJsonObject& json);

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
