#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace tavrin::ui {

// A row: field → cell value. An internal "_id" cell identifies the row.
using GridRow = QVariantMap;

enum class GridColumnType { text, number };
enum class GridFilterType { contains, equals, startsWith, endsWith, greaterThan, greaterThanOrEqual, lessThan, lessThanOrEqual };

// A column definition. Fields starting with "_" are internal columns.
struct GridColumn {
    QString field;
    QString title;
    GridColumnType type = GridColumnType::text;
    std::optional<QString> numberFormat; // number columns; "#,###" when none
    double minWidth = 100;
    double width = 150;
    bool enableContextMenu = false;
    bool enableDropToResize = false;
    bool enableFilterMenuItem = false;
    bool enableHideColumnMenuItem = false;
    bool enableSorting = false;
    bool readOnly = true;
    bool hide = false;
    // Optional display text of a cell (the cell renderer).
    std::function<QString(const QVariant& value, const GridRow& row)> renderer;
    // Where the cell's text sits across the cell; none: numbers at the end, texts at the start.
    std::optional<Qt::Alignment> cellAlignment;
    // Optional footer cell of the column, over the rows shown.
    std::function<QString(const QList<GridRow>& rows)> footerRenderer;

    [[nodiscard]] bool isInternal() const { return field.startsWith(QLatin1Char('_')); }
    [[nodiscard]] GridFilterType defaultFilter() const
    {
        return type == GridColumnType::number ? GridFilterType::greaterThanOrEqual : GridFilterType::contains;
    }
    // The cell's display text: the renderer's, else the number pattern or the value's text.
    [[nodiscard]] QString displayText(const QVariant& value, const GridRow& row) const;
};

struct TextColumnOptions {
    bool enableContextMenu = false;
    bool enableDropToResize = false;
    bool enableFilterMenuItem = false;
    bool enableSorting = false;
    double minWidth = 100;
    double width = 150;
};
struct NumberColumnOptions {
    bool enableContextMenu = false;
    bool enableFilterMenuItem = false;
    bool enableSorting = false;
    std::function<QString(const QList<GridRow>&)> footerRenderer;
    double minWidth = 100;
    double width = 150;
    std::optional<QString> numberFormat;
};

struct CustomPlutoColumn {
    using TextOptions = TextColumnOptions;
    using NumberOptions = NumberColumnOptions;
    [[nodiscard]] static GridColumn createTextColumn(const QString& field, const QString& title, TextOptions o = {});
    [[nodiscard]] static GridColumn createNumberColumn(const QString& field, const QString& title, NumberOptions o = {});
};

// Formats a number with a pattern such as "#,###", "#,##0" or "#,##0.00" (Western digits).
[[nodiscard]] QString formatNumber(double value, const QString& pattern);

// Equal signatures mean the same rows: by "_id" when the first row has one, else by every cell.
[[nodiscard]] quint64 rowsSignature(const QList<GridRow>& rows, qsizetype count = -1);
// The signature of all the rows and, from the same pass, that of their first `prefix` rows.
struct RowsSignatures {
    quint64 all = 0;
    quint64 prefix = 0;
};
[[nodiscard]] RowsSignatures rowsSignatures(const QList<GridRow>& rows, qsizetype prefix);

// Whether a cell passes a column filter.
[[nodiscard]] bool filterAccepts(GridFilterType type, const QVariant& cell, const QString& displayText, const QString& filter);

// The grid's texts in the active language.
struct AppPlutoTableConfig {
    [[nodiscard]] static QMap<QString, QString> localeText(bool english);
    [[nodiscard]] static QString filterName(GridFilterType type, bool english);
    static constexpr int rowHeight = 52;
    static constexpr int headerHeight = 40;
    static constexpr int filterRowHeight = 36;
    static constexpr int iconSize = 14;
    static constexpr int filterDebounceMs = 250;
};

} // namespace tavrin::ui
