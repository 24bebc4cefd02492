#pragma once

#include "core/utils/layout/color_scheme.h"
#include "features/delivery/domain/entities/delivery_entities.h"
#include "features/delivery/view/detail/delivery_detail_pane.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavrin::ui {
class AppActionButton;
}

namespace tavrin::delivery {

// Whether the screen around `w` reads in Arabic, and its theme's colours.
[[nodiscard]] bool showsArabic(const QWidget* w);
[[nodiscard]] const ui::ColorScheme& viewScheme(const QWidget* w);

// A rounded box drawn in the theme's colours of its tone: an outline, or a tinted fill.
class OutlinedBox : public QFrame {
    Q_OBJECT
public:
    enum class Tone { bare, outline, primaryOutline, success, warning, info };
    explicit OutlinedBox(Tone tone = Tone::outline, QWidget* parent = nullptr);
    void setTone(Tone tone);
    [[nodiscard]] Tone tone() const { return m_tone; }
    // The colour texts on this box take.
    [[nodiscard]] QColor ink() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Tone m_tone;
};

// "Cash" for "cash", "Card" for "credit", the text itself for any other method.
[[nodiscard]] QString paymentMethodLabel(const QString& method, bool arabic);
// Day/month HH:MM of the local time, without leading zeros on the date: "5/1 14:05".
[[nodiscard]] QString shortPaidTime(const QDateTime& t);

// A list of the items that takes the height of its rows: name, SKU and quantity.
class ItemsList : public QWidget {
    Q_OBJECT
public:
    explicit ItemsList(const QList<Item>& items, QWidget* parent = nullptr);
    [[nodiscard]] int rows() const { return m_rows; }

private:
    int m_rows = 0;
};

// The customer's name and number with a messaging and a call button.
class CustomerContactCard : public OutlinedBox {
    Q_OBJECT
public:
    CustomerContactCard(const QString& name, const QString& phone, bool bordered, bool onSite, ContactServices services,
                        QWidget* parent = nullptr);
    void call();
    void message();
    [[nodiscard]] QWidget* messageButton() const { return m_message; }
    [[nodiscard]] QWidget* callButton() const { return m_call; }

private:
    QString m_phone;
    bool m_onSite;
    ContactServices m_services;
    QWidget* m_message = nullptr;
    QWidget* m_call = nullptr;
};

// The order's payment: paid with its method, time and records, or the amount to collect.
// Nothing at all for an order without a payment block.
class OrderPaymentCard : public OutlinedBox {
    Q_OBJECT
public:
    OrderPaymentCard(const Order& order, bool spacious, std::function<void()> onCollect, QWidget* parent = nullptr);
    [[nodiscard]] QString summary() const { return m_summary; }
    [[nodiscard]] QStringList recordLines() const { return m_records; }
    [[nodiscard]] QString hint() const { return m_hint; }
    [[nodiscard]] ui::AppActionButton* collectButton() const { return m_collect; }

private:
    QString m_summary;
    QStringList m_records;
    QString m_hint;
    ui::AppActionButton* m_collect = nullptr;
};

// One sub-order with its status, route, items and the driver's next step for it.
class SubOrderActionCard : public OutlinedBox {
    Q_OBJECT
public:
    SubOrderActionCard(const SubOrder& sub, std::function<void()> onScan, std::function<void()> onComplete, bool busy,
                       QWidget* parent = nullptr);
    // The hint or the button's label at the card's foot.
    [[nodiscard]] QString actionText() const { return m_actionText; }
    [[nodiscard]] ui::AppActionButton* actionButton() const { return m_button; }
    [[nodiscard]] bool itemsExpanded() const { return m_expanded; }
    // How far the items are opened and the arrow turned: 0 closed, 1 open; in between while the
    // change runs.
    [[nodiscard]] double itemsOpening() const { return m_opening; }
    static constexpr int kItemsToggleMs = 200;
    void toggleItems();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    SubOrder m_sub;
    QString m_actionText;
    ui::AppActionButton* m_button = nullptr;
    QPointer<ItemsList> m_items;
    QWidget* m_arrow = nullptr;
    bool m_expanded = false;
    double m_opening = 0;
};

// The details page's foot: complete, pick up or wait, and for an order the issue link.
class OrderDeliveryActionBar : public QWidget {
    Q_OBJECT
public:
    OrderDeliveryActionBar(std::optional<Order> order, std::optional<SubOrder> sub, bool notifyPending,
                           DetailPaneOverlays overlays, QWidget* parent = nullptr);
    [[nodiscard]] ui::AppActionButton* button() const { return m_button; }
    [[nodiscard]] QWidget* reportLink() const { return m_report; }
    void press();

private:
    std::optional<Order> m_order;
    std::optional<SubOrder> m_sub;
    bool m_mustNotify = false;
    DetailPaneOverlays m_overlays;
    ui::AppActionButton* m_button = nullptr;
    QWidget* m_report = nullptr;
};

} // namespace tavrin::delivery
