#include "core/utils/widgets/modal/app_modal.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace tavrin::ui {

// ---- header ----

AppModalHeader::AppModalHeader(const QString& title, std::function<void()> onClose, const QString& titleSuffix,
                               bool headerDivider, QWidget* parent)
    : QWidget(parent), m_title(title), m_suffix(titleSuffix), m_onClose(std::move(onClose)), m_divider(headerDivider)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(title);
}

QSize AppModalHeader::closeMinimumSize() const
{
    return isCompactSize(deviceClassWith(this)) ? QSize(44, 24) : QSize(44, 44);
}

QMargins AppModalHeader::rowPadding() const
{
    return isCompactSize(deviceClassWith(this)) ? QMargins(20, 2, 20, 8) : QMargins(24, 14, 24, 14);
}

QSize AppModalHeader::sizeHint() const
{
    const QMargins m = rowPadding();
    const double th = themeOf(this).style(TextRole::titleMedium).lineHeightPx();
    const int h = int(std::max({th, 23.0, double(closeMinimumSize().height())})) + m.top() + m.bottom() + (m_divider ? 1 : 0);
    return {300, h};
}

QRect AppModalHeader::closeRect() const
{
    const QMargins m = rowPadding();
    const QSize cs = closeMinimumSize();
    const int rowH = height() - (m_divider ? 1 : 0) - m.top() - m.bottom();
    const int y = m.top() + (rowH - cs.height()) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    return QRect(rtl ? m.left() : width() - m.right() - cs.width(), y, cs.width(), cs.height());
}

void AppModalHeader::paintEvent(QPaintEvent*)
{
    const Theme& t = themeOf(this);
    const ColorScheme& s = t.scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QMargins m = rowPadding();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int rowH = height() - (m_divider ? 1 : 0) - m.top() - m.bottom();
    const double cy = m.top() + rowH / 2.0;
    const QRectF bar(rtl ? width() - m.right() - 3 : m.left(), cy - 11.5, 3, 23);
    p.setPen(Qt::NoPen);
    p.setBrush(s.primary);
    p.drawRoundedRect(bar, 1.5, 1.5);
    const QRect close = closeRect();
    const double tw = width() - m.left() - m.right() - 3 - 10 - close.width() - 8;
    const TextStyle ts = t.style(TextRole::titleMedium);
    const QString full = m_title + m_suffix;
    const QRectF tr(rtl ? close.right() + 8 : m.left() + 13, cy - ts.lineHeightPx() / 2, tw, ts.lineHeightPx());
    drawText(p, tr, elided(full, ts, tw), ts, s.onSurface,
             Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    const QPointF cc = QRectF(close).center();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(s.outlineVariant, 1.4));
    p.drawEllipse(cc, 12, 12);
    paintIcon(p, AppIcon::close, QRectF(cc.x() - 8, cc.y() - 8, 16, 16),
              s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface);
    if (m_divider)
        p.fillRect(QRectF(0, height() - 1, width(), 1), s.outlineVariant);
}

void AppModalHeader::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_onClose && closeRect().contains(e->position().toPoint()))
        m_onClose();
}

// ---- panels ----

