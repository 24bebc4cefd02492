#pragma once

#include "core/utils/widgets/kit_env/kit_icons.h"

#include <QAbstractButton>
#include <QColor>
#include <functional>
#include <optional>

namespace tavrin::ui {

// A square icon button drawn by hand: fill, border and glyph, with a pointer-hover look.
// Used for the bars' buttons, toolbar buttons and footer chevrons.
class KitIconButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        int size = 36;
        int radius = 8;
        int iconSize = 18;
        QColor fill = Qt::transparent, hoverFill = Qt::transparent;
        QColor border = Qt::transparent, hoverBorder = Qt::transparent;
        double borderWidth = 0;
        QColor icon, hoverIcon;
        bool circle = false;
    };
    explicit KitIconButton(Glyph glyph, QWidget* parent = nullptr);

    void setGlyph(Glyph g);
    [[nodiscard]] Glyph glyph() const { return m_glyph; }
    void setLook(const Look& look);
    [[nodiscard]] const Look& look() const { return m_look; }
    // Text drawn under the glyph (the language button's "EN" / "AR").
    void setCaption(const QString& caption);
    [[nodiscard]] bool hovered() const { return m_hover; }
    // A custom painter for the inside (the notification tab's badge sits outside via overlay).
    void setBadge(std::optional<QString> badge) { m_badge = std::move(badge); update(); }

    [[nodiscard]] QSize sizeHint() const override { return {m_look.size, m_look.size}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    Glyph m_glyph;
    Look m_look;
    QString m_caption;
    std::optional<QString> m_badge;
    bool m_hover = false;
};

// A rounded pill with an optional glyph and a label, filled or outlined.
class KitPillButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        QColor fill = Qt::transparent, border = Qt::transparent, text, hoverFill = Qt::transparent;
        double borderWidth = 1.5;
        int radius = 999; // fully rounded
        int height = 0;   // 0: from the font
        int padX = 10, padY = 4;
        QFont font;
        std::optional<Glyph> glyph;
        int iconSize = 14;
        int gap = 4;
        bool stretch = false;
        QColor shadow = Qt::transparent;
    };
    explicit KitPillButton(const QString& text, QWidget* parent = nullptr);
    void setLook(const Look& look);
    [[nodiscard]] const Look& look() const { return m_look; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    Look m_look;
    bool m_hover = false;
};

// A small indeterminate spinner (an arc turning on a timer).
class KitSpinner : public QWidget {
    Q_OBJECT
public:
    explicit KitSpinner(int size = 16, double stroke = 2, QWidget* parent = nullptr);
    void setColor(const QColor& c) { m_color = c; update(); }
    [[nodiscard]] QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void timerEvent(QTimerEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    int m_size;
    double m_stroke;
    int m_angle = 0;
    int m_timer = 0;
    QColor m_color = QColor(0xFF2900FF);
};

} // namespace tavrin::ui
