/*
 * Turns cell values into text, builds columns from option sets, fingerprints row lists and decides
 * whether a cell passes a filter. Display text and filtering are linked: text filters compare what
 * the user sees, while the numeric ones compare the raw value. The functions keep no state between
 * calls, so the same input gives the same answer.
 */
#include "core/utils/widgets/data_grid/grid_column.h"

#include <QHash>
#include <QLocale>

namespace tavrin::ui {

QString GridColumn::displayText(const QVariant& value, const GridRow& row) const
{
    // The renderer comes first and also receives null values, so it decides what an empty cell
    // shows.
    if (renderer)
        return renderer(value, row);
    if (!value.isValid() || value.isNull())
        return QString();
    if (type == GridColumnType::number) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        // A value that doesn't convert, such as "n/a" in a number column, falls through to its
        // plain text.
        if (ok)
            return formatNumber(d, numberFormat.value_or(QStringLiteral("#,###")));
    }
    return value.toString();
}

// Settings the options don't carry keep the defaults of GridColumn, so the column is read-only and
// visible unless the caller changes it afterwards.
GridColumn CustomPlutoColumn::createTextColumn(const QString& field, const QString& title, TextOptions o)
{
    GridColumn c;
    c.field = field;
    c.title = title;
    c.type = GridColumnType::text;
    c.enableContextMenu = o.enableContextMenu;
    c.enableDropToResize = o.enableDropToResize;
    c.enableFilterMenuItem = o.enableFilterMenuItem;
    c.enableSorting = o.enableSorting;
    c.minWidth = o.minWidth;
    c.width = o.width;
    return c;
}

GridColumn CustomPlutoColumn::createNumberColumn(const QString& field, const QString& title, NumberOptions o)
{
    GridColumn c;
    c.field = field;
    c.title = title;
    c.type = GridColumnType::number;
    c.enableContextMenu = o.enableContextMenu;
    c.enableFilterMenuItem = o.enableFilterMenuItem;
    c.enableSorting = o.enableSorting;
    // The options were passed by value, so the function object can be moved out without touching
    // the caller's copy.
    c.footerRenderer = std::move(o.footerRenderer);
    c.minWidth = o.minWidth;
    c.width = o.width;
    c.numberFormat = o.numberFormat;
    return c;
}

QString formatNumber(double value, const QString& pattern)
{
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(pattern.size() - dot - 1);
    QLocale loc(QLocale::English, QLocale::UnitedStates);
    if (!pattern.contains(QLatin1Char(',')))
        loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(value, 'f', decimals);
}

// Integer types are widened first, so an int 5 and a long long 5 hash the same. Types not listed
// go by their text.
static size_t hashValue(const QVariant& v, size_t seed)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return qHash(v.toLongLong(), seed);
    case QMetaType::Double:
        return qHash(v.toDouble(), seed);
    case QMetaType::Bool:
        return qHash(v.toBool(), seed);
    case QMetaType::QString:
        return qHash(v.toString(), seed);
    default:
        return v.isValid() ? qHash(v.toString(), seed) : qHash(0, seed);
    }
}

RowsSignatures rowsSignatures(const QList<GridRow>& rows, qsizetype prefix)
{
    RowsSignatures out;
    const qsizetype n = rows.size();
    if (n == 0)
        return out;
    static const QString idKey = QStringLiteral("_id");
    // The first row decides for the whole list. By "_id", a change in another cell leaves the
    // signature as it was.
    const bool byId = rows.first().contains(idKey);
    // Zero is kept for "no rows", so a hash that happens to be 0 is moved to 1.
    const auto finish = [](quint64 h) { return h == 0 ? quint64(1) : h; };
    quint64 h = 1469598103934665603ULL;
    for (qsizetype i = 0; i < n; ++i) {
        // Before row `prefix` is mixed in, the hash covers exactly the rows ahead of it: with 5
        // rows and a prefix of 3 it is taken at i = 3, after rows 0 to 2. It equals the signature
        // of those three rows as a list of their own, so it can show that a list only grew at its
        // end.
        if (i == prefix)
            out.prefix = finish(h);
        const GridRow& row = rows.at(i);
        size_t rh;
        if (byId) {
            const auto it = row.constFind(idKey);
            rh = hashValue(it == row.cend() ? QVariant() : *it, 0);
        } else {
            rh = 0;
            // QVariantMap iterates in key order, so equal rows hash alike whatever order their
            // cells were inserted in.
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                rh = qHashMulti(rh, it.key(), hashValue(it.value(), 0));
        }
        // Multiplying after each xor makes the order of the rows count.
        h = (h ^ rh) * 1099511628211ULL;
    }
    out.all = finish(h);
    if (prefix >= n)
        out.prefix = out.all;
    // Must come after the loop, which at i = 0 has stored a non-zero value for a prefix of 0.
    if (prefix <= 0)
        out.prefix = 0;
    return out;
}

