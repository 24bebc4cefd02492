#include "features/point_of_sale/domain/entities/cart_entities.h"

#include "features/point_of_sale/domain/services/money_rules.h"

#include <QHash>

namespace tavrin::pos {

QString toString(TenderStatus s)
{
    switch (s) {
    case TenderStatus::idle: return QStringLiteral("TenderStatus.idle");
    case TenderStatus::pending: return QStringLiteral("TenderStatus.pending");
    case TenderStatus::approved: return QStringLiteral("TenderStatus.approved");
    case TenderStatus::declined: return QStringLiteral("TenderStatus.declined");
    case TenderStatus::failed: return QStringLiteral("TenderStatus.failed");
    }
    return {};
}

L10nText tenderStatusLabel(TenderStatus status, bool isCard)
{
    if (!isCard)
        return {QStringLiteral("Completed"), QStringLiteral("مكتمل")};
    switch (status) {
    case TenderStatus::idle: return {QStringLiteral("Idle"), QStringLiteral("غير مرسل")};
    case TenderStatus::pending: return {QStringLiteral("Pending"), QStringLiteral("قيد الانتظار")};
    case TenderStatus::approved: return {QStringLiteral("Approved"), QStringLiteral("مقبول")};
    case TenderStatus::declined: return {QStringLiteral("Declined"), QStringLiteral("مرفوض")};
    case TenderStatus::failed: return {QStringLiteral("Failed"), QStringLiteral("فشل")};
    }
    return {};
}

qint64 PosCartLineEntity::subtotalHalalas() const { return toHalalas(unitPrice * quantity); }

qint64 PosCartLineEntity::discountHalalas() const
{
    return toHalalas(double(subtotalHalalas()) / 100.0 * (discountPercent / 100.0));
}

qint64 PosCartLineEntity::taxHalalas() const { return toHalalas(double(netHalalas()) / 100.0 * (taxPercent / 100.0)); }

double PosCartLineEntity::unitPriceInclTax() const { return roundHalala(unitPrice * (1 + taxPercent / 100.0)); }

size_t qHash(const PosCartLineEntity& l, size_t seed)
{
    return qHashMulti(seed, l.itemId, l.quantity, l.unitPrice, l.discountPercent, l.note.value_or(QString()),
                      l.note.has_value());
}

size_t qHash(const TenderEntity& t, size_t seed)
{
    return qHashMulti(seed, t.id, t.method, t.amount, static_cast<int>(t.status), t.transactionUuid.value_or(QString()),
                      t.approvalCode.value_or(QString()), t.cardScheme.value_or(QString()),
                      t.receiptData.value_or(QString()));
}

} // namespace tavrin::pos
