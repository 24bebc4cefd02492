/*
 * Holds the design tokens' logic: margins that follow the layout direction, motion durations,
 * colour palettes, surfaces and density. For margins, a small event filter is attached to the
 * widget and applies the resolved insets again whenever its direction changes. The rest computes
 * plain values from a scheme, tier or preference and keeps no state. The lerp functions blend two
 * sets member by member for a change from one theme to another, so a member left out there would
 * not be blended.
 */
#include "core/utils/layout/app_tokens.h"

#include "core/utils/widgets/kit_env/kit_environment.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

#include <cmath>
#include <functional>

namespace tavrin::ui {

namespace {
// Re-applies one set of margins on each direction change of the widget it watches.
class DirectionWatch : public QObject {
public:
    // Being a child of the widget it watches, the filter is destroyed with it. The callback also
    // runs once here, so the margins are right before the first direction change.
    DirectionWatch(QWidget* w, std::function<void(Qt::LayoutDirection)> apply) : QObject(w), m_apply(std::move(apply))
    {
        w->installEventFilter(this);
        m_apply(w->layoutDirection());
    }
    // Returning false lets the widget handle the event as well. The cast holds because the
    // constructor installs the filter on a QWidget and nowhere else.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::LayoutDirectionChange)
            m_apply(static_cast<QWidget*>(o)->layoutDirection());
        return false;
    }

private:
    std::function<void(Qt::LayoutDirection)> m_apply;
};

// The key separates the two targets, so one widget can have a watch for its own margins and
// another for its layout's.
void watch(QWidget* w, const char* key, std::function<void(Qt::LayoutDirection)> apply)
{
    // One watch per widget and target: a second call replaces the first.
    for (QObject* c : w->children())
        if (c->objectName() == QLatin1String(key) && dynamic_cast<DirectionWatch*>(c))
            delete c;
    auto* d = new DirectionWatch(w, std::move(apply));
    // The name is what the next call with the same key looks for.
    d->setObjectName(QLatin1String(key));
}
} // namespace

void setLogicalMargins(QLayout* layout, DirectionalInsets insets)
{
    QWidget* w = layout->parentWidget();
    // A layout without a widget has no direction to follow: it gets left-to-right margins once and
    // no watch. To have them mirrored, install the layout on its widget first.
    if (!w) {
        layout->setContentsMargins(insets.resolve(Qt::LeftToRight).toMargins());
        return;
    }
    // The layout lives as long as its widget, which owns the watch.
    watch(w, "layoutMargins", [layout, insets](Qt::LayoutDirection d) { layout->setContentsMargins(insets.resolve(d).toMargins()); });
}

void setLogicalMargins(QWidget* widget, DirectionalInsets insets)
{
    watch(widget, "widgetMargins",
          [widget, insets](Qt::LayoutDirection d) { widget->setContentsMargins(insets.resolve(d).toMargins()); });
}


// The environment may shorten the time or bring it to zero, which callers such as runMotion take
// as a sign not to animate.
int AppMotion::duration(const QWidget* context, int ms) { return kitEnv(context)->motion(ms); }

bool AppMotion::animationsDisabled(const QWidget* context) { return kitEnv(context)->reduceMotion(); }

// Blends each channel, alpha included, and rounds to the nearest step: 100 to 200 at 0.25 gives
// 125. t is not clamped; outside 0 to 1 a channel may leave the range QColor accepts.
QColor lerpColor(const QColor& a, const QColor& b, double t)
{
    auto l = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(l(a.red(), b.red()), l(a.green(), b.green()), l(a.blue(), b.blue()), l(a.alpha(), b.alpha()));
}

QColor alphaBlend(const QColor& top, const QColor& bottom)
{
    const double a = top.alphaF();
    auto m = [a](int t, int b) { return static_cast<int>(std::lround(t * a + b * (1 - a))); };
    return QColor(m(top.red(), bottom.red()), m(top.green(), bottom.green()), m(top.blue(), bottom.blue()));
}

// fromRgba keeps the top byte as alpha, where the QColor constructor for a QRgb would ignore it.
// The translucent scrims need this: 0x99 is 60 percent and 0xCC is 80 percent.
static QColor argb(quint32 v) { return QColor::fromRgba(v); }

// The values are matched by position, so their order must follow the members. Keep the accent list
// as long as the one in dark(), since lerp() cuts to the shorter.
AppColors AppColors::light()
{
    return {argb(0xFF15803D), argb(0xFFFFFFFF), argb(0xFFDFF5E4), argb(0xFF0E3E17),
            argb(0xFF92400E), argb(0xFFFFFFFF), argb(0xFFFFF3D6), argb(0xFF3E2A00),
            argb(0xFF1A5FB4), argb(0xFFFFFFFF), argb(0xFFDCEBFF), argb(0xFF0B1E3B),
            argb(0xFFE1E3E6), argb(0xFFF0F1F3), argb(0x99000000),
            {argb(0xFF2900FF), argb(0xFF1E8E3E), argb(0xFFB36800), argb(0xFF803AF6), argb(0xFF1A5FB4),
             argb(0xFFCC3366), argb(0xFF0E7C86), argb(0xFF803300)}};
}

