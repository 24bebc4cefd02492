#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QWidget>
#include <optional>

class QPainter;

namespace tavrin::ui {

// Painters draw on a canvas the size of the area they cover; each repaints only when one of its
// fields changed. Mirrored painters flip about the vertical centre line (Arabic).

struct Dot { double x, y, r, a; };

struct DottedFieldPainter {
    QColor color;
    bool mirrored = false;
    static const QList<Dot>& dots();
    // The centre of a dot in an area of `width` (mirrored: width − x).
    [[nodiscard]] QPointF centre(const Dot& d, double width) const { return {mirrored ? width - d.x : d.x, d.y}; }
    void paint(QPainter& p, const QSizeF& size) const;
    bool operator==(const DottedFieldPainter&) const = default;
    [[nodiscard]] bool shouldRepaint(const DottedFieldPainter& old) const { return !(*this == old); }
};

struct GlassyShapesPainter {
    QColor color;
    bool mirrored = false;
    // The three ovals for an area of W × H (before mirroring).
    [[nodiscard]] static QList<QRectF> ovals(const QSizeF& size);
    void paint(QPainter& p, const QSizeF& size) const;
    bool operator==(const GlassyShapesPainter&) const = default;
};

struct NewRibbonPainter {
    QColor color;
    bool mirrored = false;
    [[nodiscard]] static QPainterPath ribbonPath(const QSizeF& size); // before mirroring
    void paint(QPainter& p, const QSizeF& size) const;
    bool operator==(const NewRibbonPainter&) const = default;
};

struct OrbitPatternPainter {
    QColor color = Qt::white;
    double opacity = 0.09;
    bool compact = false;
    // The compact form's two arcs in the 402 × 170 design box.
    [[nodiscard]] static const QPainterPath& compactArc(int which);
    void paint(QPainter& p, const QSizeF& size) const;
    bool operator==(const OrbitPatternPainter&) const = default;
};

struct TopCornerGridPainter {
    QColor color;
    bool mirrored = false;
    static constexpr double kAngle = 0.2618;
    // Positions of the grid's vertical (x) and horizontal (y) lines, from −e to e with e = W + H.
    [[nodiscard]] static QList<double> verticalLines(const QSizeF& size);
    [[nodiscard]] static QList<double> horizontalLines(const QSizeF& size);
    void paint(QPainter& p, const QSizeF& size) const;
    bool operator==(const TopCornerGridPainter&) const = default;
};

// The corner marks of the scan window: the rounded square stroked only inside its four corners.
struct BorderPainter {
    void paint(QPainter& p, const QSizeF& size) const;
};

// A purely decorative layer that lets touches through.
class DecorationWidget : public QWidget {
    Q_OBJECT
public:
    explicit DecorationWidget(QWidget* parent = nullptr);
};

class CardGlowBackdrop : public DecorationWidget {
    Q_OBJECT
public:
    using DecorationWidget::DecorationWidget;
    [[nodiscard]] DottedFieldPainter painter() const;
protected:
    void paintEvent(QPaintEvent*) override;
};

class GlassyShapes : public DecorationWidget {
    Q_OBJECT
public:
    using DecorationWidget::DecorationWidget;
protected:
    void paintEvent(QPaintEvent*) override;
};

class NewRibbon : public DecorationWidget {
    Q_OBJECT
public:
    NewRibbon(bool mirrored, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QString label() const;
protected:
    void paintEvent(QPaintEvent*) override;
private:
    bool m_mirrored;
};

class OrbitPattern : public DecorationWidget {
    Q_OBJECT
public:
    explicit OrbitPattern(QWidget* parent = nullptr, double opacity = 0.09, bool compact = false);
protected:
    void paintEvent(QPaintEvent*) override;
private:
    OrbitPatternPainter m_painter;
};

class TopCornerGrid : public DecorationWidget {
    Q_OBJECT
public:
    using DecorationWidget::DecorationWidget;
protected:
    void paintEvent(QPaintEvent*) override;
};

// A vertical gradient behind its content: the caller's colours evenly spaced, else the light page
// gradient (stops 0 and 0.3) in light mode and nothing of its own in dark mode.
class AppGradientBackground : public QWidget {
    Q_OBJECT
public:
    explicit AppGradientBackground(QWidget* parent = nullptr, QList<QColor> colors = {});
    void setColors(QList<QColor> colors) { m_colors = std::move(colors); update(); }
    struct Stop { double at; QColor color; };
    [[nodiscard]] QList<Stop> stops() const;
    // The light page gradient: 0xFF2A82D5 blended 87 % toward white, then white.
    [[nodiscard]] static const QList<QColor>& gredLight();
protected:
    void paintEvent(QPaintEvent*) override;
private:
    QList<QColor> m_colors;
};

// Fills `area` with `dim` except for the rounded `window` (a camera's scan window).
void dimAround(QPainter& p, const QRectF& area, const QRectF& window, double radius, const QColor& dim);

// Dims a camera view except for the 260 × 260 scan window and draws its corner marks.
class QrScanOverlay : public DecorationWidget {
    Q_OBJECT
public:
    using DecorationWidget::DecorationWidget;
    [[nodiscard]] static QRectF windowRect(const QSizeF& area);
    [[nodiscard]] static QRectF marksRect(const QSizeF& area);
protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace tavrin::ui
