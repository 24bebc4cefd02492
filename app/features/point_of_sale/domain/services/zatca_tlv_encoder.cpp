/*
 * Writes and reads the tax QR text. encode numbers its five values by their position and decode
 * expects the same order, so the two must change together. amountText also serves the receipt's
 * check of a payload, which compares texts.
 */
#include "features/point_of_sale/domain/services/zatca_tlv_encoder.h"

namespace tavrin::pos {

QString ZatcaTlvEncoder::timeText(const QDateTime& t)
{
    // QDateTime holds milliseconds only, so the optional microsecond digits never appear.
    QString text = t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (t.timeSpec() == Qt::UTC)
        text += QLatin1Char('Z');
    return text;
}

QString ZatcaTlvEncoder::amountText(double v) { return QString::number(v, 'f', 2); }

QByteArray ZatcaTlvEncoder::fittedUtf8(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= kMaxValueBytes)
        return bytes;
    // This is the index of the first byte dropped. With 128 two-byte letters there are 256 bytes
    // and byte 255 is a continuation, so the cut moves to 254 and 127 whole letters stay.
    qsizetype cut = kMaxValueBytes;
    // Step back over continuation bytes (10xxxxxx) so the cut falls before a lead byte.
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    bytes.truncate(cut);
    return bytes;
}

QString ZatcaTlvEncoder::encode(const QString& sellerName, const QDateTime& invoiceTime, const QString& vatNumber,
                                double totalWithVat, double vatAmount)
{
    // The position gives the tag, so the VAT number comes before the time here, unlike in the
    // parameters.
    const QString values[] = {sellerName, vatNumber, timeText(invoiceTime), amountText(totalWithVat),
                              amountText(vatAmount)};
    QByteArray out;
    char tag = 1;
    for (const QString& v : values) {
        const QByteArray bytes = fittedUtf8(v);
        out.append(tag++);
        out.append(static_cast<char>(static_cast<unsigned char>(bytes.size())));
        out.append(bytes);
    }
    return QString::fromLatin1(out.toBase64());
}

std::optional<TaxQrFields> ZatcaTlvEncoder::decode(const QString& payload)
{
    const auto decoded = QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Encoding the bytes again must give the same text, which refuses other spellings of the same
    // bytes, such as one without its padding.
    if (payload.isEmpty() || !decoded || decoded.decoded.toBase64() != payload.toLatin1())
        return std::nullopt;
    const QByteArray& bytes = decoded.decoded;
    QString values[5];
    qsizetype at = 0;
    for (int tag = 1; tag <= 5; ++tag) {
        // Both header bytes must be present before either is read.
        if (at + 2 > bytes.size() || static_cast<unsigned char>(bytes[at]) != tag)
            return std::nullopt;
        const qsizetype length = static_cast<unsigned char>(bytes[at + 1]);
        at += 2;
        if (at + length > bytes.size())
            return std::nullopt;
        values[tag - 1] = QString::fromUtf8(bytes.mid(at, length));
        at += length;
    }
    // Bytes left over after the fifth record make the payload invalid.
    if (at != bytes.size())
        return std::nullopt;
    return TaxQrFields{values[0], values[1], values[2], values[3], values[4]};
}

} // namespace tavrin::pos
