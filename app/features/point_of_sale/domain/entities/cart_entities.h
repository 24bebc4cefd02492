#pragma once

#include "core/l10n/l10n_text.h"

#include <QString>

#include <limits>
#include <optional>

namespace tavrin::pos {

enum class TenderStatus { idle, pending, approved, declined, failed };
[[nodiscard]] QString toString(TenderStatus s);

// The label of a tender's status on tiles and details; a cash tender always reads as completed.
[[nodiscard]] L10nText tenderStatusLabel(TenderStatus status, bool isCard);

inline const QString kCash = QStringLiteral("Cash");
inline const QString kCard = QStringLiteral("Card");

// One cart line, keyed by its item id. Name, tax rate and image take no part in equality.
struct PosCartLineEntity {
    // The largest quantity one line holds; a change past it is refused, never wrapped.
    static constexpr int kMaxQuantity = std::numeric_limits<int>::max();

    int itemId = 0;
    QString name;
    double unitPrice = 0;
    double taxPercent = 0;
    int quantity = 0;
    std::optional<QString> image;
    std::optional<QString> note;
    double discountPercent = 0;

    // The line's figures, each rounded to the halala once, here: every total of the sale is a sum
    // of these, so the printed figures add up.
    [[nodiscard]] qint64 subtotalHalalas() const;
    [[nodiscard]] qint64 discountHalalas() const;
    [[nodiscard]] qint64 netHalalas() const { return subtotalHalalas() - discountHalalas(); }
    [[nodiscard]] qint64 taxHalalas() const;
    [[nodiscard]] double lineSubtotal() const { return double(subtotalHalalas()) / 100.0; }
    [[nodiscard]] double lineDiscount() const { return double(discountHalalas()) / 100.0; }
    [[nodiscard]] double lineTotal() const { return double(netHalalas()) / 100.0; }
    [[nodiscard]] double lineTax() const { return double(taxHalalas()) / 100.0; }
    [[nodiscard]] double lineTotalInclTax() const { return double(netHalalas() + taxHalalas()) / 100.0; }
    [[nodiscard]] double unitPriceInclTax() const;

    // A value not given leaves its field as it was, so a copy never clears the note.
    [[nodiscard]] PosCartLineEntity copyWith(std::optional<double> unitPrice_, std::optional<int> quantity_,
                                             std::optional<QString> note_ = std::nullopt,
                                             std::optional<double> discountPercent_ = std::nullopt) const
    {
        PosCartLineEntity c = *this;
        if (unitPrice_)
            c.unitPrice = *unitPrice_;
        if (quantity_)
            c.quantity = *quantity_;
        if (note_)
            c.note = *note_;
        if (discountPercent_)
            c.discountPercent = *discountPercent_;
        return c;
    }

    bool operator==(const PosCartLineEntity& o) const
    {
        return itemId == o.itemId && quantity == o.quantity && unitPrice == o.unitPrice
               && discountPercent == o.discountPercent && note == o.note;
    }
    [[nodiscard]] QString toString() const { return QStringLiteral("PosCartLineEntity"); }
};

// One payment of a sale. The card details are the terminal's; no card number is ever held.
struct TenderEntity {
    QString id;
    QString method;
    double amount = 0;
    TenderStatus status = TenderStatus::idle;
    std::optional<QString> transactionUuid;
    std::optional<QString> approvalCode;
    std::optional<QString> cardScheme;
    std::optional<QString> receiptData;

    [[nodiscard]] bool isCard() const { return method == kCard; }
    // The tender as it was before any charge: idle, without the terminal's details.
    [[nodiscard]] TenderEntity backToIdle() const
    {
        return TenderEntity{id, method, amount, TenderStatus::idle, {}, {}, {}, {}};
    }
    bool operator==(const TenderEntity&) const = default;
    [[nodiscard]] QString toString() const { return QStringLiteral("TenderEntity"); }
};

[[nodiscard]] size_t qHash(const PosCartLineEntity& l, size_t seed = 0);
[[nodiscard]] size_t qHash(const TenderEntity& t, size_t seed = 0);

} // namespace tavrin::pos
