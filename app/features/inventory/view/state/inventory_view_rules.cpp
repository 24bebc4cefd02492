/*
 * Turns totals, quantities and filter lists into the page numbers, texts and choices the inventory
 * shows. The free functions work on their arguments and constants alone; fixed texts come back in
 * English and Arabic together. typedQuantity() suits quantityError(): unreadable input becomes a
 * number the latter refuses. RepeatGuard is the one piece that keeps state between calls.
 */
#include "features/inventory/view/state/inventory_view_rules.h"

#include <QLocale>

#include <algorithm>
#include <limits>
#include <set>

namespace tavrin::inventory::rules {

QList<int> windowedPages(int n, int c)
{
    QList<int> out;
    if (n <= 6) {
        for (int p = 1; p <= n; ++p)
            out << p;
        return out;
    }
    // The set sorts the numbers and drops repeats, so the steps below may insert a page already
    // held. With 20 pages and page 1 current, the neighbours add 2, the filling adds 3 and 4, and
    // the last two pages follow: 1, 2, 3, 4, 0, 19, 20.
    std::set<int> held{1};
    // The neighbours are kept to the first pages, so the list stays at six numbers.
    for (int p = std::max(2, c - 1); p <= std::min(n - 1, c + 1); ++p)
        if (p <= 4)
            held.insert(p);
    for (int p = static_cast<int>(held.size()) + 1; held.size() < 4 && p < n; ++p)
        held.insert(p);
    held.insert(n - 1);
    held.insert(n);
    int previous = 0;
    for (int p : held) {
        if (previous > 0 && p > previous + 1)
            out << 0;
        out << p;
        previous = p;
    }
    return out;
}

L10nText rangeText(int currentPage, int pageSize, int total)
{
    if (total == 0)
        return {QStringLiteral("No items"), QStringLiteral("لا توجد عناصر")};
    const int first = pageSize == 0 ? 0 : (currentPage - 1) * pageSize + 1;
    const int last = std::min(currentPage * pageSize, total);
    return {QStringLiteral("Showing %1 to %2 of %3 results").arg(first).arg(last).arg(total),
            QStringLiteral("عرض %1 إلى %2 من %3 نتيجة").arg(first).arg(last).arg(total)};
}

QList<int> perPageOptions(int current)
{
    std::set<int> sizes(kPageSizes.begin(), kPageSizes.end());
    sizes.insert(current);
    return QList<int>(sizes.begin(), sizes.end());
}

int pageCount(int total, int perPage)
{
    if (total < 1 || perPage < 1)
        return 1;
    // Adding perPage - 1 before the integer division rounds up: 45 items by 10 give 54 / 10 = 5
    // pages.
    return (total + perPage - 1) / perPage;
}

StockLevel stockLevel(int q, std::optional<int> minimum)
{
    const int m = minimum.value_or(5);
    if (q < 1)
        return StockLevel::outOfStock;
    // A minimum below 1 turns the low level off. With no minimum given, a quantity of 5 is low and
    // 6 is in stock.
    if (m >= 1 && q <= m)
        return StockLevel::low;
    return StockLevel::inStock;
}

L10nText stockLevelText(StockLevel level)
{
    switch (level) {
    case StockLevel::outOfStock:
        return {QStringLiteral("Out of stock"), QStringLiteral("نفذ المخزون")};
    case StockLevel::low:
        return {QStringLiteral("Low"), QStringLiteral("منخفض")};
    case StockLevel::inStock:
        return {QStringLiteral("In stock"), QStringLiteral("متوفر")};
    }
    return {};
}

QString localized(const std::optional<LocalizedTextModel>& text, const QString& language)
{
    if (!text)
        return {};
    return text->valueFor(language).value_or(QString());
}

QString typeLabel(const InventoryItemEntity& item, const StockFilterListsEntity* lists, const QString& language)
{
    if (!item.type || item.type->isEmpty())
        return QStringLiteral("—");
    if (lists) {
        for (const auto& t : lists->itemTypes)
            if (t.value == item.type) {
                const QString name = localized(t.name, language);
                // A listed type without a name in this language falls back to its raw value, so
                // the label is not blank.
                return name.isEmpty() ? *item.type : name;
            }
    }
    return *item.type;
}

std::optional<L10nText> quantityError(qint64 quantity, std::optional<int> available)
{
    if (quantity <= 0)
        return L10nText{QStringLiteral("Enter a quantity greater than zero"), QStringLiteral("أدخل كمية أكبر من صفر")};
    // An absent, zero or negative stock figure sets no limit here; kMaxQuantity alone then bounds
    // the quantity.
    const qint64 held = available.value_or(0);
    if (quantity > kMaxQuantity || (held > 0 && quantity > held))
        return L10nText{QStringLiteral("Quantity exceeds available stock"), QStringLiteral("الكمية أكبر من المخزون المتاح")};
    return std::nullopt;
}

qint64 typedQuantity(const QString& text)
{
    bool ok = false;
    // ok is false for letters as well as for too many digits; both end as the largest qint64,
    // which is above kMaxQuantity.
    const qint64 n = text.trimmed().toLongLong(&ok);
    // Digits past what a number holds are past any maximum too.
    if (!ok)
        return text.trimmed().isEmpty() ? 0 : std::numeric_limits<qint64>::max();
    return n;
}

L10nText addButtonLabel(qint64 quantity)
{
    return {QStringLiteral("Add to inventory · ×%1").arg(quantity), QStringLiteral("إضافة إلى المخزون · ×%1").arg(quantity)};
}

QList<InventoryActiveFilter> statusOptions(const StockFilterListsEntity* lists)
{
    QList<InventoryActiveFilter> out{InventoryActiveFilter::all};
    if (lists && !lists->itemStatuses.isEmpty()) {
        for (bool active : lists->itemStatuses)
            out << (active ? InventoryActiveFilter::active : InventoryActiveFilter::inactive);
        return out;
    }
    out << InventoryActiveFilter::active << InventoryActiveFilter::inactive;
    return out;
}

L10nText statusText(InventoryActiveFilter status)
{
    switch (status) {
    case InventoryActiveFilter::all:
        return {QStringLiteral("All"), QStringLiteral("الكل")};
    case InventoryActiveFilter::active:
        return {QStringLiteral("Active"), QStringLiteral("مفعل")};
    case InventoryActiveFilter::inactive:
        return {QStringLiteral("Inactive"), QStringLiteral("غير مفعل")};
    }
    return {};
}

QList<AddedEntry> addToSession(QList<AddedEntry> entries, const InventoryItemEntity& item, int quantity)
{
    if (quantity <= 0)
        return entries;
    int total = quantity;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].item.itemId == item.itemId) {
            // The old entry is folded into the new one and removed, which keeps one entry per item
            // id: adding 3 of B to A×2, B×1 gives B×4, A×2.
            total += entries[i].quantity;
            entries.removeAt(i);
            break;
        }
    entries.prepend(AddedEntry{item, total});
    return entries;
}

bool RepeatGuard::accept(const QString& code, qint64 nowMs)
{
    // A refused repeat leaves the stored time alone, so the window runs from the last acceptance:
    // the same code at 0, 1500 and 2100 ms is taken, ignored, taken. Another code in between
    // replaces the memory, and the first is then taken at once.
    if (m_lastCode == code && m_lastAtMs && nowMs - *m_lastAtMs < kRepeatGuardMs)
        return false;
    m_lastCode = code;
    m_lastAtMs = nowMs;
    return true;
}

} // namespace tavrin::inventory::rules
