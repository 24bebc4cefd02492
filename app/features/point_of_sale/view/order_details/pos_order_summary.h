#pragma once

#include "features/point_of_sale/domain/entities/cart_entities.h"
#include "features/point_of_sale/domain/entities/pos_order_entities.h"
#include "features/point_of_sale/view/sheet/pos_modal_sheet.h"

#include <QWidget>

#include <functional>
#include <vector>

class QMenu;

namespace tavrin {
class TimerFactory;
}

namespace tavrin::ui {
class AppPlutoGrid;
}

namespace tavrin::pos::order_details {

// One line of a card: an icon and a text, or an amount with the currency symbol.
class PosInfoLine : public QWidget {
    Q_OBJECT
public:
    PosInfoLine(sheet::SheetIcon icon, bool isPrice, const QString& text, std::optional<QColor> iconColor = {},
                QWidget* parent = nullptr);
    [[nodiscard]] const QString& text() const { return m_text; }

private:
    QString m_text;
};

// A titled card of lines with an optional action at the end of its title row.
class PosMetricCard : public QWidget {
    Q_OBJECT
public:
    PosMetricCard(const QString& title, QList<QWidget*> children, QWidget* action = nullptr, QWidget* parent = nullptr);
    [[nodiscard]] QList<PosInfoLine*> lines() const { return findChildren<PosInfoLine*>(); }

protected:
    void paintEvent(QPaintEvent*) override;
};

// The top of the order details page: the receipt actions and the customer, order and payment cards.
class PosOrderSummarySection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        PosOrderEntity order;
        int itemsCount = 0;
        std::vector<TenderEntity> tenders;
        std::function<void()> onViewTenders;
        std::function<void()> onPrintReceipt;
        TimerFactory* timers = nullptr;
    };
    explicit PosOrderSummarySection(Params p, QWidget* parent = nullptr);
    [[nodiscard]] QList<PosMetricCard*> cards() const { return m_cards; }
    [[nodiscard]] bool cardsSideBySide() const { return m_sideBySide; }
    [[nodiscard]] QMenu* actionsMenu() const { return m_menu; }
    [[nodiscard]] QWidget* menuButton() const { return m_menuButton; }
    [[nodiscard]] QWidget* viewDetailsLink() const { return m_link; }

    [[nodiscard]] static QString localizedOrderStatus(const QWidget* w, const QString& status);
    [[nodiscard]] static QString uniqueMethods(const QWidget* w, const PosOrderEntity& order, const std::vector<TenderEntity>& tenders);

private:
    Params m_p;
    QList<PosMetricCard*> m_cards;
    bool m_sideBySide = false;
    QMenu* m_menu = nullptr;
    QWidget* m_menuButton = nullptr;
    QWidget* m_link = nullptr;
};

// An order's lines in the till's grid with the sums of quantity, discount, tax and total.
class PosOrderItemsTable : public QWidget {
    Q_OBJECT
public:
    explicit PosOrderItemsTable(std::vector<PosOrderDetailsEntity> items, QWidget* parent = nullptr);
    [[nodiscard]] ui::AppPlutoGrid* grid() const { return m_grid; }
    [[nodiscard]] QWidget* emptyLabel() const { return m_empty; }
    // The footer text under a column for the rows the grid shows.
    [[nodiscard]] QString footer(const QString& field) const;
    [[nodiscard]] static double moneyValue(const QVariant& v);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    std::function<void()> m_place;
    ui::AppPlutoGrid* m_grid = nullptr;
    QWidget* m_empty = nullptr;
};

} // namespace tavrin::pos::order_details
