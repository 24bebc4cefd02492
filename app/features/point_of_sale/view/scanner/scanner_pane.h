#pragma once

#include "features/point_of_sale/domain/entities/cart_entities.h"
#include "features/point_of_sale/view/sheet/pos_screens_environment.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace tavrin::ui {
class AppPlutoGrid;
}

namespace tavrin::pos::scanner {

// The four sums under the scanner table; the discount box only when there is a discount.
class ScannerTotalsSection : public QWidget {
    Q_OBJECT
public:
    ScannerTotalsSection(double subtotal, double discountTotal, double taxTotal, double total, QWidget* parent = nullptr);
    // (label, value) of each box in order.
    [[nodiscard]] std::vector<std::pair<QString, QString>> boxes() const { return m_boxes; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<std::pair<QString, QString>> m_boxes;
};

// The cart's lines as a table with its totals (wide) or as cards (narrow).
class ScannerItemsView : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::vector<PosCartLineEntity> lines;
        std::function<void(int index)> onSelect;
        std::function<void(int itemId)> onRemove;
        int selectedIndex = -1;
        double subtotal = 0, discountTotal = 0, taxTotal = 0, total = 0;
        bool cardMode = false;
    };
    explicit ScannerItemsView(Params p, QWidget* parent = nullptr);
    [[nodiscard]] ui::AppPlutoGrid* grid() const { return m_grid; }
    [[nodiscard]] QList<QWidget*> cards() const { return m_cards; }
    [[nodiscard]] ScannerTotalsSection* totals() const { return m_totals; }
    // The row the grid shows as current, -1 for none.
    [[nodiscard]] int focusedRow() const;
    // The table's line total: unit price times quantity less the line's discount.
    [[nodiscard]] static double tableTotal(const PosCartLineEntity& l);

private:
    Params m_p;
    ui::AppPlutoGrid* m_grid = nullptr;
    ScannerTotalsSection* m_totals = nullptr;
    QList<QWidget*> m_cards;
};

// What the scanner view shows of the active order tab: an invitation while it is empty, else the
// header card over its lines; the quick actions under it on wide windows.
class ScannerPane : public QWidget {
    Q_OBJECT
public:
    ScannerPane(std::shared_ptr<PosScreensEnvironment> env, bool isNarrow, std::function<void(AppRoute)> go = {},
                QWidget* parent = nullptr);
    [[nodiscard]] ScannerItemsView* itemsView() const { return m_items; }
    [[nodiscard]] QWidget* emptyView() const { return m_empty; }
    [[nodiscard]] QWidget* quickActions() const { return m_quick; }
    // The selected index rule: -1 without lines, else the selected item's line, else the last.
    [[nodiscard]] static int selectedIndexOf(const std::vector<PosCartLineEntity>& lines, std::optional<int> selectedItem);

protected:
    void changeEvent(QEvent* e) override;

private:
    void rebuild();
    std::shared_ptr<PosScreensEnvironment> m_env;
    bool m_narrow;
    std::function<void(AppRoute)> m_go;
    QWidget* m_body = nullptr;
    ScannerItemsView* m_items = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_quick = nullptr;
    QString m_builtFor;
};

} // namespace tavrin::pos::scanner
