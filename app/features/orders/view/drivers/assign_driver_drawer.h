#pragma once

#include "features/orders/view/actions/order_actions.h"
#include "features/orders/view/state/orders_state.h"

#include <QAbstractButton>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QStackedLayout;
class QLabel;

namespace tavrin::ui {
class AppActionButton;
class AppSearchBar;
} // namespace tavrin::ui

namespace tavrin::orders {

// One driver of the grid: name, id and phone; a primary border when chosen.
class DriverCard : public QAbstractButton {
    Q_OBJECT
public:
    DriverCard(const DriverEntity& driver, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] const DriverEntity& driver() const { return m_driver; }
    [[nodiscard]] bool isSelectedCard() const { return m_selected; }
    [[nodiscard]] QString phoneText() const;
    [[nodiscard]] QSize sizeHint() const override { return {220, 88}; }
    // The id and phone chips, and where each one's text goes.
    struct Chips {
        QRectF id, phone, idText, phoneText;
    };
    [[nodiscard]] Chips chips() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] QRectF innerRect() const;
    [[nodiscard]] QString idText() const;
    DriverEntity m_driver;
    bool m_selected;
};

// Lays the cards out in equal cells: 2 columns of width / height 2.2 from a 640 wide window,
// else 1 column of 4.
class DriverGrid : public QWidget {
    Q_OBJECT
public:
    explicit DriverGrid(QWidget* parent = nullptr) : QWidget(parent) {}
    void setCards(QList<DriverCard*> cards);
    void setShape(int columns, double ratio);
    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] double ratio() const { return m_ratio; }
    [[nodiscard]] const QList<DriverCard*>& cards() const { return m_cards; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;
    [[nodiscard]] QSize sizeHint() const override { return {480, heightForWidth(480)}; }

protected:
    void resizeEvent(QResizeEvent*) override { relayout(); }

private:
    void relayout();
    QList<DriverCard*> m_cards;
    int m_columns = 2;
    double m_ratio = 2.2;
};

// The body of the assign-driver sheet: search, the drivers of the location, "Assign". It keeps
// only its own search text and the chosen driver; everything else comes in with setDrivers.
class AssignDriverDrawer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchDebounceMs = 400;
    static constexpr int kLoadAheadPx = 240;

    struct Callbacks {
        std::function<void(const DriverEntity&)> onAssign;
        std::function<void(const QString&)> onSearch;
        std::function<void()> onLoadMore;
        std::function<void()> onRetry;
    };
    AssignDriverDrawer(Callbacks callbacks, DriversSection drivers, bool compact, TimerFactory* timers = nullptr,
                       QWidget* parent = nullptr);

    void setDrivers(const DriversSection& drivers);
    [[nodiscard]] const DriversSection& drivers() const { return m_drivers; }
    [[nodiscard]] const std::optional<DriverEntity>& selected() const { return m_selected; }
    void select(const DriverEntity& driver);

    // What the body shows: "skeleton", "error", "empty" or "grid".
    [[nodiscard]] QString bodyState() const { return m_bodyState; }
    [[nodiscard]] ui::AppSearchBar* searchBar() const { return m_search; }
    [[nodiscard]] ui::AppActionButton* assignButton() const { return m_assign; }
    [[nodiscard]] QAbstractButton* retryButton() const { return m_retry; }
    [[nodiscard]] DriverGrid* grid() const { return m_grid; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    [[nodiscard]] int skeletonColumns() const { return 2; }
    [[nodiscard]] bool loadingMoreShown() const;

protected:
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* e) override;

private:
    void rebuildBody();
    void updateShape();
    void syncAssign();
    void onScrolled();

    Callbacks m_cb;
    DriversSection m_drivers;
    bool m_compact;
    std::optional<DriverEntity> m_selected;
    QString m_bodyState;
    ui::AppSearchBar* m_search = nullptr;
    ui::AppActionButton* m_assign = nullptr;
    QStackedLayout* m_body = nullptr;
    QWidget* m_skeleton = nullptr;
    QWidget* m_error = nullptr;
    QAbstractButton* m_retry = nullptr;
    QLabel* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    DriverGrid* m_grid = nullptr;
    QWidget* m_moreSpinner = nullptr;
};

// The small "Edit" link beside a sub-order's driver; nothing for a main order or a status that
// cannot take a driver.
class AssignDriverAction : public QWidget {
    Q_OBJECT
public:
    AssignDriverAction(OrderActionsEnv env, OrderPtr order, QWidget* parent = nullptr);
    [[nodiscard]] static bool isAvailableFor(const OrderEntity& order);
    [[nodiscard]] QWidget* link() const { return m_link; }

private:
    OrderActionsEnv m_env;
    OrderPtr m_order;
    QWidget* m_link = nullptr;
};

} // namespace tavrin::orders
