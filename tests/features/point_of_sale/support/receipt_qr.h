#pragma once

#include "printed_receipt.h"

#include "support/pdf_text.h"
#include "support/qr_reader.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tavrin::pos::testing {

// The text of the code a reader finds on the receipt's printed page: the PDF drawn at 300 dpi by
// poppler, read with zxing-cpp as a phone's reader would; empty when no code is found.
inline QString printedQrText(const QByteArray& pdf)
{
    return tavrin::testing::decodeQr(QImage::fromData(tavrin::testing::pdfPagePng(pdf, 300), "PNG"));
}

// The values of a tax QR payload's five records, read byte by byte here (not with the till's own
// reader, so a fault in it cannot hide one in the writer); none when the text is not one.
inline std::optional<std::vector<QString>> taxRecords(const QString& payload)
{
    const QByteArray bytes = QByteArray::fromBase64(payload.toLatin1());
    std::vector<QString> values;
    qsizetype at = 0;
    while (at + 2 <= bytes.size()) {
        const int tag = static_cast<unsigned char>(bytes[at]);
        const qsizetype length = static_cast<unsigned char>(bytes[at + 1]);
        if (tag != int(values.size()) + 1 || at + 2 + length > bytes.size())
            return std::nullopt;
        values.push_back(QString::fromUtf8(bytes.mid(at + 2, length)));
        at += 2 + length;
    }
    if (at != bytes.size() || values.size() != 5)
        return std::nullopt;
    return values;
}

// The printed receipt's code, decoded from its picture, is a tax payload whose total and VAT are
// the ones the receipt prints. Gives the decoded payload.
inline QString expectQrAgreesWithPrint(const QByteArray& pdf, const QString& pdfText)
{
    const QString payload = printedQrText(pdf);
    EXPECT_FALSE(payload.isEmpty()) << "no code found on the receipt";
    const auto records = taxRecords(payload);
    EXPECT_TRUE(records.has_value()) << "the code is no tax payload: " << payload.toStdString();
    if (!records)
        return payload;
    const PrintedReceipt printed(pdfText);
    const auto total = printed.figure(QStringLiteral("Total"));
    const auto vat = printed.figure(QStringLiteral("/ VAT"));
    EXPECT_TRUE(total && vat) << pdfText.toStdString();
    static const QRegularExpression amount(QStringLiteral("^\\d+\\.\\d\\d$"));
    for (int i : {3, 4})
        EXPECT_TRUE(amount.match((*records)[size_t(i)]).hasMatch()) << "record " << i + 1 << ": " << (*records)[size_t(i)].toStdString();
    if (total && amount.match((*records)[3]).hasMatch()) {
        EXPECT_EQ(PrintedReceipt::halalas((*records)[3]), *total) << "the code's total " << (*records)[3].toStdString();
    }
    if (vat && amount.match((*records)[4]).hasMatch()) {
        EXPECT_EQ(PrintedReceipt::halalas((*records)[4]), *vat) << "the code's VAT " << (*records)[4].toStdString();
    }
    return payload;
}

} // namespace tavrin::pos::testing