namespace {
class ModalPanel : public QWidget {
public:
    ModalPanel(QWidget* content, QColor bg, double radius, bool topOnly)
        : m_bg(bg), m_radius(radius), m_topOnly(topOnly)
    {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        m_content = content;
        if (content)
            l->addWidget(content);
        setProperty("cornerRadius", radius);
    }
    void setDragHandle(bool on)
    {
        m_handle = on;
        layout()->setContentsMargins(0, on ? 22 : 0, 0, 0);
        setProperty("dragHandle", on);
    }
    QWidget* content() const { return m_content; }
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

// Dragging a bottom sheet down past a third of its height closes it (with no value).
class SheetDrag : public QObject {
public:
    SheetDrag(ModalRoute* route, bool dismissible) : QObject(route), m_route(route), m_dismissible(dismissible) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* panel = static_cast<QWidget*>(o);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            m_startY = static_cast<QMouseEvent*>(e)->globalPosition().y();
            m_top = panel->y();
            return false;
        case QEvent::MouseMove:
            if (m_startY) {
                const double dy = std::max(0.0, static_cast<QMouseEvent*>(e)->globalPosition().y() - *m_startY);
                panel->move(panel->x(), m_top + int(dy));
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (m_startY) {
                const double dy = static_cast<QMouseEvent*>(e)->globalPosition().y() - *m_startY;
                m_startY.reset();
                if (m_dismissible && dy > panel->height() / 3.0) {
                    ModalNavigator::of(m_route)->pop(std::nullopt);
                    return true;
                }
                m_route->relayout();
            }
            return false;
        default:
            return false;
        }
    }

private:
    ModalRoute* m_route;
    bool m_dismissible;
    std::optional<double> m_startY;
    int m_top = 0;
};

void slideIn(ModalRoute* r, int fromDx, int fromDy, int durationMs)
{
    if (durationMs <= 0 || !r->panel())
        return;
    auto* anim = new QVariantAnimation(r);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->setDuration(durationMs);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(anim, &QVariantAnimation::valueChanged, r, [r, fromDx, fromDy](const QVariant& v) {
        r->relayout();
        const double t = v.toDouble();
        if (QWidget* p = r->panel())
            p->move(p->pos() + QPoint(int(fromDx * (1 - t)), int(fromDy * (1 - t))));
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}
} // namespace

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
        ModalNavigator* nav = ModalNavigator::of(w);
        if (nav->canPop())
            nav->pop();
    }, t.titleSuffix, t.headerDivider);
    col->addWidget(header);
    if (content)
        col->addWidget(content, fillHeight ? 1 : 0);
    if (!fillHeight)
        col->addStretch(0);
    return w;
}

double dialogMaxWidthFor(DeviceClass tier) { return TierValues<double>{420, 480, 560, 640, 720}.value(tier); }

QRect sideSheetGeometry(const QRect& win, double widthFraction, double maxWidth, std::optional<double> heightFraction,
                        double margin, SideSheetSide side, Qt::LayoutDirection dir)
{
    const QRectF avail = QRectF(win).adjusted(margin, margin, -margin, -margin);
    const double w = std::clamp(avail.width() * widthFraction, 0.0, maxWidth);
    const double h = std::clamp(avail.height() * heightFraction.value_or(1.0), 0.0, avail.height());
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
    const bool expanded = o.expanded.value_or(!isCompactSize(deviceClassWith(context)));
    ModalShape shape = expanded ? o.desktop : ModalShape::bottomSheet;
    if (shape == ModalShape::adaptive)
        shape = defaultShapeFor(context);
    switch (shape) {
    case ModalShape::persistentSheet:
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
                      o.barrierColor, o.backgroundColor});
    }
}

ModalRoute* AppModal::sheet(QWidget* context, QWidget* content, const SheetOptions& o)
{
    const Theme& t = themeOf(context);
    // A title turns the drag handle off; else the option, else the theme (touch input only).
    const bool handle = o.title.title.isEmpty() ? o.showDragHandle.value_or(t.components.bottomSheetDragHandle) : false;
    auto* panel = new ModalPanel(framed(content, o.title, false), o.backgroundColor.value_or(t.scheme.surface), 28, true);
    panel->setDragHandle(handle);
    panel->setProperty("modalShape", int(ModalShape::bottomSheet));
    const double fraction = o.maxHeightFraction;
    ModalRoute* r = ModalNavigator::of(context)->push(panel, [panel, fraction](const QRect& win, const QWidget*) {
        const int maxH = int(win.height() * fraction); // no system keyboard inset on the desktop
        const int h = std::min(maxH, panel->preferredHeight(win.width()));
        return QRect(0, win.height() - h, win.width(), h);
    });
    r->setProperty("modalShape", int(ModalShape::bottomSheet));
    r->setBarrierColor(o.barrierColor.value_or(t.components.bottomSheetBarrier));
    r->setBarrierDismissible(o.isDismissible);
    if (o.enableDrag)
        panel->installEventFilter(new SheetDrag(r, o.isDismissible));
    slideIn(r, 0, r->panel()->height(), AppMotion::duration(250));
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
        const int w = int(std::min<double>(win.width() - 48, maxW));
        const int h = std::min(win.height() - 48, panel->preferredHeight(w));
        return QRect(win.center().x() - w / 2 + 1, win.center().y() - h / 2 + 1, w, h);
    });
    r->setProperty("modalShape", int(ModalShape::dialog));
    r->setBarrierColor(o.barrierColor.value_or(QColor::fromRgba(0x8A000000)));
    r->setBarrierDismissible(barrierDismissible);
    return r;
}

