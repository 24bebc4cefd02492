#pragma once

#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

#include <array>

namespace tavrin::authenticate {

// One card of the banner's moving illustration at a point of its cycle.
struct DashboardCardPose {
    double opacity = 0;
    double rise = 0; // logical pixels below its place
    double scale = 1;
};
// Card `index` (0..2) at cycle value t in [0, 1): rising and fading in one after another, all
// fading out together between 82 % and 96 % of the cycle.
[[nodiscard]] DashboardCardPose dashboardCardPose(int index, double t);

// The three dashboard pictures on a 930 × 700 canvas scaled to fit, looping every 6.5 s.
class DashboardCards : public QWidget {
    Q_OBJECT
public:
    explicit DashboardCards(QWidget* parent = nullptr);
    static constexpr int kCycleMs = 6500;
    // Holds the cycle at a value (pictures of a screen); none runs it again.
    void freezeAt(std::optional<double> t);
    [[nodiscard]] bool running() const { return m_anim.state() == QAbstractAnimation::Running; }
    [[nodiscard]] QSize sizeHint() const override { return {465, 350}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Card {
        QString path;
        double left, top, width;
        double aspect = 1.6;
        // The picture at the size it is drawn, made again when that size changes: the pictures
        // are 800 pixels wide and drawn at a third of that, sixty times a second.
        QImage shown;
    };
    void onCycle(double t);
    [[nodiscard]] const QImage& shownImage(Card& c, QSizeF drawn);
    std::array<Card, 3> m_cards;
    QVariantAnimation m_anim;
    double m_t = 0.5;
};

// The wide sign-in screen's branded panel: brand gradient, orbit pattern, watermark, the
// dashboard illustration and the footer with the product's promise.
class LoginBanner : public QWidget {
    Q_OBJECT
public:
    explicit LoginBanner(QWidget* parent = nullptr);
    [[nodiscard]] DashboardCards* cards() const { return m_cards; }
    [[nodiscard]] QWidget* watermark() const { return m_watermark; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QWidget* m_pattern;
    QWidget* m_watermark;
    QWidget* m_scroll;
    DashboardCards* m_cards;
};

} // namespace tavrin::authenticate
