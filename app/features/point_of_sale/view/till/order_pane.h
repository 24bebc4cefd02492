#pragma once

#include "features/point_of_sale/domain/entities/cart_entities.h"
#include "features/point_of_sale/domain/entities/keypad_key.h"
#include "features/point_of_sale/view/till/till_environment.h"

#include <QWidget>

#include <map>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavrin::pos::till {

class PosKeypad;

// One cart line of the order pane.
class OrderLineTile : public QWidget {
    Q_OBJECT
public:
    OrderLineTile(const PosCartLineEntity& line, bool selected, bool removable, std::function<void()> onTap,
                  std::function<void()> onRemove, QWidget* parent = nullptr);
    [[nodiscard]] int itemId() const { return m_itemId; }
    [[nodiscard]] bool selected() const { return m_selected; }
    [[nodiscard]] QAbstractButton* removeButton() const { return m_remove; }
    [[nodiscard]] QStringList texts() const; // every text shown, in reading order

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int m_itemId;
    bool m_selected;
    std::function<void()> m_onTap;
    QAbstractButton* m_remove = nullptr;
};

// The cart of the active order tab: its lines, keypad editing of quantity, unit price and
// discount, the totals and the customer, and "Continue" to payment. All data comes from the
// cart container; the pane sends an event for every change.
class OrderPane : public QWidget {
    Q_OBJECT
public:
    OrderPane(std::shared_ptr<TillEnvironment> env, bool inDrawer, QWidget* parent = nullptr);
    // The selected line scrolls to a tenth of the list's height over this time.
    static constexpr int kLineScrollMs = 220;

    [[nodiscard]] bool inDrawer() const { return m_inDrawer; }
    [[nodiscard]] PosKeypad* keypad() const { return m_keypad; }
    [[nodiscard]] QPushButton* continueButton() const { return m_continue; }
    [[nodiscard]] std::vector<OrderLineTile*> tiles() const;
    [[nodiscard]] QScrollArea* linesScroll() const { return m_scroll; }
    [[nodiscard]] QString titleText() const;    // empty in the drawer
    [[nodiscard]] QString customerText() const; // empty in the drawer
    [[nodiscard]] bool totalsShown() const;
    [[nodiscard]] bool lockBannerShown() const;
    [[nodiscard]] bool discountRowShown() const;
    [[nodiscard]] QString modeText() const;   // the active field's chip, empty without lines
    [[nodiscard]] QString bufferText() const; // the buffer or "—"
    void tapKey(const KeypadKey& key) { onKeyTap(key); }

private:
    void rebuild();
    void onKeyTap(const KeypadKey& key);
    void focusSelectedLine(int itemId, int position);

    std::shared_ptr<TillEnvironment> m_env;
    bool m_inDrawer;
    QWidget* m_header = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_customer = nullptr;
    QWidget* m_lock = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_lines = nullptr;
    QWidget* m_totals = nullptr;
    QVBoxLayout* m_totalsLayout = nullptr;
    QWidget* m_modeRow = nullptr;
    QLabel* m_modeChip = nullptr;
    QLabel* m_buffer = nullptr;
    PosKeypad* m_keypad = nullptr;
    QPushButton* m_continue = nullptr;
    bool m_discountRow = false;
    std::optional<std::pair<int, int>> m_lastFocus;
};

} // namespace tavrin::pos::till
