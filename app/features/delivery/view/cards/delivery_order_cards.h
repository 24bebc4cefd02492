#pragma once

#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/elided_text.h"
#include "core/utils/widgets/kit_env/kit_icons.h"
#include "features/delivery/domain/entities/delivery_entities.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace tavrin {
class Clock;
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::ui {
class SarPrice;
}

namespace tavrin::delivery {

// A label of server text: shown as its characters, never as markup or a link, and standing at
// the start of its line in the screen's direction whatever the script of the text.
[[nodiscard]] QLabel* plainText(const QString& text, QWidget* parent);
// "#" and a reference as one piece, "#" first in either direction: on an Arabic screen a
// left-to-right run of its own.
[[nodiscard]] QString hashed(const QString& reference, const QWidget* on);

// The texts of a shipping block in a language ("ar" or "en").
[[nodiscard]] QString pickupName(const Shipping& s, const QString& language);
[[nodiscard]] QString dropoffName(const Shipping& s, const QString& language);
// The city, " — " and the district, both in Arabic for Arabic, else both in English.
[[nodiscard]] QString addressText(const Address& a, const QString& language);
// The pickup name, ", " and its address; the name alone with `nameOnly`.
[[nodiscard]] QString sourceText(const Shipping& s, const QString& language, bool nameOnly = false);
// The drop-off name alone (`nameOnly`), its name, ", " and address (`showName`), else its address.
[[nodiscard]] QString destText(const Shipping& s, const QString& language, bool nameOnly = false, bool showName = false);
// The shipping method's mark: a location pin for on-site delivery, else a delivery truck.
[[nodiscard]] ui::Glyph deliveryMethodGlyph(const QString& shippingMethod);

// One glyph of the kit's sets in a colour, at a size: bare, on a faint circle of its colour, or
// in white on a tile of its colour.
class DeliveryGlyph : public QLabel {
    Q_OBJECT
public:
    enum class Backing { none, circle, tile };
    DeliveryGlyph(ui::AppIcon icon, QColor color, int size, QWidget* parent = nullptr, Backing backing = Backing::none);
    DeliveryGlyph(ui::Glyph glyph, QColor color, int size, QWidget* parent = nullptr, Backing backing = Backing::none);
    // The AppIcon drawn, none for a glyph of the other set.
    [[nodiscard]] ui::AppIcon icon() const { return m_icon; }
    [[nodiscard]] QColor color() const { return m_color; }

private:
    void draw(const std::function<void(QPainter&, const QRectF&, const QColor&)>& paint, int size, Backing backing);
    ui::AppIcon m_icon = ui::AppIcon::none;
    QColor m_color;
};

// The delivery screens' cut text: lines as far apart as the font's line spacing, as wide as its
// layout makes it.
[[nodiscard]] ui::ElidedText* clippedText(const QString& text, int maxLines, QWidget* parent);

// A status as the delivery screens show it: the kit's status chip in the status colour with a
// small filled dot before its label (the caller's label, else the status's own).
class OrderStatusChip : public QWidget {
    Q_OBJECT
public:
    OrderStatusChip(const std::optional<QString>& status, const std::optional<QString>& label, bool dense, QWidget* parent = nullptr);
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QColor color() const { return m_color; }

private:
    QString m_label;
    QColor m_color;
};
// The chip of a localized status map: its "en" entry and the entry of the screen's language.
[[nodiscard]] OrderStatusChip* statusChipOf(const QJsonObject& localizedStatus, bool dense, QWidget* parent);

// Two stops side by side with a rail: a hollow dot, a line as tall as the texts, and a dot filled
// in the accent colour; beside it the from text on one line and the to text, emphasised, on at
// most `toLines` lines.
class OrderRouteLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRailWidth = 14;
    OrderRouteLine(const QString& from, const QString& to, QColor accent, int toLines, QWidget* parent = nullptr);
    void set(const QString& from, const QString& to, QColor accent);
    [[nodiscard]] QString from() const;
    [[nodiscard]] QString to() const;
    [[nodiscard]] QColor accent() const { return m_accent; }
    // The rail's two dots, in widget coordinates (the start one first).
    [[nodiscard]] QPointF startDot() const;
    [[nodiscard]] QPointF endDot() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] qreal railX() const;
    ui::ElidedText* m_from;
    ui::ElidedText* m_to;
    QColor m_accent;
};

// A vertical timeline of delivery stops, the pickup first: each stop's mark on a rail joining them,
// its name (at most 2 lines) with an optional component beside it, its address (at most 2
// lines), any further line, and its caption. Stops share the height by their parts.
struct DeliveryStop {
    ui::Glyph mark = ui::Glyph::pin;
    ui::AppIcon icon = ui::AppIcon::none; // drawn instead of `mark` when set
    QString caption;
    QString name;
    QString address;
    QString extra;
    QWidget* trailing = nullptr; // beside the name; the timeline takes it
    int share = 1;
};

