#pragma once

#include "core/failures/failure.h"
#include "features/point_of_sale/domain/entities/receipt_data.h"

#include <QByteArray>

namespace tavrin::pos {

// The bilingual simplified tax invoice for the 71 mm receipt roll. The page is 200 mm high and
// grows with a longer receipt rather than cutting it.
class ReceiptPdfService {
public:
    static constexpr double kPageWidthPt = 201.26;
    static constexpr double kMinPageHeightPt = 566.93;

    virtual ~ReceiptPdfService() = default;
    // Fails only when the fonts cannot be loaded. Keeps no state, so renders may run on any
    // thread at once.
    [[nodiscard]] virtual Result<QByteArray> generate(const ReceiptData& receipt) const;

    // "yyyy/MM/dd  hh:mm AM"
    [[nodiscard]] static QString dateText(const QDateTime& t);
    // " (15%)" for the receipt's one rate, without needless decimals; empty when the lines' rates differ.
    [[nodiscard]] static QString vatRateText(const ReceiptData& receipt);
};

} // namespace tavrin::pos
