/*
 * Draws the collapsible sections and the label and value rows of the task details. The card places
 * its header, divider and body by hand, with no layout of its own: one fold value between 0 and 1
 * decides, through the same easing, both the height reported to the outer layout and what is
 * placed inside. A change to the body, the subtitle or the fold is therefore followed by
 * updateGeometry() for the outer layout and place() for the card's own children. A row arranges
 * the widgets it is given and hands a tap to its edit callback.
 */
#include "features/tasks/view/details/task_details_section_card.h"

#include "core/utils/layout/theme.h"
#include "core/utils/widgets/common/app_icons.h"
#include "core/utils/widgets/common/clock_animation.h"
#include "core/utils/widgets/common/paint_helpers.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <QVBoxLayout>

namespace tavrin::tasks {

namespace {

constexpr int kFoldMs = 220;
// Counted in bodyHeight() and used again as the body's offset in place(); if the two disagreed,
// the end of an open body would be cut off.
constexpr int kDivider = 20;

// Wrapped text grows taller as the width shrinks, so a widget that can tell its height for a width
// is asked for it, and the size hint serves the rest. A missing body counts as 0.
int heightOf(const QWidget* w, int width)
{
    if (!w)
        return 0;
    return w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
}

// The wide header's tint and outline.
class TintedHeader : public QWidget {
public:
    TintedHeader(bool tinted, QWidget* parent) : QWidget(parent), m_tinted(tinted) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_tinted)
            return;
        const ui::ColorScheme& s = ui::themeOf(this).scheme;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ui::withOpacity(s.outlineVariant, 0.6), 0.6));
        p.setBrush(ui::withOpacity(s.primary, 0.06));
        // The inset keeps the outline inside the widget: a 0.6 wide pen centred at 0.5 covers 0.2
        // to 0.8, while one centred on the edge would lose its outer half.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    bool m_tinted;
};

// A hairline across, in the middle of its 20 pixels.
class Hairline : public QWidget {
public:
    explicit Hairline(QWidget* parent) : QWidget(parent) { setFixedHeight(kDivider); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(ui::withOpacity(ui::themeOf(this).scheme.outlineVariant, 0.8), 0.5));
        p.drawLine(QPointF(0, height() / 2.0), QPointF(width(), height() / 2.0));
    }
};

} // namespace

