#pragma once

#include "core/failures/failure.h"
#include "core/networking/paging/page_request.h"
#include "features/orders/domain/entities/order_entities.h"
#include "features/orders/support/order_chip_styles.h"
#include "features/orders/support/order_formatting.h"
#include "features/orders/view/state/orders_view_types.h"

#include <QIcon>
#include <QMarginsF>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

class QHBoxLayout;
class QLabel;

namespace tavrin::ui {
class AppActionButton;
}

namespace tavrin::orders {

// The language and wall clock a widget's order texts are written for: its kit environment's.
[[nodiscard]] FormatContext formatContextFor(const QWidget* w);

// The minute ticker every order card on that widget's kit environment listens to (one per
// environment, on its clock and timers).
[[nodiscard]] OrderFlagTicker& orderFlagTickerFor(const QWidget* w);

// The small drawings of the order screens, beside the kit's glyphs.
enum class OrderGlyph { parcelClock, parcelDown, calendar, card, cash, box, tree, truck, items, clock };
[[nodiscard]] QPixmap orderGlyphPixmap(OrderGlyph g, int size, const QColor& color, qreal dpr = 2.0);

// The detail side while no order is selected.
class EmptyDetail : public QWidget {
    Q_OBJECT
public:
    explicit EmptyDetail(QWidget* parent = nullptr);
};

// An order list with nothing to show: the search form when a search found nothing.
class EmptyList : public QWidget {
    Q_OBJECT
public:
    explicit EmptyList(bool isSearching, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }

private:
    QLabel* m_message;
};

// A list that failed to load: the failure's message in the widget's language and a retry.
class ListErrorView : public QWidget {
    Q_OBJECT
public:
    ListErrorView(const Failure& failure, std::function<void()> onRetry, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* messageLabel() const { return m_message; }
    [[nodiscard]] ui::AppActionButton* retryButton() const { return m_retry; }
    // The failure's text in the language, else in the other one, else the generic one.
    [[nodiscard]] static QString messageFor(const Failure& failure, bool arabic);

private:
    QLabel* m_message;
    ui::AppActionButton* m_retry;
};

// A card-shaped placeholder of the desktop or compact order card. Not animated by itself: it
// takes part in the sweep of the skeleton around it.
[[nodiscard]] QWidget* orderCardSkeleton(bool compact, QWidget* parent = nullptr);

// A one-line rounded chip of an order: optional icon, then the label (cut, never wrapped).
class OrderChip : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<OrderGlyph> icon;
        std::optional<double> backgroundAlpha; // the foreground at this opacity, in both themes
        QMarginsF insets{7, 7, 7, 7};
        double iconSize = 14;
    };
    OrderChip(QString label, ChipColors colors, Options options, QWidget* parent = nullptr);
    OrderChip(QString label, ChipColors colors, QWidget* parent = nullptr) : OrderChip(std::move(label), colors, Options{}, parent) {}

    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] const ChipColors& colors() const { return m_colors; }
    [[nodiscard]] const std::optional<OrderGlyph>& icon() const { return m_opt.icon; }
    // What is painted behind the label now (it follows the theme unless an alpha was given).
    [[nodiscard]] QColor backgroundColor() const;
    // The label as it fits the chip's current width.
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    [[nodiscard]] QFont labelFont() const;
    QString m_label;
    ChipColors m_colors;
    Options m_opt;
    QPointer<QWidget> m_window;
    bool m_compactFont = false;
};

// A muted label above its value.
class OrderField : public QWidget {
    Q_OBJECT
public:
    OrderField(const QString& label, QWidget* child, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* labelWidget() const { return m_label; }
    [[nodiscard]] QWidget* child() const { return m_child; }

private:
    QLabel* m_label;
    QWidget* m_child;
};

// A field whose value is a server text, shown as plain text.
[[nodiscard]] OrderField* textOrderField(const QString& label, const QString& text, QWidget* parent = nullptr);

// A field whose value can be copied with the kit's copy icon.
class CopyableField : public OrderField {
    Q_OBJECT
public:
    CopyableField(const QString& label, const QString& value, QWidget* parent = nullptr);
};

// The band above the orders of one day.
class OrderDayDivider : public QWidget {
    Q_OBJECT
public:
    OrderDayDivider(QString label, bool compact, QWidget* parent = nullptr);
    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_label;
    bool m_compact;
};

struct DayDividerEntry {
    QString label;
    bool operator==(const DayDividerEntry&) const = default;
};
struct OrderCardEntry {
    OrderPtr order;
    bool operator==(const OrderCardEntry&) const = default;
};
using OrderListEntry = std::variant<DayDividerEntry, OrderCardEntry>;

// The orders in their given order, with a divider wherever the day label differs from the last
// one (a label that comes back gets a second divider).
[[nodiscard]] std::vector<OrderListEntry> groupOrdersByDay(const FormatContext& ctx, const QList<OrderPtr>& orders);

// The columns of a table whose header and rows are each a row of widgets: column i of every row
// starts at the same x and has the same width, whatever its cells hold. A column stretches by its
// share, or has a fixed width; a stretching column is never narrower than its widest cell needs.
class TableColumns {
public:
    struct Column {
        int share = 1;
        int fixedWidth = 0; // when above 0, the column's width; the share is then unused
    };
    explicit TableColumns(QList<Column> columns) : m_columns(std::move(columns)), m_cells(m_columns.size()) {}
    // Puts one cell per column into the row's layout.
    void addRow(QHBoxLayout* row, const QList<QWidget*>& cells);
    // Gives every stretching column the minimum width of its widest cell; once every row is in.
    void finish();

private:
    QList<Column> m_columns;
    QList<QList<QPointer<QWidget>>> m_cells; // by column
};

// Whether the footer may offer more of a dataset, and its total.
[[nodiscard]] bool hasMoreForDataset(const PageMeta* meta, OrderDataset dataset);
[[nodiscard]] std::optional<qint64> totalForDataset(const PageMeta* meta, OrderDataset dataset);

} // namespace tavrin::orders