ModalRoute* AppModal::sideSheet(QWidget* context, QWidget* content, double widthFraction, const QString& semanticLabel,
                                const SideSheetOptions& o)
{
    const Theme& t = themeOf(context);
    auto* panel = new ModalPanel(framed(content, o.title, true), t.scheme.surface, o.borderRadius, false);
    panel->setProperty("modalShape", int(ModalShape::sideSheet));
    panel->setProperty("clipped", o.borderRadius > 0);
    if (!semanticLabel.isEmpty())
        panel->setAccessibleName(semanticLabel);
    const Qt::LayoutDirection dir = context->layoutDirection();
    ModalRoute* r = ModalNavigator::of(context)->push(panel, [=](const QRect& win, const QWidget*) {
        return sideSheetGeometry(win, widthFraction, o.maxWidth, o.heightFraction, o.margin, o.side, dir);
    });
    r->setProperty("modalShape", int(ModalShape::sideSheet));
    r->setBarrierColor(o.barrierColor.value_or(QColor::fromRgba(0x8A000000)));
    r->setBarrierDismissible(o.barrierDismissible);
    r->setBarrierLabel(semanticLabel.isEmpty() ? QStringLiteral("Dismiss") : semanticLabel);
    // Slides in from its own edge: the left for start in left-to-right, mirrored in right-to-left.
    const bool fromLeft = (o.side == SideSheetSide::start) == (dir == Qt::LeftToRight);
    const int w = r->panel()->width() + int(o.margin);
    slideIn(r, fromLeft ? -w : w, 0, AppMotion::duration(300));
    return r;
}

PagedModal::PagedModal(QList<QWidget*> pages, QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    for (QWidget* p : pages)
        m_stack->addWidget(p);
    l->addWidget(m_stack);
}

void PagedModal::showPage(int i) { m_stack->setCurrentIndex(i); }
int PagedModal::currentPage() const { return m_stack->currentIndex(); }
int PagedModal::pageCount() const { return m_stack->count(); }

