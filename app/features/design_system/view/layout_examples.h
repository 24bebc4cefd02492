#pragma once

#include "core/utils/layout/responsive.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

namespace tavrin::design_system {

// The WCAG 2 contrast ratio of two colours (alpha ignored), 1 to 21, symmetric.
struct WcagContrast {
    [[nodiscard]] static double ratio(const QColor& fg, const QColor& bg);
};

// Toolbar height of the showcase: 80 on compact windows, else 90.
struct AppBarHeight {
    explicit AppBarHeight(const QWidget* w) : m_width(ui::windowWidth(w)) {}
    explicit AppBarHeight(double width) : m_width(width) {}
    [[nodiscard]] double value() const;
private:
    double m_width;
};

// The Material 3 navigation rule for a window size class.
[[nodiscard]] QString material3Rule(ui::WindowSize s);
// The two-pane banner text for an available width.
[[nodiscard]] QString twoPaneBanner(double width);
// The lines of the size-vs-input example.
[[nodiscard]] QStringList handheldAwareLines(ui::DeviceClass tier, ui::InputKind kind);

// The twelve layout examples; each builds itself from its surroundings.
QWidget* TwoPaneExample(QWidget* parent);
QWidget* PagePaddingExample(QWidget* parent);
QWidget* SemanticSpacingExample(QWidget* parent);
QWidget* CenteredReadingExample(QWidget* parent);
QWidget* HandheldAwareExample(QWidget* parent);
QWidget* RtlPaddingExample(QWidget* parent);
QWidget* DensityTokensExample(QWidget* parent);
QWidget* MotionTokensExample(QWidget* parent);
QWidget* SemanticColorsExample(QWidget* parent);
QWidget* ContrastCheckerExample(QWidget* parent);
QWidget* TenantBrandExample(QWidget* parent);
QWidget* FormFactorExample(QWidget* parent, bool cachedIsTablet);

} // namespace tavrin::design_system
