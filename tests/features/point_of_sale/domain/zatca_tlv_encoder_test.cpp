/*
 * Checks the QR tax payload from both sides: the bytes the encoder writes and what its decoder
 * accepts back. A payload is base64 over five records in a row, each a tag byte, a length byte and
 * the value. Most encoding tests split it again with a small reader of their own, so a mistake
 * shared by encoder and decoder would still show.
 */
#include "features/point_of_sale/domain/services/zatca_tlv_encoder.h"

#include <gtest/gtest.h>

namespace tavrin::pos {
namespace {

struct Record {
    int tag;
    QByteArray value;
};

// Walks the bytes by each record's own length. It is lenient: a lone last byte is ignored and a
// value running past the end comes back short, so tests compare the record count and values
// themselves.
std::vector<Record> records(const QString& payload)
{
    const QByteArray bytes = QByteArray::fromBase64(payload.toLatin1());
    std::vector<Record> out;
    for (qsizetype i = 0; i + 1 < bytes.size();) {
        const int tag = static_cast<unsigned char>(bytes[i]);
        // Through a signed char a length of 255 would read as -1, and mid() would then take all
        // the remaining bytes.
        const int len = static_cast<unsigned char>(bytes[i + 1]);
        out.push_back({tag, bytes.mid(i + 2, len)});
        i += 2 + len;
    }
    return out;
}

const QDateTime kTime(QDate(2025, 1, 1), QTime(14, 5, 9, 123), Qt::LocalTime);

TEST(ZatcaTlvEncoder, WorkedExampleGivesTheKnownPayload)
{
    const QString payload = ZatcaTlvEncoder::encode(QStringLiteral("Acme"), kTime, QStringLiteral("300000000000003"), 115, 15);
    // The records take 6 + 17 + 25 + 8 + 7 = 63 bytes, which is 84 base64 characters without
    // padding.
    EXPECT_EQ(payload, QStringLiteral("AQRBY21lAg8zMDAwMDAwMDAwMDAwMDMDFzIwMjUtMDEtMDFUMTQ6MDU6MDkuMTIzBAYxMTUuMDAFBTE1LjAw"));
    const auto r = records(payload);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[2].value, "2025-01-01T14:05:09.123");
    EXPECT_EQ(r[3].value, "115.00");
    EXPECT_EQ(r[4].value, "15.00");
}

TEST(ZatcaTlvEncoder, ArabicNameCountsBytesAndRoundTrips)
{
    const QString name = QStringLiteral("متجرك"); // five letters, two bytes each
    const auto r = records(ZatcaTlvEncoder::encode(name, kTime, QString(), 31.05, 0.5));
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].tag, 1);
    EXPECT_EQ(r[0].value.size(), 10);
    EXPECT_EQ(QString::fromUtf8(r[0].value), name);
    EXPECT_EQ(r[1].value, QByteArray()); // empty VAT number: 02 00
    EXPECT_EQ(r[3].value, "31.05");
    EXPECT_EQ(r[4].value, "0.50");
}

TEST(ZatcaTlvEncoder, EmptyNameIsARecordWithoutValueBytes)
{
    const QByteArray bytes = QByteArray::fromBase64(ZatcaTlvEncoder::encode(QString(), kTime, "1", 0, 0).toLatin1());
    // The explicit size keeps the zero byte, where a plain literal would end. Tag 2 follows the
    // zero length at once.
    EXPECT_EQ(bytes.left(3), QByteArray("\x01\x00\x02", 3));
}

TEST(ZatcaTlvEncoder, UtcTimeEndsInZ)
{
    EXPECT_EQ(ZatcaTlvEncoder::timeText(QDateTime(QDate(2025, 3, 9), QTime(4, 0, 0), Qt::UTC)),
              QStringLiteral("2025-03-09T04:00:00.000Z"));
}

TEST(ZatcaTlvEncoder, OverlongValueIsCutAtACharacterBoundary)
{
    // 127 two-byte letters are 254 bytes; one ASCII letter more makes 255 exactly.
    const QString arabic = QString(127, QChar(0x0645));
    EXPECT_EQ(ZatcaTlvEncoder::fittedUtf8(arabic + QLatin1Char('a')).size(), 255);
    // A two-byte letter over the limit is dropped whole, never split.
    const QByteArray cut = ZatcaTlvEncoder::fittedUtf8(arabic + QString(3, QChar(0x0645)));
    // 130 letters need 260 bytes; the 128th would end at byte 256, so 127 remain.
    EXPECT_EQ(cut.size(), 254);
    EXPECT_EQ(QString::fromUtf8(cut), arabic);
    const auto r = records(ZatcaTlvEncoder::encode(QString(300, QLatin1Char('x')), kTime, "1", 1, 1));
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].value.size(), 255);
    // The second record is found only if the length byte matches the cut value.
    EXPECT_EQ(r[1].value, "1");
}

// What the receipt's code holds is read back as it was written; anything else is no payload.
TEST(ZatcaTlvEncoder, DecodeReadsBackItsOwnPayloadsAndNothingElse)
{
    const QString name = QStringLiteral("متجر الريحان");
    const QString payload = ZatcaTlvEncoder::encode(name, kTime, QStringLiteral("300000000000003"), 115, 15);
    EXPECT_EQ(ZatcaTlvEncoder::decode(payload),
              (TaxQrFields{name, QStringLiteral("300000000000003"), QStringLiteral("2025-01-01T14:05:09.123"),
                           QStringLiteral("115.00"), QStringLiteral("15.00")}));
    const QByteArray bytes = QByteArray::fromBase64(payload.toLatin1());
    const auto base64 = [](const QByteArray& b) { return QString::fromLatin1(b.toBase64()); };
    QByteArray wrongTag = bytes;
    wrongTag[0] = 2;
    // Dropping the last byte leaves the final record claiming 5 bytes with 4 present. The newline
    // case needs a strict base64 check, as Qt's default decoding skips such characters. The last
    // case stops two bytes into the time.
    for (const QString& other : {QString(), QStringLiteral("QR"), QStringLiteral("qr=="), base64(bytes.chopped(1)),
                                 base64(bytes + QByteArray(1, '\x06')), base64(wrongTag), payload + QStringLiteral("\n"),
                                 base64(QByteArray::fromBase64(ZatcaTlvEncoder::encode("a", kTime, "1", 1, 1).toLatin1()).left(10))})
        EXPECT_FALSE(ZatcaTlvEncoder::decode(other).has_value()) << other.toStdString();
}

} // namespace
} // namespace tavrin::pos
