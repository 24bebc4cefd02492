/*
 * Sorts widths into classes and derives paddings, text scales, width limits and the choice of
 * keyboard from them. There are two separate scales, device tiers and window sizes, with different
 * limits, so one width can fall into differently named classes. The functions taking a widget
 * measure its top-level window and pass the number to a variant that works on plain values.
 * ConstrainedWidth and ResponsiveBuilder apply the rules to live widgets, from their resize
 * events.
 */
#include "core/utils/layout/responsive.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace tavrin::ui {

bool isCompactSize(DeviceClass d) { return d == DeviceClass::handheld || d == DeviceClass::mobile; }

QString toString(DeviceClass d)
{
    // Indexed by the enumerator's number, so the order here must follow the enum's.
    static const char* names[] = {"handheld", "mobile", "tablet", "desktop", "largeDesktop"};
    return QStringLiteral("DeviceClass.") + QLatin1String(names[static_cast<int>(d)]);
}

// Each limit belongs to the upper tier: 599.5 is mobile, 600 is tablet. No width yields handheld,
// which has to be chosen by other means.
DeviceClass deviceClassForWidth(double width)
{
    if (width < 600)
        return DeviceClass::mobile;
    if (width < 1024)
        return DeviceClass::tablet;
    if (width < 1600)
        return DeviceClass::desktop;
    return DeviceClass::largeDesktop;
}

double windowWidth(const QWidget* w)
{
    if (w) {
        const QWidget* top = w->window();
        // A window without a width yet says nothing about the layout, so the primary screen's
        // available width stands in; with no screen either, the result is 0.
        if (top && top->width() > 0)
            return top->width();
    }
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return s->availableGeometry().width();
    return 0;
}

double windowHeight(const QWidget* w)
{
    if (w) {
        const QWidget* top = w->window();
        if (top && top->height() > 0)
            return top->height();
    }
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return s->availableGeometry().height();
    return 0;
}

DeviceClass deviceClassWith(const QWidget* w) { return deviceClassForWidth(windowWidth(w)); }

double windowSizeBegin(WindowSize s)
{
    static const double b[] = {0, 640, 840, 1200, 1600};
    return b[static_cast<int>(s)];
}

double windowSizeEnd(WindowSize s)
{
    // Ends are inclusive, unlike the device tier limits. 640 is both the end of compact and the
    // beginning of medium, and windowSizeForWidth() gives it to compact because it tests that
    // class first.
    static const double e[] = {640, 839, 1199, 1599, std::numeric_limits<double>::infinity()};
    return e[static_cast<int>(s)];
}

QString toString(WindowSize s)
{
    static const char* names[] = {"compact", "medium", "expanded", "large", "extraLarge"};
    return QStringLiteral("WindowSize.") + QLatin1String(names[static_cast<int>(s)]);
}

WindowSize windowSizeForWidth(double width)
{
    if (width >= 1600)
        return WindowSize::extraLarge;
    // The first class whose inclusive range holds the width; widths in the gaps between one
    // class's end and the next one's begin stay in the lower class.
    for (WindowSize s : {WindowSize::compact, WindowSize::medium, WindowSize::expanded, WindowSize::large}) {
        if (width <= windowSizeEnd(s))
            return s;
        // Adding one stays within the enum because the loop stops at large. For 839.5, medium's
        // end of 839 is passed but expanded begins at 840, so the width stays medium.
        const auto next = static_cast<WindowSize>(static_cast<int>(s) + 1);
        if (width < windowSizeBegin(next))
            return s;
    }
    return WindowSize::extraLarge;
}

WindowSize windowSizeOf(const QWidget* w) { return windowSizeForWidth(windowWidth(w)); }

double minTapTarget(InputKind k) { return k == InputKind::touch ? 48 : 32; }
InputKind resolveInputKind() { return InputKind::pointer; }
QString toString(InputKind k)
{
    return k == InputKind::touch ? QStringLiteral("InputKind.touch") : QStringLiteral("InputKind.pointer");
}

HorizontalSpacing horizontalPaddingForWidth(double width, double vertical)
{
    const WindowSize s = windowSizeForWidth(width);
    const double h = s == WindowSize::compact ? 26 : s == WindowSize::medium ? 29 : 35;
    return {h, vertical, h, vertical};
}

HorizontalSpacing horizontalPadding(const QWidget* w, double vertical)
{
    return horizontalPaddingForWidth(windowWidth(w), vertical);
}

