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

} // namespace tavrin::pos
