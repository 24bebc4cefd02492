#pragma once

#include "features/employee_scanner/view/cards/scan_card_parts.h"
#include "features/employee_scanner/view/state/employee_scanner_state.h"

namespace tavrin::employee_scanner {

// A scan the backend is still resolving: the capture line with a spinner, the scanned value and
// its time, and three placeholder lines where the result will stand.
class ScanFeedLoadingCard final : public ScanCardSurface {
    Q_OBJECT
public:
    explicit ScanFeedLoadingCard(QWidget* parent = nullptr);
    void bind(const ScanFeedLoading& item);
    [[nodiscard]] qint64 itemId() const { return m_id; }
    [[nodiscard]] ScanText* message() const { return m_message; }
    [[nodiscard]] ScanText* value() const { return m_value; }
    [[nodiscard]] ScanText* time() const { return m_time; }
    // The placeholders' widths as shares of the card's.
    [[nodiscard]] QList<double> skeletonShares() const;

private:
    qint64 m_id = -1;
    ScanText* m_message = nullptr;
    ScanText* m_value = nullptr;
    ScanText* m_time = nullptr;
    QList<QWidget*> m_lines;
};

} // namespace tavrin::employee_scanner
