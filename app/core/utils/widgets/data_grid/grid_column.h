#pragma once

#include <QList>
#include <QMap>
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace tavrin::ui {

// A row: field → cell value. An internal "_id" cell identifies the row.
using GridRow = QVariantMap;

enum class GridColumnType { text, number };
enum class GridFilterType { contains, equals, startsWith, endsWith, greaterThan, greaterThanOrEqual, lessThan, lessThanOrEqual };

// What a cell painter draws from: the cell's content box (inside its padding), its value and row.
struct GridCell {
    QRect rect;
    QVariant value;
    const QVariantMap* row = nullptr;
    bool selected = false;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // Where the column puts its content (leading or trailing, resolved per direction by the painter).
    Qt::Alignment alignment = Qt::AlignLeading;
    // The grid's viewport: the theme, language and window the cell is drawn for.
    QWidget* view = nullptr;
};
// Draws a cell in place of its text, over the row's background and selection, when handed a
// painter; with none it only measures. Either way it answers the width its content wants (without
// the cell's padding), which fitting the columns makes room for.
using GridCellPainter = std::function<int(QPainter* painter, const GridCell& cell)>;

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
    // Optional drawing of a cell (a chip, an icon and text...). Sorting, the filter row and the
    // cell's text still come from the value and `renderer`; the row keeps its height.
    GridCellPainter cellPainter;
    // Optional footer cell of the column, over the rows shown.
    std::function<QString(const QList<GridRow>& rows)> footerRenderer;

    [[nodiscard]] bool isInternal() const { return field.startsWith(QLatin1Char('_')); }
    [[nodiscard]] GridFilterType defaultFilter() const
    {
        return type == GridColumnType::number ? GridFilterType::greaterThanOrEqual : GridFilterType::contains;
    }
    // The cell's display text: the renderer's, else the number pattern or the value's text.
    [[nodiscard]] QString displayText(const QVariant& value, const GridRow& row) const;
    // The side the cell's content sits on across the cell.
    [[nodiscard]] Qt::Alignment horizontalAlignment() const
    {
        return cellAlignment.value_or(type == GridColumnType::number ? Qt::AlignTrailing : Qt::AlignLeading) &
               Qt::AlignHorizontal_Mask;
    }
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
