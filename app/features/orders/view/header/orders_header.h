#pragma once

#include "features/orders/view/state/orders_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;

namespace tavrin::ui {
class AppCountBadge;
class AppSegmentedIconToggle;
class AppFilterChip;
} // namespace tavrin::ui

namespace tavrin::orders {

class OrdersBloc;

// The dataset's name as the toggles show it.
[[nodiscard]] QString orderDatasetLabel(OrderDataset d, bool arabic);
// A compact status chip's text: the label, a colon and the tab's count (0 when the key is missing).
[[nodiscard]] QString compactBadgeText(const QString& label, const TabCounts& counts, const QString& key);
// The tabs a dataset shows: the loaded configuration's, else the built-in ones.
[[nodiscard]] QList<OrderTabDef> orderTabsOf(const OrdersState& s, OrderDataset d);
// The tab strips show placeholders only while the first configuration is on its way.
[[nodiscard]] bool tabsAwaitConfig(const OrdersState& s);

// One tappable dataset or status choice: a label, an optional count badge, underlined or raised
// while selected. The selected one does nothing when tapped.
class OrdersHeaderTab : public QWidget {
    Q_OBJECT
public:
    enum class Look { raised, underlined };
    OrdersHeaderTab(const QString& label, std::optional<qint64> count, bool selected, Look look,
                    std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QString label() const;
    [[nodiscard]] std::optional<qint64> count() const { return m_count; }
    // A live count changes the badge's number in place.
    void setCount(std::optional<qint64> count);
    [[nodiscard]] QColor labelColor() const;
    void tap();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QHBoxLayout* m_row = nullptr;
    QLabel* m_label = nullptr;
    QPointer<ui::AppCountBadge> m_badge;
    std::optional<qint64> m_count;
    bool m_selected;
    Look m_look;
    std::function<void()> m_onTap;
};

// Rebuilds its content when `changed` says two states differ in what it is made of; any other
// state only refreshes what is on screen (a count), so a stream of live counts builds nothing.
class OrdersStateView : public QWidget {
    Q_OBJECT
public:
    using Changed = std::function<bool(const OrdersState& before, const OrdersState& now)>;
    OrdersStateView(std::shared_ptr<OrdersBloc> bloc, Changed changed, QWidget* parent = nullptr);
    [[nodiscard]] int builds() const { return m_builds; }

protected:
    [[nodiscard]] const std::shared_ptr<OrdersBloc>& bloc() const { return m_bloc; }
    // The content for the state; the previous one is deleted first.
    virtual QWidget* build(const OrdersState& s) = 0;
    // Brings the built content up to a state it was not rebuilt for.
    virtual void refresh(const OrdersState&) {}
    // Call at the end of the subclass constructor.
    void start();

private:
    void rebuild();
    std::shared_ptr<OrdersBloc> m_bloc;
    Changed m_changed;
    OrdersState m_shown;
    QPointer<QWidget> m_content;
    int m_builds = 0;
};

// Wide title bar: all, orders, sub-orders with their counts; sends SelectDataset.
class OrdersDatasetToggle : public OrdersStateView {
    Q_OBJECT
public:
    explicit OrdersDatasetToggle(std::shared_ptr<OrdersBloc> bloc, QWidget* parent = nullptr);
    [[nodiscard]] OrdersHeaderTab* segment(OrderDataset d) const;

protected:
    QWidget* build(const OrdersState& s) override;
    void refresh(const OrdersState& s) override;
};

// Wide title bar: cards, table, kitchen as icons; sends SetView.
class OrdersViewToggle : public OrdersStateView {
    Q_OBJECT
public:
    explicit OrdersViewToggle(std::shared_ptr<OrdersBloc> bloc, QWidget* parent = nullptr);
    [[nodiscard]] ui::AppSegmentedIconToggle* toggle() const { return m_toggle; }

protected:
    QWidget* build(const OrdersState& s) override;

private:
    ui::AppSegmentedIconToggle* m_toggle = nullptr;
};

// Wide status tabs without counts; 8 placeholder boxes before the first configuration.
class OrdersStatusTabs : public OrdersStateView {
    Q_OBJECT
public:
    explicit OrdersStatusTabs(std::shared_ptr<OrdersBloc> bloc, QWidget* parent = nullptr);
    [[nodiscard]] QList<OrdersHeaderTab*> tabs() const;
    [[nodiscard]] int skeletonCount() const;

protected:
    QWidget* build(const OrdersState& s) override;
    void paintEvent(QPaintEvent*) override;
};

// Compact dataset tabs sharing the width 4 : 5 : 5; sends SelectDataset.
class OrdersCompactDatasetTabs : public OrdersStateView {
    Q_OBJECT
public:
    explicit OrdersCompactDatasetTabs(std::shared_ptr<OrdersBloc> bloc, QWidget* parent = nullptr);
    [[nodiscard]] OrdersHeaderTab* tab(OrderDataset d) const;

protected:
    QWidget* build(const OrdersState& s) override;
    void refresh(const OrdersState& s) override;
};

// Compact status chips "Label:count"; 5 placeholder pills before the first configuration.
class OrdersCompactStatusBadges : public OrdersStateView {
    Q_OBJECT
public:
    explicit OrdersCompactStatusBadges(std::shared_ptr<OrdersBloc> bloc, QWidget* parent = nullptr);
    [[nodiscard]] QList<ui::AppFilterChip*> chips() const;
    [[nodiscard]] int skeletonCount() const;

protected:
    QWidget* build(const OrdersState& s) override;
    void refresh(const OrdersState& s) override;
};

} // namespace tavrin::orders
