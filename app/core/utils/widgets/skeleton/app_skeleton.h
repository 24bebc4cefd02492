#pragma once

#include "core/utils/layout/app_tokens.h"
#include "core/utils/layout/responsive.h"

#include <QColor>
#include <QMarginsF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {
class Clock;
class Timer;
class TimerFactory;
} // namespace tavrin

namespace tavrin::ui {

enum class SkeletonShape { rectangle, circle };
// Scrolling of a list or grid: the platform's, or none.
enum class SkeletonPhysics { platform, never };

// One colour for every placeholder below it; boxes repaint only when it changes.
class SkeletonScope : public QWidget {
    Q_OBJECT
public:
    explicit SkeletonScope(const QColor& color, QWidget* parent = nullptr);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor& c);

private:
    QColor m_color;
};

// A grey placeholder shape. Without a width (height) it takes all it is allowed.
class SkeletonBox : public QWidget {
    Q_OBJECT
public:
    SkeletonBox(std::optional<double> width, std::optional<double> height, double radius, SkeletonShape shape,
                std::optional<QMarginsF> margin = std::nullopt, QWidget* parent = nullptr);

    // Drawn over this share of its width, from the start side.
    void setWidthFactor(double f);
    // Width to height; the box then takes the height its width gives.
    void setAspectRatio(double r);

    [[nodiscard]] std::optional<double> boxWidth() const { return m_width; }
    [[nodiscard]] std::optional<double> boxHeight() const { return m_height; }
    [[nodiscard]] double radius() const { return m_radius; }
    [[nodiscard]] SkeletonShape shape() const { return m_shape; }
    [[nodiscard]] std::optional<QMarginsF> margin() const { return m_margin; }
    [[nodiscard]] double widthFactor() const { return m_factor; }
    // The nearest scope's colour, else surface-container-highest (surface when absent).
    [[nodiscard]] QColor color() const;
    // The painted shape in this widget's coordinates.
    [[nodiscard]] QRectF shapeRect() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
    [[nodiscard]] bool hasHeightForWidth() const override { return m_aspect.has_value(); }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<double> m_width, m_height;
    double m_radius;
    SkeletonShape m_shape;
    std::optional<QMarginsF> m_margin;
    double m_factor = 1;
    std::optional<double> m_aspect;
};

// A container painted in a colour (the sweep keeps its opacity), its children clipped to its
// rounded shape.
class SkeletonSurface : public QWidget {
    Q_OBJECT
public:
    SkeletonSurface(const QColor& color, double radius, QWidget* parent = nullptr);
    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] double radius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_color;
    double m_radius;
};

// The sweep over a skeleton: a highlight band gliding across the base colour, left to right
// (right to left in right-to-left text), once per period. A zero period draws the base only.
class SkeletonShimmer : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(DeviceClass)>;
    SkeletonShimmer(QWidget* content, const QColor& base, const QColor& highlight, int periodMs,
                    const QString& semanticLabel, QWidget* parent = nullptr);
    ~SkeletonShimmer() override;

    // Content rebuilt whenever the window's width moves to another tier.
    void setBuilder(Builder b);

    [[nodiscard]] QColor baseColor() const { return m_base; }
    [[nodiscard]] QColor highlightColor() const { return m_highlight; }
    [[nodiscard]] int periodMs() const { return m_period; }
    [[nodiscard]] bool isAnimating() const;
    [[nodiscard]] bool sweepsRightToLeft() const { return layoutDirection() == Qt::RightToLeft; }
    // Share of the period elapsed, 0..1.
    [[nodiscard]] double progress() const;
    // Where the highlight's middle is, in this widget's coordinates.
    [[nodiscard]] double highlightCenterX() const;
    [[nodiscard]] QString semanticLabel() const { return m_label; }
    [[nodiscard]] SkeletonScope* scope() const { return m_scope; }
    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] DeviceClass builtTier() const { return m_tier; }

    // How a placeholder paints a colour under the sweep (the colour itself when nothing moves).
    [[nodiscard]] QBrush brushFor(const QWidget* painted, const QColor& color) const;
    // The nearest sweep around `w`.
    [[nodiscard]] static const SkeletonShimmer* of(const QWidget* w);

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void watchWindow();
    void rebuildIfTierChanged();
    void setContent(QWidget* content);

    QColor m_base, m_highlight;
    int m_period;
    QString m_label;
    SkeletonScope* m_scope;
    QPointer<QWidget> m_content;
    Builder m_builder;
    DeviceClass m_tier = DeviceClass::desktop;
    QPointer<QWidget> m_window;
    std::unique_ptr<Timer> m_timer;
    qint64 m_startMs = 0;
};

struct SkeletonListOptions {
    std::optional<int> itemCount;
    // Nothing (null) for an index gives the bare list tile.
    std::function<QWidget*(int)> itemBuilder;
    double separator = 0;
    DirectionalInsets padding;
    SkeletonPhysics physics = SkeletonPhysics::platform;
    bool shrinkWrap = false;
};

struct SkeletonGridOptions {
    std::optional<int> columns;
    double aspectRatio = 0.75;
    double spacing = 16;
    std::function<QWidget*(int)> itemBuilder;
    DirectionalInsets padding;
    SkeletonPhysics physics = SkeletonPhysics::platform;
    bool shrinkWrap = false;
};

struct SkeletonCardOptions {
    std::optional<double> height;
    bool withImage = true;
    bool withActions = false;
};

// Placeholders for loading screens. The primitives take part in the sweep of the nearest
// composite (or wrap) around them; every composite carries its own sweep and label.
struct AppSkeleton {
    [[nodiscard]] static SkeletonBox* line(double height = 14, std::optional<double> width = std::nullopt);
    [[nodiscard]] static SkeletonBox* box(std::optional<double> height = std::nullopt,
                                          std::optional<double> width = std::nullopt,
                                          std::optional<QMarginsF> margin = std::nullopt, double radius = 8);
    [[nodiscard]] static SkeletonBox* circle(double size = 40);

    [[nodiscard]] static SkeletonShimmer* list(QWidget* context, SkeletonListOptions o = {});
    [[nodiscard]] static SkeletonShimmer* card(QWidget* context, SkeletonCardOptions o = {});
    [[nodiscard]] static SkeletonShimmer* grid(QWidget* context, SkeletonGridOptions o = {});
    [[nodiscard]] static SkeletonShimmer* chip(QWidget* context, double width, double height = 32);
    [[nodiscard]] static SkeletonShimmer* tableRow(QWidget* context);
    [[nodiscard]] static SkeletonShimmer* profileCard(QWidget* context);
    [[nodiscard]] static SkeletonShimmer* statsRow(QWidget* context);
    [[nodiscard]] static SkeletonShimmer* listTile(QWidget* context);
    [[nodiscard]] static SkeletonShimmer* button(QWidget* context);
    [[nodiscard]] static SkeletonShimmer* formField(QWidget* context);
    [[nodiscard]] static SkeletonShimmer* avatar(QWidget* context);
    [[nodiscard]] static SkeletonShimmer* paragraph(QWidget* context);

    // The content under a scope of the base colour, with the sweep and one live-region label
    // ("Loading" when none is given). Parented to `context`.
    [[nodiscard]] static SkeletonShimmer* wrap(QWidget* context, QWidget* content,
                                               std::optional<QString> semanticLabel = std::nullopt);

    [[nodiscard]] static QColor baseColor(const QWidget* context);
    [[nodiscard]] static QColor highlightColor(const QWidget* context);
    // The sweep runs on the clock and timers of the context's kit environment.
    static constexpr int kSweepPeriodMs = 1400;
};

} // namespace tavrin::ui
