#pragma once

#include "core/utils/layout/wrap_layout.h"
#include "features/orders/domain/entities/order_entities.h"
#include "features/orders/support/order_chip_styles.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>



namespace tavrin::orders {

class OrderChip;

using OrderWrapLayout = ui::WrapLayout;

// One order or sub-order in an order list: the dense desktop form (which can look selected) or
// the touch form. Without a fixed form it follows the window: compact below 920.
class OrderCard : public QWidget {
    Q_OBJECT
public:
    OrderCard(OrderPtr order, std::function<void()> onTap, bool selected, std::optional<bool> compact = std::nullopt,
              QWidget* parent = nullptr);
    ~OrderCard() override;

    [[nodiscard]] const OrderPtr& order() const { return m_order; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    // Only the frame shows the selection: the card stays as it is built.
    void setSelected(bool selected)
    {
        if (selected == m_selected)
            return;
        m_selected = selected;
        update();
    }
    // The form on screen now.
    [[nodiscard]] bool showsCompact() const { return m_shownCompact; }
    [[nodiscard]] QWidget* form() const { return m_form; }
    // The chips of the form on screen, in reading order.
    [[nodiscard]] QList<OrderChip*> chips() const;
    // The live flag's text (desktop form), none in the compact form.
    [[nodiscard]] std::optional<QString> flagText() const;
    [[nodiscard]] QLabel* totalLabel() const { return m_total; }
    [[nodiscard]] QWidget* viewDetailsLink() const { return m_viewDetails; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void rebuild();
    // The card's column and its first row (the order's tile, its reference and date).
    std::pair<QVBoxLayout*, QHBoxLayout*> startForm(const FormatContext& ctx, bool compact);
    void buildDesktop();
    void buildCompact();
    void refreshFlag();
    [[nodiscard]] bool wantsCompact() const;

    OrderPtr m_order;
    std::function<void()> m_onTap;
    bool m_selected;
    std::optional<bool> m_compact;
    bool m_shownCompact = false;
    QPointer<QWidget> m_form;
    QPointer<QLabel> m_flag;
    QPointer<QWidget> m_flagChip;
    QPointer<QLabel> m_total;
    QPointer<QWidget> m_viewDetails;
    QPointer<QWidget> m_watchedWindow;
    int m_tickerId = 0;
    OrderFlagTicker* m_ticker = nullptr;
    QPointer<QObject> m_builtEnv;
    bool m_rebuilding = false;
};

} // namespace tavrin::orders
