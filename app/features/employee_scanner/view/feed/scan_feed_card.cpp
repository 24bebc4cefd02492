/*
 * Draws a resolved scan as a card whose header opens and closes its body. A click reaches the card
 * through an event filter on the header and runs the callback given with the last bind; the card
 * does not flip its own open state, which comes in through bind. That bind either sets another
 * item up at once or starts two tweens, one for the chevron and one for the share of the body that
 * the reveal box shows. Each new share makes the box ask its layout for a new height, so the card
 * grows or shrinks with it.
 */
#include "features/employee_scanner/view/feed/scan_feed_card.h"

#include "core/utils/layout/app_tween.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "features/employee_scanner/support/scanner_presentation.h"
#include "features/employee_scanner/view/cards/scan_entry_body.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin::employee_scanner {

// ---- reveal box

ScanRevealBox::ScanRevealBox(QWidget* child, QWidget* parent) : QWidget(parent), m_child(child)
{
    // The box becomes the child's parent, so Qt deletes the child with it and clips the child to
    // its bounds, which is what cuts the body off.
    child->setParent(this);
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

int ScanRevealBox::childHeight(int width) const
{
    return m_child->hasHeightForWidth() ? m_child->heightForWidth(width) : m_child->sizeHint().height();
}

// The share is held to 0..1, so 1.2 counts as 1, and an unchanged share returns before the layout
// has to run again.
void ScanRevealBox::setReveal(double share)
{
    share = std::clamp(share, 0.0, 1.0);
    if (share == m_reveal)
        return;
    m_reveal = share;
    // Without this the layout would keep the height it last asked for and the box would not move.
    updateGeometry();
}

// A child 200 high at a share of 0.25 gives a box 50 high.
int ScanRevealBox::heightForWidth(int width) const
{
    return int(std::lround(childHeight(width) * m_reveal));
}

QSize ScanRevealBox::sizeHint() const
{
    const QSize c = m_child->sizeHint();
    return {c.width(), int(std::lround(c.height() * m_reveal))};
}

void ScanRevealBox::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The child keeps its full height; this box shows its top.
    m_child->setGeometry(0, 0, width(), childHeight(width()));
}

// ---- chevron

ScanChevron::ScanChevron(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("scanCardChevron"));
    setFixedSize(24, 24);
}

void ScanChevron::setTurn(double turn)
{
    if (turn == m_turn)
        return;
    m_turn = turn;
    update();
}

void ScanChevron::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    // The origin goes to the centre for the rotation and back again, so the icon turns in place
    // instead of swinging round the top left corner. A turn of 0.5 gives 90 degrees.
    p.translate(c);
    p.rotate(180.0 * m_turn);
    p.translate(-c);
    ui::paintIcon(p, ui::AppIcon::chevronDown, QRectF(rect()).adjusted(3, 3, -3, -3), ui::themeOf(this).scheme.onSurfaceVariant);
}

// ---- card

