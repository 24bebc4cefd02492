#pragma once

#include "core/utils/widgets/data_grid/app_pluto_table_card.h"
#include "core/utils/widgets/pagination/app_pages_footer.h"
#include "core/utils/widgets/pagination/cursor_page_window.h"
#include "core/dynamic_form/dynamic_filter_field.h"
#include "features/orders/view/state/orders_bloc.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace tavrin::orders {

// The box at the end side that slides the order's detail in; its content keeps the full width
// while the box grows, so the pane slides rather than reflows.
class TableDetailPane : public QWidget {
    Q_OBJECT
public:
    explicit TableDetailPane(QWidget* content, QWidget* parent = nullptr);
    void setOpen(bool open);
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] QWidget* content() const { return m_content; }
    // 60 % of the window, within 440 … 660.
    [[nodiscard]] static int paneWidthFor(int windowWidth);
    [[nodiscard]] int targetWidth() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void placeContent();
    QWidget* m_content;
    bool m_open = false;
    double m_progress = 0; // 0 closed, 1 open
};

// The orders of the active dataset as a grid, one page at a time, with the detail pane.
class OrdersTableView : public QWidget {
    Q_OBJECT
public:
    // Builds the detail pane's content; `onClose` ends the selection.
    using DetailPaneFactory = std::function<QWidget*(QWidget* parent, std::function<void()> onClose)>;
    struct Params {
        OrdersBloc* bloc = nullptr;
        // The shell's window; none: the view keeps its own.
        ui::CursorPageWindow* pageWindow = nullptr;
        DetailPaneFactory detailPane;
        // Loads the options of the filter's server-listed fields.
        dynamic_form::OptionsFetcher optionsFetcher;
    };
    explicit OrdersTableView(Params params, QWidget* parent = nullptr);
    ~OrdersTableView() override;

    [[nodiscard]] ui::AppPlutoTableCard* card() const { return m_card; }
    [[nodiscard]] ui::AppPagesFooter* footer() const { return m_footer; }
    [[nodiscard]] TableDetailPane* detailPane() const { return m_pane; }
    [[nodiscard]] QLineEdit* searchEditor() const { return m_searchEdit; }
    [[nodiscard]] const ui::CursorPageWindow& pageWindow() const { return *m_window; }
    [[nodiscard]] bool isCompact() const { return m_compact; }
    // The orders of the page shown, in order.
    [[nodiscard]] QList<OrderPtr> pageOrders() const { return m_page; }

    // The grid key of a language: a language switch builds a new grid with its titles.
    [[nodiscard]] static QString gridKeyFor(const QString& languageCode);

protected:
    void changeEvent(QEvent* e) override;

private:
    void onState();
    void rebuild();
    void applyColumnVisibility();
    void selectRow(const ui::GridRow& row);
    [[nodiscard]] ui::AppPlutoTableCard::Params cardParams();

    Params m_p;
    ui::CursorPageWindow m_ownWindow;
    ui::CursorPageWindow* m_window;
    QLineEdit* m_searchEdit = nullptr;
    ui::AppPlutoTableCard* m_card = nullptr;
    QPointer<ui::AppPagesFooter> m_footer;
    TableDetailPane* m_pane = nullptr;
    QPointer<ui::AppPlutoGrid> m_grid;
    QHash<QString, OrderPtr> m_byKey;
    QList<OrderPtr> m_page;
    bool m_compact = false;
    std::optional<OrderDataset> m_dataset;
    // What the last build showed, to rebuild only on a change that matters.
    struct Seen {
        OrderDataset dataset = OrderDataset::all;
        QString tab;
        OrderList list;
        std::optional<qint64> selectedId;
        std::optional<OrderType> selectedType;
        QString search;
        QString language;
        ConfigPtr config;
    };
    std::optional<Seen> m_seen;
};

} // namespace tavrin::orders
