/*
 * Builds modal cards and pushes them as routes on the navigator found from a context widget:
 * bottom sheets, dialogs, floating sheets, side sheets and paged modals. An opener wraps the
 * content in a ModalPanel, hands the navigator a function that turns the window rectangle into the
 * panel's, then sets the barrier on the returned route. adaptive() only picks a shape and passes
 * its options on to the matching opener. Entry slides start after the push, because they read the
 * panel's size and resting place from the route. The value a modal closes with comes back through
 * result().
 */
#include "core/utils/widgets/modal/app_modal.h"

#include "core/utils/widgets/modal/app_adaptive_modal.h"
#include "core/utils/widgets/modal/app_modal_header.h"
#include "core/utils/widgets/modal/paged_modal.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QPainterPath>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace tavrin::ui {
namespace {

// The painted card around a modal's content. It doesn't choose its own size: the placement
// functions ask preferredHeight() for a width and cap the answer to the window.
class ModalPanel : public QWidget {
public:
    ModalPanel(QWidget* content, QColor bg, double radius, bool topOnly)
        : m_bg(bg), m_radius(radius), m_topOnly(topOnly)
    {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        m_content = content;
        // Content may be null; the panel then has an empty layout and preferredHeight() returns
        // just the top margin.
        if (content)
            l->addWidget(content);
        setProperty("cornerRadius", radius);
    }
    // The handle is painted 10 pixels down and is 4 high, so the 22 pixel margin leaves 8 pixels
    // between it and the content. Margin and flag must change together, or the handle would be
    // drawn over the content.
    void setDragHandle(bool on)
    {
        m_handle = on;
        layout()->setContentsMargins(0, on ? 22 : 0, 0, 0);
        setProperty("dragHandle", on);
    }
    QWidget* content() const { return m_content; }
    // Height the card wants at width w, including the handle's margin. Wrapping content is
    // measured through heightForWidth, other content through its size hint, and neither result may
    // go below the minimum size hint. Content of 300 with a handle gives 322.
    int preferredHeight(int w) const
    {
        const int top = layout()->contentsMargins().top();
        if (!m_content)
            return top;
        const int h = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : m_content->sizeHint().height();
        return top + std::max(h, m_content->minimumSizeHint().height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF r(rect());
        // For rounded top corners only, the path runs past the bottom by the radius, and the
        // widget's edge cuts it off. A panel 300 high with radius 28 gets a path 328 high, whose
        // lower curves begin at 300, just out of sight.
        if (m_radius <= 0)
            path.addRect(r);
        else if (m_topOnly)
            path.addRoundedRect(r.adjusted(0, 0, 0, m_radius), m_radius, m_radius);
        else
            path.addRoundedRect(r, m_radius, m_radius);
        p.fillPath(path, m_bg);
        if (m_handle) {
            p.setPen(Qt::NoPen);
            p.setBrush(withOpacity(themeOf(this).scheme.onSurfaceVariant, 0.4));
            // Centred by taking half of its 32 pixels from the middle: a panel 400 wide has it
            // from 184 to 216.
            p.drawRoundedRect(QRectF(width() / 2.0 - 16, 10, 32, 4), 2, 2);
        }
    }

private:
    QColor m_bg;
    double m_radius;
    bool m_topOnly;
    bool m_handle = false;
    QWidget* m_content = nullptr;
};

// Animates the panel from an offset to its resting place; fromDx and fromDy are where it starts
// relative to that place. The offset shrinks with 1 - t: with fromDy 400, half of the time gives
// an eased t of 0.875 and leaves 50 pixels to go. Only the entry is handled; no exit transition is
// set.
void slideIn(ModalRoute* r, int fromDx, int fromDy, int durationMs)
{
    // With no time to animate, the panel stays where the route has placed it.
    if (durationMs <= 0 || !r->panel())
        return;
    auto* anim = new QVariantAnimation(r);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->setDuration(durationMs);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    // relayout() first puts the panel back at rest, so every frame's offset counts from there.
    // Without it the offsets would add up, and a window resized during the slide would leave the
    // panel out of place. Passing r as the receiver ends the connection with the route.
    QObject::connect(anim, &QVariantAnimation::valueChanged, r, [r, fromDx, fromDy](const QVariant& v) {
        r->relayout();
        const double t = v.toDouble();
        if (QWidget* p = r->panel())
            p->move(p->pos() + QPoint(int(fromDx * (1 - t)), int(fromDy * (1 - t))));
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}
} // namespace
} // namespace tavrin::ui

namespace tavrin::ui {

// Puts a title header above the content. Without a title the content itself is returned, which may
// be null; with one, the result is a new parentless widget that the panel's layout adopts.
// fillHeight gives spare height to the content, otherwise a stretch below takes it and the content
// stays at the top.
QWidget* AppModal::framed(QWidget* content, const ModalTitle& t, bool fillHeight)
{
    if (t.title.isEmpty())
        return content;
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 20, 0, 0);
    col->setSpacing(0);
    // The close button pops the current route if it can.
    auto* header = new AppModalHeader(t.title, [w] {
        // Looked up on the click, since w is not yet inside any route when the header is made.
        ModalNavigator* nav = ModalNavigator::of(w);
        if (nav->canPop())
            nav->pop();
    }, t.titleSuffix, t.headerDivider);
    header->setSuffixAccent(t.titleSuffixAccent);
    col->addWidget(header);
    if (content)
        col->addWidget(content, fillHeight ? 1 : 0);
    if (!fillHeight)
        col->addStretch(0);
    return w;
}

// Upper limit for a dialog's width by device class; the placement functions also keep it 48 pixels
// narrower than the window.
double dialogMaxWidthFor(DeviceClass tier) { return TierValues<double>{420, 480, 560, 640, 720}.value(tier); }

// Rectangle of a side sheet: a share of the window's width inside the margins, capped at maxWidth,
// and centred vertically when heightFraction is below 1. A 1200 by 800 window with fraction 0.4,
// cap 520 and no margin gives a width of 480, starting at x 720 on the right. maxWidth must not be
// negative and the margin must not exceed half the window's height, because std::clamp needs its
// bounds in order.
QRect sideSheetGeometry(const QRect& win, double widthFraction, double maxWidth, std::optional<double> heightFraction,
                        double margin, SideSheetSide side, Qt::LayoutDirection dir)
{
    // QRectF::right() is left plus width, while QRect::right() is one less, so the right-hand
    // sheet meets the edge exactly.
    const QRectF avail = QRectF(win).adjusted(margin, margin, -margin, -margin);
    const double w = std::clamp(avail.width() * widthFraction, 0.0, maxWidth);
    const double h = std::clamp(avail.height() * heightFraction.value_or(1.0), 0.0, avail.height());
    // True for start in left-to-right and for end in right-to-left, the two cases where the sheet
    // belongs on the left.
    const bool atLeft = (side == SideSheetSide::start) == (dir == Qt::LeftToRight);
    const double x = atLeft ? avail.left() : avail.right() - w;
    const double y = avail.top() + (avail.height() - h) / 2;
    return QRectF(x, y, w, h).toRect();
}

ModalShape AppModal::defaultShapeFor(const QWidget* context)
{
    return isCompactSize(deviceClassWith(context)) ? ModalShape::bottomSheet : ModalShape::sideSheet;
}

ModalRoute* AppModal::adaptive(QWidget* context, QWidget* content, const AdaptiveOptions& o)
{
    // An explicit value wins over the device class. When not expanded, the result is a bottom
    // sheet whatever o.desktop says.
    const bool expanded = o.expanded.value_or(!isCompactSize(deviceClassWith(context)));
    ModalShape shape = expanded ? o.desktop : ModalShape::bottomSheet;
    // This asks the device class again, so a caller forcing expanded on a compact device with an
    // adaptive desktop shape still gets a bottom sheet.
    if (shape == ModalShape::adaptive)
        shape = defaultShapeFor(context);
    switch (shape) {
    case ModalShape::persistentSheet:
        // Thrown before anything wraps the content, so it still belongs to the caller.
        throw std::logic_error(kPersistentSheetNotARoute);
    case ModalShape::dialog:
    case ModalShape::alertDialog:
        return dialog(context, content, o.barrierDismissible, {o.title, o.maxWidth, o.barrierColor});
    case ModalShape::sideSheet:
        return sideSheet(context, content, o.widthFraction, o.semanticLabel,
                         {o.title, o.side, o.maxWidth.value_or(520), o.heightFraction, o.borderRadius, o.margin,
                          o.barrierDismissible, o.barrierColor});
    default:
        return sheet(context, content,
                     {o.title, o.maxHeightFraction, o.showDragHandle, o.barrierDismissible, o.barrierDismissible,
                      o.barrierColor, o.backgroundColor, o.semanticLabel});
    }
}

ModalRoute* AppModal::sheet(QWidget* context, QWidget* content, const SheetOptions& o)
{
    const Theme& t = themeOf(context);
    // A title turns the drag handle off; else the option, else the theme (touch input only).
    const bool handle = o.title.title.isEmpty() ? o.showDragHandle.value_or(t.components.bottomSheetDragHandle) : false;
    auto* panel = new ModalPanel(framed(content, o.title, false), o.backgroundColor.value_or(t.scheme.surface), 28, true);
    // Set before the push, because the placement counts the handle's margin through
    // preferredHeight().
    panel->setDragHandle(handle);
    panel->setProperty("modalShape", int(ModalShape::bottomSheet));
    if (!o.semanticLabel.isEmpty())
        panel->setAccessibleName(o.semanticLabel);
    // Copied because the placement function outlives this call, while o is only a reference.
    const double fraction = o.maxHeightFraction;
    ModalRoute* r = ModalNavigator::of(context)->push(panel, [panel, fraction](const QRect& win, const QWidget*) {
        const int maxH = int(win.height() * fraction); // no system keyboard inset on the desktop
        const int h = std::min(maxH, panel->preferredHeight(win.width()));
        return QRect(0, win.height() - h, win.width(), h);
    });
    r->setProperty("modalShape", int(ModalShape::bottomSheet));
    r->setBarrierColor(o.barrierColor.value_or(t.components.bottomSheetBarrier));
    r->setBarrierDismissible(o.isDismissible);
    if (!o.semanticLabel.isEmpty())
        r->setBarrierLabel(o.semanticLabel);
    // When the sheet can be dragged but not dismissed, an empty function is passed: the sheet
    // follows the pointer and then settles back.
    if (o.enableDrag) // a drag past a third closes it with no value
        closeOnDragDown(r, o.isDismissible ? std::function<void()>([r] { ModalNavigator::of(r)->pop(std::nullopt); })
                                           : std::function<void()>());
    // The sheet rests on the bottom edge, so an offset of its own height starts it just below the
    // window.
    slideIn(r, 0, r->panel()->height(), AppMotion::duration(context, 250));
    return r;
}

ModalRoute* AppModal::dialog(QWidget* context, QWidget* content, bool barrierDismissible, const DialogOptions& o)
{
    const Theme& t = themeOf(context);
    auto* panel = new ModalPanel(framed(content, o.title, false), t.scheme.surface, 28, false);
    panel->setProperty("modalShape", int(ModalShape::dialog));
    const double maxW = o.maxWidth.value_or(dialogMaxWidthFor(deviceClassWith(context)));
    panel->setProperty("maxWidth", maxW);
    ModalRoute* r = ModalNavigator::of(context)->push(panel, [panel, maxW](const QRect& win, const QWidget*) {
        // Leaves 24 pixels on each side: a window 500 wide with a limit of 480 gives 452.
        const int w = int(std::min<double>(win.width() - 48, maxW));
        const int h = std::min(win.height() - 48, panel->preferredHeight(w));
        // The centre of a window 1000 wide starting at 0 is 499, as its last pixel is 999. Adding
        // 1 starts a dialog 480 wide at 260, with 260 left on both sides.
        return QRect(win.center().x() - w / 2 + 1, win.center().y() - h / 2 + 1, w, h);
    });
    r->setProperty("modalShape", int(ModalShape::dialog));
    // fromRgba reads the top byte as alpha, here 138 of 255, so the barrier is black at about 54
    // percent.
    r->setBarrierColor(o.barrierColor.value_or(QColor::fromRgba(0x8A000000)));
    r->setBarrierDismissible(barrierDismissible);
    return r;
}

ModalRoute* AppModal::floatingSheet(QWidget* context, QWidget* content, const FloatingBottomSheetType& type,
                                    std::optional<QColor> barrierColor, bool barrierDismissible)
{
    const Theme& t = themeOf(context);
    auto* panel = new ModalPanel(content, t.scheme.surface, FloatingBottomSheetType::kRadius, false);
    panel->setProperty("clipped", true);
    ModalRoute* r = ModalNavigator::of(context)->push(panel, [panel, type](const QRect& win, const QWidget*) {
        // The width is settled first because the content's height depends on it; layoutModal then
        // gets both.
        const int w = static_cast<int>(std::min<double>(type.maxWidth(), win.width()));
        const QRect laid = type.layoutModal(win.size(), {w, panel->preferredHeight(w)});
        // A window narrower than the floor keeps the sheet inside it.
        const int width = std::min(laid.width(), win.width());
        // Only the width, top and height of the laid rectangle count. Its left is dropped and the
        // sheet is centred, so 600 in a window of 1000 starts at 200.
        return QRect(win.left() + (win.width() - width) / 2, win.top() + laid.top(), width, laid.height());
    });
    r->setProperty("floatingSheet", true);
    r->setBarrierColor(barrierColor.value_or(QColor::fromRgba(0x61000000)));
    r->setBarrierDismissible(barrierDismissible);
    // Only a fade: the presenter's dialog motion with no rise.
    presentModal(r, AdaptiveModalShape::dialog, AdaptiveModalMotion::rise, 0);
    return r;
}

ModalRoute* AppModal::sideSheet(QWidget* context, QWidget* content, double widthFraction, const QString& semanticLabel,
                                const SideSheetOptions& o)
{
    const Theme& t = themeOf(context);
    // The content fills the height here, since a side sheet's height comes from the window and not
    // from the content.
    auto* panel = new ModalPanel(framed(content, o.title, true), t.scheme.surface, o.borderRadius, false);
    panel->setProperty("modalShape", int(ModalShape::sideSheet));
    panel->setProperty("clipped", o.borderRadius > 0);
    if (!semanticLabel.isEmpty())
        panel->setAccessibleName(semanticLabel);
    const Qt::LayoutDirection dir = context->layoutDirection();
    // The capture copies the options themselves, not the reference, so they outlast the call. The
    // direction is also fixed at opening, which keeps the sheet on the edge it slid in from.
    ModalRoute* r = ModalNavigator::of(context)->push(panel, [=](const QRect& win, const QWidget*) {
        return sideSheetGeometry(win, widthFraction, o.maxWidth, o.heightFraction, o.margin, o.side, dir);
    });
    r->setProperty("modalShape", int(ModalShape::sideSheet));
    r->setBarrierColor(o.barrierColor.value_or(QColor::fromRgba(0x8A000000)));
    r->setBarrierDismissible(o.barrierDismissible);
    r->setBarrierLabel(semanticLabel.isEmpty() ? QStringLiteral("Dismiss") : semanticLabel);
    // Slides in from its own edge: the left for start in left-to-right, mirrored in right-to-left.
    const bool fromLeft = (o.side == SideSheetSide::start) == (dir == Qt::LeftToRight);
    // The margin is added so that the slide starts wholly outside: a sheet 480 wide with margin 16
    // in a window of 1200 rests at 704 and starts at 1200.
    const int w = r->panel()->width() + int(o.margin);
    slideIn(r, fromLeft ? -w : w, 0, AppMotion::duration(context, 300));
    return r;
}

// Opens a modal of one or more pages, in the shape modalType returns or else the default for the
// device class. The pages are built before the shape is looked at. Every case that doesn't throw
// must set r, because the lines after the switch use it unchecked.
ModalRoute* AppModal::wolt(QWidget* context, QColor barrierColor, PagesBuilder pages, ModalTypeBuilder modalType)
{
    const ModalShape shape = modalType ? modalType(context) : defaultShapeFor(context);
    const Theme& t = themeOf(context);
    auto* paged = new PagedModal(pages(context));
    ModalRoute* r = nullptr;
    switch (shape) {
    case ModalShape::persistentSheet:
        // No panel has taken the pages yet, so they would leak if not deleted before the throw.
        delete paged;
        throw std::logic_error(kPersistentSheetNotARoute);
    case ModalShape::bottomSheet:
    case ModalShape::adaptive: {
        auto* panel = new ModalPanel(paged, t.sheetTheme.background, 16, true);
        r = ModalNavigator::of(context)->push(panel, [panel](const QRect& win, const QWidget*) {
            const int h = std::min(int(win.height() * 0.9), panel->preferredHeight(win.width()));
            return QRect(0, win.height() - h, win.width(), h);
        });
        slideIn(r, 0, r->panel()->height(), AppMotion::duration(context, 350));
        break;
    }
    case ModalShape::sideSheet: {
        auto* panel = new ModalPanel(paged, t.sheetTheme.background, 16, false);
        const Qt::LayoutDirection dir = context->layoutDirection();
        r = ModalNavigator::of(context)->push(panel, [dir](const QRect& win, const QWidget*) {
            return sideSheetGeometry(win, 0.4, 520, std::nullopt, 0, SideSheetSide::end, dir);
        });
        // The sheet sits at the end edge, so it comes from the right in left-to-right and from the
        // left, with a negative offset, in right-to-left.
        slideIn(r, dir == Qt::LeftToRight ? r->panel()->width() : -r->panel()->width(), 0, AppMotion::duration(context, 300));
        break;
    }
    case ModalShape::dialog:
    case ModalShape::alertDialog: {
        auto* panel = new ModalPanel(paged, t.sheetTheme.background, 16, false);
        const double maxW = shape == ModalShape::alertDialog ? 400 : dialogMaxWidthFor(deviceClassWith(context));
        r = ModalNavigator::of(context)->push(panel, [panel, maxW](const QRect& win, const QWidget*) {
            const int w = int(std::min<double>(win.width() - 48, maxW));
            const int h = std::min(win.height() - 48, panel->preferredHeight(w));
            return QRect(win.center().x() - w / 2, win.center().y() - h / 2, w, h);
        });
        break;
    }
    }
    // An adaptive shape was laid out as a bottom sheet above, so it is recorded as one.
    r->setProperty("modalShape", int(shape == ModalShape::adaptive ? ModalShape::bottomSheet : shape));
    r->setBarrierColor(barrierColor);
    return r;
}

ModalRoute* AppModal::woltPage(QWidget* context, QColor barrierColor, std::function<QWidget*(QWidget*)> page,
                               ModalTypeBuilder modalType)
{
    // Wraps the single page in a list; the builder is captured by copy.
    return wolt(context, barrierColor, [page](QWidget* c) { return QList<QWidget*>{page(c)}; }, std::move(modalType));
}

// Waits until the route closes and gives its value, empty when it closed without one. The route
// must not be null.
QCoro::Task<std::optional<QVariant>> AppModal::result(ModalRoute* route)
{
    // A route already popped won't emit the signal again, so waiting for it would never end; its
    // stored result is returned instead.
    if (route->isPopped())
        co_return route->result();
    const auto r = co_await qCoro(route, &ModalRoute::popped);
    co_return r;
}

} // namespace tavrin::ui