ScanFeedCard::ScanFeedCard(std::shared_ptr<const ScanCardServices> services, QWidget* parent)
    : ScanCardSurface(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("ScanFeedCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kShadow + 14, 1 + 12, kShadow + 14, kShadow + 12);
    column->setSpacing(10);

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("scanCardHeader"));
    m_header->setCursor(Qt::PointingHandCursor);
    // A plain QWidget has no click signal, so the card watches the header's mouse events in
    // eventFilter.
    m_header->installEventFilter(this);
    auto* headerColumn = new QVBoxLayout(m_header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(8);
    m_badges = new QWidget(m_header);
    auto* badges = new QHBoxLayout(m_badges);
    badges->setContentsMargins(0, 0, 0, 0);
    badges->setSpacing(6);
    m_badge = new ScanBadgeView(m_badges);
    m_status = new ScanBadgeView(m_badges);
    badges->addWidget(m_badge);
    badges->addWidget(m_status);
    badges->addStretch(1);
    headerColumn->addWidget(m_badges);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(8);
    m_title = new ScanText(ui::TextRole::titleMedium, true, m_header);
    m_title->setObjectName(QStringLiteral("scanTitle"));
    m_title->setStyle(ui::themeOf(this).style(ui::TextRole::titleMedium).withWeight(600));
    m_title->setColor(ui::themeOf(this).scheme.onSurface);
    titleLine->addWidget(m_title, 1);
    m_chevron = new ScanChevron(m_header);
    titleLine->addWidget(m_chevron, 0, Qt::AlignVCenter);
    headerColumn->addLayout(titleLine);
    column->addWidget(m_header);

    m_body = new ScanEntryBody(m_services);
    m_reveal = new ScanRevealBox(m_body, this);
    m_reveal->setObjectName(QStringLiteral("scanCardBody"));
    m_reveal->setReveal(0);
    // A hidden box takes no part in the layout, so a closed card has no 10 of spacing under its
    // header either.
    m_reveal->hide();
    column->addWidget(m_reveal);

    m_entrance = new ScanEntrance(this, kEntranceDistance);
    m_highlightFade = new ScanFade(m_services ? m_services->clock : nullptr, m_services ? m_services->timers : nullptr, int(kFreshMs),
                                   this);
    m_turn = new ui::Tween(this, kTurnMs, QEasingCurve::InOutCubic);
    // Moving from 0.4 to 0, a tween value of 0.5 gives a turn of 0.2.
    m_turn->onFrame = [this] { m_chevron->setTurn(m_turnFrom + (m_turnTo - m_turnFrom) * m_turn->value()); };
    m_height = new ui::Tween(this, kHeightMs, QEasingCurve::InOutCubic);
    m_height->onFrame = [this] { m_reveal->setReveal(m_heightFrom + (m_heightTo - m_heightFrom) * m_height->value()); };
    m_height->onFinished = [this] {
        m_reveal->setReveal(m_heightTo);
        // A closed card holds no body to lay out.
        m_reveal->setVisible(m_heightTo > 0);
    };
}

// With no item yet the tint is the primary colour, so bind stores the item before it colours the
// type badge.
QColor ScanFeedCard::typeTint() const
{
    const ui::Theme& t = ui::themeOf(this);
    return m_item && m_item->entry.type == QLatin1String("loyalty_pass") ? t.appColors().success : t.scheme.primary;
}

void ScanFeedCard::bind(const ScanFeedSuccess& item, bool expanded, std::function<void()> onTap)
{
    // Compared before m_id is replaced below, just as wasExpanded is read before m_expanded. m_id
    // starts at -1, so a first bind with any other id counts as another item.
    const bool another = item.id != m_id;
    m_onTap = std::move(onTap);
    const bool wasExpanded = m_expanded;
    m_id = item.id;
    m_item = item;
    m_expanded = expanded;
    const bool arabic = ui::kitEnv(this)->isAr();
    const ScanHeader& head = item.entry.head();
    m_badge->setVisible(head.badge.has_value());
    if (head.badge)
        m_badge->set(*head.badge, typeTint(), arabic);
    m_status->setVisible(head.status.has_value());
    if (head.status)
        m_status->set(*head.status, std::nullopt, arabic);
    // With neither badge the whole row is hidden, and its spacing above the title goes with it.
    m_badges->setVisible(head.badge || head.status);
    m_title->setText(head.title);
    m_header->setAccessibleName(head.title);
    // The body is filled only for an open card. Opening passes through here before the height
    // starts to grow, and a closing card keeps its old content while it shrinks.
    if (expanded)
        bindBody();

    if (another) {
        // A card made for this item: fresh only under 1.6 s after its result came.
        m_fresh = m_services && m_services->clock && item.at.msecsTo(m_services->clock->now()) < kFreshMs;
        // Both tweens end before the chevron and the box are set, since a later frame of either
        // would write the last item's movement over the new state.
        m_turn->finish();
        m_height->finish();
        m_chevron->setTurn(expanded ? 1 : 0);
        m_reveal->setReveal(expanded ? 1 : 0);
        m_reveal->setVisible(expanded);
        // An age of 1599 ms is fresh and one of 1600 is not; without a clock no card is fresh.
        if (m_fresh) {
            m_entrance->play();
            m_highlightFade->start([this](double h) { setHighlight(h); });
        } else {
            // A fade begun for the last item has to stop before the border is cleared, or its next
            // step would colour it again.
            m_highlightFade->stop();
            setHighlight(0);
        }
        return;
    }
    // New content with the same open state leaves a running movement to reach its end.
    if (expanded == wasExpanded)
        return;
    // Opened or closed in place: the chevron turns and the height follows.
    m_turnFrom = m_chevron->turn();
    m_turnTo = expanded ? 1 : 0;
    m_turn->start();
    // Starting from the share shown now lets a tap reverse a movement without a jump: a card
    // closed while 0.6 open runs from 0.6 to 0.
    m_heightFrom = m_reveal->reveal();
    m_heightTo = expanded ? 1 : 0;
    // A closed box is hidden and must be shown to grow. A closing one stays visible until the
    // tween's onFinished hides it.
    m_reveal->setVisible(true);
    m_height->start();
}

void ScanFeedCard::bindBody()
{
    if (m_item)
        m_body->bind(m_item->entry, scanTimeText(m_item->at, ui::kitEnv(this)->isAr()), m_item->id);
}

void ScanFeedCard::tapHeader()
{
    // The tap may bind this card again, which replaces the callback being run.
    if (auto tap = m_onTap)
        tap();
}

bool ScanFeedCard::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_header && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        // A release outside the header, after the pointer was dragged off it, is no tap.
        if (me->button() == Qt::LeftButton && m_header->rect().contains(me->position().toPoint())) {
            tapHeader();
            return true;
        }
    }
    return ScanCardSurface::eventFilter(watched, e);
}

} // namespace tavrin::employee_scanner
