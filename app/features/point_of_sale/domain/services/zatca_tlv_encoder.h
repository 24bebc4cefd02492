#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin::pos {

// The five values of a tax QR payload, each as its text.
struct TaxQrFields {
    QString sellerName;
    QString vatNumber;
    QString invoiceTime;
    QString total;
    QString vat;
    bool operator==(const TaxQrFields&) const = default;
};

// The tax QR payload of a simplified tax invoice: Base64 of five tag-length-value records
// (seller name, VAT number, invoice time, total with VAT, VAT amount), each length one byte
// counting the UTF-8 bytes of its value.
class ZatcaTlvEncoder {
public:
    static constexpr int kMaxValueBytes = 255;

    [[nodiscard]] static QString encode(const QString& sellerName, const QDateTime& invoiceTime,
                                        const QString& vatNumber, double totalWithVat, double vatAmount);

    // ISO 8601 with milliseconds; a local time carries no zone, a UTC time ends in "Z".
    [[nodiscard]] static QString timeText(const QDateTime& t);
    // Fixed notation, two decimals, no grouping.
    [[nodiscard]] static QString amountText(double v);
    // The values of a payload: Base64 of the five records, tags 1 to 5 in order, each length
    // within what follows it. None for any other text.
    [[nodiscard]] static std::optional<TaxQrFields> decode(const QString& payload);

    // The UTF-8 bytes of `text`, cut at a character boundary so they fit in one length byte.
    [[nodiscard]] static QByteArray fittedUtf8(const QString& text);
};

} // namespace tavrin::pos
