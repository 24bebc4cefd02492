#pragma once

#include <QEasingCurve>
#include <QGraphicsEffect>

#include <functional>

class QVariantAnimation;
class QWidget;

namespace tavrin::ui {

// Draws its widget scaled about the centre and faded; at scale 1 and opacity 1 it draws the
// widget as it is. Children are drawn with it, so buttons scale with their card.
class ScaleFadeEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit ScaleFadeEffect(QObject* parent = nullptr) : QGraphicsEffect(parent) {}
    void setScale(double s);
    void setOpacity(double o);
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] double opacity() const { return m_opacity; }
    [[nodiscard]] QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    double m_scale = 1;
    double m_opacity = 1;
};

// Runs `step` from 0 to 1 over `ms` (as the widget's motion setting allows) on `curve`, then
// `done`. With no time to run, both are called at once and no animation is left behind. The
// animation is a child of `owner` named `name`, so a new run of the same name replaces it
// and tests can drive it to its end.
QVariantAnimation* runMotion(QWidget* owner, const QString& name, int ms, QEasingCurve curve,
                             std::function<void(double)> step, std::function<void()> done = {});
// The animation of that name under `owner` while it runs (or is paused), else none.
[[nodiscard]] QVariantAnimation* runningMotion(const QObject* owner, const QString& name);

} // namespace tavrin::ui
