#pragma once

#include "features/delivery/view/state/orders_delivery_state.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QGraphicsOpacityEffect;

namespace tavrin::ui {
class AppActionButton;
class GradientProgressBar;
} // namespace tavrin::ui

namespace tavrin::delivery {

// The collection figures of the driver's cash: none below 0; the percent is whole, 0 for no total.
struct WalletFigures {
    double collected = 0.0;
    double total = 0.0;
    double remaining = 0.0;
    int percent = 0;
    // The bar never takes more than a full bar.
    [[nodiscard]] int barPercent() const { return std::clamp(percent, 0, 100); }
    bool operator==(const WalletFigures&) const = default;
};
[[nodiscard]] WalletFigures walletFigures(const WalletBalance& balance);

// A plain text label of that pixel size and weight, in the look's text colour.
[[nodiscard]] QLabel* walletText(const QString& text, int px, int weight, QWidget* parent);

// Holds a label's text at its start side: digits alone would otherwise read left to right.
void keepAtStart(QLabel* label);

// 150 → "150.00".
[[nodiscard]] QString twoDecimals(double amount);
// The number's shortest text, a whole amount with one decimal: 150 → "150.0", 150.25 → "150.25".
[[nodiscard]] QString shortestAmount(double amount);

// Transfer credit in teal, transfers out in deep orange, each readable on the look's surface.
[[nodiscard]] QColor walletTeal(const QWidget* w);
[[nodiscard]] QColor walletDeepOrange(const QWidget* w);

// The placeholder of a figure still loading: a third of the window wide, at the left.
class WalletShimmerLine : public QWidget {
    Q_OBJECT
public:
    explicit WalletShimmerLine(QWidget* parent = nullptr);
};

// A figure with its label; a shimmer line while its value is absent.
class WalletAmountTile : public QWidget {
    Q_OBJECT
public:
    WalletAmountTile(const QString& label, std::optional<QString> value, QColor valueColor, QWidget* parent = nullptr);
    [[nodiscard]] QString value() const;
    [[nodiscard]] bool loading() const { return m_value == nullptr; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* m_value = nullptr;
};

// The balance followed by the riyal symbol, or a shimmer line while the wallet loads.
[[nodiscard]] QWidget* walletBalanceLine(const WalletSection& wallet, int px, QWidget* parent);

// The compact wallet page's collapsing header: the balance, the Card and Cash tiles with
// "Transfer" (folding away as the list scrolls), and the history's label.
class WalletHeader : public QWidget {
    Q_OBJECT
public:
    WalletHeader(const WalletSection& wallet, int screenHeight, std::function<void()> onTransfer, QWidget* parent = nullptr);
    [[nodiscard]] int maxExtent() const;
    [[nodiscard]] int minExtent() const;
    // Folds the extras block by `offset` pixels of scrolling.
    void setShrinkOffset(int offset);
    [[nodiscard]] double shrink() const { return m_t; }
    [[nodiscard]] ui::AppActionButton* transferButton() const { return m_transfer; }
    [[nodiscard]] QList<WalletAmountTile*> tiles() const { return m_tiles; }

private:
    int m_balanceH;
    int m_extrasH;
    int m_labelH;
    double m_t = 0.0;
    QWidget* m_extras = nullptr;
    QGraphicsOpacityEffect* m_fade = nullptr;
    ui::AppActionButton* m_transfer = nullptr;
    QList<WalletAmountTile*> m_tiles;
};

// The wide wallet page's cards: the balance with Card and Cash, and the collection tracker.
[[nodiscard]] QWidget* walletBalanceCard(const WalletSection& wallet, QWidget* parent);
class WalletTrackerCard : public QWidget {
    Q_OBJECT
public:
    WalletTrackerCard(const WalletFigures& figures, QWidget* parent = nullptr);
    [[nodiscard]] QStringList texts() const;
    [[nodiscard]] int barPercent() const { return m_percent; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<QLabel*> m_texts;
    int m_percent = 0;
};

} // namespace tavrin::delivery