AppColors AppColors::dark()
{
    return {argb(0xFF5FD97F), argb(0xFF002110), argb(0xFF0F5B25), argb(0xFFDFF5E4),
            argb(0xFFFFCF6D), argb(0xFF3E2A00), argb(0xFF6B4400), argb(0xFFFFF3D6),
            argb(0xFF8FBEFF), argb(0xFF002B66), argb(0xFF1A4287), argb(0xFFDCEBFF),
            argb(0xFF3A3C3F), argb(0xFF26282B), argb(0xCC000000),
            {argb(0xFF8FBEFF), argb(0xFF5FD97F), argb(0xFFFFCF6D), argb(0xFFBFA0FF), argb(0xFF4ABEC9),
             argb(0xFFFF7D9C), argb(0xFF5FD9D9), argb(0xFFFFB57A)}};
}

AppColors AppColors::lerp(const AppColors& o, double t) const
{
    AppColors r;
    auto L = [t](const QColor& a, const QColor& b) { return lerpColor(a, b, t); };
    r.success = L(success, o.success);
    r.onSuccess = L(onSuccess, o.onSuccess);
    r.successContainer = L(successContainer, o.successContainer);
    r.onSuccessContainer = L(onSuccessContainer, o.onSuccessContainer);
    r.warning = L(warning, o.warning);
    r.onWarning = L(onWarning, o.onWarning);
    r.warningContainer = L(warningContainer, o.warningContainer);
    r.onWarningContainer = L(onWarningContainer, o.onWarningContainer);
    r.info = L(info, o.info);
    r.onInfo = L(onInfo, o.onInfo);
    r.infoContainer = L(infoContainer, o.infoContainer);
    r.onInfoContainer = L(onInfoContainer, o.onInfoContainer);
    r.divider = L(divider, o.divider);
    r.dividerSubtle = L(dividerSubtle, o.dividerSubtle);
    r.scrim = L(scrim, o.scrim);
    // Only accents present in both sets can be blended: lists of 8 and 5 give 5.
    const int n = static_cast<int>(std::min(accents.size(), o.accents.size()));
    for (int i = 0; i < n; ++i)
        r.accents.push_back(L(accents[i], o.accents[i]));
    return r;
}

AppSurfaces AppSurfaces::from(const ColorScheme& s)
{
    auto or_ = [&](const QColor& c) { return c.isValid() ? c : s.surface; };
    // Dark schemes use the container tones and fall back to the surface colour where one is unset;
    // light schemes take their two colours directly.
    if (s.isDark())
        return {or_(s.surfaceContainer), or_(s.surfaceContainerHigh)};
    return {s.onPrimary, s.surface};
}

double densityFactor(DensityPreference p)
{
    switch (p) {
    case DensityPreference::compact:
        return 0.8;
    case DensityPreference::comfortable:
        return 1.4;
    case DensityPreference::spacious:
        return 1.7;
    }
    // Reached only by a value outside the enum, which is treated as comfortable.
    return 1.4;
}

// Card, list and dialog padding grow with the tier's base; button and input padding only tell
// mobile from the rest. A base of 12 at comfortable gives 12 * 1.4 = 16.8 for cards and 20.8 for
// dialogs, because the extra 4 is added after scaling.
AppDensity AppDensity::of(DeviceClass tier, InputKind kind, DensityPreference preference)
{
    const double b = TierValues<double>{12, 14, 16, 20, 24}.value(tier);
    const double f = densityFactor(preference);
    const double bf = b * f;
    const bool mobile = tier == DeviceClass::mobile;
    AppDensity d;
    d.cardPadding = {bf, bf, bf, bf};
    d.listTileContentPadding = {bf, 0, bf, 0};
    d.dialogPadding = {bf + 4, bf + 4, bf + 4, bf + 4};
    const double bh = (mobile ? 12 : 18) * f;
    const double bv = (mobile ? 12 : 16) * f;
    d.buttonPadding = {bh, bv, bh, bv};
    const double iv = (mobile ? 16 : 18) * f;
    // Only the vertical part scales; the horizontal 16 stays fixed at any density.
    d.inputContentPadding = {16, iv, 16, iv};
    // Depends on the input kind alone, so a compact density doesn't shrink touch targets. The ui::
    // prefix is needed because the member of the same name hides the function here.
    d.minTapTarget = ui::minTapTarget(kind);
    d.tapSpacing = 8;
    return d;
}

// Halfway between card paddings of 9.6 and 20.4 lies 15. As with the colours, t is not clamped.
AppDensity AppDensity::lerp(const AppDensity& o, double t) const
{
    auto l = [t](double a, double b) { return a + (b - a) * t; };
    auto lm = [&](const QMarginsF& a, const QMarginsF& b) {
        return QMarginsF(l(a.left(), b.left()), l(a.top(), b.top()), l(a.right(), b.right()), l(a.bottom(), b.bottom()));
    };
    AppDensity r;
    r.cardPadding = lm(cardPadding, o.cardPadding);
    r.listTileContentPadding = listTileContentPadding.lerp(o.listTileContentPadding, t);
    r.dialogPadding = lm(dialogPadding, o.dialogPadding);
    r.buttonPadding = buttonPadding.lerp(o.buttonPadding, t);
    r.inputContentPadding = inputContentPadding.lerp(o.inputContentPadding, t);
    r.minTapTarget = l(minTapTarget, o.minTapTarget);
    r.tapSpacing = l(tapSpacing, o.tapSpacing);
    return r;
}

} // namespace tavrin::ui
