#pragma once

#include "core/failures/failure.h"
#include "features/point_of_sale/domain/entities/receipt_data.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace tavrin::pos {

// The open till session a sale is stored under.
struct SaleSession {
    qint64 id = 0;
    std::optional<QString> cashierInfo; // the cashier's JSON as stored
};

// Where the finalisation of a sale finds the open session. A keyring that refuses the session's
// keys fails with its own bilingual words; any other failed read is a local failure.
class SaleSessionSource {
public:
    virtual ~SaleSessionSource() = default;
    // None when no session is open.
    virtual QCoro::Task<Result<std::optional<SaleSession>>> openSession() = 0;
};

// The reference a sale takes, and the number in it.
struct SaleReference {
    QString text;
    qint64 sequence = 0;
    bool operator==(const SaleReference&) const = default;
};

// Where a sale gets its reference: the tab's number under this moment's prefix, unless a stored
// order holds that reference already (the clock was put back and right again, or another write
// took it); then the next number free under the prefix.
class SaleReferenceSource {
public:
    virtual ~SaleReferenceSource() = default;
    virtual QCoro::Task<Result<SaleReference>> take(qint64 tabNumber) = 0;
};

// A drawn receipt, or why it could not be drawn. A struct of its own: g++ 12 cannot await a
// task whose result is a bare expected of bytes.
struct ReceiptDocument {
    Result<QByteArray> bytes;
};

// Draws a sale's receipt as a PDF off the caller's thread, so the payment screen stays live.
class ReceiptRenderer {
public:
    virtual ~ReceiptRenderer() = default;
    virtual QCoro::Task<ReceiptDocument> render(ReceiptData receipt) = 0;
};

} // namespace tavrin::pos
