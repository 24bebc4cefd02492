/*
 * Shows the cart in a drawer at the bottom of a narrow till and lays it over the main view. Taps
 * and drags move one raw position from 0 to 1; setValue clamps it, layoutContent turns it into
 * geometry and fade, and heightChanged tells the surrounding layout to keep the drawer on top. The
 * open flag is separate: it names where the drawer is heading, picks what the handle shows and is
 * settled before an animation starts. Order changes redraw the handle here, while the cart pane
 * follows them itself.
 */
#include "features/point_of_sale/view/till/narrow_layout.h"

#include "core/utils/layout/kit_marks.h"
#include "core/utils/extensions/context_extension.h"
#include "core/utils/layout/app_tokens.h"
#include "core/utils/widgets/common/paint_helpers.h"
#include "core/utils/widgets/common/sar_price.h"
#include "core/utils/widgets/kit_env/kit_environment.h"
#include "core/time/clock.h"
#include "features/point_of_sale/view/state/pos_orders_bloc.h"
#include "features/point_of_sale/view/till/order_pane.h"
#include "features/point_of_sale/view/till/till_style.h"

#include <QAbstractButton>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace tavrin::pos::till {

PosOrderDrawer::PosOrderDrawer(std::shared_ptr<TillEnvironment> env, QWidget* parent)
    : QWidget(parent), m_env(std::move(env))
{
    setObjectName(QStringLiteral("posOrderDrawer"));
    const auto& s = ui::Ctx::colorScheme(this);
    m_anim = new QVariantAnimation(this);
    m_anim->setDuration(kDurationMs);
    // Animation ticks take the same path as drags, so clamping, layout and the height signal stay
    // in one place.
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setValue(v.toDouble()); });

    m_handle = new QWidget(this);
    m_handle->setObjectName(QStringLiteral("drawerHandle"));
    // A plain QWidget ignores mouse events, so presses on the bar travel up to the drawer's own
    // handlers.
    m_handle->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto* hl = new QVBoxLayout(m_handle);
    hl->setContentsMargins(16, 8, 16, 6);
    hl->setSpacing(6);
    auto* grab = new QWidget(m_handle);
    grab->setFixedSize(32, 3);
    grab->setStyleSheet(QStringLiteral("background: %1; border-radius: 1px;").arg(ui::withOpacity(s.onSurfaceVariant, 0.4).name(QColor::HexArgb)));
    hl->addWidget(grab, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_title = new QLabel(ui::tx(this, "Order Details", "تفاصيل الطلب"), m_handle);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(till::font(this, 15, 700));
    ui::setLabelColor(m_title, s.onSurface);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_title);
    row->addStretch(1);
    m_closedInfo = new QWidget(m_handle);
    m_closedInfo->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* ci = new QHBoxLayout(m_closedInfo);
    ci->setContentsMargins(0, 0, 0, 0);
    ci->setSpacing(6);
    m_count = new QLabel(m_closedInfo);
    m_count->setTextFormat(Qt::PlainText);
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setMinimumWidth(24);
    m_count->setFont(till::font(this, 12, 700));
    m_count->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 1px 7px;")
                               .arg(s.primary.name(), s.onPrimary.name()));
    ci->addWidget(m_count);
    m_itemsLabel = new QLabel(ui::tx(this, "Items", "العناصر"), m_closedInfo);
    m_itemsLabel->setTextFormat(Qt::PlainText);
    m_itemsLabel->setFont(till::font(this, 13, 500));
    ui::setLabelColor(m_itemsLabel, s.onSurface);
    ci->addWidget(m_itemsLabel);
    ci->addSpacing(8);
    row->addWidget(m_closedInfo);
    m_chip = new QPushButton(m_handle);
    m_chip->setCursor(Qt::PointingHandCursor);
    ui::takeContainerType(m_chip);
    connect(m_chip, &QAbstractButton::clicked, this, [this] {
        if (m_env->selectCustomer)
            m_env->selectCustomer(this);
    });
    row->addWidget(m_chip);
    hl->addLayout(row);

    // A child is cut off at its parent's edges, so changing this widget's height uncovers or hides
    // the cart while the cart's own size stays put.
    m_cartClip = new QWidget(this);
    m_cart = new OrderPane(m_env, true, m_cartClip);
    m_cartOpacity = new QGraphicsOpacityEffect(m_cart);
    m_cart->setGraphicsEffect(m_cartOpacity);
    // The fade draws the cart off screen: give it the drawer's surface, not a transparent one.
    m_cart->setAutoFillBackground(true);
    // Must match the surface brush in paintEvent, or the cart would stand out as a patch on the
    // drawer.
    QPalette cartPalette = m_cart->palette();
    cartPalette.setColor(QPalette::Window, s.isDark() ? s.surfaceContainer : QColor(Qt::white));
    m_cart->setPalette(cartPalette);

    connect(m_env->orders.get(), &BlocBase::stateChanged, this, &PosOrderDrawer::renderHandle);
    renderHandle();
    // Comes last because layoutContent uses the handle, the clip, the cart and the opacity effect
    // without null checks.
    setValue(0);
}