ModalRoute* AppModal::wolt(QWidget* context, QColor barrierColor, PagesBuilder pages, ModalTypeBuilder modalType)
{
    const ModalShape shape = modalType ? modalType(context) : defaultShapeFor(context);
    const Theme& t = themeOf(context);
    auto* paged = new PagedModal(pages(context));
    ModalRoute* r = nullptr;
    switch (shape) {
    case ModalShape::persistentSheet:
        delete paged;
        throw std::logic_error(kPersistentSheetNotARoute);
    case ModalShape::bottomSheet:
    case ModalShape::adaptive: {
        auto* panel = new ModalPanel(paged, t.sheetTheme.background, 16, true);
        r = ModalNavigator::of(context)->push(panel, [panel](const QRect& win, const QWidget*) {
            const int h = std::min(int(win.height() * 0.9), panel->preferredHeight(win.width()));
            return QRect(0, win.height() - h, win.width(), h);
        });
        slideIn(r, 0, r->panel()->height(), AppMotion::duration(350));
        break;
    }
    case ModalShape::sideSheet: {
        auto* panel = new ModalPanel(paged, t.sheetTheme.background, 16, false);
        const Qt::LayoutDirection dir = context->layoutDirection();
        r = ModalNavigator::of(context)->push(panel, [dir](const QRect& win, const QWidget*) {
            return sideSheetGeometry(win, 0.4, 520, std::nullopt, 0, SideSheetSide::end, dir);
        });
        slideIn(r, dir == Qt::LeftToRight ? r->panel()->width() : -r->panel()->width(), 0, AppMotion::duration(300));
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
    r->setProperty("modalShape", int(shape == ModalShape::adaptive ? ModalShape::bottomSheet : shape));
    r->setBarrierColor(barrierColor);
    return r;
}

ModalRoute* AppModal::woltPage(QWidget* context, QColor barrierColor, std::function<QWidget*(QWidget*)> page,
                               ModalTypeBuilder modalType)
{
    return wolt(context, barrierColor, [page](QWidget* c) { return QList<QWidget*>{page(c)}; }, std::move(modalType));
}

QCoro::Task<std::optional<QVariant>> AppModal::result(ModalRoute* route)
{
    if (route->isPopped())
        co_return route->result();
    const auto r = co_await qCoro(route, &ModalRoute::popped);
    co_return r;
}

// ---- shell ----

AppModalShell::AppModalShell(QWidget* child, ModalShellOptions o, QWidget* parent) : QWidget(parent), m_opts(std::move(o))
{
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    const bool any = !m_opts.title.isEmpty() || !m_opts.subtitle.isEmpty() || m_opts.leading || m_opts.icon || m_opts.trailing;
    if (any || m_opts.showClose) {
        struct Header : QWidget {
            void paintEvent(QPaintEvent*) override
            {
                QPainter p(this);
                p.fillRect(QRectF(0, height() - 1, width(), 1), withOpacity(themeOf(this).scheme.outlineVariant, 0.4));
            }
        };
        auto* h = new Header;
        m_header = h;
        auto* row = new QHBoxLayout(h);
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(0);
        if (m_opts.leading) {
            row->addWidget(m_opts.leading);
            row->addSpacing(8);
        } else if (m_opts.icon) {
            struct IconTile : QWidget {
                AppIcon icon;
                void paintEvent(QPaintEvent*) override
                {
                    const ColorScheme& s = themeOf(this).scheme;
                    QPainter p(this);
                    p.setRenderHint(QPainter::Antialiasing);
                    p.setPen(Qt::NoPen);
                    p.setBrush(withOpacity(s.primary, 0.2));
                    p.drawRoundedRect(QRectF(0, 1, 35, 35), 12, 12);
                    QLinearGradient g(0, 0, 35, 35);
                    g.setColorAt(0, s.primary);
                    g.setColorAt(1, s.inversePrimary.isValid() ? s.inversePrimary : s.onPrimary);
                    p.setBrush(g);
                    p.drawRoundedRect(QRectF(0, 0, 35, 35), 12, 12);
                    paintIcon(p, icon, QRectF(8.5, 8.5, 18, 18), Qt::white);
                }
            };
            auto* tile = new IconTile;
            tile->icon = *m_opts.icon;
            tile->setFixedSize(35, 37);
            row->addWidget(tile);
            row->addSpacing(8);
        }
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        if (!m_opts.title.isEmpty()) {
            auto* tl = new ThemedLabel(m_opts.title, [](const Theme& t) { return t.style(TextRole::labelLarge).withWeight(800); },
                                       [](const Theme& t) { return t.scheme.onSurface; });
            tl->setWordWrap(true);
            tl->setMaximumHeight(QFontMetrics(tl->font()).lineSpacing() * 2);
            texts->addWidget(tl);
        }
        if (!m_opts.subtitle.isEmpty()) {
            auto* sl = new ThemedLabel(m_opts.subtitle, [](const Theme& t) { return t.style(TextRole::labelMedium); },
                                       [](const Theme& t) { return t.scheme.onSurfaceVariant; });
            sl->setWordWrap(true);
            sl->setMaximumHeight(QFontMetrics(sl->font()).lineSpacing() * 2);
            texts->addWidget(sl);
        }
        row->addLayout(texts, 1);
        if (m_opts.trailing) {
            row->addWidget(m_opts.trailing);
        } else if (m_opts.showClose) {
            auto* c = new AppToolbarIconButton(AppIcon::close, QStringLiteral("Close"), themeOf(parent).scheme.onSurfaceVariant);
            c->setOnTap([this] { close_(); });
            m_close = c;
            row->addWidget(c);
        }
        col->addWidget(h);
    }
    auto* bodyBox = new QWidget;
    auto* bl = new QVBoxLayout(bodyBox);
    const DirectionalInsets pad = m_opts.bodyPadding.value_or(DirectionalInsets{16, 16, 16, 20});
    bl->setContentsMargins(pad.resolveRounded(layoutDirection()));
    if (child)
        bl->addWidget(child);
    if (m_opts.scrollable) {
        auto* sa = new QScrollArea;
        sa->setWidgetResizable(true);
        sa->setFrameShape(QFrame::NoFrame);
        sa->setWidget(bodyBox);
        col->addWidget(sa, 1);
    } else {
        col->addWidget(bodyBox, m_opts.intrinsicBody ? 0 : 1);
    }
    if (!m_opts.actions.isEmpty()) {
        struct Bar : QWidget {
            bool divider = true;
            void paintEvent(QPaintEvent*) override
            {
                if (!divider)
                    return;
                QPainter p(this);
                p.fillRect(QRectF(0, 0, width(), 1), withOpacity(themeOf(this).scheme.outlineVariant, 0.4));
            }
        };
        auto* bar = new Bar;
        bar->divider = m_opts.actionsDivider;
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(8);
        row->addStretch(1);
        for (QWidget* a : m_opts.actions)
            row->addWidget(a);
        m_actions = bar;
        col->addWidget(bar);
    }
    if (!m_opts.expand)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void AppModalShell::close_()
{
    if (m_opts.onClose) {
        m_opts.onClose();
        return;
    }
    ModalNavigator* nav = ModalNavigator::of(this);
    if (nav->canPop())
        nav->pop();
}

// ---- persistent sheet ----

double AppPersistentSheet::peekFraction(double h)
{
    if (h > 0)
        return std::clamp(150.0 / h, 0.0, kMaxFraction);
    return 0.26;
}

AppPersistentSheet::AppPersistentSheet(const QString& title, const QString& subtitle, std::optional<int> count,
                                       CollapsedBuilder collapsedBuilder, Builder builder, QWidget* parent)
    : QWidget(parent), m_title(title), m_subtitle(subtitle), m_count(count), m_collapsedBuilder(std::move(collapsedBuilder)),
      m_builder(std::move(builder))
{
    m_col = new QVBoxLayout(this);
    m_col->setContentsMargins(0, 0, 0, 0);
    m_col->setSpacing(0);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setExtent(v.toDouble()); });
    if (parent)
        parent->installEventFilter(this);
    rebuildContent();
}

void AppPersistentSheet::rebuildContent()
{
    while (QLayoutItem* it = m_col->takeAt(0)) {
        if (it->widget())
            it->widget()->deleteLater();
        delete it;
    }
    m_collapsedBar = m_headerBox = m_body = nullptr;
    // Drag handle: a 44 by 5 pill, 12 above and 4 below.
    struct Handle : QWidget {
        AppPersistentSheet* owner;
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(withOpacity(themeOf(this).scheme.onSurface, 0.14));
            p.drawRoundedRect(QRectF(width() / 2.0 - 22, 12, 44, 5), 2.5, 2.5);
        }
        void mouseReleaseEvent(QMouseEvent*) override { owner->toggle(); }
    };
    auto* h = new Handle;
    h->owner = this;
    h->setFixedHeight(21);
    h->setCursor(Qt::PointingHandCursor);
    m_handle = h;
    m_col->addWidget(h);
    QWidget* collapsed = (m_collapsed && m_collapsedBuilder) ? m_collapsedBuilder(this) : nullptr;
    if (collapsed) {
        m_collapsedBar = collapsed;
        collapsed->installEventFilter(this);
        m_col->addWidget(collapsed);
    } else {
        auto* header = new QWidget;
        auto* hc = new QVBoxLayout(header);
        hc->setContentsMargins(16, 4, 16, 4);
        hc->setSpacing(2);
        auto* row = new QHBoxLayout;
        auto* tl = new ThemedLabel(m_title, [](const Theme& t) { return t.style(TextRole::titleSmall); },
                                   [](const Theme& t) { return t.scheme.onSurface; });
        row->addWidget(tl);
        if (m_count) {
            row->addSpacing(8);
            auto* b = new KavBadge(KavBadgeTone::primary, QString::number(*m_count));
            b->setSize(KavBadgeSize::xs);
            row->addWidget(b);
        }
        row->addStretch(1);
        auto* close = new AppToolbarIconButton(AppIcon::close, Ctx::isAr(this) ? QStringLiteral("إغلاق") : QStringLiteral("Close"),
                                               themeOf(this).scheme.onSurface);
        close->setObjectName(QStringLiteral("persistentClose"));
        close->setOnTap([this] { collapse(); });
        row->addWidget(close);
        hc->addLayout(row);
        if (!m_subtitle.isEmpty()) {
            auto* sl = new ThemedLabel(m_subtitle, [](const Theme& t) { return t.style(TextRole::labelSmall); },
                                       [](const Theme& t) { return t.scheme.outline; });
            sl->setWordWrap(true);
            hc->addWidget(sl);
        }
        m_headerBox = header;
        m_col->addWidget(header);
        auto* div = new AppDivider(1);
        div->setContentsMargins(20, 8, 20, 8);
        auto* divBox = new QWidget;
        auto* dl = new QVBoxLayout(divBox);
        dl->setContentsMargins(20, 8, 20, 8);
        dl->addWidget(div);
        m_col->addWidget(divBox);
    }
    if (m_builder)
        if ((m_body = m_builder(this)))
            m_col->addWidget(m_body, 1);
}

