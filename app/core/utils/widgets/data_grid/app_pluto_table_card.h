#pragma once

#include "core/utils/widgets/data_grid/app_pluto_grid.h"

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>

class QLineEdit;
class QProgressBar;
class QStackedLayout;
class QMenu;

namespace tavrin::ui {

class AppSearchBar;
class KitIconButton;

// A framed card: search toolbar with the caller's controls and the "Columns" chooser, the grid
// (or the loading, error or empty view before the first grid), and an optional footer.
class AppPlutoTableCard : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QList<GridColumn> columns;
        QList<GridRow> rows;
        QString gridKey;
        std::function<void(const GridRow&, int, const QString&)> onRowSelected;
        std::function<void(AppPlutoGrid*)> onGridReady;
        QString searchHint;
        std::function<void(const QString&)> onSearchChanged;
        QWidget* trailing = nullptr;
        QWidget* footer = nullptr;
        bool isLoading = false;
        QWidget* errorView = nullptr;
        std::function<QWidget*()> loadingView;
        std::function<QWidget*()> emptyView;
        TimerFactory* timers = nullptr;
    };
    // `searchEditor` holds the search text and belongs to the caller.
    AppPlutoTableCard(Params params, QLineEdit* searchEditor, QWidget* parent = nullptr);
    ~AppPlutoTableCard() override;

    // The caller rebuilds the card with new parameters.
    void rebuild(Params params);

    [[nodiscard]] AppPlutoGrid* grid() const { return m_grid; }
    [[nodiscard]] KitIconButton* columnsButton() const { return m_columnsButton; }
    [[nodiscard]] AppSearchBar* searchBar() const { return m_search; }
    [[nodiscard]] QProgressBar* progressBar() const { return m_progress; }
    [[nodiscard]] QWidget* bodyWidget() const;
    [[nodiscard]] const QSet<QString>& hiddenFields() const { return m_hiddenFields; }
    [[nodiscard]] bool hasShownGrid() const { return m_hasShownGrid; }

    // The chooser's entries: every non-internal column in grid order, with its visibility.
    struct ColumnEntry { QString field; QString title; bool visible; };
    [[nodiscard]] QList<ColumnEntry> columnEntries() const;
    void toggleColumn(const QString& field);
    QMenu* openColumnsMenu();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void buildBody();
    void onStateManager(AppPlutoGrid* grid);
    void setBody(QWidget* w);
    void restyle();

    Params m_p;
    QSet<QString> m_hiddenFields;
    QList<GridColumn> m_lastColumns;
    QList<GridRow> m_lastRows;
    bool m_hasShownGrid = false;
    QString m_boundKey;
    QPointer<AppPlutoGrid> m_bound;
    QPointer<AppPlutoGrid> m_grid;
    QWidget* m_bodyHost = nullptr;
    QPointer<QWidget> m_body;
    AppSearchBar* m_search = nullptr;
    KitIconButton* m_columnsButton = nullptr;
    QProgressBar* m_progress = nullptr;
    QWidget* m_footerHost = nullptr;
};

// A responsive grid of tiles (not a data table).
class AppGrid : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<int> crossAxisCount;
        std::optional<double> maxCrossAxisExtent;
        double minItemWidth = 150;
        int maxColumns = 4;
        double spacing = 16;
        double childAspectRatio = 1.0;
    };
    AppGrid(Params params, QList<QWidget*> children, QWidget* parent = nullptr);
    [[nodiscard]] static int columnsFor(const Params& p, double width);
    [[nodiscard]] int columns() const { return columnsFor(m_p, width()); }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void relayout();
    Params m_p;
    QList<QWidget*> m_children;
};

} // namespace tavrin::ui
