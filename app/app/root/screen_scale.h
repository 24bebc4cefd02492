#pragma once

#include <QObject>

#include <algorithm>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

namespace tavrin {

// The factors of one window size against a design size.
struct ScaleFactors {
    double width = 1.0;
    double height = 1.0;
    double text = 1.0; // already clamped to the text-scale range of the width
};

// Lengths given in design units, mapped to the window of the root view. Text follows the smaller
// of the two ratios, kept within the kit's text-scale range for the window width; a window under
// 700 high (split screen) scales its heights as if it were 700 high.
class ScreenScale : public QObject {
    Q_OBJECT
public:
    static constexpr double kSplitScreenMinHeight = 700;

    // A display whose shortest logical side is at least 600 and under 1024 is a tablet.
    [[nodiscard]] static bool isTabletDisplay(QSizeF display);
    [[nodiscard]] static QSizeF designSizeFor(bool tablet);
    [[nodiscard]] static ScaleFactors factorsFor(QSizeF window, QSizeF design);

    // Follows the size of `root`; the tablet flag is decided once, from the primary display.
    explicit ScreenScale(QWidget* root, bool tablet);

    // The scale of the root view `w` sits in; none outside one.
    [[nodiscard]] static ScreenScale* of(const QWidget* w);

    [[nodiscard]] QSizeF designSize() const { return m_design; }
    [[nodiscard]] const ScaleFactors& factors() const { return m_factors; }
    [[nodiscard]] double w(double x) const { return x * m_factors.width; }
    [[nodiscard]] double h(double y) const { return y * m_factors.height; }
    [[nodiscard]] double r(double x) const { return x * std::min(m_factors.width, m_factors.height); }
    [[nodiscard]] double sp(double size) const { return size * m_factors.text; }

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void recompute();
    QPointer<QWidget> m_root;
    QSizeF m_design;
    ScaleFactors m_factors;
};

} // namespace tavrin
