/*
 * Holds the close-session figures and limits as functions without state. Typed text becomes an
 * amount, counts() sets the amounts against the session, and canClose() takes the verdict. One
 * threshold, isDifference(), serves both the printed difference and Counts::hasDiff(), so the two
 * agree.
 */
#include "features/point_of_sale/view/state/close_session_rules.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace tavrin::pos {

QString CloseSessionRules::filterAmount(const QString& text)
{
    // Every part may be empty, so the pattern always matches: "12.345" gives "12.34", "1a2" gives
    // "1" and "abc" gives "".
    static const QRegularExpression amount(QStringLiteral("^\\d*\\.?\\d{0,2}"));
    return amount.match(text).captured(0);
}

double CloseSessionRules::parseAmount(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

bool CloseSessionRules::isDifference(double diff) { return std::abs(diff) >= kTolerance; }

QString CloseSessionRules::formatDiff(double diff)
{
    if (!isDifference(diff))
        return QStringLiteral("0.00");
    // Only the plus is added; number() writes the minus itself.
    return (diff > 0 ? QStringLiteral("+") : QString()) + QString::number(diff, 'f', 2);
}

QString CloseSessionRules::cashierLine(const CloseSessionData& d)
{
    if (!d.cashierName.isEmpty() && !d.cashierEmployeeId.isEmpty())
        return d.cashierName + QStringLiteral(" (") + d.cashierEmployeeId + QLatin1Char(')');
    if (!d.cashierName.isEmpty())
        return d.cashierName;
    if (!d.cashierEmployeeId.isEmpty())
        return d.cashierEmployeeId;
    return QStringLiteral("—");
}

CloseSessionRules::Counts CloseSessionRules::counts(const CloseSessionData& d, double countedCash, double countedCard)
{
    // Opening cash 100 and cash payments 50 expect 150, so a count of 140 gives -10: negative
    // means short.
    return Counts{countedCash - expectedCash(d), countedCard - d.cardPaymentsTotal};
}

bool CloseSessionRules::canClose(bool hasDiff, bool allowDiff, const QString& note, qint64 pendingCount, bool openCardPayment)
{
    // Trimmed, so a note of spaces is no reason.
    if (hasDiff && (!allowDiff || note.trimmed().isEmpty()))
        return false;
    return pendingCount == 0 && !openCardPayment;
}

int CloseSessionRules::dialogWidth(int windowWidth)
{
    const int width = windowWidth >= 1400 ? 680 : 560;
    // A 600 window is within 560 + 48, so the dialog gets 552; a 40 window gives 0, not -8.
    if (windowWidth <= width + 48)
        return std::max(0, windowWidth - 48);
    return width;
}

int CloseSessionRules::dialogMaxHeight(int windowHeight)
{
    const int max = int(windowHeight * 0.8);
    // At 408, 80 % is 326, raised to 360, which leaves 48; at 400 it stays 320.
    return windowHeight >= 408 ? std::max(max, 360) : max;
}

std::optional<qint64> CloseSessionRules::employeeId(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace tavrin::pos