double PosOrderDrawer::curvedValue() const
{
    const QEasingCurve curve(m_rising ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    return curve.valueForProgress(std::clamp(m_value, 0.0, 1.0));
}

int PosOrderDrawer::fullHeight() const { return int(std::lround(kOpenShare * ui::windowHeight(this))); }

// Only the part above the handle scales. With a window height of 800 the full height is 696, so a
// curved value of 0.875 gives 65 + 552 = 617.
int PosOrderDrawer::currentHeight() const
{
    return kHandleHeight + int(std::lround(curvedValue() * (fullHeight() - kHandleHeight)));
}

QString PosOrderDrawer::countText() const { return m_count->text(); }
// Reads back the property that renderHandle stores on the price widget, which is replaced on each
// render.
QString PosOrderDrawer::totalText() const { return m_total ? m_total->property("amount").toString() : QString(); }
QString PosOrderDrawer::chipText() const { return m_chip->text(); }

// Fills the handle from the active tab, or with zeros and the customer prompt when there are no
// tabs. It also reads m_open, so callers that change the flag must do so first.
void PosOrderDrawer::renderHandle()
{
    const auto& s = ui::Ctx::colorScheme(this);
    const PosOrdersState& st = m_env->orders->state();
    const SectionState* tab = st.hasTabs() ? &st.activeTab() : nullptr;
    const int lines = tab ? tab->lineCount() : 0;
    const double total = tab ? tab->total() : 0;
    m_count->setText(QString::number(lines));
    // Deleting a widget also takes it out of its layout, so the new price appended below lands in
    // the same last place.
    delete m_total;
    ui::TextStyle style = ui::Ctx::textTheme(this)[ui::TextRole::titleSmall].withWeight(700).withColor(s.onSurface);
    auto* price = new ui::SarPrice(money(total), style, m_closedInfo);
    price->setProperty("amount", money(total));
    m_closedInfo->layout()->addWidget(price);
    m_total = price;
    const auto customer = tab ? tab->order.selectedCustomer : std::nullopt;
    if (customer) {
        m_chip->setText(customer->fullName.isEmpty() ? QStringLiteral("-") : customer->fullName);
        m_chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 14px; padding: 5px 12px; }")
                                  .arg(ui::withOpacity(s.primary, 0.1).name(QColor::HexArgb), s.primary.name()));
    } else {
        m_chip->setText(ui::tx(this, "Select a customer", "اختر عميلاً"));
        m_chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 14px; padding: 5px 12px; }")
                                  .arg(s.isDark() ? s.surfaceContainerHighest.name() : QStringLiteral("#F1F3F5"),
                                       s.onSurfaceVariant.name(), s.outlineVariant.name()));
    }
    // The flag decides, not the position, so the handle swaps its content as soon as the drawer
    // sets off.
    const bool open = m_open;
    m_chip->setVisible(open);
    m_closedInfo->setVisible(!open);
}

void PosOrderDrawer::setValue(double v)
{
    m_value = std::clamp(v, 0.0, 1.0);
    layoutContent();
    Q_EMIT heightChanged();
}

// Pins the drawer to its parent's bottom edge: in a parent 800 high, a closed drawer of 65 starts
// at y = 735. Without a parent, the drawer's own geometry is left alone and just the children are
// placed.
void PosOrderDrawer::layoutContent()
{
    const int h = currentHeight();
    if (parentWidget()) {
        const QRect pr = parentWidget()->rect();
        setGeometry(0, pr.height() - h, pr.width(), h);
    }
    m_handle->setGeometry(0, 0, width(), kHandleHeight);
    const double v = curvedValue();
    m_cartClip->setGeometry(0, kHandleHeight, width(), std::max(0, h - kHandleHeight));
    m_cartClip->setVisible(v > 0);
    m_cart->setGeometry(0, 0, width(), fullHeight() - kHandleHeight); // laid out at its open height, never squeezed
    m_cartOpacity->setOpacity(std::clamp(v, 0.0, 1.0));
    // A fully open cart needs no fade, and disabling the effect lets it paint directly instead of
    // through an off-screen image.
    m_cartOpacity->setEnabled(v < 1.0);
    update();
}

// Scales the time by the distance left, so going from 0.75 to 0 asks for 301 ms, not 400. The
// direction is set first because each setValue reads it through curvedValue. When the motion
// setting returns no time, the drawer jumps to the target.
void PosOrderDrawer::animateTo(double target)
{
    m_rising = target > m_value;
    m_anim->stop();
    m_anim->setStartValue(m_value);
    m_anim->setEndValue(target);
    const int ms = ui::AppMotion::duration(this, int(kDurationMs * std::abs(target - m_value)) + 1);
    if (ms <= 0) {
        setValue(target);
        return;
    }
    m_anim->setDuration(ms);
    m_anim->start();
}