class DeliveryPointsTimeline : public QWidget {
    Q_OBJECT
public:
    DeliveryPointsTimeline(QList<DeliveryStop> stops, QWidget* parent = nullptr);
    // Each stop's mark, in order, in the timeline's coordinates.
    [[nodiscard]] QList<QRect> marks() const;
    [[nodiscard]] QStringList captions() const { return m_captions; }
    [[nodiscard]] QList<DeliveryGlyph*> markGlyphs() const { return m_marks; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<DeliveryGlyph*> m_marks;
    QStringList m_captions;
};

// One bar per sub-order sharing the width, the first `done` in the primary colour, the rest faint;
// the first bar stands at the start side.
class SubOrderProgressBars : public QWidget {
    Q_OBJECT
public:
    SubOrderProgressBars(int total, int done, QWidget* parent = nullptr);
    void set(int total, int done);
    [[nodiscard]] int total() const { return m_total; }
    [[nodiscard]] int done() const { return m_done; }
    // Each bar's rectangle and whether it is filled, in order from the start side.
    [[nodiscard]] QList<std::pair<QRectF, bool>> bars() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_total;
    int m_done;
};

// A framed card of the list, drawn with a primary border while selected and a strip in its
// status colour along its start edge. A change of selection fades the border over 150 ms.
class DeliveryCardFrame : public QFrame {
    Q_OBJECT
public:
    static constexpr int kSelectionChangeMs = 150;
    // `outlined`: an unselected card keeps a faint border (a sub-order's row has none).
    explicit DeliveryCardFrame(QColor strip, bool selected, QWidget* parent = nullptr, bool outlined = true);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    void setStrip(const QColor& strip);
    // How far the border has turned to the selected look, 0 to 1.
    [[nodiscard]] double selection() const { return m_selection; }
    std::function<void()> onTap;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QColor m_strip;
    bool m_selected;
    bool m_outlined;
    double m_selection;
};

// The time-left text of a period now (none for a finished or held status).
[[nodiscard]] std::optional<QString> timeLeftFor(const Order& order, const Clock& clock, bool arabic);

// The time left until a period's end, refreshed once a second on the given timers.
class DeliveryTimeLeftPill : public QWidget {
    Q_OBJECT
public:
    DeliveryTimeLeftPill(DeliveryPeriod period, const Clock& clock, TimerFactory& timers, QWidget* parent = nullptr,
                         bool dense = false);
    ~DeliveryTimeLeftPill() override;
    [[nodiscard]] QString text() const { return m_text; }

private:
    void refresh();
    DeliveryPeriod m_period;
    const Clock& m_clock;
    std::unique_ptr<Timer> m_tick;
    QWidget* m_chip = nullptr;
    QString m_text;
    bool m_dense;
};

// A whole order's card: reference and status, customer, route, the sub-orders' progress and the
// driver's own ones, shipping method and total. Shown again for another order or a changed one
// with `bind`, on the same widgets.
class DeliveryOrderCard : public DeliveryCardFrame {
    Q_OBJECT
public:
    DeliveryOrderCard(const Clock& clock, TimerFactory& timers, QWidget* parent = nullptr);
    DeliveryOrderCard(const Order& order, bool selected, const Clock& clock, TimerFactory& timers, QWidget* parent = nullptr);
    void bind(const Order& order, bool selected);
    [[nodiscard]] const Order& order() const { return m_order; }
    [[nodiscard]] QString progressText() const { return m_progress; }
    // The pill's text now, none without a pill.
    [[nodiscard]] std::optional<QString> timeLeft() const;
    [[nodiscard]] SubOrderProgressBars* progressBars() const { return m_bars; }
    [[nodiscard]] OrderRouteLine* route() const { return m_route; }

private:
    void build();
    const Clock& m_clock;
    TimerFactory& m_timers;
    Order m_order;
    QString m_progress;
    DeliveryGlyph* m_mark = nullptr;
    QLabel* m_reference = nullptr;
    QHBoxLayout* m_head = nullptr;
    QPointer<QWidget> m_chip;
    QPointer<DeliveryTimeLeftPill> m_pill;
    QLabel* m_customer = nullptr;
    OrderRouteLine* m_route = nullptr;
    QWidget* m_subs = nullptr;
    QVBoxLayout* m_subsColumn = nullptr;
    SubOrderProgressBars* m_bars = nullptr;
    QLabel* m_progressLabel = nullptr;
    QWidget* m_mine = nullptr;
    QHBoxLayout* m_foot = nullptr;
    QPointer<QWidget> m_method;
    ui::SarPrice* m_total = nullptr;
};

// A group of sub-orders under its parent's reference, one row per sub-order.
class DeliveryGroupCard : public QFrame {
    Q_OBJECT
public:
    explicit DeliveryGroupCard(QWidget* parent = nullptr);
    DeliveryGroupCard(const SubGroup& group, std::optional<qint64> selectedSubOrderId, std::function<void()> headerAction,
                      std::function<void(const SubOrder&)> onSubOrder, QWidget* parent = nullptr);
    void bind(const SubGroup& group, std::optional<qint64> selectedSubOrderId, std::function<void()> headerAction,
              std::function<void(const SubOrder&)> onSubOrder);
    [[nodiscard]] const SubGroup& group() const { return m_group; }
    [[nodiscard]] QList<DeliveryCardFrame*> rows() const { return m_rows; }
    [[nodiscard]] QString countText() const { return m_count; }
    // Marks the row of that sub-order (none for no row).
    void setSelectedSubOrder(std::optional<qint64> id);

private:
    SubGroup m_group;
    QVBoxLayout* m_column = nullptr;
    QPointer<QWidget> m_content;
    QList<DeliveryCardFrame*> m_rows;
    QList<qint64> m_rowIds;
    QString m_count;
};

} // namespace tavrin::delivery
