#pragma once

#include "features/point_of_sale/domain/entities/cart_entities.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;

namespace tavrin::ui {
class Tween;
} // namespace tavrin::ui

namespace tavrin::pos::payment {

// One tender row of the payment pane: method, amount, the card's status and its one action
// (remove, a spinner while the terminal works, a lock once approved).
class TenderTile : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString method;
        double amount = 0;
        std::function<void()> onRemove;
        std::function<void()> onTap;
        bool selected = false;
        TenderStatus status = TenderStatus::idle;
        std::optional<QString> cardScheme;
        int height = 60;
        bool compact = false;
    };
    static constexpr int kChangeMs = 200;
    explicit TenderTile(Config config, QWidget* parent = nullptr);

    // What the tile's frame looks like at rest; changes of it ease over 200 ms.
    struct Frame {
        QColor background;
        QColor border;
        double borderWidth = 0.7;
        int height = 60;
        // The inner spacing: padding at the start and end, the gap between the pieces.
        int padStart = 16;
        int padEnd = 12;
        int gap = 10;
        bool operator==(const Frame&) const = default;
    };
    [[nodiscard]] Frame frame() const;
    // The frame drawn now.
    [[nodiscard]] Frame shownFrame() const;
    // Eases from `from` into this tile's frame; `since` (a time of the kit clock) carries on a
    // change a previous tile of the same tender began.
    void animateFrom(const Frame& from, std::optional<qint64> since = std::nullopt);
    [[nodiscard]] ui::Tween* change() const { return m_change; }

    enum class Action { remove, spinner, lock };
    [[nodiscard]] Action action() const;
    [[nodiscard]] bool isCard() const;
    [[nodiscard]] QColor tileColor() const;
    [[nodiscard]] QColor borderColor() const;
    [[nodiscard]] double borderWidth() const { return m_config.selected ? 1.3 : 0.7; }
    // The status words the tile shows (empty for none).
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QAbstractButton* removeButton() const { return m_remove; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void applyFrame();

    Config m_config;
    QAbstractButton* m_remove = nullptr;
    std::optional<Frame> m_from;
    ui::Tween* m_change;
};

// The read-only sheet of a stored order's tenders with their status and approval code; returns its body.
QWidget* showTenderDetailsModal(QWidget* context, const std::vector<TenderEntity>& tenders);
// The sheet's body.
[[nodiscard]] QWidget* tendersContent(QWidget* context, const std::vector<TenderEntity>& tenders);

} // namespace tavrin::pos::payment