// Uses the same three paddings as horizontalPaddingForWidth(), but by device tier. The two need
// not agree for one window: a width of 620 is a compact window but a tablet tier.
HorizontalSpacing horizontalSpacingForDevice(DeviceClass d, double vertical)
{
    const double h = TierValues<double>{26, 26, 29, 35, 35}.value(d);
    return {h, vertical, h, vertical};
}

TextScaleRange textScaleForWidth(double width)
{
    const WindowSize s = windowSizeForWidth(width);
    return {1.0, s == WindowSize::compact ? 1.4 : s == WindowSize::medium ? 1.3 : 1.2};
}

// An explicit maximum wins over the defaults, whatever the incoming width.
double constrainedWidthLimit(double incomingWidth, std::optional<double> maxWidth)
{
    if (maxWidth)
        return *maxWidth;
    return windowSizeForWidth(incomingWidth) == WindowSize::medium ? 1280 : 1920;
}

bool useOnscreenKeyboard(TargetPlatform p, double windowW, double windowH)
{
    if (p != TargetPlatform::android && p != TargetPlatform::iOS)
        return false;
    // The shorter side decides, so turning the device does not change the answer: 1024 by 600
    // qualifies either way round, 844 by 390 does not.
    return std::min(windowW, windowH) >= 600;
}

// The platform is fixed when compiling; on other systems the widget is not even measured.
bool useOnscreenKeyboard(const QWidget* w)
{
#if defined(Q_OS_ANDROID)
    return useOnscreenKeyboard(TargetPlatform::android, windowWidth(w), windowHeight(w));
#elif defined(Q_OS_IOS)
    return useOnscreenKeyboard(TargetPlatform::iOS, windowWidth(w), windowHeight(w));
#else
    Q_UNUSED(w);
    return false;
#endif
}

ConstrainedWidth::ConstrainedWidth(QWidget* child, std::optional<double> maxWidth, QWidget* parent)
    : QWidget(parent), m_child(child), m_maxWidth(maxWidth)
{
    // Reparenting hands the child over: it is destroyed together with this widget.
    if (m_child)
        m_child->setParent(this);
}

QSize ConstrainedWidth::sizeHint() const { return m_child ? m_child->sizeHint() : QSize(); }
QSize ConstrainedWidth::minimumSizeHint() const { return m_child ? m_child->minimumSizeHint() : QSize(); }

void ConstrainedWidth::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    place();
}

void ConstrainedWidth::place()
{
    if (!m_child)
        return;
    // At a width of 2000 with no explicit maximum the limit is 1920, so the child starts at x = 40
    // and leaves 40 free on the right.
    const double limit = constrainedWidthLimit(width(), m_maxWidth);
    const int w = static_cast<int>(std::min<double>(width(), limit));
    m_child->setGeometry((width() - w) / 2, 0, w, height());
}

ResponsiveBuilder::ResponsiveBuilder(Builder builder, QWidget* parent) : QWidget(parent), m_builder(std::move(builder))
{
    // The first build is forced, so the builder already runs inside the constructor; whatever it
    // captures must be ready by then.
    rebuild(true);
}

QSize ResponsiveBuilder::sizeHint() const { return m_content ? m_content->sizeHint() : QWidget::sizeHint(); }

void ResponsiveBuilder::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    rebuild(false);
    // Needed for a change of height alone, where rebuild() returns early and leaves the content at
    // its old size.
    if (m_content)
        m_content->setGeometry(rect());
}

void ResponsiveBuilder::rebuild(bool force)
{
    // Every width change: the builder may lay out by the exact width, not only by its class.
    const double w = width();
    if (!force && m_lastWidth == width())
        return;
    m_lastWidth = width();
    // The old content goes before the builder runs, so text, scroll positions or pointers kept in
    // it do not survive a width change; lasting state belongs outside it.
    delete m_content;
    m_content = m_builder(this, windowSizeForWidth(w), deviceClassForWidth(w), ResponsiveInfo::fromWidth(w));
    ++m_builds;
    // The builder may return null, which leaves this widget empty until the next rebuild.
    if (m_content) {
        m_content->setParent(this);
        m_content->setGeometry(rect());
        // A child added to a parent that is already visible stays hidden until shown explicitly.
        m_content->show();
    }
}

} // namespace tavrin::ui
