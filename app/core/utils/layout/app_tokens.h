#pragma once

#include "core/utils/layout/color_scheme.h"
#include "core/utils/layout/density_preference.h"
#include "core/utils/layout/responsive.h"

#include <QColor>
#include <QMarginsF>
#include <QVector>

class QLayout;
class QWidget;

namespace tavrin::ui {

// Insets with start and end sides; resolve() turns them into physical margins.
struct DirectionalInsets {
    double start = 0, top = 0, end = 0, bottom = 0;
    [[nodiscard]] QMarginsF resolve(Qt::LayoutDirection d) const
    {
        return d == Qt::RightToLeft ? QMarginsF(end, top, start, bottom) : QMarginsF(start, top, end, bottom);
    }
    [[nodiscard]] QMargins resolveRounded(Qt::LayoutDirection d) const { return resolve(d).toMargins(); }
    [[nodiscard]] DirectionalInsets lerp(const DirectionalInsets& o, double t) const
    {
        auto l = [t](double a, double b) { return a + (b - a) * t; };
        return {l(start, o.start), l(top, o.top), l(end, o.end), l(bottom, o.bottom)};
    }
    bool operator==(const DirectionalInsets&) const = default;
};

// Start/end margins that follow the layout direction, applied now and again whenever the
// owning widget's direction changes (Qt's own margins are physical left/right).
void setLogicalMargins(QLayout* layout, DirectionalInsets insets);
void setLogicalMargins(QWidget* widget, DirectionalInsets insets);


struct AppRadius {
    // A rounded rectangle with the same radius on every corner.
    [[nodiscard]] static double all(double r) { return r; }
    // Top corners of bottom sheets.
    static constexpr double topShape = 28;
};

struct AppSpacing {
    [[nodiscard]] static QMarginsF all(double v) { return {v, v, v, v}; }
    [[nodiscard]] static QMarginsF symmetric(double h, double v = 0) { return {h, v, h, v}; }
    [[nodiscard]] static DirectionalInsets only(double start, double top, double end, double bottom)
    {
        return {start, top, end, bottom};
    }
};

// Semantic colours beyond the generated scheme.
struct AppColors {
    QColor success, onSuccess, successContainer, onSuccessContainer;
    QColor warning, onWarning, warningContainer, onWarningContainer;
    QColor info, onInfo, infoContainer, onInfoContainer;
    QColor divider, dividerSubtle, scrim;
    QVector<QColor> accents; // exactly eight

    [[nodiscard]] static AppColors light();
    [[nodiscard]] static AppColors dark();
    [[nodiscard]] AppColors lerp(const AppColors& other, double t) const;
    bool operator==(const AppColors&) const = default;
};

// Two surfaces computed from a scheme.
struct AppSurfaces {
    QColor card;
    QColor elevated;
    [[nodiscard]] static AppSurfaces from(const ColorScheme& s);
};

// Paddings and tap targets from tier, input kind and the user's density preference.
struct AppDensity {
    QMarginsF cardPadding;
    DirectionalInsets listTileContentPadding;
    QMarginsF dialogPadding;
    DirectionalInsets buttonPadding;
    DirectionalInsets inputContentPadding;
    double minTapTarget = 32;
    double tapSpacing = 8;

    [[nodiscard]] static AppDensity of(DeviceClass tier, InputKind kind,
                                       DensityPreference preference = DensityPreference::comfortable);
    [[nodiscard]] AppDensity lerp(const AppDensity& other, double t) const;
    bool operator==(const AppDensity&) const = default;
};

[[nodiscard]] double densityFactor(DensityPreference p);

// Animation durations as the kit environment of `context` allows them: zero under its
// reduce-motion setting (a context without an environment reads the application's).
class AppMotion {
public:
    [[nodiscard]] static int duration(const QWidget* context, int ms);
    [[nodiscard]] static int fromContext(const QWidget* context, int ms) { return duration(context, ms); }
    [[nodiscard]] static bool animationsDisabled(const QWidget* context);
};

} // namespace tavrin::ui
