#pragma once

#include <QString>

#include <optional>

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

    bool operator==(const PosCustomerEntity& o) const { return id == o.id; }
    // No customer detail reaches a logged text form.
    [[nodiscard]] QString toString() const { return QStringLiteral("PosCustomerEntity"); }
};

[[nodiscard]] inline size_t qHash(const PosItemEntity& e, size_t seed = 0) { return ::qHash(e.id, seed); }
[[nodiscard]] inline size_t qHash(const PosCustomerEntity& e, size_t seed = 0) { return ::qHash(e.id, seed); }

} // namespace tavrin::pos