TaskDetailsSectionCard::TaskDetailsSectionCard(bool embedded, const QString& title, std::function<void(bool)> onExpansion,
                                               QWidget* parent)
    : QWidget(parent), m_embedded(embedded), m_onExpansion(std::move(onExpansion))
{
    setObjectName(QStringLiteral("taskSectionCard"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const ui::Theme& t = ui::themeOf(parent);
    m_header = new TintedHeader(embedded, this);
    m_header->setObjectName(QStringLiteral("taskSectionHeader"));
    m_header->setCursor(Qt::PointingHandCursor);
    // The header does not handle the mouse itself: releases on it, or passed up from its labels,
    // are caught in eventFilter().
    m_header->installEventFilter(this);
    auto* h = new QHBoxLayout(m_header);
    h->setContentsMargins(12, 10, 12, 10);
    h->setSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = ui::makeLabel(title, t.style(ui::TextRole::titleSmall), t.scheme.onSurface, m_header);
    m_title->setTextFormat(Qt::PlainText);
    texts->addWidget(m_title);
    m_subtitle = ui::makeLabel(QString(), t.style(ui::TextRole::bodySmall), t.scheme.outline, m_header);
    m_subtitle->setObjectName(QStringLiteral("taskSectionSubtitle"));
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setWordWrap(true);
    m_subtitle->hide();
    texts->addWidget(m_subtitle);
    h->addLayout(texts, 1);
    m_arrow = new QLabel(m_header);
    m_arrow->setTextFormat(Qt::PlainText);
    m_arrow->setFixedSize(20, 20);
    h->addWidget(m_arrow, 0, Qt::AlignVCenter);
    m_divider = new Hairline(this);

    m_fold = std::make_unique<ui::ClockAnimation>(this, embedded ? kFoldMs : 0);
    // Matches m_expanded, which starts true. It is set before onFrame is attached, so no frame
    // callback can run on a half-built card.
    m_fold->jumpTo(1);
    m_fold->onFrame = [this](double) {
        updateGeometry();
        place();
    };
    place();
}

TaskDetailsSectionCard::~TaskDetailsSectionCard() = default;

// Takes over the given widget. The old one is hidden at once so that it does not show beside its
// successor, and deleted later so that a handler still running inside it can return. Null leaves
// the header and the divider.
void TaskDetailsSectionCard::setBody(QWidget* body)
{
    if (m_body) {
        m_body->removeEventFilter(this);
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = body;
    if (body) {
        body->setParent(this);
        body->installEventFilter(this);
        // setParent() hides a widget, so it is shown explicitly; place() hides it again if the
        // card is folded.
        body->show();
    }
    updateGeometry();
    place();
}

// An absent value hides the line, while an empty string keeps it visible without text. Either can
// change the header's height, hence the new measuring.
void TaskDetailsSectionCard::setSubtitle(const std::optional<QString>& subtitle)
{
    m_subtitle->setText(subtitle.value_or(QString()));
    m_subtitle->setVisible(subtitle.has_value());
    updateGeometry();
    place();
}

// Visibility is asked relative to the card, so the answer also holds while the card itself is off
// screen.
QString TaskDetailsSectionCard::subtitle() const { return m_subtitle->isVisibleTo(this) ? m_subtitle->text() : QString(); }

double TaskDetailsSectionCard::openness() const { return m_fold->value(); }

// The wanted state flips first and the fold follows: during the fold isExpanded() already tells
// the end, while openness() tells the moment.
void TaskDetailsSectionCard::toggle()
{
    m_expanded = !m_expanded;
    m_fold->animateTo(m_expanded ? 1 : 0);
    // Told at once: the page picks the subtitle without waiting for the fold.
    if (m_onExpansion)
        m_onExpansion(m_expanded);
    // Measured after the callback, which may have changed the subtitle and with it the header's
    // height.
    updateGeometry();
    place();
}

// A compact card loses 8 pixels on each side, so a width of 360 leaves 344 for the header. The
// size hint is the fallback when the layout gives no height for that width.
int TaskDetailsSectionCard::headerHeight(int width) const
{
    const int inner = m_embedded ? width : width - 16;
    return m_header->layout()->totalHeightForWidth(inner) > 0 ? m_header->layout()->totalHeightForWidth(inner)
                                                               : m_header->sizeHint().height();
}

int TaskDetailsSectionCard::bodyHeight(int width) const
{
    const int inner = m_embedded ? width : width - 16;
    return kDivider + heightOf(m_body, inner);
}

// Only the divider and the body shrink with the fold. With a header of 40 and a body of 100, a
// wide card at fold 0.5 has an eased openness of 1 - 0.5 * 0.5 * 0.5 = 0.875 and is 40 + round(120
// * 0.875) = 145 high; a compact one adds 16 of padding.
int TaskDetailsSectionCard::heightForWidth(int width) const
{
    const double open = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(m_fold->value());
    const int pad = m_embedded ? 0 : 8;
    return pad + headerHeight(width) + int(std::round(bodyHeight(width) * open)) + pad;
}

// A card that is narrow or not yet laid out is measured at 360, since text wrapped to a few pixels
// would ask for a huge height.
QSize TaskDetailsSectionCard::sizeHint() const { return {360, heightForWidth(std::max(width(), 360))}; }
QSize TaskDetailsSectionCard::minimumSizeHint() const { return {120, heightForWidth(std::max(width(), 120))}; }

// Repeats the sums of heightForWidth(); a change to padding, easing or divider has to be made in
// both, or the children no longer fit the height the card is given.
void TaskDetailsSectionCard::place()
{
    const int w = width();
    const int pad = m_embedded ? 0 : 8;
    const int inner = w - 2 * pad;
    const int hh = headerHeight(w);
    m_header->setGeometry(pad, pad, inner, hh);
    const double open = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(m_fold->value());
    const int shown = int(std::round(bodyHeight(w) * open));
    m_divider->setGeometry(pad, pad + hh, inner, kDivider);
    m_divider->setVisible(shown > 0);
    if (m_body) {
        // Laid out at its full height and cut by the card: the body folds up under the header.
        m_body->setGeometry(pad, pad + hh + kDivider, inner, heightOf(m_body, inner));
        // Closing, the body goes once 20 pixels or fewer are left, which the divider fills;
        // opening, it is on from the first pixel. At 15 pixels it is hidden on the way down and
        // visible on the way up.
        m_body->setVisible(shown > kDivider || (m_expanded && shown > 0));
    }
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    // Half a turn open, none folded.
    QTransform turn;
    turn.rotate(180.0 * open);
    const qreal dpr = devicePixelRatioF();
    QPixmap arrow = ui::iconPixmap(ui::AppIcon::chevronDown, 20, m_embedded ? s.outline : s.onSurfaceVariant, 2.0, dpr);
    m_arrow->setPixmap(arrow.transformed(turn, Qt::SmoothTransformation));
}

void TaskDetailsSectionCard::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    place();
}

bool TaskDetailsSectionCard::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_header && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        // The release has to end inside the header, so dragging off it cancels the tap.
        if (me->button() == Qt::LeftButton && m_header->rect().contains(me->position().toPoint()))
            toggle();
        return true;
    }
    // The body stands in no layout, so its layout request is how the card learns that a row has
    // changed its size.
    if (watched == m_body && e->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::eventFilter(watched, e);
}

void TaskDetailsSectionCard::paintEvent(QPaintEvent*)
{
    if (m_embedded)
        return;
    // Compact: a filled card.
    const ui::ColorScheme& s = ui::themeOf(this).scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(s.isDark() ? s.surfaceContainer : s.surfaceContainerLow);
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

// --- rows

TaskDetailsAdaptiveRow::TaskDetailsAdaptiveRow(Params p, QWidget* parent)
    : QWidget(parent), m_embedded(p.embedded), m_onEdit(std::move(p.onEdit)), m_rule(p.ruleColor), m_value(p.value)
{
    setObjectName(QStringLiteral("taskRow"));
    setProperty("rowKey", p.key);
    const ui::Theme& t = ui::themeOf(parent);
    const ui::ColorScheme& s = t.scheme;
    if (m_embedded) {
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(0, 8, 0, 8);
        h->setSpacing(0);
        if (p.leading) {
            p.leading->setParent(this);
            h->addWidget(p.leading, 0, Qt::AlignVCenter);
            h->addSpacing(6);
        }
        QLabel* label = ui::makeLabel(p.label, t.style(ui::TextRole::labelSmall), p.labelColor, this);
        label->setTextFormat(Qt::PlainText);
        label->setContentsMargins(0, 2, 0, 0);
        h->addWidget(label, 0, Qt::AlignVCenter);
        h->addSpacing(12);
        m_valueArea = new QWidget(this);
        auto* vh = new QHBoxLayout(m_valueArea);
        vh->setContentsMargins(0, 0, 0, 0);
        vh->setSpacing(0);
        // The stretch takes the spare width and pushes the value and the pencil to the far end.
        vh->addStretch(1);
        if (m_value)
            vh->addWidget(m_value, 0, Qt::AlignVCenter);
        if (m_onEdit) {
            vh->addSpacing(6);
            auto* pencil = new QLabel(m_valueArea);
            pencil->setTextFormat(Qt::PlainText);
            pencil->setObjectName(QStringLiteral("taskRowEdit"));
            pencil->setPixmap(ui::iconPixmap(ui::AppIcon::pencil, 16, p.labelColor, 2.0, devicePixelRatioF()));
            pencil->setContentsMargins(3, 3, 3, 3);
            pencil->setCursor(Qt::PointingHandCursor);
            // Labels may come with leading spaces; the tooltip drops them.
            pencil->setToolTip(p.label.trimmed());
            vh->addWidget(pencil, 0, Qt::AlignVCenter);
            m_edit = pencil;
            m_valueArea->setCursor(Qt::PointingHandCursor);
        }
        h->addWidget(m_valueArea, 1);
        return;
    }
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 4, 0, p.gapBelow);
    v->setSpacing(4);
    auto* top = new QHBoxLayout;
    QLabel* label = ui::makeLabel(p.label, t.style(ui::TextRole::labelSmall).withWeight(700), p.labelColor, this);
    label->setTextFormat(Qt::PlainText);
    top->addWidget(label, 1);
    if (m_onEdit) {
        auto* pencil = new QLabel(this);
        pencil->setTextFormat(Qt::PlainText);
        pencil->setObjectName(QStringLiteral("taskRowEdit"));
        pencil->setPixmap(ui::iconPixmap(ui::AppIcon::pencil, 20, s.secondary, 2.0, devicePixelRatioF()));
        pencil->setCursor(Qt::PointingHandCursor);
        pencil->setToolTip(p.label.trimmed());
        top->addWidget(pencil);
        m_edit = pencil;
    }
    v->addLayout(top);
    if (m_value)
        v->addWidget(m_value);
}

void TaskDetailsAdaptiveRow::paintEvent(QPaintEvent*)
{
    if (!m_embedded || !m_rule)
        return;
    QPainter p(this);
    p.setPen(QPen(*m_rule, 0.6));
    // Half a pixel above the bottom edge is the middle of the last pixel row: 35.5 in a row 36
    // high.
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

// The position is in the row's coordinates, and so is the geometry of its direct children, the
// wide value area and the compact pencil. The wide pencil sits inside the value area, so its own
// geometry could not be compared here.
void TaskDetailsAdaptiveRow::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !m_onEdit)
        return;
    const QPoint at = e->position().toPoint();
    // Wide: the value's part edits; compact: the pencil alone.
    const QWidget* target = m_embedded ? m_valueArea : m_edit;
    if (target && target->geometry().contains(at))
        m_onEdit();
}

} // namespace tavrin::tasks
