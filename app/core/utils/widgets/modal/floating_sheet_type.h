#pragma once

#include <QRect>
#include <QSize>

namespace tavrin::ui {

// A sheet that floats centred over the page: as wide as `width` when `exactWidth`, otherwise at
// least 700 and at most the larger of 700 and `width`; at most 80 % of the available height;
// shown and hidden by fading. Corner radius 28, no drag handle.
struct FloatingBottomSheetType {
    double width = 0;
    bool exactWidth = false;

    static constexpr double kMinWidth = 700;
    static constexpr double kMaxHeightFraction = 0.8;
    static constexpr int kRadius = 28;
    static constexpr int kEnterMs = 350;
    static constexpr int kExitMs = 300;

    // The sheet's width range and its highest height for the available size.
    [[nodiscard]] double minWidth() const;
    [[nodiscard]] double maxWidth() const;
    [[nodiscard]] int maxHeight(const QSize& available) const;
    // The sheet's rectangle for content that would like `wanted`, centred in `available`.
    [[nodiscard]] QRect layoutModal(const QSize& available, const QSize& wanted) const;
};

} // namespace tavrin::ui