void AppPersistentSheet::setExtent(double e)
{
    const double h = parentWidget() ? parentWidget()->height() : 0;
    const double peek = peekFraction(h);
    m_extent = std::clamp(e, peek, kMaxFraction);
    // Counts as collapsed within 0.005 of the peek; rebuilt only when that flag flips.
    const bool c = m_extent <= peek + 0.005;
    if (c != m_collapsed) {
        m_collapsed = c;
        rebuildContent();
    }
    place();
}

void AppPersistentSheet::dragTo(double extent) { setExtent(extent); }

void AppPersistentSheet::animateTo(double target)
{
    if (!m_attached)
        return; // nothing to move before the sheet is laid out
    const int ms = AppMotion::duration(300);
    if (ms == 0) {
        setExtent(target);
        return;
    }
    m_anim.stop();
    m_anim.setStartValue(m_extent);
    m_anim.setEndValue(target);
    m_anim.setDuration(ms);
    m_anim.setEasingCurve(QEasingCurve::InOutCubic);
    m_anim.start();
}

void AppPersistentSheet::toggle()
{
    const double peek = peekFraction(parentWidget() ? parentWidget()->height() : 0);
    animateTo(m_collapsed ? kMaxFraction : peek);
}

void AppPersistentSheet::collapse() { animateTo(peekFraction(parentWidget() ? parentWidget()->height() : 0)); }

void AppPersistentSheet::place()
{
    QWidget* p = parentWidget();
    if (!p)
        return;
    const int h = int(p->height() * m_extent);
    setGeometry(0, p->height() - h, p->width(), h);
    raise();
}

bool AppPersistentSheet::eventFilter(QObject* o, QEvent* e)
{
    if (o == parentWidget() && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
        if (!m_attached && parentWidget()->height() > 0) {
            m_attached = true;
            m_extent = peekFraction(parentWidget()->height());
        }
        setExtent(m_extent);
    }
    if (o == m_collapsedBar && e->type() == QEvent::MouseButtonRelease) {
        toggle();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void AppPersistentSheet::paintEvent(QPaintEvent*)
{
    const ColorScheme& s = themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 28), 28, 28);
    p.fillPath(path.translated(0, -2), withOpacity(s.shadow.isValid() ? s.shadow : QColor(Qt::black), 0.08));
    p.fillPath(path, s.surface);
}

} // namespace tavrin::ui
