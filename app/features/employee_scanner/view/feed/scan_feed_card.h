#pragma once

#include "features/employee_scanner/view/cards/scan_card_parts.h"
#include "features/employee_scanner/view/cards/scan_card_services.h"
#include "features/employee_scanner/view/state/employee_scanner_state.h"

#include <functional>
#include <memory>

namespace tavrin::ui {
class Tween;
}

namespace tavrin::employee_scanner {

class ScanEntryBody;

// Shows its one child at its full height, cut to a share of that height: a card's body opens and
// closes by this share.
class ScanRevealBox final : public QWidget {
    Q_OBJECT
public:
    explicit ScanRevealBox(QWidget* child, QWidget* parent = nullptr);
    void setReveal(double share);
    [[nodiscard]] double reveal() const { return m_reveal; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    [[nodiscard]] int childHeight(int width) const;
    QWidget* m_child;
    double m_reveal = 1;
};

// The chevron of a success card: down when closed, half a turn round when open.
class ScanChevron final : public QWidget {
    Q_OBJECT
public:
    explicit ScanChevron(QWidget* parent = nullptr);
    // 0 closed, 1 open.
    void setTurn(double turn);
    [[nodiscard]] double turn() const { return m_turn; }
    [[nodiscard]] QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_turn = 0;
};

// A resolved scan in the feed: its badges and title as a header that opens and closes the card,
// the body with the scan time when open. A result under 1.6 s old when its card is made slides
// in and starts with a success-coloured border that fades over 1.6 s. Bound to another item it
// is that item's card, made anew; bound to its own item again it follows the change in place.
class ScanFeedCard final : public ScanCardSurface {
    Q_OBJECT
public:
    static constexpr qint64 kFreshMs = 1600;
    static constexpr int kEntranceDistance = 20;
    static constexpr int kTurnMs = 200;
    static constexpr int kHeightMs = 300;

    explicit ScanFeedCard(std::shared_ptr<const ScanCardServices> services, QWidget* parent = nullptr);
    void bind(const ScanFeedSuccess& item, bool expanded, std::function<void()> onTap);

    [[nodiscard]] qint64 itemId() const { return m_id; }
    [[nodiscard]] bool expanded() const { return m_expanded; }
    [[nodiscard]] bool fresh() const { return m_fresh; }
    [[nodiscard]] QWidget* header() const { return m_header; }
    [[nodiscard]] ScanText* title() const { return m_title; }
    [[nodiscard]] ScanBadgeView* badge() const { return m_badge; }
    [[nodiscard]] ScanBadgeView* status() const { return m_status; }
    [[nodiscard]] ScanChevron* chevron() const { return m_chevron; }
    [[nodiscard]] ScanRevealBox* bodyBox() const { return m_reveal; }
    [[nodiscard]] ScanEntryBody* body() const { return m_body; }
    [[nodiscard]] ScanEntrance* entrance() const { return m_entrance; }
    [[nodiscard]] QColor typeTint() const;
    // The header's tap, as a person's click does it.
    void tapHeader();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void bindBody();
    std::shared_ptr<const ScanCardServices> m_services;
    qint64 m_id = -1;
    std::optional<ScanFeedSuccess> m_item;
    bool m_expanded = false;
    bool m_fresh = false;
    std::function<void()> m_onTap;
    QWidget* m_header = nullptr;
    ScanBadgeView* m_badge = nullptr;
    ScanBadgeView* m_status = nullptr;
    QWidget* m_badges = nullptr;
    ScanText* m_title = nullptr;
    ScanChevron* m_chevron = nullptr;
    ScanEntryBody* m_body = nullptr;
    ScanRevealBox* m_reveal = nullptr;
    ScanEntrance* m_entrance = nullptr;
    ScanFade* m_highlightFade = nullptr;
    ui::Tween* m_turn = nullptr;
    ui::Tween* m_height = nullptr;
    double m_turnFrom = 0, m_turnTo = 0;
    double m_heightFrom = 0, m_heightTo = 0;
};

} // namespace tavrin::employee_scanner