quint64 rowsSignature(const QList<GridRow>& rows, qsizetype count)
{
    // A negative count means all rows, and one beyond the end is cut to the list's size.
    const qsizetype n = count < 0 ? rows.size() : std::min(count, rows.size());
    if (n == rows.size())
        return rowsSignatures(rows, n).all;
    return rowsSignatures(rows.first(n), n).all;
}

bool filterAccepts(GridFilterType type, const QVariant& cell, const QString& text, const QString& filter)
{
    if (filter.isEmpty())
        return true;
    switch (type) {
    case GridFilterType::contains:
        return text.contains(filter, Qt::CaseInsensitive);
    case GridFilterType::equals:
        return text.compare(filter, Qt::CaseInsensitive) == 0;
    case GridFilterType::startsWith:
        return text.startsWith(filter, Qt::CaseInsensitive);
    case GridFilterType::endsWith:
        return text.endsWith(filter, Qt::CaseInsensitive);
    // The comparison types leave this switch and are decided on numbers below.
    default:
        break;
    }
    bool okCell = false, okFilter = false;
    const double a = cell.toDouble(&okCell);
    // Commas are dropped so a number can be typed as it is displayed: "1,500" reads as 1500. If
    // either side is not a number the cell is rejected, so an empty cell never passes a
    // comparison.
    const double b = QString(filter).remove(QLatin1Char(',')).toDouble(&okFilter);
    if (!okCell || !okFilter)
        return false;
    switch (type) {
    case GridFilterType::greaterThan:
        return a > b;
    case GridFilterType::greaterThanOrEqual:
        return a >= b;
    case GridFilterType::lessThan:
        return a < b;
    case GridFilterType::lessThanOrEqual:
        return a <= b;
    default:
        return true;
    }
}

// The keys are looked up as plain strings, by filterName() among others, so renaming one here
// means renaming it there too. The map is built anew on each call.
QMap<QString, QString> AppPlutoTableConfig::localeText(bool en)
{
    auto t = [en](const char* e, const char* a) { return en ? QString::fromUtf8(e) : QString::fromUtf8(a); };
    return {
        {"unfreezeColumn", t("Unfreeze", "إلغاء التثبيت")},
        {"freezeColumnToStart", t("Freeze to start", "تثبيت في البداية")},
        {"freezeColumnToEnd", t("Freeze to end", "تثبيت في النهاية")},
        {"autoFitColumn", t("Auto fit", "ملاءمة تلقائية")},
        {"hideColumn", t("Hide column", "إخفاء العمود")},
        {"setColumns", t("Set columns", "تعيين الأعمدة")},
        {"setFilter", t("Set filter", "تعيين فلتر")},
        {"resetFilter", t("Reset filter", "إعادة تعيين الفلتر")},
        {"setColumnsTitle", t("Column title", "عنوان العمود")},
        {"filterColumn", t("Column", "العمود")},
        {"filterType", t("Type", "النوع")},
        {"filterValue", t("Value", "القيمة")},
        {"filterAllColumns", t("All columns", "كل الأعمدة")},
        {"filterContains", t("Contains", "يحتوي")},
        {"filterEquals", t("Equals", "يساوي")},
        {"filterStartsWith", t("Starts with", "يبدأ بـ")},
        {"filterEndsWith", t("Ends with", "ينتهي بـ")},
        {"filterGreaterThan", t("Greater than", "أكبر من")},
        {"filterGreaterThanOrEqualTo", t("Greater than or equal to", "أكبر من أو يساوي")},
        {"filterLessThan", t("Less than", "أقل من")},
        {"filterLessThanOrEqualTo", t("Less than or equal to", "أقل من أو يساوي")},
        {"sunday", t("Su", "ح")}, {"monday", t("Mo", "ن")}, {"tuesday", t("Tu", "ث")}, {"wednesday", t("We", "ر")},
        {"thursday", t("Th", "خ")}, {"friday", t("Fr", "ج")}, {"saturday", t("Sa", "س")},
        {"hour", t("Hour", "ساعة")},
        {"minute", t("Minute", "دقيقة")},
        {"loadingText", t("Loading", "جاري التحميل")},
    };
}

QString AppPlutoTableConfig::filterName(GridFilterType type, bool english)
{
    const auto texts = localeText(english);
    switch (type) {
    case GridFilterType::contains: return texts.value("filterContains");
    case GridFilterType::equals: return texts.value("filterEquals");
    case GridFilterType::startsWith: return texts.value("filterStartsWith");
    case GridFilterType::endsWith: return texts.value("filterEndsWith");
    case GridFilterType::greaterThan: return texts.value("filterGreaterThan");
    case GridFilterType::greaterThanOrEqual: return texts.value("filterGreaterThanOrEqualTo");
    case GridFilterType::lessThan: return texts.value("filterLessThan");
    case GridFilterType::lessThanOrEqual: return texts.value("filterLessThanOrEqualTo");
    }
    // Reached only by a value outside the enum. With no default case above, the compiler can warn
    // when a new filter type lacks a name.
    return {};
}

} // namespace tavrin::ui
