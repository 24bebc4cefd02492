#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <numeric>
#include <optional>
#include <vector>

namespace tavrin::pos::testing {

// The printed receipt as figures: the value at the end of the first line holding `label`.
struct PrintedReceipt {
    // The extractor's direction marks are dropped: they split "(15%)" on a line with Arabic.
    explicit PrintedReceipt(QString pdfText) : text(std::move(pdfText))
    {
        text.remove(QRegularExpression(QStringLiteral("[\u200E\u200F\u202A-\u202E]")));
    }

    [[nodiscard]] std::optional<qint64> figure(const QString& label) const
    {
        static const QRegularExpression amount(QStringLiteral("(-?\\d+\\.\\d\\d)\\s*$"));
        for (const QString& l : text.split(QLatin1Char('\n')))
            if (l.contains(label))
                if (auto m = amount.match(l); m.hasMatch() && !l.contains(QStringLiteral("VAT No")))
                    return halalas(m.captured(1));
        return std::nullopt;
    }
    // The VAT row (the seller's "VAT No" line above it is not one).
    [[nodiscard]] QString vatLine() const
    {
        for (const QString& l : text.split(QLatin1Char('\n')))
            if (l.contains(QStringLiteral("/ VAT")) && !l.contains(QStringLiteral("VAT No")))
                return l;
        return {};
    }
    // Each item row: "  <qty> x <unit incl. VAT>   <line total incl. VAT>".
    [[nodiscard]] std::vector<qint64> lineTotals() const
    {
        static const QRegularExpression row(QStringLiteral("^\\s*\\d+ x \\d+\\.\\d\\d\\s+(\\d+\\.\\d\\d)\\s*$"));
        std::vector<qint64> out;
        for (const QString& l : text.split(QLatin1Char('\n')))
            if (auto m = row.match(l); m.hasMatch())
                out.push_back(halalas(m.captured(1)));
        return out;
    }
    // The tender rows, below the payment heading.
    [[nodiscard]] std::vector<qint64> tenders() const
    {
        static const QRegularExpression row(QStringLiteral("^\\s*(Cash|Card)\\b.*?(\\d+\\.\\d\\d)\\s*$"));
        std::vector<qint64> out;
        bool below = false;
        for (const QString& l : text.split(QLatin1Char('\n'))) {
            below = below || l.contains(QStringLiteral("Payment"));
            if (auto m = row.match(l); below && m.hasMatch())
                out.push_back(halalas(m.captured(2)));
        }
        return out;
    }
    [[nodiscard]] static qint64 halalas(const QString& figure)
    {
        const bool negative = figure.startsWith(QLatin1Char('-'));
        const QStringList parts = figure.mid(negative ? 1 : 0).split(QLatin1Char('.'));
        const qint64 v = parts[0].toLongLong() * 100 + parts[1].toLongLong();
        return negative ? -v : v;
    }

    QString text;
};

[[nodiscard]] inline qint64 sum(const std::vector<qint64>& v) { return std::accumulate(v.begin(), v.end(), qint64(0)); }

} // namespace tavrin::pos::testing
