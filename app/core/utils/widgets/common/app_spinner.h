#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

namespace tavrin::ui {

// An endless circular progress indicator.
class AppSpinner : public QWidget {
    Q_OBJECT
public:
    explicit AppSpinner(double size = 24, double strokeWidth = 2.5, QColor color = {}, QWidget* parent = nullptr);
    void setColor(const QColor& c) { m_color = c; update(); }
    // The colour drawn: the given one, else the theme's primary.
    [[nodiscard]] QColor effectiveColor() const;
    [[nodiscard]] QSize sizeHint() const override { return {int(m_size), int(m_size)}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    double m_size;
    double m_stroke;
    QColor m_color;
    QVariantAnimation m_anim;
};

// The 18-size spinner that replaces a button's content; takes the button's text colour.
class AppButtonSpinner : public AppSpinner {
    Q_OBJECT
public:
    explicit AppButtonSpinner(QColor buttonForeground = {}, QWidget* parent = nullptr);
};

} // namespace tavrin::ui
