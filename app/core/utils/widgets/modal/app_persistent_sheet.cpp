/*
 * Keeps a sheet at the bottom of its parent and sizes it as a fraction of the parent's height.
 * Drags, animation steps and parent resizes all end in setExtent(), which clamps the fraction,
 * rebuilds the content when the collapsed state flips, and then places the sheet. The parent's
 * first show or resize with a real height attaches the sheet at its peek; until then animated
 * moves are ignored. Taps on the handle or the collapsed bar toggle it, while the close button
 * only collapses it.
 */
#include "core/utils/widgets/modal/app_persistent_sheet.h"

#include "core/utils/extensions/context_extension.h"
#include "core/utils/widgets/buttons/app_action_button.h"
#include "core/utils/widgets/chips/app_chips.h"
#include "core/utils/widgets/common/app_divider.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainterPath>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace tavrin::ui {

// ---- persistent sheet ----

double AppPersistentSheet::peekFraction(double h)
{
    // The peek aims at 150 pixels: a parent 600 high gives 0.25, while one 100 high would give 1.5
    // and is held at 0.85. An unknown height falls back to 0.26.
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
    // The filter is the sheet's only source of parent size changes, so a sheet built without a
    // parent is not attached and does not animate.
    if (parent)
        parent->installEventFilter(this);
    rebuildContent();
}

void AppPersistentSheet::rebuildContent()
{
    // Each rebuild calls the builders again and discards their earlier widgets, so they must
    // return a new widget every time. State held only inside those widgets is lost.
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
    // Without a collapsed builder, or when it returns null, the peeking sheet shows the full
    // header instead.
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
        // A count of 0 still gets a badge; only an absent count leaves it out.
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
    // The body is built in the collapsed state too, below the bar; a null body is left out.
    if (m_builder)
        if ((m_body = m_builder(this)))
            m_col->addWidget(m_body, 1);
}

void AppPersistentSheet::setExtent(double e)
{
    const double h = parentWidget() ? parentWidget()->height() : 0;
    const double peek = peekFraction(h);
    // The peek never exceeds the maximum, so the bounds stay in order. With a parent 600 high, 0.2
    // becomes 0.25 and 1.0 becomes 0.85.
    m_extent = std::clamp(e, peek, kMaxFraction);
    // Counts as collapsed within 0.005 of the peek; rebuilt only when that flag flips.
    const bool c = m_extent <= peek + 0.005;
    if (c != m_collapsed) {
        // Set before the rebuild, which reads the flag to choose between bar and header.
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
    const int ms = AppMotion::duration(this, 300);
    if (ms == 0) {
        setExtent(target);
        return;
    }
    m_anim.stop();
    // Starts from the present extent, so a reversal midway does not jump. Each step goes through
    // setExtent(), so the content switches while moving, as the threshold is crossed.
    m_anim.setStartValue(m_extent);
    m_anim.setEndValue(target);
    m_anim.setDuration(ms);
    m_anim.setEasingCurve(QEasingCurve::InOutCubic);
    m_anim.start();
}

void AppPersistentSheet::toggle()
{
    const double peek = peekFraction(parentWidget() ? parentWidget()->height() : 0);
    // The flag already flips just above the peek, so a second tap during expansion sends the sheet
    // back down.
    animateTo(m_collapsed ? kMaxFraction : peek);
}

void AppPersistentSheet::collapse() { animateTo(peekFraction(parentWidget() ? parentWidget()->height() : 0)); }

void AppPersistentSheet::place()
{
    QWidget* p = parentWidget();
    if (!p)
        return;
    // Anchored to the bottom edge: a parent 600 high at 0.25 gives a height of 150 at y 450.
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
        // The fraction is kept, not the pixels: at 0.85, a parent growing from 600 to 800 takes
        // the sheet from 510 to 680.
        setExtent(m_extent);
    }
    if (o == m_collapsedBar && e->type() == QEvent::MouseButtonRelease) {
        toggle();
        // Consumed here, as the bar may already be due for deletion after the toggle. Parent
        // events are passed on.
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
    // Reaches 28 below the widget, so the lower rounded corners are clipped away and only the
    // upper ones show.
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 28), 28, 28);
    p.fillPath(path.translated(0, -2), withOpacity(s.shadow.isValid() ? s.shadow : QColor(Qt::black), 0.08));
    p.fillPath(path, s.surface);
}

} // namespace tavrin::ui
