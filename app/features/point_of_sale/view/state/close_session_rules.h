#pragma once

#include "features/point_of_sale/domain/entities/x_report_data.h"

#include <QRect>
#include <QSize>
#include <QString>

namespace tavrin::pos {

// The arithmetic of the close-session summary: what the cashier counted against what the
// session expects, and when the close may go on.
struct CloseSessionRules {
    static constexpr double kTolerance = 0.01;

    // Keeps the start of `text` that reads as a money amount: digits, one point, two decimals.
    [[nodiscard]] static QString filterAmount(const QString& text);
    // The field's text as an amount; 0 when it does not read ("", ".").
    [[nodiscard]] static double parseAmount(const QString& text);
    [[nodiscard]] static double expectedCash(const CloseSessionData& d) { return d.openingCashAmount + d.cashPaymentsTotal; }
    // "0.00" inside the tolerance, else signed with two decimals ("+5.00", "-10.00").
    [[nodiscard]] static QString formatDiff(double diff);
    [[nodiscard]] static bool isDifference(double diff);
    // "Name (id)", the name or the id alone, or "—".
    [[nodiscard]] static QString cashierLine(const CloseSessionData& d);

    struct Counts {
        double cashDiff = 0;
        double cardDiff = 0;
        [[nodiscard]] bool hasDiff() const { return isDifference(cashDiff) || isDifference(cardDiff); }
        [[nodiscard]] double total() const { return cashDiff + cardDiff; }
    };
    [[nodiscard]] static Counts counts(const CloseSessionData& d, double countedCash, double countedCard);

    // Only a pending count read and found 0 lets the close go on (−1: not known yet), never
    // while a card payment is open; a difference needs the allowance and a reason.
    [[nodiscard]] static bool canClose(bool hasDiff, bool allowDiff, const QString& note, qint64 pendingCount,
                                       bool openCardPayment);

    // The wide dialog: 680 wide from a 1400 window, else 560, never wider than the window less
    // 48; at most 80 % of the window high, never below 360 once the window is 408 high.
    [[nodiscard]] static int dialogWidth(int windowWidth);
    [[nodiscard]] static int dialogMaxHeight(int windowHeight);
    static constexpr int kSheetBelow = 640;

    // The PIN page's entries.
    [[nodiscard]] static std::optional<qint64> employeeId(const QString& text);
    [[nodiscard]] static bool pinValid(const QString& pin) { return pin.size() >= 4; }
};

} // namespace tavrin::pos