void PosOrderDrawer::toggle()
{
    m_open = !m_open;
    renderHandle();
    animateTo(m_open ? 1 : 0);
}

// Turns pixels into a share of the full height: with 696, dragging up by 174 adds 0.25. m_open
// stays as it was until endDrag decides.
void PosOrderDrawer::dragBy(double dy)
{
    m_anim->stop();
    m_rising = dy < 0;
    setValue(m_value - dy / std::max(1, fullHeight()));
}

// A fast release wins over the position: at 0.9, letting go at 450 px/s downwards still closes.
// Slower releases go to the nearer end by the raw value, and exactly 0.5 closes.
void PosOrderDrawer::endDrag(double s)
{
    if (s > kFlingSpeed)
        m_open = false;
    else if (s < -kFlingSpeed)
        m_open = true;
    else
        m_open = m_value > 0.5;
    renderHandle();
    animateTo(m_open ? 1 : 0);
}

void PosOrderDrawer::finishAnimation()
{
    if (m_anim->state() == QAbstractAnimation::Running) {
        // Stopping leaves the position where it is, so the end value is applied by hand
        // afterwards.
        const double end = m_anim->endValue().toDouble();
        m_anim->stop();
        setValue(end);
    }
}

void PosOrderDrawer::paintEvent(QPaintEvent*)
{
    const auto& s = ui::Ctx::colorScheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    // The surface with rounded top corners and a thin top border.
    QPainterPath path;
    // The path reaches 12 pixels below the widget, which pushes its lower corners and bottom edge
    // outside the clip.
    path.addRoundedRect(r.adjusted(0, 0, 0, 12), 12, 12);
    p.setClipRect(r);
    p.setPen(QPen(ui::withOpacity(s.outlineVariant, 0.7), 1));
    p.setBrush(s.isDark() ? s.surfaceContainer : QColor(Qt::white));
    p.drawPath(path);
}

void PosOrderDrawer::mousePressEvent(QMouseEvent* e)
{
    m_pressed = true;
    m_dragging = false;
    // Global coordinates are needed because the drawer moves under the pointer during a drag,
    // which would shift local ones.
    m_pressPos = m_lastPos = e->globalPosition();
    m_lastMoveMs = ui::kitEnv(this)->clock().monotonicMs();
    m_speed = 0;
}

void PosOrderDrawer::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_pressed)
        return;
    const QPointF pos = e->globalPosition();
    // Moves under 6 pixels may still be a tap. They leave the last position and time untouched, so
    // the first real step and its speed both count from the press.
    if (!m_dragging && std::abs(pos.y() - m_pressPos.y()) < 6)
        return;
    m_dragging = true;
    const double dy = pos.y() - m_lastPos.y();
    const qint64 now = ui::kitEnv(this)->clock().monotonicMs();
    // At least 1 ms, so two moves within the same millisecond don't divide by zero. A step of 9
    // pixels in 15 ms gives 600 px/s.
    const qint64 ms = std::max<qint64>(1, now - m_lastMoveMs);
    m_lastMoveMs = now;
    m_speed = dy * 1000.0 / double(ms);
    m_lastPos = pos;
    dragBy(dy);
}

void PosOrderDrawer::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    // A drag never counts as a tap. Releases that the cart ignores can bubble up here too, which
    // is why the tap below checks the height.
    if (m_dragging) {
        endDrag(m_speed);
        return;
    }
    // A tap on the handle outside the chip toggles the drawer.
    if (e->position().y() <= kHandleHeight)
        toggle();
}

// Takes the view over as its child, so it must not be null. The drawer is created after it and
// thus stacks above it.
PosNarrowDrawerLayout::PosNarrowDrawerLayout(std::shared_ptr<TillEnvironment> env, QWidget* view, QWidget* parent)
    : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("posNarrowDrawerLayout"));
    m_view->setParent(this);
    m_drawer = new PosOrderDrawer(std::move(env), this);
    connect(m_drawer, &PosOrderDrawer::heightChanged, this, [this] { m_drawer->raise(); });
    place();
}

void PosNarrowDrawerLayout::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    place();
}

void PosNarrowDrawerLayout::place()
{
    // 60 is reserved but the closed drawer is 65 high, so at a height of 800 the view ends at 740
    // while the drawer starts at 735, covering 5 pixels of it.
    m_view->setGeometry(0, 0, width(), std::max(0, height() - kReservedBottom));
    m_drawer->relayout();
    m_drawer->raise();
}

} // namespace tavrin::pos::till
