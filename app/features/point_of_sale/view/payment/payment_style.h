#pragma once

#include "features/point_of_sale/view/till/till_style.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <optional>

class QPainter;

namespace tavrin::pos::payment {

using till::money;
using till::tx;

// The status tones of the payment screens.
inline const QColor kSuccess{0x2E, 0x7D, 0x32};
inline const QColor kInfo{0x1E, 0x88, 0xE5};
inline const QColor kIndigo{0x3F, 0x51, 0xB5};
inline const QColor kAmberTone{0xF5, 0x9E, 0x0B};
inline const QColor kOrangeTone{0xEF, 0x6C, 0x00};

// The glyphs of the payment screens: the till's own and the few it lacks.
enum class PayIcon { card, cash, check, cross, warning, refresh, back, lock, bag, plus, print, invoice, mail, chat };
void paintPayIcon(QPainter& p, PayIcon icon, const QRectF& box, const QColor& color);

// The currency after an amount in running text, where the kit's symbol cannot be drawn.
[[nodiscard]] QString currencyText(const QWidget* w);

[[nodiscard]] QLabel* textLabel(QWidget* parent, const QString& text, double px, int weight, const QColor& color,
                                bool wrap = false);
// A filled button with an optional glyph before its text; `loading` puts a spinner in the glyph's place.
class ActionButton : public QPushButton {
    Q_OBJECT
public:
    enum class Kind { filled, outlined };
    ActionButton(const QString& text, Kind kind, QColor tone, std::optional<PayIcon> icon, int height,
                 QWidget* parent = nullptr);
    void setLoading(bool loading);
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Kind m_kind;
    QColor m_tone;
    std::optional<PayIcon> m_icon;
    bool m_loading = false;
    int m_height;
};

// A round tinted badge with one glyph, the head of every step view and dialog.
class IconBadge : public QWidget {
    Q_OBJECT
public:
    IconBadge(PayIcon icon, QColor tone, int size, bool filled = false, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    PayIcon m_icon;
    QColor m_tone;
    int m_size;
    bool m_filled;
};

// "Card" is a card tender; anything else is collected as cash.
[[nodiscard]] inline bool isCardMethod(const QString& method) { return method == QStringLiteral("Card"); }

} // namespace tavrin::pos::payment
