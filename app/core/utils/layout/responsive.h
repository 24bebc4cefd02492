#pragma once

#include <QMarginsF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

namespace tavrin::ui {

// Device tiers, smallest first; the order drives the fallback of TierValues::value.
enum class DeviceClass { handheld, mobile, tablet, desktop, largeDesktop };

[[nodiscard]] bool isCompactSize(DeviceClass d);
[[nodiscard]] QString toString(DeviceClass d);
[[nodiscard]] DeviceClass deviceClassForWidth(double width);
// Width of the whole window the widget sits in, not of its parent.
[[nodiscard]] double windowWidth(const QWidget* w);
[[nodiscard]] double windowHeight(const QWidget* w);
[[nodiscard]] DeviceClass deviceClassWith(const QWidget* w);

// One optional value per tier; value() picks the tier's own, then walks down, then up.
template <typename T>
struct TierValues {
    std::optional<T> handheld, mobile, tablet, desktop, largeDesktop;

    [[nodiscard]] T value(DeviceClass d) const
    {
        const std::array<const std::optional<T>*, 5> v{&handheld, &mobile, &tablet, &desktop, &largeDesktop};
        const int i = static_cast<int>(d);
        if (*v[i])
            return **v[i];
        for (int j = i - 1; j >= 0; --j)
            if (*v[j])
                return **v[j];
        for (int j = i + 1; j < 5; ++j)
            if (*v[j])
                return **v[j];
        throw std::invalid_argument("DeviceClass.value: at least one tier must be provided");
    }
};

// Responsive.when: mobile, tablet and desktop are required.
template <typename T>
[[nodiscard]] T responsiveWhen(const QWidget* w, T mobile, T tablet, T desktop,
                               std::optional<T> handheld = {}, std::optional<T> largeDesktop = {})
{
    return TierValues<T>{handheld, mobile, tablet, desktop, largeDesktop}.value(deviceClassWith(w));
}

enum class WindowSize { compact, medium, expanded, large, extraLarge };

[[nodiscard]] double windowSizeBegin(WindowSize s);
[[nodiscard]] double windowSizeEnd(WindowSize s); // infinity for extraLarge
[[nodiscard]] QString toString(WindowSize s);
[[nodiscard]] WindowSize windowSizeForWidth(double width);
[[nodiscard]] WindowSize windowSizeOf(const QWidget* w);

// One width; screens go compact below 640 and two-pane at 920.
struct ResponsiveInfo {
    double width = 0;
    [[nodiscard]] static ResponsiveInfo fromWidth(double w) { return {w}; }
    [[nodiscard]] static ResponsiveInfo of(const QWidget* w) { return {windowWidth(w)}; }
    [[nodiscard]] bool isCompact() const { return width < 640; }
    [[nodiscard]] bool isWide() const { return width >= 920; }
    bool operator==(const ResponsiveInfo&) const = default;
};

enum class InputKind { touch, pointer };
[[nodiscard]] double minTapTarget(InputKind k);
[[nodiscard]] InputKind resolveInputKind();
[[nodiscard]] QString toString(InputKind k);

// Page padding: equal left and right by size class (or tier), `vertical` at top and bottom.
using HorizontalSpacing = QMarginsF;
[[nodiscard]] HorizontalSpacing horizontalPaddingForWidth(double width, double vertical = 0);
[[nodiscard]] HorizontalSpacing horizontalPadding(const QWidget* w, double vertical = 0);
[[nodiscard]] HorizontalSpacing horizontalSpacingForDevice(DeviceClass d, double vertical = 0);

// Allowed text-scale range for a window width.
struct TextScaleRange {
    double minScale = 1.0;
    double maxScale = 1.0;
};
[[nodiscard]] TextScaleRange textScaleForWidth(double width);

// The limit ConstrainedWidth applies under a given incoming width.
[[nodiscard]] double constrainedWidthLimit(double incomingWidth, std::optional<double> maxWidth = {});

enum class TargetPlatform { android, iOS, macOS, windows, linux_, fuchsia };
// True only on Android or iOS with a shortest window side of at least 600.
[[nodiscard]] bool useOnscreenKeyboard(TargetPlatform p, double windowW, double windowH);
[[nodiscard]] bool useOnscreenKeyboard(const QWidget* w);

// Centres its child under a maximum width (the child may be narrower, never wider).
class ConstrainedWidth : public QWidget {
    Q_OBJECT
public:
    explicit ConstrainedWidth(QWidget* child, std::optional<double> maxWidth = {}, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* child() const { return m_child; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void place();
    QPointer<QWidget> m_child;
    std::optional<double> m_maxWidth;
};

// Rebuilds its content from its own width whenever the size class or tier changes.
class ResponsiveBuilder : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(QWidget* parent, WindowSize, DeviceClass, ResponsiveInfo)>;
    explicit ResponsiveBuilder(Builder builder, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] int buildCount() const { return m_builds; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void rebuild(bool force);
    Builder m_builder;
    QPointer<QWidget> m_content;
    std::optional<int> m_lastWidth;
    int m_builds = 0;
};

// The page's horizontal padding for the window a widget sits in.
class HorizontalPadding {
public:
    explicit HorizontalPadding(const QWidget* context) : m_context(context) {}
    [[nodiscard]] HorizontalSpacing getHorizontalPadding(double vertical = 0) const
    {
        return horizontalPadding(m_context, vertical);
    }

private:
    const QWidget* m_context;
};

// The allowed text-scale range for the window a widget sits in.
class TextScale {
public:
    explicit TextScale(const QWidget* context) : m_context(context) {}
    [[nodiscard]] double minScale() const { return textScaleForWidth(windowWidth(m_context)).minScale; }
    [[nodiscard]] double maxScale() const { return textScaleForWidth(windowWidth(m_context)).maxScale; }

private:
    const QWidget* m_context;
};

// The size class of the largest width a parent allows.
[[nodiscard]] inline WindowSize materialBreakpoint(double maxWidth) { return windowSizeForWidth(maxWidth); }

// Fixed empty gaps.
class MaterialSpacer : public QWidget {
public:
    explicit MaterialSpacer(int width, QWidget* parent = nullptr) : QWidget(parent) { setFixedWidth(width); }
};
class VerticalSpacer : public QWidget {
public:
    explicit VerticalSpacer(int height, QWidget* parent = nullptr) : QWidget(parent) { setFixedHeight(height); }
};

} // namespace tavrin::ui
